// Seed corpus of the events target: events files as the recorder's writer leaves them, for
// the target's 20-second segment: none, a few, one cut inside a record, and one whose tag
// lags an event behind (the program died between the two writes).
#include "shared/TrendFileWriters.h"

#include "fuzz/viewer/SeedFolder.h"

#include <QFile>
#include <vector>

namespace {

bool WriteEvents(const QString& path, const std::vector<int>& samples, int tagLag) {
  EventsFileWriter w;
  if (!w.Create(path)) return false;
  int16_t n = 0;
  for (int sample : samples) {
    ++n;
    const QByteArray text = ' ' + QByteArray::number(n) + (n % 2 ? " mark" : " dose given");
    if (!w.AppendEvent({static_cast<int16_t>(sample), text})) return false;
    if (!w.RewriteFirstRecord(static_cast<int16_t>(n - tagLag))) return false;
  }
  w.Close();
  return true;
}

struct Events {
  const char* Name;
  std::vector<int> Samples; // the second each event is in
  int TagLag;               // events the tag lags behind
  int CutAtByte;            // 0: whole
};

const Events Files[] = {
    {"none", {}, 0, 0},
    {"few", {0, 4, 8, 19}, 0, 0},
    {"same-second", {3, 3, 12}, 0, 0},
    {"tag-behind", {2, 5, 9}, 1, 0},
    {"cut", {1, 6, 11, 16}, 0, TrendFormat::EventRecordBytes * 4 + 30},
};

} // namespace

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  if (!folder) return 2;
  for (const Events& e : Files) {
    const QString path = folder->filePath(QString::fromLatin1(e.Name));
    if (!WriteEvents(path, e.Samples, e.TagLag)) return 1;
    if (e.CutAtByte > 0 && !QFile::resize(path, e.CutAtByte)) return 1;
  }
  return 0;
}
