// The monitor program until its launch screen exists: the factory setup, the module port
// "COM1" (device from BELLCOURT_COM1), a plain window with the short-message label, and the
// link running: receive loop, transmit cycle and status messages.
#include "link/ModuleCommands.h"
#include "link/PacketDecoder.h"
#include "link/ReceiveLoop.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "link/Transmit.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "session/UnpackSetup.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <memory>

namespace {

class MonitorHooks : public StatusMessageHooks {
public:
  MonitorHooks(StatusMessages& messages, MonitorState& state, Timer*& timerMsg)
      : StatusMessageHooks(messages), state_(state), timerMsg_(timerMsg) {}

  void EncodeChargerCommand(std::uint8_t command) override {
    using namespace ModuleCommands;
    switch (command) {
    case 0xCD:
      EncodeChgMaxV(state_);
      break;
    case 0xCE:
      EncodeChgHoldV(state_);
      break;
    case 0xCF:
      EncodeChgRestartV(state_);
      break;
    case 0xD0:
      EncodeChgLowV(state_);
      break;
    case 0xD1:
      EncodeChgMaxI(state_);
      break;
    case 0xD2:
      EncodeChgMinI(state_);
      break;
    case 0xD3:
      EncodeChgMode(state_);
      break;
    default:
      break;
    }
  }
  // No trend segments yet: the start only starts the message rotation.
  void StartTrendSegment() override {
    if (timerMsg_) timerMsg_->SetEnabled(true);
  }

private:
  MonitorState& state_;
  Timer*& timerMsg_;
};

} // namespace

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

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bellcourt"));
  auto* messageBox = new QLabel;
  messageBox->setObjectName(QStringLiteral("MessageBox"));
  messageBox->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(messageBox);
  window.resize(640, 120);

  StatusMessages messages;
  Timer* timerMsg = nullptr;
  MonitorHooks hooks(messages, *state, timerMsg);
  LinkServices services;
  QtTimerFactory timers;
  SerialPort port;
  PacketDecoder decoder(*state, hooks, services, sound);
  decoder.Load(info.ProgramFolder());
  ReceiveLoop loop(*state, port, decoder, hooks, services, sound, timers);
  Transmit transmit(*state, messages, port, loop.Assembler.ByteReceived, services, timers, clock);
  MessageTimer messageTimer(messages, *state, services, timers, [&] {
    MessageTimerInputs in;
    in.FramingErrors = loop.Assembler.FramingErrorCount;
    loop.Assembler.FramingErrorCount = 0;
    in.BadEData = decoder.BadEData;
    in.BadRData = decoder.BadRData;
    in.LabSystem = decoder.LabSystem;
    return in;
  });
  timerMsg = &messageTimer.TimerMsg();

  // The label shows the message model at the screen's pace, not at every change.
  unsigned shown = ~0u;
  QTimer refresh;
  QObject::connect(&refresh, &QTimer::timeout, [&] {
    if (messages.MessageBox.Revision != shown) {
      shown = messages.MessageBox.Revision;
      messageBox->setText(messages.MessageBox.Text);
    }
  });
  refresh.start(50);

  window.show();
  if (loop.OpenMonitorPort()) {
    state->session.LiveDisplayReady = true;
    loop.TimerStart().SetEnabled(true);
    transmit.Start();
  } else {
    services.Problem->Fixit(1);
  }
  return app.exec();
}
