// Seed corpus of the configuration target: files as the store writes them, the default one
// and a changed one, and the changed one cut at the shortest file the load reads, one byte
// before it, and inside its last slot.
#include "platform/widgets/Dialogs.h"
#include "session/setup/ConfigStore.h"
#include "state/MonitorState.h"

#include "fuzz/viewer/SeedFolder.h"
#include "tests/support/platform/ScriptedDialogs.h"

#include <QFile>

int main(int argc, char** argv) {
  const std::optional<QDir> folder = SeedFolder(argc, argv);
  if (!folder) return 2;
  const QDir& dir = *folder;
  MonitorState state;
  ScriptedDialogs dialogs;
  ConfigStore store(state, dialogs, dir.path(), 8, 4);
  const auto saveAs = [&](const QString& name) {
    return store.SaveConfigFile() && QFile::rename(store.ConfigPath(), dir.filePath(name));
  };
  store.ResetToFactory();
  bool ok = saveAs(QStringLiteral("default"));

  for (int s = 0; s < ConfigLayout::kSlots; ++s) {
    SetupRecord& r = store.Slot(s);
    r[0] = s;
    r[7] = 0x102030 * (s + 1);
    r[87] = 45 + s;
    r[233] = -7;
  }
  for (int k = 0; k < ColourSet::kUserColors; ++k)
    state.colours.UserColors[k] = 0x010101 * k;
  store.ComPortIndex = 6;
  store.PowerUpSetup = 3;
  const QString changed = dir.filePath(QStringLiteral("changed"));
  ok = ok && saveAs(QStringLiteral("changed"));
  for (int bytes : {1200, 1199, 5000}) {
    const QString cut = dir.filePath(QStringLiteral("cut-%1").arg(bytes));
    ok = ok && QFile::copy(changed, cut) && QFile::resize(cut, bytes);
  }
  return ok ? 0 : 1;
}
