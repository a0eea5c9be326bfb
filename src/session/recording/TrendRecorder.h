#pragma once
// Trend recording of a live run: segment files of one 128-byte record a second, each with its
// header and its events file, up to nine segments of 32,767 records; the record writer that
// the receive loop pumps one word a pass, whose completed records TrendFiles writes (and
// holds while they cannot be written); the "&Trend" menu's three choices.
#include "link/OneSec.h"
#include "link/ReceiverSlot.h"
#include "shared/TrendFormat.h"

#include <QString>
#include <array>
#include <cstdint>

class Clock;
class Dialogs;
class EventRecorder;
class StatusMessages;
class Timer;
class TrendFiles;
struct MonitorState;

// The monitor screen's exit options, which the recorder opens after the last record of the
// last segment.
class MonitorExit {
public:
  virtual ~MonitorExit() = default;
  virtual void CloseMonitor() = 0;
};

// Light model of the "&Trend" frame FrameTrend with its label and the three CmdTrend buttons;
// the monitor screen binds its controls to it.
struct TrendMenuModel {
  bool Visible = false;
  QString LabelTrend;
  std::array<QString, 3> CmdTrendCaption = {QStringLiteral("Restart Current Trend"),
                                            QStringLiteral("Save Current Trend, Start New Trend"),
                                            QStringLiteral("Continue Current Trend")};
  std::array<bool, 3> CmdTrendEnabled = {true, true, true};
  unsigned Revision = 0; // moves on every change
};

class TrendRecorder : public OneSecHooks {
public:
  static constexpr int MaxSegments = 9;

  // programVersion: the writer's version, Major x 256 + Minor. Its composition registers it
  // with the tick.
  TrendRecorder(MonitorState& state, OneSecTick& tick, TrendFiles& files, EventRecorder& events,
                StatusMessages& messages, Timer& timerMsg, const Clock& clock, Dialogs& dialogs,
                std::int16_t programVersion);
  TrendRecorder(const TrendRecorder&) = delete;
  TrendRecorder& operator=(const TrendRecorder&) = delete;

  // The session folder the segment files go to.
  QString SessionPath;
  QString TrendFilePath(int segment) const;  // SessionPath/Trend<n>.trd
  QString EventsFilePath(int segment) const; // SessionPath/Events<n>.evt

  // Opens the next segment (files, header, events file) and starts the tick and TimerMsg.
  void StartTrendSegment() override;
  // One word of the due row; the 64th completes the record, and then, once a second, the
  // files' names are checked and what is waiting written with it.
  void Trending() override;
  // Finishes the due record, completes the header and closes the segment and its events
  // (held until written, when a write fails).
  void CloseTrendSegment() override;
  int CurrentSegmentNumber() const override { return TrendSegmentNumber; }
  // After the last record of segment 9: the exit options of the monitor screen.
  void CmdExit() override;

  // Click of CmdTrendMenu ("&Trend") and of CmdTrend(0..2).
  void CmdTrendMenuClick();
  void CmdTrendClick(int index);

  // The monitor screen's exit options, which CmdExit opens.
  ReceiverSlot<MonitorExit> Exit{"monitor screen exit"};

  int TrendSegmentNumber = 0;               // 0 before the first segment
  std::array<std::int16_t, 6> TrendStart{}; // year % 100, month, day, hour, minute, second
  TrendHeader TrendHeaderBuffer;            // kept for the whole run
  TrendRecord TrendRecordBuffer;
  TrendMenuModel Menu;

  // The open segment's trend file is open.
  bool TrendFileOpen() const;
  // Trend records and events not yet on disk, of the open segment and of closed ones.
  std::int64_t UnwrittenRecords() const;
  // Every write still waiting tried once more (the exit's "Save Trend"); true when nothing
  // waits any longer.
  bool RetryWrites();
  // Header words 13..36 as the current settings give them.
  void FillClosingWords(TrendHeader& header) const;

private:
  void StartTimers();
  void StopTimers();

  MonitorState& state_;
  OneSecTick& tick_;
  TrendFiles& files_;
  EventRecorder& events_;
  StatusMessages& messages_;
  Timer& timerMsg_;
  const Clock& clock_;
  Dialogs& dialogs_;
  std::int16_t programVersion_;
};
