#pragma once
// The three command tables: one ready-to-send packet per slot, rebuilt by the encoders in
// link/ModuleCommands and read only by the transmit scheduler.
#include <array>
#include <cstdint>

// Command byte, data bytes d1 d2, checksum.
using CommandPacket = std::array<std::uint8_t, 4>;
// Command byte, data bytes d1..d6, checksum.
using LongCommandPacket = std::array<std::uint8_t, 8>;
// Channel command byte 0x88..0x8B, sub-command 1..6, data byte, checksum.
using BrkOutCmd = std::array<std::uint8_t, 4>;

struct CommandTables {
  static constexpr int kLongSlots = 8;    // slots 0..7, all sent
  static constexpr int kCmdSlots = 55;    // slots 0..54, 1..54 sent (0 is the filler)
  static constexpr int kBrkOutSlots = 25; // slots 0..24, 1..24 sent while BrkOutEnabled
  static constexpr int kPcAliveSlot = 28; // XmitCmds slot that carries 0x81
  static constexpr int kNibpSlot = 54;    // XmitCmds slot of 0xF6

  std::array<LongCommandPacket, kLongSlots> XmitLongCmds{};
  std::array<CommandPacket, kCmdSlots> XmitCmds{};
  std::array<BrkOutCmd, kBrkOutSlots> XmitBrkOutCmds{};
};
