#pragma once
// Assembles module packets from the byte stream, one byte a call. A packet is accepted only
// when the next sync byte follows exactly ten bytes after its own; everything else is
// dropped and counted in FramingErrorCount: one for each sync byte that cuts a packet short
// (so the very first sync byte of a stream counts one error), one for an eleventh byte.
#include "link/ModulePacket.h"

#include <array>
#include <cstdint>

class PacketAssembler {
public:
  // Takes one byte; true when it completed a packet, which is then in CurrentPacket.
  bool Take(std::uint8_t byte) {
    ByteReceived = true;
    PacketAssembly[RxByteCount] = byte;
    if (byte & Packet::SyncBit) {
      const bool complete = RxByteCount == Packet::Length;
      if (complete) {
        for (int i = 0; i < Packet::Length; ++i)
          CurrentPacket[i] = PacketAssembly[i];
      } else {
        CountError();
      }
      PacketAssembly[0] = byte;
      RxByteCount = 1;
      return complete;
    }
    if (RxByteCount == 0) return false; // no sync seen yet
    if (RxByteCount == Packet::Length) {
      CountError(); // an eleventh byte: the packet is lost
      RxByteCount = 0;
      return false;
    }
    ++RxByteCount;
    return false;
  }

  // Waiting for a sync byte again (the loop's entry).
  void Restart() { RxByteCount = 0; }

  std::array<std::uint8_t, Packet::Length + 1> PacketAssembly{};
  int RxByteCount = 0; // bytes of the current packet held, 0 = waiting for a sync byte
  // Errors since the message timer last took the count; wraps from 32767 to 0.
  std::int16_t FramingErrorCount = 0;
  // A byte arrived since the transmit timer last cleared this.
  bool ByteReceived = false;
  ModulePacket CurrentPacket{};

private:
  void CountError() {
    FramingErrorCount = static_cast<std::int16_t>((FramingErrorCount + 1) & 0x7FFF);
  }
};
