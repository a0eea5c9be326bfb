// The temperature window through the decoder and the per-frame driver: the labels of the
// frame's slow item, the main digits, the trend points and their rings, the live column, the
// picture swap, the history redraw with its grid dots, the whole redraw, the axis with its
// grid levels, and the unit rewrite.
#include "tests/support/display/TempWindowRig.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

constexpr BgrColour kBack = RigColour::GraphBack;
constexpr BgrColour kT1 = 0x0080FF;
constexpr BgrColour kFot1 = 0x80FFFF;
constexpr BgrColour kFot2 = 0xC0FFC0;
constexpr int kRows = 51; // a trend picture of 765 twips

// On the 40/20 C (and 104/68 F) axis at 765 twips a row is 72 units: the value on row r.
constexpr int OnRow(int r) {
  return 7200 - 72 * r;
}
// The pixel column of trend x.
constexpr int Px(int x) {
  return 899 - x;
}

std::vector<int> Range(int from, int to) { // from..to inclusive
  std::vector<int> r;
  for (int y = from; y <= to; ++y)
    r.push_back(y);
  return r;
}

using Pixels = std::set<std::pair<int, int>>; // (column, row)

Pixels PixelsOf(const PictureBox& p, BgrColour c) {
  Pixels out;
  for (int x = 0; x < p.ImageWidth(); ++x)
    for (int y = 0; y < p.ImageHeight(); ++y)
      if (p.Pixel(x, y) == c) out.insert({x, y});
  return out;
}

size_t Drawn(const PictureBox& p) {
  return static_cast<size_t>(p.ImageWidth() * p.ImageHeight()) - PixelsOf(p, kBack).size();
}

// The white dots of the grid levels 35, 30 and 25 C one every 90 columns.
Pixels GridDots() {
  Pixels out;
  for (int col = 89; col <= 809; col += 90)
    for (int row : {13, 25, 38})
      out.insert({col, row});
  return out;
}

class TempTest : public ::testing::Test {
protected:
  TempTest() {
    SetUpTempWindow(rig, pic, kT1, kRows);
    rig.state.settings.TempShownFOT1 = true;
    rig.Start();
    T().ShowTemperatures();
  }

  Temperatures& T() { return rig.driver.Temps; }
  TempTrend& Trend() { return rig.driver.Temps.Trend; }

  // One frame that brings slow item id with value v (a value that repeats is no news).
  void Item(int id, int v, bool badE = false, bool badR = false) {
    PacketSpec p;
    p.SlowItem(id, v);
    p.BadE = badE;
    p.BadR = badR;
    rig.Feed(p.Build());
    ++frames;
  }
  // Frames without a current slow item, up to and including frame n.
  void Until(int n) {
    while (frames < n)
      Item(0, 0);
  }
  void Ring(int slot, int index, int lo, int hi) {
    Trend().TempMinRing[slot][index] = static_cast<std::int16_t>(lo);
    Trend().TempMaxRing[slot][index] = static_cast<std::int16_t>(hi);
  }
  std::pair<int, int> Entry(int slot, int index) {
    return {Trend().TempMinRing[slot][index], Trend().TempMaxRing[slot][index]};
  }
  std::vector<int> Column(int p, int col, BgrColour c) { return RowsOf(*pic[p], col, c); }
  // The unit and that unit's top and bottom.
  void Axis(bool celsius, int top, int bottom) {
    Settings& s = rig.state.settings;
    s.TempCelsius = celsius;
    (celsius ? s.TempTopC : s.TempTopF) = static_cast<std::int16_t>(top);
    (celsius ? s.TempBottomC : s.TempBottomF) = static_cast<std::int16_t>(bottom);
  }

  DisplayRig rig;
  std::unique_ptr<PictureBox> pic[2];
  int frames = 0;
};

// ---- Labels and the main digits -------------------------------------------------------------

struct LabelCase {
  bool celsius;
  int item;
  int value;
  bool badE, badR;
  int mainSelect;
  int slot;
  const char* label;
  const char* big; // nullptr: the large digits are not written
};

