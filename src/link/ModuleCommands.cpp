/*
 * Turns the settings in MonitorState into sealed packets that wait in state.commands for the
 * transmit cycle; nothing is sent from here. There are three sets, long, ordinary and break-out,
 * and an encoder writes one fixed slot of one set, masking its data to seven bits and adding a
 * checksum. Change the setting first and call its encoder afterwards, because a packet keeps its
 * old bytes until it is encoded again. BuildAllSlots fills the three sets from the slot tables,
 * and EncodeCommand rebuilds a single ordinary packet found by its command byte.
 */
#include "link/ModuleCommands.h"

#include "base/Format.h"

#include <algorithm>

namespace ModuleCommands {
namespace {

// The most that two seven-bit data bytes can carry: 127 x 128 + 127.
constexpr std::int32_t kMax14 = 16383;

// Keeps bit 7 clear in data bytes, so that only command bytes, which are 0x80 or higher, have it
// set. A larger value loses its upper bits silently: 200 becomes 72.
constexpr std::uint8_t Low7(std::int32_t v) {
  return static_cast<std::uint8_t>(v & 0x7F);
}

// Integer division truncates toward zero, as the module's protocol was defined.
constexpr std::int32_t High14(std::int32_t v) {
  // 300 gives 2 here and 44 in Low7, and 2 x 128 + 44 = 300. A shift would differ for negatives:
  // -1 gives 0 here but would give -1.
  return v / 128;
}
// A mask's upper byte, of which Low7 then keeps bits 8-14. 0x0180 goes out as 0 and 1: bit 8
// arrives, bit 7 does not.
constexpr std::int32_t MaskMid(std::int32_t m) {
  return m / 256;
}

// The last byte is the sum of all the bytes before it, command included, cut to seven bits.
// Command 0xCA with data 44 and 2 gives 202 + 44 + 2 = 248, sent as 120. Call it last, since a
// byte changed afterwards would no longer match the sum.
template <std::size_t N> void Seal(std::array<std::uint8_t, N>& packet) {
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < N; ++i)
    sum += packet[i];
  packet[N - 1] = static_cast<std::uint8_t>(sum & 0x7F);
}

// The slot number alone decides the command byte, through the slot table, so a wrong slot sends
// the data under another command. The sum's place starts as 0 and is filled by Seal.
void Put(MonitorState& state, int slot, std::int32_t d1, std::int32_t d2) {
  CommandPacket& p = state.commands.XmitCmds[slot];
  p = {CmdSlotMap()[slot].command, Low7(d1), Low7(d2), 0};
  Seal(p);
}

void Put14(MonitorState& state, int slot, std::int32_t v) {
  Put(state, slot, v, High14(v));
}

// Lays out the command, six data bytes and the checksum. Data is masked here, so callers pass a
// value's low part whole and only have to divide for its high part.
void PutLong(MonitorState& state, int slot, const std::array<std::int32_t, 6>& d) {
  LongCommandPacket& p = state.commands.XmitLongCmds[slot];
  p[0] = LongSlotMap()[slot].command;
  for (int i = 0; i < 6; ++i)
    p[i + 1] = Low7(d[i]);
  Seal(p);
}

// Three 14-bit values in d1-d2, d3-d4, d5-d6.
void PutLong14(MonitorState& state, int slot, std::int32_t a, std::int32_t b, std::int32_t c) {
  PutLong(state, slot, {a, High14(a), b, High14(b), c, High14(c)});
}

// Three masks split into bits 0-6 and 8-14; bit 7 is never sent.
void PutLongMasks(MonitorState& state, int slot, std::int32_t a, std::int32_t b, std::int32_t c) {
  PutLong(state, slot, {a, MaskMid(a), b, MaskMid(b), c, MaskMid(c)});
}

// XmitCmds slots that carry one setting whole, as a 14-bit value.
struct ValueSlot {
  int slot;
  std::int16_t Settings::*setting;
};
// A row's slot must be the place of the matching encoder in kCmdMap: GateDelayBP3 has slot 10,
// whose command there is 0xCA. Only plain settings belong here; one that is corrected, combined or
// chosen by a condition needs an encoder of its own.
constexpr ValueSlot kValueSlots[] = {
    {10, &Settings::GateDelayBP3},     {11, &Settings::GateWidthBP3},
    {12, &Settings::GateEndBP3},       {13, &Settings::ChgMaxV},
    {14, &Settings::ChgHoldV},         {15, &Settings::ChgRestartV},
    {16, &Settings::ChgLowV},          {17, &Settings::ChgMaxI},
    {18, &Settings::ChgMinI},          {20, &Settings::HeatSetpointFOT4},
    {22, &Settings::HeatSetpointFOT3}, {24, &Settings::HeatSetpointFOT2},
    {26, &Settings::HeatSetpointFOT1}, {30, &Settings::GateDelayPOX},
    {31, &Settings::GateWidthPOX},     {32, &Settings::GateEndPOX},
    {34, &Settings::POXGateThreshold}, {35, &Settings::GateDelayBP1},
    {36, &Settings::GateWidthBP1},     {37, &Settings::GateEndBP1},
    {40, &Settings::GateDelayBP2},     {41, &Settings::GateWidthBP2},
    {42, &Settings::GateEndBP2},       {47, &Settings::HeatSetpointT1},
    {49, &Settings::AbsPressCal},      {51, &Settings::GateDelayCapno},
    {52, &Settings::GateWidthCapno},   {53, &Settings::GateEndCapno},
};

// Runs at compile time for the encoders below. 0 can mean "no row" because slot 0 holds the filler
// and carries no setting.
constexpr int ValueSlotOf(std::int16_t Settings::*setting) {
  for (const ValueSlot& row : kValueSlots)
    if (row.setting == setting) return row.slot;
  return 0;
}

// The encoder of a value slot: its row's setting in d1-d2.
template <std::int16_t Settings::*Setting> void EncodeValue(MonitorState& state) {
  constexpr int slot = ValueSlotOf(Setting);
  static_assert(slot > 0, "a value encoder's setting needs its row in kValueSlots");
  // The setting is sent as stored, without a clamp. Two seven-bit bytes wrap above 16383, so 16384
  // would go out as 0 and 0.
  Put14(state, slot, state.settings.*Setting);
}

} // namespace

