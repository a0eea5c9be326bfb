/*
 * Holds the table of gate sources and turns the rows and boxes of both dialogs into settings,
 * accepted ranges and command codes. A typed value is checked against the rule of its box in the
 * unit it was typed in, stored in Settings and only then encoded by Rebuild, because the encoders
 * are handed the whole state. SimpleGatesChecked likewise brings the source masks in step before
 * it rebuilds their commands.
 */
#include "gating/GateModel.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"

namespace Gating {

namespace {

using S = Settings;
// Limits are in typed milliseconds. MsToCounts turns 2000 into 36005 / 10 = 3600 and 4000 into
// 7200, so both fit the 16-bit settings.
constexpr std::int32_t kShort = 2000; // the cardiac and pressure rows
constexpr std::int32_t kLong = 4000;  // the respiration, aux and capno rows

// clang-format off
const std::array<GateSource, kSources> kSourceTable{{
    // name, bit, simple row, advanced row, simple boxes, advanced boxes,
    // delay, width, end, invert, unit, limit, shortest width
    {"ECG", 256, 0, 0, 0, 10, 0, 10, kNone,
     {&S::GateDelayECG, 0x92}, {&S::GateWidthECG, 0x92}, {}, nullptr, 0,
     TimeUnit::Counts, kShort, 1},
    {"IBP 1", 1, kNone, 1, kNone, kNone, 1, 11, 21,
     {&S::GateDelayBP1, 0xE3}, {&S::GateWidthBP1, 0xE4}, {&S::GateEndBP1, 0xE5},
     &S::GateInvertBP1, 0xC9, TimeUnit::Counts, kShort, 2},
    {"IBP 2", 2, kNone, 2, kNone, kNone, 2, 12, 22,
     {&S::GateDelayBP2, 0xE8}, {&S::GateWidthBP2, 0xE9}, {&S::GateEndBP2, 0xEA},
     &S::GateInvertBP2, 0xC9, TimeUnit::Counts, kShort, 2},
    {"IBP 3", 4, 3, 3, 3, 13, 3, 13, 23,
     {&S::GateDelayBP3, 0xCA}, {&S::GateWidthBP3, 0xCB}, {&S::GateEndBP3, 0xCC},
     &S::GateInvertBP3, 0xC9, TimeUnit::Counts, kShort, 2},
    {"Aux", 1024, 4, 4, 4, 14, 4, 14, 24,
     {&S::GateDelayAux, 0x94}, {&S::GateWidthAux, 0x94}, {&S::GateEndAux, 0x94},
     &S::GateInvertAux, 0x97, TimeUnit::Millis, kLong, 0},
    {"FO Aux", 512, 5, 5, 5, 15, 5, 15, 25,
     {&S::GateDelayAux, 0x94}, {&S::GateWidthAux, 0x94}, {&S::GateEndAux, 0x94},
     &S::GateInvertFOAux, 0x97, TimeUnit::Millis, kLong, 0},
    {"ECG Window", 4096, kNone, 6, kNone, kNone, kNone, kNone, kNone,
     {}, {}, {}, nullptr, 0, TimeUnit::Counts, 0, 0},
    {"Zilra", 2048, 7, 7, 7, 17, 7, 17, 27,
     {&S::GateDelayZilra, 0x93}, {&S::GateWidthZilra, 0x93}, {&S::GateEndZilra, 0x93},
     &S::GateInvertZilra, 0x97, TimeUnit::Counts, kLong, 0},
    {"Mavo", 8, 8, 8, 8, 18, 8, 18, 28,
     {&S::GateDelayResp, 0xC2}, {&S::GateWidthResp, 0xC3}, {&S::GateEndResp, 0xC4},
     &S::GateInvertResp, 0xC1, TimeUnit::Counts, kLong, 0},
    {"User Resp", 16, 9, 9, 9, 19, 9, 19, 29,
     {&S::GateDelayUserResp, 0xC5}, {&S::GateWidthUserResp, 0xC6},
     {&S::GateEndUserResp, 0xC7}, &S::GateInvertUserResp, 0xC1, TimeUnit::Counts, kLong, 0},
    {"Pulse", 32, 10, 10, 1, 2, 31, 32, 33,
     {&S::GateDelayPOX, 0xDE}, {&S::GateWidthPOX, 0xDF}, {&S::GateEndPOX, 0xE0},
     &S::GateInvertPOX, 0xDD, TimeUnit::Counts, kShort, 0},
    {"Capno", 64, 6, 11, 6, 16, 34, 35, 36,
     {&S::GateDelayCapno, 0xF3}, {&S::GateWidthCapno, 0xF4}, {&S::GateEndCapno, 0xF5},
     &S::GateInvertCapno, 0xF2, TimeUnit::Counts, kLong, 0},
}};
// clang-format on

BoxRule Rule(const GateTime& t, const GateSource& s, std::int32_t minimum) {
  return {t.setting, minimum, s.limitMs, s.unit, t.command};
}

} // namespace

const std::array<GateSource, kSources>& Sources() {
  return kSourceTable;
}

// Some sources carry kNone as their simple row, so without the test against it a row of -1 would
// return IBP 1.
const GateSource* SimpleRowSource(int row) {
  for (const GateSource& s : kSourceTable)
    if (s.simpleRow == row && row != kNone) return &s;
  return nullptr;
}

// Indexes the table directly, so the order of its entries must match their advancedRow values.
const GateSource* AdvancedRowSource(int row) {
  return row >= 0 && row < kSources ? &kSourceTable[static_cast<std::size_t>(row)] : nullptr;
}

std::int16_t SimpleRowBit(int row) {
  const GateSource* s = SimpleRowSource(row);
  return s ? s->bit : std::int16_t{0};
}

std::int16_t AdvancedRowBit(int row) {
  const GateSource* s = AdvancedRowSource(row);
  return s ? s->bit : std::int16_t{0};
}

std::optional<BoxRule> SimpleBoxRule(int box) {
  // Absent boxes are stored as kNone too, and -1 would otherwise match the missing delay box of
  // IBP 1.
  if (box == kNone) return std::nullopt;
  for (const GateSource& s : kSourceTable) {
    if (box == s.simpleDelayBox) return Rule(s.delay, s, 0);
    // A delay may be 0, but a width has the minimum of its source: 1 ms for the ECG, 2 ms for IBP
    // 3.
    if (box == s.simpleWidthBox) return Rule(s.width, s, s.minWidthMs);
  }
  return std::nullopt;
}

std::optional<BoxRule> AdvancedBoxRule(int box) {
  if (box == 30) return BoxRule{&S::GateCount, 1, 127, TimeUnit::Plain, 0x97};
  if (box == kNone) return std::nullopt;
  for (const GateSource& s : kSourceTable) {
    if (box == s.advancedDelayBox) return Rule(s.delay, s, 0);
    if (box == s.advancedWidthBox) return Rule(s.width, s, s.minWidthMs);
    if (box == s.advancedEndBox) return Rule(s.end, s, 0);
  }
  return std::nullopt;
}

// The upper end is exact: 18204 gives 327677 / 10 = 32767 counts, while 18205 would give 32769.
// Command 0 makes ApplyTyped store the time without a rebuild.
BoxRule InversionTimeRule() {
  // The widest times whose counts fit 16 bits: -18205 and 18204 ms.
  return {&S::TinvTime, -18205, 18204, TimeUnit::Counts, 0};
}

std::int32_t TypedValue(const QString& typed) {
  return RoundHalfEven(LeadingNumber(typed));
}

bool ApplyTyped(MonitorState& state, const BoxRule& rule, const QString& typed) {
  const std::int32_t v = TypedValue(typed);
  // The range is tested before the conversion, so with the rules built here the narrowing to 16
  // bits below cannot overflow.
  if (v < rule.minimum || v > rule.maximum) return false;
  const std::int32_t stored = rule.unit == TimeUnit::Counts ? MsToCounts(v) : v;
  state.settings.*rule.setting = static_cast<std::int16_t>(stored);
  if (rule.command != 0) Rebuild(state, rule.command);
  return true;
}

// A typed 100 ms is stored as 180 counts and comes back as 1809 / 18 = 100.
QString ShownMs(std::int16_t counts) {
  return QString::number(CountsToMs(counts));
}

QString ShownText(const Settings& settings, const BoxRule& rule) {
  const std::int16_t v = settings.*rule.setting;
  return rule.unit == TimeUnit::Counts ? ShownMs(v) : QString::number(v);
}

void Rebuild(MonitorState& state, std::uint8_t command) {
  if (command >= 0x90 && command <= 0x97) {
    // The long slots are found by position: 0x92 selects entry 2.
    ModuleCommands::LongSlotMap()[command - 0x90].encode(state);
    return;
  }
  ModuleCommands::EncodeCommand(state, command);
}

void Rebuild(MonitorState& state, std::initializer_list<std::uint8_t> commands) {
  Rebuild(state, std::span<const std::uint8_t>(commands.begin(), commands.size()));
}

void Rebuild(MonitorState& state, std::span<const std::uint8_t> commands) {
  for (std::uint8_t c : commands)
    Rebuild(state, c);
}

// With the ECG and then the pulse checked, the begin mask is 256 | 32 = 288 and the hold mask
// stays 256. Unchecking the ECG leaves 288 & 0x7E7F = 32, and the hold mask becomes 32 too.
void SimpleGatesChecked(MonitorState& state, int row, bool checked) {
  Settings& s = state.settings;
  const std::int16_t bit = SimpleRowBit(row);
  if (checked) {
    s.GateBeginMask = static_cast<std::int16_t>(s.GateBeginMask | bit);
    if (row == 0) {
      s.GateEdgeOn = true;
      s.GateEdgeMask = kEcgBit;
      s.GateHoldMask = kEcgBit;
    }
  } else {
    s.GateBeginMask = static_cast<std::int16_t>(s.GateBeginMask & Complement(bit));
    if (row == 0) {
      s.GateEdgeOn = false;
      s.GateEdgeMask = 0;
      s.GateEndMask = 0;
    }
  }
  // Must follow the change of the begin mask, which it copies. While the ECG edge is on, the hold
  // mask keeps the value row 0 gave it, whichever other rows are checked.
  if (!s.GateEdgeOn) s.GateHoldMask = s.GateBeginMask;
  Rebuild(state, {0x95, 0x96, 0x97});
}

} // namespace Gating
