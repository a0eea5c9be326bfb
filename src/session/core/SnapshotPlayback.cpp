/*
 * Replays a loaded snapshot at its recorded pace and keeps the playback clock and temperature
 * trend in step with it. RunDisplay needs Contents and the trend start already read; it resets the
 * screen, clock and pace, then starts the timer. PacerFiring turns elapsed time into a number of
 * packets for the frame ring, until End stops the timer and shows the press time with the full
 * trend. The tick's TrendRecordCount carries the time: DisplayTime computes the date from it.
 */
#include "session/core/SnapshotPlayback.h"

#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "link/LinkTick.h"
#include "link/OneSec.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <algorithm>

// At the tick's interval the cap lets well over the recorded pace through: a late tick is
// made good.
static_assert(SnapshotPlayback::kMaxPerFiring * 1000 / LinkTick::kIntervalMs >
              2 * SnapshotPlayback::kPacketsPerSecond);

SnapshotPlayback::SnapshotPlayback(MonitorState& state, FrameRing& ring, DisplayDriver& driver,
                                   OneSecTick& tick, Timer& timerXmit, const Clock& clock,
                                   const std::array<std::int16_t, 6>& trendStart)
    : state_(state), ring_(ring), driver_(driver), tick_(tick), timerXmit_(timerXmit),
      clock_(clock), trendStart_(trendStart) {}

void SnapshotPlayback::RunDisplay() {
  SessionValues& session = state_.session;
  // Off while the state is rebuilt and on again only as the last step, so no firing sees a
  // half-reset pace.
  timerXmit_.SetEnabled(false);
  session.CardioRefreshOnly = false;
  session.RespRefreshOnly = false;
  Screen->ClearPictures();
  if (state_.settings.TempWindow) SeedTrend();
  // A press at record 100 starts the clock at 64; one at record 10 starts it at -26, which
  // DisplayTime accepts.
  tick_.TrendRecordCount = Contents.SnapshotTrendRecord - kLeadSeconds;
  tick_.StopwatchSeconds = 0;
  if (tick_.PlaybackLoop)
    tick_.LabelSWClick();
  else
    tick_.Labels.LabelSW.SetText(QStringLiteral("00.00"));
  DisplayTime();
  ring_.PlaybackPacketCount = 0;
  driver_.Frame.RedrawCountdown = 5;
  driver_.Clocks.EraseBarLead = 8;
  session.MonitorRunning = true;
  startMs_ = clock_.MonotonicMs();
  replayed_ = 0;
  paused_ = false;
  timerXmit_.SetEnabled(true);
}

void SnapshotPlayback::PacerFiring() {
  if (state_.session.DisplayFrozen) {
    paused_ = true;
    return;
  }
  const qint64 now = clock_.MonotonicMs();
  if (paused_) {
    // The pace starts again at the thaw, not at the start: a long freeze is no backlog.
    paused_ = false;
    startMs_ = now;
    replayed_ = 0;
  }
  // Computed from the start of the pace, not from the last firing, so rounding does not add up and
  // capped packets stay due. 100 ms after the start 90 packets are due and 50 run; a firing at 110
  // ms finds 99 - 50 = 49 due.
  const qint64 due = (now - startMs_) * kPacketsPerSecond / 1000 - replayed_;
  const int burst = static_cast<int>(std::clamp<qint64>(due, 0, kMaxPerFiring));
  for (int n = 0; n < burst; ++n) {
    ring_.RunPacket();
    ++replayed_;
    // Tested before the index moves, so the last packet has been replayed when the run ends.
    if (ring_.SnapshotReadIndex == FrameRing::kMask) {
      End();
      return;
    }
    // The increment stands left of the && because it must happen without looping too. In a loop
    // packet 32700 is still replayed, then 32701 becomes 0.
    if (++ring_.SnapshotReadIndex > kLoopLastIndex && tick_.PlaybackLoop)
      ring_.SnapshotReadIndex = 0;
  }
}

void SnapshotPlayback::End() {
  timerXmit_.SetEnabled(false);
  state_.session.MonitorRunning = false;
  ring_.CardioRefresh();
  ring_.RespRefresh();
  DisplaySnapTime();
  const Settings& s = state_.settings;
  if (s.TempWindow && !s.TempDigitalOnly) {
    TempFill();
    driver_.Temps.Trend.TempRefresh();
  }
}

void SnapshotPlayback::CmdReRun(bool leftButton) {
  Screen->FocusDummy();
  tick_.PlaybackLoop = !leftButton;
  ring_.SnapshotReadIndex = 0;
  RunDisplay();
}

