/*
 * Wires the export window to the monitor's state, packet ring, setup image, dialogs, POSIX file
 * backend and sounds, and registers it in the Export slot that the playback's button shows.
 */
#include "dialogs/export/Install.h"

#include "dialogs/export/FormExport.h"
#include "platform/FileBackend.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"
#include "session/setup/ConfigStore.h"

namespace SnapshotExportDialog {

void Install(MonitorParts& parts) {
  parts.Windows.Export.Register(parts.Keep<FormExport>(parts.State, parts.Core.Ring.Ring,
                                                       parts.Config.SetupImage, parts.Boxes,
                                                       PosixFileBackend(), parts.Sounds));
}

} // namespace SnapshotExportDialog
