/*
 * Times the viewer's two heavy jobs on a full synthetic segment: loading it from disk, and writing
 * it all out as text. Both use the same generated trend and event bytes, and both count records as
 * items.
 */
#include "shared/TrendFileWriters.h"
#include "viewer/OutputWriter.h"
#include "viewer/SegmentLoader.h"
#include "viewer/ViewerSetup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int FullSegment = TrendFormat::MaxDataRecords;

// A full segment of plausible values: every word changes, some are missing.
QByteArray FullSegmentBytes() {
  TrendHeader h = TrendHeader::Opening({24, 6, 1, 8, 30, 0}, 1000, 2052);
  // The header's count has to match the records appended after it.
  h.Words[TrendFormat::WordRecordCount] = FullSegment;
  std::vector<TrendRecord> recs(FullSegment);
  for (int s = 0; s < FullSegment; ++s) {
    recs[s].Words[0] = static_cast<int16_t>(s + 1);
    // Word 0 holds the second, counted from 1; the rest vary by row and column. Row 0, word 1
    // gives 131, while row 96, word 1 sums to 97 and becomes -1, a missing value.
    for (int k = 1; k < 64; ++k)
      recs[s].Words[k] =
          (s + k) % 97 == 0 ? int16_t{-1} : static_cast<int16_t>((s * 7 + k * 131) % 9000);
  }
  return TrendSegmentBytes(h, recs);
}

QByteArray EventBytes() {
  std::vector<EventRecord> ev;
  // One event a minute: the last falls at 500 * 60 = 30000, which still fits in an int16_t.
  for (int i = 1; i <= 500; ++i)
    ev.push_back({static_cast<int16_t>(i * 60),
                  QByteArray::number(i) + " Injection " + QByteArray::number(i)});
  return EventsFileBytes(500, ev);
}

void LoadFullSegment(benchmark::State& state) {
  QTemporaryDir dir;
  WriteFixtureFile(dir.filePath("Trend1.trd"), FullSegmentBytes());
  WriteFixtureFile(dir.filePath("Events1.evt"), EventBytes());
  auto st = std::make_unique<ViewerState>();
  for (auto _ : state) {
    // The files are written once, before the loop, so only reading them into the reused state is
    // timed.
    const LoadResult r = LoadTrendSegment(*st, dir.path(), "S", "Trend1.trd", "Events1.evt");
    benchmark::DoNotOptimize(r);
    if (r.TrendError != 0) state.SkipWithError("load refused");
  }
  state.SetItemsProcessed(state.iterations() * FullSegment);
}
BENCHMARK(LoadFullSegment)->Unit(benchmark::kMillisecond);

void WriteWholeRangePerSecondEveryTrend(benchmark::State& state) {
  QTemporaryDir dir;
  auto st = std::make_unique<ViewerState>();
  LoadDefaultSetup(st->Setup);
  LoadSegmentBytes(*st, FullSegmentBytes(), EventBytes(), "S", "Trend1.trd", "Events1.evt");
  st->Setup.TrendsPerLine = 75;
  st->DataDir = dir.path();
  for (auto _ : state) {
    // Each pass makes a new writer on the same loaded state and writes to the same file name.
    OutputWriter w(*st);
    if (w.Write("out.txt") != OutputWriter::Result::Done) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * FullSegment);
}
BENCHMARK(WriteWholeRangePerSecondEveryTrend)->Unit(benchmark::kMillisecond);
} // namespace
