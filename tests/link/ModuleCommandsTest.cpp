// Encoders of the three command tables: literal packets for the edge cases, and the
// one-slot-only rule for every encoder.
#include "link/ModuleCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace ModuleCommands;
using Bytes = std::vector<int>;

// The tables differ in packet length: long packets have eight bytes, the other two kinds four.
enum class Table { Long, Cmd, BrkOut };

// Copies a slot into a vector of int, so packets from tables of different array types compare with
// one literal type and a failure prints numbers instead of characters.
Bytes SlotBytes(const MonitorState& state, Table table, int slot) {
  switch (table) {
  case Table::Long:
    return Bytes(state.commands.XmitLongCmds[slot].begin(),
                 state.commands.XmitLongCmds[slot].end());
  case Table::Cmd:
    return Bytes(state.commands.XmitCmds[slot].begin(), state.commands.XmitCmds[slot].end());
  default:
    return Bytes(state.commands.XmitBrkOutCmds[slot].begin(),
                 state.commands.XmitBrkOutCmds[slot].end());
  }
}

// One row of the packet table: set prepares fresh settings, encode runs, and the named slot must
// then equal expected byte for byte, checksum included. A plain number travels low seven bits
// first: 300 is 2 * 128 + 44, so 0x2C then 0x02.
struct PacketCase {
  const char* what;
  std::function<void(Settings&)> set;
  Encoder encode;
  Table table;
  int slot;
  Bytes expected;
};

