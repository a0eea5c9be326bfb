#pragma once
// The battery charger dialog, as the monitor screen's "Charger" opens it and as the link's
// charger service.
class MonitorParts;

namespace ChargerDialogInstall {
void Install(MonitorParts& parts);
} // namespace ChargerDialogInstall
