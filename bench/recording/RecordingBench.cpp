// One second of trend recording: the tick's row step, the 64 Trending steps the receive loop
// spreads over its passes, and the record write with its header count, both pushed to disk.
#include "tests/support/session/RecordingRig.h"

#include <benchmark/benchmark.h>

namespace {

// The recording rig of the tests, with segment 1 open.
struct Recording : RecordingRig {
  Recording() { recorder.StartTrendSegment(); }
  // Keeps the bench inside one segment.
  void Wrap() {
    if (tick.TrendRecordCount > 30000) tick.TrendRecordCount = 0;
  }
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
