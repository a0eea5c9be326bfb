#pragma once
// Snapshot playback on the monitor's core: the start (RunDisplay) seeds the temperature
// trend from the loaded snapshot and starts the clock 36 seconds before the press; each
// firing of TimerXmit replays the frame ring at the recorded pace; a single run ends on the
// last packet and shows the press time, a looped one goes from 32700 back to 0.
#include "link/ReceiverSlot.h"
#include "session/recording/SnapshotReader.h"

#include <QtGlobal>
#include <array>
#include <cstdint>

class Clock;
class DisplayDriver;
class FrameRing;
class OneSecTick;
class Timer;
struct MonitorState;

// What a playback asks of the monitor screen.
class PlaybackScreen {
public:
  virtual ~PlaybackScreen() = default;
  virtual void ClearPictures() = 0;
  // Focus to cmdDummy.
  virtual void FocusDummy() = 0;
};

class SnapshotPlayback {
public:
  // Packets of the recorded pace, and the most one firing replays so that the window system
  // keeps its turn.
  static constexpr int kPacketsPerSecond = 900;
  static constexpr int kMaxPerFiring = 50;
  static constexpr int kLoopLastIndex = 32700;
  static constexpr int kLeadSeconds = 36;
  static constexpr int kSeedColumns = 790;
  static constexpr int kFillColumns = 900;
  static constexpr int kRowOfFirstColumn = 600;

  // trendStart: the segment start the snapshot was read into.
  SnapshotPlayback(MonitorState& state, FrameRing& ring, DisplayDriver& driver, OneSecTick& tick,
                   Timer& timerXmit, const Clock& clock,
                   const std::array<std::int16_t, 6>& trendStart);

  // Starts or restarts the replay from the ring's SnapshotReadIndex.
  void RunDisplay();
  // One firing of TimerXmit in playback.
  void PacerFiring();
  // MouseDown of CmdReRun: the left button replays once, any other loops.
  void CmdReRun(bool leftButton);
  // The playback clock at TrendStart plus the tick's TrendRecordCount, shown.
  void DisplayTime();
  // The press time.
  void DisplaySnapTime();
  // 900 columns of the temperature history rebuilt from the snapshot.
  void TempFill();

  SnapshotContents Contents; // what the read left
  bool NoT1History = false;
  ReceiverSlot<PlaybackScreen> Screen{"playback screen"};

private:
  void SeedTrend();
  // T1's stored history into the rings; true when any column holds a value.
  bool CopyT1History(int columns);
  // The slots from firstSlot on from the trend rows.
  void JoinTrendWords(int firstSlot, int columns);
  void End();
  std::int16_t TrendWord(int column, int slot) const;

  MonitorState& state_;
  FrameRing& ring_;
  DisplayDriver& driver_;
  OneSecTick& tick_;
  Timer& timerXmit_;
  const Clock& clock_;
  const std::array<std::int16_t, 6>& trendStart_;
  qint64 startMs_ = 0;  // the start, ReRun or thaw the pace counts from
  qint64 replayed_ = 0; // packets replayed since then
  bool paused_ = false; // a firing found the display frozen
};
