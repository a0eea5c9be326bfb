#pragma once
// The transmit scheduler (TimerXmit): every firing of the 1-ms timer writes two bytes of the
// command tables to the module port, walking the long, four-byte and break-out tables in a
// fixed 16-state cycle, and watches the receive side for link silence. The cycle counts
// firings; the timer really fires well under 1000 times a second.
#include "state/CommandTables.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>

class Clock;
class LinkServices;
class SerialPort;
class StatusMessages;
class Timer;
class TimerFactory;
struct MonitorState;

class Transmit {
public:
  // Link silence is reported only after this long without a byte: adapters deliver in
  // bursts, so one empty firing says nothing.
  static constexpr qint64 kSilenceMs = 100;

  // byteReceived: the receive loop's flag, set for every byte it reads; cleared here.
  Transmit(MonitorState& state, StatusMessages& messages, SerialPort& port, bool& byteReceived,
           LinkServices& services, TimerFactory& timers, const Clock& clock);
  ~Transmit();
  Transmit(const Transmit&) = delete;
  Transmit& operator=(const Transmit&) = delete;

  // TimerXmit: interval 1 ms, disabled until the start-up enables it.
  Timer& TimerXmit() { return *timer_; }
  void Start();

  // One firing of TimerXmit. In playback it only paces the replay.
  void Fire();

  // The playback pacing that a firing runs instead of sending (snapshot playback).
  void SetPlaybackPacer(std::function<void()> pacer) { pacer_ = std::move(pacer); }

  // Cycle fields, 0 when the monitor screen loads and never reset.
  int XmitState = 0;      // 0..15: the state the next byte comes from
  int XmitLongSlot = 0;   // 0..7
  int XmitCmdSlot = 0;    // 1..54 once running
  int XmitBrkOutSlot = 0; // 1..24 once running
  LongCommandPacket XmitLongBuffer{};
  CommandPacket XmitShortBuffer{};
  std::uint8_t XmitByte = 0;

private:
  void LinkWatch();
  void NextByte();
  void WrapActions();

  MonitorState& state_;
  StatusMessages& messages_;
  SerialPort& port_;
  bool& byteReceived_;
  LinkServices& services_;
  const Clock& clock_;
  std::unique_ptr<Timer> timer_;
  std::function<void()> pacer_;
  bool byteSeen_ = false; // a byte has arrived at some firing
  qint64 lastByteMs_ = 0; // monotonic time of the last firing that found one
};
