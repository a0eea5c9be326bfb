#pragma once
// The gage factor loader, as the view the IBP window's right click shows.
class MonitorParts;

namespace OpLoadDialog {
void Install(MonitorParts& parts);
} // namespace OpLoadDialog