class TempLabelTest : public TempTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TempLabelTest, TheItemsLabelAndTheMainDigits) {
  const LabelCase& c = GetParam();
  rig.state.settings.TempCelsius = c.celsius;
  rig.state.settings.MainTempSelect = static_cast<std::int16_t>(c.mainSelect);
  Until(8);
  const LabelModel before = T().LabelBigTdigits;
  Item(c.item, c.value, c.badE, c.badR);
  EXPECT_EQ(T().LabelTpush[c.slot].Text, c.label);
  if (c.big) {
    EXPECT_EQ(T().LabelBigTdigits.Text, c.big);
    EXPECT_NE(T().LabelBigTdigits.Revision, before.Revision);
  } else {
    EXPECT_EQ(T().LabelBigTdigits.Revision, before.Revision);
  }
  // The other labels keep what ShowTemperatures wrote.
  for (int k = 0; k < kTempSlots; ++k)
    if (k != c.slot) {
      EXPECT_EQ(T().LabelTpush[k].Text, Temperatures::TempNoValueText[k]) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, TempLabelTest,
    ::testing::Values(LabelCase{true, 2, 6660, false, false, 0, 0, " T1  37.00", "37.0"},
                      LabelCase{false, 2, 6660, false, false, 0, 0, " T1  98.60", "98.6"},
                      LabelCase{true, 2, 6660, true, false, 0, 0, " T1  ---", "---"},
                      LabelCase{true, 2, 6660, false, true, 0, 0, " T1  37.00", "37.0"},
                      LabelCase{true, 2, 0, false, false, 0, 0, " T1  0.00", "0.0"},
                      LabelCase{true, 2, 6660, false, false, 2, 0, " T1  37.00", nullptr},
                      LabelCase{true, 2, 6660, false, false, 6, 0, " T1  37.00", nullptr},
                      LabelCase{true, 33, 3645, false, false, 2, 2, " FOT1  20.25", "20.3"},
                      LabelCase{true, 33, 6660, false, true, 2, 2, " FOT1  ---", "---"},
                      LabelCase{false, 32, 3333, false, false, 3, 3, " FOT2  65.33", "65.3"},
                      LabelCase{true, 31, 16383, true, false, 12, 4, " FOT3  91.02", "91.0"},
                      LabelCase{true, 30, 1, false, false, 5, 5, " FOT4  0.01", "0.0"},
                      // T2 is reserved: its item leaves it without a value.
                      LabelCase{true, 57, 6660, false, false, 1, 1, " T2  ---", "---"}));

TEST_F(TempTest, DigitsOnlyKeepTheLabelsCurrentAndLeaveTheTrendAndTheMainDigits) {
  rig.state.settings.TempDigitalOnly = true;
  const LabelModel big = T().LabelBigTdigits;
  const auto visible = Trend().TscreenVisible;
  Item(2, 6660);
  Until(700);
  Item(33, 5000);
  EXPECT_EQ(T().LabelTpush[0].Text, " T1  37.00");
  EXPECT_EQ(T().LabelTpush[2].Text, " FOT1  27.78");
  EXPECT_EQ(T().LabelBigTdigits.Revision, big.Revision);
  EXPECT_EQ(T().MainTempNow, -1);
  EXPECT_EQ(Trend().TempRingHead, 0);
  EXPECT_EQ(Entry(0, 0), std::make_pair(-1, -1));
  EXPECT_EQ(Drawn(*pic[0]) + Drawn(*pic[1]), 0u);
  EXPECT_EQ(Trend().TscreenVisible[0].Revision, visible[0].Revision);
  EXPECT_EQ(Trend().TscreenVisible[1].Revision, visible[1].Revision);
}

TEST_F(TempTest, ShowTemperaturesWritesEveryLabelInTheUnitAndTakesZeroForNoValue) {
  rig.state.settings.MainTempSelect = 2;
  Item(2, 0);
  Item(33, 6660);
  Item(30, 1800);
  rig.state.settings.TempCelsius = false;
  T().ShowTemperatures();
  EXPECT_EQ(T().LabelT_CF.Text, "F");
  const char* fahrenheit[] = {" T1  ---",   " T2  ---",   " FOT1  98.60",
                              " FOT2  ---", " FOT3  ---", " FOT4  50.00"};
  for (int k = 0; k < kTempSlots; ++k)
    EXPECT_EQ(T().LabelTpush[k].Text, fahrenheit[k]) << k;
  EXPECT_EQ(T().LabelBigTdigits.Text, "98.6");
  EXPECT_EQ(Trend().LabelT_Top.Text, "104");
  EXPECT_EQ(Trend().LabelT_Bottom.Text, "68");

  rig.state.settings.TempCelsius = true;
  T().ShowTemperatures();
  EXPECT_EQ(T().LabelT_CF.Text, "C");
  EXPECT_EQ(T().LabelTpush[2].Text, " FOT1  37.00");
  EXPECT_EQ(T().LabelTpush[5].Text, " FOT4  10.00");
  EXPECT_EQ(T().LabelBigTdigits.Text, "37.0");
  EXPECT_EQ(Trend().LabelT_Top.Text, "40");
  EXPECT_EQ(Trend().LabelT_Bottom.Text, "20");

  // The main temperature at 0 is no value here.
  rig.state.settings.MainTempSelect = 0;
  Item(2, 1);
  Item(2, 0);
  EXPECT_EQ(T().LabelBigTdigits.Text, "0.0");
  T().ShowTemperatures();
  EXPECT_EQ(T().LabelBigTdigits.Text, "---");
}

// ---- Trend points and rings -----------------------------------------------------------------

TEST_F(TempTest, PointsCompleteOnFrames5_305And605IntoEntries0_1And2) {
  rig.state.settings.TempShownFOT2 = false;
  Item(2, 5000); // a restart frame: the point starts from it
  Until(4);
  EXPECT_EQ(Trend().TempRingHead, 0);
  Until(5);
  EXPECT_EQ(Trend().TempRingHead, 1);
  EXPECT_EQ(Entry(0, 0), std::make_pair(5000, 5000));
  EXPECT_EQ(Entry(2, 0), std::make_pair(-1, -1));
  EXPECT_EQ(Trend().TempRedrawLeft, 899);
  EXPECT_EQ(Trend().TempRedrawIndex, (1 - 899) & 1023);

  Until(99);
  Item(2, 4000); // the first value sets the maximum only: 5000 stays the minimum
  Until(149);
  Item(33, 3000);      // FOT1 had no value at the boundary: both from its first value
  Item(32, OnRow(30)); // FOT2 is not shown, yet followed and stored
  Until(199);
  Item(2, 4500); // the second orders the two
  Until(249);
  Item(2, 5200);
  Until(304);
  EXPECT_EQ(Trend().TempRingHead, 1);
  Until(305);
  EXPECT_EQ(Trend().TempRingHead, 2);
  EXPECT_EQ(Entry(0, 1), std::make_pair(4000, 5200));
  EXPECT_EQ(Entry(2, 1), std::make_pair(3000, 3000));
  EXPECT_EQ(Entry(3, 1), std::make_pair(OnRow(30), OnRow(30)));
  EXPECT_EQ(Entry(1, 1), std::make_pair(-1, -1)); // T2
  EXPECT_EQ(Trend().TempRedrawIndex, (2 - 899) & 1023);

  Until(399);
  Item(2, 5100); // below the boundary's 5200: a maximum under the minimum, as collected
  Until(605);
  EXPECT_EQ(Trend().TempRingHead, 3);
  EXPECT_EQ(Entry(0, 2), std::make_pair(5200, 5100));
  EXPECT_EQ(Entry(2, 2), std::make_pair(3000, 3000));
  EXPECT_EQ(Entry(0, 3), std::make_pair(-1, -1));
  // FOT2 was never drawn: neither its live column nor its boundary dots.
  EXPECT_EQ(PixelsOf(*pic[0], kFot2).size() + PixelsOf(*pic[1], kFot2).size(), 0u);
}

TEST_F(TempTest, BadEDataKeepsT1OutOfThePoint) {
  Until(5);
  Item(2, 5000, true);
  EXPECT_EQ(T().LabelTpush[0].Text, " T1  ---");
  Item(2, 5010, false, true); // FOT data bad: T1 counts
  Item(2, 3000, true);
  Until(305);
  EXPECT_EQ(Entry(0, 1), std::make_pair(5010, 5010));
}

struct HeadCase {
  int head;     // before the point completes
  int nextHead; // after
  int redrawIndex;
};

class TempHeadTest : public TempTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(TempHeadTest, TheHeadWrapsAndTheRedrawStartsFromIt) {
  const HeadCase c = GetParam();
  Item(2, 4000);
  Until(4);
  Trend().TempRingHead = c.head;
  Until(5);
  EXPECT_EQ(Trend().TempRingHead, c.nextHead);
  EXPECT_EQ(Entry(0, c.head), std::make_pair(4000, 4000));
  EXPECT_EQ(Trend().TempRedrawIndex, c.redrawIndex);
}

INSTANTIATE_TEST_SUITE_P(Heads, TempHeadTest,
                         ::testing::Values(HeadCase{99, 100, 225}, HeadCase{1023, 0, 125},
                                           HeadCase{898, 899, 0}, HeadCase{0, 1, 126}));

TEST_F(TempTest, PlaybackRestartsFromEntry789AndWritesItBack) {
  rig.state.session.RetrocamMode = true;
  rig.driver.Frame.TempTrendResetCountdown = 2; // one restart frame
  Ring(0, 789, 3000, 3100);
  Ring(2, 789, 2500, 2600);
  Ring(0, 790, 1111, 1111); // overwritten by the next point
  Item(2, 3300);            // the restart frame: the seeded point takes 3300 as its maximum
  EXPECT_EQ(Trend().TempRingHead, 789);
  Until(2); // the first normal frame completes the point
  EXPECT_EQ(Trend().TempRingHead, 790);
  EXPECT_EQ(Entry(0, 789), std::make_pair(3000, 3300));
  EXPECT_EQ(Entry(2, 789), std::make_pair(2500, 2600));
  Until(302);
  EXPECT_EQ(Trend().TempRingHead, 791);
  EXPECT_EQ(Entry(0, 790), std::make_pair(3300, 3300));
  EXPECT_EQ(Entry(2, 790), std::make_pair(-1, -1));
}

// ---- The pictures -------------------------------------------------------------------------

TEST_F(TempTest, TheLiveColumnTheBoundaryDotsAndThePictureSwap) {
  Item(2, OnRow(20)); // restart: picture 0 shown, the point at x 0 there and x 1 in picture 1
  EXPECT_EQ(Column(0, Px(0), kT1), std::vector<int>{20});
  EXPECT_EQ(Column(1, Px(1), kT1), std::vector<int>{20});
  EXPECT_EQ(Drawn(*pic[0]) + Drawn(*pic[1]), 2u);

  Until(5); // the point completes: picture 1 shows, with the new point's dot at x 0
  EXPECT_TRUE(Trend().TscreenVisible[1].Visible);
  EXPECT_FALSE(Trend().TscreenVisible[0].Visible);
  EXPECT_EQ(Trend().TempFrontPicture, 1);
  EXPECT_EQ(Drawn(*pic[0]), 0u); // hidden and cleared
  EXPECT_EQ(PixelsOf(*pic[1], kT1), (Pixels{{Px(0), 20}, {Px(1), 20}}));

  Until(9);
  Item(2, OnRow(10)); // the point grows from row 20 to row 10, in both pictures
  EXPECT_EQ(Column(1, Px(0), kT1), Range(10, 20));
  EXPECT_EQ(Column(0, Px(1), kT1), Range(10, 20));

  Until(304); // the hidden picture holds the live column; the history has reached x 3
  Pixels live;
  for (int r : Range(10, 20))
    live.insert({Px(1), r});
  EXPECT_EQ(PixelsOf(*pic[0], kT1), live);
  EXPECT_FALSE(Trend().TscreenVisible[0].Visible);

  Until(305);
  EXPECT_TRUE(Trend().TscreenVisible[0].Visible);
  EXPECT_FALSE(Trend().TscreenVisible[1].Visible);
  EXPECT_EQ(Drawn(*pic[1]), 0u);
  EXPECT_EQ(Column(0, Px(0), kT1), std::vector<int>{10}); // the boundary frame's value
  EXPECT_EQ(Column(0, Px(1), kT1), Range(10, 20));
  EXPECT_EQ(Column(0, Px(2), kT1), std::vector<int>{20});
}

class TempGridTest : public TempTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TempGridTest, GridDotsFallEvery90ColumnsWhileTheTimeGridIsOn) {
  if (!GetParam()) rig.driver.Clocks.ToggleTimeGrid();
  Until(304);
  EXPECT_EQ(PixelsOf(*pic[0], Bgr::White), GetParam() ? GridDots() : Pixels{});
  EXPECT_EQ(Trend().TempGridCountdown, 1); // 149 phase-1 calls, reloaded at every 15th
}

