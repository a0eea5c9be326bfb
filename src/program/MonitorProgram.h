#pragma once
// The monitor program composed once: its platform parts (clock, sound, serial port, dialogs,
// timers), the shared state, the configuration store, the monitor screen with its handlers,
// the disclaimer and the launch screen. main() builds the application and one of these.
#include "display/MonitorScreenHandlers.h"
#include "display/ScaleHandlers.h"
#include "display/ScreenToggles.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/StopSignals.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "screens/monitor/ButtonRow.h"
#include "session/setup/ConfigStore.h"
#include "screens/monitor/ExitFrame.h"
#include "screens/monitor/ExitOptions.h"
#include "program/Form1.h"
#include "screens/launch/Form2.h"
#include "screens/monitor/Form3.h"
#include "dialogs/opload/OpLoad.h"
#include "screens/monitor/UserPanels.h"

#include <memory>

struct MonitorState;

class MonitorProgram {
public:
  MonitorProgram();
  ~MonitorProgram();
  MonitorProgram(const MonitorProgram&) = delete;
  MonitorProgram& operator=(const MonitorProgram&) = delete;

  // The disclaimer's load; on Accept (or when this version was accepted before) the launch
  // screen shown and loaded. The program ends (the event loop quits) on Reject, when the
  // launch screen closes before a start or the monitor screen closes. False when it ended
  // already, before any event loop ran (another copy runs).
  bool Start();

  Form1& Disclaimer() { return *form1_; }
  Form2& LaunchScreen() { return *form2_; }
  Form3& MonitorScreenForm() { return *form3_; }
  UserPanels& MonitorPanels() { return *userPanels_; }
  MonitorState& State() { return *state_; }
  // The gage factor loader, the view an IBP window's right click shows.
  OpLoad& GageFactorDialog() { return *opLoad_; }

private:
  AppInfo info_{ProgramId::Monitor};
  SystemClock clock_;
  Sound sound_{clock_};
  SerialPort port_;
  QtDialogs dialogs_;
  QtTimerFactory timers_;
  SystemPrinter printer_;
  std::unique_ptr<MonitorState> state_;
  std::unique_ptr<ConfigStore> config_;
  std::unique_ptr<Form3> form3_;
  std::unique_ptr<MonitorScreenHandlers> handlers_;
  std::unique_ptr<UserPanels> userPanels_;
  std::unique_ptr<ScaleHandlers> scale_;
  std::unique_ptr<ScreenToggles> toggles_;
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<OpLoad> opLoad_;
  std::unique_ptr<ExitOptions> exit_;
  std::unique_ptr<ExitFrame> exitFrame_;
  std::unique_ptr<StopSignals> stopSignals_;
  // After the screen and its panels, before the launch screen shows it.
  std::unique_ptr<ButtonRow> buttons_;
  std::unique_ptr<Form1> form1_;
};