constexpr Encoder EncodeBP3GateDelay = EncodeValue<&Settings::GateDelayBP3>;
constexpr Encoder EncodeBP3GateWidth = EncodeValue<&Settings::GateWidthBP3>;
constexpr Encoder EncodeBP3GateEnd = EncodeValue<&Settings::GateEndBP3>;
constexpr Encoder EncodeChgMaxV = EncodeValue<&Settings::ChgMaxV>;
constexpr Encoder EncodeChgHoldV = EncodeValue<&Settings::ChgHoldV>;
constexpr Encoder EncodeChgRestartV = EncodeValue<&Settings::ChgRestartV>;
constexpr Encoder EncodeChgLowV = EncodeValue<&Settings::ChgLowV>;
constexpr Encoder EncodeChgMaxI = EncodeValue<&Settings::ChgMaxI>;
constexpr Encoder EncodeChgMinI = EncodeValue<&Settings::ChgMinI>;
// The digit in a heat encoder's name is the HeatCtrlSource number its mode packet compares with,
// one more than the FOT number: FOT4 is 5 and FOT1 is 2, while T1 is 0.
constexpr Encoder EncodeHeatSetpoint5 = EncodeValue<&Settings::HeatSetpointFOT4>;
constexpr Encoder EncodeHeatSetpoint4 = EncodeValue<&Settings::HeatSetpointFOT3>;
constexpr Encoder EncodeHeatSetpoint3 = EncodeValue<&Settings::HeatSetpointFOT2>;
constexpr Encoder EncodeHeatSetpoint2 = EncodeValue<&Settings::HeatSetpointFOT1>;
constexpr Encoder EncodePoxGateDelay = EncodeValue<&Settings::GateDelayPOX>;
constexpr Encoder EncodePoxGateWidth = EncodeValue<&Settings::GateWidthPOX>;
constexpr Encoder EncodePoxGateEnd = EncodeValue<&Settings::GateEndPOX>;
constexpr Encoder EncodePoxGateThreshold = EncodeValue<&Settings::POXGateThreshold>;
constexpr Encoder EncodeBP1GateDelay = EncodeValue<&Settings::GateDelayBP1>;
constexpr Encoder EncodeBP1GateWidth = EncodeValue<&Settings::GateWidthBP1>;
constexpr Encoder EncodeBP1GateEnd = EncodeValue<&Settings::GateEndBP1>;
constexpr Encoder EncodeBP2GateDelay = EncodeValue<&Settings::GateDelayBP2>;
constexpr Encoder EncodeBP2GateWidth = EncodeValue<&Settings::GateWidthBP2>;
constexpr Encoder EncodeBP2GateEnd = EncodeValue<&Settings::GateEndBP2>;
constexpr Encoder EncodeHeatSetpoint0 = EncodeValue<&Settings::HeatSetpointT1>;
constexpr Encoder EncodeAbsPressCal = EncodeValue<&Settings::AbsPressCal>;
constexpr Encoder EncodeCapnoGateDelay = EncodeValue<&Settings::GateDelayCapno>;
constexpr Encoder EncodeCapnoGateWidth = EncodeValue<&Settings::GateWidthCapno>;
constexpr Encoder EncodeCapnoGateEnd = EncodeValue<&Settings::GateEndCapno>;

