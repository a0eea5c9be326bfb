/*
 * Brings a stored snapshot back into memory for playback. CmdOpenSnap drives it: it asks for a
 * path, checks the path's shape, reads at most one snapshot's length into memory and hands the
 * bytes to DecodeSnapshot, which fills the caller's targets block by block at the fixed offsets.
 * The targets are not touched until the path and the length have passed, so a refused file leaves
 * the earlier packets and setup as they were. The model's names are cleared and set along the way,
 * each change moving Revision.
 */
#include "session/recording/SnapshotReader.h"

#include "platform/RandomAccessFile.h"
#include "platform/Sound.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <algorithm>

namespace {

using namespace SnapshotFormat;

// True only when the whole item lies within the bytes, so an item cut off in the middle counts as
// absent.
bool Has(const QByteArray& bytes, std::int64_t offset, std::int64_t length) {
  return offset + length <= bytes.size();
}

// Does no bounds check of its own; callers ask Has first.
std::int16_t WordAt(const QByteArray& bytes, std::int64_t offset) {
  return GetInt16LE(bytes.constData() + offset);
}

// The T1 history stores no negative temperature: a set top bit is "no value".
std::int16_t T1Value(std::int16_t v) {
  return v < 0 ? std::int16_t{-1} : v;
}

// The month indexes the table, so it must be 1 to 12 on entry; ValidTrendStart tests that before
// it calls.
int DaysIn(int month, int year) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && year % 4 == 0) return 29;
  return Days[month - 1];
}

} // namespace

std::optional<SnapshotName> CheckSnapshotName(const QString& path) {
  // A slash at 0 is refused too, which also keeps the second search below from starting at -1,
  // where Qt would search from the end.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash <= 0) return std::nullopt;
  SnapshotName name;
  name.FileName = path.mid(slash + 1);
  // Five characters means at least one before ".snp". The comparison is case-sensitive, so "A.SNP"
  // is refused.
  if (name.FileName.size() < 5 || !name.FileName.endsWith(QStringLiteral(".snp")))
    return std::nullopt;
  // For "data/run1/Snap3.snp" the slashes are at 9 and 4, giving "run1". With no earlier slash the
  // search gives -1 and the folder starts at 0; a doubled slash gives an empty folder.
  const qsizetype before = path.lastIndexOf(QLatin1Char('/'), slash - 1);
  name.Folder = path.mid(before + 1, slash - before - 1);
  if (name.Folder.isEmpty()) return std::nullopt;
  return name;
}

std::array<std::int16_t, 6> ValidTrendStart(const std::array<std::int16_t, 6>& s) {
  const int month = s[1];
  const bool valid = month >= 1 && month <= 12 && s[2] >= 1 && s[2] <= DaysIn(month, s[0]) &&
                     s[3] >= 0 && s[3] <= 23 && s[4] >= 0 && s[4] <= 59 && s[5] >= 0 && s[5] <= 59;
  if (valid) return s;
  return {0, 1, 1, 0, 0, 0};
}

