/*
 * Turns channel values into vertical bars on a picture, one column at a time. BedGraph gathers
 * extremes between columns; Step draws and resets them, then advances the column, while Restart
 * puts both the extremes and the sweep back to the start. Screen y grows downwards, so a channel's
 * maximum has the smaller y.
 */
#include "waterbed/BedGraphPlot.h"

#include "base/Format.h"
#include "platform/widgets/PictureBox.h"

int BedGraphPlot::YOf(int channel, int v) {
  if (channel == kPwm) return 480 - static_cast<int>(IntDiv(2 * v + 2, 5));
  if (channel == kHotFlow) return 480 - static_cast<int>(IntDiv(v + 2, 5));
  // Temperatures come in 180ths of a degree: 48 C is 8640, and 5 / 9 gives 0; 24 C is 4320, and
  // 4325 / 9 gives 480.
  return static_cast<int>(IntDiv(8645 - v, 9));
}

void BedGraphPlot::Restart(BedGraph& graph, PictureBox& picture) {
  graph.GraphMax = graph.GraphNow;
  graph.GraphMin = graph.GraphNow;
  picture.Cls();
  GraphColumn = 0;
  ColumnCountdown = CallsPerColumn;
  GraphFrozen = false;
}

bool BedGraphPlot::Step(BedGraph& graph, PictureBox& picture, const std::array<bool, 8>& shown,
                        bool autoFreeze) {
  if (GraphColumn > kLastColumn) GraphColumn = 0;
  if (--ColumnCountdown > 0) return false;
  ColumnCountdown = CallsPerColumn;
  const int x = GraphColumn;
  DrawStartChannel = (DrawStartChannel + 1) % 8;
  for (int k = 1; k <= 8; ++k) {
    // k = 8 lands on DrawStartChannel itself, which is why that channel ends up on top.
    const int ch = (DrawStartChannel + k) % 8;
    const auto c = static_cast<std::size_t>(ch);
    if (graph.GraphNow[c] <= 0) continue;
    const int max = graph.GraphMax[c];
    const int min = graph.GraphMin[c];
    // Reset before the shown test, so a hidden channel does not carry old extremes into the column
    // where it reappears.
    graph.GraphMax[c] = graph.GraphMin[c] = graph.GraphNow[c];
    if (!shown[c]) continue;
    int yMax = YOf(ch, max);
    int yMin = YOf(ch, min);
    if (ch < kPwm) { // temperatures are cut at the plot's edges
      if (yMin > 480) {
        if (yMax > 480) continue;
        yMin = 480;
      }
      if (yMax < 0) {
        if (yMin < 0) continue;
        yMax = 0;
      }
    }
    // The extra 1 gives a bar with equal extremes some length.
    picture.Line(x, yMax, x, yMin + 1, ChannelColor[c]);
  }
  if (GridDots) {
    if (FineGrid && HalfTicks) {
      if (x % 20 == 0)
        for (int y = 0; y <= 480; y += 10)
          picture.PSet(x, y, 0x000000);
    } else if (x % 60 == 0) {
      for (int y = 0; y <= 480; y += 20)
        picture.PSet(x, y, 0x000000);
    }
  }
  if (++GraphColumn > kLastColumn) {
    GraphColumn = 0;
    if (autoFreeze)
      GraphFrozen = true;
    else
      picture.Cls();
  }
  return true;
}
