// The one-second tick: Timer1Sec's second detection on a manual clock and every step of
// OneSecProcess, live and in playback.
#include "link/ModuleCommands.h"
#include "tests/support/link/TickRig.h"

#include <gtest/gtest.h>

namespace {

class OneSecTest : public ::testing::Test, public TickRig {
protected:
  // Enables Timer1Sec as the segment start does and lets the resync firing run.
  void StartLive() {
    tick.SecondResync = true;
    Timer1Sec().SetEnabled(true);
    ASSERT_TRUE(Timer1Sec().Fire());
  }
  // Count of ticks seen, by the trend record count.
  int Ticks() const { return tick.TrendRecordCount; }
  // Runs n ticks straight through OneSecProcess.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i)
      tick.OneSecProcess();
  }
};

CommandPacket Cmd(int command, int d1, int d2) {
  return {static_cast<std::uint8_t>(command), static_cast<std::uint8_t>(d1),
          static_cast<std::uint8_t>(d2), static_cast<std::uint8_t>((command + d1 + d2) & 0x7F)};
}

TEST_F(OneSecTest, Timer1SecFollowsTheWallClockSecond) {
  EXPECT_EQ(Timer1Sec().Interval(), 100);
  EXPECT_FALSE(Timer1Sec().Enabled()); // until a segment starts it
  StartLive();
  // The resync firing only records the second.
  EXPECT_EQ(Ticks(), 0);
  EXPECT_FALSE(tick.SecondResync);
  EXPECT_EQ(tick.LastSecondStamp, QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)));

  // Firings within the same second do nothing.
  for (int i = 0; i < 7; ++i) {
    clock.AdvanceMs(100);
    Timer1Sec().Fire();
  }
  EXPECT_EQ(Ticks(), 0); // 13:05:09.950

  clock.AdvanceMs(100); // 13:05:10.050
  Timer1Sec().Fire();
  EXPECT_EQ(Ticks(), 1);
  EXPECT_EQ(tick.LastSecondStamp, QDateTime(QDate(2024, 3, 7), QTime(13, 5, 10)));
  Timer1Sec().Fire();
  EXPECT_EQ(Ticks(), 1);

  // Blocked for three seconds: one tick when the timer runs again, none made up.
  clock.AdvanceMs(3000);
  Timer1Sec().Fire();
  EXPECT_EQ(Ticks(), 2);
  for (int i = 0; i < 9; ++i) {
    clock.AdvanceMs(100);
    Timer1Sec().Fire();
  }
  EXPECT_EQ(Ticks(), 2); // 13:05:13.950
  clock.AdvanceMs(100);
  Timer1Sec().Fire();
  EXPECT_EQ(Ticks(), 3); // the next second change only

  // Disabled (segment closed): nothing.
  Timer1Sec().SetEnabled(false);
  clock.AdvanceMs(5000);
  EXPECT_FALSE(Timer1Sec().Fire());
  EXPECT_EQ(Ticks(), 3);
}

TEST_F(OneSecTest, ResyncSwallowsTheFirstFiringEvenInANewSecond) {
  StartLive();
  clock.AdvanceMs(1000);
  tick.SecondResync = true; // a new segment started
  Timer1Sec().Fire();
  EXPECT_EQ(Ticks(), 0);
  clock.AdvanceMs(1000);
  Timer1Sec().Fire();
  EXPECT_EQ(Ticks(), 1);
}

TEST_F(OneSecTest, TrendRowIsStampedMadeDueAndTheNextRowStartsFromLoadValues) {
  TrendRing& t = Ring();
  // Leave a full ring of old values behind, as 2048 seconds of data would.
  for (auto& row : t.Ring)
    row.fill(1234);
  t.TrendRow = 2047;
  Tick();
  EXPECT_EQ(t.At(2047)[0], 1);
  EXPECT_EQ(t.TrendDueRow, 2047);
  EXPECT_EQ(t.TrendWordIndex, 0);
  EXPECT_TRUE(t.TrendRowDue);
  EXPECT_EQ(t.TrendRow, 0);
  EXPECT_TRUE(t.TrendRingWrapped); // set at the wrap itself
  const TrendRing::Row& fresh = t.At(0);
  EXPECT_EQ(fresh[0], 1234); // word 0 is stamped at the next tick
  for (int k = 1; k < 64; ++k) {
    const bool zeroItem = k == 1 || k == 9 || k == 10 || k == 12 || k == 28 || k == 34 || k == 35 ||
                          k == 42 || k == 43 || k == 49 || k == 55 || k == 56 || k == 62 || k == 63;
    EXPECT_EQ(fresh[k], zeroItem ? 0 : -1) << "word " << k;
  }
  // The row being filled was not touched beyond its stamp.
  EXPECT_EQ(t.At(2047)[5], 1234);

  t.TrendRowDue = false;
  Tick();
  EXPECT_EQ(t.At(0)[0], 2);
  EXPECT_EQ(t.TrendRow, 1);
}

