#pragma once
// A small segment whose values the golden output files were worked out from by hand.
#include "shared/TrendFileWriters.h"
#include "viewer/SegmentLoader.h"
#include "viewer/ViewerSetup.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace fixture {

inline constexpr int16_t Missing = -1;

// Segment start 31 Dec 2024, 23:59:57; written by version 8.04 (newer packing).
inline TrendHeader Header(int count, int16_t version = 2052) {
  TrendHeader h = TrendHeader::Opening({24, 12, 31, 23, 59, 57}, 1000, version);
  h.Words[TrendFormat::WordRecordCount] = static_cast<int16_t>(count);
  return h;
}

inline std::vector<TrendRecord> Records(int count) {
  std::vector<TrendRecord> r(count);
  for (int i = 0; i < count; ++i) {
    r[i].Words.fill(Missing);
    r[i].Words[0] = static_cast<int16_t>(i + 1);
  }
  return r;
}

inline void Column(std::vector<TrendRecord>& r, int word, std::initializer_list<int> values) {
  int s = 0;
  for (int v : values)
    r[s++].Words[word] = static_cast<int16_t>(v);
}

// Ten seconds of the words the golden files use.
inline std::vector<TrendRecord> SmallRecords() {
  auto r = Records(10);
  Column(r, 5, {300, 301, -1, 303, 310, 305, 300, 299, -1, 298});           // ECG Rate
  Column(r, 2, {6750, 6751, 6840, -1, 5040, 6750, 6750, 6750, 6750, 6750}); // Temp 1
  Column(r, 9, {3, 5, 1, 133, -1, 69, 768, 2, 4, 8});                       // ECG-Temp1
  Column(r, 13, {450, 90, 60, 391, -1, -1, -1, 200, 400, -1});              // BP1 Sys
  Column(r, 3, {650, 651, 649, 700, 600, -1, -1, -1, -1, 655});             // Vbatt
  for (auto& rec : r) {
    rec.Words[41] = 7601; // Pambient
    rec.Words[61] = 401;  // Chg Ipwm
  }
  return r;
}

// Events 1 at sample 2, 2 and 3 both at sample 4 (3 shows), 4 at sample 5.
inline QByteArray SmallEvents() {
  return EventsFileBytes(4,
                         {{2, "1 First event"}, {4, "2 Second"}, {4, "3 Third"}, {5, "4 Fourth"}});
}

inline std::unique_ptr<ViewerState> LoadedSmall() {
  auto st = std::make_unique<ViewerState>();
  LoadDefaultSetup(st->Setup);
  const LoadResult r = LoadSegmentBytes(*st, TrendSegmentBytes(Header(10), SmallRecords()),
                                        SmallEvents(), "Session 1", "Trend1.trd", "Events1.evt");
  (void)r;
  return st;
}

} // namespace fixture
