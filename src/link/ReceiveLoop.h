#pragma once
// The module port and the monitor's receive loop PCMon. The loop is not a spinning loop:
// each tick of the link (LinkTick) takes all the port holds and runs the passes over it,
// one byte a pass, and every timer and handler of the program runs between two ticks. A
// pass does exactly the per-byte work: the water-bed poll, one byte into the assembler (a
// completed packet is stored, decoded and drawn), the MainToBack step, one snapshot step,
// one trend step. A tick runs at least IdlePasses passes, so the snapshot and trend steps go
// on over a silent line.
#include "link/PacketAssembler.h"

#include <cstdint>
#include <memory>

struct LinkServices;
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
  // Enters the loop (while MonitorRunning). Returns at once: the link's ticks then run it
  // until Stop.
  void PCMon();
  void Stop();
  void CloseSerial();

  // One tick's part: all the port holds, one pass a byte, at least IdlePasses passes, or
  // fewer when BatchBudgetMs is used up (what is left waits in the port's queue). Refused
  // (and counted) while a tick's passes run, so a nested event loop inside a pass never
  // enters the loop again.
  void RunTick();

  PacketAssembler Assembler;     // FramingErrorCount, ByteReceived, CurrentPacket
  bool PortHandleExists = false; // OpenMonitorPort has run, whether or not the port opened
  int StartTickCount = 0;
  std::uint64_t Passes = 0;
  std::uint64_t RefusedEntries = 0;

  // The bytes a 10-ms tick gets from a live stream: a silent line gets as many passes, so a
  // snapshot takes as long as live.
  static constexpr int IdlePasses = 90;
  // Events wait for the end of the passes: a backlog (after a modal wait) is worked off
  // over several ticks.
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
  bool inBatch_ = false;
};