// Settings start from zero (the program's start), each case sets what it needs.
const std::vector<PacketCase>& Cases() {
  // Built once, on the first call; the rows are only read afterwards.
  static const std::vector<PacketCase> cases = {
      {"four-byte filler",
       [](Settings&) {},
       EncodeCmdFiller,
       Table::Cmd,
       0,
       {0xC0, 0x00, 0x00, 0x40}},
      {"break-out filler",
       [](Settings&) {},
       EncodeBrkOutFiller,
       Table::BrkOut,
       0,
       {0x88, 0x00, 0x00, 0x08}},
      {"0xC2 carries 300",
       [](Settings& s) { s.GateDelayResp = 300; },
       EncodeRespGateDelay,
       Table::Cmd,
       2,
       {0xC2, 0x2C, 0x02, 0x70}},
      {"14-bit 16383",
       [](Settings& s) { s.GateDelayBP3 = 16383; },
       EncodeBP3GateDelay,
       Table::Cmd,
       10,
       {0xCA, 0x7F, 0x7F, 0x48}},
      {"a stored value above 14 bits loses its high bits",
       [](Settings& s) { s.ChgMaxV = 16389; },
       EncodeChgMaxV,
       Table::Cmd,
       13,
       {0xCD, 0x05, 0x00, 0x52}},
      {"a negative stored value keeps 7-bit bytes",
       [](Settings& s) { s.GateDelayBP1 = -1; },
       EncodeBP1GateDelay,
       Table::Cmd,
       35,
       {0xE3, 0x7F, 0x00, 0x62}},
      {"user BP3 zero without its window is 90",
       [](Settings& s) { s.UserBP3Zero = 500; },
       EncodeUserBP3Zero,
       Table::Cmd,
       8,
       {0xC8, 0x5A, 0x00, 0x22}},
      {"user BP3 zero with its window",
       [](Settings& s) {
         // 500 is 3 * 128 + 116, hence 0x74 and 0x03. The row before stores the same 500 but
         // leaves the window off, and the fixed 90 (0x5A) goes out instead.
         s.UserBP3Zero = 500;
         s.UserBP3Window = true;
       },
       EncodeUserBP3Zero,
       Table::Cmd,
       8,
       {0xC8, 0x74, 0x03, 0x3F}},
      {"IBP setup without user BP3, BP3 gate inverted",
       [](Settings& s) { s.GateInvertBP3 = true; },
       EncodeIbpSetup,
       Table::Cmd,
       9,
       {0xC9, 0x74, 0x00, 0x3D}},
      {"IBP setup with user BP3: gain code masked to 5 bits",
       [](Settings& s) {
         s.UserBP3Window = true;
         s.UserBP3GainCode = 37;
         s.UserBP3Gain100 = true;
         s.GateInvertBP1 = true;
         s.GateInvertBP2 = true;
       },
       EncodeIbpSetup,
       Table::Cmd,
       9,
       {0xC9, 0x25, 0x03, 0x71}},
      {"gage factor without a sensor",
       [](Settings& s) { s.Sensor1GF1 = 1000; },
       EncodeIbp1GageFactor1,
       Table::Cmd,
       38,
       {0xE6, 0x00, 0x00, 0x66}},
      {"gage factor of a sensor number outside 1..4",
       [](Settings& s) {
         // Sensor numbers run from 1 to 4, and any other sends a factor of 0. Sensor 1 holds 1000
         // so that falling back to the first sensor would show.
         s.IBP1Sensor = 5;
         s.Sensor1GF1 = 1000;
       },
       EncodeIbp1GageFactor1,
       Table::Cmd,
       38,
       {0xE6, 0x00, 0x00, 0x66}},
      {"GF2 of sensor 3 on IBP2",
       [](Settings& s) {
         // The factor is looked up by the sensor assigned to the channel, not by the channel
         // number. Sensor 2 holds 7 as a decoy; the right answer is 1000, which is 7 * 128 + 104,
         // so 0x68 and 0x07.
         s.IBP2Sensor = 3;
         s.Sensor3GF2 = 1000;
         s.Sensor2GF2 = 7;
       },
       EncodeIbp2GageFactor2,
       Table::Cmd,
       44,
       {0xEC, 0x68, 0x07, 0x5B}},
      {"GF1 of sensor 4 on IBP3",
       [](Settings& s) {
         s.IBP3Sensor = 4;
         s.Sensor4GF1 = 300;
       },
       EncodeIbp3GageFactor1,
       Table::Cmd,
       45,
       {0xED, 0x2C, 0x02, 0x1B}},
      {"T1 heater maximum 30, controlled from T2: no controlling bit",
       [](Settings& s) {
         s.HeatMaxT1 = 30;
         s.HeatModeT1 = 3;
         s.HeatCtrlSource = 1;
       },
       EncodeHeatMode0,
       Table::Cmd,
       48,
       {0xF0, 0x7F, 0x03, 0x72}},
      {"T1 heater maximum 0 gives 7",
       [](Settings& s) { s.HeatCtrlSource = 1; },
       EncodeHeatMode0,
       Table::Cmd,
       48,
       {0xF0, 0x07, 0x00, 0x77}},
      {"FOT4 heater controlling",
       [](Settings& s) {
         s.HeatCtrlSource = 5;
         s.HeatModeFOT4 = 2;
         s.HeatMaxFOT4 = 10;
       },
       EncodeHeatMode5,
       Table::Cmd,
       21,
       {0xD5, 0x2F, 0x06, 0x0A}},
      {"resp setup: Dulix with gain hold available",
       [](Settings& s) {
         s.RespGainHoldAvailable = true;
         s.RespSource = 1;
       },
       EncodeRespSetup,
       Table::Cmd,
       1,
       {0xC1, 0x04, 0x00, 0x45}},
      {"resp setup: Nuvar with gain hold available and held",
       [](Settings& s) {
         // This row and the later one without gain hold differ only in RespGainHoldAvailable, and
         // d1 is 0x0C here against 0x08 there. The held flag counts only when the hardware option
         // is marked available.
         s.RespGainHoldAvailable = true;
         s.RespGainHold = true;
         s.RespSource = 2;
       },
       EncodeRespSetup,
       Table::Cmd,
       1,
       {0xC1, 0x0C, 0x00, 0x4D}},
      {"resp setup: Dulix without gain hold",
       [](Settings& s) { s.RespSource = 1; },
       EncodeRespSetup,
       Table::Cmd,
       1,
       {0xC1, 0x04, 0x00, 0x45}},
      {"resp setup: Nuvar without gain hold, hold ignored",
       [](Settings& s) {
         s.RespSource = 2;
         s.RespGainHold = true;
       },
       EncodeRespSetup,
       Table::Cmd,
       1,
       {0xC1, 0x08, 0x00, 0x49}},
      {"resp setup: every flag",
       [](Settings& s) {
         s.RespSource = 3;
         s.GateInvertResp = s.GateInvertUserResp = s.UserRespSourceNuvar = true;
         s.UserRespToLed = s.UserRespHighPassOff = true;
         s.UserRespGainCode = 8;
         s.UserRespGain100 = s.UserRespFinalX2 = true;
         s.UserRespSlowDisplay = 1;
       },
       EncodeRespSetup,
       Table::Cmd,
       1,
       {0xC1, 0x7F, 0x78, 0x38}},
      {"resp setup: slow display 2 sets no bit",
       [](Settings& s) { s.UserRespSlowDisplay = 2; },
       EncodeRespSetup,
       Table::Cmd,
       1,
       {0xC1, 0x00, 0x00, 0x41}},
      {"NIBP interval 99 with a pending one-shot command",
       [](Settings& s) {
         s.NIBPInterval = 99;
         s.NIBPCmdCountdown = 3;
         s.NIBPChannel = 2;
       },
       EncodeNibpControl,
       Table::Cmd,
       54,
       {0xF6, 0x63, 0x06, 0x5F}},
      {"NIBP every bit",
       [](Settings& s) {
         // The interval 99 (0x63) has d1 to itself. The second data byte is full at 0x7F: four
         // flags, two bits for channel 3 and one for the pending command make seven. The countdown
         // acts as a yes or no, not as a number.
         s.NIBPInterval = 99;
         s.NIBPCmdCountdown = 1;
         s.NIBPChannel = 3;
         s.NIBPStop = s.NIBPAuto = s.NIBPPadTemp = s.NIBPAnimalTemp = true;
       },
       EncodeNibpControl,
       Table::Cmd,
       54,
       {0xF6, 0x63, 0x7F, 0x58}},
      {"PC-alive toggle set",
       [](Settings& s) { s.PcAliveToggle = true; },
       EncodePcAlive,
       Table::Cmd,
       28,
       {0x81, 0x01, 0x00, 0x02}},
      {"pulse-ox setup: threshold byte bit 7 goes into d2",
       [](Settings& s) {
         // A data byte holds seven bits, so 200 (0xC8) is split: 0x48 goes into d1 and the
         // remaining top bit joins the flags in d2.
         s.POXGateThresholdByte = 200;
         s.POXSnapMode = 2;
         s.POXSnapOn = s.POXSimOn = s.POXManualGains = s.GateInvertPOX = true;
       },
       EncodePoxSetup,
       Table::Cmd,
       29,
       {0xDD, 0x48, 0x5D, 0x02}},
      {"pulse-ox setup: snap mode 1, servoed gains",
       [](Settings& s) { s.POXSnapMode = 1; },
       EncodePoxSetup,
       Table::Cmd,
       29,
       {0xDD, 0x00, 0x22, 0x7F}},
      {"pulse-ox control: manual scale, gated to respiration",
       [](Settings& s) {
         s.POXManualScale = true;
         s.POXScale = 7;
         s.CheckPOXrespGated = true;
       },
       EncodePoxControl,
       Table::Cmd,
       33,
       {0xE1, 0x27, 0x7E, 0x06}},
      {"pulse-ox control: the test menu's word is sent as it stands",
       [](Settings& s) {
         // In test mode the word overrides the scale settings, so POXManualScale is set here only
         // to be ignored. 0x1234 is 36 * 128 + 52, sent as 0x34 and 0x24.
         s.POXTestMode = true;
         s.POXManualScale = true;
         s.POXWord = 0x1234;
       },
       EncodePoxControl,
       Table::Cmd,
       33,
       {0xE1, 0x34, 0x24, 0x39}},
      {"capno gates from the ventilator, inverted",
       [](Settings& s) { s.GateCapnoIsVent = s.GateInvertCapno = true; },
       EncodeCapnoSetup,
       Table::Cmd,
       50,
       {0xF2, 0x03, 0x00, 0x75}},
      {"charger mode Li-ion",
       [](Settings& s) { s.ChgMode = 2; },
       EncodeChgMode,
       Table::Cmd,
       19,
       {0xD3, 0x02, 0x00, 0x55}},
      // Break-out box.
      {"gate output bit only: mask high byte 0x40",
       [](Settings& s) { s.BrkOutBits1 = 0x400000; },
       EncodeBrkOut1MaskHi,
       Table::BrkOut,
       16,
       {0x8A, 0x04, 0x40, 0x4E}},
      {"gate output bit only: mask low byte 0",
       [](Settings& s) { s.BrkOutBits1 = 0x400000; },
       EncodeBrkOut1MaskLo,
       Table::BrkOut,
       14,
       {0x8A, 0x02, 0x00, 0x0C}},
      {"gate output bit only: mask middle byte 0",
       [](Settings& s) { s.BrkOutBits1 = 0x400000; },
       EncodeBrkOut1MaskMid,
       Table::BrkOut,
       15,
       {0x8A, 0x03, 0x00, 0x0D}},
      {"mask bit 7 is never sent",
       [](Settings& s) { s.BrkOutBits4 = 0x8080; },
       EncodeBrkOut4MaskLo,
       Table::BrkOut,
       8,
       {0x89, 0x02, 0x00, 0x0B}},
      {"mask bit 15 is never sent",
       [](Settings& s) { s.BrkOutBits4 = 0x8080; },
       EncodeBrkOut4MaskMid,
       Table::BrkOut,
       9,
       {0x89, 0x03, 0x00, 0x0C}},
      {"flags masked to 7 bits",
       [](Settings& s) { s.BrkOutFlags2 = 0xFF; },
       EncodeBrkOut2Flags,
       Table::BrkOut,
       1,
       {0x88, 0x01, 0x7F, 0x08}},
      {"serial source of channel 3",
       [](Settings& s) { s.BrkOutSerial3 = 200; },
       EncodeBrkOut3Serial,
       Table::BrkOut,
       24,
       {0x8B, 0x06, 0x48, 0x59}},
      // Long commands.
      {"R-detect: high-pass order 16, rising edge, automatic blanking",
       [](Settings& s) {
         // The order is sent less 6, so 16 becomes 10, the 0x0A inside 0x5A. The blanking value of
         // 9 is set but does not go out, because automatic blanking is on.
         s.ECGhpOrder = 16;
         s.ECGshape = 3;
         s.ECGautoRefrac = true;
         s.ECGrefrac8ths = 9;
         s.EwinZilraMode = 2;
       },
       EncodeRDetectSetup,
       Table::Long,
       0,
       {0x90, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x06, 0x70}},
      {"R-detect: an order out of range is sent as order - 6, not masked",
       [](Settings& s) { s.ECGhpOrder = 22; },
       EncodeRDetectSetup,
       Table::Long,
       0,
       {0x90, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}},
      {"R-detect: filter off, negative peak",
       [](Settings&) {},
       EncodeRDetectSetup,
       Table::Long,
       0,
       {0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}},
      {"R-detect: thresholds",
       [](Settings& s) {
         // The manual threshold 41 fits one byte, 0x29. The maximum 205 needs two: 128 + 77, sent
         // as 0x4D and 0x01.
         s.ECGmanThresh = 41;
         s.ECGmaxThresh = 205;
         s.ECGautoThresh = true;
         s.ECGshape = 2;
       },
       EncodeRDetectSetup,
       Table::Long,
       0,
       {0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x00, 0x37}},
      {"samples: falling edge drops the positive count, Zilra thresholds",
       [](Settings& s) {
         // Shape 1 uses only the negative sample count, so the 12 is sent as 0, yet both minimum
         // values still go out. In Zilra mode 1 the last two data bytes are the thresholds 73 and
         // 53; the limits of 127 are decoys for those same bytes.
         s.ECGshape = 1;
         s.ECGpSamples = 12;
         s.ECGnSamples = 8;
         s.ECGpMin = 41;
         s.ECGnMin = 20;
         s.EwinZilraMode = 1;
         s.ZilraUpThresh = 73;
         s.ZilraDnThresh = 53;
         s.EwinPlusLimit = s.EwinMinusLimit = 127;
       },
       EncodeRDetectSamples,
       Table::Long,
       1,
       {0x91, 0x00, 0x08, 0x29, 0x14, 0x49, 0x35, 0x54}},
      {"samples: rising edge drops the negative count, window limits",
       [](Settings& s) {
         // With the mode left at 0 those two bytes carry the window limits, and ZilraUpThresh is
         // now the decoy. Shape 3 keeps the 12 and sends the negative count as 0.
         s.ECGshape = 3;
         s.ECGpSamples = 12;
         s.ECGnSamples = 8;
         s.ECGpMin = 41;
         s.ECGnMin = 20;
         s.ZilraUpThresh = 73;
         s.EwinPlusLimit = s.EwinMinusLimit = 127;
       },
       EncodeRDetectSamples,
       Table::Long,
       1,
       {0x91, 0x0C, 0x00, 0x29, 0x14, 0x7F, 0x7F, 0x58}},
      {"ECG gate: inversion 300 from 100 over 900 gives 700",
       [](Settings& s) {
         // The begin is 100 - 300 = -200, and adding one period of 900 gives 700, or 5 * 128 + 60,
         // sent as 0x3C and 0x05.
         s.ECGPeriodTicks = 900;
         s.TinvOn = s.TinvECG = true;
         s.TinvTime = 300;
         s.GateDelayECG = 100;
       },
       EncodeEcgGate,
       Table::Long,
       2,
       {0x92, 0x00, 0x00, 0x3C, 0x05, 0x00, 0x00, 0x53}},
      {"ECG gate: inversion not for the ECG",
       [](Settings& s) {
         // TinvOn alone is not enough: without TinvECG the stored delay of 100 (0x64) goes out
         // unchanged.
         s.ECGPeriodTicks = 900;
         s.TinvOn = true;
         s.TinvTime = 300;
         s.GateDelayECG = 100;
       },
       EncodeEcgGate,
       Table::Long,
       2,
       {0x92, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x76}},
      {"ECG gate: a corrected delay beyond 14 bits is clamped",
       [](Settings& s) {
         // 0 - 100 + 29000 is 28900, above the 14-bit limit of 16383. Dropping the high bits would
         // send 12516, a far earlier gate, so the value is held at the limit and both bytes are
         // 0x7F.
         s.ECGPeriodTicks = 29000;
         s.TinvOn = s.TinvECG = true;
         s.TinvTime = 100;
       },
       EncodeEcgGate,
       Table::Long,
       2,
       {0x92, 0x00, 0x00, 0x7F, 0x7F, 0x00, 0x00, 0x10}},
      {"Zilra gate: no period, stored values despite AutoTrack and inversion",
       [](Settings& s) {
         // With the period still 0 there is nothing to take a percentage of or to wrap around, so
         // 100, 200 and 50 go out as stored although both corrections are enabled.
         s.GateDelayZilra = 100;
         s.GateWidthZilra = 200;
         s.GateEndZilra = 50;
         s.AutoTrackSource = 1;
         s.AutoTrackDlyBon = s.AutoTrackMaxWon = true;
         s.AutoTrackDlyBpct = 10;
         s.AutoTrackMaxWpct = 50;
         s.TinvOn = true;
         s.TinvResp = 1;
         s.TinvTime = 300;
       },
       EncodeZilraGate,
       Table::Long,
       3,
       {0x93, 0x64, 0x00, 0x48, 0x01, 0x32, 0x00, 0x72}},
      {"Zilra gate: AutoTrack 10 % and 50 % of 1800",
       [](Settings& s) {
         // 10 % of 1800 is 180 (0x34, 0x01) and 50 % is 900 (0x04, 0x07). AutoTrack replaces delay
         // and width only, so the end keeps its 50.
         s.ZilraPeriodTicks = 1800;
         s.GateDelayZilra = 100;
         s.GateWidthZilra = 200;
         s.GateEndZilra = 50;
         s.AutoTrackSource = 1;
         s.AutoTrackDlyBon = s.AutoTrackMaxWon = true;
         s.AutoTrackDlyBpct = 10;
         s.AutoTrackMaxWpct = 50;
       },
       EncodeZilraGate,
       Table::Long,
       3,
       {0x93, 0x34, 0x01, 0x04, 0x07, 0x32, 0x00, 0x05}},
      {"Zilra gate: inversion with d = T sends 0 as begin and end",
       [](Settings& s) {
         // Delay and inversion time cancel to exactly 0, and no period is added. Under inversion
         // the end field repeats the corrected begin, so the stored end of 50 is not sent, while
         // the width stays 200.
         s.ZilraPeriodTicks = 900;
         s.GateDelayZilra = 300;
         s.GateWidthZilra = 200;
         s.GateEndZilra = 50;
         s.TinvOn = true;
         s.TinvResp = 1;
         s.TinvTime = 300;
       },
       EncodeZilraGate,
       Table::Long,
       3,
       {0x93, 0x00, 0x00, 0x48, 0x01, 0x00, 0x00, 0x5C}},
      {"aux gate in ms",
       [](Settings& s) {
         // These two are sent in milliseconds with no conversion to counts: 1000 is 7 * 128 + 104,
         // so 0x68 and 0x07.
         s.GateDelayAux = 1000;
         s.GateWidthAux = 50;
       },
       EncodeAuxGate,
       Table::Long,
       4,
       {0x94, 0x68, 0x07, 0x32, 0x00, 0x00, 0x00, 0x35}},
      {"begin masks: bit 7 of a mask is not sent",
       [](Settings& s) {
         // The delay is split into 7-bit halves, but masks are split at the byte boundary and lose
         // bit 7. So 8191 (0x1FFF) goes out as 0x7F and 0x1F, and 0x0180 as 0x00 and 0x01. The two
         // kinds of split must not be mixed up.
         s.EwinRecoveryDelay = 300;
         s.GateEdgeMask = 8191;
         s.GateBeginMask = 0x0180;
       },
       EncodeGateBeginMasks,
       Table::Long,
       5,
       {0x95, 0x2C, 0x02, 0x7F, 0x1F, 0x00, 0x01, 0x62}},
      {"hold, end and reset masks",
       [](Settings& s) {
         s.GateHoldMask = 4096;
         s.GateEndMask = 2048;
         s.GCResetMask = 1024;
       },
       EncodeGateHoldMasks,
       Table::Long,
       6,
       {0x96, 0x00, 0x10, 0x00, 0x08, 0x00, 0x04, 0x32}},
      {"gate options: address payload",
       [](Settings& s) {
         // The last three data bytes have two uses. With SendMonitorAddress set they hold 0 and
         // the two address bytes, and the heater mode set below is left out; otherwise they hold
         // the heater byte and the setpoint.
         s.SendMonitorAddress = true;
         s.GateOutOn = s.GateEdgeOn = s.EwinRecoveryAuto = s.GateInvertZilra = true;
         s.GateCount = 1;
         s.QuomarAddrHi = 2;
         s.QuomarAddrLo = 16;
         s.HeatModeT1 = 1;
       },
       EncodeGateOptions,
       Table::Long,
       7,
       {0x97, 0x18, 0x03, 0x01, 0x00, 0x02, 0x10, 0x45}},
      {"gate options: heater payload, mode 1 maximum 30",
       [](Settings& s) {
         // The setpoint 6660 is 52 * 128 + 4, sent as 0x04 and 0x34. The address byte of 16 is set
         // only to show that it stays out of this payload.
         s.HeatModeT1 = 1;
         s.HeatMaxT1 = 30;
         s.HeatSetpointT1 = 6660;
         s.QuomarAddrLo = 16;
       },
       EncodeGateOptions,
       Table::Long,
       7,
       {0x97, 0x00, 0x00, 0x00, 0x7D, 0x04, 0x34, 0x4C}},
      {"gate options: heater payload, mode 2 maximum 30",
       [](Settings& s) {
         s.HeatModeT1 = 2;
         s.HeatMaxT1 = 30;
         s.HeatSetpointT1 = 6660;
       },
       EncodeGateOptions,
       Table::Long,
       7,
       {0x97, 0x00, 0x00, 0x00, 0x7F, 0x04, 0x34, 0x4E}},
      {"gate options: heater mode 0 gives 1, every flag, count masked",
       [](Settings& s) {
         // The thirteen flags fill seven bits of d1 and six of d2. The count 200 keeps its low
         // seven bits, 72 (0x48). Heater mode is still 0, so the maximum of 30 is not sent and the
         // heater byte is just 1.
         s.HeatMaxT1 = 30;
         s.GateAuxIsFO = s.GateInvertAux = s.GateInvertFOAux = s.GateOutOn = true;
         s.GateEdgeOn = s.GateOutInvert = s.GateFOOutInvert = true;
         s.EwinRecoveryAuto = s.GateInvertZilra = s.GateCountOn = s.GCResetOn = true;
         s.GCResetHigh = s.GateFlagSpare = true;
         s.GateCount = 200;
       },
       EncodeGateOptions,
       Table::Long,
       7,
       {0x97, 0x7F, 0x3F, 0x48, 0x01, 0x00, 0x00, 0x1E}},
      {"gate options: heater mode 3 gives 3",
       [](Settings& s) {
         s.HeatModeT1 = 3;
         s.HeatMaxT1 = 30;
       },
       EncodeGateOptions,
       Table::Long,
       7,
       {0x97, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x1A}},
      // Respiration gate slots with AutoTrack and inversion.
      {"Mavo inversion with d = T - P sends P as begin",
       [](Settings& s) {
         // 100 - 1000 is -900, exactly one period below zero. A negative difference wraps into 1
         // to P rather than 0 to P - 1, so the begin is 900 (0x04, 0x07) and not 0.
         s.RespPeriodTicks = 900;
         s.TinvOn = true;
         s.TinvResp = 2;
         s.TinvTime = 1000;
         s.GateDelayResp = 100;
         s.GateEndResp = 77;
       },
       EncodeRespGateDelay,
       Table::Cmd,
       2,
       {0xC2, 0x04, 0x07, 0x4D}},
      {"Mavo inversion: the end slot carries the corrected begin",
       [](Settings& s) {
         // Same settings as the row above, encoded for the end slot: it repeats the begin of 900
         // and ignores the stored 77. A change to the begin arithmetic therefore has to reach both
         // slots.
         s.RespPeriodTicks = 900;
         s.TinvOn = true;
         s.TinvResp = 2;
         s.TinvTime = 1000;
         s.GateDelayResp = 100;
         s.GateEndResp = 77;
       },
       EncodeRespGateEnd,
       Table::Cmd,
       4,
       {0xC4, 0x04, 0x07, 0x4F}},
      {"Mavo without inversion: the end slot keeps GateEndResp under AutoTrack",
       [](Settings& s) {
         // AutoTrack alone moves the begin to 90 but not the end, so the stored 77 (0x4D) is sent.
         // Only inversion replaces it.
         s.RespPeriodTicks = 900;
         s.AutoTrackSource = 2;
         s.AutoTrackDlyBon = true;
         s.AutoTrackDlyBpct = 10;
         s.GateEndResp = 77;
       },
       EncodeRespGateEnd,
       Table::Cmd,
       4,
       {0xC4, 0x4D, 0x00, 0x11}},
      {"Mavo AutoTrack begin delay, then inversion of it",
       [](Settings& s) {
         // The order matters: AutoTrack first replaces the stored 5 with 180, then inversion
         // subtracts 80 from that result, giving 100 (0x64).
         s.RespPeriodTicks = 1800;
         s.AutoTrackSource = 2;
         s.AutoTrackDlyBon = true;
         s.AutoTrackDlyBpct = 10; // 180
         s.TinvOn = true;
         s.TinvResp = 2;
         s.TinvTime = 80; // 100
         s.GateDelayResp = 5;
       },
       EncodeRespGateDelay,
       Table::Cmd,
       2,
       {0xC2, 0x64, 0x00, 0x26}},
      {"user resp AutoTrack 25 % of 1234 is 309",
       [](Settings& s) {
         // 25 % of 1234 is 308.5, which rounds up to 309, or 2 * 128 + 53.
         s.UserRespPeriodTicks = 1234;
         s.AutoTrackSource = 3;
         s.AutoTrackDlyBon = true;
         s.AutoTrackDlyBpct = 25;
         s.GateDelayUserResp = 5;
       },
       EncodeUserRespGateDelay,
       Table::Cmd,
       5,
       {0xC5, 0x35, 0x02, 0x7C}},
      {"user resp AutoTrack 50 % of 1234 is 617",
       [](Settings& s) {
         s.UserRespPeriodTicks = 1234;
         s.AutoTrackSource = 3;
         s.AutoTrackMaxWon = true;
         s.AutoTrackMaxWpct = 50;
         s.GateWidthUserResp = 6;
       },
       EncodeUserRespGateWidth,
       Table::Cmd,
       6,
       {0xC6, 0x69, 0x04, 0x33}},
      {"a long breath's width is clamped to 14 bits, never wrapped short",
       [](Settings& s) {
         // The full period of 29490 exceeds 14 bits; masking would leave 13106, less than half of
         // it. The limit 16383 is sent instead.
         s.UserRespPeriodTicks = 29490;
         s.AutoTrackSource = 3;
         s.AutoTrackMaxWon = true;
         s.AutoTrackMaxWpct = 100;
       },
       EncodeUserRespGateWidth,
       Table::Cmd,
       6,
       {0xC6, 0x7F, 0x7F, 0x44}},
      {"AutoTrack for user resp leaves the Mavo slots alone",
       [](Settings& s) {
         s.RespPeriodTicks = 1234;
         s.UserRespPeriodTicks = 1234;
         s.AutoTrackSource = 3;
         s.AutoTrackDlyBon = true;
         s.AutoTrackDlyBpct = 25;
         s.GateDelayResp = 5;
       },
       EncodeRespGateDelay,
       Table::Cmd,
       2,
       {0xC2, 0x05, 0x00, 0x47}},
  };
  return cases;
}

