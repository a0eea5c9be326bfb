#pragma once
// The module port and the monitor's receive loop PCMon. The loop is not a spinning loop:
// the port's ReadyRead and a short idle timer run batches of passes, one byte a pass, and
// every timer and handler of the program runs between two batches. A pass does exactly
// the per-byte work: the water-bed poll, one byte into the assembler (a completed packet
// is stored, decoded and drawn), the MainToBack step, one snapshot step, one trend step.
// The passes take their bytes from the port's queue, never from the device itself, and the
// idle timer fires only after IdleIntervalMs without bytes: it keeps the snapshot and trend
// steps going on a silent line.
#include "link/PacketAssembler.h"

#include <QMetaObject>
#include <cstdint>
#include <memory>

class LinkServices;
class PacketDecoder;
class SerialPort;
class Sound;
class StatusMessages;
class Timer;
class TimerFactory;
struct DecoderHooks;
struct MonitorState;

class ReceiveLoop {
public:
  ReceiveLoop(MonitorState& state, SerialPort& port, PacketDecoder& decoder, DecoderHooks& hooks,
              StatusMessages& messages, LinkServices& services, Sound& sound, TimerFactory& timers);
  ~ReceiveLoop();
  ReceiveLoop(const ReceiveLoop&) = delete;
  ReceiveLoop& operator=(const ReceiveLoop&) = delete;

  // Opens state.session.ComPortName and reports through MessageBox and StatusMessage 0.
  // True when the port is open (StatusMessage 0 not raised).
  bool OpenMonitorPort();
  // TimerStart (500 ms): the caller enables it after a successful open; its third firing
  // purges the port, opens trend segment 1 and enters the loop.
  Timer& TimerStart() { return *timerStart_; }
  // Enters the loop (while MonitorRunning). Returns at once: the loop then runs from the
  // event loop until Stop.
  void PCMon();
  void Stop();
  void CloseSerial();

  // One batch: passes until no byte is waiting and at least minPasses ran, or the batch's
  // few milliseconds are used up. Refused (and counted) while a batch runs, so a nested
  // event loop inside a pass never enters the loop again.
  void RunBatch(int minPasses);

  PacketAssembler Assembler;     // FramingErrorCount, ByteReceived, CurrentPacket
  bool PortHandleExists = false; // OpenMonitorPort has run, whether or not the port opened
  int StartTickCount = 0;
  std::uint64_t Passes = 0;
  std::uint64_t RefusedEntries = 0;

  // Longer than the port's read hold plus a transmit firing, so the idle timer stays quiet
  // between the batches of a live stream; on a silent line its passes come about as often
  // as the stream's bytes would (a snapshot then takes as long as live).
  static constexpr int IdleIntervalMs = 6;
  static constexpr int IdlePasses = 48;
  static constexpr int BatchBudgetMs = 4;

private:
  bool Pass();
  void ProcessPacket();
  void OnTimerStart();

  MonitorState& state_;
  SerialPort& port_;
  PacketDecoder& decoder_;
  DecoderHooks& hooks_;
  StatusMessages& messages_;
  LinkServices& services_;
  Sound& sound_;
  std::unique_ptr<Timer> timerStart_;
  std::unique_ptr<Timer> idle_;
  QMetaObject::Connection readyRead_;
  bool inBatch_ = false;
};
