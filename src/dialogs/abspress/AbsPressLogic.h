#pragma once
// The ambient pressure calibration without a window: the entry of the known absolute
// pressure (0.1 mmHg, 6375..8143), which also stands in for the module's reading while no
// valid one arrives, and the calibration that puts it into 0xF1 for seven ticks of tmrAPCal
// (3.5 s), then 0 again.
#include "platform/EntryScheme.h"

#include <QString>
#include <cstdint>
#include <functional>

class Timer;
struct MonitorState;

// What the logic writes to the window.
class AbsPressControls {
public:
  virtual ~AbsPressControls() = default;
  // The entry box's text as the program writes it: no change handler runs.
  virtual void WriteEntry(const QString& text) = 0;
  virtual void SetSendVisible(bool visible) = 0;    // cmdAbsPcal
  virtual void SetReading(const QString& text) = 0; // LabelAbsPress
  // The progress boxes: shown or hidden, the first `filled` of them filled, the rest hollow.
  virtual void ShowProgress(bool visible, int filled) = 0;
};

class AbsPressLogic {
public:
  static constexpr int kLowest = 6375;
  static constexpr int kHighest = 8143;
  static constexpr int kTickMs = 500;
  static constexpr int kBoxes = 6;

  // tmrAPCal: the calibration clock, its handler set here. beep: the error beep.
  AbsPressLogic(MonitorState& state, AbsPressControls& controls, Timer& tmrAPCal,
                std::function<void()> beep);

  // The entry box's rules under this dialog's scheme; the box made from them is attached.
  EntryScheme& Scheme() { return scheme_; }
  EntryRules Rules();
  void Attach(EntryBox& box) { box_ = &box; }

  // The window's load: no calibration in 0xF1.
  void Load();
  // Entry from AbsPress, the reading from item 41 ("----" when it is negative).
  void InitFormAbsPress();
  // The entry box shows the entered value again, idle, with Send shown.
  void Restore();
  void SendClick();
  void Tick();
  // The window's unload: a running calibration ends and 0 goes into 0xF1 at once.
  void Unload();

  std::int16_t Entered() const { return entered_; }
  int Step() const { return step_; }

private:
  EntryResult Accept(const QString& typed);
  void EditStarted(EntryStart how);
  void EndCalibration();
  QString EnteredText() const;

  MonitorState& state_;
  AbsPressControls& controls_;
  Timer& timer_;
  EntryScheme scheme_;
  EntryBox* box_ = nullptr;
  std::int16_t entered_ = 0;
  int step_ = 0;
};
