/*
 * Turns one ECG sample a frame into the sweeping trace. ECGPlot gathers samples into the range
 * PlotStart to PlotStop, and PlotECGSample draws that range as one column, clears the way ahead
 * and moves PlotIndex on. The samples also enter a 128-entry ring; savebugs turns a beat into
 * positions in that ring, and plotbugs draws marker lines at the columns stored there. PlotIndex
 * and CascadeLower serve both paths, since they tell which column and picture a ring entry belongs
 * to.
 */
#include "display/EcgWindow.h"

#include "display/DisplayFrame.h"
#include "display/SweepClock.h"
#include "display/SweepTables.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"
#include <algorithm>

using SweepTables::kSweepColumns;

const std::array<int, 10>& EcgGridRows(bool fullHeight, int scaleIndex) {
  // Places left unfilled are 0. The longest list has nine rows, so the 0 that ends the drawing
  // loop is present in each of them.
  static constexpr std::array<std::array<int, 10>, 6> kFull = {{
      {20, 60, 100, 140, 180},
      {20, 40, 60, 80, 100, 120, 140, 160, 180},
      {20, 40, 60, 80, 100, 120, 140, 160, 180},
      {33, 67, 100, 133, 167},
      {25, 50, 75, 100, 125, 150, 175},
      {20, 40, 60, 80, 100, 120, 140, 160, 180},
  }};
  static constexpr std::array<std::array<int, 10>, 6> kHalf = {{
      {10, 30, 50, 70, 90},
      {25, 50, 75},
      {25, 50, 75},
      {17, 33, 50, 67, 83},
      {25, 50, 75},
      {10, 30, 50, 70, 90},
  }};
  return (fullHeight ? kFull : kHalf)[ScaleTableIndex(scaleIndex)];
}

EcgWindow::EcgWindow(MonitorState& state, SweepClocks& clocks, const DisplayFrame& frame)
    : state_(state), clocks_(clocks), frame_(frame) {}

int EcgWindow::Layout() const {
  return std::clamp<int>(state_.settings.ECGLayout, 0, 3);
}

int EcgWindow::ScaleDivisor() const {
  return ScaleDivisors[ScaleTableIndex(state_.settings.ECGScaleIndex)];
}

int EcgWindow::SampleRow(int v) const {
  const int d = ScaleDivisor();
  // Sample 0 lies on row 102, or 51 at half height. With divisor 2, sample 100 gives 102 - 100 = 2
  // here and 51 - 50 = 1 at half height.
  if (FullHeight()) return std::clamp(102 - (2 * v) / d, 0, 200);
  return std::clamp(51 - v / d, 0, 100);
}

PictureBox* EcgWindow::Upper() const {
  return ECGscreen[Layout()];
}

PictureBox* EcgWindow::Lower() const {
  // ECG2screen has two entries, so the Cascade test also keeps the index in range for layouts 2
  // and 3.
  return Cascade() ? ECG2screen[Layout()] : nullptr;
}

void EcgWindow::ECGPlot(int x, bool& beatMarker) {
  if (frame_.RedrawCountdown > 0) {
    // Start and stop both take the current sample, so the first column after a redraw isn't joined
    // to an old value.
    PlotStart = x;
    PlotStop = x;
    PlotIndex = 0;
    return;
  }
  // The clock reads the same clamped index, so the two stay in step on a damaged value.
  if (SweepTables::SweepTableIndex(state_.settings.CardioSweepIndex) != 0) {
    // Several samples can share a column, which then spans their lowest to highest value: 10, 14,
    // 8 widen the range to 8..14.
    if (x < PlotStart)
      PlotStart = x;
    else if (x > PlotStop)
      PlotStop = x;
    // Two equal entries keep the ring at two a frame, as in the 0.5 s sweep, so marker distances
    // mean the same time at both.
    saveQPoint(PlotIndex, x);
    saveQPoint(PlotIndex, x);
    if (beatMarker) savebugs(beatMarker);
    // The trace trails the clock by one column: a column is drawn once the clock left it.
    if (PlotIndex != frame_.CardioSweepColumn) {
      // Markers wait until after this call, because it clears the column before drawing. The
      // sample that closes this column also opens the next, which keeps the trace joined.
      PlotECGSample(PlotStart, PlotStop, PlotIndex);
      PlotStart = x;
      PlotStop = x;
      if (MarkersPending) plotbugs();
    }
    return;
  }
  // 0.5 s sweep: two columns a frame, the first up to the midpoint of the two samples.
  PlotStop = (x + PlotStop) / 2;
  // With PlotStop 100 and x 110 the midpoint is 105: the first column runs from 100 to 105, the
  // second from 105 to 110.
  saveQPoint(PlotIndex, PlotStop);
  PlotECGSample(PlotStart, PlotStop, PlotIndex);
  PlotStart = PlotStop;
  PlotStop = x;
  saveQPoint(PlotIndex, x);
  if (beatMarker) savebugs(beatMarker);
  PlotECGSample(PlotStart, PlotStop, PlotIndex);
  if (MarkersPending) plotbugs();
}

