/*
 * Creates the dialog's service and registers the same object as the monitor's dialog and as the
 * link's service, so both work on one window.
 */
#include "dialogs/sysinfo/Install.h"

#include "dialogs/sysinfo/FormSysInfo.h"
#include "platform/AppInfo.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace SysInfoDialogFeature {

void Install(MonitorParts& parts) {
  const AppInfo info(ProgramId::Monitor);
  // The window keeps references to these parts, which must outlive it.
  auto& sysInfo = parts.Keep<SysInfoWindow>(parts.State, parts.Core.Link.Decoder,
                                            parts.Core.Driver.Charger.Status, parts.Timers,
                                            info.Major(), info.Minor());
  parts.Windows.SysInfo.Register(sysInfo);
  parts.Core.Link.Services.SysInfo.Register(sysInfo);
}

} // namespace SysInfoDialogFeature
