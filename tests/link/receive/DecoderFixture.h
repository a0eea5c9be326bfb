#pragma once
// A decoder in the monitor's link over a fresh monitor state, with recording receivers and
// services, and probes for what the decoder does directly: the alarm tests and the command
// slots.
#include "link/ModuleCommands.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/link/TickRig.h"

#include <gtest/gtest.h>

class DecoderTest : public ::testing::Test, public TickRig {
protected:
  DecoderTest() {
    services.SysInfo = &sysInfo;
    services.Nibp = &nibp;
    services.Pox = &pox;
    services.Charger = &charger;
  }

  void Feed(const ModulePacket& p) { dec.DecodePacket(p); }
  void FeedSlow(int id, int b8, int b9, std::int32_t status = 0) {
    Feed(testpkt::Slow(id, b8, b9, status));
  }
  void FeedStatus(std::int32_t status, int phase = 0) { Feed(testpkt::Phase(phase, status)); }
  std::int16_t Value(int index) const { return state.slow.SlowValue[index]; }
  std::int16_t& Cell(int word) { return state.slow.Trend.Cell(word); }
  std::int16_t CurrentId() const { return state.slow.CurrentSlowID; }

  // Every alarm bit set with every limit off: an alarm test of any watched item clears its
  // pair, so whether the tests ran shows in the bits.
  void ArmAlarmProbe() {
    alarms.AlarmBits = 0xFFFF;
    alarms.FotAlarmBits = 0xFF;
  }
  bool AlarmTestsRan() const { return alarms.AlarmBits != 0xFFFF || alarms.FotAlarmBits != 0xFF; }

  // Every XmitCmds slot filled with a mark, so a re-encoded slot shows.
  static constexpr std::uint8_t kSlotMark = 0xEE;
  void MarkCommandSlots() {
    for (auto& slot : state.commands.XmitCmds)
      slot.fill(kSlotMark);
  }
  // The command bytes of the slots that no longer hold the mark, in slot order.
  std::vector<std::uint8_t> ReencodedCommands() const {
    std::vector<std::uint8_t> out;
    const auto& map = ModuleCommands::CmdSlotMap();
    for (std::size_t i = 0; i < map.size(); ++i)
      if (state.commands.XmitCmds[i] != Marked()) out.push_back(map[i].command);
    return out;
  }
  // The slot of a command as its encoder builds it from the settings in force.
  CommandPacket EncodedNow(std::uint8_t command) const {
    MonitorState copy = state;
    ModuleCommands::EncodeCommand(copy, command);
    return copy.commands.XmitCmds[SlotOf(command)];
  }
  const CommandPacket& Slot(std::uint8_t command) const {
    return state.commands.XmitCmds[SlotOf(command)];
  }

  LoggingSysInfo sysInfo;
  LoggingNibp nibp;
  LoggingPox pox;
  LoggingCharger charger;
  PacketDecoder& dec = decoder;

private:
  static CommandPacket Marked() {
    CommandPacket p;
    p.fill(kSlotMark);
    return p;
  }
  static std::size_t SlotOf(std::uint8_t command) {
    const auto& map = ModuleCommands::CmdSlotMap();
    for (std::size_t i = 1; i < map.size(); ++i)
      if (map[i].command == command) return i;
    ADD_FAILURE() << "no slot carries command " << int(command);
    return 0;
  }
};
