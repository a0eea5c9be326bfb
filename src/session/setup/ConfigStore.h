#pragma once
// The monitor's configuration file "PC-KOV.cfg" in the program folder: the serial port, the
// power-up setup, the version of the last run, the user colours and five setup slots
// (Previous and stored setups 1 to 4), with the records held while the program runs. Every
// write builds the whole file in memory and replaces it at once, so a crash leaves the old
// file or the new one; a damaged file is kept aside under a name of its own.
#include "session/setup/SetupRecord.h"
#include "state/ColourSet.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class Dialogs;
class RandomAccessFile;
struct MonitorState;

// 4-byte little-endian records, record n (from 1) at byte (n - 1) x 4.
namespace ConfigLayout {
constexpr int kBaseRecord = 4;        // the record before slot 0
constexpr int kEntriesRecord = 5;     // entries per slot, 16-bit
constexpr int kComPortRecord = 6;     // 16-bit
constexpr int kPowerUpRecord = 7;     // 16-bit
constexpr int kVersionRecord = 8;     // Major x 100 + Minor of the last run
constexpr int kFirstColourRecord = 9; // the 30 user colours
constexpr int kBase = 39;             // as written: slot s entry i at record 40 + 274 s + i
constexpr int kSlots = 5;
constexpr int kRecords = kBase + kSlots * kSetupEntries; // 1409, 5636 bytes
constexpr int kShortestBytes = 1200;                     // a shorter file is damaged
constexpr qint64 Offset(qint64 record) {
  return (record - 1) * 4;
}
} // namespace ConfigLayout

// Records to change in the file as it stands; every other byte keeps its contents.
struct ConfigChange {
  std::optional<std::int16_t> ComPortIndex; // record 6, bytes 20-21
  std::optional<std::int16_t> PowerUpSetup; // record 7, bytes 24-25
  std::optional<std::int32_t> Version;      // record 8
  std::optional<std::array<std::int32_t, ColourSet::kUserColors>> UserColors; // records 9-38
  int Slot = -1; // 0..4: Record goes into that slot, placed by the file's record 4
  SetupRecord Record{};
  // Shown when the file cannot be read or replaced.
  QString FailureText = QStringLiteral("Could not save PC-KOV.cfg.");
};

enum class ConfigWrite {
  Written,
  Failed, // "Could not save PC-KOV.cfg." was shown; the old file is there as it was
  Held,   // a damaged file could not be kept aside: nothing of this run touches it
};

enum class ConfigLoad {
  Read,      // read, then written again whole
  NotOpened, // running with the factory setup; nothing written
  Created,   // the file was missing or empty: a default one written
  Damaged,   // kept aside (or held), a default one written
};

class ConfigStore {
public:
  // versionMajor x 100 + versionMinor goes into record 8.
  ConfigStore(MonitorState& state, Dialogs& dialogs, const QString& programFolder, int versionMajor,
              int versionMinor);

  QString ConfigPath() const; // the program folder's "PC-KOV.cfg"

  // The launch screen's start: the factory record in all five slots (entry 227 takes the
  // ProgramVersion in force), COM1, power-up Previous.
  void ResetToFactory();

  // Reads the file into the records, the port, the power-up choice, the entry count and the
  // user colours, with every fall-back and its message. After a good read afterRead runs
  // (the launch screen's option buttons and the power-up setup), then the whole file is
  // written again. A base (record 4) below 0 or at or past the last record is damage, as a
  // wrong signature is; records past the end leave their entries as they were.
  ConfigLoad LoadConfigFile(const std::function<void()>& afterRead = {});

  // The whole file from memory.
  bool SaveConfigFile();
  // The whole file from memory, with its own message when it cannot be made.
  bool CreateDefaultConfig();
  // Keeps the damaged file as "PC-KOV.cbk" (or "PC-KOV.cbk1" .. "PC-KOV.cbk999", the first
  // name not taken) and creates a default one; when it cannot be kept, no write of this run
  // touches the file.
  void BackupCorruptConfig();

  // Changes the chosen records of the file; a missing or empty file is first made whole
  // from memory, a damaged one (as the load judges it) kept aside and made whole first.
  ConfigWrite ChangeConfigFile(const ConfigChange& change);

  // The record that cmdUseSetup(k) applies: SetupImage for 0, StoredSetup k for 1..4;
  // nothing for any other index, so the setup in force stays.
  const SetupRecord* UseSetupRecord(int k) const;
  // cmdSaveSetup(k), k 1..4: an unsaved "Factory Default" is stored as "Modified from
  // Default" (true: the description changed, the launch screen shows it), the setup is
  // captured into slot k with k as its number and the slot is written at once.
  bool CmdSaveSetupClick(int k);
  // OptionPwrUpSetup(k), k 0..5, and OptionCOM(k), k 0..7: kept and written at once.
  void OptionPwrUpSetupClick(int k);
  void OptionCOMClick(int k);

  SetupRecord& Slot(int s); // 0 SetupImage, 1..4 StoredSetup1..4
  const SetupRecord& Slot(int s) const;
  // The image of the whole file as SaveConfigFile writes it.
  QByteArray ConfigImage() const;
  bool WritesHeld() const { return held_; }

  SetupRecord SetupImage{}; // the working record and the Previous slot, for the whole run
  SetupRecord StoredSetup1{};
  SetupRecord StoredSetup2{};
  SetupRecord StoredSetup3{};
  SetupRecord StoredSetup4{};
  std::int16_t ComPortIndex = 0;                       // 0..7; ComPortName is in the session
  std::int16_t PowerUpSetup = 0;                       // 0 Previous, 1..4 Setup n, 5 factory
  std::int16_t EntriesPerSetup = kSetupEntries;        // record 5 as read
  QString ConfigBackup = QStringLiteral("PC-KOV.cbk"); // the name the damaged file was given

private:
  bool ReadRecords(const RandomAccessFile& file);
  void SetComPort(int k);
  void Show(const QString& text);

  MonitorState& state_;
  Dialogs& dialogs_;
  QString folder_;
  std::int32_t version_;
  bool held_ = false;
};

// "COM1" .. "COM8" for index 0..7.
QString ComPortNameOf(int index);
