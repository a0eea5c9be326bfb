/*
 * Opens the module port, waits out a start delay and then moves received bytes through assembler,
 * decoder and display. OnTimerStart sets MonitorRunning, after which each RunTick repeats Pass,
 * and Pass hands a completed packet to ProcessPacket. MonitorRunning is the shared switch: Stop
 * clears it, and RunTick tests it on entry and before each pass.
 */
#include "link/ReceiveLoop.h"

#include "link/DecoderHooks.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <QElapsedTimer>

ReceiveLoop::ReceiveLoop(MonitorState& state, SerialPort& port, PacketDecoder& decoder,
                         DecoderHooks& hooks, StatusMessages& messages, LinkServices& services,
                         Sound& sound, TimerFactory& timers)
    : state_(state), port_(port), decoder_(decoder), hooks_(hooks), messages_(messages),
      services_(services), sound_(sound), timerStart_(timers.Create(QStringLiteral("TimerStart"))) {
  timerStart_->SetInterval(500);
  timerStart_->SetHandler([this] { OnTimerStart(); });
}

ReceiveLoop::~ReceiveLoop() {
  timerStart_->SetEnabled(false);
}

bool ReceiveLoop::OpenMonitorPort() {
  messages_.MessageBox.SetText(QStringLiteral("No Errors"));
  PortHandleExists = true;
  SerialSettings line; // 115200 baud, N, 8, 1, DTR and RTS on, queues 8192 and 1024
  const SerialOpenResult result = port_.Open(state_.session.ComPortName, line);
  if (result.Ok()) return true;
  // An unavailable port replaces the message's text; a failed set-up keeps the text and puts the
  // error number in the value.
  if (result.status == SerialOpenStatus::NotAvailable) {
    const QString text = QStringLiteral("Serial Port Not Available");
    messages_.MessageBox.SetText(text);
    messages_.SetText(StatusMsg::SerialPort, text);
  } else {
    const int n = result.setupError;
    messages_.MessageBox.SetText(QStringLiteral("Serial Port Setup Failed (Error %1)").arg(n));
    messages_.SetValue(StatusMsg::SerialPort, QStringLiteral("(Error %1)").arg(n));
  }
  messages_.Raise(StatusMsg::SerialPort);
  port_.Close();
  return false;
}

void ReceiveLoop::OnTimerStart() {
  // The first two firings only count, so the start falls about 1.5 s after the timer is enabled.
  if (++StartTickCount < 3) return;
  // Only the input: command bytes on their way out must not be cut.
  if (port_.PurgeInput()) sound_.Play(state_.session.ErrBeepFile);
  hooks_.Recording->StartTrendSegment();
  timerStart_->SetEnabled(false);
  // Must be set before PCMon, which returns at once while it is false.
  state_.session.MonitorRunning = true;
  PCMon();
}

void ReceiveLoop::PCMon() {
  if (!state_.session.MonitorRunning) return;
  Assembler.Restart();
}

// Only clears the flag: a pass under way still finishes, and the port stays open until
// CloseSerial.
void ReceiveLoop::Stop() {
  state_.session.MonitorRunning = false;
}

void ReceiveLoop::CloseSerial() {
  port_.Close();
}

void ReceiveLoop::RunTick() {
  if (inBatch_) {
    ++RefusedEntries;
    return;
  }
  if (!state_.session.MonitorRunning) return;
  inBatch_ = true;
  port_.BytesAvailable(); // one read of all the device holds; the passes take from the queue
  QElapsedTimer elapsed;
  elapsed.start();
  int n = 0;
  while (state_.session.MonitorRunning) {
    const bool gotByte = Pass();
    ++n;
    // With 20 bytes queued the passes go on to 90; with 120 the 121st pass finds nothing and ends
    // the tick.
    if (!gotByte && n >= IdlePasses) break;
    // The clock is read only every 64th pass, so a tick can overrun the budget by up to 63 passes.
    if ((n & 63) == 0 && elapsed.elapsed() >= BatchBudgetMs) break;
  }
  inBatch_ = false;
}

bool ReceiveLoop::Pass() {
  ++Passes;
  // A silent module line must not starve the bed port: either port's byte keeps the passes going.
  const bool bedByte = services_.WaterBed->WaterBedActive() && services_.WaterBed->BedPortPoll();
  std::uint8_t byte = 0;
  const bool gotByte = port_.ReadByte(byte);
  if (gotByte && Assembler.Take(byte)) ProcessPacket();
  SessionValues& session = state_.session;
  if (session.MainToBack) {
    hooks_.Screen->SendMonitorToBack();
    session.MainToBack = false;
  }
  hooks_.Recording->Snapping();
  if (state_.slow.Trend.TrendRowDue) hooks_.Recording->Trending();
  return gotByte || bedByte;
}

// SaveWaves gets the packet before it is decoded, DisplayPacket runs on the decoded state. A
// frozen display stops only the drawing; waves are still saved and packets decoded.
void ReceiveLoop::ProcessPacket() {
  const ModulePacket& packet = Assembler.CurrentPacket;
  const SessionValues& session = state_.session;
  // Before the monitor screen is ready a packet is only decoded.
  const bool live = session.LiveDisplayReady;
  if (live) hooks_.Display->SaveWaves(packet);
  decoder_.DecodePacket(packet);
  if (live && !session.DisplayFrozen) hooks_.Display->DisplayPacket();
}