TEST(ModuleCommands, EdgeCasePackets) {
  for (const PacketCase& c : Cases()) {
    // Each row starts from a fresh state, so no setting leaks from one row into the next.
    MonitorState state;
    c.set(state.settings);
    c.encode(state);
    EXPECT_EQ(SlotBytes(state, c.table, c.slot), c.expected) << c.what;
  }
}

TEST(ModuleCommands, AutoTrackLeavesZilraAndMavoSlotsForUserResp) {
  MonitorState state;
  Settings& s = state.settings;
  // All three periods are the same and non-zero, so the source number is the only thing that can
  // decide which slots AutoTrack changes.
  s.ZilraPeriodTicks = s.RespPeriodTicks = s.UserRespPeriodTicks = 1234;
  s.AutoTrackSource = 3;
  s.AutoTrackDlyBon = s.AutoTrackMaxWon = true;
  s.AutoTrackDlyBpct = 25;
  s.AutoTrackMaxWpct = 50;
  s.GateDelayZilra = s.GateDelayResp = 5;
  s.GateWidthZilra = s.GateWidthResp = 6;
  BuildAllSlots(state);
  EXPECT_EQ(SlotBytes(state, Table::Long, 3), (Bytes{0x93, 5, 0, 6, 0, 0, 0, 0x1E}));
  EXPECT_EQ(SlotBytes(state, Table::Cmd, 2), (Bytes{0xC2, 5, 0, 0x47}));
  EXPECT_EQ(SlotBytes(state, Table::Cmd, 3), (Bytes{0xC3, 6, 0, 0x49}));
  EXPECT_EQ(SlotBytes(state, Table::Cmd, 4), (Bytes{0xC4, 0, 0, 0x44}));
  EXPECT_EQ(SlotBytes(state, Table::Cmd, 5), (Bytes{0xC5, 0x35, 0x02, 0x7C}));
  EXPECT_EQ(SlotBytes(state, Table::Cmd, 6), (Bytes{0xC6, 0x69, 0x04, 0x33}));
  EXPECT_EQ(SlotBytes(state, Table::Cmd, 7), (Bytes{0xC7, 0, 0, 0x47}));
}

