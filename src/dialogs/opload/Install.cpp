/*
 * Creates the gage factor loader on the shared state and registers it as the view.
 */
#include "dialogs/opload/Install.h"

#include "dialogs/opload/OpLoad.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"

namespace OpLoadDialog {

void Install(MonitorParts& parts) {
  parts.Windows.GageFactor.Register(parts.Keep<OpLoad>(parts.State));
}

} // namespace OpLoadDialog
