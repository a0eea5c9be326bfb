#pragma once
// The monitor's link over a fresh monitor state, a manual clock and manual timers, with
// receivers that write down what the link hands up and what the tick asks of the recording
// above it.
#include "link/LinkCore.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingHooks.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"

struct TickRig {
  explicit TickRig(std::unique_ptr<SerialBackend> backend = MakePosixSerialBackend())
      : clock(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 250))),
        sound(clock, MakeSilentSoundOutput()), port(std::move(backend)),
        link(state, port, sound, clock, timers) {
    hooks.RegisterWith(link.Hooks);
    link.Tick.Hooks.Register(recording);
    services.RegisterWith(link.Services);
    state.settings.IBPCalFactor = 1.0f;
    link.Load(QStringLiteral("/prog"));
    tick.DateLocale = QLocale::c();
  }

  ManualTimer& Timer1Sec() { return *timers.Find(QStringLiteral("Timer1Sec")); }
  TrendRing& Ring() { return state.slow.Trend; }

  ManualClock clock;
  Sound sound;
  MonitorState state;
  ManualTimerFactory timers;
  SerialPort port;
  LoggingHooks hooks;
  LoggingOneSecHooks recording;
  LinkCore link;
  StatusMessages& messages = link.Messages;
  // The link's services, each aimed at a test's double or left idle.
  ServiceBoard services;
  PacketDecoder& decoder = link.Decoder;
  Alarms& alarms = link.Alarm;
  OneSecTick& tick = link.Tick;
};
