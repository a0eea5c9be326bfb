/*
 * Keeps the setup records, COM port, power-up choice and user colours in memory and mirrors them
 * to one binary file of 4-byte records. LoadConfigFile fills memory from that file and rewrites it
 * in the present layout, or sets a damaged one aside and writes a new one from memory. The click
 * handlers change memory first, then pass ChangeConfigFile just the changed fields, which it
 * patches into the bytes found on disk. Writes replace the whole file. When a damaged file cannot
 * be set aside, held_ stops further writes.
 */
#include "session/setup/ConfigStore.h"

#include "platform/AtomicFile.h"
#include "platform/RandomAccessFile.h"
#include "platform/Dialogs.h"
#include "session/setup/CaptureSetup.h"
#include "state/MonitorState.h"
#include "state/PackedText.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

using namespace ConfigLayout;

namespace {

// Twelve characters, the trailing space included, so that it fills three 4-byte records exactly.
const QByteArray kSignature = QByteArrayLiteral("OZRA PC-KOV ");
const QString kConfigName = QStringLiteral("PC-KOV.cfg");
const QString kBackupName = QStringLiteral("PC-KOV.cbk");
// "PC-KOV.cbk", then "PC-KOV.cbk1" .. "PC-KOV.cbk999"; a folder that holds them all keeps
// no more damaged files.
constexpr int kBackupNames = 1000;

enum class FileKind { Missing, Regular, Other };

// A folder, a pipe or a device in the file's place is never opened: reading a pipe waits.
FileKind KindOf(const QString& path) {
  struct stat st {};
  // Just ENOENT counts as missing; a path that fails for another reason, such as a denied folder,
  // may still hold a file.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return errno == ENOENT ? FileKind::Missing : FileKind::Other;
  return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

// Any entry by that name, a dangling link too, takes the name.
bool NameTaken(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The file's bytes; empty when there is none; nothing when it cannot be read.
std::optional<QByteArray> ReadWhole(const QString& path) {
  switch (KindOf(path)) {
  case FileKind::Missing:
    // Empty tells ChangeConfigFile to build a new image, while nullopt makes it give up without
    // writing.
    return QByteArray();
  case FileKind::Other:
    return std::nullopt;
  case FileKind::Regular:
    break;
  }
  RandomAccessFile f;
  if (!f.Open(path, RandomAccessFile::Mode::Read)) return std::nullopt;
  const qint64 length = f.Length();
  if (length < 0) return std::nullopt;
  if (length == 0) return QByteArray();
  return f.ReadBytes(0, length);
}

// Where bytes [offset, offset + bytes) of the image are, the image grown with zeros to hold
// them, as a record written past the end of a random-access file would leave it.
char* Place(QByteArray& image, qint64 offset, qint64 bytes) {
  // A 1200-byte image asked for 8 bytes at offset 1196 grows by 4. Growing may move the data, so a
  // pointer from an earlier call must not be used afterwards.
  if (image.size() < offset + bytes) image.append(QByteArray(offset + bytes - image.size(), '\0'));
  return image.data() + offset;
}

// What the load would take as the file: long enough, its signature, a base inside it.
bool Trusted(const QByteArray& image) {
  // Tested first, because the reads below would otherwise run past the end of a short image.
  if (image.size() < kShortestBytes) return false;
  const char* p = image.constData();
  // The second pair repeats the middle word, and right(4) drops it again: 8 characters and 4 make
  // the 12 of the signature.
  const QByteArray signature = UnpackChars(GetInt32LE(p), GetInt32LE(p + 4)) +
                               UnpackChars(GetInt32LE(p + 4), GetInt32LE(p + 8)).right(4);
  // A 1200-byte image has 300 records, so base may be 0 to 299. The slots after it may still reach
  // past the end.
  const std::int32_t base = GetInt32LE(p + Offset(kBaseRecord));
  return signature == kSignature && base >= 0 && base < image.size() / 4;
}

} // namespace

// The index counts from 0: index 0 is COM1 and 7 is COM8.
QString ComPortNameOf(int index) {
  return QStringLiteral("COM%1").arg(index + 1);
}

ConfigStore::ConfigStore(MonitorState& state, Dialogs& dialogs, const QString& programFolder,
                         int versionMajor, int versionMinor)
    : state_(state), dialogs_(dialogs), folder_(programFolder),
      version_(versionMajor * 100 + versionMinor) {}

QString ConfigStore::ConfigPath() const {
  return QDir(folder_).filePath(kConfigName);
}

// A number outside 1 to 4 gives SetupImage, not an error, so callers check the range themselves.
SetupRecord& ConfigStore::Slot(int s) {
  switch (s) {
  case 1:
    return StoredSetup1;
  case 2:
    return StoredSetup2;
  case 3:
    return StoredSetup3;
  case 4:
    return StoredSetup4;
  default:
    return SetupImage;
  }
}

const SetupRecord& ConfigStore::Slot(int s) const {
  return const_cast<ConfigStore*>(this)->Slot(s);
}

void ConfigStore::Show(const QString& text) {
  dialogs_.MessageBox(nullptr, text, MsgButtons::Ok, MsgIcon::None, QString());
}

void ConfigStore::SetComPort(int k) {
  ComPortIndex = static_cast<std::int16_t>(k);
  state_.session.ComPortName = ComPortNameOf(k);
}

// Changes memory alone. A newly created file takes what the members hold, so this must run before
// LoadConfigFile if that file is to hold factory values.
void ConfigStore::ResetToFactory() {
  for (int s = 0; s < kSlots; ++s)
    FillFactorySetup(Slot(s), state_.settings);
  SetComPort(0);
  PowerUpSetup = 0;
}

ConfigLoad ConfigStore::LoadConfigFile(const std::function<void()>& afterRead) {
  const QString path = ConfigPath();
  const FileKind kind = KindOf(path);
  RandomAccessFile file;
  // Opening creates a missing file empty; a file we may only read is still read.
  const bool opened =
      kind != FileKind::Other &&
      (file.Open(path, RandomAccessFile::Mode::ReadWrite, 4) ||
       (kind == FileKind::Regular && file.Open(path, RandomAccessFile::Mode::Read, 4)));
  // A file that did not open and one whose length cannot be read both end as -1 and share the
  // message below.
  const qint64 length = opened ? file.Length() : -1;
  if (length < 0) {
    Show(QStringLiteral("Could not open PC-KOV.cfg. Running with defaults."));
    return ConfigLoad::NotOpened;
  }
  // Either the open above has just made the file or it was already empty; there is nothing to back
  // up.
  if (length == 0) {
    file.Close();
    CreateDefaultConfig();
    Show(QStringLiteral("No PC-KOV.cfg found.  Default PC-KOV.cfg created."));
    return ConfigLoad::Created;
  }
  if (length < kShortestBytes) {
    file.Close();
    BackupCorruptConfig();
    return ConfigLoad::Damaged;
  }
  const bool read = ReadRecords(file);
  file.Close();
  if (!read) {
    BackupCorruptConfig();
    // If the backup failed, held_ makes this return at once and the damaged file stays as it is.
    SaveConfigFile();
    return ConfigLoad::Damaged;
  }
  // Runs before the save, so what it changes in the members or the colours reaches the file too.
  if (afterRead) afterRead();
  SaveConfigFile();
  return ConfigLoad::Read;
}

bool ConfigStore::ReadRecords(const RandomAccessFile& file) {
  // The file holds at least 1200 bytes here, so every record up to 300 is present.
  const auto word = [&file](int record) { return file.ReadInt32(Offset(record)).value_or(0); };
  // Reads the first two bytes of a 4-byte record, where ConfigImage puts its 16-bit values.
  const auto half = [&file](int record) { return file.ReadInt16(Offset(record)).value_or(0); };
  const QByteArray signature =
      UnpackChars(word(1), word(2)) + UnpackChars(word(2), word(3)).right(4);
  if (signature != kSignature) return false;
  const std::int32_t base = word(kBaseRecord);
  // Nothing has been assigned up to here, so a refused file leaves the values in memory untouched.
  if (base < 0 || base >= file.RecordCount()) return false;

  EntriesPerSetup = half(kEntriesRecord);
  const std::int16_t port = half(kComPortRecord);
  SetComPort(port >= 0 && port <= 7 ? port : 0);
  const std::int16_t powerUp = half(kPowerUpRecord);
  PowerUpSetup = powerUp >= 0 && powerUp <= 5 ? powerUp : std::int16_t{kSetupFactory};

  std::array<std::int32_t, ColourSet::kUserColors>& colours = state_.colours.UserColors;
  // With a base of 10 or less the setup entries begin at record 11 or earlier, so the colours are
  // set to 0 instead of being read.
  for (int k = 0; k < ColourSet::kUserColors; ++k)
    colours[k] = base <= 10 ? 0 : word(kFirstColourRecord + k);

  // Entries past the record's end are skipped, entries past the file's end keep their value.
  const int count = EntriesPerSetup;
  // The file's own count sets the distance between slots, but no more than a record holds is
  // taken. With base 20 and count 300, slot 1 starts at record 321 and its first 274 entries are
  // used. A negative count takes none.
  const int taken = std::clamp(count, 0, kSetupEntries);
  QByteArray buffer(taken * 4, '\0');
  for (int s = 0; s < kSlots; ++s) {
    const qint64 first = static_cast<qint64>(base) + 1 + static_cast<qint64>(count) * s;
    const qint64 got = file.Read(Offset(first), buffer.data(), buffer.size());
    SetupRecord& record = Slot(s);
    // Whole entries only: 10 bytes read give two, and a failed read gives none.
    for (qint64 i = 0; i < got / 4; ++i)
      record[i] = GetInt32LE(buffer.constData() + 4 * i);
  }
  return true;
}

// Built from the members alone. Bytes not set below stay zero, including the upper half of the
// records that hold 16-bit values.
QByteArray ConfigStore::ConfigImage() const {
  QByteArray image(kRecords * 4, '\0');
  char* p = image.data();
  PutInt32LE(p + Offset(1), PackChars4(kSignature.mid(0, 4)));
  PutInt32LE(p + Offset(2), PackChars4(kSignature.mid(4, 4)));
  PutInt32LE(p + Offset(3), PackChars4(kSignature.mid(8, 4)));
  PutInt32LE(p + Offset(kBaseRecord), kBase);
  PutInt16LE(p + Offset(kEntriesRecord), kSetupEntries);
  PutInt16LE(p + Offset(kComPortRecord), ComPortIndex);
  PutInt16LE(p + Offset(kPowerUpRecord), PowerUpSetup);
  PutInt32LE(p + Offset(kVersionRecord), version_);
  for (int k = 0; k < ColourSet::kUserColors; ++k)
    PutInt32LE(p + Offset(kFirstColourRecord + k), state_.colours.UserColors[k]);
  for (int s = 0; s < kSlots; ++s)
    for (int i = 0; i < kSetupEntries; ++i)
      PutInt32LE(p + Offset(kBase + 1 + kSetupEntries * s + i), Slot(s)[i]);
  return image;
}

// A false result means held or failed; only a failure shows a message.
bool ConfigStore::SaveConfigFile() {
  if (held_) return false;
  if (ReplaceFileAtomically(ConfigPath(), ConfigImage())) return true;
  Show(QStringLiteral("Could not save PC-KOV.cfg."));
  return false;
}

bool ConfigStore::CreateDefaultConfig() {
  if (held_) return false;
  if (ReplaceFileAtomically(ConfigPath(), ConfigImage())) return true;
  Show(QStringLiteral("Could not create PC-KOV.cfg.\r Using Defaults."));
  return false;
}

void ConfigStore::BackupCorruptConfig() {
  const QDir folder(folder_);
  for (int n = 0; n < kBackupNames; ++n) {
    const QString name = n == 0 ? kBackupName : kBackupName + QString::number(n);
    const QString target = folder.filePath(name);
    if (NameTaken(target)) continue;
    // A failed rename ends the search, since the file is still in place and has to be protected by
    // held_ below.
    if (!QFile::rename(ConfigPath(), target)) break;
    ConfigBackup = name;
    // The damaged file has left its old name by now, so this write cannot destroy it.
    CreateDefaultConfig();
    Show(
        QStringLiteral("Corrupted PC-KOV.cfg saved as %1.\rDefault PC-KOV.cfg created.").arg(name));
    return;
  }
  // Writing over the damaged file would lose it.
  held_ = true;
  Show(QStringLiteral("Could not back up PC-KOV.cfg. Running with defaults."));
}

ConfigWrite ConfigStore::ChangeConfigFile(const ConfigChange& change) {
  if (held_) return ConfigWrite::Held;
  const QString path = ConfigPath();
  // Read anew for each change, so fields the change does not name keep what the disk holds, even
  // where memory differs.
  std::optional<QByteArray> current = ReadWhole(path);
  if (current && !current->isEmpty() && !Trusted(*current)) {
    // Never patched at a base it cannot vouch for.
    BackupCorruptConfig();
    if (held_) return ConfigWrite::Held;
    // Normally the default file just created; if creating it failed, the result is empty and the
    // image comes from memory.
    current = ReadWhole(path);
  }
  if (!current) {
    Show(change.FailureText);
    return ConfigWrite::Failed;
  }
  // The members already carry the click's new value here, so patching it in again does no harm.
  QByteArray image = current->isEmpty() ? ConfigImage() : *current;
  if (change.ComPortIndex)
    PutInt16LE(Place(image, Offset(kComPortRecord), 2), *change.ComPortIndex);
  if (change.PowerUpSetup)
    PutInt16LE(Place(image, Offset(kPowerUpRecord), 2), *change.PowerUpSetup);
  if (change.Version) PutInt32LE(Place(image, Offset(kVersionRecord), 4), *change.Version);
  if (change.UserColors) {
    char* p = Place(image, Offset(kFirstColourRecord), 4 * ColourSet::kUserColors);
    for (int k = 0; k < ColourSet::kUserColors; ++k)
      PutInt32LE(p + 4 * k, (*change.UserColors)[k]);
  }
  // A Slot outside the range leaves the setup records alone.
  if (change.Slot >= 0 && change.Slot < kSlots) {
    // The slots follow the file's own record 4.
    const qint64 base = GetInt32LE(image.constData() + Offset(kBaseRecord));
    // With base 20, slot 3 starts at record 20 + 1 + 3 * 274 = 843. A file ending before that is
    // filled up with zeros.
    char* p = Place(image, Offset(base + 1 + static_cast<qint64>(kSetupEntries) * change.Slot),
                    4 * kSetupEntries);
    for (int i = 0; i < kSetupEntries; ++i)
      PutInt32LE(p + 4 * i, change.Record[i]);
  }
  // Memory keeps the new value after a failure, so the run goes on with it.
  if (!ReplaceFileAtomically(path, image)) {
    Show(change.FailureText);
    return ConfigWrite::Failed;
  }
  return ConfigWrite::Written;
}

// The range is checked because Slot would answer a wrong number with SetupImage. The pointer leads
// into the store, so a later save to that slot changes what it shows.
const SetupRecord* ConfigStore::UseSetupRecord(int k) const {
  return k >= 0 && k < kSlots ? &Slot(k) : nullptr;
}

bool ConfigStore::CmdSaveSetupClick(int k) {
  // Slot 0 cannot be saved over from here.
  if (k < 1 || k > 4) return false;
  Settings& s = state_.settings;
  const bool renamed = s.SetupNumber == kSetupUnsaved && s.SetupNameText == "Factory Default";
  if (renamed) {
    s.SetupNameText = QByteArrayLiteral("Modified from Default");
    // Name and number must both be set before CaptureSetup, which freezes the settings as they
    // stand.
    PackSetupName(s.SetupNameText, s);
  }
  s.SetupNumber = k;
  SetupRecord& record = Slot(k);
  CaptureSetup(s, record);
  ConfigChange change;
  change.Slot = k;
  change.Record = record;
  // The result is not passed on: the return value tells whether the name changed, not whether the
  // file was written.
  ChangeConfigFile(change);
  return renamed;
}

void ConfigStore::OptionPwrUpSetupClick(int k) {
  // The same range that ReadRecords accepts, so a choice stored here survives the next load.
  if (k < 0 || k > 5) return;
  PowerUpSetup = static_cast<std::int16_t>(k);
  ConfigChange change;
  change.PowerUpSetup = PowerUpSetup;
  ChangeConfigFile(change);
}

void ConfigStore::OptionCOMClick(int k) {
  if (k < 0 || k > 7) return;
  // Must come before the change is filled in, which takes ComPortIndex from the member set here.
  SetComPort(k);
  ConfigChange change;
  change.ComPortIndex = ComPortIndex;
  ChangeConfigFile(change);
}
