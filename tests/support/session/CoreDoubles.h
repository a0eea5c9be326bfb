#pragma once
// What the layers above the monitor's core register, as doubles: the link's services (each
// aimed at a test's double or left idle), the test panel's readout, the playback's screen
// and the recorder's exit. The screen receiver is the test's own.
#include "session/core/MonitorCore.h"
#include "tests/support/link/ServiceDoubles.h"

#include <QStringList>
#include <functional>

class CoreDoubles : public PlaybackScreen, public MonitorExit {
public:
  // Everything but the screen receiver, before the core's Load.
  void RegisterWith(MonitorCore& core) {
    services.RegisterWith(core.Link.Services);
    core.Driver.Slots.TestPanelReadout.Register(readout);
    core.Playback.Screen.Register(*this);
    core.Recorder.Exit.Register(*this);
  }

  void ClearPictures() override { Calls << QStringLiteral("clear"); }
  void FocusDummy() override { Calls << QStringLiteral("focus"); }
  void CloseMonitor() override {
    Calls << QStringLiteral("exit");
    if (OnExit) OnExit();
  }

  class CountingStep : public DisplayStep {
  public:
    void Run() override { ++Runs; }
    int Runs = 0;
  };

  ServiceBoard services;
  CountingStep readout;
  QStringList Calls;
  std::function<void()> OnExit;
};
