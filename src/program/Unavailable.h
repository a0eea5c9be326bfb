#pragma once
// The services whose dialogs are not built yet, as explicit stand-ins: each answers as a
// dialog that is not open (nothing visible, nothing loaded, no water bed) and writes one line
// to stderr the first time each call is dropped ("water bed not available: BedPortPoll"). A
// dialog that arrives takes its entry out of Install.
#include "link/Services.h"

#include <QString>
#include <set>

class MonitorCore;
class MonitorParts;

namespace Unavailable {

// Says once per call that a service is not there.
class Announcer {
public:
  explicit Announcer(const char* service) : service_(service) {}
  void Dropped(const QString& call);

private:
  const char* service_;
  std::set<QString> said_;
};

class NoWaterBed : public WaterBedService {
public:
  bool WaterBedActive() const override { return false; }
  void BedPortPoll() override;
  void VRDtempUpdate(std::int16_t x, std::int16_t t) override;

private:
  Announcer say_{"water bed"};
};

// All of them, registered into a core's services.
struct Standins {
  void RegisterWith(MonitorCore& core);

  NoWaterBed WaterBed;
};

void Install(MonitorParts& parts);

} // namespace Unavailable
