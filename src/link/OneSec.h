#pragma once
// OneSecProcess, the monitor's once-a-second step, and Timer1Sec, the 100 ms timer that runs
// it live whenever the wall-clock second changes. In playback the packet replay calls it
// every 900 packets instead. The step stamps and closes the trend row, makes the row due
// and rolls the segment over, counts the NIBP seconds, runs the live or the playback clock,
// supervises the PC-alive echo, runs the stopwatch, sounds the alarms, completes the
// charger's automatic setting and latches the user resp two-second maximum.
#include "link/ReceiverSlot.h"
#include "link/StatusMessages.h"
#include "shared/TrendFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class Alarms;
class Clock;
class PacketDecoder;
class Timer;
class TimerFactory;
struct MonitorState;

// What the tick calls of the trend recording and the exit above the link. The recorder
// implements it and is registered once.
class OneSecHooks {
public:
  virtual ~OneSecHooks() = default;
  virtual int CurrentSegmentNumber() const = 0;
  virtual void CloseTrendSegment() = 0;
  virtual void StartTrendSegment() = 0;
  // One word of the due trend row (the receive loop's step).
  virtual void Trending() = 0;
  // The exit of the monitor screen, after the last record of the last segment.
  virtual void CmdExit() = 0;
};

// Playback date and time: year modulo 100, month 1..12, day, hour, minute, second.
struct PlaybackClockValue {
  int Year = 0;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The monitor screen labels the tick writes (same light model as the message label).
struct OneSecLabels {
  MessageLabelModel LabelDateTime;
  MessageLabelModel LabelSW;
  MessageLabelModel LabelNIBPdigits0;
  MessageLabelModel LabelNIBP4;
  MessageLabelModel LabelUserRespPeriodDigits;
};

class OneSecTick {
public:
  static constexpr int SegmentRecords = TrendFormat::MaxDataRecords;
  static constexpr int TimeRemainingRecord = 21967;
  static constexpr std::int32_t NoNibpReading = 60000;

  OneSecTick(MonitorState& state, PacketDecoder& decoder, StatusMessages& messages, Alarms& alarms,
             const Clock& clock, TimerFactory& timers);
  ~OneSecTick();
  OneSecTick(const OneSecTick&) = delete;
  OneSecTick& operator=(const OneSecTick&) = delete;

  // Interval 100 ms; enabled by the segment start, disabled by its close, restart and exit.
  Timer& Timer1Sec() { return *timer1Sec_; }
  // One Timer1Sec firing: the resync, or a tick when the second has changed.
  void Timer1SecFiring();
  void OneSecProcess();

  // Sets the playback clock and February's length for its year (the playback start).
  void SetPlaybackClock(const PlaybackClockValue& value);
  // Click on LabelSW: the next tick rolls the stopwatch to 00:00. Ignored in a single
  // playback run, whose stopwatch the replay counts: false then.
  bool LabelSWClick();
  // A single playback run's stopwatch, every 9 replayed packets: hundredths of a second.
  void PlaybackStopwatchStep();

  // The general date format of the system: short date, then the time with seconds.
  static QString GeneralDateText(const QDateTime& when, const QLocale& locale);
  // "07 Mar 2024  13:05:09".
  static QString PlaybackDateText(const PlaybackClockValue& value);

  // The trend recording, registered once at start-up.
  ReceiverSlot<OneSecHooks> Hooks{"trend recording"};

  std::int32_t TrendRecordCount = 0; // 32 bits: looped playback must never overflow it
  bool SecondResync = false;
  QDateTime LastSecondStamp;
  std::int32_t NIBPSecondsSinceReading = NoNibpReading;
  int PcAliveMissCount = 0;
  PlaybackClockValue PlaybackClock;
  std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int StopwatchSeconds = 0;
  int StopwatchMinutes = 0;
  int StopwatchHours = 0;
  QString StopwatchText = QStringLiteral("00:00");
  QString StopwatchHoursText = QStringLiteral("00");
  QString StopwatchMinutesText = QStringLiteral("00");
  bool ChgAutoSetArmed = false;
  bool PlaybackLoop = false; // the playback repeats (set by the playback start)
  QLocale DateLocale = QLocale::system();
  OneSecLabels Labels;

private:
  void TrendRowStep();
  void NibpSeconds();
  void PlaybackClockStep();
  void LiveClockStep();
  void PcAliveStep();
  void StopwatchStep();
  void ChargerAutoSet();
  void UserRespMaximum();

  MonitorState& state_;
  PacketDecoder& decoder_;
  StatusMessages& messages_;
  Alarms& alarms_;
  const Clock& clock_;
  std::unique_ptr<Timer> timer1Sec_;
};
