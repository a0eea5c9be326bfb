#include "display/DisplayDriver.h"

#include "link/GatePeriods.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "state/MonitorState.h"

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
  Slots.Ventilator = &Ventilator;
  Slots.Nibp = &Nibp;
  Slots.ChargerPanels = &Charger;
  Slots.Temperatures = &Temps;
  Slots.BPplots = &Ibp;
  Slots.UserBP3Plot = &UserBP3;
  Slots.PletPlot = &Pleth;
  Slots.RespPlot = &Resp;
  Slots.ZilraPlot = &Zilra;
  Slots.UserRespPlot = &UserResp;
  Slots.PlotCO2 = &Capno;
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
  Clocks.TimeGridOn = false;
  Clocks.ToggleTimeGrid();
}

void DisplayDriver::DisplayPacket() {
  ++FramesDrawn;
  if (Frame.RedrawCountdown > 0) --Frame.RedrawCountdown;
  if (Frame.TempTrendResetCountdown > 0) --Frame.TempTrendResetCountdown;

  if (state_.slow.CurrentSlowID == state_.slow.TestSlowID) RunSlot(Slots.TestPanelReadout);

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

  if (s.VentWindow) RunSlot(Slots.Ventilator);
  if (s.TempWindow) RunSlot(Slots.Temperatures);
  WaterBedForwarding();
  if (services_.SysInfo->SysInfoLoaded()) services_.SysInfo->Update(state_.slow.CurrentSlowID);
  RunSlot(Slots.ChargerPanels);
  if (s.NIBPChannel != 0) RunSlot(Slots.Nibp);
}

void DisplayDriver::CardiacPass(const GateFrame& g) {
  const Settings& s = state_.settings;
  Clocks.GatePlot(SweepClocks::Cardiac, CardioGateScreen, s.CardioSweepIndex, s.CardioGateWindow,
                  g);
  Frame.CardioSweepColumn = Clocks.Cardio().NextColumn;
  const int slowId = state_.slow.CurrentSlowID;
  if (s.ECGWindow) {
    Ecg.ECGPlot(decoder_.ECGSample, decoder_.BeatMarker);
    RunSlot(Slots.EcgNumerics);
    if (slowId == 6) GatePeriods::Ecg(state_);
  }
  if (s.IBPWindow) {
    RunSlot(Slots.BPplots);
    RunSlot(Slots.IbpNumerics);
  }
  if (s.UserBP3Window) {
    RunSlot(Slots.UserBP3Plot);
    RunSlot(Slots.UserBP3Numerics);
  }
  if (s.POXWindow) {
    RunSlot(Slots.PletPlot);
    RunSlot(Slots.PoxNumerics);
  }
}

void DisplayDriver::RespiratoryPass(const GateFrame& g) {
  const Settings& s = state_.settings;
  Clocks.GatePlot(SweepClocks::Respiratory, RespGateScreen, s.RespSweepIndex, s.RespGateWindow, g);
  Frame.RespSweepColumn = Clocks.Resp().NextColumn;
  const int slowId = state_.slow.CurrentSlowID;
  if (s.RespWindow) {
    RunSlot(Slots.RespPlot);
    RunSlot(Slots.RespNumerics);
    if (slowId == 47) GatePeriods::Resp(state_);
  }
  if (s.ZilraWindow) {
    RunSlot(Slots.ZilraPlot);
    RunSlot(Slots.ZilraNumerics);
    if (slowId == 8) GatePeriods::Zilra(state_);
  }
  if (s.UserRespWindow) {
    RunSlot(Slots.UserRespPlot);
    RunSlot(Slots.UserRespNumerics);
    // In live-value mode the driver skips item 45; in mode 2 the decoder never passes it.
    if (slowId == 45 && s.UserRespSlowDisplay == 0) GatePeriods::UserResp(state_);
  }
  if (s.CapnoWindow) {
    RunSlot(Slots.PlotCO2);
    RunSlot(Slots.CapnoNumerics);
  }
}

void DisplayDriver::WaterBedForwarding() {
  WaterBedService& bed = *services_.WaterBed;
  if (!bed.WaterBedActive()) return;
  const int id = state_.slow.CurrentSlowID;
  const int source = WaterBedSource(id);
  if (source < 0) return;
  bed.VRDtempUpdate(static_cast<std::int16_t>(source), state_.slow.SlowValue[id]);
}
