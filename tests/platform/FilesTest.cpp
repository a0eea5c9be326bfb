/*
 * Checks file access against real files in temporary folders: fields and fixed-length records at
 * given places, whole-file replacement, and a rename that refuses to overwrite. Several tests
 * write through the code under test and then read the bytes back with a plain QFile, so a matching
 * mistake in reading and writing cannot hide. Refused writes come from a backend whose refusal
 * times follow a hand-driven clock. Each test declares its folder first, so the files in it are
 * closed before the folder is removed.
 */
#include "platform/AtomicFile.h"
#include "platform/RandomAccessFile.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/RefusingFiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Gives a marker text for a file that cannot be opened, so that a missing file never passes for an
// empty one.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(RandomAccessFile, LittleEndianFieldsAndRecords) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.bin");
  {
    RandomAccessFile f;
    ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::Create, 4));
    EXPECT_TRUE(f.WriteInt16(0, -2));
    EXPECT_TRUE(f.WriteInt16(2, 0x1234));
    EXPECT_TRUE(f.WriteInt32(4, -123456789));
    // Offsets count from 0 but records from 1, so with four-byte records the third begins at (3 -
    // 1) * 4 = 8. The two letters are filled up with zero bytes to the record length.
    EXPECT_TRUE(f.WriteRecord(3, QByteArray("ab")));
    EXPECT_TRUE(f.WriteUInt8(12, 0xC8));
    EXPECT_TRUE(f.Flush());
    EXPECT_EQ(f.Length(), 13);
    // 13 bytes hold three whole records; the single byte left over does not count.
    EXPECT_EQ(f.RecordCount(), 3);
  }
  // In order: -2 as fe ff, 0x1234 as 34 12, the 32-bit value lowest byte first, the padded record
  // and the last byte.
  EXPECT_EQ(ReadAll(path).toHex(), QByteArray("feff3412eb32a4f861620000c8"));

  RandomAccessFile f;
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::Read, 4));
  EXPECT_EQ(f.ReadInt16(0), -2);
  EXPECT_EQ(f.ReadInt16(2), 0x1234);
  EXPECT_EQ(f.ReadInt32(4), -123456789);
  // The length is given because a plain C string would end before the padding zeros.
  EXPECT_EQ(f.ReadRecord(3), QByteArray("ab\0\0", 4));
  EXPECT_EQ(f.ReadUInt8(12), 0xC8);
  EXPECT_FALSE(f.WriteInt16(0, 1)) << "opened for reading only";
}

TEST(RandomAccessFile, TruncatedFileReportsWhatIsMissing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cut.bin");
  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write("\x01\x02\x03\x04\x05", 5);
  raw.close();

  RandomAccessFile f;
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::Read, 4));
  EXPECT_EQ(f.RecordCount(), 1);
  EXPECT_TRUE(f.ReadRecord(1).has_value());
  EXPECT_FALSE(f.ReadRecord(2).has_value()) << "a record cut off is missing, not padded";
  EXPECT_FALSE(f.ReadRecord(0).has_value());
  // The last two bytes, 04 and 05, still make a whole field. One offset further on, half of it
  // would be missing and the read gives nothing.
  EXPECT_EQ(f.ReadInt16(3), 0x0504);
  EXPECT_FALSE(f.ReadInt16(4).has_value());
  EXPECT_FALSE(f.ReadInt32(2).has_value());
  EXPECT_FALSE(f.ReadUInt8(5).has_value());
  EXPECT_FALSE(f.ReadInt16(-1).has_value());
  EXPECT_FALSE(f.ReadBytes(1, 5).has_value());
  // Offset plus length does not fit in 64 bits here, so a plain sum in the range check would
  // overflow.
  EXPECT_FALSE(f.ReadBytes(INT64_MAX - 1, 2).has_value());
  // Reading nothing exactly at the end succeeds with an empty result, which is not the same as a
  // missing one.
  EXPECT_EQ(f.ReadBytes(5, 0), QByteArray());
  char buf[8];
  EXPECT_EQ(f.Read(2, buf, 8), 3) << "a short read says how much there was";
  EXPECT_EQ(f.Read(9, buf, 8), 0);
}

TEST(RandomAccessFile, OpenModes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.bin");
  RandomAccessFile f;
  EXPECT_FALSE(f.Open(path, RandomAccessFile::Mode::Read));
  EXPECT_FALSE(f.Open(dir.path(), RandomAccessFile::Mode::ReadWrite)) << "a folder";
  // Reading could not open the absent file, but read-write creates it, empty.
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::ReadWrite));
  EXPECT_EQ(f.Length(), 0);
  EXPECT_TRUE(f.Append("abcd"));
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.ReadUInt8(0).has_value());
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::ReadWrite));
  EXPECT_EQ(f.Length(), 4) << "read-write keeps the contents";
  EXPECT_TRUE(f.Resize(2));
  EXPECT_EQ(f.Length(), 2);
  // The file is still open from above; opening it again must work without a Close in between.
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::Create));
  EXPECT_EQ(f.Length(), 0) << "create starts empty";
}

