/*
 * Creates one NIBP window and registers that same object twice: as the monitor's dialog and as the
 * link's service.
 */
#include "dialogs/nibp/Install.h"

#include "dialogs/nibp/FormSetNIBP.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace NibpDialogInstall {

void Install(MonitorParts& parts) {
  auto& form = parts.Keep<FormSetNIBP>(parts.State);
  parts.Windows.Nibp.Register(form);
  parts.Core.Link.Services.Nibp.Register(form);
}

} // namespace NibpDialogInstall
