#pragma once
// The encoders of the three command tables. Each rebuilds exactly its own slot from the
// settings (command byte, 7-bit data bytes, checksum) and touches nothing else; the
// transmit scheduler sends the slot on its next pass. Callers write a setting first, then
// call the encoder of every slot it feeds.
#include "state/MonitorState.h"

#include <array>
#include <cstdint>

namespace ModuleCommands {

using Encoder = void (*)(MonitorState&);

// The respiratory gate sources as TinvResp and AutoTrackSource name them.
enum RespSource { kZilra = 1, kMavo = 2, kUserResp = 3 };

struct SlotEncoder {
  std::uint8_t command;
  Encoder encode;
  const char* name;
};

// Slot -> command byte -> encoder. XmitCmds slot 0 and XmitBrkOutCmds slot 0 are the
// fillers (EncodeCmdFiller, EncodeBrkOutFiller).
const std::array<SlotEncoder, CommandTables::kLongSlots>& LongSlotMap();
const std::array<SlotEncoder, CommandTables::kCmdSlots>& CmdSlotMap();
const std::array<SlotEncoder, CommandTables::kBrkOutSlots>& BrkOutSlotMap();

// Every slot of the three tables, in setup application's order: long slots 0..7; the
// four-byte filler, copied into slots 1..54, then slots 1..54; the break-out filler, then
// break-out slots 1..24. Sends nothing.
void BuildAllSlots(MonitorState& state);

// Rebuilds the XmitCmds slot that carries this command byte; false (nothing touched) when
// no slot carries it.
bool EncodeCommand(MonitorState& state, std::uint8_t command);

// XmitCmds slot 0: 0xC0 0x00 0x00 0x40, never sent. XmitBrkOutCmds slot 0: 0x88 0 0 0x08.
void EncodeCmdFiller(MonitorState& state);
void EncodeBrkOutFiller(MonitorState& state);

// Gate-timing corrections, recomputed at every call. Both give values clamped to
// 0..16383, so a long period never wraps into a short gate.
// pct percent of period, rounded to the nearest count (halves up for whole percentages).
std::int32_t AutoTrackValue(std::int32_t period, float pct);
// The begin delay moved earlier by inversionTime, wrapping by whole periods (period > 0).
std::int32_t InversionCorrection(std::int32_t delay, std::int32_t inversionTime,
                                 std::int32_t period);

// XmitLongCmds slots 0..7 (0x90..0x97).
void EncodeRDetectSetup(MonitorState& state);
void EncodeRDetectSamples(MonitorState& state);
void EncodeEcgGate(MonitorState& state);
void EncodeZilraGate(MonitorState& state);
void EncodeAuxGate(MonitorState& state);
void EncodeGateBeginMasks(MonitorState& state);
void EncodeGateHoldMasks(MonitorState& state);
void EncodeGateOptions(MonitorState& state);

// XmitCmds slots 1..54 (0xC1..0xF6; slot 28 carries 0x81).
// The slots that carry one setting whole as a 14-bit value share one encoder over a table of
// {slot, setting}; they are named here as constants of it.
void EncodeRespSetup(MonitorState& state);
void EncodeRespGateDelay(MonitorState& state);
void EncodeRespGateWidth(MonitorState& state);
void EncodeRespGateEnd(MonitorState& state);
void EncodeUserRespGateDelay(MonitorState& state);
void EncodeUserRespGateWidth(MonitorState& state);
void EncodeUserRespGateEnd(MonitorState& state);
void EncodeUserBP3Zero(MonitorState& state);
void EncodeIbpSetup(MonitorState& state);
extern const Encoder EncodeBP3GateDelay;
extern const Encoder EncodeBP3GateWidth;
extern const Encoder EncodeBP3GateEnd;
extern const Encoder EncodeChgMaxV;
extern const Encoder EncodeChgHoldV;
extern const Encoder EncodeChgRestartV;
extern const Encoder EncodeChgLowV;
extern const Encoder EncodeChgMaxI;
extern const Encoder EncodeChgMinI;
void EncodeChgMode(MonitorState& state);
extern const Encoder EncodeHeatSetpoint5;
void EncodeHeatMode5(MonitorState& state);
extern const Encoder EncodeHeatSetpoint4;
void EncodeHeatMode4(MonitorState& state);
extern const Encoder EncodeHeatSetpoint3;
void EncodeHeatMode3(MonitorState& state);
extern const Encoder EncodeHeatSetpoint2;
void EncodeHeatMode2(MonitorState& state);
void EncodePcAlive(MonitorState& state);
void EncodePoxSetup(MonitorState& state);
extern const Encoder EncodePoxGateDelay;
extern const Encoder EncodePoxGateWidth;
extern const Encoder EncodePoxGateEnd;
void EncodePoxControl(MonitorState& state); // also rebuilds POXWord unless POXTestMode
extern const Encoder EncodePoxGateThreshold;
extern const Encoder EncodeBP1GateDelay;
extern const Encoder EncodeBP1GateWidth;
extern const Encoder EncodeBP1GateEnd;
void EncodeIbp1GageFactor1(MonitorState& state);
void EncodeIbp1GageFactor2(MonitorState& state);
extern const Encoder EncodeBP2GateDelay;
extern const Encoder EncodeBP2GateWidth;
extern const Encoder EncodeBP2GateEnd;
void EncodeIbp2GageFactor1(MonitorState& state);
void EncodeIbp2GageFactor2(MonitorState& state);
void EncodeIbp3GageFactor1(MonitorState& state);
void EncodeIbp3GageFactor2(MonitorState& state);
extern const Encoder EncodeHeatSetpoint0;
void EncodeHeatMode0(MonitorState& state);
extern const Encoder EncodeAbsPressCal;
void EncodeCapnoSetup(MonitorState& state);
extern const Encoder EncodeCapnoGateDelay;
extern const Encoder EncodeCapnoGateWidth;
extern const Encoder EncodeCapnoGateEnd;
void EncodeNibpControl(MonitorState& state);

// XmitBrkOutCmds slots 1..24. Channels are the break-out dialog's 1..4 (commands 0x8A,
// 0x88, 0x8B, 0x89); sub-commands 1 flags, 2..4 mask bits 0-6 / 8-14 / 16-22, 5 analog
// source, 6 serial source. Slot = 6 x (command - 0x88) + sub-command.
enum BrkOutSub {
  kBrkOutFlags = 1,
  kBrkOutMaskLo,
  kBrkOutMaskMid,
  kBrkOutMaskHi,
  kBrkOutDac,
  kBrkOutSerial
};
int BrkOutSlot(int channel, int sub); // 0 for a channel or sub-command out of range
void EncodeBrkOut(MonitorState& state, int channel, int sub); // nothing when out of range
void EncodeBrkOut1Flags(MonitorState& state);
void EncodeBrkOut1MaskLo(MonitorState& state);
void EncodeBrkOut1MaskMid(MonitorState& state);
void EncodeBrkOut1MaskHi(MonitorState& state);
void EncodeBrkOut1Dac(MonitorState& state);
void EncodeBrkOut1Serial(MonitorState& state);
void EncodeBrkOut2Flags(MonitorState& state);
void EncodeBrkOut2MaskLo(MonitorState& state);
void EncodeBrkOut2MaskMid(MonitorState& state);
void EncodeBrkOut2MaskHi(MonitorState& state);
void EncodeBrkOut2Dac(MonitorState& state);
void EncodeBrkOut2Serial(MonitorState& state);
void EncodeBrkOut3Flags(MonitorState& state);
void EncodeBrkOut3MaskLo(MonitorState& state);
void EncodeBrkOut3MaskMid(MonitorState& state);
void EncodeBrkOut3MaskHi(MonitorState& state);
void EncodeBrkOut3Dac(MonitorState& state);
void EncodeBrkOut3Serial(MonitorState& state);
void EncodeBrkOut4Flags(MonitorState& state);
void EncodeBrkOut4MaskLo(MonitorState& state);
void EncodeBrkOut4MaskMid(MonitorState& state);
void EncodeBrkOut4MaskHi(MonitorState& state);
void EncodeBrkOut4Dac(MonitorState& state);
void EncodeBrkOut4Serial(MonitorState& state);

} // namespace ModuleCommands
