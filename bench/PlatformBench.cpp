// Throughput of the per-frame drawing and formatting the monitor does ~900 times a second.
#include "base/Format.h"
#include "platform/widgets/PictureBox.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// One sweep column: clear, erase bar, trace line and its end point.
void SweepColumn(benchmark::State& state) {
  App();
  PictureBox pb;
  pb.SetBorder(false);
  pb.resize(900, 201);
  pb.SetScaleTop(1023);
  pb.SetScaleHeight(-1024);
  int c = 0;
  for (auto _ : state) {
    pb.Line(c, 0, c, 1024, 0x404040);
    pb.Line((c + 8) % 900, 0, (c + 8) % 900, 1024, 0xFFFFFF);
    pb.Line(c, 300 + c % 200, c, 700 - c % 100, 0x00FF00);
    pb.PSet(c, 700 - c % 100, 0x00FF00);
    c = (c + 1) % 900;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SweepColumn);

void Numerics(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatPicture(v, "##0.0"));
    v += 0.37;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Numerics);

} // namespace
