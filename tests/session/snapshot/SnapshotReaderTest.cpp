// Reading snapshots back: the name check, files too short to open, crafted files placed by
// hand from the file layout (short files, odd counts, bad start times, T1 values with the top
// bit set), a snapshot the writer wrote, and the sign-magnitude codec.
#include "session/recording/SnapshotReader.h"
#include "session/recording/SnapshotFormat.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/session/SnapshotRig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <climits>

namespace {

using StartBytes = std::array<std::int16_t, 6>;
// Year 0, January 1, midnight: the start a decode must give when the file has no start bytes or
// they form no real date and time.
const StartBytes kFallbackStart = {0, 1, 1, 0, 0, 0};

// The offsets add up from the front: a 2-byte word, 32,768 packets of 10 bytes, 900 T1 pairs of 4,
// 901 trend rows of 128, a 2-byte count, 6 start bytes and 274 values of 4. So 2 + 327,680 + 3,600
// + 115,328 = 446,610 places the count, and 446,618 + 1,096 = 447,714 is the whole size.
constexpr qsizetype kFileBytes = 447714;
constexpr qsizetype kCount = 446610;
constexpr qsizetype kStart = 446612;
constexpr qsizetype kValues = 446618;

// Stores the low 16 bits of v, low byte first: 321 (0x0141) becomes 41 01. Both bytes must already
// lie inside b.
void PutWord(QByteArray& b, qsizetype at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Overwrites exactly as many bytes as the text spells, so within the array neither the length nor
// a later offset moves. fromHex skips characters that are not hex digits, which lets the start
// cases below hold a space.
void PutHex(QByteArray& b, qsizetype at, const char* hex) {
  const QByteArray bytes = QByteArray::fromHex(hex);
  b.replace(at, bytes.size(), bytes);
}

// A whole file: packet k's first byte 0x80 | k's low bits, T1 column i 100 + i and 200 + i,
// row r's words r, every setup value 7, count 274, start 24-03-07 10:00:05.
QByteArray Crafted() {
  QByteArray b(kFileBytes, '\0');
  PutWord(b, 0, 321);
  // Packet 300 gets 0xAC in its first byte and 2 in its last. Neighbours always differ, so a shift
  // by one packet shows; the pattern repeats only after 16,384 packets.
  for (int k = 0; k < 32768; ++k) {
    b[2 + 10 * k] = static_cast<char>(0x80 | (k & 0x7F));
    b[2 + 10 * k + 9] = static_cast<char>((k >> 7) & 0x7F);
  }
  for (int i = 0; i < 900; ++i) {
    PutWord(b, 327682 + 4 * i, 100 + i);
    PutWord(b, 327684 + 4 * i, 200 + i);
  }
  // Row 900's word 63 lands at 331282 + 115200 + 126 = 446608, the last word before the count.
  for (int r = 0; r < 901; ++r)
    for (int w = 0; w < 64; ++w)
      PutWord(b, 331282 + 128 * r + 2 * w, r);
  PutHex(b, kCount, "12011803070a0005");
  for (int i = 0; i < 274; ++i)
    PutHex(b, kValues + 4 * i, "07000000");
  return b;
}

// Owns the results of one decode. targets refers to the members above it, so it stays last and is
// built after them; a test that needs untouched results makes a new rig.
struct ReadRig {
  std::vector<ModulePacket> ring = std::vector<ModulePacket>(32768);
  StartBytes start{};
  SetupRecord image{};
  SnapshotContents contents;
  SnapshotTargets targets{ring, start, image, contents};

  // No crafted file holds -3, so an entry that still reads -3 was not written by the decode.
  ReadRig() { image.fill(-3); }
  int Decode(const QByteArray& bytes) { return DecodeSnapshot(bytes, targets); }
};

TEST(SnapshotReader, ACraftedFileFillsEveryResult) {
  ReadRig r;
  QByteArray b = Crafted();
  PutWord(b, 327682 + 4 * 5, 0x8000); // a top bit set: no value
  PutWord(b, 327684 + 4 * 5, 0x7FFF);
  // Values are stored low byte first with the sign in the top bit of the last byte and the
  // magnitude in the other 31 bits. These are not two's complement: ffffffff is the most negative
  // value, not -1.
  PutHex(b, kValues + 4 * 3, "05000080"); // -5
  PutHex(b, kValues + 4 * 4, "01000080"); // -1
  PutHex(b, kValues + 4 * 5, "ffffffff"); // -(2^31 - 1)
  PutHex(b, kValues + 4 * 6, "00000080"); // a negative zero
  PutHex(b, kValues + 4 * 7, "04030201");
  EXPECT_EQ(r.Decode(b), 274);
  EXPECT_EQ(r.contents.SnapshotTrendRecord, 321);
  for (int k = 0; k < 32768; ++k) {
    ASSERT_EQ(r.ring[k][0], 0x80 | (k & 0x7F)) << k;
    ASSERT_EQ(r.ring[k][9], (k >> 7) & 0x7F) << k;
  }
  EXPECT_EQ(r.contents.SnapT1PlotMin[0], 100);
  EXPECT_EQ(r.contents.SnapT1PlotMax[899], 1099);
  // The pair is judged one word at a time: the minimum has no value and reads -1, while the
  // maximum beside it keeps 32767, the largest word with a clear top bit.
  EXPECT_EQ(r.contents.SnapT1PlotMin[5], -1);
  EXPECT_EQ(r.contents.SnapT1PlotMax[5], 32767);
  EXPECT_EQ(r.contents.SnapTrendRows[0][0], 0);
  EXPECT_EQ(r.contents.SnapTrendRows[900][63], 900);
  EXPECT_EQ(r.start, (StartBytes{24, 3, 7, 10, 0, 5}));
  EXPECT_EQ(r.image[0], 7);
  EXPECT_EQ(r.image[3], -5);
  EXPECT_EQ(r.image[4], -1);
  EXPECT_EQ(r.image[5], -INT_MAX);
  EXPECT_EQ(r.image[6], 0);
  EXPECT_EQ(r.image[7], 0x01020304);
  // Entries 8 to 273 were not patched, so a 7 here and at the last entry shows that the patched
  // values did not shift those after them.
  EXPECT_EQ(r.image[233], 7);
  EXPECT_EQ(r.image[273], 7);
}

struct CountCase {
  const char* Count;
  int Taken;
};

// The count is a signed word, low byte first: 2c01 is 300 and is capped at the record's 274, while
// ffff is -1 and 0080 is -32768, and both take nothing. Read as unsigned, those two would take all
// 274.
TEST(SnapshotReader, TheCountTakesOnlyTheValuesTheRecordHasAndTheFileHolds) {
  for (const CountCase c : {CountCase{"2c01", 274}, CountCase{"0a00", 10}, CountCase{"0000", 0},
                            CountCase{"ffff", 0}, CountCase{"0080", 0}}) {
    ReadRig r;
    QByteArray b = Crafted();
    PutHex(b, kCount, c.Count);
    EXPECT_EQ(r.Decode(b), c.Taken) << c.Count;
    for (int i = 0; i < 274; ++i)
      ASSERT_EQ(r.image[i], i < c.Taken ? 7 : -3) << c.Count << " " << i;
  }
  // Count 300 with the values there: 274 to 299 are dropped.
  ReadRig r;
  QByteArray b = Crafted();
  PutHex(b, kCount, "2c01");
  // 26 more values bring the file to the 300 it announces. They are filled with 9s, so a dropped
  // value written over a kept one would show.
  b.append(QByteArray(26 * 4, '\x09'));
  EXPECT_EQ(r.Decode(b), 274);
  EXPECT_EQ(r.image[273], 7);
  // A file that ends inside the values: those present are taken, a cut one is not.
  ReadRig cut;
  // 403 bytes of values are 100 whole ones and three bytes of the next, so entry 100 keeps its -3.
  EXPECT_EQ(cut.Decode(Crafted().left(kValues + 4 * 100 + 3)), 100);
  EXPECT_EQ(cut.image[99], 7);
  EXPECT_EQ(cut.image[100], -3);
}

TEST(SnapshotReader, WhatAShortFileLacksIsAbsent) {
  ReadRig r;
  // A real start is put in first, to show that a short file replaces it with the fallback. The
  // setup values behave differently: those the file lacks leave the record as it was.
  r.start = {24, 3, 7, 10, 0, 5};
  // (40000 - 2) / 10 gives 3,999 whole packets and 8 bytes of the next.
  EXPECT_EQ(r.Decode(Crafted().left(40000)), 0);
  EXPECT_EQ(r.contents.SnapshotTrendRecord, 321);
  // 3,999 whole packets; the 4,000th is cut and, like all after it, zero.
  EXPECT_EQ(r.ring[3998][0], 0x80 | (3998 & 0x7F));
  EXPECT_EQ(r.ring[3999], ModulePacket{});
  EXPECT_EQ(r.ring[32767], ModulePacket{});
  for (int i = 0; i < 900; ++i) {
    ASSERT_EQ(r.contents.SnapT1PlotMin[i], -1);
    ASSERT_EQ(r.contents.SnapT1PlotMax[i], -1);
  }
  for (const TrendRing::Row& row : r.contents.SnapTrendRows)
    ASSERT_EQ(row, TrendRing::Row{});
  EXPECT_EQ(r.start, kFallbackStart);
  for (std::int32_t v : r.image)
    ASSERT_EQ(v, -3);
  // Cut inside a T1 column and inside a trend row.
  ReadRig t;
  // 43 bytes hold columns 0 to 9 and three bytes of column 10. That column's minimum is complete
  // in the file, yet it reads -1, because a column counts only when both its words are there.
  t.Decode(Crafted().left(327682 + 4 * 10 + 3));
  EXPECT_EQ(t.contents.SnapT1PlotMax[9], 209);
  EXPECT_EQ(t.contents.SnapT1PlotMin[10], -1);
  ReadRig w;
  // Row 7 has 100 of its 128 bytes, 50 whole words, and still reads as all zero: a row is taken
  // whole or not at all.
  w.Decode(Crafted().left(331282 + 128 * 7 + 100));
  EXPECT_EQ(w.contents.SnapTrendRows[6][63], 6);
  EXPECT_EQ(w.contents.SnapTrendRows[7], TrendRing::Row{});
}

struct StartCase {
  const char* Bytes; // year, month, day, hour, minute, second
  bool Kept;
};

// The bytes are plain binary, so 18 is year 24 and 1d is day 29. February 29 is kept in year 24
// but not in 23; April 31, month 0 or 13, day 0, hour 24, and minute or second 60 are refused. One
// bad field replaces all six, not just itself.
TEST(SnapshotReader, AStartThatIsNoDateAndTimeBecomesTheFirstOfJanuary) {
  const StartCase cases[] = {
      {"180307 0a0005", true},  {"180d07 0a0005", false}, {"180007 0a0005", false},
      {"18021d 000000", true},  {"17021d 000000", false}, {"18041f 000000", false},
      {"18011f 173b3b", true},  {"180101 180000", false}, {"180101 003c00", false},
      {"180101 00003c", false}, {"180100 000000", false}, {"630c1f 173b3b", true},
  };
  for (const StartCase& c : cases) {
    ReadRig r;
    QByteArray b = Crafted();
    PutHex(b, kStart, c.Bytes);
    r.Decode(b);
    const QByteArray raw = QByteArray::fromHex(c.Bytes);
    StartBytes given{};
    for (int i = 0; i < 6; ++i)
      given[i] = static_cast<std::uint8_t>(raw[i]);
    EXPECT_EQ(r.start, c.Kept ? given : kFallbackStart) << c.Bytes;
  }
}

// The ending is matched by case and needs a name before it. Only the folder directly above the
// file is returned, and it may not be empty, which refuses a file in the root, a bare name and a
// doubled slash.
TEST(SnapshotReader, TheNameMustEndInSnpAndLieInAFolder) {
  struct NameCase {
    const char* Path;
    const char* File; // nullptr: refused
    const char* Folder;
  };
  const NameCase cases[] = {
      {"/data/KOV-Data/Run 1/Snap1.snp", "Snap1.snp", "Run 1"},
      {"Run/Snap1.snp", "Snap1.snp", "Run"},
      {"/d/R/a.snp", "a.snp", "R"},
      {"/d/R/Snap1.SNP", nullptr, nullptr},
      {"/d/R/Snap1.snp.bak", nullptr, nullptr},
      {"/d/R/.snp", nullptr, nullptr},
      {"/Snap1.snp", nullptr, nullptr},
      {"Snap1.snp", nullptr, nullptr},
      {"/d//Snap1.snp", nullptr, nullptr},
  };
  for (const NameCase& c : cases) {
    const std::optional<SnapshotName> n = CheckSnapshotName(QString::fromUtf8(c.Path));
    // A refused name has no result to look into, so the loop moves on before n is dereferenced.
    if (c.File == nullptr) {
      EXPECT_FALSE(n) << c.Path;
      continue;
    }
    ASSERT_TRUE(n) << c.Path;
    EXPECT_EQ(n->FileName, c.File);
    EXPECT_EQ(n->Folder, c.Folder);
  }
}

// The launch screen's button: dialog, beep, message and names.
class CmdOpenSnapTest : public ::testing::Test, public ReadRig {
protected:
  // The answer is queued before the call because CmdOpenSnap asks for the file while it runs.
  bool Open(const QString& path) {
    dialogs.AnswerFile(path);
    return CmdOpenSnap(dialogs, sound, beep, root, model, targets);
  }
  // The local QFile closes on return, so the bytes are on disk before a test opens the path.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  int Beeps() const {
    int n = 0;
    for (const SoundRequest& s : sound.Requests())
      n += s.file == beep;
    return n;
  }

  QTemporaryDir dir;
  // Members are built in the order they are declared, so the clock has to stand before the sound
  // that takes it.
  ManualClock clock{QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9))};
  Sound sound{clock, MakeSilentSoundOutput()};
  ScriptedDialogs dialogs;
  OpenSnapModel model;
  const QString beep = QStringLiteral("/prog/KOVerrBeep.wav");
  const QString root = QStringLiteral("/prog/KOV-Data");
};