INSTANTIATE_TEST_SUITE_P(Grid, TempGridTest, ::testing::Bool());

TEST_F(TempTest, TheGridCountsOnWhileItIsOff) {
  rig.driver.Clocks.ToggleTimeGrid();
  Until(5 + 150); // 150 calls drew x 899..450 without dots
  rig.driver.Clocks.ToggleTimeGrid();
  Until(304);
  Pixels expected;
  for (const auto& d : GridDots())
    if (d.first >= Px(360)) expected.insert(d);
  EXPECT_EQ(PixelsOf(*pic[0], Bgr::White), expected);
}

TEST_F(TempTest, TheHistoryRedrawWrapsTheRingIndex) {
  Ring(0, 1023, OnRow(2), OnRow(2));
  Ring(0, 0, OnRow(1), OnRow(1));
  Ring(2, 1023, OnRow(30), OnRow(40)); // FOT1, from its previous value to its own
  Until(4);
  Trend().TempRingHead = 99;
  Until(304); // the point of frame 5 went to entry 99: head 100, the redraw from index 226
  EXPECT_EQ(Column(0, Px(102), kT1), std::vector<int>{2});
  EXPECT_EQ(Column(0, Px(101), kT1), std::vector<int>{1});
  EXPECT_EQ(Column(0, Px(102), kFot1), Range(30, 40));
}