TEST_F(OneSecTest, ARowStillDueIsFinishedBeforeTheNextIsStamped) {
  int words = 0;
  recording.OnTrending = [&] {
    if (++words == 64) Ring().TrendRowDue = false;
  };
  Tick();
  EXPECT_EQ(recording.TrendingCalls, 0);
  Tick(); // row 1 is still due: it is written out first
  EXPECT_EQ(words, 64);
  EXPECT_EQ(Ring().TrendDueRow, 1);
}

TEST_F(OneSecTest, LiveTickMakesTheRowDueShowsTheDateAndReencodesTheGateOptions) {
  state.settings.QuomarAddr0 = 5;
  state.settings.QuomarAddrHi = 6;
  state.settings.QuomarAddrLo = 7;
  state.settings.GateCount = 100;
  Tick();
  EXPECT_TRUE(Ring().TrendRowDue);
  EXPECT_TRUE(state.settings.SendMonitorAddress);
  EXPECT_EQ(tick.Labels.LabelDateTime.Text, OneSecTick::GeneralDateText(clock.Now(), QLocale::c()));
  const LongCommandPacket withAddress = state.commands.XmitLongCmds[7];
  EXPECT_EQ(withAddress[0], 0x97);
  Tick();
  EXPECT_FALSE(state.settings.SendMonitorAddress);
  const LongCommandPacket withoutAddress = state.commands.XmitLongCmds[7];
  EXPECT_EQ(withoutAddress[0], 0x97);
  EXPECT_NE(withAddress, withoutAddress); // the two payloads alternate
  Tick();
  EXPECT_EQ(state.commands.XmitLongCmds[7], withAddress);
}

