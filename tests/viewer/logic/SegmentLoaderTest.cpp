/*
 * Tests the way from a chosen file name to a loaded segment: PairTrendNames and ChooseSource
 * settle the two file names, then LoadTrendSegment reads the files, or LoadSegmentBytes takes
 * their bytes directly. Loading checks the trend header first and touches the ViewerState only if
 * it holds. Then come the samples, the derived trends, the events and the range scan. Trend errors
 * refuse the load, while events errors leave a usable segment without events. Most tests build the
 * bytes from the fixture's records, whose word 0 is the record number and whose other words are
 * -1.
 */
#include "LogicFixtures.h"
#include "tests/viewer/support/UnwrittenPipe.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fixture::Header;
using fixture::Records;

namespace {
// The names differ from those LoadedSmall uses, so a refused load can be recognised by the older
// name still in the state.
LoadResult Load(ViewerState& st, const QByteArray& trend,
                const std::optional<QByteArray>& events = std::nullopt,
                const LoadProgress& progress = {}) {
  return LoadSegmentBytes(st, trend, events, "Sess", "Trend2.trd", "Events2.evt", progress);
}

// recordsHeld lets the header's count disagree with the records that follow; -1 means they agree.
// A negative count needs it given, since a vector can't be made with that size.
QByteArray Segment(int count, int16_t version = 2052, int recordsHeld = -1) {
  return TrendSegmentBytes(Header(count, version), Records(recordsHeld < 0 ? count : recordsHeld));
}
} // namespace

TEST(PairTrendNames, PairsEachKindOfNameOrGivesItsError) {
  struct Case {
    const char* Chosen;
    QSet<QString> Folder;
    int Error;
    const char* Trend;
    const char* Events;
  };
  // The character after Trend is carried over to Events, and case matters throughout. Plain
  // Trend.trd prefers Events.evt, then falls back to Events.trd even if neither is there. Choosing
  // Events.trd leads back to Trend.trd. Two characters after Trend give error 7 although an events
  // file exists.
  const Case cases[] = {
      {"Trend3.trd", {"Trend3.trd", "Events3.evt"}, 0, "Trend3.trd", "Events3.evt"},
      {"TrendA.trd", {"TrendA.trd", "EventsA.evt"}, 0, "TrendA.trd", "EventsA.evt"},
      {"Trend3.trd", {"Trend3.trd"}, 6, "", ""},
      {"Trend3.trd", {"Trend3.trd", "events3.evt"}, 6, "", ""},
      {"trend3.trd", {"trend3.trd", "Events3.evt"}, 5, "", ""},
      {"Trend3.TRD", {"Events3.evt"}, 5, "", ""},
      {"Trend.trd", {"Trend.trd", "Events.evt", "Events.trd"}, 0, "Trend.trd", "Events.evt"},
      {"Trend.trd", {"Trend.trd", "Events.trd"}, 0, "Trend.trd", "Events.trd"},
      {"Trend.trd", {"Trend.trd"}, 0, "Trend.trd", "Events.trd"},
      {"Trend.txt", {}, 1, "", ""},
      {"Events.trd", {"Trend.trd", "Events.trd"}, 0, "Trend.trd", "Events.trd"},
      {"Events.trd", {"Events.trd"}, 4, "", ""},
      {"Trend12.trd", {"Events1.evt"}, 7, "", ""},
      {"T.trd", {}, 7, "", ""},
  };
  for (const Case& c : cases) {
    // The folder is only a question asked by name, so a set stands in for it and no file is made.
    const NamePairing p =
        PairTrendNames(c.Chosen, [&](const QString& n) { return c.Folder.contains(n); });
    EXPECT_EQ(p.Error, c.Error) << c.Chosen;
    if (c.Error == 0) {
      EXPECT_EQ(p.TrendFile, c.Trend) << c.Chosen;
      EXPECT_EQ(p.EventsFile, c.Events) << c.Chosen;
    }
  }
  EXPECT_EQ(PairingErrorMessage(6), "Error 6, Bad Events File Name, No changes");
  EXPECT_EQ(PairingErrorMessage(5), "Error 5, Bad Trend File Name, No changes");
  EXPECT_EQ(PairingErrorMessage(7), "Error 7, Bad Trend File Name, No changes");
}