// ---- The whole redraw ---------------------------------------------------------------------

class TempRefreshTest : public TempTest {
protected:
  TempRefreshTest() {
    rig.state.session.RetrocamMode = true;
    for (int i = 0; i < kTempRingSize; ++i) {
      Ring(0, i, OnRow(i % 10), OnRow(i % 10));
      Ring(3, i, OnRow(5), OnRow(5)); // FOT2, not shown
    }
  }
};

TEST_F(TempRefreshTest, EntriesZeroTo899FromTheLeftEdgeToTheRight) {
  Ring(0, 5, -1, OnRow(3)); // a column that lost a value is skipped
  Ring(0, 6, OnRow(3), -1);
  Ring(0, 7, OnRow(2), OnRow(6)); // joined: from the previous value to its own
  Trend().TempRingHead = 345;     // not read
  T().Trend.TempRefresh();
  // Drawn into the hidden picture, which now shows; the indexes stay.
  EXPECT_TRUE(Trend().TscreenVisible[1].Visible);
  EXPECT_FALSE(Trend().TscreenVisible[0].Visible);
  EXPECT_EQ(Trend().TempBackPicture, 1);
  EXPECT_EQ(Drawn(*pic[0]), 0u);
  for (int col = 0; col < 900; ++col) {
    std::vector<int> rows{col % 10};
    if (col == 5 || col == 6) rows = {};
    if (col == 7) rows = Range(2, 6);
    ASSERT_EQ(Column(1, col, kT1), rows) << col;
  }
  EXPECT_EQ(PixelsOf(*pic[1], Bgr::White), GridDots());
  EXPECT_EQ(PixelsOf(*pic[1], kFot2), Pixels{});
  EXPECT_EQ(Trend().TempRedrawLeft, 1);
  EXPECT_EQ(Trend().TempRedrawIndex, 898);
}