TEST_F(OneSecTest, GeneralDateTextIsShortDateAndTimeWithSeconds) {
  const QDateTime t(QDate(2024, 3, 7), QTime(13, 5, 9));
  const QString text =
      OneSecTick::GeneralDateText(t, QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(text.startsWith(QStringLiteral("3/7/24"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("1:05:09"))) << text.toStdString();
}

TEST_F(OneSecTest, SegmentRollsOverAtRecord32767AndSegmentNineLeavesThroughTheExit) {
  tick.TrendRecordCount = 32765;
  Tick();
  EXPECT_TRUE(recording.Log.isEmpty());
  Tick(); // record 32767
  EXPECT_EQ(recording.Log, (QStringList{"Close", "Start"}));
  // The due row is the one stamped 32767, made due before the close writes it.
  EXPECT_EQ(Ring().At(Ring().TrendDueRow)[0], 32767);

  recording.Log.clear();
  recording.Segment = 9;
  tick.TrendRecordCount = 32766;
  const int seconds = tick.StopwatchSeconds;
  Tick();
  EXPECT_EQ(recording.Log, (QStringList{"Exit"}));
  EXPECT_EQ(tick.StopwatchSeconds, seconds); // nothing after the exit request
}

TEST_F(OneSecTest, TrendTimeRemainingIsRaisedAtRecord21967) {
  tick.TrendRecordCount = 21965;
  Tick();
  EXPECT_FALSE(messages.Raised(StatusMsg::TrendTimeRemaining));
  Tick();
  EXPECT_TRUE(messages.Raised(StatusMsg::TrendTimeRemaining));
  messages.Rotate(tick.TrendRecordCount);
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("Trend Time Remaining: 03:00"));
}

TEST_F(OneSecTest, NibpSecondsAreCountedOnlyWithAChannelAndAReading) {
  tick.NIBPSecondsSinceReading = 10;
  Tick();
  EXPECT_EQ(tick.NIBPSecondsSinceReading, 10); // no channel
  state.settings.NIBPChannel = 1;
  tick.NIBPSecondsSinceReading = OneSecTick::NoNibpReading;
  Tick();
  EXPECT_EQ(tick.NIBPSecondsSinceReading, OneSecTick::NoNibpReading);

  struct Case {
    int before;
    const char* digits;
    bool minutesCaption;
  };
  const Case cases[] = {{0, "1", false},      {238, "239", false}, {239, "4", true},
                        {240, "4", false},    {298, "4", false},   {299, "5", false},
                        {59948, "999", false}};
  for (const Case& c : cases) {
    tick.Labels.LabelNIBP4.SetText(QStringLiteral("seconds since reading"));
    tick.NIBPSecondsSinceReading = c.before;
    Tick();
    EXPECT_EQ(tick.NIBPSecondsSinceReading, c.before + 1);
    EXPECT_EQ(tick.Labels.LabelNIBPdigits0.Text, QString::fromLatin1(c.digits)) << c.before;
    EXPECT_EQ(tick.Labels.LabelNIBP4.Text, c.minutesCaption
                                               ? QStringLiteral("Minutes since reading")
                                               : QStringLiteral("seconds since reading"))
        << c.before;
  }
  tick.NIBPSecondsSinceReading = 59950;
  Tick();
  EXPECT_EQ(tick.NIBPSecondsSinceReading, 59950);
}

TEST_F(OneSecTest, PlaybackClockAdvancesThroughMonthsAndYears) {
  state.session.RetrocamMode = true;
  struct Case {
    PlaybackClockValue from;
    const char* shown;
  };
  const Case cases[] = {
      {{24, 3, 7, 13, 5, 9}, "07 Mar 2024  13:05:10"},
      {{24, 2, 28, 23, 59, 59}, "29 Feb 2024  00:00:00"},
      {{23, 2, 28, 23, 59, 59}, "01 Mar 2023  00:00:00"},
      {{24, 4, 30, 23, 59, 59}, "01 May 2024  00:00:00"},
      {{24, 12, 31, 23, 59, 59}, "01 Jan 2025  00:00:00"},
      {{99, 12, 31, 23, 59, 59}, "01 Jan 2000  00:00:00"}, // the year wraps modulo 100
      {{5, 6, 1, 9, 59, 59}, "01 Jun 2005  10:00:00"},
  };
  for (const Case& c : cases) {
    tick.SetPlaybackClock(c.from);
    Tick();
    EXPECT_EQ(tick.Labels.LabelDateTime.Text, QString::fromLatin1(c.shown));
  }
}

TEST_F(OneSecTest, PlaybackStampsRowsButMakesNoneDueAndNeverRollsOver) {
  state.session.RetrocamMode = true;
  tick.TrendRecordCount = 32766;
  const LongCommandPacket before = state.commands.XmitLongCmds[7];
  Tick(3);
  EXPECT_EQ(tick.TrendRecordCount, 32769); // 32 bits: looped replay goes on counting
  EXPECT_FALSE(Ring().TrendRowDue);
  EXPECT_TRUE(recording.Log.isEmpty());
  EXPECT_EQ(state.commands.XmitLongCmds[7], before); // nothing is sent in playback
  EXPECT_EQ(Ring().At(Ring().TrendDueRow)[0], static_cast<std::int16_t>(32769));
}

TEST_F(OneSecTest, PcAliveSupervision) {
  auto& sv = state.slow.SlowValue;
  // Brisel revision 9: no supervision at all.
  sv[1] = 9;
  Tick(10);
  EXPECT_FALSE(messages.Raised(StatusMsg::PcCommandsComm));
  EXPECT_EQ(tick.PcAliveMissCount, 0);

  sv[1] = 10;
  sv[67] = 0; // echo clear, toggle clear: they match at the first second
  Tick();
  EXPECT_TRUE(state.settings.PcAliveToggle);
  EXPECT_EQ(state.commands.XmitCmds[CommandTables::kPcAliveSlot], Cmd(0x81, 1, 0));
  EXPECT_EQ(tick.PcAliveMissCount, 1);
  // The module stops echoing: raised in the sixth second in a row without a match.
  for (int second = 2; second <= 5; ++second) {
    Tick();
    EXPECT_FALSE(messages.Raised(StatusMsg::PcCommandsComm)) << second;
  }
  Tick();
  EXPECT_TRUE(messages.Raised(StatusMsg::PcCommandsComm));
  EXPECT_EQ(tick.PcAliveMissCount, 5);
  Tick(3);
  EXPECT_EQ(tick.PcAliveMissCount, 5);
  EXPECT_TRUE(state.settings.PcAliveToggle); // the toggle waits for the echo

  sv[67] = 2; // the echo matches again
  Tick();
  EXPECT_FALSE(messages.Raised(StatusMsg::PcCommandsComm));
  EXPECT_FALSE(state.settings.PcAliveToggle);
  EXPECT_EQ(state.commands.XmitCmds[CommandTables::kPcAliveSlot], Cmd(0x81, 0, 0));
  EXPECT_EQ(tick.PcAliveMissCount, 1);
}

TEST_F(OneSecTest, StopwatchShowsMinutesThenHoursWithABlinkingSeparator) {
  tick.LabelSWClick();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("00:00"));
  Tick();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("00:00")); // rolled over from 99:59:59
  Tick();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("00:01"));
  Tick(59);
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("01:00"));
  Tick(59 * 60 - 1);
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("59:59"));
  Tick();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("01:00")); // 1 h 0 min, even second
  Tick();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("01 00"));
  Tick();
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("01:00"));
  Tick(58);
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("01:01"));
  EXPECT_EQ(tick.StopwatchHoursText, QStringLiteral("01"));
  EXPECT_EQ(tick.StopwatchMinutesText, QStringLiteral("01"));
}

