#pragma once
// The monitor screen's load and the start of a live run or a playback, without widgets: the
// setup applied to the screen through its controls by name and its registered handlers, the
// gate sources and strip captions, the temperatures, then the port opened or the snapshot
// replayed. What a start asks of the widgets themselves (the playback's button row, the
// pictures' drawing) is the screen's StartScreen.
#include "display/GateSourceCaptions.h"
#include "display/ScreenHandlers.h"
#include "link/ReceiverSlot.h"

#include <QString>

class MonitorCore;
class TestPanel;
struct DialogSlots;
struct LabelModel;
struct MonitorState;

class StartScreen {
public:
  virtual ~StartScreen() = default;
  // The first playback of a run: snapshot, trend and event buttons out, set-up, re-run and
  // export in, the rest of the row one button to the right.
  virtual void MovePlaybackButtons() = 0;
  // Every playback: the test panel's state on its controls and every picture keeping its
  // drawing, as the print switch leaves them.
  virtual void ShowPlaybackFace() = 0;
};

class MonitorStart {
public:
  // The live caption's gap before the maker's name.
  static constexpr int kCaptionBlanks = 199;

  MonitorStart(MonitorState& state, MonitorCore& core, ScreenControls& controls,
               StartScreen& screen, GateSourceChoice& gates, TestPanel& test, DialogSlots& dialogs,
               int versionMajor, int versionMinor);
  MonitorStart(const MonitorStart&) = delete;
  MonitorStart& operator=(const MonitorStart&) = delete;

  // The screen's colour appliers, channel, scale and temperature steps; the load and every
  // start call through them.
  ReceiverSlot<ScreenHandlers> Handlers{"screen handlers"};

  // The screen's load, once a run: the gate choice and the link's flags cleared, the
  // pulse-oximeter scale made automatic.
  void Load();
  bool Loaded() const { return loaded_; }
  // The start of a live run or a playback, as the launch screen's start buttons run it; the
  // first start loads the screen.
  void InitForm3();
  // Names the capnograph or ventilator gate source in the respiratory strip.
  void SetUpCV();

  bool PlaybackButtonsMoved = false;

private:
  void SetCaptionForStart();
  void CardioGateSetup();
  void RespGateSetup();
  // A strip's source caption, its sweep caption and its grid legend.
  void ShowStripLabels(const QString& sourceLabel, const QString& source, const QString& rateLabel,
                       LabelModel& gridLegend, int sweepIndex);
  void IbpSetup();
  void TemperatureSetup();
  void PlaybackStart();

  MonitorState& state_;
  MonitorCore& core_;
  ScreenControls& controls_;
  StartScreen& screen_;
  GateSourceChoice& gates_;
  TestPanel& test_;
  DialogSlots& dialogs_;
  int versionMajor_;
  int versionMinor_;
  bool loaded_ = false;
};
