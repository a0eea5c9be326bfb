// Trend segment files written by a live recording, checked byte for byte against the layout:
// header and records, the carried user channel words, the roll-over at 32,767 records, the
// restart, the nine-segment end and files that cannot be created.
#include "tests/support/session/RecordingRig.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using filebytes::EmptySecond;
using filebytes::Event;
using filebytes::Header;
using filebytes::Record;
using filebytes::Tag;
using filebytes::Words;

// Records trend segments on a manual clock and compares the files with expected headers and
// records. Opening a segment writes a header with the start time, each simulated second then adds
// one 128-byte record, and closing writes the header's final words. Items placed in the ring
// before a second belong to the row that second closes. The clock begins at 13:05:09 and moves
// only when a test moves it, so the start time in a later header tells how many seconds had
// passed. Some tests set the record count by hand to reach the end of a segment without recording
// thousands of rows.
class TrendRecorderTest : public ::testing::Test, public RecordingRig {};

TEST_F(TrendRecorderTest, TenSecondSegmentHasItsHeaderAndTenRecords) {
  recorder.StartTrendSegment();
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("Starting Trend Segment 1"));
  EXPECT_TRUE(Timer1Sec().Enabled());
  EXPECT_TRUE(TimerMsg().Enabled());
  EXPECT_EQ(TimerMsg().Interval(), 2000);
  const std::array<int, 6> start = {24, 3, 7, 13, 5, 9};
  // Header and tag are on disk before any record exists, both with a count of 0.
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(start, 0));
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(0));

  QByteArray records;
  for (int i = 1; i <= 10; ++i) {
    // Items that arrive during the second; the next tick closes the row.
    Ring().Cell(5) = static_cast<std::int16_t>(100 + i);
    // Word 9 is set in even seconds only, so the odd records also prove that a row does not keep
    // the value of the one before.
    if (i % 2 == 0) Ring().Cell(9) = 0x180;
    Second();
    std::vector<int> w = EmptySecond(i);
    w[5] = 100 + i;
    if (i % 2 == 0) w[9] = 0x180;
    records += Words(w);
  }
  // Raised by hand so that the check below shows the close lowering it.
  messages.Raise(StatusMsg::TrendTimeRemaining);
  recorder.CloseTrendSegment();
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("Saving Trend Segment 1"));
  EXPECT_FALSE(messages.Raised(StatusMsg::TrendTimeRemaining));
  EXPECT_FALSE(Timer1Sec().Enabled());
  EXPECT_FALSE(TimerMsg().Enabled());
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(start, 10) + records);
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(0));
  EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(TrendRecorderTest, ARecordDueAtTheCloseIsFinishedFirst) {
  recorder.StartTrendSegment();
  Seconds(2);
  // A tick has just made record 3 due; the loop copied only part of it.
  Ring().TrendRowDue = false;
  // Called directly, without the rig's pump, so that the new row is due but not yet copied.
  tick.OneSecProcess();
  // At one word a pass, 20 passes leave the 64-word row unfinished. The close has to copy the rest
  // before it writes the header, or record 3 would be missing from file and count.
  for (int i = 0; i < 20; ++i)
    recorder.Trending();
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Trend1.trd"),
            Header({24, 3, 7, 13, 5, 9}, 3) + Record(1) + Record(2) + Record(3));
}

