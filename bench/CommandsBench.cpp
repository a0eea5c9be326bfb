// One full build of every command slot (what applying a setup does), and the single
// encoders the display driver and the one-second tick call on the live path.
#include "link/ModuleCommands.h"

#include <benchmark/benchmark.h>

namespace {

MonitorState BusyState() {
  MonitorState state;
  Settings& s = state.settings;
  s.ZilraPeriodTicks = s.RespPeriodTicks = s.UserRespPeriodTicks = s.ECGPeriodTicks = 1234;
  s.AutoTrackSource = 2;
  s.AutoTrackDlyBon = s.AutoTrackMaxWon = s.TinvOn = s.TinvECG = true;
  s.AutoTrackDlyBpct = 10;
  s.AutoTrackMaxWpct = 50;
  s.TinvResp = 2;
  s.TinvTime = 300;
  s.BrkOutEnabled = true;
  return state;
}

void BM_BuildAllSlots(benchmark::State& bench) {
  MonitorState state = BusyState();
  for (auto _ : bench) {
    ModuleCommands::BuildAllSlots(state);
    benchmark::DoNotOptimize(state.commands);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BuildAllSlots);

void BM_RespGateSlots(benchmark::State& bench) {
  MonitorState state = BusyState();
  for (auto _ : bench) {
    ModuleCommands::EncodeRespGateDelay(state);
    ModuleCommands::EncodeRespGateWidth(state);
    ModuleCommands::EncodeRespGateEnd(state);
    benchmark::DoNotOptimize(state.commands.XmitCmds);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_RespGateSlots);

} // namespace
