// The sweep column scheme on a window of its own, registered in the driver's slots and fed
// through the decoder: the ECG sample drawn at row 100 - v on a 101-row picture.
#include "display/SweepColumn.h"
#include "tests/support/display/DisplayRig.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks how a sweep window turns samples into vertical trace runs, using a small window whose
// rows can be worked out by hand: sample v lies on row 100 - v. The window is registered in a
// driver slot, so the driver calls its Run, which passes the sample and the clock's column to
// Plot, and Plot asks the overrides for geometry, colours and grid rows. As the previous sample
// joins each new one, the value fed in the four restart frames decides where the first column
// begins.
constexpr BgrColour kTrace = 0x3399CC;

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int y = from; y <= to; ++y)
    r.push_back(y);
  return r;
}

// Serves as both the plotted window and the step the driver runs. The public counters let tests
// prove when the window was called and its geometry read, and roundWrap selects how the height at
// the right edge is rounded.
class TestSweepWindow : public SweepColumnWindow, public DisplayStep {
public:
  TestSweepWindow(DisplayRig& rig, bool cardiac) : rig_(rig), cardiac_(cardiac) {
    pic_ = DisplayRig::MakePicture(101);
  }
  void Run() override {
    // The cardiac flag must pick the clock and the frame column together, since Plot needs both
    // from the same sweep.
    DisplayDriver& d = rig_.driver;
    SweepClock& clock = cardiac_ ? d.Clocks.Cardio() : d.Clocks.Resp();
    const int cur = cardiac_ ? d.Frame.CardioSweepColumn : d.Frame.RespSweepColumn;
    ++calls;
    Plot(rig_.decoder.ECGSample, d.Frame.RedrawCountdown, d.Clocks, clock, cur,
         RigColour::GraphBack, RigColour::EraseBar);
  }
  PictureBox& Pic() { return *pic_; }
  bool roundWrap = true;
  int calls = 0;
  int geometryReads = 0;

protected:
  PictureBox* Picture() const override { return pic_.get(); }
  void ReadGeometry() override { ++geometryReads; }
  double ClearTop() const override { return 0; }
  double ClearBottom() const override { return 101; }
  // Clamping keeps every sample on the picture's 101 rows: 0 maps to row 100 and 100 to row 0.
  double Map(std::int32_t v) const override { return std::clamp(100 - v, 0, 100); }
  BgrColour TraceColour(const SweepClock& k) const override {
    return k.TraceHighlighted() ? GateHighlightColor : kTrace;
  }
  bool RoundWrapPoint() const override { return roundWrap; }
  // The name before :: is looked up among types and namespaces, so this method does not hide the
  // GridBit that holds IBP.
  int GridBit() const override { return GridBit::IBP; }
  int GridRows(double* rows) const override {
    rows[0] = 25;
    rows[1] = 50;
    rows[2] = 75;
    return 3;
  }

private:
  DisplayRig& rig_;
  bool cardiac_;
  std::unique_ptr<PictureBox> pic_;
};

class SweepColumnTest : public ::testing::Test {
protected:
  // The window settings must be on as well as the slot registered, because the driver skips a
  // hidden window.
  void Start(int cardioSweep) {
    Settings& s = rig.state.settings;
    s.IBPWindow = s.BP1InIBPWindow = true;
    s.CardioSweepIndex = static_cast<std::int16_t>(cardioSweep);
    rig.driver.Slots.BPplots.Register(window);
    rig.Start();
  }
  void Feed(std::initializer_list<int> samples) {
    for (int v : samples)
      rig.FeedFrames(1, v);
  }
  std::vector<int> Trace(int x) { return RowsOf(window.Pic(), x, kTrace); }
  // Runs the 1 s sweep up to the clock's column `column`, then switches to sweep `sweep`.
  void RunTo(int column, int sample, int sweep) {
    rig.FeedFrames(4 + column, sample);
    ASSERT_EQ(rig.driver.Clocks.Cardio().NextColumn, column);
    rig.state.settings.CardioSweepIndex = static_cast<std::int16_t>(sweep);
  }

  DisplayRig rig;
  TestSweepWindow window{rig, true};
};

TEST_F(SweepColumnTest, OneColumnAFrameRunsFromThePreviousSampleToThisOne) {
  Start(1);
  Feed({10, 10, 10, 10}); // restart frames
  EXPECT_EQ(window.geometryReads, 4);
  EXPECT_EQ(window.Pic().Pixel(0, 0), RigColour::Junk);
  Feed({30});
  // The restart sample 10 lies on row 90 and the new sample 30 on row 70, so the column holds the
  // whole run of 21 rows between them.
  EXPECT_EQ(Trace(0), Range(70, 90));
  EXPECT_EQ(RowsOf(window.Pic(), 0, RigColour::GraphBack).size(), 101u - 21u);
  EXPECT_EQ(RowsOf(window.Pic(), 8, RigColour::EraseBar), Range(0, 100));
  Feed({20});
  EXPECT_EQ(Trace(1), Range(70, 80));
  EXPECT_EQ(RowsOf(window.Pic(), 9, RigColour::EraseBar), Range(0, 100));
  EXPECT_EQ(window.Pic().Pixel(10, 0), RigColour::Junk);
  EXPECT_EQ(window.calls, 6);
}