// A difference d - t that is not negative is kept, as in 500 - 300 = 200. A negative one is
// wrapped by the period: 0 - 2000 over 900 leaves -200, then 700. The last row shows the limit of
// 16383.
TEST(ModuleCommands, CorrectionArithmetic) {
  struct Case {
    std::int32_t d, t, p, expected;
  };
  for (const Case& c :
       {Case{100, 300, 900, 700}, Case{300, 300, 900, 0}, Case{100, 1000, 900, 900},
        Case{500, 300, 900, 200}, Case{0, 2000, 900, 700}, Case{0, 100, 29000, 16383}}) {
    EXPECT_EQ(InversionCorrection(c.d, c.t, c.p), c.expected) << c.d << " " << c.t;
  }
  // Period times percent, plus 50, then divided by 100 with the fraction dropped: 1234 * 25 + 50
  // is 30900, giving 309. Results are held between 0 and 16383, as the last two checks show.
  EXPECT_EQ(AutoTrackValue(1800, 10.0f), 180);
  EXPECT_EQ(AutoTrackValue(1234, 25.0f), 309);
  EXPECT_EQ(AutoTrackValue(1000, 0.05f), 1); // 50 + 50 = 100
  EXPECT_EQ(AutoTrackValue(1000, 0.0f), 0);  // 50 rounds to 50, / 100 = 0
  EXPECT_EQ(AutoTrackValue(30, 5.0f), 2);    // 200 / 100
  EXPECT_EQ(AutoTrackValue(29490, 100.0f), 16383);
  EXPECT_EQ(AutoTrackValue(1000, -50.0f), 0);
}

