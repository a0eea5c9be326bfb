#pragma once
// The gate model the gating dialogs share: the twelve gate sources with their bit in the
// source masks, their rows and boxes in the simple and the advanced dialog, their timing and
// invert settings and the commands that carry them; the entry rules of the boxes; the unit
// conversions. Plain data over the settings; no window.
#include "state/MonitorState.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace Gating {

constexpr int kNone = -1; // no row, no box, no setting

// The sources in the advanced dialog's row order (ECG, IBP 1, IBP 2, IBP 3, TTL aux, FO aux,
// ECG window, Zilra, Mavo, user resp, pulse, capno).
constexpr int kSources = 12;
constexpr int kSimpleRows = 11;   // rows 0..10; rows 1 and 2 have no source
constexpr int kAdvancedRows = 12; // rows 0..11; row 12 is the option groups' "None"
constexpr int kNoneRow = 12;

constexpr std::int16_t kEcgBit = 256;
constexpr std::int16_t kBp1Bit = 1;
constexpr std::int16_t kBp2Bit = 2;

// Clearing a source ANDs its mask with this.
constexpr std::int16_t Complement(std::int16_t bit) {
  return static_cast<std::int16_t>(0x7F7F - bit);
}

// Typed milliseconds as counts of 1/1800 s, and counts as shown milliseconds.
constexpr std::int32_t MsToCounts(std::int32_t ms) {
  return (ms * 18 + 5) / 10;
}
constexpr std::int32_t CountsToMs(std::int32_t counts) {
  return (counts * 10 + 9) / 18;
}

// A timing setting: counts of 1/1800 s, except the auxiliary input's, held in milliseconds.
enum class TimeUnit : std::uint8_t { Counts, Millis, Plain };

struct GateTime {
  std::int16_t Settings::*setting = nullptr; // nullptr: the source has no such time
  std::uint8_t command = 0;                  // the command that carries it
};

struct GateSource {
  const char* name;
  std::int16_t bit;
  int simpleRow;
  int advancedRow;
  // Entry boxes: begin delay and maximum width in each dialog, the end delay in the advanced.
  int simpleDelayBox, simpleWidthBox;
  int advancedDelayBox, advancedWidthBox, advancedEndBox;
  GateTime delay, width, end;
  bool Settings::*invert; // nullptr: the source has no invert setting
  std::uint8_t invertCommand;
  TimeUnit unit;
  // The longest time a box takes, and the shortest maximum width, in milliseconds.
  std::int32_t limitMs;
  std::int32_t minWidthMs;
};

// The twelve, in advanced row order: Sources()[r] is advanced row r.
const std::array<GateSource, kSources>& Sources();
// The source of a simple row (nullptr for rows 1 and 2 and outside 0..10).
const GateSource* SimpleRowSource(int row);
// The source of an advanced row (nullptr outside 0..11).
const GateSource* AdvancedRowSource(int row);
// The dialogs' mask tables: the bit of a row, 0 for a row without a source.
std::int16_t SimpleRowBit(int row);
std::int16_t AdvancedRowBit(int row);

// What a typed box holds: the setting, the accepted range of the typed value (milliseconds,
// or the plain value), how it is stored and the command rebuilt after.
struct BoxRule {
  std::int16_t Settings::*setting;
  std::int32_t minimum;
  std::int32_t maximum;
  TimeUnit unit;
  std::uint8_t command;
};

// Simple dialog boxes 0..19 (box 20, the inversion time, is InversionTimeRule); advanced
// dialog boxes 0..36 with 30 the gate count. Nothing for a hidden or unknown box.
std::optional<BoxRule> SimpleBoxRule(int box);
std::optional<BoxRule> AdvancedBoxRule(int box);
// Box 20 of the simple dialog: any time whose count fits the 16-bit TinvTime.
BoxRule InversionTimeRule();

// The typed text read as its leading number, rounded half to even.
std::int32_t TypedValue(const QString& typed);
// Stores the typed value when the rule accepts it and rebuilds its command (none for 0);
// false, with nothing changed, when it refuses it.
bool ApplyTyped(MonitorState& state, const BoxRule& rule, const QString& typed);
// The stored setting as an idle box shows it: milliseconds for counts.
QString ShownText(const Settings& settings, const BoxRule& rule);
QString ShownMs(std::int16_t counts);

// Rebuilds the slot that carries the command (0x90..0x97 or a four-byte command).
void Rebuild(MonitorState& state, std::uint8_t command);
void Rebuild(MonitorState& state, std::initializer_list<std::uint8_t> commands);
void Rebuild(MonitorState& state, std::span<const std::uint8_t> commands);

// The six commands inversion timing corrects, in their rebuild order.
inline constexpr std::array<std::uint8_t, 6> kInversionCommands{0x92, 0x93, 0xC2, 0xC5, 0xC4, 0xC7};
// The respiration gate commands AutoTrack changes, in their rebuild order.
inline constexpr std::array<std::uint8_t, 7> kRespGateCommands{0xC2, 0xC3, 0xC4, 0xC5,
                                                               0xC6, 0xC7, 0x93};

// The simple dialog's "Gates" box of a row: with the ECG, the ECG is the edge and the only
// hold source; without it every checked source begins and holds. Rebuilds 0x95, 0x96, 0x97.
void SimpleGatesChecked(MonitorState& state, int row, bool checked);

} // namespace Gating
