#pragma once
// The alarm limits dialog, opened by the monitor screen's "&Alarms".
class MonitorParts;

namespace AlarmsDialogFeature {
void Install(MonitorParts& parts);
} // namespace AlarmsDialogFeature
