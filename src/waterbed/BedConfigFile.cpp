/*
 * Reads and rewrites a small configuration file of fixed-size integers addressed by record number.
 * No contents are kept between calls: a write builds the whole image in memory and then swaps it
 * in. Failure comes back in the return value: no value from a read, false from a write, an empty
 * name from a backup.
 */
#include "waterbed/BedConfigFile.h"

#include "platform/AtomicFile.h"
#include "platform/RandomAccessFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kName = QStringLiteral("PC-VRD.cfg");
const QString kBackup = QStringLiteral("PC-VRD.cbk");
constexpr int kBackupNames = 1000;
} // namespace

QString BedConfigFile::Path() const {
  return QDir(folder_).filePath(kName);
}

std::optional<QByteArray> BedConfigFile::Read() const {
  const QFileInfo info(Path());
  // A dangling link does not count as a missing file: it gets past this line and fails isFile()
  // below, so the caller sees a failed read, not an empty file.
  if (!info.exists() && !info.isSymLink()) return QByteArray();
  if (!info.isFile()) return std::nullopt; // a folder or a device in its place is never read
  RandomAccessFile f;
  if (!f.Open(Path(), RandomAccessFile::Mode::Read)) return std::nullopt;
  const int64_t length = f.Length();
  if (length < 0) return std::nullopt;
  // Only the ten records matter; a longer file is not read whole.
  return f.ReadBytes(0, std::min<int64_t>(length, 4 * kRecords));
}

bool BedConfigFile::WriteRecord(int n, std::int32_t value) {
  if (n < 1 || n > kRecords) return false;
  const QFileInfo info(Path());
  QByteArray image;
  if (info.exists()) {
    if (!info.isFile()) return false;
    QFile f(Path());
    if (!f.open(QIODevice::ReadOnly)) return false;
    image = f.readAll();
  }
  // The image only ever grows, so bytes past record 10 survive. Writing record 3 to a 4-byte file
  // pads it to 12 bytes and fills offsets 8 to 11.
  if (image.size() < 4 * n) image.append(QByteArray(4 * n - image.size(), '\0'));
  PutInt32LE(image.data() + 4 * (n - 1), value);
  return ReplaceFileAtomically(Path(), image);
}

bool BedConfigFile::WriteAll(const std::array<std::int32_t, kRecords>& records) {
  const QFileInfo info(Path());
  if (info.exists() && !info.isFile()) return false;
  QByteArray image(4 * kRecords, '\0');
  for (int i = 0; i < kRecords; ++i)
    PutInt32LE(image.data() + 4 * i, records[static_cast<std::size_t>(i)]);
  return ReplaceFileAtomically(Path(), image);
}

QString BedConfigFile::KeepAside() {
  const QDir dir(folder_);
  for (int i = 0; i < kBackupNames; ++i) {
    const QString name = i == 0 ? kBackup : kBackup + QString::number(i);
    const QFileInfo target(dir.filePath(name));
    // isSymLink() catches a dangling link, which exists() reports as absent.
    if (target.exists() || target.isSymLink()) continue;
    return QFile::rename(Path(), dir.filePath(name)) ? name : QString();
  }
  return {};
}
