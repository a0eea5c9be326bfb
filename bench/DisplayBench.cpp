// Throughput of the display core: the per-frame driver with each ECG layout and both gate
// strips (items per second = frames per second; the live rate is about 900), a replay of
// the longest cardiac sweep, and the whole temperature trend redrawn at once.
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

namespace {

// The whole temperature trend redrawn at once (stopped playback): all six slots shown, every
// ring entry filled, the grid on. It must fit in one screen refresh (16 ms).
void BM_TempRefresh(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  Settings& s = rig.state.settings;
  s.TempWindow = true;
  s.TempCelsius = true;
  s.TempTopC = 40;
  s.TempBottomC = 20;
  s.TempShownT1 = s.TempShownT2 = s.TempShownFOT1 = true;
  s.TempShownFOT2 = s.TempShownFOT3 = s.TempShownFOT4 = true;
  rig.Start();
  std::unique_ptr<PictureBox> pictures[2];
  TempTrend& trend = rig.driver.Temps.Trend;
  for (int p = 0; p < 2; ++p) {
    pictures[p] = DisplayRig::MakePicture(51);
    trend.Tscreen[p] = pictures[p].get();
  }
  rig.driver.Temps.ShowTemperatures();
  for (int k = 0; k < kTempSlots; ++k)
    for (int i = 0; i < kTempRingSize; ++i) {
      const int v = 3600 + 200 * k + static_cast<int>(300 * std::sin(i * 0.02));
      trend.TempMinRing[k][i] = static_cast<std::int16_t>(v - 40);
      trend.TempMaxRing[k][i] = static_cast<std::int16_t>(v + 40);
    }
  for (auto _ : st)
    trend.TempRefresh();
  st.SetItemsProcessed(st.iterations() * 900);
  st.SetLabel("columns");
}
BENCHMARK(BM_TempRefresh)->Unit(benchmark::kMillisecond);

} // namespace
