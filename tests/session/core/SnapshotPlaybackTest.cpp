// Snapshot playback through the monitor's core on a manual clock: the pace of the replay,
// the end of a single run and the loop, the playback clock and the temperature history
// seeded from the snapshot.
#include "session/core/SnapshotPlayback.h"
#include "link/LinkTick.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/session/SnapshotRig.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Nothing runs by itself here: the clock moves and the timer fires only when a test says so, which
// makes the packet counts exact.
class PlaybackTest : public ::testing::Test, public RecordingRig {
protected:
  PlaybackTest() {
    state.session.RetrocamMode = true;
    // Year, month, day, hour, minute, second. Record 20 lies 20 seconds after 10:00:05, so the
    // press time is 10:00:25 and a replay starts 36 seconds earlier, at 09:59:49.
    recorder.TrendStart = {24, 3, 7, 10, 0, 5};
    playback.Contents.SnapshotTrendRecord = 20;
  }

  ManualTimer& TimerXmit() { return *timers.Find(QStringLiteral("TimerXmit")); }
  int Index() const { return core.Ring.SnapshotReadIndex; }
  QString DateText() const { return tick.Labels.LabelDateTime.Text; }
  // The clock moves first, so the firing finds the elapsed time due. Fire(0) fires with no new
  // time and shows whether packets are still owed.
  void Fire(qint64 afterMs) {
    clock.AdvanceMs(afterMs);
    TimerXmit().Fire();
  }
  // Firings 100 ms apart (50 packets each) until the run ends; the clock label's changes
  // on the way.
  int RunToEnd() {
    // At 900 packets a second 100 ms makes 90 due, more than the cap, so each firing replays 50.
    // The limit of 1000 firings keeps a run that never ends from hanging the test.
    int changes = 0;
    for (int i = 0; i < 1000 && TimerXmit().Enabled(); ++i) {
      const QString before = DateText();
      Fire(100);
      // The firing that ends the run also sets the label to the press time; checking Enabled keeps
      // that change out of the count.
      if (TimerXmit().Enabled() && DateText() != before) ++changes;
    }
    return changes;
  }

  SnapshotPlayback& playback = core.Playback;
  TempTrend& trend = core.Driver.Temps.Trend;
};

TEST_F(PlaybackTest, ReplaysAtTheRecordedPaceAndAtMostFiftyAFiring) {
  playback.RunDisplay();
  EXPECT_TRUE(TimerXmit().Enabled());
  EXPECT_TRUE(state.session.MonitorRunning);
  for (int i = 0; i < 100; ++i)
    Fire(LinkTick::kIntervalMs);
  EXPECT_EQ(Index(), 900);
  // 200 ms makes 180 packets due, but one firing takes 50, so the index goes from 900 to 950. The
  // following Fire(0) takes another 50 of the remaining 130.
  Fire(200);
  EXPECT_EQ(Index(), 950);
  // What the cap held back is still due.
  Fire(0);
  EXPECT_EQ(Index(), 1000);
}

TEST_F(PlaybackTest, AFrozenDisplayStandsAndTheThawGoesOnAtThePaceFromThere) {
  playback.RunDisplay();
  Fire(10);
  EXPECT_EQ(Index(), 9);
  state.session.DisplayFrozen = true;
  // Five frozen seconds would make 4500 packets due if the time were counted.
  for (int i = 0; i < 5; ++i)
    Fire(1000);
  EXPECT_EQ(Index(), 9);
  state.session.DisplayFrozen = false;
  Fire(0);
  EXPECT_EQ(Index(), 9); // the freeze left no backlog
  Fire(10);
  EXPECT_EQ(Index(), 18);
}

