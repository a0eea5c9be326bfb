/*
 * Tests how a viewer setup is turned into a file of 16-bit records, read back, repaired where its
 * values are unusable, and carried through the open, save and exit steps. Most tests start from
 * the built-in defaults or from a setup that differs from them, so that a value left untouched can
 * be told from one that was read. Byte-level tests patch single records of an encoded file before
 * decoding it. The dialog tests queue their answers in a scripted dialog object before each call,
 * then look at the recorded calls, the state and the files in a temporary folder.
 */
#include "viewer/ViewerSetup.h"

#include "platform/widgets/Dialogs.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/viewer/support/UnwrittenPipe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

namespace {
// Records count from 1 and keep the low byte first, so record 33 is bytes 64 and 65. The casts to
// uint8_t matter where char is signed: 28800 is stored as 80 70 hex, and a sign-extended 80 would
// turn the result into -128.
int16_t Rec(const QByteArray& f, int n) {
  return static_cast<int16_t>(static_cast<uint8_t>(f[2 * (n - 1)]) |
                              (static_cast<uint8_t>(f[2 * (n - 1) + 1]) << 8));
}
// The array must already reach record n, so callers size it first. Negative values are stored in
// two's complement: -1 becomes two FF bytes, which Rec reads back as -1.
void SetRec(QByteArray& f, int n, int v) {
  f[2 * (n - 1)] = static_cast<char>(v & 0xFF);
  f[2 * (n - 1) + 1] = static_cast<char>((v >> 8) & 0xFF);
}

ViewerSetup Defaults() {
  ViewerSetup s;
  LoadDefaultSetup(s);
  return s;
}

// A setup in which every variable differs from the default.
ViewerSetup Changed() {
  ViewerSetup s = Defaults();
  // B5 is one byte in the description. The space after it also ends the hex escape, which would
  // otherwise swallow any hex digits that followed.
  s.SetupDescription = "Rat 12 \xB5 study";
  s.ColumnDelimiter = ";";
  s.LineEnd = "\n\r";
  s.BadDataText = "n/a";
  s.HeaderLineFlags = {false, true, false, true};
  s.ShowCelsius = false;
  for (int k = 0; k < TrendCount; ++k) {
    // Each trend gets its own number, so a table read with a shifted index or swapped with another
    // one does not compare equal.
    s.ScaleTopRaw[k] = static_cast<int16_t>(1000 + k);
    s.ScaleBottomRaw[k] = static_cast<int16_t>(-k);
    s.UseMaxMin[k] = k % 3 == 0;
  }
  // Position 0 stays out of the reversal because decoding puts trend 0 there; moving it would make
  // the round trip fail. Position 1 now holds 54 and position 75 holds 5.
  std::reverse(s.TrendAtPosition.begin() + 1, s.TrendAtPosition.end());
  s.SecondsPerLine = 60;
  // 75 trends and time mode 2 are the highest values that decoding leaves unchanged.
  s.TrendsPerLine = 75;
  s.TimeColumnMode = 2;
  return s;
}

// The fallback and round-trip tests see only what is compared here, so a variable added to the
// setup needs its comparison added too.
bool Same(const ViewerSetup& a, const ViewerSetup& b) {
  return a.SetupSignature == b.SetupSignature && a.SetupDescription == b.SetupDescription &&
         a.ColumnDelimiter == b.ColumnDelimiter && a.LineEnd == b.LineEnd &&
         a.BadDataText == b.BadDataText && a.HeaderLineFlags == b.HeaderLineFlags &&
         a.ShowCelsius == b.ShowCelsius && a.ScaleTopRaw == b.ScaleTopRaw &&
         a.ScaleBottomRaw == b.ScaleBottomRaw && a.TrendAtPosition == b.TrendAtPosition &&
         a.SecondsPerLine == b.SecondsPerLine && a.TrendsPerLine == b.TrendsPerLine &&
         a.TimeColumnMode == b.TimeColumnMode && a.UseMaxMin == b.UseMaxMin;
}
} // namespace

