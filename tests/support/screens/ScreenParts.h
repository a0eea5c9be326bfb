#pragma once
// The monitor screen as the program builds it, over the fakes of a ScreenPlatform: the core
// first, then the screen over it, with the dialog slots and the program's answers as doubles.
// Load() fills the slots the test left empty with doubles (the services aimed through
// `services`), then runs the core's load, as the program does after its installers.
#include "screens/monitor/Form3.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/screens/CountingFlow.h"
#include "tests/support/session/ScreenPlatform.h"

#include <QString>
#include <memory>

// The exit options' answers to a close, and the recorder's exit, counted.
class AcceptingExit : public UnloadQuery, public MonitorExit {
public:
  bool QueryUnload() override {
    ++Queries;
    return Accept;
  }
  void CloseMonitor() override { ++Exits; }
  bool Accept = true;
  int Queries = 0;
  int Exits = 0;
};

struct ScreenParts {
  explicit ScreenParts(ScreenPlatform& p, const QString& programFolder = QStringLiteral("/prog"))
      : platform_(p), folder_(programFolder) {}
  ~ScreenParts() {
    form.reset();
    core_.reset();
  }

  // The core, then the screen (Form3 or a test's subclass with its constructor) over it.
  template <typename Screen = Form3> Screen& Build() {
    core_ = std::make_unique<MonitorCore>(platform_.state, platform_.Platform(),
                                          platform_.setupImage, folder_, ProgramVersionOf(8, 4));
    auto screen = std::make_unique<Screen>(platform_.state, *core_, dialogs, flow, platform_.sound,
                                           platform_.setupImage, 8, 4);
    Screen& made = *screen;
    form = std::move(screen);
    return made;
  }
  // After the test's own features are built and registered.
  void Load() {
    services.RegisterWith(core_->Link.Services);
    if (!core_->Recorder.Exit.Registered()) core_->Recorder.Exit.Register(exit);
    if (!form->Unload.Registered()) form->Unload.Register(exit);
    core_->Load();
  }
  MonitorCore& Core() { return *core_; }

  DialogSlots dialogs;
  CountingFlow flow;
  ServiceBoard services;
  AcceptingExit exit;
  std::unique_ptr<Form3> form;

private:
  ScreenPlatform& platform_;
  QString folder_;
  std::unique_ptr<MonitorCore> core_;
};
