#pragma once
// The colour dialog, as the view the monitor screen's "Colors" button shows.
class MonitorParts;

namespace ColorSetupDialog {
void Install(MonitorParts& parts);
} // namespace ColorSetupDialog
