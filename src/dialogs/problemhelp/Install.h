#pragma once
// The problem help window, as the link's problem help service.
class MonitorParts;

namespace ProblemHelpDialog {
void Install(MonitorParts& parts);
} // namespace ProblemHelpDialog