TEST(ChooseSource, SplitsThePathAndLooksInTheChosenFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("Run 7");
  const QString folder = dir.filePath("Run 7");
  WriteFixtureFile(folder + "/Trend4.trd", Segment(10));
  WriteFixtureFile(folder + "/Events4.evt", EventsFileBytes(0, {}));
  const SourceChoice c = ChooseSource(folder + "/Trend4.trd");
  EXPECT_EQ(c.Pairing.Error, 0);
  EXPECT_EQ(c.FolderName, "Run 7");
  EXPECT_EQ(c.Folder, folder);
  EXPECT_EQ(c.Pairing.EventsFile, "Events4.evt");
  // Neither Trend5.trd nor Events5.evt exists, and the error reported is the one for the events
  // name.
  EXPECT_EQ(ChooseSource(folder + "/Trend5.trd").Pairing.Error, 6);
}

TEST(LoadTrendSegment, RefusesABadHeaderWithItsErrorAndKeepsThePreviousSegment) {
  auto st = fixture::LoadedSmall();
  const int16_t before = st->TrendData(5, 0);
  struct Case {
    QByteArray Bytes;
    int Error;
  };
  std::vector<Case> cases;
  // The first ten bytes are five words checked in order, and the error is the number of the first
  // wrong one. Byte 5 lies in word 2, so flipping one of its bits gives error 3.
  for (int i = 0; i < 10; ++i) {
    QByteArray b = Segment(20);
    b[i] = static_cast<char>(b[i] ^ 0x20);
    cases.push_back({b, i / 2 + 1});
  }
  // At least ten records are needed, and a negative count falls under the same error.
  cases.push_back({Segment(9), 6});
  cases.push_back({Segment(-3, 2052, 0), 6});
  cases.push_back({Segment(20).left(22), 6}); // cut before the count
  cases.push_back({Segment(20).left(5), 3});  // cut inside the magic
  cases.push_back({QByteArray(), 1});
  // All cases run against one state, so anything a refused load changed would show here or in a
  // later round.
  for (const Case& c : cases) {
    const LoadResult r = Load(*st, c.Bytes);
    EXPECT_EQ(r.TrendError, c.Error);
    EXPECT_EQ(r.Message(), "Trend Load Failed: Error " + QString::number(c.Error));
    EXPECT_EQ(st->LastSample, 9);
    EXPECT_EQ(st->TrendFileName, "Trend1.trd");
    EXPECT_EQ(st->TrendData(5, 0), before);
    // The tag row at the front of the list and the four events.
    EXPECT_EQ(st->EventList.size(), 5u);
  }
}

TEST(LoadTrendSegment, AFileThatCannotBeOpenedIsError1) {
  ViewerState st;
  QTemporaryDir dir;
  EXPECT_EQ(LoadTrendSegment(st, dir.path(), "x", "Trend1.trd", "Events1.evt").TrendError, 1);
  EXPECT_FALSE(st.SegmentLoaded);
}

