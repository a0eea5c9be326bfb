#pragma once
// The frame "Program Exit Options" on the monitor screen, over ExitOptions: its controls built
// and named on the screen, the screen's closes (the window's own, CmdExit "E&xit / Quit" and
// the recorder's exit after the last segment) routed through the exit options, and the frame
// shown from its model.
#include "screens/monitor/ExitOptions.h"
#include "screens/monitor/Form3.h"
#include "session/recording/TrendRecorder.h"

#include <array>

class ExitOptions;
class MonitorCore;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// It answers the screen's unload query, the recorder's exit and the exit options' view,
// which the installer registers it for; it lives as long as the screen and the core.
class ExitFrame : public UnloadQuery, public MonitorExit, public ExitView {
public:
  ExitFrame(Form3& form, MonitorCore& core, ExitOptions& options);
  ~ExitFrame() override;
  ExitFrame(const ExitFrame&) = delete;
  ExitFrame& operator=(const ExitFrame&) = delete;

  // The model pushed to the controls.
  void Show();

  bool QueryUnload() override;
  void CloseMonitor() override;
  void FrameChanged() override;
  void EndProgram() override;

private:
  Form3& form_;
  ExitOptions& options_;
  QGroupBox* frame_ = nullptr;
  std::array<QLabel*, 4> labelExitOptions_{};
  QLabel* labelExitFolder_ = nullptr;
  QLabel* labelExitUnwritten_ = nullptr;
  QLabel* labelExitSetupNum_ = nullptr;
  QLabel* labelExitSetupName_ = nullptr;
  QLineEdit* textExitNewSetupName_ = nullptr;
  std::array<QPushButton*, 8> cmdExitOptions_{};
};