namespace {

// The results are added up to form a byte, which equals OR-ing them only while each bit is used
// once in that byte and the fields beside it stay within their own bits.
constexpr int Flag(bool on, int bit) {
  return on ? bit : 0;
}

// The delay, width and end that go to the module, after any AutoTrack or inversion change to the
// stored settings.
struct GateTiming {
  std::int32_t delay, width, end;
};

// Starts from the source's stored timing, lets AutoTrack replace delay and width, then applies
// inversion to the resulting delay. With period 1800, a 25 % AutoTrack delay gives 450; an
// inversion time of 600 then moves it to 1800 - 150 = 1650. Reversing the two steps would let
// AutoTrack overwrite the corrected delay.
GateTiming RespGateTiming(const Settings& s, int source) {
  std::int32_t period = 0;
  GateTiming t{};
  switch (source) {
  case kZilra:
    period = s.ZilraPeriodTicks;
    t = {s.GateDelayZilra, s.GateWidthZilra, s.GateEndZilra};
    break;
  case kMavo:
    period = s.RespPeriodTicks;
    t = {s.GateDelayResp, s.GateWidthResp, s.GateEndResp};
    break;
  default:
    period = s.UserRespPeriodTicks;
    t = {s.GateDelayUserResp, s.GateWidthUserResp, s.GateEndUserResp};
    break;
  }
  // Both adjustments are computed from the period, so until one has been measured the stored
  // timing goes out unchanged.
  if (period <= 0) return t;
  if (s.AutoTrackSource == source) {
    if (s.AutoTrackDlyBon) t.delay = AutoTrackValue(period, s.AutoTrackDlyBpct);
    if (s.AutoTrackMaxWon) t.width = AutoTrackValue(period, s.AutoTrackMaxWpct);
  }
  // Inversion puts the end at the corrected delay and leaves the width alone. The delay and end
  // packets must therefore be encoded again together.
  if (s.TinvOn && s.TinvResp == source) {
    t.delay = InversionCorrection(t.delay, s.TinvTime, period);
    t.end = t.delay;
  }
  return t;
}

void PutHeatMode(MonitorState& state, int slot, int source, std::int32_t maxHeat,
                 std::int32_t mode) {
  // The maximum sits above three set bits in the first byte, so 10 gives 47, and 30 is the highest
  // that fits, giving 127. The second byte holds the mode in bits 0-1 and, in bit 2, whether this
  // heater is the control source.
  Put(state, slot, 4 * maxHeat + 7, (mode & 3) + Flag(state.settings.HeatCtrlSource == source, 4));
}

// Gage factor of the sensor (1..4) plugged into a channel; 0 with none or another value.
std::int32_t GageFactor(const Settings& s, std::int32_t sensor, bool second) {
  switch (sensor) {
  case 1:
    return second ? s.Sensor1GF2 : s.Sensor1GF1;
  case 2:
    return second ? s.Sensor2GF2 : s.Sensor2GF1;
  case 3:
    return second ? s.Sensor3GF2 : s.Sensor3GF1;
  case 4:
    return second ? s.Sensor4GF2 : s.Sensor4GF1;
  default:
    return 0;
  }
}

// Dialog channel 1..4 -> its break-out command byte.
constexpr std::uint8_t kBrkOutCommand[5] = {0, 0x8A, 0x88, 0x8B, 0x89};

// A row's place is its slot, and the encoders name that slot by a literal number. Moving a row
// means changing its encoder too, or the packet would carry another row's command.
constexpr std::array<SlotEncoder, CommandTables::kLongSlots> kLongMap = {{
    {0x90, EncodeRDetectSetup, "EncodeRDetectSetup"},
    {0x91, EncodeRDetectSamples, "EncodeRDetectSamples"},
    {0x92, EncodeEcgGate, "EncodeEcgGate"},
    {0x93, EncodeZilraGate, "EncodeZilraGate"},
    {0x94, EncodeAuxGate, "EncodeAuxGate"},
    {0x95, EncodeGateBeginMasks, "EncodeGateBeginMasks"},
    {0x96, EncodeGateHoldMasks, "EncodeGateHoldMasks"},
    {0x97, EncodeGateOptions, "EncodeGateOptions"},
}};

// The place of a row is its slot, and its command is 0xC0 plus that slot: slot 10 is 0xCA. Slot 28
// is the exception, with 0x81. The encoders and kValueSlots use these positions as numbers, so a
// row cannot be inserted or moved on its own.
constexpr std::array<SlotEncoder, CommandTables::kCmdSlots> kCmdMap = {{
    {0xC0, EncodeCmdFiller, "EncodeCmdFiller"},
    {0xC1, EncodeRespSetup, "EncodeRespSetup"},
    {0xC2, EncodeRespGateDelay, "EncodeRespGateDelay"},
    {0xC3, EncodeRespGateWidth, "EncodeRespGateWidth"},
    {0xC4, EncodeRespGateEnd, "EncodeRespGateEnd"},
    {0xC5, EncodeUserRespGateDelay, "EncodeUserRespGateDelay"},
    {0xC6, EncodeUserRespGateWidth, "EncodeUserRespGateWidth"},
    {0xC7, EncodeUserRespGateEnd, "EncodeUserRespGateEnd"},
    {0xC8, EncodeUserBP3Zero, "EncodeUserBP3Zero"},
    {0xC9, EncodeIbpSetup, "EncodeIbpSetup"},
    {0xCA, EncodeBP3GateDelay, "EncodeBP3GateDelay"},
    {0xCB, EncodeBP3GateWidth, "EncodeBP3GateWidth"},
    {0xCC, EncodeBP3GateEnd, "EncodeBP3GateEnd"},
    {0xCD, EncodeChgMaxV, "EncodeChgMaxV"},
    {0xCE, EncodeChgHoldV, "EncodeChgHoldV"},
    {0xCF, EncodeChgRestartV, "EncodeChgRestartV"},
    {0xD0, EncodeChgLowV, "EncodeChgLowV"},
    {0xD1, EncodeChgMaxI, "EncodeChgMaxI"},
    {0xD2, EncodeChgMinI, "EncodeChgMinI"},
    {0xD3, EncodeChgMode, "EncodeChgMode"},
    {0xD4, EncodeHeatSetpoint5, "EncodeHeatSetpoint5"},
    {0xD5, EncodeHeatMode5, "EncodeHeatMode5"},
    {0xD6, EncodeHeatSetpoint4, "EncodeHeatSetpoint4"},
    {0xD7, EncodeHeatMode4, "EncodeHeatMode4"},
    {0xD8, EncodeHeatSetpoint3, "EncodeHeatSetpoint3"},
    {0xD9, EncodeHeatMode3, "EncodeHeatMode3"},
    {0xDA, EncodeHeatSetpoint2, "EncodeHeatSetpoint2"},
    {0xDB, EncodeHeatMode2, "EncodeHeatMode2"},
    {0x81, EncodePcAlive, "EncodePcAlive"}, // 0xDC is never sent
    {0xDD, EncodePoxSetup, "EncodePoxSetup"},
    {0xDE, EncodePoxGateDelay, "EncodePoxGateDelay"},
    {0xDF, EncodePoxGateWidth, "EncodePoxGateWidth"},
    {0xE0, EncodePoxGateEnd, "EncodePoxGateEnd"},
    {0xE1, EncodePoxControl, "EncodePoxControl"},
    {0xE2, EncodePoxGateThreshold, "EncodePoxGateThreshold"},
    {0xE3, EncodeBP1GateDelay, "EncodeBP1GateDelay"},
    {0xE4, EncodeBP1GateWidth, "EncodeBP1GateWidth"},
    {0xE5, EncodeBP1GateEnd, "EncodeBP1GateEnd"},
    {0xE6, EncodeIbp1GageFactor1, "EncodeIbp1GageFactor1"},
    {0xE7, EncodeIbp1GageFactor2, "EncodeIbp1GageFactor2"},
    {0xE8, EncodeBP2GateDelay, "EncodeBP2GateDelay"},
    {0xE9, EncodeBP2GateWidth, "EncodeBP2GateWidth"},
    {0xEA, EncodeBP2GateEnd, "EncodeBP2GateEnd"},
    {0xEB, EncodeIbp2GageFactor1, "EncodeIbp2GageFactor1"},
    {0xEC, EncodeIbp2GageFactor2, "EncodeIbp2GageFactor2"},
    {0xED, EncodeIbp3GageFactor1, "EncodeIbp3GageFactor1"},
    {0xEE, EncodeIbp3GageFactor2, "EncodeIbp3GageFactor2"},
    {0xEF, EncodeHeatSetpoint0, "EncodeHeatSetpoint0"},
    {0xF0, EncodeHeatMode0, "EncodeHeatMode0"},
    {0xF1, EncodeAbsPressCal, "EncodeAbsPressCal"},
    {0xF2, EncodeCapnoSetup, "EncodeCapnoSetup"},
    {0xF3, EncodeCapnoGateDelay, "EncodeCapnoGateDelay"},
    {0xF4, EncodeCapnoGateWidth, "EncodeCapnoGateWidth"},
    {0xF5, EncodeCapnoGateEnd, "EncodeCapnoGateEnd"},
    {0xF6, EncodeNibpControl, "EncodeNibpControl"},
}};

// Commands repeat here, so a command byte does not identify a slot; the packet's second byte tells
// a channel's six packets apart. The channels are ordered by command byte, 2, 4, 1, 3, and
// BrkOutSlot's arithmetic depends on that.
constexpr std::array<SlotEncoder, CommandTables::kBrkOutSlots> kBrkOutMap = {{
    {0x88, EncodeBrkOutFiller, "EncodeBrkOutFiller"},
    {0x88, EncodeBrkOut2Flags, "EncodeBrkOut2Flags"},
    {0x88, EncodeBrkOut2MaskLo, "EncodeBrkOut2MaskLo"},
    {0x88, EncodeBrkOut2MaskMid, "EncodeBrkOut2MaskMid"},
    {0x88, EncodeBrkOut2MaskHi, "EncodeBrkOut2MaskHi"},
    {0x88, EncodeBrkOut2Dac, "EncodeBrkOut2Dac"},
    {0x88, EncodeBrkOut2Serial, "EncodeBrkOut2Serial"},
    {0x89, EncodeBrkOut4Flags, "EncodeBrkOut4Flags"},
    {0x89, EncodeBrkOut4MaskLo, "EncodeBrkOut4MaskLo"},
    {0x89, EncodeBrkOut4MaskMid, "EncodeBrkOut4MaskMid"},
    {0x89, EncodeBrkOut4MaskHi, "EncodeBrkOut4MaskHi"},
    {0x89, EncodeBrkOut4Dac, "EncodeBrkOut4Dac"},
    {0x89, EncodeBrkOut4Serial, "EncodeBrkOut4Serial"},
    {0x8A, EncodeBrkOut1Flags, "EncodeBrkOut1Flags"},
    {0x8A, EncodeBrkOut1MaskLo, "EncodeBrkOut1MaskLo"},
    {0x8A, EncodeBrkOut1MaskMid, "EncodeBrkOut1MaskMid"},
    {0x8A, EncodeBrkOut1MaskHi, "EncodeBrkOut1MaskHi"},
    {0x8A, EncodeBrkOut1Dac, "EncodeBrkOut1Dac"},
    {0x8A, EncodeBrkOut1Serial, "EncodeBrkOut1Serial"},
    {0x8B, EncodeBrkOut3Flags, "EncodeBrkOut3Flags"},
    {0x8B, EncodeBrkOut3MaskLo, "EncodeBrkOut3MaskLo"},
    {0x8B, EncodeBrkOut3MaskMid, "EncodeBrkOut3MaskMid"},
    {0x8B, EncodeBrkOut3MaskHi, "EncodeBrkOut3MaskHi"},
    {0x8B, EncodeBrkOut3Dac, "EncodeBrkOut3Dac"},
    {0x8B, EncodeBrkOut3Serial, "EncodeBrkOut3Serial"},
}};

} // namespace