TEST_F(TempRefreshTest, TheSlotDrawnLastLiesOnTop) {
  for (int i = 0; i < 900; ++i)
    Ring(2, i, OnRow(i % 10), OnRow(i % 10)); // FOT1 over T1's every point
  rig.driver.Clocks.ToggleTimeGrid();
  T().Trend.TempRefresh();
  // Six columns a turn, the first slot (3p + j) mod 6; the two right columns in slot order.
  const BgrColour turn[] = {kFot1, kT1, kT1, kFot1, kFot1, kFot1};
  for (int col = 0; col < 898; ++col)
    ASSERT_EQ(pic[1]->Pixel(col, col % 10), turn[col % 6]) << col;
  EXPECT_EQ(pic[1]->Pixel(898, 8), kFot1);
  EXPECT_EQ(pic[1]->Pixel(899, 9), kFot1);
}

TEST_F(TempRefreshTest, NothingWithoutTheWindowOrAsDigitsOnly) {
  rig.state.settings.TempWindow = false;
  T().Trend.TempRefresh();
  rig.state.settings.TempWindow = true;
  rig.state.settings.TempDigitalOnly = true;
  T().Trend.TempRefresh();
  EXPECT_EQ(Drawn(*pic[0]) + Drawn(*pic[1]), 0u);
  EXPECT_TRUE(Trend().TscreenVisible[0].Visible);
  EXPECT_FALSE(Trend().TscreenVisible[1].Visible);
}

