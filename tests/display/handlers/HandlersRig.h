#pragma once
// The monitor screen's handlers over a display rig, with a fake of the screen's own controls
// that writes down what it is told, and a problem help that records its items.
#include "display/MonitorScreenHandlers.h"
#include "tests/support/display/DisplayRig.h"
#include "tests/support/display/FakeScreenControls.h"

#include <map>
#include <vector>

class LoggingProblemHelp : public IdleProblemHelp {
public:
  void Fixit(std::int16_t item) override { Items.push_back(item); }
  std::vector<std::int16_t> Items;
};

struct HandlersRig : DisplayRig {
  HandlersRig() {
    services.Problem = &help;
    for (int i = 0; i < 2; ++i) {
      tscreen[i] = MakePicture(51);
      driver.Temps.Trend.Tscreen[i] = tscreen[i].get();
    }
  }

  FakeScreenControls controls;
  LoggingProblemHelp help;
  std::unique_ptr<PictureBox> tscreen[2];
  MonitorScreenHandlers handlers{state, driver, controls, services, tick.Labels};
};

// "Name(0)" .. for the given elements of a control array.
inline std::vector<QString> Elements(const char* name, std::initializer_list<int> indexes) {
  std::vector<QString> out;
  for (int i : indexes)
    out.push_back(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
  return out;
}