const std::array<SlotEncoder, CommandTables::kLongSlots>& LongSlotMap() {
  return kLongMap;
}
const std::array<SlotEncoder, CommandTables::kCmdSlots>& CmdSlotMap() {
  return kCmdMap;
}
const std::array<SlotEncoder, CommandTables::kBrkOutSlots>& BrkOutSlotMap() {
  return kBrkOutMap;
}

// Meant for a full rebuild, after many settings may have changed. It also refreshes POXWord in the
// settings, since EncodePoxControl stores the word it builds.
void BuildAllSlots(MonitorState& state) {
  for (const SlotEncoder& slot : kLongMap)
    slot.encode(state);
  EncodeCmdFiller(state);
  auto& cmds = state.commands.XmitCmds;
  // The ordinary slots first become copies of the sealed filler, so a slot holds a complete packet
  // even before its own encoder runs.
  std::fill(cmds.begin() + 1, cmds.end(), cmds[0]);
  for (std::size_t i = 1; i < kCmdMap.size(); ++i)
    kCmdMap[i].encode(state);
  for (const SlotEncoder& slot : kBrkOutMap)
    slot.encode(state);
}

// Rebuilds the ordinary packet with this command from the current settings: 0xCA rewrites slot 10.
// Returns false and changes nothing for the filler's 0xC0 and for long or break-out commands,
// which this table does not hold.
bool EncodeCommand(MonitorState& state, std::uint8_t command) {
  // Slot 0's filler is never sent, so it is no command to re-encode.
  const auto slot = std::find_if(kCmdMap.begin() + 1, kCmdMap.end(),
                                 [command](const SlotEncoder& e) { return e.command == command; });
  if (slot == kCmdMap.end()) return false;
  slot->encode(state);
  return true;
}

