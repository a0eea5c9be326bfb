#pragma once
// The NIBP dialog, as the monitor screen's NIBP labels open it and as the link's NIBP service.
class MonitorParts;

namespace NibpDialogInstall {
void Install(MonitorParts& parts);
} // namespace NibpDialogInstall
