/*
 * Builds the colour dialog, keeps it among the monitor's parts and registers it as their Colors
 * window.
 */
#include "dialogs/colors/Install.h"

#include "dialogs/colors/FormColors.h"
#include "display/MonitorScreenHandlers.h"
#include "platform/widgets/PictureBox.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace ColorSetupDialog {

void Install(MonitorParts& parts) {
  DisplayDriver& d = parts.Core.Driver;
  // What the screen's colour appliers last gave the trace windows.
  auto foreColour = [&d](int target) -> std::int32_t {
    // The null in slot 0 lets the target number index the array directly; a missing window or a
    // target outside 1 to 5 gives grey.
    PictureBox* const windows[] = {
        nullptr,           d.Ecg.ECGscreen[0],       d.UserBP3.UserBP3Screen, d.Zilra.ZilraScreen,
        d.Resp.RespScreen, d.UserResp.UserRespScreen};
    PictureBox* p = target >= 1 && target <= 5 ? windows[target] : nullptr;
    return p != nullptr ? static_cast<std::int32_t>(p->ForeColor()) : ColorsLogic::kGrey;
  };
  // Looked up only when called, so the handlers may be installed after this dialog.
  auto handlers = [&parts]() -> ScreenHandlers& { return parts.Get<MonitorScreenHandlers>(); };
  parts.Windows.Colors.Register(parts.Keep<FormColors>(parts.State, handlers, foreColour));
}

} // namespace ColorSetupDialog
