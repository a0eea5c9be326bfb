#include "program/MonitorProgram.h"

#include "dialogs/opload/OpLoad.h"
#include "screens/monitor/ExitOptions.h"
#include "screens/monitor/UserPanels.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QTimer>

MonitorProgram::MonitorProgram(std::span<const Installer> installers)
    : state_(std::make_unique<MonitorState>()) {
  const QString folder = info_.ProgramFolder();
  const int major = info_.Major();
  const int minor = info_.Minor();
  // The program ends through its screens, never because a screen was hidden for the other.
  QApplication::setQuitOnLastWindowClosed(false);

  config_ = std::make_unique<ConfigStore>(*state_, dialogs_, folder, major, minor);
  core_ = std::make_unique<MonitorCore>(
      *state_, MonitorCore::Platform{port_, sound_, clock_, timers_, dialogs_}, config_->SetupImage,
      folder, ProgramVersionOf(major, minor));
  form3_ = std::make_unique<Form3>(*state_, *core_, windows_, screenFlow_, sound_,
                                   config_->SetupImage, major, minor);
  form2_ = std::make_unique<Form2>(*state_, *config_, *core_, *form3_, screenFlow_, dialogs_,
                                   sound_, clock_, timers_, folder, major, minor);
  parts_ = std::make_unique<MonitorParts>(
      *state_, *core_, *form3_, *config_,
      MonitorParts::Platform{clock_, sound_, port_, dialogs_, timers_, printer_}, windows_);
  for (const Installer& installer : installers)
    installer.Install(*parts_);
  // Nothing runs with a part missing.
  core_->Load();
  ExitOptions& exit = parts_->Get<ExitOptions>();
  stopSignals_ = std::make_unique<StopSignals>([&exit](int) { exit.StopSignal(); });
  form1_ = std::make_unique<Form1>(*state_, *config_, info_, disclaimerFlow_, dialogs_, folder,
                                   major, minor);
}

MonitorProgram::~MonitorProgram() = default;

UserPanels& MonitorProgram::MonitorPanels() {
  return parts_->Get<UserPanels>();
}

OpLoad& MonitorProgram::GageFactorDialog() {
  return parts_->Get<OpLoad>();
}

bool MonitorProgram::Start() {
  const bool running = form1_->Load();
  // A stop during the load's messages found no event loop to end yet.
  if (parts_->Get<ExitOptions>().Ended()) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  return running;
}

void MonitorProgram::Flow::ShowLaunchScreen() {
  program_.form2_->show();
  if (load_) program_.form2_->Load();
}

void MonitorProgram::Flow::EndProgram() {
  QCoreApplication::quit();
}
