/*
 * Connects a one-trace window to its sweep: PlotSample gathers the clock, its column and the
 * colours from the shared context and runs the column scheme with them.
 */
#include "display/SweepWindow.h"

#include "display/DisplayFrame.h"
#include "display/SweepClock.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

void SweepTraceWindow::PlotSample(std::int32_t s) {
  const Settings& st = ctx_.State.settings;
  SweepClock& clock = cardiac_ ? ctx_.Clocks.Cardio() : ctx_.Clocks.Resp();
  // Clock and column have to come from the same sweep, since Plot detects new columns by this
  // value.
  const int cur = cardiac_ ? ctx_.Frame.CardioSweepColumn : ctx_.Frame.RespSweepColumn;
  Plot(s, ctx_.Frame.RedrawCountdown, ctx_.Clocks, clock, cur, BgrColour(st.GraphBackColor),
       BgrColour(st.EraseBarColor));
}

BgrColour SweepTraceWindow::ForeOrHighlight(const SweepClock& clock) const {
  if (clock.TraceHighlighted()) return GateHighlightColor;
  const PictureBox* p = Picture();
  return p ? p->ForeColor() : Bgr::Black;
}
