/*
 * Lists the monitor program's features as a constant table of names and install functions. The
 * table's order is the calling order, so a feature that needs what another one builds has to stand
 * below it. A new feature needs its header included here and a row in the table.
 */
#include "program/Installers.h"

#include "dialogs/abspress/Install.h"
#include "dialogs/alarms/Install.h"
#include "dialogs/charger/Install.h"
#include "dialogs/colors/Install.h"
#include "dialogs/export/Install.h"
#include "dialogs/heater/Install.h"
#include "dialogs/nibp/Install.h"
#include "dialogs/opload/Install.h"
#include "dialogs/pox/Install.h"
#include "dialogs/problemhelp/Install.h"
#include "dialogs/sysinfo/Install.h"
#include "gating/DetectionInstall.h"
#include "gating/Install.h"
#include "screens/monitor/Install.h"
#include "waterbed/Install.h"

namespace {

// The screen's own features first: the dialogs plug into what they build.
constexpr Installer kInstallers[] = {
    {"monitor screen", &MonitorScreenFeatures::Install},
    {"gage factor loader", &OpLoadDialog::Install},
    {"pulse-oximeter dialog", &PoxTestDialog::Install},
    {"charger dialog", &ChargerDialogInstall::Install},
    {"NIBP dialog", &NibpDialogInstall::Install},
    {"ambient pressure dialog", &AbsPressDialogInstall::Install},
    {"problem help", &ProblemHelpDialog::Install},
    {"colour setup", &ColorSetupDialog::Install},
    {"export and re-save", &SnapshotExportDialog::Install},
    {"gating dialogs", &Gating::Install},
    {"alarm limits dialog", &AlarmsDialogFeature::Install},
    {"heater dialog", &HeaterDialogFeature::Install},
    {"system information dialog", &SysInfoDialogFeature::Install},
    {"water-bed heating system", &WaterBedSystem::Install},
};

} // namespace

// The span views the table without copying it. The table has static storage, so a caller may keep
// the span for the whole run.
std::span<const Installer> Installers() {
  return kInstallers;
}
