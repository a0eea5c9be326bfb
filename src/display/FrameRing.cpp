/*
 * Keeps received packets and feeds them again through the decoder and the display driver.
 * RunPacket handles the one packet at SnapshotReadIndex; Refresh calls it in a loop to redraw a
 * sweep, with the two refresh-only flags telling which half is being replayed.
 */
#include "display/FrameRing.h"

#include "display/DisplayDriver.h"
#include "display/SweepTables.h"
#include "link/OneSec.h"
#include "link/PacketAssembler.h"
#include "link/PacketDecoder.h"
#include "state/MonitorState.h"
#include <algorithm>

FrameRing::FrameRing(MonitorState& state, PacketAssembler& assembler, PacketDecoder& decoder,
                     DisplayDriver& driver, OneSecTick& tick)
    : Ring(kEntries), state_(state), assembler_(assembler), decoder_(decoder), driver_(driver),
      tick_(tick) {}

void FrameRing::Clear() {
  std::fill(Ring.begin(), Ring.end(), ModulePacket{});
  FrameRingHead = 0;
}

void FrameRing::RunPacket() {
  SessionValues& session = state_.session;
  // A sweep replay must not advance the playback clock or stopwatch, so both counters stand still
  // while either flag is set.
  if (!session.CardioRefreshOnly && !session.RespRefreshOnly) {
    if (++PlaybackPacketCount >= 900) {
      PlaybackPacketCount = 0;
      tick_.OneSecProcess();
    }
    if (!tick_.PlaybackLoop && ++PlaybackSWDivider > 8) {
      PlaybackSWDivider = 0;
      tick_.PlaybackStopwatchStep();
    }
  }
  const ModulePacket& p = Ring[SnapshotReadIndex & kMask];
  std::copy(p.begin(), p.end(), assembler_.PacketAssembly.begin());
  assembler_.CurrentPacket = p;
  // The sync bit must be set in the first byte and clear in the rest; otherwise the packet is
  // counted and not decoded.
  bool bad = (p[0] & Packet::SyncBit) == 0;
  for (int i = 1; i < Packet::Length && !bad; ++i)
    bad = (p[i] & Packet::SyncBit) != 0;
  if (bad) {
    assembler_.FramingErrorCount =
        static_cast<std::int16_t>((assembler_.FramingErrorCount + 1) % 16384);
    return;
  }
  decoder_.DecodePacket(p);
  driver_.DisplayPacket();
}

void FrameRing::Refresh(bool cardio) {
  SessionValues& session = state_.session;
  session.CardioRefreshOnly = cardio;
  session.RespRefreshOnly = !cardio;
  driver_.Clocks.EraseBarLead = 1; // runs one column ahead during and after the replay
  driver_.Frame.RedrawCountdown = 5;
  const Settings& s = state_.settings;
  const int sweep = SweepTables::SweepTableIndex(cardio ? s.CardioSweepIndex : s.RespSweepIndex);
  // Reads in array order up to the last entry, not from FrameRingHead. The index ends at kEntries,
  // which RunPacket's mask takes to entry 0.
  for (SnapshotReadIndex = SweepTables::RefreshStartIndex[sweep]; SnapshotReadIndex < kEntries;
       ++SnapshotReadIndex)
    RunPacket();
  if (cardio)
    session.CardioRefreshOnly = false;
  else
    session.RespRefreshOnly = false;
}

void FrameRing::CardioRefresh() {
  Refresh(true);
}

void FrameRing::RespRefresh() {
  Refresh(false);
}
