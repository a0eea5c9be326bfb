/*
 * Flips single settings and passes the result on to whatever shows or uses it. Each setting is
 * changed before the drawers or the module encoder are called, since they are given no new value
 * directly. The two sound switches need no further call.
 */
#include "display/ScreenToggles.h"

#include "display/DisplayDriver.h"
#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

ScreenToggles::ScreenToggles(MonitorState& state, DisplayDriver& driver)
    : state_(state), driver_(driver) {}

void ScreenToggles::ToggleTempUnits() {
  Settings& s = state_.settings;
  s.TempCelsius = !s.TempCelsius;
  Temperatures& t = driver_.Temps;
  t.ShowTemperatures();
  const SessionValues& session = state_.session;
  // Redrawn last, because rewriting the axis clears the trend.
  if (session.RetrocamMode && !session.MonitorRunning) t.Trend.TempRefresh();
}

void ScreenToggles::ImageCSounderClick() {
  state_.settings.BeatSoundOn = !state_.settings.BeatSoundOn;
}

void ScreenToggles::ImageRSounderClick() {
  state_.settings.BreathSoundOn = !state_.settings.BreathSoundOn;
}

void ScreenToggles::CmdRespGainAutoHoldClick() {
  Settings& s = state_.settings;
  s.RespGainHold = !s.RespGainHold;
  driver_.Numerics.Resp.LabelRespGainAutoHold.SetText(s.RespGainHold ? QStringLiteral("Hold")
                                                                     : QStringLiteral("Auto"));
  // Encoded after the flip, so the state handed over already holds the new mode.
  ModuleCommands::EncodeRespSetup(state_);
}
