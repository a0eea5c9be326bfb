#pragma once
// The link composed over fakes with nothing registered: for tests that register only the
// receivers they look at.
#include "link/LinkCore.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"

struct BareLink {
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  MonitorState state;
  ManualTimerFactory timers;
  SerialPort port;
  LinkCore link{state, port, sound, clock, timers};
};
