#pragma once
// The monitor until its launch screen and monitor screen exist: the monitor's core with the
// live ECG sweep and its two gate strips in one plain window, the short-message label below.
// No session folder is chosen, so no trend segment is opened and no file is written.
#include "link/DecoderHooks.h"
#include "platform/Timer.h"
#include "session/MonitorCore.h"

#include <QMainWindow>
#include <QTimer>

class AppInfo;
class Clock;
class Dialogs;
class PictureBox;
class QLabel;
class SerialPort;
class Sound;
struct MonitorState;

class InterimMonitor : public ScreenReceiver {
public:
  InterimMonitor(MonitorState& state, const AppInfo& info, SerialPort& port, const Clock& clock,
                 Sound& sound, Dialogs& dialogs);
  ~InterimMonitor() override;
  InterimMonitor(const InterimMonitor&) = delete;
  InterimMonitor& operator=(const InterimMonitor&) = delete;

  // Shows the window and starts the live run on "COM1".
  void Start();

  void SetMonitorCaption(const QString& caption) override;
  void SendMonitorToBack() override;

private:
  void BuildWindow();
  void RefreshLabel();

  MonitorState& state_;
  QtTimerFactory timers_;
  QMainWindow window_;
  SetupRecord setupImage_{}; // the working record, until the launch screen holds it
  MonitorCore core_;

  PictureBox* cardioStrip_ = nullptr;
  PictureBox* respStrip_ = nullptr;
  PictureBox* ecgScreen_ = nullptr;
  QLabel* messageBox_ = nullptr;
  QTimer labelRefresh_;
  unsigned shownRevision_ = ~0u;
  BgrColour shownFore_ = ~0u;
  BgrColour shownBack_ = ~0u;
};