TEST(ModuleCommands, PoxTestModeKeepsTheWordTxTicSet) {
  MonitorState state;
  state.settings.POXTestMode = true;
  state.settings.POXWord = 0x1234;
  EncodePoxControl(state);
  EXPECT_EQ(state.settings.POXWord, 0x1234);
  state.settings.POXTestMode = false;
  // The encoder also writes settings: outside test mode it rebuilds POXWord from the other fields,
  // replacing the 0x1234. Test mode must therefore be on before the encoder runs if a word is to
  // survive.
  EncodePoxControl(state);
  EXPECT_EQ(state.settings.POXWord, 0x1F00);
}

// Joins a map entry to its table and position, so one loop can walk all three tables.
struct SlotRef {
  Table table;
  int slot;
  SlotEncoder entry;
};

// The index in each map is also the slot number in its table, which is what lets the test below
// compare the slot an encoder wrote with the one the map assigns it.
std::vector<SlotRef> AllSlots() {
  std::vector<SlotRef> all;
  for (int i = 0; i < CommandTables::kLongSlots; ++i)
    all.push_back({Table::Long, i, LongSlotMap()[i]});
  for (int i = 0; i < CommandTables::kCmdSlots; ++i)
    all.push_back({Table::Cmd, i, CmdSlotMap()[i]});
  for (int i = 0; i < CommandTables::kBrkOutSlots; ++i)
    all.push_back({Table::BrkOut, i, BrkOutSlotMap()[i]});
  return all;
}

