#pragma once
// The couplings of the launch screen's selection controls: what each control's click
// changes in the other controls and the settings before the layout is built again. Each
// function runs after the control has taken its new value in c. A control unchecked here
// runs its own click with nothing more to change, so one level of couplings is the whole of
// it; checking a box from code (also while a setup is applied) obeys the same couplings.
#include "screens/launch/ScreenLayout.h"

struct MonitorState;

namespace TraceSelection {
// ECGoption(index): any ECG window needs the cardiac gate strip.
void ECGoptionClick(LayoutControls& c, std::int16_t index);
// CheckIBP1..CheckIBP3 (channel 1..3): the IBP trace and NIBP of one channel exclude each
// other, and BP3's trace also excludes the user BP3 window.
void CheckIBPClick(LayoutControls& c, MonitorState& state, int channel);
void CheckUserBP3Click(LayoutControls& c, MonitorState& state);
// OptionNIBPch(index 0..2): NIBP on channel index + 1, which drops that channel's traces.
void OptionNIBPchClick(LayoutControls& c, MonitorState& state, int index);
void CheckPOXClick(LayoutControls& c);
// CheckResp, CheckZilra, CheckUserResp and CheckCapno: each needs the respiration strip.
void RespWindowClick(LayoutControls& c, bool nowChecked);
void CheckT1Click(LayoutControls& c, MonitorState& state);
void CheckTallClick(LayoutControls& c, MonitorState& state);
// Stores ShortCapno and returns the caption of CheckShortCapno; the layout changes only when
// the capnograph is chosen.
QString CheckShortCapnoClick(const LayoutControls& c, MonitorState& state);
} // namespace TraceSelection