int DecodeSnapshot(const QByteArray& bytes, const SnapshotTargets& t) {
  SnapshotContents& c = t.Contents;
  c.SnapshotTrendRecord = Has(bytes, TrendRecordOffset, 2) ? WordAt(bytes, TrendRecordOffset) : 0;

  t.FrameRing.resize(Packets);
  for (int i = 0; i < Packets; ++i) {
    const std::int64_t at = PacketsOffset + std::int64_t{i} * PacketBytes;
    ModulePacket& p = t.FrameRing[static_cast<std::size_t>(i)];
    // A file of 32800 bytes holds packets 0 to 3278 whole; packet 3279 would end at 32802 and is
    // zeroed, not half filled.
    if (Has(bytes, at, PacketBytes))
      std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.constData() + at), PacketBytes,
                  p.begin());
    else
      p.fill(0);
  }

  for (int i = 0; i < T1Columns; ++i) {
    const std::int64_t at = T1HistoryOffset + std::int64_t{i} * T1ColumnBytes;
    const bool has = Has(bytes, at, T1ColumnBytes);
    c.SnapT1PlotMin[static_cast<std::size_t>(i)] = has ? T1Value(WordAt(bytes, at)) : -1;
    c.SnapT1PlotMax[static_cast<std::size_t>(i)] = has ? T1Value(WordAt(bytes, at + 2)) : -1;
  }

  c.SnapTrendRows.resize(TrendRows);
  for (int r = 0; r < TrendRows; ++r) {
    const std::int64_t at = TrendRowsOffset + std::int64_t{r} * TrendRowBytes;
    TrendRing::Row& row = c.SnapTrendRows[static_cast<std::size_t>(r)];
    const bool has = Has(bytes, at, TrendRowBytes);
    for (int w = 0; w < TrendWords; ++w)
      row[static_cast<std::size_t>(w)] = has ? WordAt(bytes, at + 2 * w) : std::int16_t{0};
  }

  const int count = Has(bytes, CountOffset, 2) ? WordAt(bytes, CountOffset) : 0;
  std::array<std::int16_t, 6> start{};
  if (Has(bytes, TrendStartOffset, 6))
    for (int i = 0; i < 6; ++i)
      start[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(TrendStartOffset + i)]);
  // If the block is cut short, start is still all zeros, and month 0 turns it into the fallback
  // date.
  t.TrendStart = ValidTrendStart(start);

  // Only values the file holds are taken; entries past them keep what the record held.
  const std::int64_t present =
      std::max<std::int64_t>(0, (bytes.size() - SetupValuesOffset) / SetupValueBytes);
  // The smallest of the stored count, the values present and the record's size wins. With 446630
  // bytes and a count of 274, 12 bytes remain after offset 446618, so 3 values are taken; a
  // negative count takes none.
  const int taken = static_cast<int>(std::clamp<std::int64_t>(
      std::min<std::int64_t>(count, present), 0, std::min(SetupValues, kSetupEntries)));
  for (int i = 0; i < taken; ++i)
    t.SetupImage[static_cast<std::size_t>(i)] =
        DecodeSignMagnitude(reinterpret_cast<const std::uint8_t*>(
            bytes.constData() + SetupValuesOffset + std::int64_t{i} * SetupValueBytes));
  return taken;
}

bool CmdOpenSnap(Dialogs& dialogs, Sound& sound, const QString& errBeepFile,
                 const QString& dataRoot, OpenSnapModel& model, const SnapshotTargets& targets,
                 QWidget* parent) {
  FileDialogRequest request;
  request.title = QStringLiteral("Open SnapShot File");
  request.folder = dataRoot;
  request.filter = QStringLiteral("SnapShot (*.snp)");
  const std::optional<QString> chosen = dialogs.OpenFile(parent, request);
  // Cancelling changes nothing: the names, the loaded mark and Revision stay.
  if (!chosen || chosen->isEmpty()) return false;

  model.SnapshotLoaded = false;
  model.SnapshotFileName.clear();
  model.SnapshotPath.clear();
  model.SessionFolder.clear();
  ++model.Revision;
  const std::optional<SnapshotName> name = CheckSnapshotName(*chosen);
  if (!name) {
    sound.Play(errBeepFile);
    return false;
  }
  model.SnapshotFileName = name->FileName;
  model.SessionFolder = name->Folder;
  model.SnapshotPath = *chosen;
  // Set before the file is opened; the failure path below clears the other names but not these
  // two.
  model.LabelDataFolder = model.SessionFolder;
  model.LabelFileName = model.SnapshotFileName;
  ++model.Revision;

  // Opening anything but a regular file (a pipe would wait for a writer) counts as failing.
  RandomAccessFile file;
  const bool opened =
      QFileInfo(*chosen).isFile() && file.Open(*chosen, RandomAccessFile::Mode::Read);
  // A file that did not open gets -1, so the one length test below covers both failures.
  const std::int64_t length = opened ? file.Length() : -1;
  QByteArray bytes;
  if (length > RefusedLength) {
    // Bytes past the format's end are ignored, and a short read shrinks the array so that Has
    // judges by what really arrived.
    bytes.resize(static_cast<qsizetype>(std::min(length, FileBytes)));
    const std::int64_t got = file.Read(0, bytes.data(), bytes.size());
    bytes.resize(static_cast<qsizetype>(std::max<std::int64_t>(got, 0)));
  }
  file.Close();
  if (length <= RefusedLength) {
    dialogs.MessageBox(parent, QStringLiteral("Could not open ") + model.SnapshotPath,
                       MsgButtons::Ok, MsgIcon::None, QString());
    model.SnapshotFileName.clear();
    model.SnapshotPath.clear();
    model.SessionFolder.clear();
    ++model.Revision;
    return false;
  }
  DecodeSnapshot(bytes, targets);
  return true;
}
