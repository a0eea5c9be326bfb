#pragma once
// The monitor's link over a given state on the real clock, timers and a real serial port,
// loaded, with receivers that write down what the link hands up: for the tests that run it
// on the event loop against the module stand-in.
#include "link/LinkCore.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "tests/support/link/LoggingHooks.h"
#include "tests/support/link/ServiceDoubles.h"

template <class Hooks = LoggingHooks> struct LiveLink {
  explicit LiveLink(MonitorState& state) : link(state, port, sound, clock, timers) {
    hooks.RegisterWith(link.Hooks);
    link.Tick.Hooks.Register(recording);
    services.RegisterWith(link.Services);
    link.Load(QStringLiteral("/nonexistent"));
  }

  SystemClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  QtTimerFactory timers;
  SerialPort port;
  Hooks hooks;
  LoggingOneSecHooks recording;
  ServiceBoard services;
  LinkCore link;
};
