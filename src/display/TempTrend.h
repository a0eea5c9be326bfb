#pragma once
// The five-minute temperature trend: six slots' trend rings, and two pictures at the same
// place, one shown while the other is redrawn out of sight a few history columns a frame.
// The horizontal axis runs from x = 899 at the left edge to x = 0 at the right, one column
// per trend point; the vertical axis is the value in 1/180 degree C in both units.
#include "base/Colour.h"
#include "display/LabelModel.h"
#include <array>
#include <cstdint>

class PictureBox;
class SweepClocks;
struct MonitorState;
struct Settings;

// Slots: 0 T1, 1 T2, 2 FOT1, 3 FOT2, 4 FOT3, 5 FOT4.
constexpr int kTempSlots = 6;
constexpr int kTempRingSize = 1024;
constexpr int kTempRingMask = kTempRingSize - 1;
// The slow item of each slot.
constexpr std::array<int, kTempSlots> TempSlotItem = {2, 57, 33, 32, 31, 30};
// The slot of a slow item, -1 for an item that is no temperature.
int TempSlotOfItem(int slowId);
BgrColour TempSlotColour(const Settings& s, int slot);
bool TempSlotShown(const Settings& s, int slot);

// Light model of a picture's visibility: the screen's refresh shows or hides the widget when
// Revision has moved.
struct PictureVisibility {
  bool Visible = false;
  unsigned Revision = 0;
  void SetVisible(bool visible) {
    Visible = visible;
    ++Revision;
  }
};

// The grid levels of an axis from top to bottom in whole degrees of the unit shown (offset a
// and factor f map a degree to picture units): -1 where no level is used.
std::array<float, 4> TempGridLevels(int top, int bottom, int a, int f);

class TempTrend {
public:
  TempTrend(MonitorState& state, const SweepClocks& clocks);

  // The monitor screen's load: empty rings, head 0, picture 0 in front.
  void Load();

  // The two stacked pictures; either may be null (then nothing lands there).
  std::array<PictureBox*, 2> Tscreen{};
  std::array<PictureVisibility, 2> TscreenVisible;
  LabelModel LabelT_Top;
  LabelModel LabelT_Bottom;

  // One entry per completed trend point, -1 = empty.
  std::array<std::array<std::int16_t, kTempRingSize>, kTempSlots> TempMinRing{};
  std::array<std::array<std::int16_t, kTempRingSize>, kTempSlots> TempMaxRing{};
  int TempRingHead = 0;

  int TempFrontPicture = 0;
  int TempBackPicture = 1;
  // The history redraw: the x of the next column (it ends at 1 or less), the ring index of the
  // column drawn last, the phase that rotates the slot order, phase-1 calls to the next grid.
  int TempRedrawLeft = 0;
  int TempRedrawIndex = 0;
  int TempPlotPhase = 0;
  int TempGridCountdown = 15;
  std::array<float, 4> TempGridLevel{-1.0f, -1.0f, -1.0f, -1.0f};

  // Up to three history columns into the hidden picture; once a frame.
  void TempPlots();
  // Column TempRedrawIndex of one slot at x = TempRedrawLeft in the hidden picture.
  void Plot(int slot);
  void PlotT1() { Plot(0); }
  void PlotT2() { Plot(1); }
  void PlotFOT1() { Plot(2); }
  void PlotFOT2() { Plot(3); }
  void PlotFOT3() { Plot(4); }
  void PlotFOT4() { Plot(5); }
  // The whole trend from ring entries 0..899 at once, entry 899 at the right edge: for when
  // no frames flow (stopped playback).
  void TempRefresh();
  // Clears both pictures and sets their axes, the axis captions and the grid levels.
  void SetTempTrendScale();

  PictureBox* Front() const { return Tscreen[TempFrontPicture & 1]; }
  PictureBox* Back() const { return Tscreen[TempBackPicture & 1]; }
  // Clears a picture; a missing one is skipped.
  static void Clear(PictureBox* p);

private:
  MonitorState& state_;
  const SweepClocks& clocks_;
};
