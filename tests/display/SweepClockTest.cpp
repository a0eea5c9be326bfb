// Sweep clocks and gate strips, fed through the decoder and the per-frame driver.
#include "display/SweepTables.h"
#include "tests/support/display/DisplayRig.h"

#include <gtest/gtest.h>

namespace {

// Drives a display rig frame by frame and checks how the cardiac and respiratory clocks turn a
// sweep index into columns, wraps and grid ticks, and how the gate strips paint those columns. The
// first four frames after a start are restart frames, so many counts read 4 + n, with n frames of
// real sweep. Strips begin filled with a junk colour, which tells an untouched pixel from a
// cleared one. The last test checks the lookup tables without a rig.
constexpr std::int32_t kEcgGate = 0x100;

class SweepClockTest : public ::testing::Test {
protected:
  // The index goes into the settings before the rig starts, so the first sweep already runs at the
  // tested rate. The respiratory source is fixed at 0x800, the status bit that the respiratory
  // strip test raises later.
  void Start(int cardioSweep, std::int32_t cardioSource = kEcgGate) {
    rig.state.settings.CardioSweepIndex = static_cast<std::int16_t>(cardioSweep);
    rig.Start(cardioSource, 0x800);
  }
  SweepClock& Cardio() { return rig.driver.Clocks.Cardio(); }
  SweepClock& Resp() { return rig.driver.Clocks.Resp(); }
  const PictureBox& Strip() { return *rig.cardioStrip; }
  // Rows 0..6 of a strip column, as colours.
  std::vector<BgrColour> Column(int x) {
    std::vector<BgrColour> c;
    for (int y = 0; y < kGateStripRows; ++y)
      c.push_back(Strip().Pixel(x, y));
    return c;
  }
  DisplayRig rig;
};

TEST_F(SweepClockTest, RestartHoldsColumnZeroForFourFramesThenDrawsIt) {
  Start(1);
  rig.FeedFrames(4);
  // The countdown stands at 1 after four frames, and column 0 waits for the frame that takes it to
  // 0.
  EXPECT_EQ(Cardio().NextColumn, 0);
  EXPECT_EQ(rig.driver.Frame.RedrawCountdown, 1);
  for (int x = 0; x < 900; ++x)
    ASSERT_EQ(Strip().Pixel(x, 0), RigColour::Junk) << "column " << x;
  rig.FeedFrames(1);
  EXPECT_EQ(rig.driver.Frame.RedrawCountdown, 0);
  EXPECT_EQ(Cardio().NextColumn, 1);
  EXPECT_EQ(rig.driver.Frame.CardioSweepColumn, 1);
  EXPECT_EQ(Column(0), std::vector<BgrColour>(7, RigColour::GraphBack));
  // The erase bar runs eight columns ahead, so drawing column 0 paints column 8 and leaves columns
  // 1 to 7 as they were.
  EXPECT_EQ(Column(8), std::vector<BgrColour>(7, RigColour::EraseBar));
  EXPECT_EQ(Strip().Pixel(1, 0), RigColour::Junk);

  // A restart in the middle of the sweep: four frames stand still, the fifth draws column 0.
  rig.FeedFrames(20);
  EXPECT_EQ(Cardio().NextColumn, 21);
  // Writing 5 to the countdown starts a restart by hand: four frames hold the clock at column 0
  // and the fifth draws.
  rig.driver.Frame.RedrawCountdown = 5;
  rig.FeedFrames(4);
  EXPECT_EQ(Cardio().NextColumn, 0);
  EXPECT_EQ(Cardio().GridTickBits, 0);
  EXPECT_EQ(Cardio().GridCountdown, Cardio().GridPeriod);
  rig.FeedFrames(1);
  EXPECT_EQ(Cardio().NextColumn, 1);
}

TEST_F(SweepClockTest, OneSecondSweepWrapsFrom899ToZeroAndRestartsTheGridPhase) {
  Start(1);
  // After 899 sweep frames columns 0 to 898 are drawn. NextColumn then reaches 900 and stays there
  // until the following frame wraps it, so 900 is a valid resting value.
  rig.FeedFrames(4 + 899);
  EXPECT_EQ(Cardio().NextColumn, 899);
  rig.FeedFrames(1);
  EXPECT_EQ(Cardio().NextColumn, 900); // column 899 drawn
  EXPECT_EQ(Strip().Pixel(899, 0), RigColour::GraphBack);
  EXPECT_EQ(Cardio().GridTickBits, -1); // the tick of the 900th frame, never drawn here
  EXPECT_EQ(Cardio().GridTickColumn, 899);
  rig.FeedFrames(1);
  EXPECT_EQ(Cardio().NextColumn, 1); // column 0 in the next frame
  // The wrap drops ticks that no window has taken, so a tick from the right edge cannot show up in
  // the new sweep.
  EXPECT_EQ(Cardio().GridTickBits, 0);
  EXPECT_EQ(Cardio().GridCountdown, SweepTables::GridPeriodFrames[1]);
}

TEST_F(SweepClockTest, HalfSecondSweepDrawsTwoColumnsAFrameAndWrapsAfter450Frames) {
  Start(0);
  rig.FeedFrames(5);
  EXPECT_EQ(Cardio().NextColumn, 2);
  EXPECT_EQ(Strip().Pixel(0, 0), RigColour::GraphBack);
  EXPECT_EQ(Strip().Pixel(1, 0), RigColour::GraphBack);
  EXPECT_EQ(Strip().Pixel(2, 0), RigColour::Junk);
  // The first sweep frame plus these 449 make 450, and 450 x 2 columns fill the width of 900.
  rig.FeedFrames(449);
  EXPECT_EQ(Cardio().NextColumn, 900);
  rig.FeedFrames(1);
  EXPECT_EQ(Cardio().NextColumn, 2);
}

TEST_F(SweepClockTest, GridTicksFallDueEveryGridPeriodAtTheClocksColumn) {
  Start(6); // 180 frames between ticks, one column every 6 frames
  // 179 frames at six per column complete 29 columns (0 to 28) with five frames over, so the tick
  // of the 180th frame belongs to column 29.
  rig.FeedFrames(4 + 179);
  EXPECT_EQ(Cardio().GridTickBits, 0);
  rig.FeedFrames(1);
  EXPECT_EQ(Cardio().GridTickBits, -1);
  EXPECT_EQ(Cardio().GridTickColumn, 29); // 179 frames drew 29 columns
  EXPECT_EQ(Cardio().GridCountdown, 180);

  // A sweep change: the new period, and a tick at once.
  Cardio().GridTickBits = 0;
  rig.state.settings.CardioSweepIndex = 2;
  Cardio().SetSweepIndex(2);
  rig.FeedFrames(1);
  EXPECT_EQ(Cardio().GridTickBits, -1);
  EXPECT_EQ(Cardio().GridCountdown, 90);
}

// One row of the table: the status word of a single frame, the two highlight switches, and the
// colours expected in the upper (output) and lower (source) bands.
struct GateCase {
  const char* name;
  std::int32_t status;
  bool outputHighlight;
  bool sourceHighlight;
  BgrColour top;    // rows 1-2
  BgrColour bottom; // rows 4-5
};

class GateStripTest : public SweepClockTest, public ::testing::WithParamInterface<GateCase> {};

// The gate must be remembered until its column is complete: 2 + 1 + 3 frames make column 0, with
// the gate in the third alone. Column 1 then checks that the memory is cleared for the next
// column.
TEST_P(GateStripTest, AOneFrameGateInASixFrameColumnShowsInThatColumn) {
  const GateCase& c = GetParam();
  Start(6);
  Cardio().OutputGateHighlight = c.outputHighlight;
  Cardio().SourceGateHighlight = c.sourceHighlight;
  rig.FeedFrames(4 + 2);
  rig.FeedFrames(1, 0, c.status); // the third frame of column 0
  rig.FeedFrames(3);
  rig.FeedFrames(6); // column 1, no gate
  // Guards the frame arithmetic: 12 sweep frames at six per column must have completed exactly two
  // columns before the strip is read.
  ASSERT_EQ(Cardio().NextColumn, 2);
  const BgrColour bg = RigColour::GraphBack;
  EXPECT_EQ(Column(0), (std::vector<BgrColour>{bg, c.top, c.top, bg, c.bottom, c.bottom, bg}));
  EXPECT_EQ(Column(1), std::vector<BgrColour>(7, bg));
}

// The highlighted cases raise both gate bits but switch on one highlight, which shows that each
// switch recolours its own band and leaves the other alone.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateStripTest,
    ::testing::Values(
        GateCase{"Output", kGateOutputBit, false, false, Bgr::White, RigColour::GraphBack},
        GateCase{"Source", kEcgGate, false, false, RigColour::GraphBack, Bgr::Red},
        GateCase{"Both", kGateOutputBit | kEcgGate, false, false, Bgr::White, Bgr::Red},
        GateCase{"OtherBitOnly", 0x1, false, false, RigColour::GraphBack, RigColour::GraphBack},
        GateCase{"OutputHighlighted", kGateOutputBit | kEcgGate, true, false, GateHighlightColor,
                 Bgr::Red},
        GateCase{"SourceHighlighted", kGateOutputBit | kEcgGate, false, true, Bgr::White,
                 GateHighlightColor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SweepClockTest, HalfSecondSweepShowsTheGateInBothColumnsOfTheFrame) {
  Start(0);
  rig.FeedFrames(4);
  // This is the fifth frame, the first that draws, so its gate belongs to columns 0 and 1. The
  // next frame draws from column 2 without it.
  rig.FeedFrames(1, 0, kGateOutputBit);
  rig.FeedFrames(1);
  const BgrColour bg = RigColour::GraphBack;
  for (int x : {0, 1})
    EXPECT_EQ(Column(x), (std::vector<BgrColour>{bg, Bgr::White, Bgr::White, bg, bg, bg, bg}));
  EXPECT_EQ(Column(2), std::vector<BgrColour>(7, bg));
}

TEST_F(SweepClockTest, EraseBarRunsItsLeadAheadAcrossTheWrap) {
  Start(1);
  rig.FeedFrames(4 + 896); // columns 0..895
  // The last column drawn is 895, and 895 + 8 = 903 wraps to column 3. Column 4 still has the
  // background from the start of the sweep.
  EXPECT_EQ(Column(3), std::vector<BgrColour>(7, RigColour::EraseBar));
  EXPECT_EQ(Column(4), std::vector<BgrColour>(7, RigColour::GraphBack));
}

TEST_F(SweepClockTest, EraseBarLeadOneAfterAReplayAndNoneAtLeadZero) {
  Start(1);
  rig.driver.Clocks.EraseBarLead = 1;
  rig.FeedFrames(4 + 10); // columns 0..9
  EXPECT_EQ(Column(10), std::vector<BgrColour>(7, RigColour::EraseBar));
  EXPECT_EQ(Strip().Pixel(11, 0), RigColour::Junk);
  // At lead 0 the bar would fall on the column just drawn, so it has to be left out altogether.
  // Column 10, the bar of the previous frame, must come out as background.
  rig.driver.Clocks.EraseBarLead = 0;
  rig.FeedFrames(1); // column 10, no bar
  EXPECT_EQ(Column(10), std::vector<BgrColour>(7, RigColour::GraphBack));
  EXPECT_EQ(Strip().Pixel(11, 0), RigColour::Junk);
}

TEST_F(SweepClockTest, HiddenStripStillAdvancesAndRaisesTicks) {
  rig.state.settings.CardioGateWindow = false;
  Start(1);
  // The tick falls due on the 45th sweep frame, which draws column 44, whether or not the strip is
  // shown.
  rig.FeedFrames(4 + 45);
  EXPECT_EQ(Cardio().NextColumn, 45);
  EXPECT_EQ(Cardio().GridTickBits, -1);
  EXPECT_EQ(Cardio().GridTickColumn, 44);
  for (int x = 0; x < 900; ++x)
    ASSERT_EQ(Strip().Pixel(x, 0), RigColour::Junk);
}

TEST_F(SweepClockTest, RespiratorySweepRestartsAndWrapsOnItsOwnIndex) {
  rig.state.settings.RespSweepIndex = 2;
  Start(1);
  rig.FeedFrames(4);
  EXPECT_EQ(Resp().NextColumn, 0);
  rig.FeedFrames(1);
  EXPECT_EQ(Resp().NextColumn, 0); // one column every two frames
  rig.FeedFrames(1);
  EXPECT_EQ(Resp().NextColumn, 1);
  EXPECT_EQ(rig.driver.Frame.RespSweepColumn, 1);
  EXPECT_EQ(rig.respStrip->Pixel(0, 0), RigColour::GraphBack);
  // Two frames have been used, so this completes 1800 frames, or 900 columns at two frames each.
  // The wrap comes with the next column, two frames later.
  rig.FeedFrames(1800 - 2);
  EXPECT_EQ(Resp().NextColumn, 900);
  rig.FeedFrames(2);
  EXPECT_EQ(Resp().NextColumn, 1);

  // The gate strip shows the respiratory source (Zilra gate) in red.
  rig.FeedFrames(1, 0, 0x800);
  rig.FeedFrames(1);
  EXPECT_EQ(rig.respStrip->Pixel(1, 4), Bgr::Red);
  EXPECT_EQ(rig.respStrip->Pixel(1, 1), RigColour::GraphBack);
}

TEST_F(SweepClockTest, WithEveryWindowHiddenBothClocksStillAdvance) {
  Settings& s = rig.state.settings;
  s.ECGWindow = s.IBPWindow = s.UserBP3Window = s.POXWindow = false;
  s.RespWindow = s.ZilraWindow = s.UserRespWindow = s.CapnoWindow = false;
  rig.state.settings.RespSweepIndex = 20;
  Start(3);
  // 60 sweep frames give 60 / 3 = 20 cardiac columns and 60 / 20 = 3 respiratory ones. The strips
  // are still painted up to columns 19 and 2.
  rig.FeedFrames(4 + 60);
  EXPECT_EQ(Cardio().NextColumn, 20);
  EXPECT_EQ(Resp().NextColumn, 3);
  EXPECT_EQ(Strip().Pixel(19, 0), RigColour::GraphBack);
  EXPECT_EQ(rig.respStrip->Pixel(2, 0), RigColour::GraphBack);
}

TEST_F(SweepClockTest, TimeGridStartsOnAndToggleFlipsItWithBothLegends) {
  Start(1);
  SweepClocks& k = rig.driver.Clocks;
  EXPECT_TRUE(k.TimeGridOn);
  EXPECT_TRUE(k.LabelHorizGridC.Visible);
  EXPECT_TRUE(k.LabelHorizGridR.Visible);
  k.ToggleTimeGrid();
  EXPECT_FALSE(k.TimeGridOn);
  EXPECT_FALSE(k.LabelHorizGridC.Visible);
  EXPECT_FALSE(k.LabelHorizGridR.Visible);
  k.ToggleTimeGrid();
  EXPECT_TRUE(k.TimeGridOn);
  EXPECT_TRUE(k.LabelHorizGridR.Visible);
}

TEST(SweepTables, RowsMatchTheirSweepIndexes) {
  using namespace SweepTables;
  EXPECT_EQ(RefreshStartIndex[0], 32312);
  EXPECT_EQ(RefreshStartIndex[1], 31862);
  EXPECT_EQ(RefreshStartIndex[6], 27362);
  EXPECT_EQ(RefreshStartIndex[20], 14762);
  // Index 0 is left out because its sweep takes 450 frames, not 900 x 0: its row is 32767 - 450 -
  // 5 = 32312, checked above.
  for (int n = 1; n < kSweepIndexCount; ++n) {
    // One sweep's frames plus five below the last index.
    EXPECT_EQ(32767 - RefreshStartIndex[n], 900 * n + 5) << n;
    // The grid period in seconds is the legend.
    EXPECT_DOUBLE_EQ(GridPeriodFrames[n] / 900.0, QString(GridStepText[n]).toDouble()) << n;
  }
  EXPECT_STREQ(SweepRateText[0], "0.5 second");
  EXPECT_STREQ(SweepRateText[20], "20 second");
  // Indexes outside the table are clamped to its first or last row, so a bad setting cannot read
  // past the ends.
  EXPECT_EQ(SweepTableIndex(-3), 0);
  EXPECT_EQ(SweepTableIndex(99), 20);
}

} // namespace
