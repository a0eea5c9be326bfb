#pragma once
// What a monitor screen under test runs on: a manual clock and timers, a silent sound, a
// serial port over the given device, scripted dialogs, and the state of the factory setup.
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "session/core/MonitorCore.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/ScriptedDialogs.h"

#include <memory>

struct ScreenPlatform {
  explicit ScreenPlatform(std::unique_ptr<SerialBackend> backend)
      : clock(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 250))),
        sound(clock, MakeSilentSoundOutput()), port(std::move(backend)) {
    SetupRecord factory{};
    FillFactorySetup(factory, state.settings);
    UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
    state.settings.IBPCalFactor = 1.0f;
  }
  MonitorCore::Platform Platform() { return {port, sound, clock, timers, dialogs}; }

  ManualClock clock;
  Sound sound;
  MonitorState state;
  ManualTimerFactory timers;
  SerialPort port;
  ScriptedDialogs dialogs;
  SetupRecord setupImage{};
};
