/*
 * Creates the water-bed panel and makes it reachable in two places. The panel is built from the
 * services gathered in parts, then the same object is registered as a window and as the link's
 * service, so both sides share its state.
 */
#include "waterbed/Install.h"

#include "platform/AppInfo.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"
#include "waterbed/FormVRD.h"

namespace WaterBedSystem {

void Install(MonitorParts& parts) {
  const AppInfo info(ProgramId::Monitor);
  const FormVRDPlatform platform{parts.State,
                                 parts.Timers,
                                 parts.Sounds,
                                 parts.Time,
                                 parts.Windows,
                                 parts.Boxes,
                                 info.ProgramFolder(),
                                 static_cast<std::int16_t>(info.Major() * 256 + info.Minor()),
                                 {},
                                 &parts.Print};
  FormVRD& panel = parts.Keep<FormVRD>(platform);
  parts.Windows.Vrd.Register(panel);
  parts.Core.Link.Services.WaterBed.Register(panel);
}

} // namespace WaterBedSystem
