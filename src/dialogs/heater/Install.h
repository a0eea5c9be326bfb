#pragma once
// The heater setpoint dialog, opened by the monitor screen's "Heater".
class MonitorParts;

namespace HeaterDialogFeature {
void Install(MonitorParts& parts);
} // namespace HeaterDialogFeature
