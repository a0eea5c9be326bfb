#pragma once
// The last 32,768 accepted packets, exactly as received, and their replay: snapshot playback
// feeds them packet by packet through RunPacket to the same decoder and display driver as
// the live link, and the sweep replays redraw the cardiac or respiratory windows from the
// newest packets after a scale or sweep change in stopped playback.
#include "link/ModulePacket.h"
#include <cstdint>
#include <vector>

class DisplayDriver;
class OneSecTick;
class PacketAssembler;
class PacketDecoder;
struct MonitorState;

class FrameRing {
public:
  static constexpr int kEntries = 32768;
  static constexpr int kMask = kEntries - 1;

  FrameRing(MonitorState& state, PacketAssembler& assembler, PacketDecoder& decoder,
            DisplayDriver& driver, OneSecTick& tick);

  // Stores an accepted live packet at the head.
  void SaveWaves(const ModulePacket& packet) {
    Ring[FrameRingHead] = packet;
    FrameRingHead = (FrameRingHead + 1) & kMask;
  }
  // Replays Ring[SnapshotReadIndex]. Every 900 replayed packets it runs the one-second tick
  // (the playback clock and, in loop mode, the stopwatch); every 9 of a single run it steps
  // the playback stopwatch.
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
  OneSecTick& tick_;
};