// A named pipe is no file to read: as the trend file it is refused like an unreadable one;
// as the events file the segment loads without events. Neither waits for a writer.
TEST(LoadTrendSegment, APipeIsRefusedAsUnreadableWithoutWaiting) {
  QTemporaryDir dir;
  {
    const UnwrittenPipe pipe(dir.filePath("Trend1.trd"));
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(WriteFixtureFile(dir.filePath("Events1.evt"), EventsFileBytes(0, {})));
    // Pairing goes by names that exist, so the pipe passes here and is refused only when it is to
    // be read.
    EXPECT_EQ(ChooseSource(dir.filePath("Trend1.trd")).Pairing.Error, 0);
    ViewerState st;
    const LoadResult r = LoadTrendSegment(st, dir.path(), "S", "Trend1.trd", "Events1.evt");
    EXPECT_EQ(r.Message(), "Trend Load Failed: Error 1");
    EXPECT_FALSE(st.SegmentLoaded);
    // The helper frees a reader that is stuck waiting for a writer; having had to do so would mean
    // that the load blocked.
    EXPECT_FALSE(pipe.HadToRelease());
  }
  ASSERT_TRUE(WriteFixtureFile(dir.filePath("Trend2.trd"), Segment(10)));
  const UnwrittenPipe pipe(dir.filePath("Events2.evt"));
  ASSERT_TRUE(pipe.Made());
  const SourceChoice c = ChooseSource(dir.filePath("Trend2.trd"));
  EXPECT_EQ(c.Pairing.Error, 0);
  EXPECT_EQ(c.Pairing.EventsFile, "Events2.evt");
  ViewerState st;
  const LoadResult r = LoadTrendSegment(st, dir.path(), "S", "Trend2.trd", "Events2.evt");
  EXPECT_EQ(r.TrendError, 0);
  EXPECT_EQ(r.Message(), "Events Load Failed: Error 7");
  EXPECT_TRUE(st.SegmentLoaded);
  // Only the tag row is left, as for a segment that has no events file.
  EXPECT_EQ(st.EventList.size(), 1u);
  EXPECT_FALSE(pipe.HadToRelease());
  // A folder of the events file's name is no events file.
  ASSERT_TRUE(WriteFixtureFile(dir.filePath("Trend3.trd"), Segment(10)));
  ASSERT_TRUE(QDir(dir.path()).mkdir("Events3.evt"));
  // Unlike a pipe, a folder doesn't count as an existing events file, so the pairing fails before
  // any loading.
  EXPECT_EQ(ChooseSource(dir.filePath("Trend3.trd")).Pairing.Error, 6);
}

TEST(LoadTrendSegment, LoadsTenRecordsAndSetsMarksCursorAndNames) {
  ViewerState st;
  auto recs = Records(10);
  recs[9].Words[5] = 77;
  const LoadResult r = Load(st, TrendSegmentBytes(Header(10), recs));
  EXPECT_EQ(r.TrendError, 0);
  EXPECT_EQ(r.Message(), "");
  EXPECT_EQ(st.LastSample, 9);
  // Word 0 holds record numbers from 1, so sample 9 carries 10.
  EXPECT_EQ(st.TrendData(0, 9), 10);
  EXPECT_EQ(st.TrendData(5, 9), 77);
  EXPECT_EQ(st.SegmentStart, (std::array<int16_t, 6>{24, 12, 31, 23, 59, 57}));
  EXPECT_EQ(st.StartMark, 0);
  // A fresh load selects the whole segment and puts the cursor on its last sample.
  EXPECT_EQ(st.StopMark, 9);
  EXPECT_EQ(st.CursorSample, 9);
  EXPECT_TRUE(st.ApplyAfterLoad);
  EXPECT_EQ(st.TrendFileName, "Trend2.trd");
  EXPECT_EQ(st.EventsFileName, "Events2.evt");
  EXPECT_EQ(st.SourceFolderName, "Sess");
}

