/*
 * Turns what is typed or chosen in the number boxes, text boxes and channel controls into
 * settings, and turns settings back into the text the boxes show. The Store functions check or
 * limit a value, write it and refresh what depends on it, such as the user BP3 limits or a module
 * command. The launch screen's wrappers call them and then set the setup number to unsaved. A box
 * number is the index into the member-pointer tables, so table order and box order must stay the
 * same.
 */
#include "screens/launch/LaunchEntries.h"

#include "base/CodePage.h"
#include "base/Format.h"
#include "display/UserBP3Limits.h"
#include "link/ModuleCommands.h"
#include "session/setup/SetupRecord.h"
#include "state/MonitorState.h"
#include "state/PackedText.h"

#include <algorithm>

namespace LaunchEntries {

// The second value is a code, not the row: "x5.86" stands in row 4 but carries 20, and "x49.8" in
// the last row carries 0. Rows may be moved only as whole pairs.
const std::array<GainItem, 10> IBP3GainItems = {{{"x1", 12},
                                                 {"x2.01", 4},
                                                 {"x3.01", 5},
                                                 {"x5.01", 6},
                                                 {"x5.86", 20},
                                                 {"x8.01", 7},
                                                 {"x12.0", 3},
                                                 {"x20.2", 2},
                                                 {"x30.1", 1},
                                                 {"x49.8", 0}}};
// AutoGain is listed first but carries 8; the fixed gains after it carry 0 to 7, one less than
// their row.
const std::array<GainItem, 9> RespGainItems = {{{"AutoGain", 8},
                                                {"x8", 0},
                                                {"x11.5", 1},
                                                {"x16.4", 2},
                                                {"x23.5", 3},
                                                {"x33.7", 4},
                                                {"x48.2", 5},
                                                {"x69.1", 6},
                                                {"x98.9", 7}}};

namespace {

// The boxes hold at most five characters, so a typed value always fits 16 bits; the clamp
// only guards a pasted text.
std::int16_t To16(std::int32_t v) {
  // Clamping before the cast makes 40000 come out as 32767; the cast alone would wrap it to
  // -25536.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

// v held to lo..hi; a limit hit beeps.
std::int16_t Limited(std::int32_t v, std::int32_t lo, std::int32_t hi, bool& beep) {
  // The flag is only ever raised here, so a beep already asked for is kept. With limits 1 to 1024,
  // 2000 gives 1024 and a beep.
  if (v < lo || v > hi) beep = true;
  return To16(std::clamp(v, lo, hi));
}

// numEntry(0..7) in box order.
constexpr std::array<std::int16_t Settings::*, 8> NumSettings = {
    &Settings::UserBP3CountsPer, &Settings::UserBP3UnitsPer,   &Settings::UserBP3Zero,
    &Settings::UserBP3Step,      &Settings::UserRespCountsPer, &Settings::UserRespUnitsPer,
    &Settings::UserRespZero,     &Settings::UserRespStep};

// Ties a text to the two 32-bit fields that SetPackedText receives with it, so that one box number
// selects all three.
struct PackedSetting {
  QByteArray Settings::*Text;
  std::int32_t Settings::*First;
  std::int32_t Settings::*Second;
};
constexpr std::array<PackedSetting, 4> PackedSettings = {{
    {&Settings::UserBP3TitleText, &Settings::UserBP3Title1, &Settings::UserBP3Title2},
    {&Settings::UserBP3UnitsText, &Settings::UserBP3Units1, &Settings::UserBP3Units2},
    {&Settings::UserRespTitleText, &Settings::UserRespTitle1, &Settings::UserRespTitle2},
    {&Settings::UserRespUnitsText, &Settings::UserRespUnits1, &Settings::UserRespUnits2},
}};

// The user BP3 step held to half the display range, at least 1.
std::int16_t BP3Step(const Settings& s, std::int32_t v, bool& beep) {
  // Halving as a double keeps the half of an odd range: limits 0 and 25 give 12.5, so 12 passes
  // while 13 is cut to 12 with a beep.
  const double half = (static_cast<double>(s.UserBP3TopLimit) - s.UserBP3BottomLimit) / 2.0;
  if (v > half) {
    v = RoundHalfEven(half);
    beep = true;
  }
  if (v == 0) {
    v = 1;
    beep = true;
  }
  return To16(v);
}

// The user resp step on the monitor screen: held to half the range between the limits in
// force before the entry, at least 1.
std::int16_t RespStep(const Settings& s, std::int32_t v, bool& beep) {
  const double half = (static_cast<double>(s.UserRespTopLimit) - s.UserRespBottomLimit) / 2.0;
  if (v > half) {
    v = RoundHalfEven(half);
    beep = true;
  }
  // Tested after the cut, because the cut itself can give 0: with equal limits half is 0, so an
  // entry of 5 becomes 0 and then 1. Negative entries also end at 1.
  if (v <= 0) {
    v = 1;
    beep = true;
  }
  return To16(v);
}

} // namespace

// The factor box is settled first because it keeps its fraction and refuses a bad value, while the
// other boxes round to a whole number and store something for any entry.
NumOutcome StoreNumEntry(MonitorState& state, EntryScreen screen, int box, const QString& typed) {
  Settings& s = state.settings;
  NumOutcome out;
  const double value = LeadingNumber(typed);
  if (box == FactorBox) {
    // Both ends are allowed: 0.5 and 5 are stored, 5.1 is refused and the old factor stays.
    if (value > 5 || value < 0.5) {
      out.Box = EntryResult::Refuse();
      return out;
    }
    s.IBPCalFactor = static_cast<float>(value);
    out.Box = EntryResult::Accept();
    return out;
  }
  if (box < 0 || box >= FactorBox) return out;
  std::int16_t* setting = &(s.*NumSettings[static_cast<std::size_t>(box)]);
  const std::int32_t v = RoundHalfEven(value);
  const bool monitor = screen == EntryScreen::Monitor;
  bool beep = false;
  switch (box) {
  case 0:
  case 4:
    *setting = Limited(v, 1, 1024, beep);
    break;
  case 2:
  case 6:
    *setting = Limited(v, 0, 1023, beep);
    break;
  case 3:
    *setting = BP3Step(s, v, beep);
    break;
  // The screens differ here: 40000 becomes 32000 with a beep on the monitor screen, but 32767
  // without one on the launch screen.
  case 5:
    *setting = monitor ? Limited(v, 1, 32000, beep) : To16(v);
    break;
  // Only the monitor screen ties this step to the display limits; the launch screen uses a fixed
  // range.
  case 7:
    *setting = monitor ? RespStep(s, v, beep) : Limited(v, 1, 32000, beep);
    break;
  default: // the user BP3 units per: as entered
    *setting = To16(v);
    break;
  }
  // The user BP3 units per keeps what was typed; every other box shows what was stored.
  out.Box = box == 1 ? EntryResult::Accept(beep) : EntryResult::Rewrite(SignedText(*setting), beep);
  // Runs after the store so the limits are worked out from the new value. The box text is already
  // made by then, so the result goes back separately in StepCut.
  if (box <= BP3StepBox) {
    out.StepCut = ComputeUserBP3Limits(s);
    // The zero is the one number box here that also has a module command to encode.
    if (box == 2) ModuleCommands::EncodeUserBP3Zero(state);
  }
  return out;
}

NumOutcome ApplyLaunchNumEntry(MonitorState& state, int box, const QString& typed) {
  NumOutcome out = StoreNumEntry(state, EntryScreen::Launch, box, typed);
  // A refused factor changed nothing, so the setup number stays. The range test is needed as well,
  // because an unknown box comes back with a default outcome.
  if (out.Box.kind != EntryResult::Refused && box >= 0 && box <= FactorBox)
    state.settings.SetupNumber = kSetupUnsaved;
  return out;
}

EntryResult StoreTextEntry(MonitorState& state, int box, const QString& typed) {
  if (box < 0 || box >= DescriptionBox) return EntryResult::Accept();
  Settings& s = state.settings;
  const PackedSetting& p = PackedSettings[static_cast<std::size_t>(box)];
  // The text and both numbers are handed over together so they cannot drift apart. When
  // SetPackedText returns false, the entry is still accepted, but with a beep.
  const bool changed = SetPackedText(TextToCp1252(typed), s.*p.Text, s.*p.First, s.*p.Second);
  return EntryResult::Accept(!changed);
}

EntryResult ApplyLaunchTextEntry(MonitorState& state, int box, const QString& typed) {
  Settings& s = state.settings;
  EntryResult result = EntryResult::Accept();
  if (box == DescriptionBox) {
    // The same converted bytes go into the name text and into PackSetupName, which keeps the two
    // forms in step.
    const QByteArray text = TextToCp1252(typed);
    s.SetupNameText = text;
    PackSetupName(text, s);
  } else if (box >= 0 && box < DescriptionBox) {
    result = StoreTextEntry(state, box, typed);
  } else {
    return result;
  }
  // Reached for every known box, even if the text was the same as before; unknown boxes have
  // already returned.
  s.SetupNumber = kSetupUnsaved;
  return result;
}

QString ShownNumEntry(const MonitorState& state, int box) {
  const Settings& s = state.settings;
  // Handled before the table lookup, since NumSettings has entries for boxes 0 to 7 only.
  if (box == FactorBox) return FormatPicture(s.IBPCalFactor, "0.000");
  if (box < 0 || box > FactorBox) return {};
  return QString::number(s.*NumSettings[static_cast<std::size_t>(box)]);
}

QString ShownTextEntry(const MonitorState& state, int box) {
  const Settings& s = state.settings;
  if (box == DescriptionBox) return Cp1252ToText(s.SetupNameText);
  if (box < 0 || box > DescriptionBox) return {};
  return Cp1252ToText(s.*PackedSettings[static_cast<std::size_t>(box)].Text);
}

// Writes one field, then encodes the one command group that field belongs to: IBP for the two IBP3
// controls, resp for the rest.
void StoreChannelControl(MonitorState& state, ChannelControl control, int value) {
  Settings& s = state.settings;
  bool ibp = false;
  switch (control) {
  case ChannelControl::OptionUserSource:
    s.UserRespSourceNuvar = value == 1;
    break;
  case ChannelControl::CheckUserHPfilt:
    // The setting is the inverse of the check box: checked (1) stores false, unchecked (0) stores
    // true.
    s.UserRespHighPassOff = value == 0;
    break;
  case ChannelControl::CheckUserLED:
    s.UserRespToLed = value != 0;
    break;
  case ChannelControl::OptionUserFrontEndGain:
    s.UserRespGain100 = value == 1;
    break;
  case ChannelControl::CheckUserX2:
    s.UserRespFinalX2 = value != 0;
    break;
  case ChannelControl::ComboGainList:
    s.UserRespGainCode = To16(value);
    break;
  case ChannelControl::OptionSlowURespDisp:
    s.UserRespSlowDisplay = To16(value);
    break;
  case ChannelControl::OptionIBP3FrontEndGain:
    s.UserBP3Gain100 = value == 1;
    ibp = true;
    break;
  case ChannelControl::ComboIBP3G2:
    s.UserBP3GainCode = To16(value);
    ibp = true;
    break;
  }
  // Must follow the switch, because the encoders are given the whole state and would otherwise
  // work from the old setting.
  if (ibp)
    ModuleCommands::EncodeIbpSetup(state);
  else
    ModuleCommands::EncodeRespSetup(state);
}

// Marks the setup unsaved on every call, even when the chosen value equals the stored one.
void ChannelControlClick(MonitorState& state, ChannelControl control, int value) {
  StoreChannelControl(state, control, value);
  state.settings.SetupNumber = kSetupUnsaved;
}

} // namespace LaunchEntries
