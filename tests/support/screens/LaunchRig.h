#pragma once
// The launch screen over a real monitor core on the fakes: a monitor screen that records the
// layouts it is given and its starts, a program folder of its own, a manual clock, manual
// timers, scripted dialogs and a silent sound that records every request.
#include "screens/launch/Form2.h"
#include "screens/launch/MonitorScreen.h"
#include "session/setup/ConfigStore.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/platform/SoundCount.h"
#include "tests/support/screens/CountingFlow.h"
#include "tests/support/session/CoreDoubles.h"
#include "tests/support/session/RecordingRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

// The monitor screen as the launch screen sees it: the core, the layouts, the starts.
class FakeMonitorScreen : public MonitorScreen {
public:
  void ApplyScreenLayout(const ScreenLayout& layout) override {
    if (Layouts.empty()) ++Loads;
    Layouts.push_back(layout);
  }
  void ShowAndInit() override {
    ++Starts;
    if (OnStart) OnStart();
  }

  std::vector<ScreenLayout> Layouts;
  int Loads = 0;
  int Starts = 0;
  std::function<void()> OnStart; // runs inside the start, to see what was done before it
};

struct LaunchRig : CoreFakes {
  static constexpr int Major = 8;
  static constexpr int Minor = 4;

  LaunchRig()
      : config(state, dialogs, folder.path(), Major, Minor),
        core(state, Platform(), config.SetupImage, folder.path(), ProgramVersionOf(Major, Minor)) {
    core.Link.Hooks.Screen.Register(hooks);
    doubles.RegisterWith(core);
    core.Load();
    state.session.ErrBeepFile = folder.filePath(QStringLiteral("KOVerrBeep.wav"));
    form = std::make_unique<Form2>(state, config, core, screen, flow, dialogs, sound, clock, timers,
                                   folder.path(), Major, Minor);
  }

  // The form shown and active, so that keys and focus act as at the screen.
  void Show() {
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
      qWarning("the launch screen did not become active");
  }
  // Load, then the full setup screen.
  void LoadAndShowSetups() {
    form->Load();
    Show();
    form->cmdShowSetups->click();
  }

  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }
  QStringList Messages() const {
    QStringList texts;
    for (const ScriptedDialogs::Call& c : dialogs.Calls())
      if (c.kind == ScriptedDialogs::Kind::Message) texts << c.text;
    return texts;
  }
  QString ConfigPath() const { return folder.filePath(QStringLiteral("PC-KOV.cfg")); }
  QString DataRoot() const { return folder.filePath(QStringLiteral("KOV-Data")) + '/'; }
  ManualTimer& Timer1() { return *timers.Find(QStringLiteral("Timer1")); }
  const CommandPacket& NibpSlot() const {
    return state.commands.XmitCmds[CommandTables::kNibpSlot];
  }

  QTemporaryDir folder; // the program folder
  LoggingHooks hooks;
  ConfigStore config;
  CoreDoubles doubles;
  MonitorCore core;
  FakeMonitorScreen screen;
  CountingFlow flow;
  std::unique_ptr<Form2> form;
};