// A file cut short loads the whole records it holds and says how many of the counted ones
// those are; fewer than ten is refused as a count below ten is.
TEST(LoadTrendSegment, AFileCutShortLoadsTheRecordsItHolds) {
  struct Case {
    int Counted;
    int Held;       // whole records
    bool CutInside; // and part of one more
    int Error;
    const char* Message;
  };
  const Case cases[] = {
      {20, 20, false, 0, ""},
      {20, 15, true, 0, "Trend file holds 15 of 20 records"},
      {32767, 10, false, 0, "Trend file holds 10 of 32767 records"},
      {10, 12, false, 0, ""}, // more than counted: the count is what was closed
      {20, 9, true, 6, "Trend Load Failed: Error 6"},
      {20, 0, true, 6, "Trend Load Failed: Error 6"},
  };
  for (const Case& c : cases) {
    // A new state each time, so the refused cases are compared with the small segment and not with
    // an earlier case's load.
    auto st = fixture::LoadedSmall();
    auto recs = Records(c.Held + (c.CutInside ? 1 : 0));
    for (auto& r : recs)
      r.Words[5] = 123;
    QByteArray bytes = TrendSegmentBytes(Header(c.Counted), recs);
    // 70 bytes is less than one record, so only the extra record is damaged and the whole ones
    // stay intact.
    if (c.CutInside) bytes.chop(70);
    const LoadResult r =
        Load(*st, bytes,
             EventsFileBytes(2, {{2, "1 in"}, {static_cast<int16_t>(c.Held), "2 after the last"}}));
    const std::string what = std::to_string(c.Held) + " of " + std::to_string(c.Counted);
    EXPECT_EQ(r.TrendError, c.Error) << what;
    EXPECT_EQ(r.Message(), c.Message) << what;
    if (c.Error != 0) {
      EXPECT_EQ(st->LastSample, 9) << what; // the segment loaded before stays
      EXPECT_EQ(st->TrendFileName, "Trend1.trd") << what;
      continue;
    }
    // The smaller of the two numbers wins: 15 of 20 ends at sample 14, and 12 held with 10 counted
    // ends at sample 9. The second event's sample is past the end in both.
    const int last = std::min(c.Held, c.Counted) - 1;
    EXPECT_EQ(r.MissingRecordsMessage(), c.Message) << what;
    EXPECT_EQ(st->LastSample, last) << what;
    EXPECT_EQ(st->StopMark, last) << what;
    EXPECT_EQ(st->CursorSample, last) << what;
    EXPECT_EQ(st->TrendData(0, last), last + 1) << what;
    EXPECT_EQ(st->TrendData(5, last), 123) << what;
    EXPECT_EQ(st->TrendData(64, 2), 1) << what;
    EXPECT_EQ(st->EventList.size(), 3u) << what; // listed, though the second marks no sample
  }
  // An events error is said first; the missing records stay said after it.
  ViewerState st;
  // Damages the events file's opening text, while the trend part is short by eight records.
  QByteArray events = EventsFileBytes(0, {});
  events[5] = 'e';
  const LoadResult r = Load(st, Segment(20, 2052, 12), events);
  EXPECT_EQ(r.Message(), "Events Load Failed: Error 7");
  EXPECT_EQ(r.MissingRecordsMessage(), "Trend file holds 12 of 20 records");
}

TEST(LoadTrendSegment, HeaderLengthPlacesTheRecords) {
  ViewerState st;
  TrendHeader h = Header(10);
  h.Words[TrendFormat::WordHeaderLength] = 40; // records from word 40
  auto recs = Records(10);
  recs[0].Words[5] = 55;
  QByteArray bytes = TrendSegmentBytes(h, recs);
  // Takes out words 40 to 63 of the header, 24 words of two bytes. A loader that assumed the full
  // header length would start 24 words into the first record.
  bytes.remove(80, 48); // the file really has a 40-word header
  ASSERT_EQ(Load(st, bytes).TrendError, 0);
  EXPECT_EQ(st.TrendData(0, 0), 1);
  EXPECT_EQ(st.TrendData(5, 0), 55);
  EXPECT_EQ(st.TrendData(0, 9), 10);
}

TEST(LoadTrendSegment, FullSegmentLoadsEverySample) {
  ViewerState st;
  std::vector<int> progress;
  LoadProgress p;
  p.Loaded = [&](int s) { progress.push_back(s); };
  // 32767 is the largest count a signed 16-bit word can hold, so the last sample is 32766.
  ASSERT_EQ(Load(st, Segment(32767), std::nullopt, p).TrendError, 0);
  EXPECT_EQ(st.LastSample, 32766);
  EXPECT_EQ(st.TrendData(0, 32766), 32767);
  // Samples: every 500th (65 of them), events: "0" once, the scan: 65 again.
  ASSERT_EQ(progress.size(), 65u + 1 + 65u);
  // Reports come at samples 499, 999 and so on. 32767 / 500 gives 65 whole steps, the last at
  // 32499; the 267 samples after it bring no report.
  EXPECT_EQ(progress[0], 499);
  EXPECT_EQ(progress[64], 32499);
  EXPECT_EQ(progress[65], 0);
}