TEST(LoadDefaultSetup, BuiltInDefaults) {
  const ViewerSetup s = Defaults();
  EXPECT_EQ(s.SetupDescription, "Default Setup");
  EXPECT_EQ(s.ColumnDelimiter, ", ");
  EXPECT_EQ(s.LineEnd, "\r\n");
  EXPECT_EQ(s.BadDataText, "-1");
  EXPECT_EQ(s.ScaleTopRaw[0], 28800);
  EXPECT_EQ(s.ScaleTopRaw[56], 16383);
  EXPECT_EQ(s.ScaleTopRaw[75], 127);
  EXPECT_EQ(s.ScaleBottomRaw[57], 4500);
  EXPECT_EQ(s.ScaleBottomRaw[41], 7500);
  EXPECT_EQ(s.ScaleBottomRaw[51], 90);
  EXPECT_EQ(s.ScaleBottomRaw[40], 0);
  EXPECT_EQ(s.TrendAtPosition[1], 5);
  EXPECT_EQ(s.TrendAtPosition[42], 64);
  EXPECT_EQ(s.TrendAtPosition[75], 54);
  // Sorting a copy and expecting 0 to 75 shows that each trend has exactly one position.
  auto order = s.TrendAtPosition;
  std::sort(order.begin(), order.end());
  for (int k = 0; k < TrendCount; ++k)
    ASSERT_EQ(order[k], k);
  EXPECT_FALSE(s.UseMaxMin[0]);
  EXPECT_FALSE(s.UseMaxMin[64]);
  EXPECT_FALSE(s.UseMaxMin[70]);
  EXPECT_TRUE(s.UseMaxMin[69]);
  EXPECT_EQ(s.TrendsPerLine, 12);
  EXPECT_EQ(s.TimeColumnMode, 1);
}

TEST(SetupFile, LayoutOfTheRecords) {
  ViewerSetup s = Defaults();
  s.SetupDescription = "Previous Setup";
  const QByteArray f = EncodeSetupFile(s);
  // 33 leading records, four tables of 76 entries and three single values make 33 + 304 + 3 = 340
  // records, or 680 bytes.
  ASSERT_EQ(f.size(), 680);
  EXPECT_EQ(f.left(14), "OZRA Trend.cfg");
  EXPECT_EQ(f.mid(14, 14), "Previous Setup");
  // The description has 32 bytes, records 8 to 23. The 14 characters fill records 8 to 14 and the
  // rest must be zero.
  for (int n = 15; n <= 23; ++n)
    EXPECT_EQ(Rec(f, n), 0) << n;
  EXPECT_EQ(f.mid(46, 2), ", ");
  EXPECT_EQ(f.mid(48, 2), "\r\n");
  EXPECT_EQ(f.mid(50, 2), "-1");
  EXPECT_EQ(Rec(f, 27), 0);
  for (int n = 28; n <= 32; ++n)
    EXPECT_EQ(Rec(f, n), -1);
  // The number of table entries. Tops then start at record 34, bottoms at 110, positions at 186
  // and the max/min flags at 265, with the three output values in 262 to 264; entry k lies k
  // records after its table's start.
  EXPECT_EQ(Rec(f, 33), 76);
  EXPECT_EQ(Rec(f, 34), 28800);
  EXPECT_EQ(Rec(f, 110 + 2), 4500);
  EXPECT_EQ(Rec(f, 186 + 1), 5);
  EXPECT_EQ(Rec(f, 262), 1);
  EXPECT_EQ(Rec(f, 263), 12);
  EXPECT_EQ(Rec(f, 264), 1);
  // Trend 0 has its flag off, stored as 0; a flag that is on is stored as -1, as in the next
  // record.
  EXPECT_EQ(Rec(f, 265), 0);
  EXPECT_EQ(Rec(f, 266), -1);
}

