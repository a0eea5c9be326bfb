// The ECG window in its four layouts, fed through the decoder and the per-frame driver.
#include "tests/support/display/DisplayRig.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kBeat = 0x80000;

std::vector<int> Range(int from, int to) { // from..to inclusive
  std::vector<int> r;
  for (int y = from; y <= to; ++y)
    r.push_back(y);
  return r;
}

class EcgWindowTest : public ::testing::Test {
protected:
  void Start(int layout, int scale, int sweep) {
    Settings& s = rig.state.settings;
    s.ECGWindow = true;
    s.ECGLayout = static_cast<std::int16_t>(layout);
    s.ECGScaleIndex = static_cast<std::int16_t>(scale);
    s.CardioSweepIndex = static_cast<std::int16_t>(sweep);
    rig.Start(0x100);
  }
  const PictureBox& Upper() { return *rig.ecg[rig.state.settings.ECGLayout & 3]; }
  const PictureBox& Lower() { return *rig.ecg2[rig.state.settings.ECGLayout & 1]; }
  DisplayRig rig;
};

struct RowCase {
  int layout;
  int scale;
  int v;
  int row;
};

class EcgRowTest : public EcgWindowTest, public ::testing::WithParamInterface<RowCase> {};

// Equal start and stop values draw exactly one pixel, at the sample's row.
TEST_P(EcgRowTest, ConstantSampleDrawsOnePixelAtItsRow) {
  const RowCase& c = GetParam();
  Start(c.layout, c.scale, 1);
  rig.FeedFrames(4 + 2, c.v); // columns 0 and 1
  const PictureBox& p = Upper();
  for (int x : {0, 1}) {
    EXPECT_EQ(RowsOf(p, x, RigColour::Ecg), std::vector<int>{c.row}) << "column " << x;
    // Everything else in the column was cleared.
    EXPECT_EQ(RowsOf(p, x, RigColour::GraphBack).size(), size_t(p.ImageHeight() - 1));
  }
  EXPECT_EQ(RowsOf(p, 2, RigColour::Ecg), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, EcgRowTest,
                         ::testing::Values(
                             // Full height: y = 102 - (2v) \ d, limited to 0..200.
                             RowCase{2, 2, -3, 103}, // -6 \ 4 truncates to -1, not -2
                             RowCase{2, 0, 51, 0}, RowCase{2, 0, 52, 0}, RowCase{2, 0, 511, 0},
                             RowCase{2, 0, -49, 200}, RowCase{2, 0, -50, 200},
                             RowCase{2, 0, -512, 200}, RowCase{0, 0, 0, 102}, RowCase{0, 5, 7, 101},
                             RowCase{2, 3, -100, 135},
                             // Half height: y = 51 - v \ d, limited to 0..100.
                             RowCase{3, 0, 0, 51}, RowCase{3, 0, 51, 0}, RowCase{3, 0, -49, 100},
                             RowCase{3, 0, -50, 100}, RowCase{1, 1, -3, 52},
                             RowCase{3, 4, 100, 39}));

TEST_F(EcgWindowTest, SlowSweepColumnSpansThePreviousSampleAndAllOfItsOwn) {
  Start(2, 0, 3);
  rig.FeedFrames(4, 0);
  for (int v : {10, -20, 5})
    rig.FeedFrames(1, v);
  // Column 0: from -20 (row 142) to 10 (row 82).
  EXPECT_EQ(RowsOf(Upper(), 0, RigColour::Ecg), Range(82, 142));
  for (int v : {5, 5, 30})
    rig.FeedFrames(1, v);
  // Column 1 starts from the last sample of column 0 (5, row 92) and reaches 30 (row 42).
  EXPECT_EQ(RowsOf(Upper(), 1, RigColour::Ecg), Range(42, 92));
}

TEST_F(EcgWindowTest, HalfSecondSweepSplitsEachFrameAtTheMidpoint) {
  Start(2, 0, 0);
  rig.FeedFrames(4, 0);
  rig.FeedFrames(1, 40);
  // Column 0 runs from 0 to the midpoint 20, column 1 from the midpoint to the sample 40.
  EXPECT_EQ(RowsOf(Upper(), 0, RigColour::Ecg), Range(62, 102));
  EXPECT_EQ(RowsOf(Upper(), 1, RigColour::Ecg), Range(22, 62));
  rig.FeedFrames(1, 0);
  // The next frame's first column runs from the old midpoint 20 to the new one, also 20.
  EXPECT_EQ(RowsOf(Upper(), 2, RigColour::Ecg), std::vector<int>{62});
  EXPECT_EQ(RowsOf(Upper(), 3, RigColour::Ecg), Range(62, 102)); // 20 down to 0
  rig.FeedFrames(1, -3);
  // From the old midpoint 20 to the new one: (0 + -3) \ 2 truncates toward zero to -1 (row
  // 104), not down to -2 (row 106).
  EXPECT_EQ(RowsOf(Upper(), 4, RigColour::Ecg), Range(62, 104));
  EXPECT_EQ(RowsOf(Upper(), 5, RigColour::Ecg), Range(104, 108));
}

TEST_F(EcgWindowTest, EraseBarRunsAheadOnTheSinglePicture) {
  Start(3, 0, 1);
  rig.FeedFrames(4 + 10, 0); // columns 0..9
  EXPECT_EQ(RowsOf(Upper(), 17, RigColour::EraseBar), Range(0, 100));
  EXPECT_EQ(RowsOf(Upper(), 18, RigColour::EraseBar), std::vector<int>{});
  EXPECT_EQ(Upper().Pixel(18, 0), RigColour::Junk);
  rig.FeedFrames(886, 0); // up to column 895: the bar wraps onto column 3 of the same picture
  EXPECT_EQ(RowsOf(Upper(), 3, RigColour::EraseBar), Range(0, 100));
  EXPECT_EQ(RowsOf(Upper(), 4, RigColour::GraphBack).size(), 100u);
}

TEST_F(EcgWindowTest, CascadeContinuesOnTheLowerPictureAndBack) {
  Start(0, 0, 0);
  rig.FeedFrames(4 + 448, 0); // columns 0..895 of the upper picture
  EXPECT_FALSE(rig.driver.Ecg.CascadeLower);
  // The bar for column 895 stands at column 3 of the lower picture.
  EXPECT_EQ(RowsOf(Lower(), 3, RigColour::EraseBar), Range(0, 200));
  EXPECT_EQ(Lower().Pixel(4, 0), RigColour::Junk);
  EXPECT_EQ(RowsOf(Upper(), 895, RigColour::Ecg), std::vector<int>{102});
  rig.FeedFrames(2, 0);  // columns 896..899
  rig.FeedFrames(1, 30); // columns 0 and 1 of the lower picture
  EXPECT_TRUE(rig.driver.Ecg.CascadeLower);
  EXPECT_EQ(RowsOf(Lower(), 0, RigColour::Ecg), Range(72, 102));
  EXPECT_EQ(RowsOf(Upper(), 0, RigColour::Ecg), std::vector<int>{102}); // untouched
  rig.FeedFrames(450, 0);                                               // the lower sweep
  EXPECT_FALSE(rig.driver.Ecg.CascadeLower);
  EXPECT_EQ(RowsOf(Upper(), 0, RigColour::Ecg), std::vector<int>{102});
  EXPECT_EQ(RowsOf(Upper(), 1, RigColour::Ecg), Range(102, 102));
}

TEST_F(EcgWindowTest, DamagedSetupValuesAreHeldToTheirTables) {
  Start(7, -2, 99); // read as layout 3, scale index 0 and the 20 s sweep
  rig.FeedFrames(4 + 19, 0);
  EXPECT_EQ(RowsOf(*rig.ecg[3], 0, RigColour::Ecg), std::vector<int>{});
  rig.FeedFrames(1, 0);
  EXPECT_EQ(RowsOf(*rig.ecg[3], 0, RigColour::Ecg), std::vector<int>{51});
  EXPECT_EQ(rig.driver.Clocks.Cardio().NextColumn, 1);
  rig.state.settings.CardioSweepIndex = -5; // the 0.5 s sweep, for the clock and the trace
  rig.FeedFrames(1, 0);
  EXPECT_EQ(rig.driver.Clocks.Cardio().NextColumn, 3);
  EXPECT_EQ(rig.driver.Ecg.PlotIndex, 3);
}

TEST_F(EcgWindowTest, HighlightedGateDrawsTheTraceGreen) {
  Start(2, 0, 1);
  rig.driver.Clocks.Cardio().SourceGateHighlight = true;
  rig.FeedFrames(4 + 1, 0);
  rig.FeedFrames(1, 0, 0x100); // column 1 with the ECG gate seen
  rig.FeedFrames(1, 0);
  EXPECT_EQ(RowsOf(Upper(), 0, RigColour::Ecg), std::vector<int>{102});
  EXPECT_EQ(RowsOf(Upper(), 1, GateHighlightColor), std::vector<int>{102});
  EXPECT_EQ(RowsOf(Upper(), 2, RigColour::Ecg), std::vector<int>{102});
}

struct GridCase {
  int layout;
  int scale;
  std::vector<int> rows;
};

class EcgGridTest : public EcgWindowTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(EcgGridTest, GridDotsAtTheTableRowsInTheColumnBeingDrawn) {
  const GridCase& c = GetParam();
  Start(c.layout, c.scale, 1);
  rig.FeedFrames(4 + 45, 0); // the first tick falls due on the 45th drawing frame
  EXPECT_EQ(RowsOf(Upper(), 44, Bgr::White), c.rows);
  EXPECT_EQ(RowsOf(Upper(), 43, Bgr::White), std::vector<int>{});
  rig.FeedFrames(1, 0);
  EXPECT_EQ(RowsOf(Upper(), 45, Bgr::White), std::vector<int>{});
  EXPECT_EQ(rig.driver.Clocks.Cardio().GridTickBits & GridBit::ECG, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, EcgGridTest,
    ::testing::Values(GridCase{2, 0, {20, 60, 100, 140, 180}},
                      GridCase{2, 1, {20, 40, 60, 80, 100, 120, 140, 160, 180}},
                      GridCase{0, 2, {20, 40, 60, 80, 100, 120, 140, 160, 180}},
                      GridCase{2, 3, {33, 67, 100, 133, 167}},
                      GridCase{2, 4, {25, 50, 75, 100, 125, 150, 175}},
                      GridCase{2, 5, {20, 40, 60, 80, 100, 120, 140, 160, 180}},
                      GridCase{3, 0, {10, 30, 50, 70, 90}}, GridCase{1, 1, {25, 50, 75}},
                      GridCase{3, 2, {25, 50, 75}}, GridCase{3, 3, {17, 33, 50, 67, 83}},
                      GridCase{3, 4, {25, 50, 75}}, GridCase{3, 5, {10, 30, 50, 70, 90}}));

TEST_F(EcgWindowTest, GridOffDrawsNoDotsAndLeavesTheBitSet) {
  Start(2, 0, 1);
  rig.driver.Clocks.ToggleTimeGrid();
  rig.FeedFrames(4 + 46, 0);
  EXPECT_EQ(RowsOf(Upper(), 44, Bgr::White), std::vector<int>{});
  EXPECT_NE(rig.driver.Clocks.Cardio().GridTickBits & GridBit::ECG, 0);
}

// R-detect markers. Each drawing frame i (one column at the 1 s sweep) puts two entries into
// the ring, so a detector distance of d samples lies d / 2 columns back.
struct MarkerCase {
  const char* name;
  int shape;
  int p;
  int n;
  std::vector<int> columns; // for a beat reported in the frame that draws column 20
};

class EcgMarkerTest : public EcgWindowTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(EcgMarkerTest, MarkersFallOnTheDetectorsSampleWindow) {
  const MarkerCase& c = GetParam();
  rig.state.session.RdetectOpen = true;
  rig.state.settings.ECGshape = static_cast<std::int16_t>(c.shape);
  rig.state.settings.ECGpSamples = static_cast<std::uint8_t>(c.p);
  rig.state.settings.ECGnSamples = static_cast<std::uint8_t>(c.n);
  Start(2, 0, 1);
  rig.FeedFrames(4 + 20, 0);
  rig.FeedFrames(1, 0, kBeat); // draws column 20
  EXPECT_FALSE(rig.decoder.BeatMarker);
  std::vector<int> marked;
  for (int x = 0; x <= 21; ++x) {
    const std::vector<int> white = RowsOf(Upper(), x, Bgr::White);
    if (white.empty()) continue;
    marked.push_back(x);
    // v = 0 lies on row 102: the tick runs from row 127 up to row 78.
    EXPECT_EQ(white, Range(78, 127)) << "column " << x;
  }
  EXPECT_EQ(marked, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EcgMarkerTest,
                         ::testing::Values(MarkerCase{"PosPeak", 2, 4, 6, {15, 17, 20}},
                                           MarkerCase{"NegPeak", 0, 4, 6, {15, 18, 20}},
                                           MarkerCase{"RisingEdge", 3, 4, 6, {18, 20}},
                                           MarkerCase{"FallingEdge", 1, 4, 6, {17, 20}},
                                           MarkerCase{"OddDistance", 3, 3, 6, {19, 20}},
                                           // Further back than the stream: modulo 128, onto
                                           // an entry never written (column 0).
                                           MarkerCase{"BeyondTheStream", 2, 31, 31, {0, 5, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcgWindowTest, FarBackMarkersWrapTheRingAndLandOnOlderColumns) {
  rig.state.session.RdetectOpen = true;
  rig.state.settings.ECGshape = 2;
  rig.state.settings.ECGpSamples = 31;
  rig.state.settings.ECGnSamples = 31;
  Start(2, 0, 1);
  rig.FeedFrames(4 + 80, 0);
  rig.FeedFrames(1, 0, kBeat); // column 80: entries up to 162 (34 in the ring)
  // First slope 62 entries back (column 49), last slope 31 back (entry 131: column 65).
  std::vector<int> marked;
  for (int x = 0; x <= 81; ++x)
    if (!RowsOf(Upper(), x, Bgr::White).empty()) marked.push_back(x);
  EXPECT_EQ(marked, (std::vector<int>{44, 49, 65, 80})); // 44: the grid tick's column
}

TEST_F(EcgWindowTest, ClosedDetectionDialogConsumesTheBeatWithoutMarkers) {
  Start(2, 0, 1);
  rig.FeedFrames(4 + 20, 0);
  rig.FeedFrames(1, 0, kBeat);
  EXPECT_FALSE(rig.decoder.BeatMarker);
  EXPECT_FALSE(rig.driver.Ecg.MarkersPending);
  for (int x = 0; x <= 21; ++x)
    EXPECT_EQ(RowsOf(Upper(), x, Bgr::White), std::vector<int>{}) << x;
}

TEST_F(EcgWindowTest, HalfHeightMarkersAndHalfSecondSweepEntriesInAdjacentColumns) {
  rig.state.session.RdetectOpen = true;
  rig.state.settings.ECGshape = 3; // rising edge: last slope p back, and the detection
  rig.state.settings.ECGpSamples = 1;
  Start(3, 0, 0);
  rig.FeedFrames(4 + 10, 0);
  rig.FeedFrames(1, 0, kBeat); // columns 20 and 21
  // The frame's two entries lie in its two columns; v = 0 is row 51, ticks rows 37..66.
  EXPECT_EQ(RowsOf(Upper(), 20, Bgr::White), Range(37, 66));
  EXPECT_EQ(RowsOf(Upper(), 21, Bgr::White), Range(37, 66));
  EXPECT_EQ(RowsOf(Upper(), 19, Bgr::White), std::vector<int>{});
}

TEST_F(EcgWindowTest, MarkersOfTheLowerCascadePictureAreNotDrawnInASingleLayout) {
  rig.state.session.RdetectOpen = true;
  rig.state.settings.ECGshape = 3;
  rig.state.settings.ECGpSamples = 1;
  Start(0, 0, 0);
  rig.FeedFrames(4 + 460, 0); // into the lower picture
  ASSERT_TRUE(rig.driver.Ecg.CascadeLower);
  rig.FeedFrames(1, 0, kBeat); // columns 20, 21 of the lower picture
  EXPECT_EQ(RowsOf(Lower(), 21, Bgr::White), Range(78, 127));
  EXPECT_EQ(RowsOf(Lower(), 20, Bgr::White), Range(78, 127));

  // The single layout keeps CascadeLower, so its entries carry columns from 900.
  rig.state.settings.ECGLayout = 2;
  rig.FeedFrames(1, 0);
  rig.FeedFrames(1, 0, kBeat);
  for (int x = 0; x < 900; ++x)
    ASSERT_EQ(RowsOf(*rig.ecg[2], x, Bgr::White), std::vector<int>{}) << x;
  EXPECT_TRUE(rig.driver.Ecg.CascadeLower);
}

} // namespace
