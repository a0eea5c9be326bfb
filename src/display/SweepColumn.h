#pragma once
// The sweep column scheme shared by the IBP, user BP3, plethysmogram, respiration, Zilra,
// user-respiration and CO2 windows: samples accumulate while the sweep clock stands in a
// column; when it moves on, the new columns are cleared, the erase bar is drawn ahead of
// them, one line runs from the lowest to the highest value seen (across the right edge when
// the sweep wrapped) and the pending time-grid dots are set.
//
// SweepColumnState holds the steps; a window with several traces (IBP) uses them directly,
// a window with one trace derives from SweepColumnWindow and fills in its geometry.
#include "base/Colour.h"
#include <cstdint>

class PictureBox;
class SweepClocks;
struct SweepClock;

// One trace's extremes since the last drawn column.
struct TraceAcc {
  std::int32_t TraceAccMin = 0;
  std::int32_t TraceAccMax = 0;

  void Restart(std::int32_t s) { TraceAccMin = TraceAccMax = s; }
  // Takes the frame's sample into the extremes; state is the window's TraceAccState before
  // this frame (0: the column's first sample, which pairs with the previous column's last;
  // 1: the second, which orders the pair; 2: any later one).
  void Accumulate(int state, std::int32_t s);
};

// The columns a call has to draw.
struct ColumnSpan {
  int Prev = 0;  // first column to draw (TraceLastColumn as it stood)
  int Count = 0; // columns added, 1..W
  int Last = 0;  // last column to draw: cur - 1, or W when cur is 0
  int Width = 0; // W
  bool Wrapped() const { return Last < Prev; }
};

struct SweepColumnState {
  int TraceAccState = 0; // 0 no sample of the new column, 1 one, 2 ordered
  int TraceLastColumn = 0;

  void Restart() {
    TraceAccState = 0;
    TraceLastColumn = 0;
  }
  // The state after this frame's sample was accumulated (call after TraceAcc::Accumulate).
  void Advance() { TraceAccState = TraceAccState == 0 ? 1 : 2; }
  // The column test: false while the clock stands in the column cur. When it moved, the
  // state restarts and prev is where the new columns begin.
  bool TakeColumns(int cur, int& prev);
};

// The columns from prev up to the clock's column cur on a picture width columns wide
// (Count 0 when the width is 0: nothing to draw on).
ColumnSpan MakeColumnSpan(int prev, int cur, int width);

// Clears the columns of span over [top, bottom] and draws the erase bar lead columns
// ahead of each (none when lead is 0).
void ClearSweepColumns(PictureBox& p, const ColumnSpan& span, double top, double bottom,
                       int eraseBarLead, BgrColour graphBack, BgrColour eraseBar);
// Draws the trace from (Prev, y1) to (Last, y2), across the right edge when the sweep
// wrapped, with the end point set; roundWrap rounds the edge point half to even.
void DrawSweepTrace(PictureBox& p, const ColumnSpan& span, double y1, double y2, bool roundWrap,
                    BgrColour colour);
// The edge point of a wrapped trace: y1 + (y2 - y1) x nR / nT.
double WrapPoint(const ColumnSpan& span, double y1, double y2, bool roundWrap);
// The pending time-grid dots: when the grid is on and gridBit is set on the clock, clears it and
// sets white points at GridTickColumn on rows[0..count).
void SweepGridDots(PictureBox& p, SweepClocks& clocks, SweepClock& clock, int gridBit,
                   const double* rows, int count);

// A window with one trace on the scheme. The window says where it draws and how; Plot runs
// the scheme once a frame.
class SweepColumnWindow {
public:
  virtual ~SweepColumnWindow() = default;

  // One frame: s the sample, clock and cur the window's sweep clock and its NextColumn after
  // this frame's advance.
  void Plot(std::int32_t s, int redrawCountdown, SweepClocks& clocks, SweepClock& clock, int cur,
            BgrColour graphBack, BgrColour eraseBar);

  TraceAcc Acc;
  SweepColumnState Column;

protected:
  virtual PictureBox* Picture() const = 0;
  // Geometry: read at a restart, and at each drawn column by windows that read it there.
  virtual void ReadGeometry() {}
  virtual bool GeometryPerColumn() const { return false; }
  virtual int Width() const;
  // The clearing span (the whole drawing area) in the picture's vertical units.
  virtual double ClearTop() const = 0;
  virtual double ClearBottom() const = 0;
  // A sample's vertical coordinate, limited as the window says.
  virtual double Map(std::int32_t v) const = 0;
  virtual BgrColour TraceColour(const SweepClock& clock) const = 0;
  virtual bool RoundWrapPoint() const { return true; }
  virtual int GridBit() const { return 0; }
  // Grid rows; returns their count (at most 8).
  virtual int GridRows(double* rows) const { return 0; }
};
