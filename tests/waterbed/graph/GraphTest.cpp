/*
 * Drives the graph window with a clock and a printer under the tests' control and checks the
 * result pixel by pixel. Readings enter through GraphAccumulate, which keeps the latest value and
 * the extremes of each channel; PlotVRDgraph then draws the extremes as a vertical bar in the
 * current column and moves the sweep on. The window opens frozen, and plotting does nothing until
 * the freeze button is clicked, so a test calls Run or clicks it first. Temperatures are in counts
 * of 180 per degree C.
 */
#include "waterbed/FormVRDgraph.h"

#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "tests/support/platform/LoggingPrinter.h"
#include "tests/support/platform/ManualClock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The picture's background. All three bytes are equal, so the order of the colour channels plays
// no part in the comparison.
constexpr BgrColour kBack = 0xE0E0E0;

// The window takes the data, the clock and the printer from outside, so they are declared before
// it and destroyed after it. Grid dots are off from the start, because a dot in column 0 could
// fall on a row that a test expects to be background, such as 160.
struct GraphRig {
  GraphRig() { window.Plot.GridDots = false; }
  BedGraph data;
  ManualClock clock{QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9))};
  LoggingPrinter printer;
  FormVRDgraph window{data, clock, &printer};
  QString Caption(const QString& name) {
    return window.Controls().Get<QAbstractButton>(name)->text();
  }
  QLabel* Label(const QString& name) { return window.Controls().Get<QLabel>(name); }
  // The freeze click is a toggle, so the check keeps a second Run from stopping a graph that is
  // already running.
  void Run() {
    if (window.Plot.GraphFrozen) window.CmdFreezeClick();
  }
  void Feed(int channel, std::initializer_list<int> values) {
    for (int v : values)
      data.GraphAccumulate(channel, static_cast<std::int16_t>(v));
  }
  BgrColour At(int x, int y) { return window.Graph().Pixel(x, y); }
};

TEST(BedGraphWindow, OpensFrozenAndTheFreezeToggleRestartsTheSweep) {
  GraphRig r;
  EXPECT_EQ(r.window.windowTitle(), "Hot Water Bed Graph");
  EXPECT_TRUE(r.data.GraphLoaded);
  EXPECT_TRUE(r.window.Plot.GraphFrozen);
  EXPECT_EQ(r.Caption("cmdFreeze"), "Start Graph");
  EXPECT_EQ(r.window.Graph().ImageWidth(), 905);
  EXPECT_EQ(r.window.Graph().ImageHeight(), 485);
  for (int i : {1, 4, 5})
    EXPECT_TRUE(r.window.Controls().Get<QCheckBox>(IndexedName("CkShow", i))->isChecked());
  EXPECT_FALSE(r.window.Controls().Get<QCheckBox>(IndexedName("CkShow", 0))->isChecked());
  r.Feed(kTmix, {-1, 6660});
  r.window.PlotVRDgraph(); // frozen: nothing
  EXPECT_EQ(r.window.Plot.GraphColumn, 0);
  QTest::mouseClick(r.window.Controls().Control("cmdFreeze"), Qt::LeftButton);
  EXPECT_EQ(r.Caption("cmdFreeze"), "Freeze");
  r.window.PlotVRDgraph();
  EXPECT_EQ(r.window.Plot.GraphColumn, 1);
  EXPECT_EQ(r.Label("labelDateTime")->text(), "3/5/2009 2:07:09 PM");
  // Nine counts make one row, measured down from 8645: 6660 gives 1985 / 9 = 220, cut to a whole
  // row. The first call after a start draws in column 0.
  EXPECT_EQ(r.At(0, (8645 - 6660) / 9), BedGraphPlot::ChannelColor[kTmix]);
}

