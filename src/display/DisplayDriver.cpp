/*
 * Runs the display work of one decoded frame in a fixed order: countdowns, test readout, cardiac
 * pass, respiratory pass, then the readouts and dialogs that belong to no sweep. Each pass moves
 * its sweep clock first and publishes the column in Frame, which the windows share through their
 * contexts. Most windows are reached through Slots, where the constructor registers them; the ECG
 * is called directly because it takes the beat marker with its sample. StartSweeps must set the
 * clocks before a run.
 */
#include "display/DisplayDriver.h"

#include "link/GatePeriods.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "state/MonitorState.h"

// Members are built in the order the class declares them, not the order here. Frame and Clocks
// must stay ahead of the windows that refer to them, and Numerics ahead of Capno, which takes
// Numerics.Capno.
DisplayDriver::DisplayDriver(MonitorState& state, PacketDecoder& decoder, LinkServices& services,
                             OneSecTick& tick)
    : Ecg(state, Clocks, Frame), Numerics({state, decoder, services, tick, Ecg}),
      Ventilator({state, decoder, services, tick, Ecg}),
      Nibp({state, decoder, services, tick, Ecg}), Charger({state, decoder, services, tick, Ecg}),
      Temps(state, decoder, Frame, Clocks), Ibp(Context(state, decoder)),
      UserBP3(Context(state, decoder)), Pleth(Context(state, decoder)),
      Resp(Context(state, decoder)), Zilra(Context(state, decoder)),
      UserResp(Context(state, decoder)), Capno(Context(state, decoder), Numerics.Capno),
      state_(state), decoder_(decoder), services_(services) {
  Numerics.Register(Slots);
  Slots.Ventilator.Register(Ventilator);
  Slots.Nibp.Register(Nibp);
  Slots.ChargerPanels.Register(Charger);
  Slots.Temperatures.Register(Temps);
  Slots.BPplots.Register(Ibp);
  Slots.UserBP3Plot.Register(UserBP3);
  Slots.PletPlot.Register(Pleth);
  Slots.RespPlot.Register(Resp);
  Slots.ZilraPlot.Register(Zilra);
  Slots.UserRespPlot.Register(UserResp);
  Slots.PlotCO2.Register(Capno);
}

SweepWindowContext DisplayDriver::Context(MonitorState& state, const PacketDecoder& decoder) {
  return SweepWindowContext{state, decoder, Clocks, Frame};
}

int WaterBedSource(int slowId) {
  return TempSlotOfItem(slowId);
}

void DisplayDriver::StartSweeps(std::int32_t cardioSourceMask, std::int32_t respSourceMask) {
  Clocks.Cardio().Reset(state_.settings.CardioSweepIndex, cardioSourceMask);
  Clocks.Resp().Reset(state_.settings.RespSweepIndex, respSourceMask);
  // Cleared first so that the toggle ends with the grid on, whatever the previous run left.
  Clocks.TimeGridOn = false;
  Clocks.ToggleTimeGrid();
}

void DisplayDriver::DisplayPacket() {
  ++FramesDrawn;
  // The countdowns stop at 0 and are stepped before the gate frame copies one, so the gate plots
  // and the windows see the same count.
  if (Frame.RedrawCountdown > 0) --Frame.RedrawCountdown;
  if (Frame.TempTrendResetCountdown > 0) --Frame.TempTrendResetCountdown;

  // Placed before the early returns, so the readout also follows the items during a replay of one
  // sweep.
  if (state_.slow.CurrentSlowID == state_.slow.TestSlowID) Slots.TestPanelReadout.Run();

  const Settings& s = state_.settings;
  const SessionValues& session = state_.session;
  GateFrame g;
  g.RedrawCountdown = Frame.RedrawCountdown;
  g.StatusWord = decoder_.StatusWord;
  g.EraseBarColor = static_cast<BgrColour>(s.EraseBarColor);
  g.GraphBackColor = static_cast<BgrColour>(s.GraphBackColor);

  // A respiratory replay in playback leaves the cardiac sweep alone.
  if (!(session.RetrocamMode && session.RespRefreshOnly)) {
    CardiacPass(g);
    if (session.RetrocamMode && session.CardioRefreshOnly) return;
  }
  RespiratoryPass(g);
  if (session.RetrocamMode && session.RespRefreshOnly) return;

  if (s.VentWindow) Slots.Ventilator.Run();
  if (s.TempWindow) Slots.Temperatures.Run();
  WaterBedForwarding();
  if (services_.SysInfo->SysInfoLoaded()) services_.SysInfo->Update(state_.slow.CurrentSlowID);
  Slots.ChargerPanels.Run();
  if (s.NIBPChannel != 0) Slots.Nibp.Run();
}

