/*
 * Turns one sample per frame into one vertical stroke per sweep column. Plot folds the sample into
 * the running extremes, and once the clock has left the column it works out the span, clears it,
 * draws the trace and sets the grid dots. Accumulate has to run before Advance, since it acts on
 * the state from before the sample.
 */
#include "display/SweepColumn.h"

#include "base/Format.h"
#include "display/SweepClock.h"
#include "platform/widgets/PictureBox.h"
#include <cmath>

void TraceAcc::Accumulate(int state, std::int32_t s) {
  if (state == 0) {
    // Pairing with the old sample joins neighbouring columns without a gap. After a last sample of
    // 50, a new 40 gives the pair 50 and 40; the next sample swaps them into order before it is
    // compared.
    TraceAccMax = s; // TraceAccMin still holds the previous column's last sample
    return;
  }
  if (state == 1 && TraceAccMax < TraceAccMin) std::swap(TraceAccMin, TraceAccMax);
  if (s < TraceAccMin)
    TraceAccMin = s;
  else if (s > TraceAccMax)
    TraceAccMax = s;
}

bool SweepColumnState::TakeColumns(int cur, int& prev) {
  if (cur == TraceLastColumn) return false;
  prev = TraceLastColumn;
  TraceAccState = 0;
  TraceLastColumn = cur;
  return true;
}

ColumnSpan MakeColumnSpan(int prev, int cur, int width) {
  ColumnSpan span;
  if (width <= 0) return span;
  // After column 899 the clock stands at 900, so prev 900 and cur 1 give -899 + 900 = 1 column,
  // with Last 0.
  int n = cur - prev;
  if (n < 0) n += width;
  span.Prev = prev;
  span.Count = n;
  span.Last = cur == 0 ? width : cur - 1;
  span.Width = width;
  return span;
}

void ClearSweepColumns(PictureBox& p, const ColumnSpan& span, double top, double bottom,
                       int eraseBarLead, BgrColour graphBack, BgrColour eraseBar) {
  const int w = span.Width;
  // Both counters start one short because the loop increments first; a Prev equal to the width
  // folds to column 0.
  int k = span.Prev - 1;
  int e = span.Prev + eraseBarLead - 1;
  for (int i = 0; i < span.Count; ++i) {
    if (++k >= w) k -= w;
    if (++e >= w) e %= w;
    p.Line(k, top, k, bottom, graphBack);
    if (eraseBarLead != 0) p.Line(e, top, e, bottom, eraseBar);
  }
}

double WrapPoint(const ColumnSpan& span, double y1, double y2, bool roundWrap) {
  const double nR = span.Width - span.Prev;
  const double nT = nR + span.Last + 1;
  // Splits the rise by the columns before and after the edge. With width 900, Prev 898 and Last 1,
  // nR is 2 and nT is 4, so the edge point lies halfway between y1 and y2.
  const double yw = y1 + (y2 - y1) * nR / nT;
  return roundWrap ? RoundHalfEven(yw) : yw;
}

void DrawSweepTrace(PictureBox& p, const ColumnSpan& span, double y1, double y2, bool roundWrap,
                    BgrColour colour) {
  if (span.Wrapped()) {
    const double yw = WrapPoint(span, y1, y2, roundWrap);
    p.Line(span.Prev, y1, span.Width, yw, colour);
    p.PSet(span.Width, yw, colour);
    p.Line(0, yw, span.Last, y2, colour);
  } else {
    p.Line(span.Prev, y1, span.Last, y2, colour);
  }
  p.PSet(span.Last, y2, colour);
}

void SweepGridDots(PictureBox& p, SweepClocks& clocks, SweepClock& clock, int gridBit,
                   const double* rows, int count) {
  // While the grid is off the bit stays pending; PlotGateSample drops it when the sweep wraps.
  if (!clocks.TimeGridOn || gridBit == 0 || !(clock.GridTickBits & gridBit)) return;
  clock.GridTickBits &= ~gridBit;
  for (int i = 0; i < count; ++i)
    p.PSet(clock.GridTickColumn, rows[i], Bgr::White);
}

int SweepColumnWindow::Width() const {
  const PictureBox* p = Picture();
  return p ? static_cast<int>(std::lround(p->ScaleWidth())) : 0;
}

void SweepColumnWindow::Plot(std::int32_t s, int redrawCountdown, SweepClocks& clocks,
                             SweepClock& clock, int cur, BgrColour graphBack, BgrColour eraseBar) {
  if (redrawCountdown > 0) {
    // Accumulation starts again from this sample at column 0, where GatePlot also holds the clock
    // during a redraw countdown.
    Acc.Restart(s);
    Column.Restart();
    ReadGeometry();
    return;
  }
  Acc.Accumulate(Column.TraceAccState, s);
  Column.Advance();
  int prev = 0;
  if (!Column.TakeColumns(cur, prev)) return;
  if (GeometryPerColumn()) ReadGeometry();
  const ColumnSpan span = MakeColumnSpan(prev, cur, Width());
  PictureBox* p = Picture();
  const bool draw = p && span.Count > 0;
  if (draw) {
    ClearSweepColumns(*p, span, ClearTop(), ClearBottom(), clocks.EraseBarLead, graphBack,
                      eraseBar);
    DrawSweepTrace(*p, span, Map(Acc.TraceAccMin), Map(Acc.TraceAccMax), RoundWrapPoint(),
                   TraceColour(clock));
  }
  // Must follow the drawing, which still needs the old extremes; it runs without a picture too, so
  // the next column pairs with this sample.
  Acc.Restart(s);
  if (draw) {
    double rows[8];
    const int count = GridRows(rows);
    SweepGridDots(*p, clocks, clock, GridBit(), rows, count > 8 ? 8 : count);
  }
}