void EncodeCmdFiller(MonitorState& state) {
  Put(state, 0, 0, 0);
}

// Sub-command 0 under channel 2's command byte, with no data; the checksum is 0x88 cut to seven
// bits, which is 8.
void EncodeBrkOutFiller(MonitorState& state) {
  BrkOutCmd& p = state.commands.XmitBrkOutCmds[0];
  p = {kBrkOutMap[0].command, 0, 0, 0};
  Seal(p);
}

// Takes pct percent of the period, rounded to a whole count: the 50 added before the division by
// 100 rounds halves up. For 1810 and 25 % that is 45300 / 100 = 453, from an exact 452.5. The
// result is held to the 14 bits a packet can carry.
std::int32_t AutoTrackValue(std::int32_t period, float pct) {
  // Single precision, as the percentage is held; exact for whole percentages.
  const float x = static_cast<float>(period) * pct + 50.0f;
  const std::int32_t v = RoundHalfEven(x) / 100;
  return std::clamp(v, 0, kMax14);
}

std::int32_t InversionCorrection(std::int32_t delay, std::int32_t inversionTime,
                                 std::int32_t period) {
  std::int32_t v = delay - inversionTime;
  // A delay too short to be brought forward moves to the cycle before, which means counting back
  // from the period. Delay 100, inversion time 400 and period 1800 give 1800 - 300 = 1500. The
  // remainder handles a shortfall longer than one period; a shortfall of exactly one period gives
  // the full period, not 0. Without a period the negative difference is clamped to 0.
  if (delay < inversionTime && period > 0) v = period - (inversionTime - delay) % period;
  return std::clamp(v, 0, kMax14);
}

// ---- XmitLongCmds ----

void EncodeRDetectSetup(MonitorState& state) {
  const Settings& s = state.settings;
  // Orders 7..21 give 1..15; like every field, an order out of range is not clamped.
  std::int32_t d1 = s.ECGhpOrder != 0 ? s.ECGhpOrder - 6 : 0;
  // The order code takes bits 0-3 and the flags start at bit 4. Order 9 with shape 2 and automatic
  // threshold gives 3 + 16 + 32 = 51.
  d1 += Flag(s.ECGshape == 2 || s.ECGshape == 3, 16) + Flag(s.ECGautoThresh, 32) +
        Flag(s.ECGautoRefrac, 64);
  PutLong(state, 0,
          {d1, s.ECGmanThresh, High14(s.ECGmanThresh), s.ECGmaxThresh, High14(s.ECGmaxThresh),
           4 * (s.ECGrefrac8ths & 7) + (s.EwinZilraMode & 3)});
}

// Shape 1 sends no P samples and shape 3 no N samples. The last two bytes carry the Zilra
// thresholds or the Ewin limits depending on EwinZilraMode, which slot 0 also sends, so a change
// of mode calls for both packets to be encoded again.
void EncodeRDetectSamples(MonitorState& state) {
  const Settings& s = state.settings;
  const bool zilra = s.EwinZilraMode == 1;
  PutLong(state, 1,
          {s.ECGshape == 1 ? 0 : s.ECGpSamples, s.ECGshape == 3 ? 0 : s.ECGnSamples, s.ECGpMin,
           s.ECGnMin, zilra ? s.ZilraUpThresh : s.EwinPlusLimit,
           zilra ? s.ZilraDnThresh : s.EwinMinusLimit});
}

// Only the delay follows inversion, and only once an ECG period is known; this packet has no gate
// end. With inversion on the ECG, a new period makes the packet out of date.
void EncodeEcgGate(MonitorState& state) {
  const Settings& s = state.settings;
  std::int32_t delay = s.GateDelayECG;
  if (s.ECGPeriodTicks > 0 && s.TinvOn && s.TinvECG)
    delay = InversionCorrection(delay, s.TinvTime, s.ECGPeriodTicks);
  PutLong14(state, 2, s.ECGmanRefrac, delay, s.GateWidthECG);
}

void EncodeZilraGate(MonitorState& state) {
  // One call supplies all three values, so delay, width and end come from the same period and
  // settings.
  const GateTiming t = RespGateTiming(state.settings, kZilra);
  PutLong14(state, 3, t.delay, t.width, t.end);
}

void EncodeAuxGate(MonitorState& state) {
  const Settings& s = state.settings;
  PutLong14(state, 4, s.GateDelayAux, s.GateWidthAux, s.GateEndAux);
}

void EncodeGateBeginMasks(MonitorState& state) {
  const Settings& s = state.settings;
  // The recovery delay is a 14-bit number and is divided by 128, while the two masks are divided
  // by 256 and lose bit 7. PutLongMasks would therefore split the first field wrongly.
  PutLong(state, 5,
          {s.EwinRecoveryDelay, High14(s.EwinRecoveryDelay), s.GateEdgeMask,
           MaskMid(s.GateEdgeMask), s.GateBeginMask, MaskMid(s.GateBeginMask)});
}