TEST_F(TrendRecorderTest, UserChannelWordsAreWrittenAtTheCloseAndCarriedIntoTheNextOpening) {
  Settings& s = state.settings;
  recorder.StartTrendSegment();
  Seconds(1);
  // Set after the segment was opened, so these values can reach its header only through the close.
  s.UserBP3Window = true;
  s.UserBP3Zero = -5;
  s.UserBP3CountsPer = 7;
  s.UserBP3UnitsPer = 9;
  // The first letter sits in the lowest byte. Split into two little-endian words, the low one
  // first, the letters lie in the file in reading order.
  s.UserBP3Title1 = 'A' | 'B' << 8 | 'C' << 16 | 'D' << 24;
  s.UserBP3Title2 = 'E' | 'F' << 8;
  s.UserBP3Units1 = 'm' | 'V' << 8;
  s.UserBP3Units2 = 0;
  s.UserRespZero = 300;
  s.UserRespCountsPer = 11;
  s.UserRespUnitsPer = 13;
  s.UserRespTitle1 = 'F' | 'l' << 8 | 'o' << 16 | 'w' << 24;
  // The shift is done unsigned because 0xE9 would reach the sign bit of an int. The upper word is
  // then 0xE900, which is -5888 as a signed 16-bit value.
  s.UserRespTitle2 = '2' | static_cast<std::int32_t>(0xE9u << 24); // a code-page letter on top
  s.UserRespUnits1 = 'L' | '/' << 8 | 'm' << 16;
  s.UserRespUnits2 = 0x7A7A7A7A;
  s.IBPCalFactor = 2.5f;
  // The 23 words in header order, with a true flag stored as -1. Each 32-bit title or unit gives
  // two words, low half first, and an unused half stays 0.
  const std::array<int, 23> user = {-1,
                                    -5,
                                    7,
                                    9,
                                    'A' | 'B' << 8,
                                    'C' | 'D' << 8,
                                    'E' | 'F' << 8,
                                    0,
                                    'm' | 'V' << 8,
                                    0,
                                    0,
                                    0,
                                    300,
                                    11,
                                    13,
                                    'F' | 'l' << 8,
                                    'o' | 'w' << 8,
                                    '2',
                                    static_cast<std::int16_t>(0xE900),
                                    'L' | '/' << 8,
                                    'm',
                                    0x7A7A,
                                    0x7A7A};
  recorder.CmdTrendClick(1); // save and start a new one
  EXPECT_EQ(FileBytes("Trend1.trd"), Header({24, 3, 7, 13, 5, 9}, 1, user, 2500) + Record(1));
  // The new opening carries the closing values and the factor in force.
  EXPECT_EQ(FileBytes("Trend2.trd"), Header({24, 3, 7, 13, 5, 10}, 0, user, 2500));

  // Changed after segment 2 was opened with the old values, so its close must replace them: the
  // flag goes from -1 to 0 and the factor from 2500 to 1000.
  s.UserBP3Window = false;
  s.IBPCalFactor = 1.0f;
  std::array<int, 23> later = user;
  later[0] = 0;
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Trend2.trd"), Header({24, 3, 7, 13, 5, 10}, 0, later, 1000));
}

// The factor is stored in thousandths as a whole number. The half is not rounded up: 0.8765 gives
// 876 and 1.2345 gives 1234.
TEST_F(TrendRecorderTest, IbpFactorWord) {
  struct Case {
    float factor;
    int word;
  };
  for (const Case c : {Case{1.0f, 1000}, Case{2.5f, 2500}, Case{0.8765f, 876}, Case{1.2345f, 1234},
                       Case{0.5f, 500}}) {
    state.settings.IBPCalFactor = c.factor;
    TrendHeader h;
    // Fills a header in memory, so no segment has to be open.
    recorder.FillClosingWords(h);
    EXPECT_EQ(h.Words[36], c.word) << c.factor;
  }
}

// Record numbers are signed 16-bit words, so 32767 is the last one that fits and the segment has
// to end there.
TEST_F(TrendRecorderTest, RollOverAtRecord32767StartsTheNextSegmentAtRecordOne) {
  recorder.StartTrendSegment();
  Seconds(2);
  events.NewEvent(false, QStringLiteral("before"));
  Second();
  tick.TrendRecordCount = 32766; // jump to the end of the segment
  Second();                      // record 32767: closed, segment 2 opened
  EXPECT_EQ(recorder.TrendSegmentNumber, 2);
  EXPECT_EQ(tick.TrendRecordCount, 0);
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("Starting Trend Segment 2"));
  // Segment 2 has no record yet, so this event is stored with record number 0, while its event
  // number goes on to 2.
  events.NewEvent(false, QStringLiteral("after"));
  Second();
  recorder.CloseTrendSegment();

  // The header counts the records on disk: the jump to the end left four.
  EXPECT_EQ(FileBytes("Trend1.trd"),
            Header({24, 3, 7, 13, 5, 9}, 4) + Record(1) + Record(2) + Record(3) + Record(32767));
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(1) + Event(2, " 1 before"));
  // Four seconds had passed when segment 1 filled up, hence the start at second 13.
  EXPECT_EQ(FileBytes("Trend2.trd"), Header({24, 3, 7, 13, 5, 13}, 1) + Record(1));
  EXPECT_EQ(FileBytes("Events2.evt"), Tag(1) + Event(0, " 2 after"));
}

