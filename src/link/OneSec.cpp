#include "link/OneSec.h"

#include "base/Format.h"
#include "link/Alarms.h"
#include "link/ModuleCommands.h"
#include "link/PacketDecoder.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

namespace {

// The value a trend word holds until its item arrives in that second: 0 for the flag and
// revision items, -1 (missing) for the others.
constexpr std::array<std::int16_t, TrendRing::Words> MakeRowLoadValues() {
  std::array<std::int16_t, TrendRing::Words> v{};
  for (auto& w : v)
    w = -1;
  v[0] = 0;
  for (int k : {1, 9, 10, 12, 28, 34, 35, 42, 43, 49, 55, 56, 62, 63})
    v[k] = 0;
  return v;
}
constexpr std::array<std::int16_t, TrendRing::Words> RowLoadValues = MakeRowLoadValues();

const char* const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QDateTime WholeSeconds(const QDateTime& t) {
  return t.addMSecs(-t.time().msec());
}

} // namespace

OneSecTick::OneSecTick(MonitorState& state, PacketDecoder& decoder, StatusMessages& messages,
                       Alarms& alarms, const Clock& clock, TimerFactory& timers)
    : state_(state), decoder_(decoder), messages_(messages), alarms_(alarms), clock_(clock),
      timer1Sec_(timers.Create(QStringLiteral("Timer1Sec"))) {
  timer1Sec_->SetInterval(100);
  timer1Sec_->SetEnabled(false);
  timer1Sec_->SetHandler([this] { Timer1SecFiring(); });
}

OneSecTick::~OneSecTick() {
  timer1Sec_->SetEnabled(false);
  timer1Sec_->SetHandler({});
}

void OneSecTick::Timer1SecFiring() {
  const QDateTime now = WholeSeconds(clock_.Now());
  if (SecondResync) {
    SecondResync = false;
    LastSecondStamp = now;
    return;
  }
  // A blocked stretch of several seconds gives one tick, not one per second missed.
  if (now != LastSecondStamp) {
    LastSecondStamp = now;
    OneSecProcess();
  }
}

void OneSecTick::OneSecProcess() {
  TrendRowStep();
  state_.settings.SendMonitorAddress = !state_.settings.SendMonitorAddress;
  NibpSeconds();
  if (state_.session.RetrocamMode) {
    PlaybackClockStep();
  } else {
    state_.slow.Trend.TrendRowDue = true;
    if (TrendRecordCount >= SegmentRecords) {
      if (Hooks->CurrentSegmentNumber() > 8) {
        // The last segment is full: the exit options take over (and stop this timer).
        Hooks->CmdExit();
        return;
      }
      Hooks->CloseTrendSegment();
      Hooks->StartTrendSegment();
    }
    LiveClockStep();
  }
  if (!state_.session.RetrocamMode || PlaybackLoop) StopwatchStep();
  alarms_.SilenceAndSound();
  ChargerAutoSet();
  UserRespMaximum();
}

void OneSecTick::TrendRowStep() {
  TrendRing& t = state_.slow.Trend;
  // A row still being copied is finished first, so a slow loop never loses a record.
  for (int i = 0; i < TrendRing::Words && t.TrendRowDue && !state_.session.RetrocamMode; ++i)
    Hooks->Trending();
  ++TrendRecordCount;
  t.At(t.TrendRow)[0] = static_cast<std::int16_t>(TrendRecordCount);
  t.TrendDueRow = t.TrendRow;
  t.TrendWordIndex = 0;
  t.Advance();
  // The new second starts from the load values: an item that does not arrive in it is
  // recorded as missing, never as what this row held 2048 seconds ago.
  TrendRing::Row& row = t.At(t.TrendRow);
  for (int k = 1; k < TrendRing::Words; ++k)
    row[k] = RowLoadValues[k];
}

void OneSecTick::NibpSeconds() {
  if (state_.settings.NIBPChannel == 0 || NIBPSecondsSinceReading >= 59950) return;
  ++NIBPSecondsSinceReading;
  const std::int32_t n = NIBPSecondsSinceReading;
  if (n < 240) {
    Labels.LabelNIBPdigits0.SetText(QString::number(n));
  } else if (n == 240) {
    Labels.LabelNIBPdigits0.SetText(QStringLiteral("4"));
    Labels.LabelNIBP4.SetText(QStringLiteral("Minutes since reading"));
  } else {
    Labels.LabelNIBPdigits0.SetText(QString::number(n / 60));
  }
}

void OneSecTick::SetPlaybackClock(const PlaybackClockValue& value) {
  PlaybackClock = value;
  PlaybackClock.Year = ((value.Year % 100) + 100) % 100;
  // Years 2000..2099: every fourth is a leap year.
  DaysInMonth[1] = PlaybackClock.Year % 4 == 0 ? 29 : 28;
}

void OneSecTick::PlaybackClockStep() {
  PlaybackClockValue& c = PlaybackClock;
  if (++c.Second >= 60) {
    c.Second = 0;
    if (++c.Minute >= 60) {
      c.Minute = 0;
      if (++c.Hour > 23) {
        c.Hour = 0;
        const int month = c.Month >= 1 && c.Month <= 12 ? c.Month : 1;
        if (++c.Day > DaysInMonth[month - 1]) {
          c.Day = 1;
          if (++c.Month > 12) {
            c.Month = 1;
            c.Year = (c.Year + 1) % 100;
          }
        }
      }
    }
  }
  Labels.LabelDateTime.SetText(PlaybackDateText(c));
}