TEST_F(PlaybackTest, QuickViewReplays201PacketsWithoutATickAndEndsOnThePressTime) {
  state.settings.TempWindow = true;
  playback.Contents.SnapTrendRows[899][57] = 7000;
  // The ring ends at 32768, so 201 packets are left from here, fewer than the 900 of a second. The
  // clock label therefore stands still until the end.
  core.Ring.SnapshotReadIndex = 32567;
  playback.RunDisplay();
  EXPECT_EQ(DateText(), QStringLiteral("07 Mar 2024  09:59:49"));
  // The start empties this column, so the 7000 checked at the end can only come from the rebuild.
  EXPECT_EQ(trend.TempMaxRing[1][899], -1);

  Fire(200);
  Fire(200);
  Fire(200);
  // Three firings of 50 each, as 200 ms always makes more than the cap due. The fourth brings the
  // count to 200, the fifth finds one packet left.
  EXPECT_EQ(core.Ring.PlaybackPacketCount, 150);
  EXPECT_EQ(DateText(), QStringLiteral("07 Mar 2024  09:59:49"));
  Fire(200);
  Fire(200);
  // 201 packets: the last firing replayed one and ended.
  EXPECT_FALSE(TimerXmit().Enabled());
  EXPECT_FALSE(state.session.MonitorRunning);
  EXPECT_EQ(DateText(), QStringLiteral("07 Mar 2024  10:00:25"));
  EXPECT_EQ(tick.TrendRecordCount, 20);
  // The end rebuilt the trend history for the shown plot.
  EXPECT_EQ(trend.TempMaxRing[1][899], 7000);

  const int after = Index();
  Fire(200);
  EXPECT_EQ(Index(), after); // the screen stays
}

TEST_F(PlaybackTest, ASingleRunReplaysTheWholeRingWith36Ticks) {
  playback.RunDisplay();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("00.00"));
  // 32768 packets at 900 a second last about 36.4 seconds: 36 whole seconds tick, and the
  // stopwatch stops at 36.4.
  EXPECT_EQ(RunToEnd(), 36);
  EXPECT_FALSE(state.session.MonitorRunning);
  EXPECT_EQ(DateText(), QStringLiteral("07 Mar 2024  10:00:25"));
  EXPECT_EQ(tick.Labels.LabelSW.Text.left(4), QStringLiteral("36.4"));
}

TEST_F(PlaybackTest, LoopModeGoesFrom32700BackTo0AndNeverEnds) {
  // Drops the calls made during set-up, so the list compared below holds only what CmdReRun did,
  // in order.
  doubles.Calls.clear();
  playback.CmdReRun(false);
  EXPECT_EQ(doubles.Calls, QStringList({QStringLiteral("focus"), QStringLiteral("clear")}));
  EXPECT_TRUE(tick.PlaybackLoop);
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("00:00"));
  core.Ring.SnapshotReadIndex = 32690;
  // 23 ms at 900 a second is 20.7, cut to 20 packets: 11 up to 32700 and 9 from 0, so the next
  // index is 9.
  Fire(23); // 20 packets due: 32690..32700, then 0..8
  EXPECT_EQ(Index(), 9);
  // 1400 firings of 50 are 70000 packets, more than two full rounds of the loop.
  for (int i = 0; i < 1400; ++i) {
    Fire(100);
    ASSERT_LE(Index(), 32700);
  }
  EXPECT_TRUE(TimerXmit().Enabled());
  EXPECT_TRUE(state.session.MonitorRunning);

  // The left button replays once, from the start.
  playback.CmdReRun(true);
  EXPECT_FALSE(tick.PlaybackLoop);
  EXPECT_EQ(Index(), 0);
  core.Ring.SnapshotReadIndex = 32690;
  Fire(23);
  // The same 20 packets as in the loop case, but a single run goes straight on past 32700.
  EXPECT_EQ(Index(), 32710);
}

struct ClockCase {
  std::array<std::int16_t, 6> start;
  std::int16_t record;
  const char* first; // RunDisplay: 36 seconds before the press
  const char* press; // DisplaySnapTime
};

