#pragma once
// The monitor screen's start without widgets: the core on fakes in the factory setup, timers
// that write down when they are switched, the screen's controls and handlers as recordings,
// the test panel and the dialog slots. The test registers the services (or leaves them to
// the doubles), then Load() runs the core's load.
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorStart.h"
#include "screens/monitor/TestPanel.h"
#include "session/core/MonitorCore.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/display/FakeScreenControls.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/link/LoggingHooks.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/screens/FakeHandlers.h"
#include "tests/support/session/CoreDoubles.h"

#include <memory>
#include <string>
#include <vector>

// Timers that write "<name> on" and "<name> off" at every switch.
class SwitchLog : public TimerFactory {
public:
  std::unique_ptr<Timer> Create(const QString& name = {}) override {
    return std::make_unique<Logged>(name.toStdString(), Log);
  }
  std::vector<std::string> Log;

private:
  class Logged : public Timer {
  public:
    Logged(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void SetInterval(int ms) override { interval_ = ms; }
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override {
      if (enabled != enabled_) log_.push_back(name_ + (enabled ? " on" : " off"));
      enabled_ = enabled;
    }
    bool Enabled() const override { return enabled_; }
    void SetHandler(std::function<void()>) override {}
    void SetReentrant(bool) override {}

  private:
    std::string name_;
    std::vector<std::string>& log_;
    int interval_ = 0;
    bool enabled_ = false;
  };
};

// The widgets' part of a playback start, counted.
class CountingStartScreen : public StartScreen {
public:
  void MovePlaybackButtons() override { ++Moves; }
  void ShowPlaybackFace() override { ++Faces; }
  int Moves = 0;
  int Faces = 0;
};

struct StartRig {
  explicit StartRig(bool portOpens)
      : clock(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 250))),
        sound(clock, MakeSilentSoundOutput()),
        port(portOpens ? std::make_unique<LoggingBackend>() : std::make_unique<MissingBackend>()) {
    SetupRecord factory{};
    FillFactorySetup(factory, state.settings);
    UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
    state.settings.IBPCalFactor = 1.0f;
    state.session.ComPortName = QStringLiteral("COM1");
    start.Handlers.Register(handlers);
  }

  // The parts the screen registers, the services unless the test did, then the core's load.
  void Load() {
    core.Link.Hooks.Screen.Register(screen);
    core.Driver.Slots.TestPanelReadout.Register(doubles.readout);
    core.Playback.Screen.Register(doubles);
    core.Recorder.Exit.Register(doubles);
    if (!core.Link.Services.Problem.Registered()) doubles.services.RegisterWith(core.Link.Services);
    core.Load();
  }

  ManualClock clock;
  Sound sound;
  MonitorState state;
  SwitchLog timers;
  SerialPort port;
  ScriptedDialogs dialogs;
  SetupRecord setupImage{};
  MonitorCore core{state,
                   {port, sound, clock, timers, dialogs},
                   setupImage,
                   QStringLiteral("/prog"),
                   ProgramVersionOf(8, 4)};
  LoggingHooks screen;
  CoreDoubles doubles;
  FakeScreenControls controls;
  FakeHandlers handlers;
  CountingStartScreen startScreen;
  GateSourceChoice gates;
  DialogSlots windows;
  TestPanel test{state, core.Link, windows, sound};
  MonitorStart start{state, core, controls, startScreen, gates, test, windows, 8, 4};
};
