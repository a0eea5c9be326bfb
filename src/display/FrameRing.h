#pragma once
// The last 32,768 accepted packets, exactly as received, and their replay: snapshot playback
// feeds them packet by packet through RunPacket to the same decoder and display driver as
// the live link, and the sweep replays redraw the cardiac or respiratory windows from the
// newest packets after a scale or sweep change in stopped playback.
#include "link/ModulePacket.h"
#include <cstdint>
#include <vector>

class DisplayDriver;
class PacketAssembler;
class PacketDecoder;
struct MonitorState;

// What a replayed packet drives in the one-second tick and the playback stopwatch; the base
// does nothing, the tick and playback parts derive from it.
class PlaybackHooks {
public:
  virtual ~PlaybackHooks() = default;
  // Every 900 replayed packets: the one-second tick (in playback it advances the playback
  // clock and, in loop mode, the stopwatch).
  virtual void OneSecProcess() {}
  // Whether the playback loops (then the tick runs the stopwatch, not RunPacket).
  virtual bool PlaybackLoop() const { return false; }
  // Every 9 replayed packets of a single run: StopwatchSeconds + 1, shown / 100 as "00.00".
  virtual void StopwatchStep() {}
};

class FrameRing {
public:
  static constexpr int kEntries = 32768;
  static constexpr int kMask = kEntries - 1;

  FrameRing(MonitorState& state, PacketAssembler& assembler, PacketDecoder& decoder,
            DisplayDriver& driver, PlaybackHooks& hooks);

  // Stores an accepted live packet at the head.
  void SaveWaves(const ModulePacket& packet) {
    Ring[FrameRingHead] = packet;
    FrameRingHead = (FrameRingHead + 1) & kMask;
  }
  // Replays Ring[SnapshotReadIndex].
  void RunPacket();
  // Replay the newest sweep's worth of packets into the cardiac or the respiratory windows.
  void CardioRefresh();
  void RespRefresh();
  // The monitor screen's load: every packet zero, head 0.
  void Clear();

  std::vector<ModulePacket> Ring; // kEntries packets
  std::int32_t FrameRingHead = 0;
  std::int32_t SnapshotReadIndex = 0;
  int PlaybackPacketCount = 0; // 0..899
  int PlaybackSWDivider = 0;   // 0..8

private:
  void Refresh(bool cardio);

  MonitorState& state_;
  PacketAssembler& assembler_;
  PacketDecoder& decoder_;
  DisplayDriver& driver_;
  PlaybackHooks& hooks_;
};
