#pragma once
// The pulse-oximeter dialog and test menu, with its memory monitor.
class MonitorParts;

namespace PoxTestDialog {
void Install(MonitorParts& parts);
} // namespace PoxTestDialog