TEST_F(SweepColumnTest, TwoColumnsAFrameDrawOneSlantedLineAndClearBoth) {
  Start(0);
  Feed({10, 10, 10, 10, 30});
  // One line from row 90 to row 70 is shared by two columns: 10 rows in the first and 11 in the
  // second, with no gap or overlap.
  EXPECT_EQ(Trace(0), Range(81, 90));
  EXPECT_EQ(Trace(1), Range(70, 80));
  EXPECT_EQ(RowsOf(window.Pic(), 1, RigColour::GraphBack).size(), 101u - 11u);
  EXPECT_EQ(RowsOf(window.Pic(), 8, RigColour::EraseBar).size(), 101u);
  EXPECT_EQ(RowsOf(window.Pic(), 9, RigColour::EraseBar).size(), 101u);
  EXPECT_EQ(window.Pic().Pixel(2, 0), RigColour::Junk);
}

TEST_F(SweepColumnTest, SixFramesPerColumnSpanTheLastSampleAndTheSixNewOnes) {
  Start(6);
  Feed({50, 50, 50, 50});
  Feed({55, 47, 58, 52, 51});
  EXPECT_EQ(Trace(0), std::vector<int>{}); // still accumulating
  Feed({54});
  // The column joins the last restart sample, 50, to six new ones. Their extremes are 47 and 58,
  // which give rows 53 and 42.
  EXPECT_EQ(Trace(0), Range(42, 53)); // 47..58
  Feed({54, 54, 54, 54, 54, 60});
  EXPECT_EQ(Trace(1), Range(40, 46)); // 54..60
  // The previous sample 60 is higher than the first new one, 40, so the minimum and maximum must
  // be put in order or the run would be lost.
  Feed({40, 45, 45, 45, 45, 45});
  EXPECT_EQ(Trace(2), Range(40, 60)); // 60 then 40: ordered on the second sample
}

class SweepWrapTest : public SweepColumnTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SweepWrapTest, WrapFrom899ToOneCrossesTheRightEdge) {
  window.roundWrap = GetParam();
  Start(1);
  RunTo(899, 20, 0); // 1 s sweep up to column 899, then two columns a frame
  // The wrap case needs the trace to end at 899, one column short of the edge, so that a
  // two-column step goes over it.
  ASSERT_EQ(window.Column.TraceLastColumn, 899);
  Feed({39});
  ASSERT_EQ(rig.driver.Clocks.Cardio().NextColumn, 1);
  // y1 = 80, y2 = 61, yw = 80 + (61 - 80) x 1 / 2 = 70.5: 70 rounded, else row 71 on screen.
  EXPECT_EQ(Trace(899), Range(76, 80));
  EXPECT_EQ(Trace(0), Range(61, GetParam() ? 70 : 71));
  EXPECT_EQ(RowsOf(window.Pic(), 0, RigColour::GraphBack).size(),
            101u - Trace(0).size()); // the first sweep's column 0 is gone
  EXPECT_EQ(window.Column.TraceLastColumn, 1);
}

INSTANTIATE_TEST_SUITE_P(Rounding, SweepWrapTest, ::testing::Bool());

TEST_F(SweepColumnTest, FromColumn900OneColumnStartsAgainAtTheLeftEdge) {
  Start(1);
  rig.FeedFrames(4 + 899, 20);
  Feed({30}); // column 899
  // A trace that ends exactly at 900 has no part left to draw at the right edge, so the next frame
  // starts at column 0 but still joins on to the previous sample.
  ASSERT_EQ(window.Column.TraceLastColumn, 900);
  const std::vector<int> before899 = Trace(899);
  Feed({10});
  EXPECT_EQ(window.Column.TraceLastColumn, 1);
  EXPECT_EQ(Trace(0), Range(70, 90)); // from 30 to 10
  EXPECT_EQ(Trace(899), before899);
  EXPECT_EQ(RowsOf(window.Pic(), 8, RigColour::EraseBar).size(), 101u);
}

TEST_F(SweepColumnTest, EraseBarEightAheadOfColumns895And896CoversThreeAndFour) {
  Start(1);
  // The next frame draws columns 895 and 896. Eight ahead are 903 and 904, which wrap to 3 and 4,
  // and column 5 must stay free of the bar.
  RunTo(895, 0, 0);
  Feed({0});
  EXPECT_EQ(RowsOf(window.Pic(), 3, RigColour::EraseBar).size(), 101u);
  EXPECT_EQ(RowsOf(window.Pic(), 4, RigColour::EraseBar).size(), 101u);
  EXPECT_EQ(RowsOf(window.Pic(), 5, RigColour::EraseBar).size(), 0u);
}