// 0xEE lies above 0x7F, so no valid data byte or checksum can match it. It does equal the command
// byte of slot 46 (0xC0 + 46), so a slot is judged by all its bytes, not by the first.
void FillSentinel(CommandTables& t) {
  for (auto& p : t.XmitLongCmds)
    p.fill(0xEE);
  for (auto& p : t.XmitCmds)
    p.fill(0xEE);
  for (auto& p : t.XmitBrkOutCmds)
    p.fill(0xEE);
}

// Every encoder rewrites its own slot whole (command, sub-command, 7-bit data, checksum)
// and no other, from settings at their extremes.
TEST(ModuleCommands, EachEncoderOwnsExactlyItsSlot) {
  const std::vector<SlotRef> all = AllSlots();
  // 8 long, 55 short and 25 break-out slots. A changed table size stops the test here, so this
  // total has to follow when a slot is added.
  ASSERT_EQ(all.size(), 88u); // 86 encoders and two fillers
  MonitorState extreme;
  Settings& s = extreme.settings;
  s.UserBP3Window = s.RespGainHoldAvailable = s.TinvOn = s.TinvECG = true;
  s.GateDelayResp = s.GateEndZilra = s.ChgMaxV = s.HeatSetpointT1 = 32767;
  // -1 sets every bit of a mask, so a split that forgets to cut to seven bits would produce a byte
  // of 0x80 or more.
  s.GateEdgeMask = s.GCResetMask = -1;
  s.BrkOutBits1 = s.BrkOutBits2 = s.BrkOutBits3 = s.BrkOutBits4 = -1;
  s.BrkOutFlags3 = s.BrkOutDAC4 = s.BrkOutSerial2 = 255;
  s.POXGateThresholdByte = 255;
  // An order below 6 makes order - 6 negative, which must still end up as a 7-bit byte.
  s.ECGhpOrder = 3;
  s.HeatModeT1 = 7;
  s.ECGPeriodTicks = s.RespPeriodTicks = 29490;
  s.TinvTime = -5;
  for (const MonitorState& base : {MonitorState{}, extreme}) {
    for (const SlotRef& target : all) {
      // Settings come from the base, but the tables are refilled for every encoder, so a stray
      // write can be blamed on the one that made it.
      MonitorState state = base;
      FillSentinel(state.commands);
      target.entry.encode(state);
      for (const SlotRef& other : all) {
        const Bytes bytes = SlotBytes(state, other.table, other.slot);
        if (other.table != target.table || other.slot != target.slot) {
          // Every other slot in all three tables must still hold nothing but the filler.
          EXPECT_EQ(bytes, Bytes(bytes.size(), 0xEE))
              << target.entry.name << " wrote " << other.entry.name;
          continue;
        }
        EXPECT_EQ(bytes[0], target.entry.command) << target.entry.name;
        // Break-out slots after the filler come in groups of six sharing a command, told apart by
        // a sub-command from 1 to 6: slot 14 has 2, slot 24 has 6. Slot 0 has no sub-command to
        // check.
        if (target.table == Table::BrkOut && target.slot > 0) {
          EXPECT_EQ(bytes[1], (target.slot - 1) % 6 + 1) << target.entry.name;
        }
        int sum = 0;
        // The sum covers the command byte and the data but stops before the checksum itself. Only
        // the command may have its top bit set, so the 7-bit check skips index 0.
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
          sum += bytes[i];
          if (i > 0) {
            EXPECT_LT(bytes[i], 0x80) << target.entry.name << " byte " << i;
          }
        }
        EXPECT_EQ(bytes.back(), sum & 0x7F) << target.entry.name;
      }
    }
  }
}

