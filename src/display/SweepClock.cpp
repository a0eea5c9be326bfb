/*
 * Paces two sweeps across 900 columns and paints their gate strips. Each frame GatePlot counts
 * down to the next time-grid tick, latches gate bits from the status word, then calls
 * PlotGateSample twice, once or not at all, which moves NextColumn. The window drawers read the
 * clock after this advance.
 */
#include "display/SweepClock.h"

#include "display/SweepTables.h"
#include "platform/widgets/PictureBox.h"

using SweepTables::kSweepColumns;

void SweepClock::Reset(int sweepIndex, std::int32_t sourceGateMask) {
  DividerCount = 0;
  NextColumn = 0;
  GridPeriod = SweepTables::GridPeriodFrames[SweepTables::SweepTableIndex(sweepIndex)];
  GridCountdown = GridPeriod;
  GridTickBits = 0;
  GridTickColumn = 0;
  SourceGateMask = sourceGateMask;
  OutputGateSeen = false;
  SourceGateSeen = false;
  OutputGateHighlight = false;
  SourceGateHighlight = false;
  ColumnDrawn = true;
}

void SweepClock::SetSweepIndex(int sweepIndex) {
  GridPeriod = SweepTables::GridPeriodFrames[SweepTables::SweepTableIndex(sweepIndex)];
  // The next GatePlot counts this down to 0, raises the tick and only then loads the new period.
  GridCountdown = 1;
}

void SweepClocks::GatePlot(int gateId, PictureBox* gateScreen, int xsteps, bool shown,
                           const GateFrame& f) {
  SweepClock& k = Clocks[gateId & 1];
  if (f.RedrawCountdown > 0) {
    k.NextColumn = 0;
    k.DividerCount = 0;
    k.OutputGateSeen = false;
    k.SourceGateSeen = false;
    k.GridCountdown = k.GridPeriod;
    k.GridTickBits = 0;
    return;
  }
  if (--k.GridCountdown <= 0) {
    k.GridCountdown = k.GridPeriod;
    // Raises every bit, so each drawer can clear its own without taking the tick from the others.
    k.GridTickBits = -1;
    k.GridTickColumn = k.NextColumn;
  }
  // Cleared on the frame after a drawn column, not right after drawing, so windows plotting later
  // in the same frame can still test the flags through TraceHighlighted.
  if (k.ColumnDrawn) {
    k.SourceGateSeen = false;
    k.OutputGateSeen = false;
    k.ColumnDrawn = false;
  }
  // Latched until the next drawn column, so a one-frame gate still shows.
  if (f.StatusWord & k.SourceGateMask) k.SourceGateSeen = true;
  if (f.StatusWord & kGateOutputBit) k.OutputGateSeen = true;
  const int steps = SweepTables::SweepTableIndex(xsteps);
  if (steps == 0) {
    PlotGateSample(gateId, gateScreen, shown, f);
    PlotGateSample(gateId, gateScreen, shown, f);
  } else {
    ++k.DividerCount;
    // With index 3, counts 1 and 2 return here and 3 draws; ColumnDrawn stays false meanwhile, so
    // the latches carry over.
    if (k.DividerCount < steps) return;
    k.DividerCount = 0;
    PlotGateSample(gateId, gateScreen, shown, f);
  }
  k.ColumnDrawn = true;
}

void SweepClocks::PlotGateSample(int gateId, PictureBox* gateScreen, bool shown,
                                 const GateFrame& f) {
  SweepClock& k = Clocks[gateId & 1];
  int c = k.NextColumn;
  if (c >= kSweepColumns || c < 0) {
    // Each sweep restarts the grid phase at its left edge.
    c = 0;
    k.GridTickBits = 0;
    k.GridCountdown = k.GridPeriod;
  }
  if (shown && gateScreen) {
    PictureBox& p = *gateScreen;
    if (EraseBarLead != 0) {
      // Column 895 with a lead of 8 gives 903, so the bar re-enters at column 3.
      int e = (c + EraseBarLead) % kSweepColumns;
      if (e < 0) e += kSweepColumns;
      p.Line(e, 0, e, kGateStripRows, f.EraseBarColor);
    }
    p.Line(c, 0, c, kGateStripRows, f.GraphBackColor);
    if (k.OutputGateSeen)
      p.Line(c, 1, c, 3, k.OutputGateHighlight ? GateHighlightColor : Bgr::White);
    if (k.SourceGateSeen) p.Line(c, 4, c, 6, k.SourceGateHighlight ? GateHighlightColor : Bgr::Red);
  }
  // Advances even when the strip is hidden or null, because the waveform windows follow this
  // column.
  k.NextColumn = c + 1;
}

void SweepClocks::ToggleTimeGrid() {
  TimeGridOn = !TimeGridOn;
  LabelHorizGridC.SetVisible(TimeGridOn);
  LabelHorizGridR.SetVisible(TimeGridOn);
}
