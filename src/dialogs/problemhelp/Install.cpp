/*
 * Creates the problem help window through the monitor's parts, gives it the screen's EndMonitor as
 * its way to end the program, and registers it with the link.
 */
#include "dialogs/problemhelp/Install.h"

#include "dialogs/problemhelp/FormFixit.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace ProblemHelpDialog {

void Install(MonitorParts& parts) {
  Form3& screen = parts.Screen;
  auto& form =
      parts.Keep<FormFixit>(parts.State, parts.Sounds, screen, [&screen] { screen.EndMonitor(); });
  parts.Core.Link.Services.Problem.Register(form);
}

} // namespace ProblemHelpDialog