TEST(LoadTrendSegment, ProgressCaptions) {
  ViewerState st;
  std::vector<std::pair<QString, int>> begun;
  LoadProgress p;
  p.Begin = [&](const QString& c, int n) { begun.emplace_back(c, n); };
  ASSERT_EQ(Load(st, Segment(12), std::nullopt, p).TrendError, 0);
  // Loading the samples, reading the events and scanning the ranges each begin once, in that
  // order. The first number is the last sample's index, 11 for twelve records.
  ASSERT_EQ(begun.size(), 3u);
  EXPECT_EQ(begun[0], (std::pair<QString, int>{"LoadingSess\\Trend2.trd", 11}));
  EXPECT_EQ(begun[1].first, "Loading Events DataSessEvents2.evt");
  EXPECT_EQ(begun[2].first, "Max-Min TestingSess\\Trend2.trd");
}

TEST(LoadTrendSegment, DerivedTrendsUnderBothPackings) {
  struct Case {
    int16_t Version;
    int Word;
    int16_t Raw;
    int Trend; // trend that keeps or loses the low bits
    int16_t Kept;
    int Derived;
    int16_t DerivedValue;
  };
  // A packed word keeps its low bits and gives its upper part to a derived trend: 0x0305 in word
  // 48 leaves 5 and yields 3. The upper part behaves like a division by 256 toward zero, so -1
  // yields 0 and -32768 yields -128. With version 1576, words 10, 28 and 49 stay whole, and trends
  // 68, 69 and 73 show -1 because they come from other words, which are -1 here.
  const Case cases[] = {
      {2052, 48, 0x0305, 48, 5, 65, 3},       {2052, 48, -1, 48, 7, 65, 0},
      {2052, 54, -1, 54, 31, 74, 0},          {2052, 54, 0x1234, 54, 0x14, 74, 0x12},
      {2052, 9, 0x0385, 9, 5, 66, 3},         {2052, 1, 0x0A7F, 1, 127, 67, 10},
      {1577, 10, 0x0B0C, 10, 12, 68, 11},     {1577, 28, 0x0201, 28, 1, 69, 2},
      {1577, 35, 0x0304, 35, 4, 70, 3},       {2052, 42, 0x0142, 42, 0x42, 71, 1},
      {2052, 43, 0x0501, 43, 1, 72, 5},       {1577, 49, 0x0603, 49, 3, 73, 6},
      {2052, 55, 0x0709, 55, 9, 75, 7},       {1576, 10, 0x0B0C, 10, 0x0B0C, 68, -1},
      {1576, 28, 0x0201, 28, 0x0201, 69, -1}, {1576, 49, 0x0603, 49, 0x0603, 73, -1},
      {1576, 48, 0x0305, 48, 5, 65, 3},       {1576, 9, -32768, 9, 0, 66, -128},
  };
  for (const Case& c : cases) {
    ViewerState st;
    auto recs = Records(10);
    for (auto& r : recs)
      r.Words[c.Word] = c.Raw;
    ASSERT_EQ(Load(st, TrendSegmentBytes(Header(10, c.Version), recs)).TrendError, 0);
    // 1576 is the last version with the older packing, so the cases sit on both sides of that
    // border.
    EXPECT_EQ(st.NewPacking, c.Version > 1576 ? 1 : 0);
    EXPECT_EQ(st.TrendData(c.Trend, 3), c.Kept) << "word " << c.Word << " v" << c.Version;
    EXPECT_EQ(st.TrendData(c.Derived, 3), c.DerivedValue) << "word " << c.Word << " v" << c.Version;
  }
}

TEST(LoadTrendSegment, OlderPackingMovesWords11_29_50) {
  ViewerState st;
  auto recs = Records(10);
  for (auto& r : recs) {
    r.Words[11] = 21;
    r.Words[29] = 22;
    r.Words[50] = 23;
  }
  // In the older packing these words belong to trends 68, 69 and 73. They are moved there and
  // their old places set to 0, for all samples including the last.
  ASSERT_EQ(Load(st, TrendSegmentBytes(Header(10, 1576), recs)).TrendError, 0);
  for (int s = 0; s <= 9; ++s) {
    EXPECT_EQ(st.TrendData(68, s), 21);
    EXPECT_EQ(st.TrendData(69, s), 22);
    EXPECT_EQ(st.TrendData(73, s), 23);
    EXPECT_EQ(st.TrendData(11, s), 0);
    EXPECT_EQ(st.TrendData(29, s), 0);
    EXPECT_EQ(st.TrendData(50, s), 0);
  }
  // The same records one version later: word 11 stays where it is, and trend 68 is now taken from
  // word 10.
  ASSERT_EQ(Load(st, TrendSegmentBytes(Header(10, 1577), recs)).TrendError, 0);
  EXPECT_EQ(st.TrendData(11, 0), 21);
  EXPECT_EQ(st.TrendData(68, 0), 0); // high byte of the missing word 10
}