// Choice 0 of the menu throws away the running segment's records and events and opens the same
// files again. The segments before it must stay as they are.
TEST_F(TrendRecorderTest, RestartDiscardsTheCurrentSegmentAndOpensTheSameNumberAgain) {
  recorder.StartTrendSegment();
  Seconds(2);
  recorder.CmdTrendClick(1);
  Seconds(3);
  events.NewEvent(false, QStringLiteral("gone"));
  const QByteArray trend1 = FileBytes("Trend1.trd");
  const QByteArray events1 = FileBytes("Events1.evt");
  // A header and two records.
  ASSERT_EQ(trend1.size(), 3 * 128);

  recorder.CmdTrendMenuClick();
  EXPECT_TRUE(recorder.Menu.Visible);
  EXPECT_EQ(recorder.Menu.LabelTrend, QStringLiteral("Current Trend 2 Started 13:05:11"));
  EXPECT_TRUE(recorder.Menu.CmdTrendEnabled[1]);
  // Time goes by without a tick while the menu is open: 11 at the opening, 3 recorded seconds and
  // these 4 give the new start at second 18.
  clock.AdvanceMs(4000);
  recorder.CmdTrendClick(0);
  EXPECT_FALSE(recorder.Menu.Visible);
  EXPECT_EQ(recorder.TrendSegmentNumber, 2);
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("Starting Trend Segment 2"));
  EXPECT_EQ(FileBytes("Trend2.trd"), Header({24, 3, 7, 13, 5, 18}, 0));
  EXPECT_EQ(FileBytes("Events2.evt"), Tag(0));
  EXPECT_TRUE(Timer1Sec().Enabled());
  // The restart asks the tick to line up with the clock again.
  EXPECT_TRUE(tick.SecondResync);

  Seconds(2);
  events.NewEvent(false, QStringLiteral("kept"));
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Trend2.trd"), Header({24, 3, 7, 13, 5, 18}, 2) + Record(1) + Record(2));
  // Number 1 went to the discarded event and is not used again.
  EXPECT_EQ(FileBytes("Events2.evt"), Tag(1) + Event(2, " 2 kept")); // numbers go on
  EXPECT_EQ(FileBytes("Trend1.trd"), trend1);
  EXPECT_EQ(FileBytes("Events1.evt"), events1);
}

// Choice 2 only hides the menu; segment, record count and tick go on.
TEST_F(TrendRecorderTest, ContinueChangesNothing) {
  recorder.StartTrendSegment();
  Seconds(1);
  recorder.CmdTrendMenuClick();
  recorder.CmdTrendClick(2);
  EXPECT_FALSE(recorder.Menu.Visible);
  EXPECT_EQ(recorder.TrendSegmentNumber, 1);
  EXPECT_EQ(tick.TrendRecordCount, 1);
  EXPECT_TRUE(Timer1Sec().Enabled());
}

