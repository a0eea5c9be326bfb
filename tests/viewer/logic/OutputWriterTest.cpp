/*
 * Runs OutputWriter on segments built in memory and compares the files, progress calls and end
 * states. A test loads a ViewerState, points DataDir at a temporary folder, adjusts setup and
 * marks, and then calls Write, which reports back through the hooks while it runs. The hooks can
 * act on the writer in turn: SetProgressDue stands for a timer tick and Cancel for the button. A
 * finished run leaves the state Done, while a failed or cancelled one goes back to Idle.
 */
#include "viewer/OutputWriter.h"
#include "LogicFixtures.h"
#include "tests/viewer/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // An unreadable file gives a text of its own, so that it can't pass for an empty one.
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// The source folder is a string macro pasted into the literal at compile time, so the test finds
// its golden files from any working folder.
QByteArray Golden(const char* name) {
  return ReadAll(QStringLiteral(BC_SOURCE_DIR "/tests/viewer/golden/") + name);
}

void Columns(ViewerSetup& s, std::initializer_list<int> trends) {
  // Moves the trends to positions 1.. in the given order, keeping a permutation.
  int p = 1;
  // Swapping keeps each trend in the list exactly once. For {5, 2}, trend 5 trades places with
  // whatever stood at position 1, then trend 2 with position 2; position 0 is never a target. The
  // trends given must differ, or a later swap would undo an earlier one.
  for (int k : trends) {
    auto& order = s.TrendAtPosition;
    const auto at = std::find(order.begin(), order.end(), static_cast<int16_t>(k));
    std::iter_swap(order.begin() + p, at);
    ++p;
  }
  // The line ends after the trends just placed, so the rest of the order doesn't show in the
  // output.
  s.TrendsPerLine = static_cast<int16_t>(trends.size());
}

// Arrange changes the loaded small segment's setup and marks before the writer is made; File names
// the golden file to match.
struct GoldenCase {
  const char* File;
  std::function<void(ViewerState&)> Arrange;
};

class OutputGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(OutputGolden, WritesTheFileExactToTheByte) {
  QTemporaryDir dir;
  auto st = fixture::LoadedSmall();
  st->DataDir = dir.path();
  GetParam().Arrange(*st);
  OutputWriter w(*st);
  // One slot for each of the four header lines; the hook writes by index, so the size must be set
  // beforehand.
  std::vector<QString> headers(4);
  OutputHooks hooks;
  hooks.ShowHeader = [&](int i, const QString& t) { headers[i] = t; };
  EXPECT_EQ(w.Write("out.txt", hooks), OutputWriter::Result::Done);
  EXPECT_EQ(w.CurrentState(), OutputWriter::State::Done);
  // The bare name given to Write must have been placed in DataDir, or this read finds nothing. The
  // comparison is on raw bytes, so line ends and code page count too.
  EXPECT_EQ(ReadAll(dir.filePath("out.txt")), Golden(GetParam().File));
}

// Between them the cases cover lines per second and per interval, the time column modes 0, 1 and
// 2, both temperature units, switched-off headers and custom texts. Marks are inclusive, so equal
// marks still select one sample.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputGolden,
    ::testing::Values(GoldenCase{"per_second_defaults.txt",
                                 [](ViewerState& st) {
                                   Columns(st.Setup, {5, 2});
                                 }},
                      GoldenCase{"per_second_clock_fahrenheit_events.txt",
                                 [](ViewerState& st) {
                                   Columns(st.Setup, {5, 2, 9, 64});
                                   st.Setup.TimeColumnMode = 2;
                                   st.Setup.ShowCelsius = false;
                                   st.Setup.BadDataText = "";
                                   st.Setup.ColumnDelimiter = "\t";
                                   st.Setup.LineEnd = "\n";
                                   st.Setup.SetupDescription = "Night run";
                                   st.StartMark = 1;
                                   st.StopMark = 5;
                                 }},
                      GoldenCase{"interval_flags_events.txt",
                                 [](ViewerState& st) {
                                   Columns(st.Setup, {5, 9, 64, 13});
                                   st.Setup.SecondsPerLine = 3;
                                 }},
                      GoldenCase{"interval_clock_custom.txt",
                                 [](ViewerState& st) {
                                   Columns(st.Setup, {2, 3});
                                   st.Setup.SecondsPerLine = 4;
                                   st.Setup.TimeColumnMode = 2;
                                   st.Setup.HeaderLineFlags = {false, false, true, true};
                                   st.Setup.ColumnDelimiter = ";";
                                   st.Setup.LineEnd = "\r";
                                   st.Setup.BadDataText = " ---";
                                   st.StartMark = 1;
                                   st.StopMark = 9;
                                 }},
                      GoldenCase{"single_line_no_time.txt", [](ViewerState& st) {
                                   Columns(st.Setup, {13, 41, 61});
                                   st.Setup.TimeColumnMode = 0;
                                   st.StartMark = 3;
                                   st.StopMark = 3;
                                 }}));

