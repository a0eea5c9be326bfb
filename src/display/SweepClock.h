#pragma once
// The two sweep clocks: each advances once a frame, decides how many columns the frame adds
// (two, one or none), draws its gate strip, places the erase bar and raises the time-grid
// ticks that the window drawers turn into dots.
#include "base/Colour.h"
#include "display/LabelModel.h"
#include <array>
#include <cstdint>

class PictureBox;

// Bits of SweepClock::GridTickBits, one per window drawer (0x08 is not used).
namespace GridBit {
constexpr int ECG = 0x01;
constexpr int IBP = 0x02;
constexpr int UserBP3 = 0x04;
constexpr int Zilra = 0x10;
constexpr int Resp = 0x20;
constexpr int UserResp = 0x40;
constexpr int CO2 = 0x80;
} // namespace GridBit

constexpr std::int32_t kGateOutputBit = 0x400000;
constexpr BgrColour GateHighlightColor = Bgr::Green;
constexpr int kGateStripRows = 7; // a strip's column is cleared over rows 0..6

struct SweepClock {
  std::uint8_t DividerCount = 0;
  int NextColumn = 0; // 900 wraps to 0 at the next advance
  int GridPeriod = 45;
  int GridCountdown = 45;
  int GridTickBits = 0;
  int GridTickColumn = 0;
  std::int32_t SourceGateMask = 0;
  bool OutputGateSeen = false;
  bool SourceGateSeen = false;
  bool OutputGateHighlight = false;
  bool SourceGateHighlight = false;
  bool ColumnDrawn = true;

  // The start state of a session or playback, for the given sweep index and gate source.
  void Reset(int sweepIndex, std::int32_t sourceGateMask);
  // A sweep speed change: the grid takes the new period and a tick falls due at once.
  void SetSweepIndex(int sweepIndex);
  // Traces of this sweep take GateHighlightColor while this holds.
  bool TraceHighlighted() const {
    return (OutputGateHighlight && OutputGateSeen) || (SourceGateHighlight && SourceGateSeen);
  }
};

// What one advance reads besides the clock itself.
struct GateFrame {
  int RedrawCountdown = 0;
  std::int32_t StatusWord = 0;
  BgrColour EraseBarColor = 0;
  BgrColour GraphBackColor = 0;
};

class SweepClocks {
public:
  static constexpr int Cardiac = 0;
  static constexpr int Respiratory = 1;

  std::array<SweepClock, 2> Clocks;
  int EraseBarLead = 8; // columns the erase bar runs ahead; 0 draws none
  bool TimeGridOn = false;
  LabelModel LabelHorizGridC; // the grid legends, shown exactly while the grid is on
  LabelModel LabelHorizGridR;

  SweepClock& Cardio() { return Clocks[Cardiac]; }
  SweepClock& Resp() { return Clocks[Respiratory]; }

  // One frame's advance of clock gateId; xsteps is the sweep index as stored (brought into
  // the tables' bounds here), gateScreen the strip (may be null when there is none), shown
  // whether the strip is on screen.
  void GatePlot(int gateId, PictureBox* gateScreen, int xsteps, bool shown, const GateFrame& f);
  // One column of the strip; the clock moves on by one column.
  void PlotGateSample(int gateId, PictureBox* gateScreen, bool shown, const GateFrame& f);
  void ToggleTimeGrid();
};
