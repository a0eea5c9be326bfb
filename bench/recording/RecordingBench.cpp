// One second of trend recording: the tick's row step, the 64 Trending steps the receive loop
// spreads over its passes, and the record write with its header count, both pushed to disk.
#include "link/Alarms.h"
#include "link/OneSec.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "session/Events.h"
#include "session/TrendRecorder.h"
#include "state/MonitorState.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Recording {
  Recording()
      : sound(clock, MakeSilentSoundOutput()), hooks(messages),
        decoder(state, hooks, services, sound), alarms(state, messages, sound),
        messageTimer(messages, state, services, timers, {}),
        tick(state, decoder, messages, alarms, clock, timers),
        events(state, tick, messages, messageTimer.TimerMsg(), sound),
        recorder(state, tick, events, messages, messageTimer.TimerMsg(), clock, dialogs, 2052) {
    state.settings.IBPCalFactor = 1.0f;
    decoder.Load(QStringLiteral("/prog"));
    recorder.SessionPath = dir.path();
    recorder.StartTrendSegment();
  }
  // Keeps the bench inside one segment.
  void Wrap() {
    if (tick.TrendRecordCount > 30000) tick.TrendRecordCount = 0;
  }

  QTemporaryDir dir;
  ManualClock clock;
  Sound sound;
  MonitorState state;
  StatusMessages messages;
  StatusMessageHooks hooks;
  LinkServices services;
  PacketDecoder decoder;
  Alarms alarms;
  ManualTimerFactory timers;
  MessageTimer messageTimer;
  OneSecTick tick;
  EventRecorder events;
  ScriptedDialogs dialogs;
  TrendRecorder recorder;
};

// Items per second: one recorded second (tick + 64 steps + synced record write).
void BM_RecordingSecond(benchmark::State& st) {
  Recording r;
  for (auto _ : st) {
    r.Wrap();
    r.tick.OneSecProcess();
    while (r.state.slow.Trend.TrendRowDue)
      r.recorder.Trending();
  }
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RecordingSecond)->Unit(benchmark::kMicrosecond);

// Items per second: Trending steps that copy a word without completing a record, the cost
// a receive-loop pass pays 63 times a second.
void BM_TrendingWordStep(benchmark::State& st) {
  Recording r;
  TrendRing& t = r.state.slow.Trend;
  for (auto _ : st) {
    t.TrendRowDue = true;
    t.TrendWordIndex = 0;
    r.recorder.Trending();
  }
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_TrendingWordStep);

} // namespace
