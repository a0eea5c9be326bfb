// Seed corpus of the segment target: trend segments as the recorder's writer leaves them, a
// few lengths, an older writer's packing, a closed header, and one cut inside a record.
#include "fuzz/viewer/SeedFolder.h"
#include "fuzz/viewer/SegmentSeedFiles.h"

#include <QFile>

namespace {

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
    if (!segmentseeds::WriteSegment(path, seg.Records, seg.ProgramVersion, seg.Closed)) return 1;
    if (seg.CutAtByte > 0 && !QFile::resize(path, seg.CutAtByte)) return 1;
  }
  return 0;
}
