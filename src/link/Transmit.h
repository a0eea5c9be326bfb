#pragma once
// The transmit scheduler: two bytes a step from the command tables, walking the long,
// four-byte and break-out tables in a fixed 16-state cycle, and the link watch. The link's
// tick (LinkTick) runs the watch once and then kStepsPerTick steps, written in one write:
// the cycle counts steps, never time, so the bytes on the wire are those of as many single
// two-byte firings, in bursts.
#include "state/CommandTables.h"

#include <array>
#include <cstdint>

struct LinkServices;
class SerialPort;
class StatusMessages;
struct MonitorState;

class Transmit {
public:
  static constexpr int kStepsPerTick = 10;

  // byteReceived: the receive loop's flag, set for every byte it reads; cleared here.
  Transmit(MonitorState& state, StatusMessages& messages, SerialPort& port, bool& byteReceived,
           LinkServices& services);
  Transmit(const Transmit&) = delete;
  Transmit& operator=(const Transmit&) = delete;

  // The transmit part of a live tick: the link watch, then kStepsPerTick steps in one write.
  void Tick();
  // Status message 2 ("Control/Gating comm failure") raised when no byte arrived since the
  // previous watch, cleared when one did.
  void LinkWatch();
  // One step of the cycle: its two bytes, not written.
  std::array<std::uint8_t, 2> Step();

  // Cycle fields, 0 when the monitor screen loads and never reset.
  int XmitState = 0;      // 0..15: the state the next byte comes from
  int XmitLongSlot = 0;   // 0..7
  int XmitCmdSlot = 0;    // 1..54 once running
  int XmitBrkOutSlot = 0; // 1..24 once running
  LongCommandPacket XmitLongBuffer{};
  CommandPacket XmitShortBuffer{};
  std::uint8_t XmitByte = 0;

private:
  void NextByte();
  void WrapActions();

  MonitorState& state_;
  StatusMessages& messages_;
  SerialPort& port_;
  bool& byteReceived_;
  LinkServices& services_;
};
