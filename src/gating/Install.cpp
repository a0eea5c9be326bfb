#include "gating/Install.h"

#include "gating/FormAutoTrack.h"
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
  parts.Keep<ScreenSteps>(parts.Screen);
  parts.Keep<AutoTrackWindow>(parts.State, parts.Sounds);
}

} // namespace Gating