TEST(LoadTrendSegment, EventsFileRules) {
  const QByteArray trend = Segment(10);
  {
    // Record 1 counts 12, the file holds 5; one event lies beyond the last sample; two share
    // a sample.
    ViewerState st;
    const QByteArray ev = EventsFileBytes(
        12, {{0, "1 a"}, {3, "2 b"}, {3, "3 c"}, {9, "4 d"}, {10, "5 after the end"}});
    ASSERT_EQ(Load(st, trend, ev).TrendError, 0);
    // The tag row plus five events: the count of 12 doesn't make the loader invent rows. The event
    // beyond the end is listed but marks no sample.
    ASSERT_EQ(st.EventList.size(), 6u);
    // The tag row's Sample holds the number of events really read, not the 12 that the file
    // claims.
    EXPECT_EQ(st.EventList[0].Sample, 5);
    EXPECT_EQ(st.EventList[0].Text, EventsTagText());
    EXPECT_EQ(st.EventList[5].Sample, 10);
    EXPECT_EQ(st.EventList[5].Text, PadEventText("5 after the end"));
    EXPECT_EQ(st.TrendData(64, 0), 1);
    // The later event overwrites the earlier one on a shared sample, so 3 shows and 2 is found
    // only in the list.
    EXPECT_EQ(st.TrendData(64, 3), 3);
    EXPECT_EQ(st.TrendData(64, 9), 4);
    EXPECT_EQ(st.TrendData(64, 5), 0);
  }
  {
    // Fewer records than counted, and a cut last record.
    ViewerState st;
    QByteArray ev = EventsFileBytes(3, {{1, "1 a"}, {2, "2 b"}, {3, "3 c"}});
    // One byte short makes the third record incomplete, so it is dropped: the tag row and two
    // events remain, with no error.
    ev.chop(1);
    ASSERT_EQ(Load(st, trend, ev).TrendError, 0);
    EXPECT_EQ(st.EventList.size(), 3u);
  }
  {
    ViewerState st;
    QByteArray ev = EventsFileBytes(1, {{1, "1 a"}});
    ev[5] = 'e'; // "KOV events"
    const LoadResult r = Load(st, trend, ev);
    EXPECT_EQ(r.TrendError, 0);
    // Events that fail to load don't count as a trend error; the samples are kept and trend 64
    // stays 0.
    EXPECT_TRUE(r.EventsError);
    EXPECT_EQ(r.Message(), "Events Load Failed: Error 7");
    EXPECT_EQ(st.EventList.size(), 1u);
    EXPECT_EQ(st.TrendData(64, 1), 0);
  }
  // No events file and a file that counts 0 end alike: no error, and a tag row with 0. The record
  // behind the zero count isn't read.
  for (const auto& missing :
       {std::optional<QByteArray>(), std::optional<QByteArray>(EventsFileBytes(0, {{1, "x"}}))}) {
    ViewerState st;
    const LoadResult r = Load(st, trend, missing);
    EXPECT_FALSE(r.EventsError);
    EXPECT_EQ(st.EventList.size(), 1u);
    EXPECT_EQ(st.EventList[0].Sample, 0);
  }
}

TEST(LoadTrendSegment, ReloadReplacesTheEvents) {
  ViewerState st;
  ASSERT_EQ(Load(st, Segment(10), EventsFileBytes(1, {{4, "1 a"}})).TrendError, 0);
  ASSERT_EQ(st.TrendData(64, 4), 1);
  // The second load has no events, so the number left in trend 64 by the first would show if the
  // trend weren't cleared.
  ASSERT_EQ(Load(st, Segment(10)).TrendError, 0);
  EXPECT_EQ(st.TrendData(64, 4), 0);
  EXPECT_EQ(st.EventList.size(), 1u);
}