// Each case checks both ends of a replay. With the start at 23:59:50 on 28 February 2024 and
// record 50, the press is at 00:00:40 on the 29th and the first label 36 seconds earlier,
// 00:00:04; in 2023 the same times fall on 1 March.
TEST_F(PlaybackTest, TheClockRunsFromTheSegmentStartAcrossDaysAndFebruary) {
  const ClockCase cases[] = {
      {{24, 3, 7, 10, 0, 5}, 20, "07 Mar 2024  09:59:49", "07 Mar 2024  10:00:25"},
      {{24, 3, 1, 0, 0, 10}, 0, "29 Feb 2024  23:59:34", "01 Mar 2024  00:00:10"},
      {{23, 3, 1, 0, 0, 10}, 0, "28 Feb 2023  23:59:34", "01 Mar 2023  00:00:10"},
      {{24, 2, 28, 23, 59, 50}, 50, "29 Feb 2024  00:00:04", "29 Feb 2024  00:00:40"},
      {{23, 2, 28, 23, 59, 50}, 50, "01 Mar 2023  00:00:04", "01 Mar 2023  00:00:40"},
      {{24, 1, 1, 0, 0, 0}, 5, "31 Dec 2023  23:59:29", "01 Jan 2024  00:00:05"},
  };
  for (const ClockCase& c : cases) {
    recorder.TrendStart = c.start;
    playback.Contents.SnapshotTrendRecord = c.record;
    playback.RunDisplay();
    EXPECT_EQ(DateText(), QString::fromLatin1(c.first)) << c.first;
    // The count may go below zero: record 0 starts at -36, a time before the segment began.
    EXPECT_EQ(tick.TrendRecordCount, c.record - 36);
    playback.DisplaySnapTime();
    EXPECT_EQ(DateText(), QString::fromLatin1(c.press)) << c.press;
    EXPECT_EQ(tick.TrendRecordCount, c.record);
  }
}

class PlaybackTrendTest : public PlaybackTest {
protected:
  PlaybackTrendTest() {
    state.settings.TempWindow = true;
    // T1's stored history holds nothing; T2 (word 57) and T1 (word 2) in the trend rows.
    playback.Contents.SnapT1PlotMin.fill(-1);
    playback.Contents.SnapT1PlotMax.fill(-1);
    // Row 600 feeds columns 0 to 2, row 601 columns 3 to 5, and so on, three columns to a row.
    // Rows not set here are expected to read as 0.
    auto& rows = playback.Contents.SnapTrendRows;
    rows[600][57] = 6660;
    rows[601][57] = 6840;
    rows[600][2] = 6300;
    rows[601][2] = 6500;
    // 1 serves as a marker: it differs from the -1 of an empty column and the 0 of an unset row,
    // so an untouched column can be recognised.
    for (int slot = 0; slot < kTempSlots; ++slot) {
      trend.TempMinRing[slot].fill(1);
      trend.TempMaxRing[slot].fill(1);
    }
  }
  std::pair<int, int> Column(int slot, int i) const {
    return {trend.TempMinRing[slot][i], trend.TempMaxRing[slot][i]};
  }
};

TEST_F(PlaybackTrendTest, TheStartJoinsThreeColumnsATrendSecondAndEmptiesTheRest) {
  playback.RunDisplay();
  using P = std::pair<int, int>;
  EXPECT_EQ(Column(1, 0), P(6660, 6660));
  EXPECT_EQ(Column(1, 1), P(6660, 6660));
  EXPECT_EQ(Column(1, 2), P(6660, 6660));
  // The first column of a row joins it to the row before. The pair is previous value, then own
  // value, and is not sorted: column 6 is (6840, 0), with the larger number in the minimum ring.
  EXPECT_EQ(Column(1, 3), P(6660, 6840));
  EXPECT_EQ(Column(1, 4), P(6840, 6840));
  EXPECT_EQ(Column(1, 6), P(6840, 0));
  EXPECT_EQ(Column(0, 0), P(-1, -1)); // the stored T1 history, unchanged
  for (int slot = 0; slot < kTempSlots; ++slot)
    for (int i = 790; i < kTempRingSize; ++i)
      ASSERT_EQ(Column(slot, i), P(-1, -1)) << slot << " " << i;
  EXPECT_EQ(core.Driver.Frame.TempTrendResetCountdown, 2);
  EXPECT_EQ(trend.TempRedrawIndex, -1);
}

