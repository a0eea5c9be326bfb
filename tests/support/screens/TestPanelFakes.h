#pragma once
// The dialogs that the test panel drives, recording what it asked.
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <tuple>
#include <vector>

class FakePoxDialog : public PoxDialog {
public:
  bool Visible() const override { return Shown; }
  void Show() override { Shown = true; }
  void BringToFront() override {}
  void SetFace(const QString& caption, int heightTwips, int widthTwips) override {
    Faces.emplace_back(caption, heightTwips, widthTwips);
  }
  void ShowIt() override { Shown = true; }
  bool Shown = false;
  std::vector<std::tuple<QString, int, int>> Faces;
};

// Only "Charger Setup" (cmdChgSet(10)) has an enabled state worth keeping here.
class FakeChargerDialog : public ChargerDialog {
public:
  bool Visible() const override { return false; }
  void Show() override {}
  void BringToFront() override {}
  void InitChargerForm() override {}
  void cmdChgSet_Click(std::int16_t index) override { Clicks.push_back(index); }
  bool CmdChgSetEnabled(std::int16_t index) const override { return index == 10 && Enabled; }
  void SetCmdChgSetEnabled(std::int16_t index, bool enabled) override {
    if (index == 10) Enabled = enabled;
  }
  bool Enabled = false;
  std::vector<int> Clicks;
};