TEST_F(OneSecTest, StopwatchRunsInPlaybackOnlyWhenItLoops) {
  state.session.RetrocamMode = true;
  tick.LabelSWClick(); // ignored in a single run
  EXPECT_EQ(tick.StopwatchHours, 0);
  Tick(3);
  EXPECT_EQ(tick.StopwatchSeconds, 0);
  tick.PlaybackLoop = true;
  tick.LabelSWClick();
  Tick(3);
  EXPECT_EQ(tick.Labels.LabelSW.Text, QStringLiteral("00:02"));
}

TEST_F(OneSecTest, ChargerIsSwitchedBackOnAtTheSecondSecondWithChemistryBits) {
  Settings& s = state.settings;
  auto& sv = state.slow.SlowValue;
  s.ChgAutoSetPending = true;
  s.ChgHalted = true;
  s.ChgMode = 0;
  sv[62] = 0;
  Tick();
  EXPECT_FALSE(tick.ChgAutoSetArmed);
  sv[62] = 0x10;
  Tick();
  EXPECT_TRUE(tick.ChgAutoSetArmed);
  EXPECT_TRUE(s.ChgHalted);
  sv[62] = 0; // not necessarily consecutive seconds
  Tick();
  EXPECT_TRUE(tick.ChgAutoSetArmed);
  sv[62] = 0x20;
  Tick();
  EXPECT_FALSE(s.ChgHalted);
  EXPECT_EQ(s.ChgMode, 1);
  EXPECT_FALSE(s.ChgAutoSetPending);
  EXPECT_FALSE(tick.ChgAutoSetArmed);
  EXPECT_EQ(state.commands.XmitCmds[19], Cmd(0xD3, 1, 0));

  // Arming is forgotten once nothing is pending.
  tick.ChgAutoSetArmed = true;
  Tick();
  EXPECT_FALSE(tick.ChgAutoSetArmed);
}

TEST_F(OneSecTest, UserRespMaximumIsLatchedEverySecondTick) {
  Settings& s = state.settings;
  s.UserRespWindow = true;
  s.UserRespSlowDisplay = 2;
  s.UserRespZero = 100;
  s.UserRespUnitsPer = 3;
  s.UserRespCountsPer = 7;
  decoder.UserRespRunMax = 1000;
  Tick(); // record 1: odd, latched
  EXPECT_EQ(decoder.UserRespMax2s, 1000);
  EXPECT_EQ(decoder.UserRespRunMax, 0);
  EXPECT_EQ(state.slow.SlowValue[45], 1000);
  EXPECT_EQ(Ring().At(Ring().TrendRow)[45], 1000); // the row just opened
  EXPECT_EQ(tick.Labels.LabelUserRespPeriodDigits.Text, QStringLiteral("385.71")); // 385.714

  decoder.UserRespRunMax = 2000;
  Tick(); // record 2: even, nothing latched
  EXPECT_EQ(decoder.UserRespMax2s, 1000);
  EXPECT_EQ(decoder.UserRespRunMax, 2000);
  EXPECT_EQ(Ring().At(Ring().TrendRow)[45], -1);

  // Another display mode latches but leaves item 45 and the digits alone.
  s.UserRespSlowDisplay = 1;
  Tick();
  EXPECT_EQ(decoder.UserRespMax2s, 2000);
  EXPECT_EQ(state.slow.SlowValue[45], 1000);
  EXPECT_EQ(tick.Labels.LabelUserRespPeriodDigits.Text, QStringLiteral("385.71"));

  // No counts per unit: the label keeps its text rather than dividing by zero.
  s.UserRespSlowDisplay = 2;
  s.UserRespCountsPer = 0;
  decoder.UserRespRunMax = 50;
  Tick(2);
  EXPECT_EQ(state.slow.SlowValue[45], 50);
  EXPECT_EQ(tick.Labels.LabelUserRespPeriodDigits.Text, QStringLiteral("385.71"));
}

TEST_F(OneSecTest, AlarmSoundsThroughTheTick) {
  alarms.AlarmBits = AlarmBit::HrHighEcg;
  Tick();
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, QStringLiteral("/prog/KOValarm.wav"));
  EXPECT_EQ(sound.Requests()[0].kind, SoundKind::Replace);
}

} // namespace