TEST_F(SweepColumnTest, RestartInTheMiddleOfASweepDrawsNothingThenColumnZero) {
  Start(1);
  rig.FeedFrames(4 + 300, 0);
  rig.driver.Frame.RedrawCountdown = 5;
  // QImage shares its pixels between copies, so copy() takes a separate one that later drawing
  // cannot alter.
  const QImage before = window.Pic().Image().copy();
  rig.FeedFrames(4, 50);
  EXPECT_EQ(window.Pic().Image(), before);
  EXPECT_EQ(window.Column.TraceLastColumn, 0);
  Feed({50});
  // A single row shows that the trace joins the restart frames' 50 and not the 0 of the broken-off
  // sweep, which would have given rows 50 to 100.
  EXPECT_EQ(Trace(0), std::vector<int>{50});
  EXPECT_EQ(window.Column.TraceLastColumn, 1);
  EXPECT_EQ(Trace(299), std::vector<int>{100}); // the old sweep stands until overwritten
}

TEST_F(SweepColumnTest, GridDotsAtTheTickColumnAndAHiddenWindowKeepsItsBit) {
  Start(1);
  // Sample 0 keeps the trace on row 100, clear of the dot rows 25, 50 and 75. The 45th sweep frame
  // raises the tick at column 44.
  rig.FeedFrames(4 + 45, 0);
  EXPECT_EQ(RowsOf(window.Pic(), 44, Bgr::White), (std::vector<int>{25, 50, 75}));
  // A tick sets all bits, and a window clears its own once its dots are drawn, so one window
  // cannot use up another's tick.
  EXPECT_EQ(rig.driver.Clocks.Cardio().GridTickBits & GridBit::IBP, 0);
  EXPECT_NE(rig.driver.Clocks.Cardio().GridTickBits & GridBit::ECG, 0); // not shown: kept

  // Hidden: not called, its bit stays set until the wrap.
  rig.state.settings.IBPWindow = false;
  rig.FeedFrames(45, 0);
  EXPECT_EQ(window.calls, 4 + 45);
  EXPECT_NE(rig.driver.Clocks.Cardio().GridTickBits & GridBit::IBP, 0);
  // 90 sweep frames have run, so these 811 bring the total to 901, the first frame of the second
  // sweep, where the wrap clears the bits.
  rig.FeedFrames(900 - 90 + 1, 0);
  EXPECT_EQ(rig.driver.Clocks.Cardio().GridTickBits, 0);
}

TEST_F(SweepColumnTest, HighlightedGateDrawsTheTraceGreen) {
  Start(1);
  rig.driver.Clocks.Cardio().OutputGateHighlight = true;
  rig.FeedFrames(4 + 1, 10);
  // The highlight switch is already on for column 0, which keeps the normal colour. The trace
  // turns green when the output bit is set too.
  rig.FeedFrames(1, 10, kGateOutputBit);
  EXPECT_EQ(RowsOf(window.Pic(), 1, GateHighlightColor), std::vector<int>{90});
  EXPECT_EQ(Trace(0), std::vector<int>{90});
}

TEST(SweepColumnRespiratory, FollowsTheRespiratoryClock) {
  DisplayRig rig;
  TestSweepWindow window{rig, false};
  rig.state.settings.RespWindow = true;
  rig.state.settings.RespSweepIndex = 2;
  rig.driver.Slots.RespPlot.Register(window);
  rig.Start();
  rig.FeedFrames(4 + 1, 10);
  // At two frames per column the first frame just collects its sample, so nothing is drawn yet.
  EXPECT_EQ(RowsOf(window.Pic(), 0, kTrace), std::vector<int>{});
  rig.FeedFrames(1, 20);
  EXPECT_EQ(RowsOf(window.Pic(), 0, kTrace), Range(80, 90)); // 10 then 20 in one column
}

TEST(SweepColumnSteps, WrapPointWithoutOverflow) {
  ColumnSpan span = MakeColumnSpan(899, 1, 900);
  // From 899 to 1 across a width of 900 is 1 - 899 + 900 = 2 columns, 899 and 0. The edge lies one
  // column into the two, hence the midpoint 70.5 below.
  EXPECT_EQ(span.Count, 2);
  EXPECT_EQ(span.Last, 0);
  EXPECT_TRUE(span.Wrapped());
  EXPECT_DOUBLE_EQ(WrapPoint(span, 80, 61, false), 70.5);
  EXPECT_DOUBLE_EQ(WrapPoint(span, 80, 61, true), 70);
  // Large vertical units (the CO2 window keeps 32-bit values).
  span = MakeColumnSpan(100, 50, 900);
  EXPECT_EQ(span.Count, 850);
  // The edge is 800 of 850 columns along. The product 2.0e9 x 800 does not fit in 32 bits, so the
  // interpolation has to run in floating point.
  EXPECT_NEAR(WrapPoint(span, 0, 2.0e9, false), 2.0e9 * 800 / 850, 1);
  EXPECT_EQ(MakeColumnSpan(3, 5, 0).Count, 0); // no width: nothing to draw
}

} // namespace