// ---- The axis -----------------------------------------------------------------------------

struct AxisCase {
  bool celsius;
  int top, bottom;
  int plotHeight;
  double scaleTop, scaleHeight;
};

class TempAxisTest : public TempTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(TempAxisTest, TopAndHeightLeaveTheBottomOnePixelAboveTheEdge) {
  const AxisCase& c = GetParam();
  Axis(c.celsius, c.top, c.bottom);
  rig.state.settings.TempPlotHeight = static_cast<std::int16_t>(c.plotHeight);
  Item(2, 6000);
  T().ShowTemperatures();
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(pic[p]->ScaleTop(), c.scaleTop);
    EXPECT_EQ(pic[p]->ScaleHeight(), c.scaleHeight);
    EXPECT_EQ(pic[p]->ScaleLeft(), 899);
    EXPECT_EQ(pic[p]->ScaleWidth(), -900);
    EXPECT_EQ(Drawn(*pic[p]), 0u); // cleared
  }
  EXPECT_EQ(Trend().LabelT_Top.Text, QString::number(c.top));
  EXPECT_EQ(Trend().LabelT_Bottom.Text, QString::number(c.bottom));
  if (c.scaleHeight == 0) {
    // Without height the pictures draw nothing and have no grid.
    EXPECT_EQ(Trend().TempGridLevel, (std::array<float, 4>{-1, -1, -1, -1}));
    Until(400);
    Item(2, 6500);
    EXPECT_EQ(Drawn(*pic[0]) + Drawn(*pic[1]), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, TempAxisTest,
                         ::testing::Values(AxisCase{true, 40, 20, 765, 7200, -3672},
                                           AxisCase{false, 104, 68, 765, 7200, -3672},
                                           AxisCase{true, 40, 20, 2955, 7200, -3618}, // -3618.37
                                           AxisCase{false, 160, 30, 765, 12800, -13260},
                                           AxisCase{true, 38, 37, 90, 6840, -216},
                                           AxisCase{true, 40, 20, 15, 7200, 0},
                                           AxisCase{true, 40, 20, 0, 7200, 0},
                                           AxisCase{true, 30, 30, 765, 5400, 0}));

struct LevelCase {
  int top, bottom;
  bool celsius;
  std::vector<double> levels; // in degrees of the unit
};

class TempGridLevelTest : public TempTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TempGridLevelTest, LevelsByRange) {
  const LevelCase& c = GetParam();
  Axis(c.celsius, c.top, c.bottom);
  T().ShowTemperatures();
  std::array<float, 4> expected{-1, -1, -1, -1};
  for (size_t i = 0; i < c.levels.size(); ++i)
    expected[i] = static_cast<float>(c.celsius ? c.levels[i] * 180 : (c.levels[i] - 32) * 100);
  EXPECT_EQ(Trend().TempGridLevel, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TempGridLevelTest,
    ::testing::Values(
        LevelCase{40, 20, true, {35, 30, 25}}, LevelCase{104, 68, false, {100, 90, 80, 70}},
        LevelCase{41, 35, true, {40, 38, 36}}, LevelCase{45, 35, true, {40}},
        LevelCase{30, 30, true, {}}, LevelCase{38, 37, true, {37.8, 37.6, 37.4, 37.2}},
        LevelCase{100, 99, false, {99.8, 99.6, 99.4, 99.2}},
        LevelCase{38, 36, true, {37.5, 37, 36.5}}, LevelCase{40, 37, true, {39, 38}},
        LevelCase{40, 36, true, {39, 38, 37}}, LevelCase{40, 35, true, {39, 38, 37, 36}},
        LevelCase{40, 32, true, {38, 36, 34}}, LevelCase{41, 32, true, {40, 38, 36, 34}},
        LevelCase{40, 30, true, {38, 36, 34, 32}}, LevelCase{43, 33, true, {40, 35}},
        LevelCase{41, 30, true, {40, 35}}, LevelCase{45, 20, true, {40, 35, 30, 25}},
        LevelCase{63, 41, true, {60, 50}}, LevelCase{160, 100, false, {140, 120}},
        LevelCase{130, 30, false, {120, 100, 80, 60}}, LevelCase{120, 30, false, {100, 75, 50}},
        LevelCase{160, 50, false, {150, 125, 100, 75}}));

} // namespace