void EncodeGateHoldMasks(MonitorState& state) {
  const Settings& s = state.settings;
  PutLongMasks(state, 6, s.GateHoldMask, s.GateEndMask, s.GCResetMask);
}

void EncodeGateOptions(MonitorState& state) {
  const Settings& s = state.settings;
  const std::int32_t gateFlags = Flag(s.GateAuxIsFO, 1) + Flag(s.GateInvertAux, 2) +
                                 Flag(s.GateInvertFOAux, 4) + Flag(s.GateOutOn, 8) +
                                 Flag(s.GateEdgeOn, 16) + Flag(s.GateOutInvert, 32) +
                                 Flag(s.GateFOOutInvert, 64);
  const std::int32_t optionFlags = Flag(s.EwinRecoveryAuto, 1) + Flag(s.GateInvertZilra, 2) +
                                   Flag(s.GateCountOn, 4) + Flag(s.GCResetOn, 8) +
                                   Flag(s.GCResetHigh, 16) + Flag(s.GateFlagSpare, 32);
  // The last three bytes have two uses: the monitor address fields, or the T1 heat byte and
  // setpoint. Switching SendMonitorAddress therefore changes their meaning, and the packet must be
  // encoded again.
  if (s.SendMonitorAddress) {
    PutLong(state, 7,
            {gateFlags, optionFlags, s.GateCount, s.QuomarAddr0, s.QuomarAddrHi, s.QuomarAddrLo});
    return;
  }
  // The heater dialog keeps the mode in 0..3; like 0xF0, only its two low bits count.
  static constexpr std::int32_t kModeBase[4] = {1, 5, 7, 3};
  const int mode = s.HeatModeT1 & 3;
  // The maximum counts only in modes 1 and 2. With a maximum of 10, mode 1 gives 5 + 40 = 45 and
  // mode 2 gives 47, while modes 0 and 3 send 1 and 3 whatever the maximum is.
  const std::int32_t heat = kModeBase[mode] + (mode == 1 || mode == 2 ? 4 * s.HeatMaxT1 : 0);
  PutLong(state, 7,
          {gateFlags, optionFlags, s.GateCount, heat, s.HeatSetpointT1, High14(s.HeatSetpointT1)});
}

// ---- XmitCmds ----

void EncodeRespSetup(MonitorState& state) {
  const Settings& s = state.settings;
  // Bits 2-3 have two layouts. With gain hold available, bit 2 says whether the source is non-zero
  // and bit 3 is the hold; otherwise the two bits are the source number. Source 2 thus gives 4, or
  // 12 with the hold on, in the first layout and 8 in the second.
  std::int32_t d1 = s.RespGainHoldAvailable ? Flag(s.RespSource != 0, 4) + Flag(s.RespGainHold, 8)
                                            : 4 * (s.RespSource & 3);
  d1 += Flag(s.GateInvertResp, 1) + Flag(s.GateInvertUserResp, 2) +
        Flag(s.UserRespSourceNuvar, 16) + Flag(s.UserRespToLed, 32) +
        Flag(s.UserRespHighPassOff, 64);
  // The gain code is added without a mask and has bits 0-3 to itself, so it must stay within 0..15
  // to keep clear of the x100 flag at 16.
  const std::int32_t d2 = s.UserRespGainCode + Flag(s.UserRespGain100, 16) +
                          Flag(s.UserRespFinalX2, 32) + Flag(s.UserRespSlowDisplay == 1, 64);
  Put(state, 1, d1, d2);
}

// Each of the three packets works out the whole timing again and sends one part. AutoTrack can
// change delay and width, inversion delay and end, so a new period may affect all three.
void EncodeRespGateDelay(MonitorState& state) {
  Put14(state, 2, RespGateTiming(state.settings, kMavo).delay);
}
void EncodeRespGateWidth(MonitorState& state) {
  Put14(state, 3, RespGateTiming(state.settings, kMavo).width);
}
void EncodeRespGateEnd(MonitorState& state) {
  Put14(state, 4, RespGateTiming(state.settings, kMavo).end);
}
// User respiration follows the same rules with its own period and stored gate, and kUserResp must
// be the AutoTrack or inversion source for either to apply.
void EncodeUserRespGateDelay(MonitorState& state) {
  Put14(state, 5, RespGateTiming(state.settings, kUserResp).delay);
}
void EncodeUserRespGateWidth(MonitorState& state) {
  Put14(state, 6, RespGateTiming(state.settings, kUserResp).width);
}
void EncodeUserRespGateEnd(MonitorState& state) {
  Put14(state, 7, RespGateTiming(state.settings, kUserResp).end);
}

void EncodeUserBP3Zero(MonitorState& state) {
  const Settings& s = state.settings;
  // The user's zero counts only while the BP3 window is on; otherwise a fixed 90 is sent and the
  // stored value is left untouched.
  if (s.UserBP3Window)
    Put14(state, 8, s.UserBP3Zero);
  else
    Put(state, 8, 90, 0);
}

// Like slot 8, this packet depends on UserBP3Window, so a change of that setting calls for both
// encoders. The BP3 invert flag is added in either case; those of BP1 and BP2 go in the second
// byte.
void EncodeIbpSetup(MonitorState& state) {
  const Settings& s = state.settings;
  std::int32_t d1 = s.UserBP3Window ? (s.UserBP3GainCode & 0x1F) + Flag(s.UserBP3Gain100, 32)
                                    : 52; // gain code 20 with the x100 front end
  d1 += Flag(s.GateInvertBP3, 64);
  Put(state, 9, d1, Flag(s.GateInvertBP1, 1) + Flag(s.GateInvertBP2, 2));
}

