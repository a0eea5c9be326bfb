#pragma once
// The ambient pressure calibration, as the CO2 window's right click opens it and as the
// link's ambient pressure service.
class MonitorParts;

namespace AbsPressDialogInstall {
void Install(MonitorParts& parts);
} // namespace AbsPressDialogInstall
