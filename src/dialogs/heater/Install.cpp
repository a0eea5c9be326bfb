/*
 * Creates the heater window from the shared state, sounds and dialog slots, then registers it in
 * the heater slot.
 */
#include "dialogs/heater/Install.h"

#include "dialogs/heater/FormHeater.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"

namespace HeaterDialogFeature {

void Install(MonitorParts& parts) {
  parts.Windows.Heater.Register(parts.Keep<FormHeater>(parts.State, parts.Sounds, parts.Windows));
}

} // namespace HeaterDialogFeature
