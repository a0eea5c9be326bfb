#pragma once
// The monitor program composed once: its platform parts (clock, sound, serial port, dialogs,
// timers, printer), the shared state, the configuration store, the monitor's core, the
// monitor screen, the launch screen and the disclaimer, with every feature plugged in by the
// installers. main() builds the application and one of these.
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/StopSignals.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printer.h"
#include "program/Form1.h"
#include "program/Installers.h"
#include "screens/launch/Form2.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"
#include "session/setup/ConfigStore.h"

#include <memory>
#include <span>

class OpLoad;
class UserPanels;
struct MonitorState;

class MonitorProgram {
public:
  // installers: the features plugged in, in order. Throws std::logic_error, naming the slot,
  // when they leave a receiver, a service or a display step of the core empty.
  explicit MonitorProgram(std::span<const Installer> installers = Installers());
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
  MonitorCore& Core() { return *core_; }
  MonitorParts& Parts() { return *parts_; }
  MonitorState& State() { return *state_; }
  UserPanels& MonitorPanels();
  // The gage factor loader, the view an IBP window's right click shows.
  OpLoad& GageFactorDialog();

private:
  // The screens' way back to the launch screen and to the end; the disclaimer's Accept also
  // loads the launch screen.
  class Flow : public ScreenFlow {
  public:
    Flow(MonitorProgram& program, bool loadLaunchScreen)
        : program_(program), load_(loadLaunchScreen) {}
    void ShowLaunchScreen() override;
    void EndProgram() override;

  private:
    MonitorProgram& program_;
    bool load_;
  };

  AppInfo info_{ProgramId::Monitor};
  SystemClock clock_;
  Sound sound_{clock_};
  SerialPort port_;
  QtDialogs dialogs_;
  QtTimerFactory timers_;
  SystemPrinter printer_;
  Flow screenFlow_{*this, false};
  Flow disclaimerFlow_{*this, true};
  std::unique_ptr<MonitorState> state_;
  std::unique_ptr<ConfigStore> config_;
  std::unique_ptr<MonitorCore> core_;
  DialogSlots windows_;
  std::unique_ptr<Form3> form3_;
  std::unique_ptr<Form2> form2_;
  // The installed features, which live as long as the screens.
  std::unique_ptr<MonitorParts> parts_;
  std::unique_ptr<StopSignals> stopSignals_;
  std::unique_ptr<Form1> form1_;
};
