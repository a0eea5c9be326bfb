/*
 * Builds the link's parts over one MonitorState, handing later ones references to parts already
 * built. The message timer's callback gathers its inputs at each firing, by which time Tick exists
 * too.
 */
#include "link/LinkCore.h"
#include "state/MonitorState.h"

LinkCore::LinkCore(MonitorState& state, SerialPort& port, Sound& sound, const Clock& clock,
                   TimerFactory& timers)
    : State(state), Alarm(state, Messages, sound),
      Decoder(state, Hooks, Messages, Alarm, Services, sound),
      Loop(state, port, Decoder, Hooks, Messages, Services, sound, timers),
      Xmit(state, Messages, port, Loop.Assembler.ByteReceived, Services),
      Pulse(state, Loop, Xmit, timers),
      MsgTimer(Messages, state, Services, timers, [this] { return TimerMsgInputs(); }),
      Tick(state, Decoder, Messages, Alarm, clock, timers) {}

void LinkCore::Load(const QString& programFolder) {
  // The checks run before either load, so a missing receiver throws before any start value is set.
  Hooks.RequireAll();
  RequireRegistered(Tick.Hooks);
  Services.RequireAll();
  Decoder.Load(programFolder);
  Alarm.Load(programFolder);
}

MessageTimerInputs LinkCore::TimerMsgInputs() {
  MessageTimerInputs in;
  in.FramingErrors = Loop.Assembler.FramingErrorCount;
  in.TestPanelAvailable = TestMode;
  // Zeroed once copied, so a call reports just the errors counted since the previous one.
  Loop.Assembler.FramingErrorCount = 0;
  in.BadEData = Decoder.BadEData;
  in.BadRData = Decoder.BadRData;
  in.LabSystem = Decoder.LabSystem;
  in.ExtendedWindows = State.settings.ExtendedWindows;
  in.TrendRecordCount = Tick.TrendRecordCount;
  return in;
}
