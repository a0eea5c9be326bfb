/*
 * Builds the gating dialogs' windows and puts them in the monitor's dialog slots. The kept parts
 * depend on one another in turn: ScreenSteps and the AutoTrack window go into the context, and the
 * context goes into the form makers, so the order of the Keep calls matters.
 */
#include "gating/Install.h"

#include "gating/DetectionInstall.h"
#include "gating/FormAdvancedGateSetup.h"
#include "gating/FormAutoTrack.h"
#include "gating/FormSimpleGateSetup.h"
#include "gating/GatingContext.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/MonitorParts.h"

namespace Gating {

namespace {

class ScreenSteps : public GatingScreen {
public:
  explicit ScreenSteps(Form3& screen) : screen_(screen) {}
  void SetUpCV() override { screen_.SetUpCV(); }
  void SendMonitorToBack() override { screen_.SendMonitorToBack(); }

private:
  Form3& screen_;
};

} // namespace

void Install(MonitorParts& parts) {
  auto& screen = parts.Keep<ScreenSteps>(parts.Screen);
  auto& autoTrack = parts.Keep<AutoTrackWindow>(parts.State, parts.Sounds);
  auto& context =
      parts.Keep<GatingContext>(parts.State, parts.Sounds, parts.Windows, screen, autoTrack);
  bool& mainToBack = parts.State.session.MainToBack;
  // The maker runs at each later load and holds only a reference, so the context must outlive this
  // window.
  parts.Windows.SimpleGate.Register(parts.Keep<GateWindow<FormSimpleGateSetup>>(
      [&context] { return std::make_unique<FormSimpleGateSetup>(context); }, mainToBack));
  parts.Windows.AdvancedGate.Register(parts.Keep<AdvancedGateWindow>(
      [&context] { return std::make_unique<FormAdvancedGateSetup>(context); }, mainToBack));
  InstallDetection(parts);
}

} // namespace Gating
