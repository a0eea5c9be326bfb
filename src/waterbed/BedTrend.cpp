/*
 * Writes a run's trend as numbered 32-byte records. StartBedTrend sets an earlier file aside,
 * creates the new one and writes the four opening records; after that each VRDOneSecProcess call
 * appends the shared BedRecords data, followed by whichever settings records are pending. Nothing
 * is written unless a start has succeeded, and CloseBedTrend ends the run.
 */
#include "waterbed/BedTrend.h"

#include "waterbed/BedLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kRecordBytes = 32;
// Bounds the search for a free name. When numbers 1 to 9999 are all taken, the old file is still
// in place and the start fails.
constexpr int kRenameTries = 10000;
} // namespace

QByteArray BedTrend::Record(const std::array<std::int16_t, 16>& words) {
  QByteArray r(kRecordBytes, '\0');
  for (int i = 0; i < 16; ++i)
    PutInt16LE(r.data() + 2 * i, words[static_cast<std::size_t>(i)]);
  return r;
}

QByteArray BedTrend::HeaderRecord(const QDateTime& start, std::int16_t version) {
  std::array<std::int16_t, 16> w{};
  const char* magic = "OZRA VRD T";
  // Packs two characters into a word with the first in the low byte, so that little-endian output
  // puts them in reading order: 'O' and 'Z' become 0x5A4F.
  for (int i = 0; i < 5; ++i)
    w[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(static_cast<unsigned char>(magic[2 * i]) |
                                  (static_cast<unsigned char>(magic[2 * i + 1]) << 8));
  const QDate d = start.date();
  const QTime t = start.time();
  w[5] = static_cast<std::int16_t>(d.year() % 100);
  w[6] = static_cast<std::int16_t>(d.month());
  w[7] = static_cast<std::int16_t>(d.day());
  w[8] = static_cast<std::int16_t>(t.hour());
  w[9] = static_cast<std::int16_t>(t.minute());
  w[10] = static_cast<std::int16_t>(t.second());
  w[11] = version;
  return Record(w);
}

bool BedTrend::StartBedTrend(const QString& folder, const QDateTime& start, std::int16_t version,
                             const BedLink& link, BedRecords& records) {
  CloseBedTrend();
  BedTrendCount = 0;
  const QDir dir(folder);
  Path = dir.filePath(QStringLiteral("TrendVRD.trd"));
  // An earlier run's file keeps its records under a name of its own.
  if (QFileInfo::exists(Path)) {
    for (int n = 1; n < kRenameTries; ++n) {
      const QString old = dir.filePath(QStringLiteral("TrendVRD%1.trd").arg(n));
      // exists() follows links and reports false for a dangling one, so a link is tested for
      // separately and its name is not reused.
      if (QFileInfo::exists(old) || QFileInfo(old).isSymLink()) continue;
      if (!QFile::rename(Path, old)) return false;
      break;
    }
    if (QFileInfo::exists(Path)) return false;
  }
  if (!file_.Open(Path, RandomAccessFile::Mode::Create, kRecordBytes)) return false;
  const auto& reply = link.BedReplyValue;
  const auto& cmd = link.BedCmdValue;
  std::array<std::int16_t, 16> data{};
  // Words 0 and 1 stay zero here; in later data records they carry the count.
  data[2] = reply[0];
  data[3] = reply[1];
  data[4] = reply[19];
  data[5] = reply[20];
  data[6] = reply[21];
  data[7] = reply[23];
  data[8] = reply[24];
  for (int i = 0; i < 4; ++i)
    data[static_cast<std::size_t>(9 + i)] = reply[static_cast<std::size_t>(27 + i)];
  data[15] = reply[22];
  std::array<std::int16_t, 16> a{};
  a[0] = cmd[2];
  a[1] = 0x2000;
  a[2] = cmd[3];
  for (int i = 0; i < 9; ++i)
    a[static_cast<std::size_t>(3 + i)] = cmd[static_cast<std::size_t>(7 + i)];
  a[12] = reply[25];
  a[13] = reply[26];
  std::array<std::int16_t, 16> b{};
  b[0] = reply[6];
  b[1] = 0x4000;
  b[2] = reply[4];
  b[3] = reply[5];
  records.BedSettingsRecordA = a;
  records.BedSettingsRecordB = b;
  // Stops at the first failed write; the file is then closed and BedTrendOpen stays false.
  const bool ok = file_.WriteRecord(1, HeaderRecord(start, version)) &&
                  file_.WriteRecord(2, Record(data)) && file_.WriteRecord(3, Record(a)) &&
                  file_.WriteRecord(4, Record(b)) && file_.Flush();
  if (!ok) {
    file_.Close();
    return false;
  }
  BedTrendOpen = true;
  // Records 1 to 4 are taken, and an earlier run may have left this further on.
  next_ = 5;
  return true;
}

bool BedTrend::CloseBedTrend() {
  if (!BedTrendOpen) return false;
  BedTrendOpen = false;
  file_.Close();
  return true;
}

bool BedTrend::VRDOneSecProcess(BedRecords& records) {
  if (!BedTrendOpen) return false;
  ++BedTrendCount;
  // The 32-bit count is split over two words: 70000 gives 4464 in the low one and 1 in the high
  // one.
  records.BedDataRecord[0] = static_cast<std::int16_t>(BedTrendCount & 0xFFFF);
  records.BedDataRecord[1] = static_cast<std::int16_t>((BedTrendCount >> 16) & 0xFFFF);
  file_.WriteRecord(next_++, Record(records.BedDataRecord));
  // The flag is cleared as the record goes out, so one change gives one record, placed after the
  // data of the same second.
  if (records.SettingsAPending) {
    records.SettingsAPending = false;
    file_.WriteRecord(next_++, Record(records.BedSettingsRecordA));
  }
  if (records.SettingsBPending) {
    records.SettingsBPending = false;
    file_.WriteRecord(next_++, Record(records.BedSettingsRecordB));
  }
  file_.Flush();
  return true;
}
