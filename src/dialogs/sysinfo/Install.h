#pragma once
// The system information dialog, opened by the monitor screen's "Sys &Info" and kept
// current by the link.
class MonitorParts;

namespace SysInfoDialogFeature {
void Install(MonitorParts& parts);
} // namespace SysInfoDialogFeature
