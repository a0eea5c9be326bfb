#pragma once
// A one-second tick over a fresh monitor state, a manual clock and manual timers, with hooks
// that write down what the tick asks of the recording above it.
#include "link/Alarms.h"
#include "link/OneSec.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <QStringList>

class LoggingOneSecHooks : public OneSecHooks {
public:
  int CurrentSegmentNumber() const override { return Segment; }
  void CloseTrendSegment() override { Log << QStringLiteral("Close"); }
  void StartTrendSegment() override { Log << QStringLiteral("Start"); }
  void Trending() override {
    ++TrendingCalls;
    if (OnTrending) OnTrending();
  }
  void CmdExit() override { Log << QStringLiteral("Exit"); }

  int Segment = 1;
  int TrendingCalls = 0;
  QStringList Log;
  std::function<void()> OnTrending;
};

struct TickRig {
  TickRig()
      : clock(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 250))),
        sound(clock, MakeSilentSoundOutput()), hooks(messages),
        decoder(state, hooks, services, sound), alarms(state, messages, sound),
        tick(state, decoder, messages, alarms, clock, timers) {
    state.settings.IBPCalFactor = 1.0f;
    decoder.Load(QStringLiteral("/prog"));
    alarms.Load(QStringLiteral("/prog"));
    tick.SetHooks(&recording);
    tick.DateLocale = QLocale::c();
  }

  ManualTimer& Timer1Sec() { return *timers.Find(QStringLiteral("Timer1Sec")); }
  TrendRing& Ring() { return state.slow.Trend; }

  ManualClock clock;
  Sound sound;
  MonitorState state;
  StatusMessages messages;
  StatusMessageHooks hooks;
  LinkServices services;
  PacketDecoder decoder;
  Alarms alarms;
  ManualTimerFactory timers;
  OneSecTick tick;
  LoggingOneSecHooks recording;
};
