/*
 * Turns the command tables into twenty bytes a tick. Tick checks the link first, then gathers
 * bytes from Step, which calls NextByte for each one; NextByte picks the byte by XmitState and
 * loads the next packet at states 0, 8 and 12. The cycle fields persist between ticks, so a packet
 * may begin in one write and end in the next.
 */
#include "link/Transmit.h"

#include "link/ModuleCommands.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/SerialPort.h"
#include "state/MonitorState.h"

Transmit::Transmit(MonitorState& state, StatusMessages& messages, SerialPort& port,
                   bool& byteReceived, LinkServices& services)
    : state_(state), messages_(messages), port_(port), byteReceived_(byteReceived),
      services_(services) {}

void Transmit::Tick() {
  LinkWatch();
  // One write for the tick: each write costs the device more than its bytes.
  std::uint8_t bytes[2 * kStepsPerTick];
  for (int i = 0; i < kStepsPerTick; ++i) {
    const auto step = Step();
    bytes[2 * i] = step[0];
    bytes[2 * i + 1] = step[1];
  }
  port_.Write(bytes, sizeof bytes); // a failed write is made good by the next pass
}

void Transmit::LinkWatch() {
  if (byteReceived_) {
    // Cleared at each look, so the next watch needs a fresh byte to find the link alive.
    byteReceived_ = false;
    messages_.Clear(StatusMsg::ControlGatingComm);
  } else {
    messages_.Raise(StatusMsg::ControlGatingComm);
  }
}

std::array<std::uint8_t, 2> Transmit::Step() {
  std::array<std::uint8_t, 2> bytes{};
  for (std::uint8_t& b : bytes) {
    NextByte();
    ++XmitState;
    b = XmitByte;
  }
  return bytes;
}

void Transmit::NextByte() {
  CommandTables& tables = state_.commands;
  if (XmitState < 0 || XmitState > 15) XmitState = 0;
  switch (XmitState) {
  case 0:
    XmitLongSlot = (XmitLongSlot + 1) & 7;
    XmitLongBuffer = tables.XmitLongCmds[XmitLongSlot];
    XmitByte = XmitLongBuffer[0];
    break;
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 7:
    XmitByte = XmitLongBuffer[XmitState];
    break;
  case 8:
    // Stepping before the load and wrapping to 1 leaves slot 0 out of the rotation.
    if (++XmitCmdSlot > CommandTables::kCmdSlots - 1) {
      XmitCmdSlot = 1;
      WrapActions();
    }
    XmitShortBuffer = tables.XmitCmds[XmitCmdSlot];
    XmitByte = XmitShortBuffer[0];
    break;
  case 9:
  case 10:
    XmitByte = XmitShortBuffer[XmitState - 8];
    break;
  case 11:
    XmitByte = XmitShortBuffer[3];
    // Step adds 1 after each byte, so -1 becomes 0 and the break-out states are skipped. The cycle
    // is then 8 + 4 = 12 bytes: a tick begun at state 0 ends its 20 bytes with state 8 next.
    if (!state_.settings.BrkOutEnabled) XmitState = -1;
    break;
  case 12:
    if (++XmitBrkOutSlot > CommandTables::kBrkOutSlots - 1) XmitBrkOutSlot = 1;
    XmitShortBuffer = tables.XmitBrkOutCmds[XmitBrkOutSlot];
    XmitByte = XmitShortBuffer[0];
    break;
  case 13:
  case 14:
    XmitByte = XmitShortBuffer[XmitState - 12];
    break;
  default: // 15
    XmitByte = XmitShortBuffer[3];
    XmitState = -1;
    break;
  }
}

void Transmit::WrapActions() {
  Settings& s = state_.settings;
  if (s.POXTestMode) services_.Pox->TxTic();
  // Zero means idle and is not decremented; a countdown of 3 encodes on the third wrap.
  if (s.NIBPCmdCountdown != 0 && --s.NIBPCmdCountdown == 0)
    ModuleCommands::EncodeNibpControl(state_);
}
