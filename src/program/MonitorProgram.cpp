/*
 * Builds the program's objects from the state outwards and joins them. Each object takes
 * references to earlier ones, so the order of construction matters. Callbacks then link the
 * screens to each other and to the program's end, and Start runs the disclaimer's load.
 */
#include "program/MonitorProgram.h"

#include "screens/monitor/ScaleWiring.h"
#include "screens/monitor/ToggleWiring.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QTimer>

MonitorProgram::MonitorProgram() : state_(std::make_unique<MonitorState>()) {
  const QString folder = info_.ProgramFolder();
  const int major = info_.Major();
  const int minor = info_.Minor();
  // The program ends through its screens, never because a screen was hidden for the other.
  QApplication::setQuitOnLastWindowClosed(false);

  config_ = std::make_unique<ConfigStore>(*state_, dialogs_, folder, major, minor);
  form3_ = std::make_unique<Form3>(*state_,
                                   MonitorCore::Platform{port_, sound_, clock_, timers_, dialogs_},
                                   config_->SetupImage, folder, major, minor);
  // The core is reached through form3_, so whatever takes it or one of its parts has to be built
  // after that screen.
  MonitorCore& core = form3_->Core();
  handlers_ = std::make_unique<MonitorScreenHandlers>(*state_, core.Driver, *form3_,
                                                      core.Link.Services, core.Link.Tick.Labels);
  form3_->RegisterScreenHandlers(*handlers_);
  userPanels_ = std::make_unique<UserPanels>(*form3_, core, *state_, *handlers_, sound_);
  scale_ = std::make_unique<ScaleHandlers>(*state_, core.Driver, core.Ring, *form3_, *handlers_,
                                           form3_->GateChoice, sound_);
  WireScaleHandlers(*form3_, *scale_, *handlers_);
  buttons_ = std::make_unique<ButtonRow>(*form3_, sound_, printer_);
  toggles_ = std::make_unique<ScreenToggles>(*state_, core.Driver);
  WireScreenToggles(*form3_, *handlers_, *toggles_);
  form2_ = std::make_unique<Form2>(*state_, *config_, *form3_, dialogs_, sound_, clock_, timers_,
                                   folder, major, minor);
  opLoad_ = std::make_unique<OpLoad>(*state_);
  userPanels_->SetGageFactorView(opLoad_.get());
  form3_->ShowLaunchScreen = [this] { form2_->show(); };
  form3_->EndProgram = [] { QCoreApplication::quit(); };
  form2_->EndProgram = [] { QCoreApplication::quit(); };
  exit_ = std::make_unique<ExitOptions>(*state_, core, *config_, dialogs_);
  exitFrame_ = std::make_unique<ExitFrame>(*form3_, *exit_);
  // Made after exit_, which the callback uses. Every signal is handled alike, as its number is
  // ignored.
  stopSignals_ = std::make_unique<StopSignals>([this](int) { exit_->StopSignal(); });
  form1_ = std::make_unique<Form1>(*state_, *config_, info_, dialogs_, folder, major, minor);
  // Accepting the disclaimer shows and also loads form2_; the way back from form3_ only shows it.
  form1_->ShowLaunchScreen = [this] {
    form2_->show();
    form2_->Load();
  };
  form1_->EndProgram = [] { QCoreApplication::quit(); };
}

// Defined here, where MonitorState is a complete type, as unique_ptr needs to delete it.
MonitorProgram::~MonitorProgram() = default;

bool MonitorProgram::Start() {
  // The zero timer leaves the quit waiting for the coming event loop, which ends once it handles
  // it. The result of Load is returned unchanged.
  const bool running = form1_->Load();
  // A stop during the load's messages found no event loop to end yet.
  if (exit_->Ended()) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  return running;
}