TEST(SetupFile, PackedTexts) {
  struct Case {
    QByteArray Stored, ReadBack;
  };
  const Case descriptions[] = {{"", ""},
                               {"A", "A"},
                               {"Previous Setup", "Previous Setup"},
                               {QByteArray(40, 'd'), QByteArray(32, 'd')},
                               {"odd", "odd"}};
  for (const Case& c : descriptions) {
    ViewerSetup s = Defaults();
    s.SetupDescription = c.Stored;
    s.ColumnDelimiter = "";
    s.BadDataText = "";
    // The target starts with a delimiter of ", " and a bad-data text of "-1", so the empty results
    // below must come from the file.
    ViewerSetup r = Defaults();
    ASSERT_EQ(DecodeSetupFile(EncodeSetupFile(s), r), SetupReadResult::Read);
    EXPECT_EQ(r.SetupDescription, c.ReadBack);
    EXPECT_EQ(r.ColumnDelimiter, "");
    EXPECT_EQ(r.BadDataText, "");
  }
  QByteArray f(8, '\0');
  SetRec(f, 1, 'a' | ('b' << 8));
  SetRec(f, 2, 'c'); // high byte 0 ends the text
  SetRec(f, 3, 'd' | ('e' << 8));
  EXPECT_EQ(ReadPackedString(f, 1, 4), "abc");
  SetRec(f, 2, 'c' << 8); // low byte 0 ends it too, without the high one
  EXPECT_EQ(ReadPackedString(f, 1, 4), "ab");
  // The first character goes into the low byte, which keeps the text in reading order within the
  // file. A single character leaves the high byte 0, and that ends the text on reading.
  EXPECT_EQ(PackChars("OZ"), 'O' | ('Z' << 8));
  EXPECT_EQ(PackChars("O"), 'O');
}

TEST(SetupFile, RoundTripKeepsEveryVariable) {
  const ViewerSetup s = Changed();
  // Decoding into a setup with other values exposes any variable the decoder skips: it would keep
  // its default and fail the comparison.
  ViewerSetup r = Defaults();
  ASSERT_EQ(DecodeSetupFile(EncodeSetupFile(s), r), SetupReadResult::Read);
  EXPECT_TRUE(Same(r, s));

  QTemporaryDir dir;
  ASSERT_TRUE(WriteSetupFile(dir.filePath("a.cfg"), s));
  ViewerSetup f = Defaults();
  ASSERT_EQ(ReadSetupFile(dir.filePath("a.cfg"), f), SetupFileResult::Read);
  EXPECT_TRUE(Same(f, s));
}

TEST(SetupFile, DamagedFilesFallBackToTheDefaults) {
  const QByteArray good = EncodeSetupFile(Changed());
  std::vector<std::pair<const char*, QByteArray>> damaged;
  damaged.emplace_back("empty", QByteArray());
  damaged.emplace_back("199 bytes", good.left(199));
  QByteArray sig = good;
  // Only the case of one letter changes, so the signature has to match exactly.
  sig[5] = 't'; // "OZRA trend.cfg"
  damaged.emplace_back("signature", sig);
  QByteArray negative = good;
  SetRec(negative, 33, -1);
  damaged.emplace_back("count -1", negative);
  // The extra bytes give room for 77 entries, which need 688 bytes, so the count itself must cause
  // the refusal and not the length.
  QByteArray tooMany = good + QByteArray(400, '\0');
  SetRec(tooMany, 33, 77);
  damaged.emplace_back("count 77", tooMany);
  damaged.emplace_back("shorter than its tables", good.left(679));
  // A count of 0 stands for 64 entries, which need 2 * (33 + 256 + 3) = 584 bytes; this file is
  // one byte short.
  QByteArray old64 = good.left(583);
  SetRec(old64, 33, 0);
  damaged.emplace_back("64-entry file cut", old64);
  for (const auto& [what, bytes] : damaged) {
    // Starting from changed values proves that a damaged file resets the setup, rather than
    // leaving it as it was.
    ViewerSetup s = Changed();
    EXPECT_EQ(DecodeSetupFile(bytes, s), SetupReadResult::Damaged) << what;
    EXPECT_TRUE(Same(s, Defaults())) << what;
  }
  QTemporaryDir dir;
  ViewerSetup s = Changed();
  // Unlike a damaged file, one that cannot be opened leaves the caller's setup alone.
  EXPECT_EQ(ReadSetupFile(dir.filePath("none.cfg"), s), SetupFileResult::OpenFailed);
  EXPECT_TRUE(Same(s, Changed()));
  EXPECT_EQ(CorruptedSetupMessage(), "Corrupted Config. File!\rDefault Configuration loaded.");
}