void EncodeChgMode(MonitorState& state) {
  Put(state, 19, state.settings.ChgMode, 0);
}

// When HeatCtrlSource changes, two mode packets are out of date: the old source's, which must drop
// its bit, and the new one's, which must gain it.
void EncodeHeatMode5(MonitorState& state) {
  PutHeatMode(state, 21, 5, state.settings.HeatMaxFOT4, state.settings.HeatModeFOT4);
}
void EncodeHeatMode4(MonitorState& state) {
  PutHeatMode(state, 23, 4, state.settings.HeatMaxFOT3, state.settings.HeatModeFOT3);
}
void EncodeHeatMode3(MonitorState& state) {
  PutHeatMode(state, 25, 3, state.settings.HeatMaxFOT2, state.settings.HeatModeFOT2);
}
void EncodeHeatMode2(MonitorState& state) {
  PutHeatMode(state, 27, 2, state.settings.HeatMaxFOT1, state.settings.HeatModeFOT1);
}

void EncodePcAlive(MonitorState& state) {
  // The toggle is read here and not flipped, so the caller has to change PcAliveToggle before
  // encoding for the packet to differ from the last one.
  Put(state, CommandTables::kPcAliveSlot, Flag(state.settings.PcAliveToggle, 1), 0);
}

void EncodePoxSetup(MonitorState& state) {
  const Settings& s = state.settings;
  // The threshold is a full byte, but a data byte carries seven bits, so its top bit travels here
  // as bit 0. A threshold of 200 goes out as 72 with this bit set. Bit 5 is set when the gains are
  // not manual.
  const std::int32_t d2 = Flag((s.POXGateThresholdByte & 0x80) != 0, 1) +
                          Flag(s.POXSnapMode == 1, 2) + Flag(s.POXSnapMode == 2, 4) +
                          Flag(s.POXSnapOn, 8) + Flag(s.POXSimOn, 16) +
                          Flag(!s.POXManualGains, 32) + Flag(s.GateInvertPOX, 64);
  Put(state, 29, s.POXGateThresholdByte, d2);
}

// Unlike the other encoders, this one writes to the settings: outside test mode it replaces
// POXWord with the word it builds. Automatic scale gives 0x1F00, sent as 0 and 62, and the
// respiration-gated flag makes that 32 and 62.
void EncodePoxControl(MonitorState& state) {
  Settings& s = state.settings;
  // In the test menu the word is the memory-monitor sequence that TxTic set.
  if (!s.POXTestMode)
    s.POXWord = static_cast<std::int16_t>((s.POXManualScale ? s.POXScale + 0x3F00 : 0x1F00) +
                                          Flag(s.CheckPOXrespGated, 32));
  Put14(state, 33, s.POXWord);
}

// The channel holds only a sensor number, and the factor is looked up through it. Plugging in
// another sensor changes both of the channel's factor packets, and editing a sensor's factor
// affects whichever channels use that sensor.
void EncodeIbp1GageFactor1(MonitorState& state) {
  Put14(state, 38, GageFactor(state.settings, state.settings.IBP1Sensor, false));
}
void EncodeIbp1GageFactor2(MonitorState& state) {
  Put14(state, 39, GageFactor(state.settings, state.settings.IBP1Sensor, true));
}
void EncodeIbp2GageFactor1(MonitorState& state) {
  Put14(state, 43, GageFactor(state.settings, state.settings.IBP2Sensor, false));
}
void EncodeIbp2GageFactor2(MonitorState& state) {
  Put14(state, 44, GageFactor(state.settings, state.settings.IBP2Sensor, true));
}
void EncodeIbp3GageFactor1(MonitorState& state) {
  Put14(state, 45, GageFactor(state.settings, state.settings.IBP3Sensor, false));
}
void EncodeIbp3GageFactor2(MonitorState& state) {
  Put14(state, 46, GageFactor(state.settings, state.settings.IBP3Sensor, true));
}
// T1's maximum and mode also go into long slot 7 when that packet carries heat data, so a change
// to either needs EncodeGateOptions as well.
void EncodeHeatMode0(MonitorState& state) {
  PutHeatMode(state, 48, 0, state.settings.HeatMaxT1, state.settings.HeatModeT1);
}

void EncodeCapnoSetup(MonitorState& state) {
  const Settings& s = state.settings;
  Put(state, 50, Flag(s.GateCapnoIsVent, 1) + Flag(s.GateInvertCapno, 2), 0);
}

void EncodeNibpControl(MonitorState& state) {
  const Settings& s = state.settings;
  // Bit 2 stays set while the countdown is non-zero, so the packet must be encoded again when it
  // reaches 0 for the bit to clear. Channel 2 with a countdown running and automatic mode gives 2
  // + 4 + 16 = 22.
  const std::int32_t d2 = (s.NIBPChannel & 3) + Flag(s.NIBPCmdCountdown != 0, 4) +
                          Flag(s.NIBPStop, 8) + Flag(s.NIBPAuto, 16) + Flag(s.NIBPPadTemp, 32) +
                          Flag(s.NIBPAnimalTemp, 64);
  Put(state, CommandTables::kNibpSlot, s.NIBPInterval, d2);
}

// ---- XmitBrkOutCmds ----

int BrkOutSlot(int channel, int sub) {
  if (channel < 1 || channel > 4 || sub < kBrkOutFlags || sub > kBrkOutSerial) return 0;
  return 6 * (kBrkOutCommand[channel] - 0x88) + sub;
}