QString OneSecTick::PlaybackDateText(const PlaybackClockValue& c) {
  const int month = c.Month >= 1 && c.Month <= 12 ? c.Month : 1;
  return FormatPicture(c.Day, "00 ") + QString::fromLatin1(MonthNames[month - 1]) +
         QStringLiteral(" 20") + FormatPicture(c.Year, "00  ") + FormatPicture(c.Hour, "00:") +
         FormatPicture(c.Minute, "00:") + FormatPicture(c.Second, "00");
}

QString OneSecTick::GeneralDateText(const QDateTime& when, const QLocale& locale) {
  // The locale's long time format without its time zone name.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QLatin1Char('t'));
  return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(when.time(), timeFormat.trimmed());
}

void OneSecTick::LiveClockStep() {
  if (TrendRecordCount == TimeRemainingRecord) messages_.Raise(StatusMsg::TrendTimeRemaining);
  Labels.LabelDateTime.SetText(GeneralDateText(clock_.Now(), DateLocale));
  ModuleCommands::EncodeGateOptions(state_);
  PcAliveStep();
}

void OneSecTick::PcAliveStep() {
  const auto& sv = state_.slow.SlowValue;
  if ((sv[1] & 0x7F) <= 9) return; // older modules do not echo the toggle
  Settings& s = state_.settings;
  const bool echo = (sv[67] & 2) != 0;
  if (s.PcAliveToggle == echo) {
    PcAliveMissCount = 0;
    messages_.Clear(StatusMsg::PcCommandsComm);
    s.PcAliveToggle = !echo;
    ModuleCommands::EncodePcAlive(state_);
  }
  if (++PcAliveMissCount >= 6) {
    PcAliveMissCount = 5;
    messages_.Raise(StatusMsg::PcCommandsComm);
  }
}

void OneSecTick::StopwatchStep() {
  if (++StopwatchSeconds >= 60) {
    StopwatchSeconds = 0;
    if (++StopwatchMinutes >= 60) {
      StopwatchMinutes = 0;
      if (++StopwatchHours >= 100) StopwatchHours = 0;
    }
    StopwatchHoursText = FormatPicture(StopwatchHours, "00");
    StopwatchMinutesText = FormatPicture(StopwatchMinutes, "00");
    if (StopwatchHours != 0) StopwatchText = StopwatchHoursText + ':' + StopwatchMinutesText;
  }
  if (StopwatchHours != 0) {
    // Past the first hour: hours and minutes with a blinking separator.
    if (StopwatchText.size() >= 3)
      StopwatchText[2] = (StopwatchSeconds & 1) != 0 ? QLatin1Char(' ') : QLatin1Char(':');
  } else {
    StopwatchText = StopwatchMinutesText + ':' + FormatPicture(StopwatchSeconds, "00");
  }
  Labels.LabelSW.SetText(StopwatchText);
}

bool OneSecTick::LabelSWClick() {
  if (state_.session.RetrocamMode && !PlaybackLoop) return false;
  StopwatchSeconds = 59;
  StopwatchMinutes = 59;
  StopwatchHours = 99;
  StopwatchText = QStringLiteral("00:00");
  Labels.LabelSW.SetText(StopwatchText);
  return true;
}

void OneSecTick::PlaybackStopwatchStep() {
  ++StopwatchSeconds;
  Labels.LabelSW.SetText(FormatPicture(StopwatchSeconds / 100.0, "00.00"));
}

void OneSecTick::ChargerAutoSet() {
  Settings& s = state_.settings;
  if (!s.ChgAutoSetPending) {
    ChgAutoSetArmed = false;
    return;
  }
  if ((state_.slow.SlowValue[62] & 0x30) == 0) return;
  // The chemistry must be seen in two seconds before the charger is switched back on.
  if (ChgAutoSetArmed) {
    s.ChgHalted = false;
    s.ChgMode = 1; // SLA
    ModuleCommands::EncodeChgMode(state_);
    s.ChgAutoSetPending = false;
    ChgAutoSetArmed = false;
  } else {
    ChgAutoSetArmed = true;
  }
}

void OneSecTick::UserRespMaximum() {
  if ((TrendRecordCount & 1) == 0) return;
  decoder_.UserRespMax2s = decoder_.UserRespRunMax;
  decoder_.UserRespRunMax = 0;
  const Settings& s = state_.settings;
  if (!s.UserRespWindow || s.UserRespSlowDisplay != 2) return;
  const auto max2s = static_cast<std::int16_t>(decoder_.UserRespMax2s);
  state_.slow.SlowValue[45] = max2s;
  // A scaling without counts has no user units to show; the label keeps what it showed.
  if (s.UserRespCountsPer != 0) {
    const double units =
        static_cast<double>(max2s - s.UserRespZero) * s.UserRespUnitsPer / s.UserRespCountsPer;
    const double rounded = RoundHalfEven(units * 1000.0) / 1000.0;
    Labels.LabelUserRespPeriodDigits.SetText(FormatPicture(rounded, "#0.00"));
  }
  state_.slow.Trend.Cell(45) = max2s;
}
