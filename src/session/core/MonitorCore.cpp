/*
 * Builds the core's parts over one state, plugs its own receivers into the link and carries the
 * whole through load, live start and stop. Load checks what the outer layers registered and then
 * sets the start values; StartLive sets the sweeps and opens the port before any timer runs; Stop
 * ends both the receiving and the sending. The small receiver classes only lead the link's calls
 * back to the parts here.
 */
#include "session/core/MonitorCore.h"

#include "display/GateSources.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <stdexcept>

// Members are built in the order the class declares them, not the order written here. Later parts
// take references into earlier ones (Ring into Driver, Playback into Recorder.TrendStart), so
// moving a declaration can hand out a reference to a part not yet built.
MonitorCore::MonitorCore(MonitorState& state, const Platform& platform, SetupRecord& setupImage,
                         const QString& programFolder, std::int16_t programVersion)
    : State(state), Link(state, platform.Port, platform.Sounds, platform.Time, platform.Timers),
      Driver(state, Link.Decoder, Link.Services, Link.Tick),
      Ring(state, Link.Loop.Assembler, Link.Decoder, Driver, Link.Tick),
      Files(platform.Files, Link.Messages, Link.MsgTimer.TimerMsg()),
      Events(state, Link.Tick, Files, Link.Messages, Link.MsgTimer.TimerMsg(), platform.Sounds),
      Recorder(state, Link.Tick, Files, Events, Link.Messages, Link.MsgTimer.TimerMsg(),
               platform.Time, platform.Boxes, programVersion),
      Snapshots(state, Ring, Link.Tick, Recorder, Link.Messages, Link.MsgTimer.TimerMsg(),
                setupImage),
      Playback(state, Ring, Driver, Link.Tick, Link.Pulse.TimerXmit(), platform.Time,
               Recorder.TrendStart),
      programFolder_(programFolder) {
  Link.Hooks.Display.Register(display_);
  Link.Hooks.Recording.Register(recording_);
  Link.Tick.Hooks.Register(Recorder);
  Snapshots.TempHistory.Register(tempHistory_);
  Link.Pulse.SetPlaybackPacer([this] { Playback.PacerFiring(); });
}

// Members are destroyed in reverse order, so Link outlives Playback, which its pacer callback
// uses. Stopping first switches the sending timer off while both still exist.
MonitorCore::~MonitorCore() {
  Stop();
}

void MonitorCore::Load() {
  // The checks come before the loading, so a missing registration throws before any start value is
  // set.
  if (!Driver.Slots.TestPanelReadout.Registered())
    throw std::logic_error("no test panel readout display step is registered");
  RequireRegistered(Playback.Screen, Recorder.Exit);
  Link.Load(programFolder_);
  Events.Load(programFolder_);
  // An empty frame ring and empty temperature rings, the erase bar 8 columns ahead of the
  // sweep and the restart countdowns at 5 frames.
  Ring.Clear();
  Driver.Temps.Load();
  Driver.Clocks.EraseBarLead = 8;
  Driver.Frame.RedrawCountdown = 5;
  Driver.Frame.TempTrendResetCountdown = 5;
}

bool MonitorCore::StartLive() {
  const Settings& s = State.settings;
  Driver.StartSweeps(GateSources::CardioMask(s.CardioGateShown),
                     GateSources::RespMask(s.RespGateShown));
  // When the port does not open, the sweep clocks stay set, but neither timer is started here and
  // LiveDisplayReady keeps its value.
  if (!Link.Loop.OpenMonitorPort()) {
    Link.Services.Problem->Fixit(1);
    return false;
  }
  Link.Loop.TimerStart().SetEnabled(true);
  Link.Pulse.Start();
  State.session.LiveDisplayReady = true;
  return true;
}

void MonitorCore::Stop() {
  Link.Loop.Stop();
  Link.Pulse.TimerXmit().SetEnabled(false);
}

std::int32_t MonitorCore::DisplayPart::CardioSourceGateMask() const {
  return core_.Driver.Clocks.Cardio().SourceGateMask;
}

std::int32_t MonitorCore::DisplayPart::RespSourceGateMask() const {
  return core_.Driver.Clocks.Resp().SourceGateMask;
}

void MonitorCore::RecordingPart::StartTrendSegment() {
  // Without a session folder there is nowhere to record: only the message rotation starts.
  if (core_.Recorder.SessionPath.isEmpty())
    core_.Link.MsgTimer.TimerMsg().SetEnabled(true);
  else
    core_.Recorder.StartTrendSegment();
}
