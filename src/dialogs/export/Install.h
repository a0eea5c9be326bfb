#pragma once
// The export and re-save window, as the view the playback's "Export" button shows.
class MonitorParts;

namespace SnapshotExportDialog {
void Install(MonitorParts& parts);
} // namespace SnapshotExportDialog
