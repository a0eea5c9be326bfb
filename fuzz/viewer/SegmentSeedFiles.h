#pragma once
// Trend segments for seed corpora, written by the recorder's own writer.
#include "shared/TrendFileWriters.h"

#include <QString>

namespace segmentseeds {

// A plausible second: its own number, values that move with it, a few missing (-1).
inline TrendRecord Second(int r) {
  TrendRecord rec;
  rec.Words[0] = static_cast<int16_t>(r);
  for (int k = 1; k < TrendFormat::WordsPerRecord; ++k)
    rec.Words[k] = static_cast<int16_t>((k * 37 + r * 3) % 700 + (k % 5) * 256);
  if (r % 7 == 0) rec.Words[r % TrendFormat::WordsPerRecord] = -1;
  return rec;
}

// Records 1..records through the writer, the count following each record as it does live;
// closed: the header rewritten whole at the end with user channel words.
inline bool WriteSegment(const QString& path, int records, int16_t programVersion, bool closed) {
  TrendHeader h = TrendHeader::Opening({24, 3, 7, 13, 5, 9}, 1000, programVersion);
  TrendSegmentWriter w;
  if (!w.Create(path, h)) return false;
  for (int r = 1; r <= records; ++r) {
    const auto count = static_cast<int16_t>(r);
    if (!w.AppendRecord(Second(r)) ||
        !w.RewriteHeaderWords(TrendFormat::WordRecordCount, &count, 1))
      return false;
  }
  if (closed) {
    h.Words[TrendFormat::WordRecordCount] = static_cast<int16_t>(records);
    for (int k = TrendFormat::WordUserChannelsFirst; k <= TrendFormat::WordUserChannelsLast; ++k)
      h.Words[k] = static_cast<int16_t>(k * 11);
    if (!w.RewriteHeader(h)) return false;
  }
  w.Close();
  return true;
}

} // namespace segmentseeds