TEST_F(PlaybackTrendTest, TempFillTakesT1FromTheTrendRowsOnlyWhenItsHistoryIsEmpty) {
  using P = std::pair<int, int>;
  playback.TempFill();
  // All stored T1 columns are -1, which counts as no history, so slot 0 is filled from word 2 of
  // the rows.
  EXPECT_TRUE(playback.NoT1History);
  EXPECT_EQ(Column(0, 0), P(6300, 6300));
  EXPECT_EQ(Column(0, 3), P(6300, 6500));
  EXPECT_EQ(Column(1, 4), P(6840, 6840));
  EXPECT_EQ(Column(1, 899), P(0, 0));
  EXPECT_EQ(Column(1, 900), P(1, 1)); // columns from 900 on are left

  // One filled column is enough to make the stored history count. It is then taken as a whole, so
  // column 0 goes back to -1 and is not filled from the rows.
  playback.Contents.SnapT1PlotMin[5] = 6100;
  playback.Contents.SnapT1PlotMax[5] = 6200;
  playback.TempFill();
  EXPECT_FALSE(playback.NoT1History);
  EXPECT_EQ(Column(0, 0), P(-1, -1));
  EXPECT_EQ(Column(0, 5), P(6100, 6200));

  state.settings.TempWindow = false;
  // With the temperature window off TempFill leaves the rings alone, and this marker has to
  // survive. NoT1History still becomes true, even though column 5 of the stored history is filled.
  trend.TempMaxRing[1][0] = 1;
  playback.TempFill();
  EXPECT_TRUE(playback.NoT1History);
  EXPECT_EQ(trend.TempMaxRing[1][0], 1);
}

// A snapshot the writer wrote, read into a second core and played back.
TEST_F(PlaybackTest, AWrittenSnapshotPlaysBackFromItsPressTime) {
  SnapshotRig rig;
  rig.FillHistory(700);
  rig.writer.CmdSnapShotClick();
  std::vector<ModulePacket> before;
  // Copies the ring from its head on, wrapping with the mask, before further passes run. This is
  // the order in which the playback is expected to return the packets.
  for (int k = 0; k < FrameRing::kEntries; ++k)
    before.push_back(rig.core.Ring.Ring[(rig.core.Ring.FrameRingHead + k) & FrameRing::kMask]);
  rig.Passes(62777);
  ASSERT_FALSE(rig.writer.Writing());
  QFile f(rig.dir.filePath(QStringLiteral("Snap1.snp")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Fills this fixture's own ring, start time, setup image and contents, so the playback below
  // does not read from the core that recorded the snapshot.
  DecodeSnapshot(f.readAll(), {core.Ring.Ring, recorder.TrendStart, setupImage, playback.Contents});

  state.settings.TempWindow = true;
  playback.RunDisplay();
  // Record 1234 of a segment from 10:00:05, less 36 seconds.
  EXPECT_EQ(DateText(), QStringLiteral("07 Mar 2024  10:20:03"));
  EXPECT_EQ(trend.TempMinRing[0][0], FixtureHistory::Min((700 + 123) & kTempRingMask));
  EXPECT_EQ(trend.TempMaxRing[0][789], FixtureHistory::Max((700 + 123 + 789) & kTempRingMask));
  Fire(10);
  // 10 ms replays 9 packets, so the current one is entry 8 of the saved order.
  EXPECT_EQ(core.Link.Loop.Assembler.CurrentPacket, before[8]);
  EXPECT_EQ(RunToEnd(), 36);
  // 1234 seconds are 20 minutes 34 seconds, which from 10:00:05 gives 10:20:39.
  EXPECT_EQ(DateText(), QStringLiteral("07 Mar 2024  10:20:39"));
  EXPECT_EQ(core.Link.Loop.Assembler.CurrentPacket, before.back());
}

} // namespace