TEST(SetupFile, EarlierViewerWith64EntriesKeepsTrends64To75) {
  // Records 33 = 0: 64 tops, bottoms, positions, the three values and 64 flags.
  const ViewerSetup stored = Changed();
  QByteArray f = EncodeSetupFile(Defaults()).left(32 * 2);
  // resize does not clear the bytes it adds, so the steps below write every record from 33 to 292.
  f.resize(2 * (33 + 4 * 64 + 3));
  SetRec(f, 33, 0);
  std::array<int16_t, TrendCount> order{};
  std::iota(order.begin(), order.end(), 0);
  std::swap(order[1], order[2]);
  int n = 34;
  for (int k = 0; k < 64; ++k)
    SetRec(f, n++, 2000 + k);
  for (int k = 0; k < 64; ++k)
    SetRec(f, n++, 10 + k);
  for (int k = 0; k < 64; ++k)
    SetRec(f, n++, order[k]);
  SetRec(f, n++, 5);
  SetRec(f, n++, 20);
  SetRec(f, n++, 0);
  for (int k = 0; k < 64; ++k)
    SetRec(f, n++, 0);
  ViewerSetup s = stored;
  ASSERT_EQ(DecodeSetupFile(f, s), SetupReadResult::Read);
  EXPECT_EQ(s.ScaleTopRaw[63], 2063);
  // The file ends at trend 63, so trend 64 keeps 1064 from the setup passed in, while trend 63
  // takes 2000 + 63 from the file.
  EXPECT_EQ(s.ScaleTopRaw[64], stored.ScaleTopRaw[64]);
  EXPECT_EQ(s.ScaleBottomRaw[63], 73);
  EXPECT_EQ(s.ScaleBottomRaw[75], stored.ScaleBottomRaw[75]);
  EXPECT_FALSE(s.UseMaxMin[0]);
  EXPECT_EQ(s.UseMaxMin[75], stored.UseMaxMin[75]);
  EXPECT_EQ(s.SecondsPerLine, 5);
  EXPECT_EQ(s.TrendsPerLine, 20);
  EXPECT_EQ(s.TimeColumnMode, 0);
  // Positions 0..63 from the file, 64..75 were the reversed order's: repaired into a
  // permutation with first occurrences kept.
  EXPECT_EQ(s.TrendAtPosition[1], 2);
  EXPECT_EQ(s.TrendAtPosition[2], 1);
  auto sorted = s.TrendAtPosition;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < TrendCount; ++k)
    ASSERT_EQ(sorted[k], k);
}

TEST(RepairTrendOrder, MakesAPermutationWithTheTimeTrendFirst) {
  std::array<int16_t, TrendCount> valid = Defaults().TrendAtPosition;
  auto copy = valid;
  RepairTrendOrder(copy);
  EXPECT_EQ(copy, valid);

  std::array<int16_t, TrendCount> bad{};
  std::iota(bad.begin(), bad.end(), 0);
  bad[0] = 5; // 0 elsewhere
  bad[5] = 0;
  bad[10] = 3;  // duplicate of 3: 10 missing
  bad[20] = 99; // out of range: 20 missing
  bad[30] = -1; // out of range: 30 missing
  // The repair fills the holes at 10, 20 and 30 with the missing numbers in ascending order, so
  // each returns to its own place. Then 0, found at position 5, changes places with the 5 at the
  // front.
  RepairTrendOrder(bad);
  EXPECT_EQ(bad[0], 0);
  EXPECT_EQ(bad[5], 5);
  EXPECT_EQ(bad[3], 3);
  EXPECT_EQ(bad[10], 10);
  EXPECT_EQ(bad[20], 20);
  EXPECT_EQ(bad[30], 30);

  std::array<int16_t, TrendCount> allSame{};
  allSame.fill(7);
  RepairTrendOrder(allSame);
  // 7 kept at position 0, the holes take 0..6, 8.. in turn, then 0 swaps with it.
  EXPECT_EQ(allSame[0], 0);
  // Position 1 had received 0, the first missing number, so the swap leaves 7 there. Position 7
  // gets the seventh missing number, 6, and from 8 on number and position agree.
  EXPECT_EQ(allSame[1], 7);
  EXPECT_EQ(allSame[7], 6);
  EXPECT_EQ(allSame[8], 8);
  auto sorted = allSame;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < TrendCount; ++k)
    ASSERT_EQ(sorted[k], k);
}