TEST(BedGraphWindow, BarsSpanTheExtremesAndAreCutAtTheEdges) {
  GraphRig r;
  r.Run();
  // A channel at -1 is skipped, so only the channels fed below can draw in this column.
  for (auto& n : r.data.GraphNow)
    n = -1;
  r.Feed(kTmix, {6660, 7200, 6300}); // 35 C to 40 C
  r.Feed(kTtgt, {3600, 3000});       // wholly below 24 C: nothing
  r.Feed(kTcmd, {4000, 5400});       // spans 24 C: cut at the bottom
  r.Feed(kPwm, {512});               // not shown: nothing drawn, extremes reset all the same
  r.window.PlotVRDgraph();
  // The higher value lies higher in the picture: 7200 gives row 160 and 6300 gives row 260. The
  // scale ends at row 480, which is 24 C or 4320 counts; 4000 would give row 516, so that bar
  // stops at 480.
  const int top = (8645 - 7200) / 9, bottom = (8645 - 6300) / 9;
  EXPECT_EQ(r.At(0, top), BedGraphPlot::ChannelColor[kTmix]);
  EXPECT_EQ(r.At(0, bottom), BedGraphPlot::ChannelColor[kTmix]);
  EXPECT_EQ(r.At(0, top - 1), kBack);
  EXPECT_EQ(r.At(0, 480), BedGraphPlot::ChannelColor[kTcmd]);
  EXPECT_EQ(r.At(0, (8645 - 5400) / 9), BedGraphPlot::ChannelColor[kTcmd]);
  EXPECT_EQ(r.At(0, 484), kBack) << "nothing below the cut";
  // Drawing brings the maximum down from 7200 to the latest reading, so the next column doesn't
  // repeat an old peak.
  EXPECT_EQ(r.data.GraphMax[kTmix], 6300);
  EXPECT_EQ(r.data.GraphMax[kPwm], 512);
  // A channel at 0 or -1 is skipped and keeps its extremes.
  r.data.GraphNow[kTin] = 0;
  r.data.GraphMax[kTin] = 7000;
  r.window.Controls().Get<QCheckBox>(IndexedName("CkShow", kTin))->setChecked(true);
  r.window.PlotVRDgraph();
  EXPECT_EQ(r.data.GraphMax[kTin], 7000);
  // The second call drew in column 1, where 7000 would have shown at row 182 had the zero not held
  // the channel back.
  EXPECT_EQ(r.At(1, (8645 - 7000) / 9), kBack);
  // PWM and flow have scales of their own.
  EXPECT_EQ(BedGraphPlot::YOf(kPwm, 1000), 480 - 400);
  EXPECT_EQ(BedGraphPlot::YOf(kHotFlow, 2400), 0);
  EXPECT_EQ(BedGraphPlot::YOf(kTin, 8640), 0);
}

TEST(BedGraphWindow, TheSweepWrapsAfterColumn900AndAutoFreezeStopsIt) {
  GraphRig r;
  r.Run();
  r.Feed(kTmix, {-1, 6660});
  // At one call a column, 901 calls fill columns 0 to 900, and the last of them brings the sweep
  // back to 0.
  for (int i = 0; i < 901; ++i)
    r.window.PlotVRDgraph();
  EXPECT_EQ(r.window.Plot.GraphColumn, 0);
  EXPECT_EQ(r.At(900, (8645 - 6660) / 9), kBack) << "cleared at the wrap";
  r.window.Controls().Get<QCheckBox>("CkFreeze")->setChecked(true);
  for (int i = 0; i < 901; ++i)
    r.window.PlotVRDgraph();
  EXPECT_TRUE(r.window.Plot.GraphFrozen);
  EXPECT_EQ(r.Caption("cmdFreeze"), "Start Graph");
  EXPECT_EQ(r.At(900, (8645 - 6660) / 9), BedGraphPlot::ChannelColor[kTmix]) << "the sweep stays";
}