TEST_F(CmdOpenSnapTest, AGoodFileIsReadAndNamed) {
  model.SnapshotLoaded = true; // an earlier snapshot
  const QString path = Write("Snap4.snp", Crafted());
  EXPECT_TRUE(Open(path));
  // A single call means that the file dialog was shown and no message followed it.
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  const FileDialogRequest& asked = dialogs.Calls()[0].file;
  EXPECT_EQ(asked.title, "Open SnapShot File");
  EXPECT_EQ(asked.filter, "SnapShot (*.snp)");
  EXPECT_EQ(asked.folder, root);
  EXPECT_EQ(model.SnapshotPath, path);
  EXPECT_EQ(model.SnapshotFileName, "Snap4.snp");
  EXPECT_EQ(model.SessionFolder, QDir(dir.path()).dirName());
  EXPECT_EQ(model.LabelFileName, "Snap4.snp");
  EXPECT_EQ(model.LabelDataFolder, QDir(dir.path()).dirName());
  EXPECT_FALSE(model.SnapshotLoaded); // until the launch screen applies the setup
  EXPECT_EQ(contents.SnapshotTrendRecord, 321);
  EXPECT_EQ(image[100], 7);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(CmdOpenSnapTest, ACancelledDialogChangesNothing) {
  model.SnapshotLoaded = true;
  model.SnapshotFileName = "Snap1.snp";
  dialogs.CancelFile();
  EXPECT_FALSE(CmdOpenSnap(dialogs, sound, beep, root, model, targets));
  EXPECT_TRUE(model.SnapshotLoaded);
  EXPECT_EQ(model.SnapshotFileName, "Snap1.snp");
}

TEST_F(CmdOpenSnapTest, AWrongNameBeepsAndKeepsTheLabels) {
  // A good file comes first so that the labels hold a name. The refusals below must clear the
  // snapshot's own names but leave that label standing.
  ASSERT_TRUE(Open(Write("Snap1.snp", Crafted())));
  for (const QString& path : {Write("Snap1.SNP", Crafted()), QStringLiteral("/Snap1.snp")}) {
    // Beeps() counts over the whole test, so each path is checked against the count just before
    // it.
    const int before = Beeps();
    EXPECT_FALSE(Open(path)) << path.toStdString();
    EXPECT_EQ(Beeps(), before + 1);
    EXPECT_FALSE(model.SnapshotLoaded);
    EXPECT_EQ(model.SnapshotFileName, "");
    EXPECT_EQ(model.SnapshotPath, "");
    EXPECT_EQ(model.SessionFolder, "");
    EXPECT_EQ(model.LabelFileName, "Snap1.snp");
  }
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 0);
}

