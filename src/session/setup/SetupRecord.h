#pragma once
// The 274-entry setup record: which setting each entry holds, how it converts, its factory
// value; the setup numbers and their label texts.
#include "state/Settings.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

constexpr int kSetupEntries = 274;
using SetupRecord = std::array<std::int32_t, kSetupEntries>;

// How an entry converts between the record and its setting variable.
enum class EntryKind : std::uint8_t {
  Int32,   // the value
  Int16,   // sign-extended; an entry outside -32768..32767 is out of range
  Flag,    // True as -1, False as 0; any nonzero entry is True
  Byte,    // 0..255; an entry outside is out of range
  Percent, // float captured as the nearest whole number (halves to even)
  Factor,  // float captured as value x 1000 rounded (halves to even); applied as entry / 1000
  Spare,   // entry 233: belongs to no setting, never written or read
};

using SettingField =
    std::variant<std::monostate, std::int32_t Settings::*, std::int16_t Settings::*,
                 bool Settings::*, std::uint8_t Settings::*, float Settings::*>;

struct SetupEntry {
  const char* name;
  EntryKind kind;
  std::int32_t factory; // in record form; entry 227 takes ProgramVersion instead
  SettingField field;
};

const std::array<SetupEntry, kSetupEntries>& SetupEntries();

constexpr int kProgramVersionEntry = 227;
constexpr int kSpareEntry = 233;
constexpr int kUserRespSlowDisplayEntry = 220;

// Where the setup in force came from (entry 0, SetupNumber).
enum SetupNumberValue : std::int32_t {
  kSetupPrevious = 0, // 1..4: stored setup n
  kSetupFactory = 5,
  kSetupUnsaved = 6,
};

// Major x 256 + Minor (2052 for version 8.04).
constexpr std::int16_t ProgramVersionOf(int major, int minor) {
  return static_cast<std::int16_t>(major * 256 + minor);
}

// Every entry's factory value, except entry 233, which keeps what the record held; entry
// 227 gets settings.ProgramVersion (0 until a setup has been applied in this run).
void FillFactorySetup(SetupRecord& record, const Settings& settings);

// The entry as capture writes it from its setting; nothing for entry 233.
std::optional<std::int32_t> CaptureEntry(const Settings& settings, int index);

// Sets the entry's setting from value, converted by its kind. A value out of the setting's
// range (16-bit, byte) cannot be applied: the setting takes the entry's factory value and
// the result is false. Entry 233 does nothing.
bool ApplyEntry(Settings& settings, int index, std::int32_t value);

// The launch screen's text for SetupNumber ("Previous", "Setup 1".."Setup 4", "Default",
// "Unsaved"); nothing for any other value, which leaves the label as it is.
std::optional<QString> SetupNumberText(std::int32_t setupNumber);