void EncodeBrkOut(MonitorState& state, int channel, int sub) {
  const int slot = BrkOutSlot(channel, sub);
  // An invalid pair is dropped silently, which also protects the filler and keeps the channel
  // index below within 1..4.
  if (slot == 0) return;
  const Settings& s = state.settings;
  struct Channel {
    std::uint8_t flags;
    std::int32_t bits;
    std::uint8_t dac, serial;
  };
  // Entry 0 is an empty placeholder so that channel numbers 1..4 index the array directly.
  const Channel ch[5] = {{},
                         {s.BrkOutFlags1, s.BrkOutBits1, s.BrkOutDAC1, s.BrkOutSerial1},
                         {s.BrkOutFlags2, s.BrkOutBits2, s.BrkOutDAC2, s.BrkOutSerial2},
                         {s.BrkOutFlags3, s.BrkOutBits3, s.BrkOutDAC3, s.BrkOutSerial3},
                         {s.BrkOutFlags4, s.BrkOutBits4, s.BrkOutDAC4, s.BrkOutSerial4}};
  const Channel& c = ch[channel];
  // The mask is sent in three parts, each cut to seven bits by Low7: bits 0-6, 8-14 and 16-22.
  // 0x030201 gives 1, 2 and 3, while bits 7 and 15 are not sent.
  std::int32_t data = 0;
  switch (sub) {
  case kBrkOutFlags:
    data = c.flags;
    break;
  case kBrkOutMaskLo:
    data = c.bits;
    break;
  case kBrkOutMaskMid:
    data = c.bits / 256;
    break;
  case kBrkOutMaskHi:
    data = c.bits / 65536;
    break;
  case kBrkOutDac:
    data = c.dac;
    break;
  // Only the serial value can get here, because BrkOutSlot has already refused sub-commands
  // outside the range.
  default:
    data = c.serial;
    break;
  }
  BrkOutCmd& p = state.commands.XmitBrkOutCmds[slot];
  p = {kBrkOutMap[slot].command, static_cast<std::uint8_t>(sub), Low7(data), 0};
  Seal(p);
}

// These wrappers fix the channel and sub-command because a slot table entry is called with the
// state alone. Each must name the pair that belongs to its row in kBrkOutMap.
void EncodeBrkOut1Flags(MonitorState& state) {
  EncodeBrkOut(state, 1, kBrkOutFlags);
}
void EncodeBrkOut1MaskLo(MonitorState& state) {
  EncodeBrkOut(state, 1, kBrkOutMaskLo);
}
void EncodeBrkOut1MaskMid(MonitorState& state) {
  EncodeBrkOut(state, 1, kBrkOutMaskMid);
}
void EncodeBrkOut1MaskHi(MonitorState& state) {
  EncodeBrkOut(state, 1, kBrkOutMaskHi);
}
void EncodeBrkOut1Dac(MonitorState& state) {
  EncodeBrkOut(state, 1, kBrkOutDac);
}
void EncodeBrkOut1Serial(MonitorState& state) {
  EncodeBrkOut(state, 1, kBrkOutSerial);
}
// Channel 2 has the lowest command byte, 0x88, so its packets come first in the table, straight
// after the filler.
void EncodeBrkOut2Flags(MonitorState& state) {
  EncodeBrkOut(state, 2, kBrkOutFlags);
}
void EncodeBrkOut2MaskLo(MonitorState& state) {
  EncodeBrkOut(state, 2, kBrkOutMaskLo);
}
void EncodeBrkOut2MaskMid(MonitorState& state) {
  EncodeBrkOut(state, 2, kBrkOutMaskMid);
}
void EncodeBrkOut2MaskHi(MonitorState& state) {
  EncodeBrkOut(state, 2, kBrkOutMaskHi);
}
void EncodeBrkOut2Dac(MonitorState& state) {
  EncodeBrkOut(state, 2, kBrkOutDac);
}
void EncodeBrkOut2Serial(MonitorState& state) {
  EncodeBrkOut(state, 2, kBrkOutSerial);
}
void EncodeBrkOut3Flags(MonitorState& state) {
  EncodeBrkOut(state, 3, kBrkOutFlags);
}
void EncodeBrkOut3MaskLo(MonitorState& state) {
  EncodeBrkOut(state, 3, kBrkOutMaskLo);
}
void EncodeBrkOut3MaskMid(MonitorState& state) {
  EncodeBrkOut(state, 3, kBrkOutMaskMid);
}
void EncodeBrkOut3MaskHi(MonitorState& state) {
  EncodeBrkOut(state, 3, kBrkOutMaskHi);
}
void EncodeBrkOut3Dac(MonitorState& state) {
  EncodeBrkOut(state, 3, kBrkOutDac);
}
void EncodeBrkOut3Serial(MonitorState& state) {
  EncodeBrkOut(state, 3, kBrkOutSerial);
}
// Channel 4 uses 0x89, so its six slots follow channel 2's and not channel 3's.
void EncodeBrkOut4Flags(MonitorState& state) {
  EncodeBrkOut(state, 4, kBrkOutFlags);
}
void EncodeBrkOut4MaskLo(MonitorState& state) {
  EncodeBrkOut(state, 4, kBrkOutMaskLo);
}
void EncodeBrkOut4MaskMid(MonitorState& state) {
  EncodeBrkOut(state, 4, kBrkOutMaskMid);
}
void EncodeBrkOut4MaskHi(MonitorState& state) {
  EncodeBrkOut(state, 4, kBrkOutMaskHi);
}
void EncodeBrkOut4Dac(MonitorState& state) {
  EncodeBrkOut(state, 4, kBrkOutDac);
}
void EncodeBrkOut4Serial(MonitorState& state) {
  EncodeBrkOut(state, 4, kBrkOutSerial);
}

} // namespace ModuleCommands