TEST_F(TrendRecorderTest, SegmentNineIsTheLastAndItsEndCallsTheExit) {
  recorder.StartTrendSegment();
  // Seven clicks lead from segment 1 to 8. No time passes, so each of these segments starts at
  // 13:05:09.
  for (int n = 2; n <= 8; ++n)
    recorder.CmdTrendClick(1);
  recorder.CmdTrendMenuClick();
  EXPECT_EQ(recorder.Menu.CmdTrendCaption[1],
            QStringLiteral("Save Current Trend, Start New Trend"));
  recorder.CmdTrendClick(1); // segment 9
  recorder.CmdTrendMenuClick();
  EXPECT_EQ(recorder.Menu.CmdTrendCaption[1], QStringLiteral("At Maximum Segment Count"));
  EXPECT_FALSE(recorder.Menu.CmdTrendEnabled[1]);
  EXPECT_EQ(recorder.Menu.LabelTrend, QStringLiteral("Current Trend 9 Started 13:05:09"));
  recorder.CmdTrendClick(1); // disabled: nothing
  EXPECT_EQ(recorder.TrendSegmentNumber, 9);
  EXPECT_FALSE(Exists("Trend10.trd"));
  for (int n = 1; n <= 9; ++n)
    EXPECT_TRUE(Exists(QStringLiteral("Trend%1.trd").arg(n))) << n;

  Second();
  // The next record is number 32767 and fills segment 9. With no further segment to open, the
  // recorder calls the exit hook instead.
  tick.TrendRecordCount = 32766;
  Second();
  EXPECT_EQ(exits, 1);
  // The hook turned Timer1Sec off, so these firings add no record and cannot call the exit a
  // second time.
  Seconds(3);
  EXPECT_EQ(exits, 1); // the exit stopped the tick
  EXPECT_EQ(tick.TrendRecordCount, 32767);
  recorder.CloseTrendSegment(); // as the exit options do
  EXPECT_EQ(FileBytes("Trend9.trd"), Header({24, 3, 7, 13, 5, 9}, 2) + Record(1) + Record(32767));
}

// The menu's choices are set when it opens and can be out of date when clicked. Here choice 1 was
// enabled in segment 8, but segment 9 is running by the time of the click, so the click may only
// close the menu.
TEST_F(TrendRecorderTest, AFrameLeftOpenAcrossTheRollOverIntoSegmentNineOpensNoTenth) {
  recorder.StartTrendSegment();
  for (int n = 2; n <= 8; ++n)
    recorder.CmdTrendClick(1);
  recorder.CmdTrendMenuClick(); // segment 8: the new-segment choice is offered
  ASSERT_TRUE(recorder.Menu.CmdTrendEnabled[1]);
  Second();
  tick.TrendRecordCount = 32766;
  Second(); // segment 8 is full: segment 9 opens while the frame stands
  ASSERT_EQ(recorder.TrendSegmentNumber, 9);
  recorder.CmdTrendClick(1);
  EXPECT_FALSE(recorder.Menu.Visible);
  EXPECT_EQ(recorder.TrendSegmentNumber, 9);
  EXPECT_FALSE(Exists("Trend10.trd"));
  EXPECT_FALSE(Exists("Events10.evt"));
  Second();
  recorder.CloseTrendSegment();
  // Opened two seconds into the run and not restarted by the late click, so it holds just the one
  // record made after it.
  EXPECT_EQ(FileBytes("Trend9.trd"), Header({24, 3, 7, 13, 5, 11}, 1) + Record(1));
}

TEST_F(TrendRecorderTest, FilesThatCannotBeCreatedAreReportedOnceAndNotWritten) {
  // The parent folder does not exist either, so neither file can be created.
  recorder.SessionPath = dir.filePath(QStringLiteral("missing/folder"));
  recorder.StartTrendSegment();
  ASSERT_EQ(dialogs.Calls().size(), 2u);
  EXPECT_EQ(dialogs.Calls()[0].text, QStringLiteral("Could not create Trend.trd."));
  EXPECT_EQ(dialogs.Calls()[1].text, QStringLiteral("Could not create Events.evt."));
  EXPECT_TRUE(Timer1Sec().Enabled()); // the tick runs all the same
  EXPECT_TRUE(TimerMsg().Enabled());
  // Seconds and an event without files must neither open another dialog nor stop the record count.
  Seconds(3);
  events.NewEvent(false, QStringLiteral("lost"));
  recorder.CloseTrendSegment();
  EXPECT_EQ(dialogs.Calls().size(), 2u);
  EXPECT_EQ(tick.TrendRecordCount, 3);
  EXPECT_FALSE(QFile::exists(recorder.TrendFilePath(1)));

  // The folder comes back: the next segment records normally.
  recorder.SessionPath = dir.path();
  // The failed segment has used up number 1, so this one is segment 2, started three seconds into
  // the run.
  recorder.StartTrendSegment();
  Seconds(1);
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Trend2.trd"), Header({24, 3, 7, 13, 5, 12}, 1) + Record(1));
}

} // namespace