TEST_F(CmdOpenSnapTest, AFileThatCannotBeOpenedOrIsTooShortIsRefused) {
  // A folder with a valid snapshot name passes the name check and fails only at the opening.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Folder.snp"));
  // 32,799 bytes is one short of the least size accepted. Passing that limit does not make a file
  // whole: 32,800 bytes hold just 3,279 whole packets.
  const QString paths[] = {Write("Short.snp", Crafted().left(32799)),
                           QDir(dir.path()).filePath("Missing.snp"),
                           QDir(dir.path()).filePath("Folder.snp")};
  for (const QString& path : paths) {
    dialogs.Clear();
    // Reset for each path, so the -3 below proves that this refusal came before any decoding.
    image.fill(-3);
    EXPECT_FALSE(Open(path));
    ASSERT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
    EXPECT_EQ(dialogs.Calls().back().text, "Could not open " + path);
    EXPECT_EQ(model.SnapshotPath, "");
    EXPECT_EQ(model.SnapshotFileName, "");
    EXPECT_EQ(model.SessionFolder, "");
    // The labels show what was rejected.
    EXPECT_EQ(model.LabelFileName, QFileInfo(path).fileName());
    EXPECT_EQ(image[0], -3);
  }
  EXPECT_EQ(Beeps(), 0);
  // One byte more passes.
  EXPECT_TRUE(Open(Write("Long.snp", Crafted().left(32800))));
}