TEST(BedGraphWindow, PlotWidthsGridPrintAndComments) {
  GraphRig r;
  r.Run();
  // The minor ticks' columns from the plot's left edge: thirds, then halves.
  const auto tick = [&](int i) {
    return r.window.Controls().Control(IndexedName("LineH", i))->x() - r.window.Graph().x();
  };
  // With thirds, the ticks skip each multiple of 60: 20, 40, then 80, up to 14 * 60 + 40 = 880.
  // With halves they stand at 30 * (i + 1), so the last is at 900.
  EXPECT_EQ(tick(0), 20);
  EXPECT_EQ(tick(1), 40);
  EXPECT_EQ(tick(2), 80);
  EXPECT_EQ(tick(29), 880);
  for (int i = 0; i < 3; ++i)
    r.window.CmdPlotWidthClick(0);
  EXPECT_EQ(tick(0), 30);
  EXPECT_EQ(tick(1), 60);
  EXPECT_EQ(tick(29), 900);
  EXPECT_EQ(r.window.Plot.PlotWidthIndex, 3);
  EXPECT_EQ(r.window.Plot.CallsPerColumn, 4);
  EXPECT_TRUE(r.window.Plot.HalfTicks);
  EXPECT_FALSE(r.window.Plot.GraphFrozen) << "a running graph runs on";
  for (int i = 0; i <= 15; ++i)
    EXPECT_EQ(r.Label(IndexedName("LabelH", i))->text(), QString::number(4 * i));
  r.Feed(kTmix, {-1, 6660});
  for (int i = 0; i < 4; ++i)
    r.window.PlotVRDgraph();
  EXPECT_EQ(r.window.Plot.GraphColumn, 1) << "a column every fourth call";
  for (int i = 0; i < 10; ++i)
    r.window.CmdPlotWidthClick(0);
  EXPECT_EQ(r.window.Plot.PlotWidthIndex, 6) << "no step beyond the table";
  for (int i = 0; i < 10; ++i)
    r.window.CmdPlotWidthClick(1);
  EXPECT_EQ(r.window.Plot.PlotWidthIndex, 0);
  // The grid dots at every 60th column, every 20th row.
  r.window.Plot.GridDots = true;
  // Two clicks freeze the running graph and start it again, which puts the sweep back at column 0,
  // where the grid is looked for.
  r.window.CmdFreezeClick();
  r.window.CmdFreezeClick();
  r.window.PlotVRDgraph();
  EXPECT_EQ(r.At(0, 20), 0x000000u);
  EXPECT_EQ(r.At(0, 10), kBack);
  // The fine grid needs the halves: every 20th column, every 10th row.
  r.window.Plot.FineGrid = true;
  r.window.CmdFreezeClick();
  r.window.CmdFreezeClick();
  r.window.PlotVRDgraph();
  EXPECT_EQ(r.At(0, 10), kBack) << "thirds: no fine grid";
  r.window.CmdPlotWidthClick(0); // halves, 2 calls a column
  // At two calls a column, 42 calls draw columns 0 to 20, just enough to reach the second column
  // of fine dots.
  for (int i = 0; i < 2 * 21; ++i)
    r.window.PlotVRDgraph();
  EXPECT_EQ(r.At(0, 10), 0x000000u);
  EXPECT_EQ(r.At(20, 470), 0x000000u);
  EXPECT_EQ(r.At(10, 10), kBack);
  r.window.Plot.FineGrid = false;
  r.window.Plot.GridDots = false;
  QTest::mouseClick(&r.window.Graph(), Qt::LeftButton);
  EXPECT_TRUE(r.window.Plot.GridDots);
  // Printing freezes the running graph, so the freeze flag is checked along with the job.
  QTest::mouseClick(r.window.Controls().Control("cmdPrint"), Qt::LeftButton);
  EXPECT_TRUE(r.window.Plot.GraphFrozen);
  ASSERT_EQ(r.printer.Jobs().size(), 1u);
  EXPECT_EQ(r.printer.Jobs()[0].documentName, "Hot Water Bed Graph");
  QTest::mouseClick(r.window.Controls().Control("cmdEraseComment"), Qt::LeftButton);
  EXPECT_TRUE(r.window.Controls().Get<QPlainTextEdit>("TextComment")->toPlainText().isEmpty());
}

} // namespace