void DisplayDriver::CardiacPass(const GateFrame& g) {
  const Settings& s = state_.settings;
  // The gate plot runs even when all the cardiac windows are hidden, because it moves the clock
  // whose next column is then handed to the windows. Drawing before that copy would use the
  // previous frame's column.
  Clocks.GatePlot(SweepClocks::Cardiac, CardioGateScreen, s.CardioSweepIndex, s.CardioGateWindow,
                  g);
  Frame.CardioSweepColumn = Clocks.Cardio().NextColumn;
  const int slowId = state_.slow.CurrentSlowID;
  if (s.ECGWindow) {
    Ecg.ECGPlot(decoder_.ECGSample, decoder_.BeatMarker);
    Slots.EcgNumerics.Run();
    // The gate periods are worked out only in the frame that brings the window's own item, here 6,
    // and after its numerics have run.
    if (slowId == 6) GatePeriods::Ecg(state_);
  }
  if (s.IBPWindow) {
    Slots.BPplots.Run();
    Slots.IbpNumerics.Run();
  }
  if (s.UserBP3Window) {
    Slots.UserBP3Plot.Run();
    Slots.UserBP3Numerics.Run();
  }
  if (s.POXWindow) {
    Slots.PletPlot.Run();
    Slots.PoxNumerics.Run();
  }
}

void DisplayDriver::RespiratoryPass(const GateFrame& g) {
  const Settings& s = state_.settings;
  // Same order as the cardiac pass: clock, published column, then the windows.
  Clocks.GatePlot(SweepClocks::Respiratory, RespGateScreen, s.RespSweepIndex, s.RespGateWindow, g);
  Frame.RespSweepColumn = Clocks.Resp().NextColumn;
  const int slowId = state_.slow.CurrentSlowID;
  if (s.RespWindow) {
    Slots.RespPlot.Run();
    Slots.RespNumerics.Run();
    if (slowId == 47) GatePeriods::Resp(state_);
  }
  if (s.ZilraWindow) {
    Slots.ZilraPlot.Run();
    Slots.ZilraNumerics.Run();
    if (slowId == 8) GatePeriods::Zilra(state_);
  }
  if (s.UserRespWindow) {
    Slots.UserRespPlot.Run();
    Slots.UserRespNumerics.Run();
    // In live-value mode the driver skips item 45; in mode 2 the decoder never passes it.
    if (slowId == 45 && s.UserRespSlowDisplay == 0) GatePeriods::UserResp(state_);
  }
  if (s.CapnoWindow) {
    Slots.PlotCO2.Run();
    Slots.CapnoNumerics.Run();
  }
}

void DisplayDriver::WaterBedForwarding() {
  WaterBedService& bed = *services_.WaterBed;
  if (!bed.WaterBedActive()) return;
  const int id = state_.slow.CurrentSlowID;
  const int source = WaterBedSource(id);
  // Items that are not temperatures give -1 and are not forwarded; the others go on as the source
  // number with the stored, unscaled value.
  if (source < 0) return;
  bed.VRDtempUpdate(static_cast<std::int16_t>(source), state_.slow.SlowValue[id]);
}
