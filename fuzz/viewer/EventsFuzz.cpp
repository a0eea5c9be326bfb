// Any bytes as the events file of a valid segment.
#include "shared/TrendFileWriters.h"
#include "viewer/SegmentLoader.h"

#include <memory>

// Loads the input as the events beside a fixed trend of 20 records, which is built once and, like
// the viewer state, reused by later calls. Traps unless each sample's event number is an index
// into the event list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto state = std::make_unique<ViewerState>();
  static const QByteArray trend = [] {
    TrendHeader h = TrendHeader::Opening({24, 1, 1, 0, 0, 0}, 1000, 2052);
    h.Words[TrendFormat::WordRecordCount] = 20;
    return TrendSegmentBytes(h, std::vector<TrendRecord>(20));
  }();
  const QByteArray events(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  LoadSegmentBytes(*state, trend, events, "F", "Trend1.trd", "Events1.evt");
  // At least one entry, and at most one more than the whole 66-byte pieces: 140 bytes allow 3.
  if (state->EventList.empty() || state->EventList.size() > size / 66 + 1) __builtin_trap();
  for (int s = 0; s <= state->LastSample; ++s)
    if (state->TrendData(TrendEvent, s) < 0 ||
        state->TrendData(TrendEvent, s) >= static_cast<int>(state->EventList.size()))
      __builtin_trap();
  return 0;
}