TEST(RandomAccessFile, WritesGoThroughItsBackendWhichMayRefuseThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.bin");
  ManualClock clock(QDateTime(QDate(2024, 3, 7), QTime(13, 0, 0)));
  RefusingFiles files(clock);
  // The refusal runs from one second to three seconds after the start. Its beginning is included
  // and its end is not: the write at exactly 1 s fails and the one at exactly 3 s succeeds.
  files.Refuse(clock.Now().addSecs(1), clock.Now().addSecs(3));
  RandomAccessFile f(files);
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::Create, 2));
  EXPECT_TRUE(f.WriteInt16(0, 1));
  EXPECT_TRUE(f.Flush());
  clock.AdvanceMs(1000);
  EXPECT_FALSE(f.WriteInt16(2, 2)) << "refused as a full disk refuses";
  // Checked straight after the failed write, because a later call may change errno.
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_FALSE(f.Flush());
  // The refused write and the refused flush both count.
  EXPECT_EQ(files.Refused(), 2);
  clock.AdvanceMs(2000);
  EXPECT_TRUE(f.WriteInt16(2, 3));
  EXPECT_TRUE(f.Flush());
  // The refused 2 left no trace; its place holds the 3 written afterwards.
  EXPECT_EQ(ReadAll(path).toHex(), QByteArray("01000300"));

  // Limited to one file's name, for good until taken back.
  files.Refuse(clock.Now(), {}, QStringLiteral(".evt"));
  // This file's name lacks the ending, so it goes on accepting writes while the events file is
  // refused.
  EXPECT_TRUE(f.WriteInt16(4, 4));
  RandomAccessFile events(files);
  ASSERT_TRUE(events.Open(dir.filePath("Events1.evt"), RandomAccessFile::Mode::Create));
  EXPECT_FALSE(events.WriteUInt8(0, 1));
  files.Accept();
  EXPECT_TRUE(events.WriteUInt8(0, 1));
}

TEST(RandomAccessFile, AnOpenFileKnowsWhenItsNameIsGone) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("session"));
  const QString path = dir.filePath("session/Trend1.trd");
  RandomAccessFile f;
  EXPECT_EQ(f.LinkCount(), -1) << "closed";
  ASSERT_TRUE(f.Open(path, RandomAccessFile::Mode::Create));
  EXPECT_EQ(f.LinkCount(), 1);
  // Relies on POSIX behaviour: removing the folder takes away the name, while the open handle
  // keeps the file itself alive with a link count of 0.
  ASSERT_TRUE(QDir(dir.filePath("session")).removeRecursively());
  EXPECT_EQ(f.LinkCount(), 0);
  EXPECT_TRUE(f.WriteUInt8(0, 1)) << "a removed file still takes writes nobody reads";
}

TEST(AtomicFile, ReplacesWholeAndLeavesNothingBehind) {
  QTemporaryDir dir;
  const QString path = dir.filePath("PC-KOV.cfg");
  ASSERT_TRUE(ReplaceFileAtomically(path, "old contents"));
  // The new contents contain a zero byte, so the length is passed along to show that the data is
  // not cut there.
  ASSERT_TRUE(ReplaceFileAtomically(path, QByteArray("new\0bytes", 9)));
  EXPECT_EQ(ReadAll(path), QByteArray("new\0bytes", 9));
  // Hidden files are listed too, so a temporary file left under a dotted name would show up.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PC-KOV.cfg"});
}

TEST(AtomicFile, FailureKeepsTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("notafolder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QString error;
  // The path uses an ordinary file as if it were a folder, so nothing can be created there. The
  // blocking file must come through still present and empty.
  EXPECT_FALSE(ReplaceFileAtomically(dir.filePath("notafolder/x.cfg"), "data", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadAll(blocker.fileName()), QByteArray());
}

TEST(AtomicFile, RenameWithoutReplacingLeavesAnExistingNameAlone) {
  QTemporaryDir dir;
  const QString from = dir.filePath(".copy.tmp");
  const QString to = dir.filePath("Snap1A.snp");
  QFile f(from);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("copy");
  f.close();
  QString error;
  // Asserted because the rest depends on it: the target must now exist and the source name must be
  // free for a second copy.
  ASSERT_TRUE(RenameWithoutReplacing(from, to, &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(to), QByteArray("copy"));
  EXPECT_FALSE(QFile::exists(from));

  // A second copy for a name that now exists, as a file or as a folder: refused, both kept.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("second");
  f.close();
  EXPECT_FALSE(RenameWithoutReplacing(from, to, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadAll(to), QByteArray("copy"));
  EXPECT_EQ(ReadAll(from), QByteArray("second"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("Snap1B.snp"));
  // A folder of that name blocks the rename just as a file does. The error text is optional and is
  // left out here.
  EXPECT_FALSE(RenameWithoutReplacing(from, dir.filePath("Snap1B.snp")));
  EXPECT_EQ(ReadAll(from), QByteArray("second"));
}

} // namespace
