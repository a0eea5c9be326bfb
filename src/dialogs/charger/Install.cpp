/*
 * Creates one charger dialog over the monitor's live state and registers that same object twice,
 * as the screen's window and as the link's service.
 */
#include "dialogs/charger/Install.h"

#include "dialogs/charger/FormCharger.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace ChargerDialogInstall {

void Install(MonitorParts& parts) {
  MonitorCore& core = parts.Core;
  auto& form =
      parts.Keep<FormCharger>(parts.State, core.Driver.Charger.Status, core.Link.Decoder.BadRData);
  parts.Windows.Charger.Register(form);
  core.Link.Services.Charger.Register(form);
}

} // namespace ChargerDialogInstall
