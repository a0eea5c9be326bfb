/*
 * Creates the alarm dialog over the monitor's state, the link's alarms and the sounds, and
 * registers it as the alarms window.
 */
#include "dialogs/alarms/Install.h"

#include "dialogs/alarms/FormAlarms.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace AlarmsDialogFeature {

void Install(MonitorParts& parts) {
  parts.Windows.Alarms.Register(
      parts.Keep<FormAlarms>(parts.State, parts.Core.Link.Alarm, parts.Sounds));
}

} // namespace AlarmsDialogFeature
