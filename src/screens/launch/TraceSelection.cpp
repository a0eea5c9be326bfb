/*
 * Keeps the trace boxes consistent with each other after a click, before a layout is built from
 * them. The check box handlers expect the box to hold its new value already, and most do nothing
 * when it was cleared, so a sweep gate stays on after its trace goes. Each pressure channel has
 * one user: choosing IBP, user BP3 or NIBP on it releases the others.
 */
#include "screens/launch/TraceSelection.h"

#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

namespace {
// Any channel but 1 or 2 yields the box of channel 3, so callers check the range first.
bool& IbpBox(LayoutControls& c, int channel) {
  return channel == 1 ? c.CheckIBP1 : channel == 2 ? c.CheckIBP2 : c.CheckIBP3;
}

// Sends nothing new unless NIBP was on this very channel; 0 means no NIBP channel, which also
// takes its window out of the layout.
void DropNibpOn(MonitorState& state, int channel) {
  if (state.settings.NIBPChannel != channel) return;
  state.settings.NIBPChannel = 0;
  ModuleCommands::EncodeNibpControl(state);
}
} // namespace

namespace TraceSelection {
void ECGoptionClick(LayoutControls& c, std::int16_t index) {
  if (index != 0) c.CheckCardioGate = true;
  c.ECGOption = index;
}

void CheckIBPClick(LayoutControls& c, MonitorState& state, int channel) {
  if (channel < 1 || channel > 3 || !IbpBox(c, channel)) return;
  c.CheckCardioGate = true;
  if (channel == 3) c.CheckUserBP3 = false;
  DropNibpOn(state, channel);
}

void CheckUserBP3Click(LayoutControls& c, MonitorState& state) {
  if (!c.CheckUserBP3) return;
  c.CheckCardioGate = true;
  c.CheckIBP3 = false;
  DropNibpOn(state, 3);
}

void OptionNIBPchClick(LayoutControls& c, MonitorState& state, int index) {
  if (index < 0 || index > 2) return;
  // Index 0..2 stands for channel 1..3. Channel 3 is shared with user BP3, so that box is cleared
  // as well.
  IbpBox(c, index + 1) = false;
  if (index == 2) c.CheckUserBP3 = false;
  state.settings.NIBPChannel = static_cast<std::int16_t>(index + 1);
  ModuleCommands::EncodeNibpControl(state);
}

void CheckPOXClick(LayoutControls& c) {
  if (c.CheckPOX) c.CheckCardioGate = true;
}

void RespWindowClick(LayoutControls& c, bool nowChecked) {
  if (nowChecked) c.CheckRespGate = true;
}

void CheckT1Click(LayoutControls& c, MonitorState& state) {
  if (!c.CheckT1) return;
  c.CheckTall = false;
  state.settings.MainTempSelect = 0;
}

void CheckTallClick(LayoutControls& c, MonitorState& state) {
  if (!c.CheckTall) return;
  c.CheckT1 = false;
  // Sets bit 16 and keeps the lower bits, so 3 becomes 19 and a repeated click changes nothing.
  state.settings.MainTempSelect = static_cast<std::int16_t>(state.settings.MainTempSelect | 16);
}

QString CheckShortCapnoClick(const LayoutControls& c, MonitorState& state) {
  state.settings.ShortCapno = c.CheckShortCapno;
  // The captions give the window's cost after the 7-pixel overlap: 123 - 7 = 116 and 136 - 7 =
  // 129.
  return c.CheckShortCapno ? QStringLiteral("Short             116")
                           : QStringLiteral("Short             129");
}
} // namespace TraceSelection