TEST(LoadTrendSegment, RangeScanWidensSeedsWithValidValuesOnly) {
  ViewerState st;
  auto recs = Records(10);
  for (int s = 0; s < 10; ++s) {
    // Sample 9 gives 596 + 9 * 16 = 740. The -5 put in at sample 2 below must not become the
    // minimum.
    recs[s].Words[3] = static_cast<int16_t>(596 + s * 16); // Vbatt 596..740
    recs[s].Words[9] = 0x7F;                               // flags: kept at seeds
  }
  recs[4].Words[5] = 250; // one ECG rate among -1
  recs[2].Words[3] = -5;  // a negative value is skipped
  ASSERT_EQ(Load(st, TrendSegmentBytes(Header(10), recs)).TrendError, 0);
  EXPECT_EQ(st.DataMax[3], 740);
  EXPECT_EQ(st.DataMin[3], 596);
  EXPECT_EQ(st.DataMax[5], 250);
  // One valid sample sets both ends, because this trend's maximum is seeded below its minimum.
  EXPECT_EQ(st.DataMin[5], 250);
  // The flags of 127 don't widen the range: it stays at the seeds 0 and 6.
  EXPECT_EQ(st.DataMax[9], 6);
  EXPECT_EQ(st.DataMin[9], 0);
  EXPECT_EQ(st.DataMax[0], 1); // the time trend keeps its seeds
  // No valid sample: the seeds stay, maximum below minimum where the seeds say so.
  EXPECT_EQ(st.DataMax[6], 0);
  EXPECT_EQ(st.DataMin[6], 4000);
  // These trends hold only -1 here, so the ranges are the catalogue's seeds untouched.
  for (auto [k, mx, mn] : {std::tuple{37, 0, 0}, {38, 210, 210}, {41, 7600, 7600}, {51, 99, 99}}) {
    EXPECT_EQ(st.DataMax[k], mx) << k;
    EXPECT_EQ(st.DataMin[k], mn) << k;
  }
}

TEST(LoadTrendSegment, ReadsTheFilesFromTheFolder) {
  QTemporaryDir dir;
  auto recs = Records(10);
  recs[0].Words[5] = 99;
  ASSERT_TRUE(WriteFixtureFile(dir.filePath("Trend.trd"), TrendSegmentBytes(Header(10), recs)));
  ASSERT_TRUE(WriteFixtureFile(dir.filePath("Events.trd"), EventsFileBytes(1, {{0, "1 a"}})));
  ViewerState st;
  // The plain name pair, where the events file shares the trend file's extension; the two are told
  // apart by the names passed in, not by the ending.
  const LoadResult r = LoadTrendSegment(st, dir.path(), "S", "Trend.trd", "Events.trd");
  EXPECT_EQ(r.TrendError, 0);
  EXPECT_EQ(st.TrendData(5, 0), 99);
  EXPECT_EQ(st.TrendData(64, 0), 1);
}

TEST(SampleTimeText, CountsFromTheStartAndWrapsAtMidnight) {
  struct Case {
    std::array<int16_t, 6> Start;
    int Sample;
    const char* Text;
  };
  // A sample is one second. 32766 seconds are 9 hours, 6 minutes and 6 seconds, so a start at
  // 23:59:59 ends at 09:06:05. The date plays no part in the text, and the day change just starts
  // the hours again at 00.
  const Case cases[] = {
      {{24, 1, 1, 23, 59, 30}, 0, "23:59:30"},     {{24, 1, 1, 23, 59, 30}, 29, "23:59:59"},
      {{24, 1, 1, 23, 59, 30}, 30, "00:00:00"},    {{24, 1, 1, 23, 59, 30}, 3600, "00:59:30"},
      {{24, 1, 1, 10, 0, 45}, 15, "10:01:00"},     {{24, 1, 1, 0, 0, 0}, 32766, "09:06:06"},
      {{24, 1, 1, 23, 59, 59}, 32766, "09:06:05"}, {{24, 1, 1, 5, 7, 9}, 0, "05:07:09"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SampleTimeText(c.Start, c.Sample), c.Text) << c.Sample;
}
