// Seed corpus of the segment target: trend segments as the recorder's writer leaves them, a
// few lengths, an older writer's packing, a closed header, and one cut inside a record.
#include "shared/TrendFileWriters.h"

#include "fuzz/viewer/SeedFolder.h"

#include <QFile>

namespace {

// A plausible second: its own number, values that move with it, a few missing (-1).
TrendRecord Second(int r) {
  TrendRecord rec;
  rec.Words[0] = static_cast<int16_t>(r);
  for (int k = 1; k < TrendFormat::WordsPerRecord; ++k)
    rec.Words[k] = static_cast<int16_t>((k * 37 + r * 3) % 700 + (k % 5) * 256);
  if (r % 7 == 0) rec.Words[r % TrendFormat::WordsPerRecord] = -1;
  return rec;
}

// Records 1..records through the writer, the count following each record as it does live;
// closed: the header rewritten whole at the end with user channel words.
bool WriteSegment(const QString& path, int records, int16_t programVersion, bool closed) {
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

struct Segment {
  const char* Name;
  int Records;
  int16_t ProgramVersion; // 1576 and before: the older packing
  bool Closed;
  int CutAtByte; // 0: whole
};

const Segment Segments[] = {
    {"shortest", 10, 2052, false, 0},
    {"open", 37, 2052, false, 0},
    {"closed", 60, 2052, true, 0},
    {"older", 20, 1576, true, 0},
    {"cut", 30, 2052, false, TrendFormat::RecordBytes * 21 + 77},
};

} // namespace

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  if (!folder) return 2;
  for (const Segment& seg : Segments) {
    const QString path = folder->filePath(QString::fromLatin1(seg.Name));
    if (!WriteSegment(path, seg.Records, seg.ProgramVersion, seg.Closed)) return 1;
    if (seg.CutAtByte > 0 && !QFile::resize(path, seg.CutAtByte)) return 1;
  }
  return 0;
}
