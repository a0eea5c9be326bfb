#pragma once
// The gating tests' state: the factory setup applied, and a command slot as the bytes it
// holds ("92 10 01 00 00 02 00 25").
#include "link/ModuleCommands.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"

#include <cstdint>
#include <span>
#include <string>

namespace GatingTest {

inline void ApplyFactorySetup(MonitorState& state) {
  SetupRecord factory{};
  FillFactorySetup(factory, state.settings);
  UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 0xF];
  }
  return s;
}

// The slot that carries the command, as its bytes; "" when no slot does.
inline std::string Slot(const MonitorState& state, std::uint8_t command) {
  if (command >= 0x90 && command <= 0x97) return Hex(state.commands.XmitLongCmds[command - 0x90]);
  const auto& map = ModuleCommands::CmdSlotMap();
  for (std::size_t i = 1; i < map.size(); ++i)
    if (map[i].command == command) return Hex(state.commands.XmitCmds[i]);
  return {};
}

} // namespace GatingTest
