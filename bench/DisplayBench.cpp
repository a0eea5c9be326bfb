// Throughput of the display core: the per-frame driver with each ECG layout and both gate
// strips (items per second = frames per second; the live rate is about 900), and a replay
// of the longest cardiac sweep.
#include "tests/support/display/DisplayRig.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void EnsureApp() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "display_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// A plausible stream: an ECG wave with a beat a second, gate pulses, slow items in phase 3.
std::vector<ModulePacket> Stream(int n) {
  std::vector<ModulePacket> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    PacketSpec p;
    const int inBeat = i % 900;
    p.Ecg = static_cast<int>(60 * std::sin(i * 0.05)) + (inBeat < 20 ? 300 - 15 * inBeat : 0);
    p.Status = (inBeat < 4 ? 0x80000 : 0) | (inBeat > 100 && inBeat < 160 ? 0x400100 : 0) |
               ((i % 1800) < 700 ? 0x800 : 0);
    p.Phase = i & 3;
    p.PressureA = 300 + (i % 200);
    if (p.Phase == 3) p.SlowItem((i / 4) % 64, (i / 16) & 0x3FFF);
    out.push_back(p.Build());
  }
  return out;
}

void Configure(DisplayRig& rig, int layout, int sweep) {
  Settings& s = rig.state.settings;
  s.ECGWindow = true;
  s.ECGLayout = static_cast<std::int16_t>(layout);
  s.ECGScaleIndex = 2;
  s.CardioSweepIndex = static_cast<std::int16_t>(sweep);
  s.CardioGateWindow = true;
  s.RespGateWindow = true;
  s.RespSweepIndex = 2;
  rig.state.session.RdetectOpen = true;
  rig.state.settings.ECGshape = 2;
  rig.state.settings.ECGpSamples = 6;
  rig.state.settings.ECGnSamples = 6;
  rig.Start(0x100, 0x800);
}

void BM_DisplayPacket(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  Configure(rig, static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  const std::vector<ModulePacket> stream = Stream(32768);
  size_t i = 0;
  for (auto _ : st) {
    rig.Feed(stream[i]);
    i = (i + 1) & 32767;
  }
  st.SetItemsProcessed(st.iterations());
  st.SetLabel("frames");
}
// ECG layouts 0..3 at the 0.5 s sweep (two columns a frame, the most drawing) and at 1 s.
BENCHMARK(BM_DisplayPacket)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"layout", "sweep"});

void BM_CardioRefreshLongestSweep(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  Configure(rig, 0, 6);
  rig.state.session.RetrocamMode = true;
  const std::vector<ModulePacket> stream = Stream(32768);
  for (int i = 0; i < FrameRing::kEntries; ++i)
    rig.ring.Ring[i] = stream[i];
  for (auto _ : st)
    rig.ring.CardioRefresh(); // 5406 packets through the decoder and the driver
  st.SetItemsProcessed(st.iterations() * (32768 - 27362));
  st.SetLabel("replayed packets");
}
BENCHMARK(BM_CardioRefreshLongestSweep)->Unit(benchmark::kMillisecond);

} // namespace