void EcgWindow::PlotECGSample(int plotStart, int plotStop, int& plotIndex) {
  const Settings& s = state_.settings;
  const SweepClock& clock = clocks_.Cardio();
  const BgrColour colour = clock.TraceHighlighted() ? GateHighlightColor : BgrColour(s.ECGColor);
  const int y1 = SampleRow(plotStart);
  int y2 = SampleRow(plotStop);
  // The line stops short of its last point, so move that point one row further out.
  y2 += y2 < y1 ? -1 : 1;
  int c = plotIndex;
  // The index stands one past the last column after a full sweep. The wrap is made here, at the
  // next draw, and in a cascade it also changes pictures.
  if (c > kSweepColumns - 1 || c < 0) {
    c = 0;
    if (Cascade()) CascadeLower = !CascadeLower;
  }
  PictureBox* target = Cascade() && CascadeLower ? Lower() : Upper();
  const int span = FullHeight() ? kEcgFullRows : kEcgHalfRows;
  if (clocks_.EraseBarLead != 0) {
    const int e = c + clocks_.EraseBarLead;
    if (e <= kSweepColumns - 1) {
      if (target) target->Line(e, 0, e, span, BgrColour(s.EraseBarColor));
    } else {
      // A bar that runs off the right edge reappears at the left of the picture the sweep enters
      // next.
      PictureBox* other = Cascade() ? (CascadeLower ? Upper() : Lower()) : target;
      if (other)
        other->Line(e - kSweepColumns, 0, e - kSweepColumns, span, BgrColour(s.EraseBarColor));
    }
  }
  if (target) {
    target->Line(c, 0, c, span, BgrColour(s.GraphBackColor));
    target->Line(c, y1, c, y2, colour);
  }
  SweepClock& cardio = clocks_.Cardio();
  if (clocks_.TimeGridOn && (cardio.GridTickBits & GridBit::ECG)) {
    // Taking the bit down confines a grid tick to one column, even if no picture is attached.
    cardio.GridTickBits &= ~GridBit::ECG;
    if (target) {
      // The ECG window marks the grid in the column it draws, not at GridTickColumn.
      for (int row : EcgGridRows(FullHeight(), s.ECGScaleIndex)) {
        if (row == 0) break;
        target->PSet(c, row, Bgr::White);
      }
    }
  }
  plotIndex = c + 1;
}

void EcgWindow::saveQPoint(int pidx, int ecgval) {
  QPointIndex = (QPointIndex + 1) & 127;
  QPointRing[QPointIndex] = {CascadeLower ? pidx + kSweepColumns : pidx, ecgval};
}

void EcgWindow::savebugs(bool& beatMarker) {
  // Cleared before the dialog test, so a beat that arrives with the dialog closed doesn't show up
  // later.
  beatMarker = false;
  if (!state_.session.RdetectOpen) return;
  MarkersPending = true;
  MarkerDetect = QPointIndex;
  const Settings& s = state_.settings;
  const int p = s.ECGpSamples;
  const int n = s.ECGnSamples;
  // Ring distances modulo 128, never negative.
  auto back = [this](int d) { return (QPointIndex - d) & 127; };
  // The distances count ring entries: with QPointIndex 5, a distance of 10 gives (5 - 10) & 127 =
  // 123.
  switch (s.ECGshape) {
  case 2: // positive peak
    MarkerFirstSlope = back(n + p);
    MarkerLastSlope = back(n);
    break;
  case 0: // negative peak
    MarkerFirstSlope = back(n + p);
    MarkerLastSlope = back(p);
    break;
  case 3: // rising edge
    // An edge shape has no first slope; plotbugs skips a negative position.
    MarkerFirstSlope = -1;
    MarkerLastSlope = back(p);
    break;
  case 1: // falling edge
    MarkerFirstSlope = -1;
    MarkerLastSlope = back(n);
    break;
  default: // no such shape: the last positions stay
    break;
  }
}

void EcgWindow::plotbugs() {
  MarkersPending = false;
  if (MarkerFirstSlope >= 0) plotbug(MarkerFirstSlope);
  plotbug(MarkerLastSlope);
  plotbug(MarkerDetect);
}

void EcgWindow::plotbug(int idx) {
  const int d = ScaleDivisor();
  const MarkerPoint& q = QPointRing[idx & 127];
  const int k = q.Column;
  int top, bottom;
  if (FullHeight()) {
    const int y = 102 - (2 * q.Value) / d;
    bottom = std::clamp(y + 25, 0, 205);
    top = std::clamp(y - 25, 0, 205);
  } else {
    const int y = 51 - q.Value / d;
    bottom = std::clamp(y + 15, 0, 101);
    top = std::clamp(y - 15, 0, 101);
  }
  PictureBox* target = nullptr;
  int column = k;
  if (!Cascade()) {
    // Entries stored for a lower picture are dropped once the layout has no cascade.
    if (k >= kSweepColumns || k < 0) return;
    target = Upper();
  } else {
    if (k >= 2 * kSweepColumns || k < 0) return;
    if (k < kSweepColumns) {
      target = Upper();
    } else {
      target = Lower();
      column = k - kSweepColumns;
    }
  }
  if (target) target->Line(column, bottom, column, top, RMarkerColor);
}