TEST(OutputValueText, EveryKindsRuleAndPattern) {
  struct Case {
    int Kind, Raw;
    bool Celsius;
    const char* Text;
  };
  const Case cases[] = {
      {0, 7, true, "7"},
      {1, 650, true, "6.50"},
      {1, 5, true, "0.05"},
      {1, -250, true, "-2.50"},
      {2, 209, true, "20.9"},
      {3, 31, true, "31"},
      {4, 300, true, "300"},
      {5, 4000, true, "4000"},
      {6, 16384, true, "16384"},
      {7, 12, true, "12"},
      {11, 99, true, "99"},
      {15, 3, true, "3"},
      {9, 6750, true, "37.5"},
      {9, 6750, false, "99.5"},
      {9, 5040, true, "28.0"},
      {9, 5040, false, "82.4"},
      {9, 0, false, "32.0"},
      {10, 90, true, "0.0"},
      {10, 390, true, "100.0"},
      {10, 60, true, "-10.0"},
      {10, 89, true, "-0.3"},
      {12, 600, true, "12.00"},
      {13, 250, true, "6.000"},
      {13, 0, true, "5.000"},
      {14, 401, true, "100.1"},
      {16, 1800, true, "1000"},
      {16, 1, true, "1"},
      {17, 1234, true, "12.34"},
      {18, 7601, true, "760.1"},
      {8, 0, true, "\"000 0000\""},
      {8, 0x85, true, "\"000 0101\""},
      {8, 127, true, "\"111 1111\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutputValueText(c.Kind, c.Raw, c.Celsius), QByteArray(c.Text))
        << "kind " << c.Kind << " raw " << c.Raw;
}

TEST(OutputWriter, ReplacesAnExistingFile) {
  QTemporaryDir dir;
  QFile old(dir.filePath("out.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // Filler that the output never contains: were the old file written over without being emptied,
  // some of it would remain behind the new text.
  old.write(QByteArray(5000, '\x01'));
  old.close();
  auto st = fixture::LoadedSmall();
  st->DataDir = dir.path();
  Columns(st->Setup, {5, 2});
  OutputWriter w(*st);
  ASSERT_EQ(w.Write(dir.filePath("out.txt")), OutputWriter::Result::Done);
  const QByteArray got = ReadAll(dir.filePath("out.txt"));
  EXPECT_FALSE(got.contains('\x01'));
  // Sample 9 is the tenth line; its rate is 298 and its temperature 6750 / 180.
  EXPECT_TRUE(got.endsWith("10, 298, 37.5\r\n"));
}

TEST(OutputWriter, AFileThatCannotBeCreatedWritesNothing) {
  QTemporaryDir dir;
  auto st = fixture::LoadedSmall();
  st->DataDir = dir.path();
  OutputWriter w(*st);
  int calls = 0;
  OutputHooks hooks;
  hooks.ShowHeader = [&](int, const QString&) { ++calls; };
  // The parent folder doesn't exist and the writer must not make it, so opening fails.
  const QString path = dir.filePath("no-such-folder/out.txt");
  EXPECT_EQ(w.Write(path, hooks), OutputWriter::Result::CreateFailed);
  EXPECT_EQ(OutputWriter::CouldNotCreateMessage(path), "Could not create " + path);
  // No header is shown before the file is open, so a failed start leaves the window's labels as
  // they were.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(w.CurrentState(), OutputWriter::State::Idle);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(OutputWriter, HeaderLabelsShowEachLineOrItsOffText) {
  QTemporaryDir dir;
  auto st = fixture::LoadedSmall();
  st->DataDir = dir.path();
  Columns(st->Setup, {2});
  st->Setup.HeaderLineFlags = {false, true, false, false};
  std::vector<QString> headers(4);
  OutputHooks hooks;
  hooks.ShowHeader = [&](int i, const QString& t) { headers[i] = t; };
  OutputWriter w(*st);
  ASSERT_EQ(w.Write("out.txt", hooks), OutputWriter::Result::Done);
  // The off texts go to the labels alone. In the file a header line that is off leaves no blank
  // line, so the description comes first and the data follows at once.
  EXPECT_EQ(headers, (std::vector<QString>{"No Main Header", "\"Default Setup\"",
                                           "No Column Headings", "No Units Headings"}));
  EXPECT_TRUE(ReadAll(dir.filePath("out.txt")).startsWith("\"Default Setup\"\r\n1, 37.5\r\n"));
}

// A long segment for progress and Cancel.
std::unique_ptr<ViewerState> LoadedLong(int samples) {
  auto st = std::make_unique<ViewerState>();
  LoadDefaultSetup(st->Setup);
  auto r = fixture::Records(samples);
  // Trend 5 carries the sample number itself, so a progress line tells which sample it was made
  // from.
  for (int s = 0; s < samples; ++s)
    r[s].Words[5] = static_cast<int16_t>(s);
  LoadSegmentBytes(*st, TrendSegmentBytes(fixture::Header(samples), r), std::nullopt, "S",
                   "Trend1.trd", "Events1.evt");
  return st;
}

TEST(OutputWriter, ShowsProgressOnceIn50LinesWhileTheTimerKeepsItDue) {
  QTemporaryDir dir;
  auto st = LoadedLong(200);
  st->DataDir = dir.path();
  // A start mark above 0 shows that both the 50-line spacing and the time column count from the
  // mark, not from sample 0.
  st->StartMark = 10;
  OutputWriter w(*st);
  std::vector<int> shownAt;
  std::vector<QByteArray> shownLines;
  int pumps = 0;
  OutputHooks hooks;
  hooks.ShowProgress = [&](const QByteArray& line, int s) {
    shownAt.push_back(s);
    shownLines.push_back(line);
  };
  hooks.ProcessEvents = [&] {
    ++pumps;
    w.SetProgressDue(); // a timer tick is always due by the next check
  };
  ASSERT_EQ(w.Write("out.txt", hooks), OutputWriter::Result::Done);
  // After a shown line the next check comes 50 lines on: 10, 60, 110, 160. The next would be 210,
  // past the last sample 199.
  EXPECT_EQ(shownAt, (std::vector<int>{10, 60, 110, 160}));
  EXPECT_EQ(pumps, 4);
  EXPECT_EQ(shownLines[1].left(6), QByteArray("51, 60"));
}

TEST(OutputWriter, ChecksEveryLineUntilTheTimerMakesProgressDue) {
  QTemporaryDir dir;
  auto st = LoadedLong(20);
  st->DataDir = dir.path();
  OutputWriter w(*st);
  int shown = 0, pumps = 0;
  OutputHooks hooks;
  hooks.ShowProgress = [&](const QByteArray&, int) { ++shown; };
  hooks.ProcessEvents = [&] { ++pumps; };
  ASSERT_EQ(w.Write("out.txt", hooks), OutputWriter::Result::Done);
  // The first line is due at the start; then no tick comes: lines 51.. would be checked
  // each, but there are only 20 lines.
  EXPECT_EQ(shown, 1);
  // With one sample per line, events run only together with a shown line.
  EXPECT_EQ(pumps, 1);
}

TEST(OutputWriter, IntervalLinesLetEventsRunAfterEveryLine) {
  QTemporaryDir dir;
  auto st = LoadedLong(100);
  st->DataDir = dir.path();
  st->Setup.SecondsPerLine = 10;
  OutputWriter w(*st);
  int pumps = 0;
  OutputHooks hooks;
  hooks.ProcessEvents = [&] { ++pumps; };
  ASSERT_EQ(w.Write("out.txt", hooks), OutputWriter::Result::Done);
  // 100 samples at 10 a line make 10 lines, and events run after each although no tick was ever
  // reported.
  EXPECT_EQ(pumps, 10);
}

TEST(OutputWriter, CancelDeletesTheFileAndWritesNoFurtherLine) {
  // Lines per second and lines per interval let events run by different rules, so Cancel is tried
  // under both.
  for (int secondsPerLine : {1, 5}) {
    QTemporaryDir dir;
    auto st = LoadedLong(3000);
    st->DataDir = dir.path();
    st->Setup.SecondsPerLine = static_cast<int16_t>(secondsPerLine);
    OutputWriter w(*st);
    int pumps = 0;
    int lastShown = -1;
    OutputHooks hooks;
    hooks.ShowProgress = [&](const QByteArray&, int s) { lastShown = s; };
    hooks.ProcessEvents = [&] {
      w.SetProgressDue();
      // Cancel arrives from inside the writer's own call to the hook, as a click handled during
      // event processing would. The file must exist at that moment, or its absence afterwards
      // would prove nothing.
      if (++pumps == 3) {
        EXPECT_TRUE(QFile::exists(dir.filePath("out.txt")));
        w.Cancel();
      }
    };
    EXPECT_EQ(w.Write("out.txt", hooks), OutputWriter::Result::Cancelled) << secondsPerLine;
    // A fourth call would mean that the writer went on after Cancel.
    EXPECT_EQ(pumps, 3);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.txt")));
    EXPECT_EQ(w.CurrentState(), OutputWriter::State::Idle);
    // With a sample per line the third check falls at sample 100, so 1000 leaves ample room and is
    // still far from the 3000 loaded.
    EXPECT_LT(lastShown, 1000);
  }
}
// A full disk: the first write the file refuses ends the writing. No line is formatted and
// no event is let run after it, and the partial file is deleted.
TEST(OutputWriter, StopsAtTheFirstWriteTheDiskRefuses) {
  for (int secondsPerLine : {1, 2}) {
    QTemporaryDir dir;
    auto st = LoadedLong(TrendFormat::MaxDataRecords);
    st->DataDir = dir.path();
    // Wide lines over the longest segment make far more text than the 64 KiB allowed, so the limit
    // is reached early in the run.
    st->Setup.TrendsPerLine = 75;
    st->Setup.SecondsPerLine = static_cast<int16_t>(secondsPerLine);
    const QString path = dir.filePath("out.txt");
    constexpr int64_t DiskRoom = 64 * 1024;
    OutputWriter w(*st);
    int pumps = 0, pumpsOnAFullDisk = 0, lastShown = -1;
    OutputHooks hooks;
    hooks.ShowProgress = [&](const QByteArray&, int s) { lastShown = s; };
    hooks.ProcessEvents = [&] {
      ++pumps;
      // A new QFileInfo is made at each call because an existing one caches the size. A file grown
      // to the limit here means events ran after the disk was full.
      if (QFileInfo(path).size() >= DiskRoom) ++pumpsOnAFullDisk;
      w.SetProgressDue();
    };
    OutputWriter::Result result;
    {
      // The limit lives only in this block, so it is gone before the results are checked and the
      // next round begins.
      const FileSizeLimit full(DiskRoom);
      ASSERT_TRUE(full.Ok());
      result = w.Write(path, hooks);
    }
    EXPECT_EQ(result, OutputWriter::Result::WriteFailed) << secondsPerLine;
    // Events did run before the failure, which shows that the refusal came in the middle of the
    // writing and not at its start.
    EXPECT_GT(pumps, 0) << secondsPerLine;
    EXPECT_EQ(pumpsOnAFullDisk, 0) << secondsPerLine;
    EXPECT_LT(lastShown, TrendFormat::MaxDataRecords / 2) << secondsPerLine;
    EXPECT_FALSE(QFile::exists(path)) << secondsPerLine;
    EXPECT_EQ(w.CurrentState(), OutputWriter::State::Idle);
  }
}

// A device named as the output is written to but never removed, not even when it refuses
// the bytes (the full device of the system, made here as a node of its own).
TEST(OutputWriter, ADeviceThatRefusesIsReportedAndKept) {
  QTemporaryDir dir;
  const QString node = dir.filePath("full");
  if (mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "making a device node needs the right to";
  auto st = fixture::LoadedSmall();
  st->DataDir = dir.path();
  OutputWriter w(*st);
  EXPECT_EQ(w.Write(node), OutputWriter::Result::WriteFailed);
  // An ordinary partial file is deleted after a failed write; a node must stay, since removing it
  // would take the device away from whoever else uses it.
  EXPECT_TRUE(QFileInfo(node).exists());
  EXPECT_EQ(w.CurrentState(), OutputWriter::State::Idle);
}
} // namespace