void SnapshotPlayback::DisplayTime() {
  // The second % 100 keeps the year in 0 to 99 even for a negative value: 1999 gives 99, -1 gives
  // 99.
  const int startYear = ((trendStart_[0] % 100) + 100) % 100;
  tick_.DaysInMonth[1] = startYear % 4 == 0 ? 29 : 28;
  auto daysIn = [this](int month) {
    return tick_.DaysInMonth[static_cast<std::size_t>(month - 1)];
  };

  PlaybackClockValue c;
  c.Year = startYear;
  // The month indexes DaysInMonth, so it is forced into 1 to 12 before any lookup.
  c.Month = std::clamp<int>(trendStart_[1], 1, 12);
  c.Day = trendStart_[2];
  // The offset may be negative: a snapshot taken in a segment's first seconds starts before it.
  const qint64 total = qint64{trendStart_[3]} * 3600 + qint64{trendStart_[4]} * 60 +
                       trendStart_[5] + tick_.TrendRecordCount;
  qint64 days = total / 86400;
  qint64 rest = total % 86400;
  // Division rounds toward zero, so a negative total needs a borrowed day: -20 seconds gives 0
  // days and -20, which becomes 86380 and -1 day, or 23:59:40 the day before.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  c.Hour = static_cast<int>(rest / 3600);
  c.Minute = static_cast<int>(rest / 60 % 60);
  c.Second = static_cast<int>(rest % 60);
  for (; days > 0; --days) {
    if (++c.Day > daysIn(c.Month)) {
      c.Day = 1;
      if (++c.Month > 12) {
        c.Month = 1;
        c.Year = (c.Year + 1) % 100;
      }
    }
  }
  for (; days < 0; ++days) {
    if (--c.Day < 1) {
      if (--c.Month < 1) {
        c.Month = 12;
        c.Year = (c.Year + 99) % 100;
      }
      // Looked up after the month has changed: a day back from 1 March takes February's length.
      c.Day = daysIn(c.Month);
    }
  }
  tick_.SetPlaybackClock(c);
  tick_.Labels.LabelDateTime.SetText(OneSecTick::PlaybackDateText(tick_.PlaybackClock));
}

void SnapshotPlayback::DisplaySnapTime() {
  tick_.TrendRecordCount = Contents.SnapshotTrendRecord;
  DisplayTime();
}

std::int16_t SnapshotPlayback::TrendWord(int column, int slot) const {
  // Three columns share a row: columns 0 to 2 read row 600, column 899 reads row 899.
  const auto& row =
      Contents.SnapTrendRows[static_cast<std::size_t>(kRowOfFirstColumn + column / 3)];
  return row[static_cast<std::size_t>(TempSlotItem[static_cast<std::size_t>(slot)])];
}

// Copies empty columns (-1) as well, so old values do not survive. Only the maximum decides
// whether a column counts as filled.
bool SnapshotPlayback::CopyT1History(int columns) {
  TempTrend& t = driver_.Temps.Trend;
  bool any = false;
  for (int i = 0; i < columns; ++i) {
    t.TempMinRing[0][i] = Contents.SnapT1PlotMin[static_cast<std::size_t>(i)];
    t.TempMaxRing[0][i] = Contents.SnapT1PlotMax[static_cast<std::size_t>(i)];
    any = any || t.TempMaxRing[0][i] != -1;
  }
  return any;
}

void SnapshotPlayback::JoinTrendWords(int firstSlot, int columns) {
  TempTrend& t = driver_.Temps.Trend;
  // Three columns show one trend second; each joins the value of the column before.
  for (int i = 0; i < columns; ++i)
    for (int slot = firstSlot; slot < kTempSlots; ++slot) {
      // Column 3 runs from column 2's value (row 600) to its own (row 601), which closes the step
      // between them. Columns must be filled in rising order, since each reads the maximum just
      // written; column 0 has no predecessor and uses its own value twice.
      t.TempMinRing[slot][i] = i == 0 ? TrendWord(0, slot) : t.TempMaxRing[slot][i - 1];
      t.TempMaxRing[slot][i] = TrendWord(i, slot);
    }
}

// The last seeded column, 789, reads row 863, which is 36 rows before the last row TempFill uses:
// the same lead as the clock's. The columns after it are blanked with -1.
void SnapshotPlayback::SeedTrend() {
  CopyT1History(kSeedColumns);
  JoinTrendWords(1, kSeedColumns);
  TempTrend& t = driver_.Temps.Trend;
  for (int slot = 0; slot < kTempSlots; ++slot)
    for (int i = kSeedColumns; i < kTempRingSize; ++i) {
      t.TempMinRing[slot][i] = -1;
      t.TempMaxRing[slot][i] = -1;
    }
  driver_.Frame.TempTrendResetCountdown = 2;
  t.TempRedrawIndex = -1;
}

void SnapshotPlayback::TempFill() {
  NoT1History = true;
  if (!state_.settings.TempWindow) return;
  NoT1History = !CopyT1History(kFillColumns);
  // Without a stored T1 history, slot 0 is also built from the trend rows, replacing the empty
  // values just copied.
  JoinTrendWords(NoT1History ? 0 : 1, kFillColumns);
}
