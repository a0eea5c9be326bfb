#pragma once
// The monitor screen's handlers over a display rig, with a fake of the screen's own controls
// that writes down what it is told, and a problem help that records its items.
#include "display/MonitorScreenHandlers.h"
#include "tests/support/display/DisplayRig.h"

#include <map>
#include <vector>

// What the handlers told the screen's own controls, by objectName; the last value wins.
class FakeScreenControls : public ScreenControls {
public:
  void SetBackColor(const QString& control, BgrColour colour) override {
    Back[control] = colour;
    ++Calls;
  }
  void SetForeColor(const QString& control, BgrColour colour) override {
    Fore[control] = colour;
    ++Calls;
  }
  void SetVisible(const QString& control, bool visible) override {
    Visible[control] = visible;
    ++Calls;
  }
  void SetCaption(const QString& control, const QString& caption) override {
    Caption[control] = caption;
    ++Calls;
  }
  void SetTop(const QString& control, int twips) override {
    Top[control] = twips;
    ++Calls;
  }

  void Reset() { *this = FakeScreenControls(); }

  std::map<QString, BgrColour> Back;
  std::map<QString, BgrColour> Fore;
  std::map<QString, bool> Visible;
  std::map<QString, QString> Caption;
  std::map<QString, int> Top;
  int Calls = 0;
};

class RecordingProblemHelp : public IdleProblemHelp {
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
  RecordingProblemHelp help;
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
