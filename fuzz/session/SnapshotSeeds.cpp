// Seed corpus of the snapshot target: snapshots as the writer leaves them (with and without a
// T1 history, before and after the trend ring wrapped), one cut short, and two with their
// count and start time changed afterwards.
#include "session/recording/SnapshotFormat.h"
#include "tests/support/session/SnapshotRig.h"

#include "fuzz/viewer/SeedFolder.h"

#include <QFile>

namespace {

struct Seed {
  const char* Name;
  int TrendRow;
  bool Wrapped;
  int HistoryHead; // -1: no T1 history
  qint64 CutAt;    // 0: whole
  int Count;       // the count written over the writer's 274, or 0
  int Month;       // the month written over the start's, or 0
};

const Seed Seeds[] = {
    {"whole", 100, false, 10, 0, 0, 0},      {"wrapped", 5, true, -1, 0, 0, 0},
    {"cut", 900, false, 600, 40000, 0, 0},   {"count-300", 1500, true, 0, 0, 300, 0},
    {"count-10", 42, false, 1023, 0, 10, 0}, {"month-13", 2047, true, 77, 0, 0, 13},
};

bool Patch(const QString& path, qint64 offset, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

bool Write(const QDir& folder, const Seed& seed) {
  SnapshotRig rig;
  rig.recorder.SessionPath = folder.path();
  rig.FillTrend(seed.TrendRow, seed.Wrapped);
  if (seed.HistoryHead >= 0) rig.FillHistory(seed.HistoryHead);
  rig.writer.CmdSnapShotClick();
  rig.writer.FinishSnapshot();
  const QString path = folder.filePath(QString::fromLatin1(seed.Name));
  QFile::remove(path);
  if (!QFile::rename(folder.filePath(QStringLiteral("Snap1.snp")), path)) return false;
  if (seed.Count != 0) {
    const char count[2] = {static_cast<char>(seed.Count & 0xFF),
                           static_cast<char>(seed.Count >> 8)};
    if (!Patch(path, SnapshotFormat::CountOffset, QByteArray(count, 2))) return false;
  }
  if (seed.Month != 0 && !Patch(path, SnapshotFormat::TrendStartOffset + 1,
                                QByteArray(1, static_cast<char>(seed.Month))))
    return false;
  return seed.CutAt == 0 || QFile::resize(path, seed.CutAt);
}

} // namespace

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  if (!folder) return 2;
  for (const Seed& seed : Seeds)
    if (!Write(*folder, seed)) return 1;
  return 0;
}
