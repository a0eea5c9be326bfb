#pragma once
// The ECG window: the frame's ECG sample as a sweeping trace along the cardiac sweep, in one
// of four layouts (full or half height, single picture or cascaded over two), with the
// R-detect markers while the R-wave detection dialog is open.
#include "base/Colour.h"
#include <array>
#include <cstdint>

class PictureBox;
class SweepClocks;
struct DisplayFrame;
struct MonitorState;

constexpr BgrColour RMarkerColor = Bgr::White;
// Picture rows of the full-height (0..200) and half-height (0..100) layouts.
constexpr int kEcgFullRows = 201;
constexpr int kEcgHalfRows = 101;

class EcgWindow {
public:
  EcgWindow(MonitorState& state, SweepClocks& clocks, const DisplayFrame& frame);

  // Pictures by layout: ECGscreen(layout) is the upper (or only) one, ECG2screen(layout) the
  // lower one of the cascade layouts 0 and 1. Any may be null (then nothing lands there).
  std::array<PictureBox*, 4> ECGscreen{};
  std::array<PictureBox*, 2> ECG2screen{};

  // Once a frame while the window is shown; x is the frame's sample, beatMarker the
  // decoder's beat flag, which a beat consumes here whether or not markers are drawn.
  void ECGPlot(int x, bool& beatMarker);

  struct MarkerPoint {
    int Column = 0; // 900 added while the lower cascade picture is drawn
    int Value = 0;
  };

  // Column state.
  int PlotStart = 0;
  int PlotStop = 0;
  int PlotIndex = 0;
  bool CascadeLower = false;
  // Marker ring, two entries a frame (the detector works at 1/1800 s).
  std::array<MarkerPoint, 128> QPointRing{};
  int QPointIndex = 0;
  bool MarkersPending = false;
  int MarkerFirstSlope = -1;
  int MarkerLastSlope = 0;
  int MarkerDetect = 0;

  // The layout and scale as applied (stored values brought into their tables' bounds).
  int Layout() const;
  int ScaleDivisor() const;
  bool FullHeight() const { return (Layout() & 1) == 0; }
  bool Cascade() const { return Layout() <= 1; }
  // Row of sample v in the current height and scale, limited to the picture.
  int SampleRow(int v) const;

private:
  void PlotECGSample(int plotStart, int plotStop, int& plotIndex);
  void saveQPoint(int pidx, int ecgval);
  void savebugs(bool& beatMarker);
  void plotbugs();
  void plotbug(int idx);
  PictureBox* Upper() const;
  PictureBox* Lower() const;

  MonitorState& state_;
  SweepClocks& clocks_;
  const DisplayFrame& frame_;
};

// Grid dot rows of the ECG window by height and scale index (0 ends a row list).
const std::array<int, 10>& EcgGridRows(bool fullHeight, int scaleIndex);
// 1, 2, 4, 6, 8, 10: the ECG and Zilra windows' vertical divisors by scale index.
constexpr std::array<int, 6> ScaleDivisors = {1, 2, 4, 6, 8, 10};
constexpr int ScaleTableIndex(int i) {
  return i < 0 ? 0 : (i > 5 ? 5 : i);
}
