#include "gating/DetectionInstall.h"

#include "gating/FormEwinSetup.h"
#include "gating/FormRdetectSetup.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"

namespace Gating {

void InstallDetection(MonitorParts& parts) {
  parts.Windows.Rdetect.Register(parts.Keep<FormRdetectSetup>(parts.State, parts.Sounds));
  parts.Windows.Ewin.Register(parts.Keep<FormEwinSetup>(parts.State, parts.Sounds));
}

} // namespace Gating
