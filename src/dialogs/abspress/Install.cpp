/*
 * Creates the pressure dialog and registers the same form twice, as the monitor's window and as
 * the link's ambient pressure service.
 */
#include "dialogs/abspress/Install.h"

#include "dialogs/abspress/FormAbsPress.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace AbsPressDialogInstall {

void Install(MonitorParts& parts) {
  auto& form = parts.Keep<FormAbsPress>(parts.State, parts.Timers, parts.Sounds);
  parts.Windows.AbsPress.Register(form);
  parts.Core.Link.Services.AbsPress.Register(form);
}

} // namespace AbsPressDialogInstall
