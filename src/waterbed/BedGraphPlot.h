#pragma once
// The strip chart's column drawing: every CallsPerColumn calls one column at GraphColumn,
// a vertical bar a channel from its extremes since the last column (the channel drawn last,
// on top, changing from column to column), the grid dots, and the sweep's wrap after column
// 900 (frozen there with "AutoFreeze at End", else cleared).
#include "waterbed/BedRecords.h"

#include <array>
#include <cstdint>

class PictureBox;

struct BedGraphPlot {
  static constexpr int kLastColumn = 900;
  static constexpr std::array<int, 7> PlotWidthSteps{1, 2, 3, 4, 6, 8, 10};
  static constexpr std::array<bool, 7> HalfTickSteps{false, true, false, true, false, true, true};
  static constexpr std::array<std::uint32_t, 8> ChannelColor{
      0xFF0000, 0x0000FF, 0x0080FF, 0xFF00FF, 0x000000, 0xFFFF00, 0x808000, 0x000080};
  // y of a value: the temperatures 48 C at 0 and 24 C at 480; PWM and flow their own scales.
  static int YOf(int channel, int v);

  // One step; true when a column was drawn. autoFreeze: "AutoFreeze at End" is checked.
  bool Step(BedGraph& graph, PictureBox& picture, const std::array<bool, 8>& shown,
            bool autoFreeze);
  // The freeze toggle's restart: extremes from now, picture cleared, column 0, running.
  void Restart(BedGraph& graph, PictureBox& picture);

  bool GraphFrozen = false;
  int GraphColumn = 0;
  int PlotWidthIndex = 0;
  int CallsPerColumn = 1;
  int ColumnCountdown = 0;
  bool HalfTicks = false;
  bool GridDots = true;
  bool FineGrid = false;
  int DrawStartChannel = 0;
};
