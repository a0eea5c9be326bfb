#pragma once
// What the gating dialogs reach, recorded: the monitor screen's two steps and the dialogs in
// the other slots. The ECG window's SelectEwinZilra(0) does what its option does to the
// settings: EwinZilraMode 0, and 0x90, 0x91 rebuilt.
#include "gating/GatingContext.h"
#include "link/ModuleCommands.h"
#include "tests/support/screens/FakeWindow.h"

#include <string>
#include <vector>

namespace GatingTest {

class FakeScreen : public Gating::GatingScreen {
public:
  explicit FakeScreen(Calls& log) : log_(log) {}
  void SetUpCV() override { log_.push_back("Screen.SetUpCV"); }
  void SendMonitorToBack() override { log_.push_back("Screen.ToBack"); }

private:
  Calls& log_;
};

class FakeRdetect : public FakeWindow<RdetectDialog> {
public:
  using FakeWindow::FakeWindow;
};

class FakeEwin : public FakeWindow<EwinDialog> {
public:
  FakeEwin(Calls& log, MonitorState& state) : FakeWindow(log, "Ewin"), state_(state) {}
  void EWinZilraSimple() override { Log("EWinZilraSimple"); }
  void EWinZilraAdvanced() override { Log("EWinZilraAdvanced"); }
  void SelectEwinZilra(std::int16_t k) override {
    Log("SelectEwinZilra" + std::to_string(k));
    if (k != 0) return;
    state_.settings.EwinZilraMode = 0;
    ModuleCommands::EncodeRDetectSetup(state_);
    ModuleCommands::EncodeRDetectSamples(state_);
  }

private:
  MonitorState& state_;
};

class FakePox : public FakeWindow<PoxDialog> {
public:
  using FakeWindow::FakeWindow;
  void SetFace(const QString&, int, int) override { Log("SetFace"); }
  void ShowIt() override { Log("ShowIt"); }
};

class FakeGate : public FakeWindow<GateSetupDialog> {
public:
  using FakeWindow::FakeWindow;
  void Form_Fill() override { Log("Form_Fill"); }
};

} // namespace GatingTest
