/*
 * Creates the pulse-oximeter dialog and registers the one form twice, with the windows and with
 * the link's services.
 */
#include "dialogs/pox/Install.h"

#include "dialogs/pox/FormPOXtest.h"
#include "platform/FileBackend.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace PoxTestDialog {

// The form takes TestViewEnabled by reference, so later changes of it reach the dialog.
void Install(MonitorParts& parts) {
  auto& form = parts.Keep<FormPOXtest>(parts.State, parts.Sounds, parts.Boxes,
                                       parts.Screen.Test.TestViewEnabled, PosixFileBackend());
  parts.Windows.Pox.Register(form);
  parts.Core.Link.Services.Pox.Register(form);
}

} // namespace PoxTestDialog
