// Throughput of the display core: the per-frame driver with each ECG layout and both gate
// strips, and with every window and the temperature trend shown (items per second = frames
// per second; the live rate is about 900); replays of the longest cardiac sweep and of the
// 20 s respiratory sweep through the four respiratory windows, and the whole temperature
// trend redrawn at once (a stopped playback redraws within one screen refresh, 16 ms, when
// these stay below it).
#include "tests/support/display/DisplayRig.h"

#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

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

// A plausible stream: an ECG wave with a beat a second, gate pulses, the other waves by phase,
// slow items in phase 3.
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
    const double breath = std::sin(i * 0.007);
    if (p.Phase & 1) p.B6 = 64 + static_cast<int>(50 * std::sin(i * 0.04)); // pleth
    switch (p.Phase) {
    case 0:
      p.Bp3(200 + (i % 300));
      p.Word(400 + static_cast<int>(300 * breath)); // CO2
      break;
    case 1:
      p.B7 = 63 + static_cast<int>(40 * breath);      // Zilra
      p.Word(8192 + static_cast<int>(3000 * breath)); // user respiration
      break;
    case 2:
      p.Bp3(200 + (i % 300));
      p.B8 = 63 + static_cast<int>(55 * breath); // respiration
      break;
    default:
      p.SlowItem((i / 4) % 64, (i / 16) & 0x3FFF);
      break;
    }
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

// The live path, one frame an iteration.
void FeedStream(benchmark::State& st, DisplayRig& rig) {
  const std::vector<ModulePacket> stream = Stream(32768);
  size_t i = 0;
  for (auto _ : st) {
    rig.Feed(stream[i]);
    i = (i + 1) & 32767;
  }
  st.SetItemsProcessed(st.iterations());
  st.SetLabel("frames");
}

void BM_DisplayPacket(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  Configure(rig, static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  FeedStream(st, rig);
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

// The temperature window with all six slots on the trend's two pictures.
using TrendPictures = std::array<std::unique_ptr<PictureBox>, 2>;
void ShowTemperatureTrend(DisplayRig& rig, TrendPictures& pictures) {
  Settings& s = rig.state.settings;
  s.TempWindow = true;
  s.TempCelsius = true;
  s.TempTopC = 40;
  s.TempBottomC = 20;
  s.TempShownT1 = s.TempShownT2 = s.TempShownFOT1 = true;
  s.TempShownFOT2 = s.TempShownFOT3 = s.TempShownFOT4 = true;
  for (int p = 0; p < 2; ++p) {
    pictures[p] = DisplayRig::MakePicture(51);
    rig.driver.Temps.Trend.Tscreen[p] = pictures[p].get();
  }
}

void ShowRespiratoryWindows(DisplayRig& rig) {
  Settings& s = rig.state.settings;
  s.RespWindow = s.ZilraWindow = s.UserRespWindow = s.CapnoWindow = true;
  s.UserRespZero = 8192;
  s.UserRespUnitsPerCount = 0.01f;
  s.UserRespTop = 40;
  s.UserRespBottom = -40;
  rig.driver.UserResp.SetUserRespScale();
  s.CapnoUnitsIndex = 1;
  rig.driver.Capno.SetCapnoUnits();
}

// Every window of the display core shown, on the stream of every wave.
void ShowEveryWindow(DisplayRig& rig, TrendPictures& trend) {
  Settings& s = rig.state.settings;
  s.IBPWindow = s.BP1InIBPWindow = s.BP2InIBPWindow = s.BP3InIBPWindow = true;
  s.IBPZeroOffset = true;
  s.IBPScaleIndex = 2;
  s.UserBP3Window = true;
  s.UserBP3Zero = 90;
  s.UserBP3UnitsPerCount = 1.0f / 3;
  s.UserBP3TopLimit = 311;
  s.UserBP3BottomLimit = -30;
  s.UserBP3Step = 10;
  rig.driver.UserBP3.SetUserBP3Scale();
  s.POXWindow = true;
  ShowRespiratoryWindows(rig);
  ShowTemperatureTrend(rig, trend);
}

void BM_DisplayPacketEveryWindow(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  TrendPictures trend;
  ShowEveryWindow(rig, trend);
  Configure(rig, 0, static_cast<int>(st.range(0)));
  rig.driver.Temps.ShowTemperatures();
  FeedStream(st, rig);
}
// The cardiac sweep at 0.5 s (two columns a frame in four windows) and at 1 s.
BENCHMARK(BM_DisplayPacketEveryWindow)->Arg(0)->Arg(1)->ArgName("sweep");

void BM_RespRefresh20sSweep(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  ShowRespiratoryWindows(rig);
  Configure(rig, 0, 1);
  rig.state.settings.RespSweepIndex = 20;
  rig.driver.Clocks.Resp().SetSweepIndex(20);
  rig.state.session.RetrocamMode = true;
  const std::vector<ModulePacket> stream = Stream(32768);
  for (int i = 0; i < FrameRing::kEntries; ++i)
    rig.ring.Ring[i] = stream[i];
  for (auto _ : st)
    rig.ring.RespRefresh(); // 18006 packets: the whole sweep in each of the four windows
  st.SetItemsProcessed(st.iterations() * (32768 - 14762));
  st.SetLabel("replayed packets");
}
BENCHMARK(BM_RespRefresh20sSweep)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The whole temperature trend redrawn at once (stopped playback): all six slots shown, every
// ring entry filled, the grid on. It must fit in one screen refresh (16 ms).
void BM_TempRefresh(benchmark::State& st) {
  EnsureApp();
  DisplayRig rig;
  TrendPictures pictures;
  ShowTemperatureTrend(rig, pictures);
  rig.Start();
  TempTrend& trend = rig.driver.Temps.Trend;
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
