// Any bytes as the configuration file: the load reads it or keeps it aside, and always leaves
// a whole file behind that reads back to the same records.
#include "fuzz/MemoryFolder.h"
#include "platform/widgets/Dialogs.h"
#include "session/setup/ConfigStore.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ScriptedDialogs.h"

#include <QDir>
#include <QFile>

namespace {

// Plants the input as PC-KOV.cfg in the emptied scratch folder and loads it through one store,
// then checks the options, the file now on disk and the copy kept aside. A second store with its
// own state then loads what the first left behind, so the two loads must stay in this order. Any
// mismatch traps.
bool ValidOptions(const ConfigStore& store, const MonitorState& state) {
  return store.ComPortIndex >= 0 && store.ComPortIndex <= 7 &&
         state.session.ComPortName == ComPortNameOf(store.ComPortIndex) &&
         store.PowerUpSetup >= 0 && store.PowerUpSetup <= 5;
}

// Gives an empty array for a file that can't be opened, the same as for an empty one.
QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTemporaryDir& dir = MemoryFolder();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QDir folder(dir.path());
  // The folder outlives each call, so a PC-KOV.cbk left by an earlier input could pass for this
  // one's.
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
    folder.remove(name);
  {
    // f goes out of scope before the load, which closes the file and flushes its buffered bytes.
    QFile f(folder.filePath(QStringLiteral("PC-KOV.cfg")));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) __builtin_trap();
  }

  MonitorState state;
  ScriptedDialogs dialogs;
  ConfigStore store(state, dialogs, dir.path(), 8, 4);
  store.ResetToFactory();
  const ConfigLoad outcome = store.LoadConfigFile();
  if (!ValidOptions(store, state)) __builtin_trap();
  const QByteArray written = Contents(store.ConfigPath());
  if (written != store.ConfigImage() || written.size() != 5636) __builtin_trap();
  // With empty input a missing .cbk also compares equal, so only the exists test tells them apart.
  const bool keptAside = Contents(folder.filePath(QStringLiteral("PC-KOV.cbk"))) == bytes &&
                         QFile::exists(folder.filePath(QStringLiteral("PC-KOV.cbk")));
  if ((outcome == ConfigLoad::Damaged) != keptAside) __builtin_trap();

  // What was written reads back to the same records, and is written again unchanged.
  MonitorState again;
  ScriptedDialogs quiet;
  ConfigStore reader(again, quiet, dir.path(), 8, 4);
  reader.ResetToFactory();
  // Even a successful read fails here if it called on the dialogs.
  if (reader.LoadConfigFile() != ConfigLoad::Read || !quiet.Calls().empty()) __builtin_trap();
  for (int s = 0; s < ConfigLayout::kSlots; ++s)
    if (reader.Slot(s) != store.Slot(s)) __builtin_trap();
  if (again.colours.UserColors != state.colours.UserColors ||
      reader.ComPortIndex != store.ComPortIndex || reader.PowerUpSetup != store.PowerUpSetup ||
      Contents(reader.ConfigPath()) != written)
    __builtin_trap();
  return 0;
}
