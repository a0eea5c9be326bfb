#include "program/Installers.h"

#include "dialogs/opload/Install.h"
#include "program/Unavailable.h"
#include "screens/monitor/Install.h"
#include "waterbed/Install.h"

namespace {

// The screen's own features first: the dialogs plug into what they build. The stand-ins of
// the dialogs not built yet come last.
constexpr Installer kInstallers[] = {
    {"monitor screen", &MonitorScreenFeatures::Install},
    {"gage factor loader", &OpLoadDialog::Install},
    {"water-bed heating system", &WaterBedSystem::Install},
    {"unavailable services", &Unavailable::Install},
};

} // namespace

std::span<const Installer> Installers() {
  return kInstallers;
}
