#include "program/Unavailable.h"

#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

#include <iostream>

namespace Unavailable {

void Announcer::Dropped(const QString& call) {
  if (!said_.insert(call).second) return;
  std::cerr << service_ << " not available: " << call.toStdString() << std::endl;
}

void NoWaterBed::BedPortPoll() {
  say_.Dropped(QStringLiteral("BedPortPoll"));
}
void NoWaterBed::VRDtempUpdate(std::int16_t, std::int16_t) {
  say_.Dropped(QStringLiteral("VRDtempUpdate"));
}

void Standins::RegisterWith(MonitorCore& core) {
  LinkServices& services = core.Link.Services;
  services.WaterBed.Register(WaterBed);
}

void Install(MonitorParts& parts) {
  parts.Keep<Standins>().RegisterWith(parts.Core);
}

} // namespace Unavailable
