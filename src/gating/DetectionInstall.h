#pragma once
// The detection dialogs: R-wave detection, ECG window and Zilra, auto events and the
// break-out box, each in the slot the monitor screen opens it through.
class MonitorParts;

namespace Gating {
void InstallDetection(MonitorParts& parts);
} // namespace Gating