TEST(SetupFile, OutputValuesAreHeldToWhatTheWriterUses) {
  struct Case {
    int TrendsPerLine, TimeMode;
    int16_t Trends, Time;
  };
  // Trends per line are clamped to 1 to 75, so 76 gives 75 and -5 gives 1. A time mode outside 0
  // to 2 becomes 0 instead of the nearest limit: 3 gives 0, not 2. The file still counts as read.
  for (const Case& c :
       {Case{0, 3, 1, 0}, Case{76, -1, 75, 0}, Case{-5, 2, 1, 2}, Case{40, 0, 40, 0}}) {
    QByteArray f = EncodeSetupFile(Defaults());
    SetRec(f, 263, c.TrendsPerLine);
    SetRec(f, 264, c.TimeMode);
    ViewerSetup s = Defaults();
    ASSERT_EQ(DecodeSetupFile(f, s), SetupReadResult::Read);
    EXPECT_EQ(s.TrendsPerLine, c.Trends);
    EXPECT_EQ(s.TimeColumnMode, c.Time);
  }
}

TEST(SetupChoice, ReadsAppliesOrFallsBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(WriteSetupFile(dir.filePath("good.cfg"), Changed()));
  QFile bad(dir.filePath("bad.cfg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // This file opens normally but has no valid signature, so it takes the damaged path and not the
  // one for files that cannot be opened.
  bad.write(QByteArray(300, 'z'));
  bad.close();

  ViewerState st;
  LoadDefaultSetup(st.Setup);
  st.DataDir = dir.path();
  ScriptedDialogs d;
  int applied = 0;
  auto apply = [&] {
    ++applied;
    // The callback clears the flag, so each later case that follows a load has to set it again.
    st.ApplyAfterLoad = false;
  };

  d.AnswerFile(dir.filePath("good.cfg"));
  RunSetupChoice(st, d, nullptr, apply);
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(Same(st.Setup, Changed()));
  EXPECT_EQ(d.Calls()[0].file.title, "Open Trend Setup File (Cancel for No Change)");
  EXPECT_EQ(d.Calls()[0].file.folder, dir.path());

  d.AnswerFile(dir.filePath("bad.cfg"));
  RunSetupChoice(st, d, nullptr, apply);
  // A damaged file still leads to an apply, because the defaults have replaced the setup.
  EXPECT_EQ(applied, 2);
  EXPECT_TRUE(Same(st.Setup, Defaults()));
  EXPECT_EQ(d.Calls().back().text, CorruptedSetupMessage());

  // Cancelled: nothing applied, unless the choice follows a load.
  st.Setup = Changed();
  d.CancelFile();
  RunSetupChoice(st, d, nullptr, apply);
  EXPECT_EQ(applied, 2);
  st.ApplyAfterLoad = true;
  d.CancelFile();
  RunSetupChoice(st, d, nullptr, apply);
  EXPECT_EQ(applied, 3);
  EXPECT_TRUE(Same(st.Setup, Changed()));

  // A file that cannot be opened: the message, the setup kept, applied after a load.
  st.ApplyAfterLoad = true;
  d.AnswerFile(dir.filePath("missing.cfg"));
  RunSetupChoice(st, d, nullptr, apply);
  EXPECT_EQ(d.Calls().back().text, "Could not open " + dir.filePath("missing.cfg"));
  EXPECT_EQ(applied, 4);
  EXPECT_TRUE(Same(st.Setup, Changed()));
}

// A named pipe chosen as a setup file cannot be opened as one; nothing waits for a writer.
TEST(SetupChoice, APipeCannotBeOpened) {
  QTemporaryDir dir;
  // Declared after the folder, the pipe is destroyed first, which joins its guard thread before
  // the folder is removed.
  const UnwrittenPipe pipe(dir.filePath("pipe.cfg"));
  ASSERT_TRUE(pipe.Made());
  ViewerState st;
  LoadDefaultSetup(st.Setup);
  // A description unlike the default one shows whether the setup was reset on failure.
  st.Setup.SetupDescription = "Kept";
  st.DataDir = dir.path();
  ScriptedDialogs d;
  d.AnswerFile(dir.filePath("pipe.cfg"));
  int applied = 0;
  RunSetupChoice(st, d, nullptr, [&] { ++applied; });
  EXPECT_EQ(d.Calls().back().text, "Could not open " + dir.filePath("pipe.cfg"));
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(st.Setup.SetupDescription, "Kept");
  // True here would mean that the open had waited until the guard released it.
  EXPECT_FALSE(pipe.HadToRelease());
}

TEST(SaveSetup, DialogsAndDescription) {
  QTemporaryDir dir;
  ViewerState st;
  LoadDefaultSetup(st.Setup);
  st.DataDir = dir.path();
  ScriptedDialogs d;
  std::vector<QString> shown;
  auto show = [&](const QString& t) { shown.push_back(t); };

  d.CancelFile();
  RunSaveSetup(st, d, nullptr, show);
  EXPECT_EQ(d.Count(ScriptedDialogs::Kind::Input), 0);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  // The name has no extension; the file is read back below as one.cfg. Cancelling the description
  // does not cancel the save: the file is written with the description the setup already had.
  d.AnswerFile(dir.filePath("one"));
  d.CancelInput();
  RunSaveSetup(st, d, nullptr, show);
  EXPECT_EQ(d.Calls().back().proposed, "New Setup");
  EXPECT_EQ(d.Calls().back().text, "Enter Setup Description");
  EXPECT_EQ(d.Calls().back().title, "Setup Description");
  EXPECT_EQ(shown, (std::vector<QString>{"New Setup"}));
  ViewerSetup r;
  ASSERT_EQ(ReadSetupFile(dir.filePath("one.cfg"), r), SetupFileResult::Read);
  EXPECT_EQ(r.SetupDescription, "Default Setup");

  d.AnswerFile(dir.filePath("two.cfg"));
  d.AnswerInput(QString("Mouse \u00B5 run"));
  RunSaveSetup(st, d, nullptr, show);
  // The micro sign typed as Unicode is kept as the single byte B5, and the shown text has it as
  // Unicode again.
  EXPECT_EQ(st.Setup.SetupDescription, "Mouse \xB5 run");
  EXPECT_EQ(shown.back(), "Mouse \u00B5 run");
  ASSERT_EQ(ReadSetupFile(dir.filePath("two.cfg"), r), SetupFileResult::Read);
  EXPECT_EQ(r.SetupDescription, "Mouse \xB5 run");

  // The folder does not exist, so writing fails after both dialogs were answered and the last call
  // is the error message.
  d.AnswerFile(dir.filePath("no-folder/three.cfg"));
  d.AnswerInput(QString("x"));
  RunSaveSetup(st, d, nullptr, show);
  EXPECT_EQ(d.Calls().back().text, "Could not save " + dir.filePath("no-folder/three.cfg") + ".");
}

TEST(ExitSetup, StoresPreviousCfg) {
  QTemporaryDir dir;
  ViewerState st;
  LoadDefaultSetup(st.Setup);
  st.DataDir = dir.path();
  ASSERT_TRUE(SaveExitSetup(st));
  ViewerSetup r;
  ASSERT_EQ(ReadSetupFile(dir.filePath("Previous.cfg"), r), SetupFileResult::Read);
  // The default description is replaced by this one in the exit file, while a description of the
  // user's own, as below, is stored unchanged.
  EXPECT_EQ(r.SetupDescription, "Previous Setup");
  st.Setup.SetupDescription = "Mine";
  ASSERT_TRUE(SaveExitSetup(st));
  ASSERT_EQ(ReadSetupFile(dir.filePath("Previous.cfg"), r), SetupFileResult::Read);
  EXPECT_EQ(r.SetupDescription, "Mine");
  QFile f(dir.filePath("Previous.cfg"));
  // Still one setup long after two saves, so the second replaced the first instead of being
  // appended.
  EXPECT_EQ(f.size(), 680);
}
