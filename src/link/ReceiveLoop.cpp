#include "link/ReceiveLoop.h"

#include "link/DecoderHooks.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <QElapsedTimer>

ReceiveLoop::ReceiveLoop(MonitorState& state, SerialPort& port, PacketDecoder& decoder,
                         DecoderHooks& hooks, LinkServices& services, Sound& sound,
                         TimerFactory& timers)
    : state_(state), port_(port), decoder_(decoder), hooks_(hooks), services_(services),
      sound_(sound), timerStart_(timers.Create(QStringLiteral("TimerStart"))),
      idle_(timers.Create(QStringLiteral("TimerRxIdle"))) {
  timerStart_->SetInterval(500);
  timerStart_->SetHandler([this] { OnTimerStart(); });
  // A real interval, never 0 ms: an idle monitor must not spin a core.
  idle_->SetInterval(IdleIntervalMs);
  idle_->SetHandler([this] { RunBatch(IdlePasses); });
}

ReceiveLoop::~ReceiveLoop() {
  QObject::disconnect(readyRead_);
  timerStart_->SetEnabled(false);
  idle_->SetEnabled(false);
}

bool ReceiveLoop::OpenMonitorPort() {
  hooks_.ShowMessage(QStringLiteral("No Errors"));
  PortHandleExists = true;
  SerialSettings line; // 115200 baud, N, 8, 1, DTR and RTS on, queues 8192 and 1024
  const SerialOpenResult result = port_.Open(state_.session.ComPortName, line);
  if (result.Ok()) return true;
  if (result.status == SerialOpenStatus::NotAvailable) {
    const QString text = QStringLiteral("Serial Port Not Available");
    hooks_.ShowMessage(text);
    hooks_.SetStatusMessageText(0, text);
  } else {
    const int n = result.setupError;
    hooks_.ShowMessage(QStringLiteral("Serial Port Setup Failed (Error %1)").arg(n));
    hooks_.SetStatusMessageValue(0, QStringLiteral("(Error %1)").arg(n));
  }
  hooks_.RaiseStatusMessage(0);
  port_.Close();
  return false;
}

void ReceiveLoop::OnTimerStart() {
  if (++StartTickCount < 3) return;
  // Only the input: command bytes on their way out must not be cut.
  if (port_.PurgeInput()) sound_.Play(state_.session.ErrBeepFile);
  hooks_.StartTrendSegment();
  timerStart_->SetEnabled(false);
  state_.session.MonitorRunning = true;
  PCMon();
}

void ReceiveLoop::PCMon() {
  if (!state_.session.MonitorRunning) return;
  Assembler.Restart();
  if (!readyRead_)
    readyRead_ = QObject::connect(&port_, &SerialPort::ReadyRead, [this] { RunBatch(1); });
  idle_->SetEnabled(true);
}

void ReceiveLoop::Stop() {
  state_.session.MonitorRunning = false;
  QObject::disconnect(readyRead_);
  readyRead_ = {};
  idle_->SetEnabled(false);
}

void ReceiveLoop::CloseSerial() {
  port_.Close();
}

void ReceiveLoop::RunBatch(int minPasses) {
  if (inBatch_) {
    ++RefusedEntries;
    return;
  }
  if (!state_.session.MonitorRunning) return;
  inBatch_ = true;
  QElapsedTimer elapsed;
  elapsed.start();
  int n = 0;
  while (state_.session.MonitorRunning) {
    const bool gotByte = Pass();
    ++n;
    if (!gotByte && n >= minPasses) break;
    // Events wait for the end of the batch, so it must stay short.
    if ((n & 63) == 0 && elapsed.elapsed() >= BatchBudgetMs) break;
  }
  inBatch_ = false;
}

bool ReceiveLoop::Pass() {
  ++Passes;
  if (services_.WaterBed->WaterBedActive()) services_.WaterBed->BedPortPoll();
  std::uint8_t byte = 0;
  const bool gotByte = port_.ReadByte(byte);
  if (gotByte && Assembler.Take(byte)) ProcessPacket();
  SessionValues& session = state_.session;
  if (session.MainToBack) {
    hooks_.SendMonitorToBack();
    session.MainToBack = false;
  }
  hooks_.Snapping();
  if (state_.slow.Trend.TrendRowDue) hooks_.Trending();
  return gotByte;
}

void ReceiveLoop::ProcessPacket() {
  const ModulePacket& packet = Assembler.CurrentPacket;
  const SessionValues& session = state_.session;
  // Before the monitor screen is ready a packet is only decoded.
  const bool live = session.LiveDisplayReady;
  if (live) hooks_.SaveWaves(packet);
  decoder_.DecodePacket(packet);
  if (live && !session.DisplayFrozen) hooks_.DisplayPacket();
}