TEST(ModuleCommands, SlotMapCommandBytes) {
  for (int i = 0; i < CommandTables::kLongSlots; ++i)
    EXPECT_EQ(LongSlotMap()[i].command, 0x90 + i);
  // Slot 28 breaks the 0xC0 + slot pattern: it sends 0x81 where the pattern would give 0xDC.
  for (int i = 0; i < CommandTables::kCmdSlots; ++i)
    EXPECT_EQ(CmdSlotMap()[i].command, i == 28 ? 0x81 : 0xC0 + i) << i;
  // Starts at 1 because slot 0 is the filler, which shares 0x88 with the first group. Slots 1 to 6
  // give 0x88 and slots 19 to 24 give 0x8B.
  for (int i = 1; i < CommandTables::kBrkOutSlots; ++i)
    EXPECT_EQ(BrkOutSlotMap()[i].command, 0x88 + (i - 1) / 6) << i;
  // Dialog channels 2, 4, 1, 3 ride on 0x88..0x8B.
  EXPECT_EQ(BrkOutSlot(2, kBrkOutFlags), 1);
  EXPECT_EQ(BrkOutSlot(2, kBrkOutSerial), 6);
  EXPECT_EQ(BrkOutSlot(4, kBrkOutFlags), 7);
  EXPECT_EQ(BrkOutSlot(1, kBrkOutFlags), 13);
  EXPECT_EQ(BrkOutSlot(3, kBrkOutMaskHi), 22);
  // A channel outside 1 to 4 or a sub-command outside 1 to 6 yields 0. That is the filler's slot,
  // so callers must read 0 as no slot and not write to it.
  EXPECT_EQ(BrkOutSlot(0, kBrkOutFlags), 0);
  EXPECT_EQ(BrkOutSlot(5, kBrkOutFlags), 0);
  EXPECT_EQ(BrkOutSlot(1, 7), 0);
  EXPECT_STREQ(BrkOutSlotMap()[13].name, "EncodeBrkOut1Flags");
  EXPECT_STREQ(BrkOutSlotMap()[6].name, "EncodeBrkOut2Serial");
  EXPECT_STREQ(BrkOutSlotMap()[22].name, "EncodeBrkOut3MaskHi");
}