TEST(SnapshotRoundTrip, AWrittenSnapshotReadsBackEqual) {
  SnapshotRig rig;
  rig.FillHistory(700);
  rig.FillTrend(1500, true);
  rig.state.settings.GraphBackColor = -123456;
  rig.writer.CmdSnapShotClick();
  // The packets before the press, oldest first.
  std::vector<ModulePacket> before;
  // In a full ring the head is the oldest entry, and the mask wraps the index past 32767 to 0. The
  // copy must be made before the passes below, which bring new packets that overwrite these
  // entries.
  for (int k = 0; k < 32768; ++k)
    before.push_back(rig.core.Ring.Ring[(rig.core.Ring.FrameRingHead + k) & 32767]);
  rig.Passes(62777);
  ASSERT_FALSE(rig.writer.Writing());

  ReadRig r;
  RandomAccessFile f;
  ASSERT_TRUE(f.Open(rig.dir.filePath("Snap1.snp"), RandomAccessFile::Mode::Read));
  const std::optional<QByteArray> bytes = f.ReadBytes(0, f.Length());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(r.Decode(*bytes), 274);
  EXPECT_EQ(r.ring, before);
  // With the head at 700, the 900 columns start at 823, reach 1023 at j = 200, go on at 0 and end
  // at 698.
  for (int j = 0; j < 900; ++j) {
    ASSERT_EQ(r.contents.SnapT1PlotMin[j], FixtureHistory::Min((700 + 123 + j) & 1023));
    ASSERT_EQ(r.contents.SnapT1PlotMax[j], FixtureHistory::Max((700 + 123 + j) & 1023));
  }
  // The last trend row is 1500, so the 901 rows run from 600 to 1500 without wrapping.
  for (int i = 0; i < 901; ++i)
    ASSERT_EQ(r.contents.SnapTrendRows[i], rig.state.slow.Trend.At(600 + i)) << i;
  EXPECT_EQ(r.contents.SnapshotTrendRecord, 1234);
  EXPECT_EQ(r.start, rig.recorder.TrendStart);
  EXPECT_EQ(r.image, rig.setupImage);
  // Entry 7 carries GraphBackColor. Its negative value shows that the sign survives both the
  // writer and the reader.
  EXPECT_EQ(r.image[7], -123456);
}

