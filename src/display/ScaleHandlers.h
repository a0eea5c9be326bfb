#pragma once
// The presses on the monitor screen's scale, sweep-speed and gate-source labels: each steps a
// display setting (the pulse-oximeter scale is the module's), rewrites the labels that show
// it and, when a playback has stopped, replays the current sweep so the windows show the new
// setting at once. A press at a limit plays the error beep and keeps the setting.
#include <QString>

#include <cstdint>
#include <vector>

class DisplayDriver;
class FrameRing;
class ScreenControls;
class ScreenHandlers;
class Sound;
struct GateSourceChoice;
struct MonitorState;

class ScaleHandlers {
public:
  // Mouse button values of a press: left 1, right 2 (a left bit wins over a right one).
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  ScaleHandlers(MonitorState& state, DisplayDriver& driver, FrameRing& ring,
                ScreenControls& controls, ScreenHandlers& screen, GateSourceChoice& gates,
                Sound& sound);

  // LabelECGscalePlus/Minus(element), LabelECG2scalePlus/Minus(element): all step one index.
  void EcgScalePress(int element, int button);
  // LabelZilraPlus, LabelZilraMinus.
  void ZilraScalePress(int button);
  // LabelIBPmax.
  void IbpMaxPress(int button);
  // LabelIBPmin, labelIBPzero.
  void IbpZeroClick();
  void CapnoTopClick();
  void CapnoUnitsClick();
  // LabelPOXsig: only while the scale is manual.
  void PoxScalePress(int button);
  void TempTopPress(int button);
  void TempBottomPress(int button);
  // The two gate strips: the cardiac sweep's and the respiratory sweep's.
  enum class Strip { Cardiac, Respiratory };
  // LabelCSweepRate, LabelRSweepRate.
  void SweepPress(Strip strip, int button);
  // Any change of either sweep while the respiratory sweep is short restarts both at column 0.
  void RestartRedrawOnSweep();
  // LabelCardioGateSource, LabelRespGateSource.
  void GateSourcePress(Strip strip, int button);

  // The enable lists: one row per selectable source (the strip's rows after "None"), its
  // caption and whether it is enabled now; Accept takes the rows' new states in that order.
  struct EnableRow {
    QString Caption;
    bool Checked = false;
  };
  std::vector<EnableRow> CardioEnableRows() const;
  std::vector<EnableRow> RespEnableRows() const;
  void AcceptCardioEnable(const std::vector<bool>& checked);
  void AcceptRespEnable(const std::vector<bool>& checked);

  // The strip legends: the gate output bar (white box), the source bar (red box), or none.
  enum class Highlight { None, Output, Source };
  void SetHighlight(Strip strip, Highlight h);

  // Tscreen click; RespScreen press (the left button alone).
  void TimeGridClick();
  void RespScreenPress(int button);

private:
  bool StoppedPlayback() const;
  bool Frozen() const;
  void Beep();
  void RedrawCardio();
  void RedrawResp();
  // One step of an index within lo..hi (setting it to the limit at a limit); true on a change.
  bool StepIndex(std::int16_t& index, int lo, int hi, int step, int button);
  void ShowSweep(bool cardio);
  void ApplyTempTop(int top);
  void ApplyTempBottom(int bottom);
  void AfterTempStep();

  MonitorState& state_;
  DisplayDriver& driver_;
  FrameRing& ring_;
  ScreenControls& controls_;
  ScreenHandlers& screen_;
  GateSourceChoice& gates_;
  Sound& sound_;
};
