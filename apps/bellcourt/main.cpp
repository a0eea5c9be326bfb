// The monitor program until its launch screen exists: the factory setup, the module port
// "COM1" (device from BELLCOURT_COM1), and the interim monitor: the link running and the live
// ECG sweep with its gate strips over the short-message label.
#include "InterimMonitor.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/widgets/Dialogs.h"
#include "session/UnpackSetup.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  AppInfo info(ProgramId::Monitor);
  SystemClock clock;
  Sound sound(clock);

  auto state = std::make_unique<MonitorState>();
  SetupRecord factory{};
  FillFactorySetup(factory, state->settings);
  UnpackSetupSettings(*state, factory, ProgramVersionOf(info.Major(), info.Minor()));
  state->session.ErrBeepFile = info.ProgramFolder() + QStringLiteral("/KOVerrBeep.wav");
  state->session.ComPortName = QStringLiteral("COM1");

  SerialPort port;
  QtDialogs dialogs;
  InterimMonitor monitor(*state, info, port, clock, sound, dialogs);
  monitor.Start();
  return app.exec();
}