TEST(SignMagnitude, EveryValueHasItsBytes) {
  struct Case {
    std::int32_t Value;
    const char* Bytes;
  };
  // For -0x01020304 the last byte is 01 with the sign bit added, 81.
  const Case cases[] = {
      {0, "00000000"},        {5, "05000000"},          {-5, "05000080"},
      {-1, "01000080"},       {0x01020304, "04030201"}, {-0x01020304, "04030281"},
      {INT_MAX, "ffffff7f"},  {-INT_MAX, "ffffffff"},   {INT_MIN, "ffffffff"},
      {0x00FFFF, "ffff0000"},
  };
  for (const Case& c : cases) {
    const auto b = SnapshotFormat::EncodeSignMagnitude(c.Value);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.data()), 4).toHex(), c.Bytes) << c.Value;
    // INT_MIN's magnitude does not fit in 31 bits, so it is stored as -INT_MAX and is the one
    // value here that does not come back as itself.
    const std::int32_t back = c.Value == INT_MIN ? -INT_MAX : c.Value;
    EXPECT_EQ(SnapshotFormat::DecodeSignMagnitude(b.data()), back);
  }
  // Checked apart from the table because it only decodes: zero is encoded without the sign bit, so
  // these bytes are not what the encoder gives for 0.
  const std::uint8_t negativeZero[4] = {0, 0, 0, 0x80};
  EXPECT_EQ(SnapshotFormat::DecodeSignMagnitude(negativeZero), 0);
}

} // namespace
