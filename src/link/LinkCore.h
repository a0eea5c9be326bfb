#pragma once
// The monitor's link composed once: status messages, alarms, decoder, receive loop,
// transmit, the link's tick (Pulse, TimerXmit), the message timer and the one-second tick,
// over one MonitorState, built in the order the monitor screen's load builds them. The layers
// above register their receivers in Hooks, Tick.Hooks and Services, then call Load, which
// refuses a composition with a receiver missing.
#include "link/Alarms.h"
#include "link/DecoderHooks.h"
#include "link/LinkTick.h"
#include "link/OneSec.h"
#include "link/PacketDecoder.h"
#include "link/ReceiveLoop.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "link/Transmit.h"

#include <QString>

class Clock;
class SerialPort;
class Sound;
class TimerFactory;
struct MonitorState;

class LinkCore {
public:
  LinkCore(MonitorState& state, SerialPort& port, Sound& sound, const Clock& clock,
           TimerFactory& timers);
  LinkCore(const LinkCore&) = delete;
  LinkCore& operator=(const LinkCore&) = delete;

  // The monitor screen's load: the decoder's and the alarms' start values (programFolder
  // holds their sound files). Throws std::logic_error, naming the slot, when a receiver or a
  // service is not registered.
  void Load(const QString& programFolder);

  // What one TimerMsg firing reads of the link (it takes the framing-error count).
  MessageTimerInputs TimerMsgInputs();

  MonitorState& State;
  DecoderHooks Hooks;
  LinkServices Services;
  StatusMessages Messages;
  Alarms Alarm;
  PacketDecoder Decoder;
  ReceiveLoop Loop;
  Transmit Xmit;
  LinkTick Pulse; // TimerXmit
  MessageTimer MsgTimer;
  OneSecTick Tick;
  // The test panel's test mode, which lowers the message timer's framing-error threshold.
  bool TestMode = false;
};
