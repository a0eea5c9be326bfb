#pragma once
// The gating dialogs: the simple and the advanced gating setup in their slots, and the
// AutoTrack dialog their signal buttons open.
class MonitorParts;

namespace Gating {
void Install(MonitorParts& parts);
} // namespace Gating