TEST(ModuleCommands, EncodeBrkOutOutOfRangeChangesNothing) {
  MonitorState state;
  FillSentinel(state.commands);
  const CommandTables before = state.commands;
  // The four calls step just past each end of both ranges. The filler in slot 0 must stay
  // untouched too, although the slot lookup answers 0 for such arguments.
  EncodeBrkOut(state, 0, kBrkOutFlags);
  EncodeBrkOut(state, 5, kBrkOutFlags);
  EncodeBrkOut(state, 1, 0);
  EncodeBrkOut(state, 1, 7);
  EXPECT_EQ(state.commands.XmitBrkOutCmds, before.XmitBrkOutCmds);
}

TEST(ModuleCommands, BuildAllSlotsNeverLeavesAnUnsendablePacket) {
  MonitorState state;
  BuildAllSlots(state);
  // Slot 0 is left out because 0xC0 is its proper command. Anywhere else 0xC0 would be a filler,
  // and 0xDC would mean that slot 28 had followed the general pattern.
  for (int i = 1; i < CommandTables::kCmdSlots; ++i) {
    EXPECT_NE(state.commands.XmitCmds[i][0], 0xC0) << i;
    EXPECT_NE(state.commands.XmitCmds[i][0], 0xDC) << i;
  }
  EXPECT_EQ(state.commands.XmitCmds[28][0], 0x81);
}

} // namespace
