// The IBP and user BP3 windows, fed through the decoder and the per-frame driver.
#include "base/CodePage.h"
#include "tests/support/display/DisplayRig.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// IBP1 rides on the even phases, IBP2 on the odd ones; BP3 on the even ones.
ModulePacket PressurePacket(int phase, int pressureA, int bp3 = 90) {
  PacketSpec p;
  p.Phase = phase;
  p.PressureA = pressureA;
  // The packet carries both pressures, so a test that watches only IBP leaves bp3 at 90 counts,
  // which is zero pressure on these scales.
  p.Bp3(bp3);
  return p.Build();
}

// Drives the IBP window through whole packets and reads the result back as rows of one colour in
// one column. Three counts make 1 mmHg and 90 counts are zero, so at scale index 0 without the
// raised zero a sample lands on row 240 - counts, limited to 0..150.
class IbpTest : public ::testing::Test {
protected:
  // Sweep index 1 draws one column per frame. The first four frames after a start go to the
  // restart, which is why the tests feed 4 + n packets to get columns 0 to n - 1.
  void Start(int scaleIndex, bool raised, bool bp1 = true, bool bp2 = false, bool bp3 = false) {
    Settings& s = rig.state.settings;
    s.IBPWindow = true;
    s.BP1InIBPWindow = bp1;
    s.BP2InIBPWindow = bp2;
    s.BP3InIBPWindow = bp3;
    s.IBPScaleIndex = static_cast<std::int16_t>(scaleIndex);
    s.IBPZeroOffset = raised;
    s.CardioSweepIndex = 1;
    rig.Start(0x1);
  }
  void FeedBp1(int n, int counts) {
    for (int i = 0; i < n; ++i)
      rig.Feed(PressurePacket(0, counts));
  }
  const PictureBox& Pic() { return *rig.ibp; }
  DisplayRig rig;
};

struct IbpRowCase {
  int scaleIndex;
  bool raised;
  int counts;
  int row;
};

class IbpRowTest : public IbpTest, public ::testing::WithParamInterface<IbpRowCase> {};

TEST_P(IbpRowTest, CountsMapToRowsOfTheScaleLimitedToThePicture) {
  const IbpRowCase& c = GetParam();
  Start(c.scaleIndex, c.raised);
  rig.driver.Clocks.ToggleTimeGrid(); // no zero line in the way
  FeedBp1(4 + 2, c.counts);
  for (int x : {0, 1})
    EXPECT_EQ(RowsOf(Pic(), x, RigColour::BP1), std::vector<int>{c.row}) << "column " << x;
  // The rest of the column, all 151 rows, was cleared.
  EXPECT_EQ(RowsOf(Pic(), 1, RigColour::GraphBack).size(), 150u);
  // Column 9 lies ahead of the two drawn columns, so it shows the erase bar over the full height.
  EXPECT_EQ(RowsOf(Pic(), 9, RigColour::EraseBar), RowSpan(0, 150));
}

INSTANTIATE_TEST_SUITE_P(Rows, IbpRowTest,
                         ::testing::Values(IbpRowCase{0, false, 90, 150}, // 0 mmHg
                                           IbpRowCase{0, false, 240, 0},  // 50 mmHg
                                           IbpRowCase{0, false, 0, 150},  // row 240, limited
                                           IbpRowCase{0, false, 1023, 0},
                                           IbpRowCase{1, false, 89, 150},
                                           IbpRowCase{1, false, 95, 148}, // 5 \ 2 = 2
                                           IbpRowCase{5, true, 45, 150},  // -15 mmHg
                                           IbpRowCase{5, true, 900, 8},   // 150 - 855 \ 6
                                           IbpRowCase{2, true, 90, 135}));

// Equal samples put the shown traces on one row, so only the colour drawn last survives there. The
// fourth case leaves IBP2 hidden between the other two.
struct TraceOrderCase {
  bool bp1, bp2, bp3;
  BgrColour top; // the trace drawn last, where all three coincide
};

class IbpOrderTest : public IbpTest, public ::testing::WithParamInterface<TraceOrderCase> {};

TEST_P(IbpOrderTest, Bp3ThenBp2ThenBp1EachInItsColour) {
  const TraceOrderCase& c = GetParam();
  Start(0, false, c.bp1, c.bp2, c.bp3);
  // Every channel at 150 counts (20 mmHg, row 90): IBP1 and BP3 on phase 0, IBP2 on phase 1.
  for (int i = 0; i < 4 + 6; ++i)
    rig.Feed(PressurePacket(i & 1, 150, 150));
  EXPECT_EQ(RowsOf(Pic(), 3, c.top), std::vector<int>{90});
}

INSTANTIATE_TEST_SUITE_P(Order, IbpOrderTest,
                         ::testing::Values(TraceOrderCase{true, true, true, RigColour::BP1},
                                           TraceOrderCase{false, true, true, RigColour::BP2},
                                           TraceOrderCase{false, false, true, RigColour::BP3},
                                           TraceOrderCase{true, false, true, RigColour::BP1}));

// A column's line runs from the previous sample to the newest one. The three spans are chosen not
// to overlap, since a later trace would paint over an earlier one and shorten its row list.
TEST_F(IbpTest, EachTraceSpansItsOwnSamples) {
  Start(0, false, true, true, true);
  rig.driver.Clocks.ToggleTimeGrid();
  rig.state.settings.CardioSweepIndex = 2; // two frames a column: IBP1 and IBP2 both move
  for (int i = 0; i < 4; ++i)              // restart: IBP1 100, IBP2 200, BP3 150
    rig.Feed(i & 1 ? PressurePacket(1, 200) : PressurePacket(0, 100, 150));
  rig.Feed(PressurePacket(0, 120, 160)); // IBP1 120, BP3 160
  rig.Feed(PressurePacket(1, 190));      // IBP2 190; column 0 complete
  // The restart's 100 counts give row 140 and the new 120 give row 120. IBP2 falls from 200 to
  // 190, rows 40 to 50, and BP3 rises from 150 to 160, rows 90 to 80.
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::BP1), RowSpan(120, 140));
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::BP2), RowSpan(40, 50));
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::BP3), RowSpan(80, 90));
}

TEST_F(IbpTest, HiddenPairsTakeTheRestartSampleAndEachColumnsFirst) {
  Start(0, false, true, false, false);
  rig.driver.Clocks.ToggleTimeGrid();
  for (int i = 0; i < 4; ++i)
    rig.Feed(PressurePacket(1, 150)); // IBP2 150 (row 90) at the restart
  // These fill columns 0 to 2. 180 counts would be row 60, which must not turn up once the trace
  // is shown.
  for (int i = 0; i < 3; ++i)
    rig.Feed(PressurePacket(1, 180)); // hidden: its maximum follows, its minimum stays
  rig.state.settings.BP2InIBPWindow = true;
  rig.Feed(PressurePacket(1, 120));
  // From the restart's 150 (row 90) to this column's first sample 120 (row 120).
  EXPECT_EQ(RowsOf(Pic(), 3, RigColour::BP2), RowSpan(90, 120));
  rig.Feed(PressurePacket(1, 120));
  // After column 3 is drawn the pair closes up on its last sample, so an unchanged 120 gives a
  // single row again.
  EXPECT_EQ(RowsOf(Pic(), 4, RigColour::BP2), std::vector<int>{120});
}

// The highlight belongs to the column in which the gate arrives: column 0 keeps the channel
// colours, and only column 1, fed by the packet with the status bit, changes all three.
TEST_F(IbpTest, HighlightedGateTurnsEveryTraceGreen) {
  Start(0, false, true, true, true);
  rig.driver.Clocks.Cardio().SourceGateHighlight = true;
  PacketSpec p;
  p.PressureA = 150;
  p.Bp3(180);
  p.Status = 0x1; // the cardiac gate source
  // Four packets for the restart and one for column 0, none with the gate bit. All are phase 0, so
  // IBP2 stays at 0 counts.
  for (int i = 0; i < 5; ++i)
    rig.Feed(PressurePacket(0, 150, 180));
  rig.Feed(p.Build());
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::BP1), std::vector<int>{90});
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::BP3), std::vector<int>{60});
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::BP2), std::vector<int>{150}); // no IBP2 yet: limited
  EXPECT_EQ(RowsOf(Pic(), 1, GateHighlightColor), (std::vector<int>{60, 90, 150}));
  EXPECT_EQ(RowsOf(Pic(), 1, RigColour::BP1), std::vector<int>{});
}

struct ZeroLineCase {
  int scaleIndex;
  int row;
};

class IbpZeroLineTest : public IbpTest, public ::testing::WithParamInterface<ZeroLineCase> {};

TEST_P(IbpZeroLineTest, RaisedZeroDrawsAWhiteLineWhileTheGridIsOn) {
  Start(GetParam().scaleIndex, true);
  // 300 counts keep the trace well above the zero line at all six scales, so it can't hide the
  // white pixel.
  FeedBp1(4 + 10, 300);
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(RowsOf(Pic(), x, Bgr::White), std::vector<int>{GetParam().row}) << "column " << x;
  rig.driver.Clocks.ToggleTimeGrid();
  FeedBp1(1, 300);
  EXPECT_EQ(RowsOf(Pic(), 10, Bgr::White), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, IbpZeroLineTest,
                         ::testing::Values(ZeroLineCase{0, 105}, ZeroLineCase{1, 128},
                                           ZeroLineCase{2, 135}, ZeroLineCase{3, 139},
                                           ZeroLineCase{4, 141}, ZeroLineCase{5, 142}));

TEST_F(IbpTest, ZeroLineNeedsTheRaisedZeroAndCrossesTheWrap) {
  Start(0, false);
  FeedBp1(4 + 10, 300);
  EXPECT_EQ(RowsOf(Pic(), 5, Bgr::White), std::vector<int>{});
  // The flag is changed while the sweep runs, with no restart, and applies to the columns drawn
  // from here on.
  rig.state.settings.IBPZeroOffset = true;
  FeedBp1(889, 300); // up to column 898
  // Index 0 draws two columns per frame. Starting from column 899 of 900, that one frame has to
  // split across the right edge.
  rig.state.settings.CardioSweepIndex = 0;
  FeedBp1(1, 300); // columns 899 and 0 in one frame
  ASSERT_EQ(rig.driver.Clocks.Cardio().NextColumn, 1);
  EXPECT_EQ(RowsOf(Pic(), 899, Bgr::White), std::vector<int>{105});
  // Column 0 was first drawn without the raised zero and so had no line. White here shows that the
  // wrapped half of the frame drew it.
  EXPECT_EQ(RowsOf(Pic(), 0, Bgr::White), std::vector<int>{105});
}

struct GridCase {
  int scaleIndex;
  bool raised;
  std::vector<int> rows; // white in the tick's column, the zero line included
};

class IbpGridTest : public IbpTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(IbpGridTest, GridDotsOneRowBelowEachLevel) {
  const GridCase& c = GetParam();
  Start(c.scaleIndex, c.raised);
  // 45 counts hold the trace on the bottom row, 150, in each of the cases, clear of the dots.
  FeedBp1(4 + 45, 45); // the first tick falls due in the 45th drawing frame: column 44
  EXPECT_EQ(RowsOf(Pic(), 44, Bgr::White), c.rows);
  // The tick's bit for this window is already down again after the frame that drew the dots.
  EXPECT_EQ(rig.driver.Clocks.Cardio().GridTickBits & GridBit::IBP, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, IbpGridTest,
    ::testing::Values(GridCase{0, false, {31, 61, 91, 121}},
                      GridCase{0, true, {16, 46, 76, 105, 136}}, // no dot at 0 mmHg (106)
                      GridCase{1, false, {31, 61, 91, 121}},
                      GridCase{1, true, {9, 39, 69, 99, 128}}, // 8.5 .. 98.5 land a row lower
                      GridCase{2, false, {51, 101}}, GridCase{2, true, {36, 86, 135}},
                      GridCase{3, false, {39, 76, 114}}, GridCase{4, false, {31, 61, 91, 121}},
                      GridCase{5, false, {26, 51, 76, 101, 126}},
                      GridCase{5, true, {19, 44, 69, 94, 119, 142}}));

// User BP3: the default scaling, zero 90 and 1 unit per 3 counts, over the ADC range rounded
// out to steps of 10: top 320, bottom -40 on 101 rows (row = (320 - y) x 101 / 360).
class UserBP3Test : public ::testing::Test {
protected:
  UserBP3Test() {
    Settings& s = rig.state.settings;
    s.UserBP3Window = true;
    s.CardioSweepIndex = 1;
    s.UserBP3Zero = 90;
    s.UserBP3UnitsPerCount = 1.0f / 3.0f;
    // These are the ends of the ADC range in display units: (1023 - 90) / 3 = 311 and (0 - 90) / 3
    // = -30. They are set by hand, so changing the zero or the units doesn't move them.
    s.UserBP3TopLimit = 311;
    s.UserBP3BottomLimit = -30;
    s.UserBP3Step = 10;
    s.UserBP3TitleText = QByteArray("Flow\xB5");
    s.UserBP3UnitsText = QByteArray("ml/s");
  }
  void Start() {
    // The limits in the settings reach the picture through this call, so tests change them before
    // Start or call it again.
    rig.driver.UserBP3.SetUserBP3Scale();
    rig.Start(0x4);
  }
  void Feed(int n, int adc) {
    for (int i = 0; i < n; ++i)
      rig.Feed(PressurePacket(0, 90, adc));
  }
  const PictureBox& Pic() { return *rig.userBp3; }
  DisplayRig rig;
};

// The top is cut to whole steps and raised by one: 311 gives 320, and 300, already on a step,
// gives 310. A negative bottom goes one step further down, -30 to -40, while 5 and 0 give 0. At
// -15 and 5 both ends become 0, and the top is then set to 1 to keep a height.
struct ScaleCase {
  int topLimit, bottomLimit, step;
  const char* top;
  const char* bottom;
};

class UserBP3ScaleTest : public UserBP3Test, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UserBP3ScaleTest, RangeRoundsOutToTheStep) {
  const ScaleCase& c = GetParam();
  Settings& s = rig.state.settings;
  s.UserBP3TopLimit = static_cast<std::int16_t>(c.topLimit);
  s.UserBP3BottomLimit = static_cast<std::int16_t>(c.bottomLimit);
  s.UserBP3Step = static_cast<std::int16_t>(c.step);
  UserPressureWindow& w = rig.driver.UserBP3;
  w.SetUserBP3Scale();
  EXPECT_EQ(w.LabelUserBP3Top.Text.toStdString(), c.top);
  EXPECT_EQ(w.LabelUserBP3Bottom.Text.toStdString(), c.bottom);
  const double top = QString(c.top).toDouble();
  EXPECT_EQ(Pic().ScaleTop(), top);
  // The height is bottom minus top, -360 for 320 and -40, so larger values lie higher up. The last
  // case runs the other way round and is kept so, not swapped.
  EXPECT_EQ(Pic().ScaleHeight(), QString(c.bottom).toDouble() - top);
  // The setting holds Windows-1252 bytes, in which B5 is the micro sign, so the label is compared
  // with decoded text.
  EXPECT_EQ(w.LabelUserBP3.Text, Cp1252ToText("Flow\xB5"));
  EXPECT_EQ(w.LabelUserBP3units.Text.toStdString(), "ml/s");
}

INSTANTIATE_TEST_SUITE_P(Scales, UserBP3ScaleTest,
                         ::testing::Values(ScaleCase{311, -30, 10, "320", "-40"},
                                           ScaleCase{311, -40, 10, "320", "-50"},
                                           ScaleCase{311, 0, 10, "320", "0"},
                                           ScaleCase{300, 5, 10, "310", "0"},
                                           ScaleCase{-15, 5, 10, "1", "0"}, // top = bottom
                                           ScaleCase{-30, 311, 10, "-20", "310"}));

// The sample becomes (adc - 90) x unitsPerCount, is rounded with halves going to the even number,
// and is then limited to the scale before it is turned into a row.
struct UserBP3RowCase {
  float unitsPerCount;
  int adc;
  int row;
};

class UserBP3RowTest : public UserBP3Test, public ::testing::WithParamInterface<UserBP3RowCase> {};

TEST_P(UserBP3RowTest, AdcCountsInDisplayUnitsRoundedAndLimited) {
  const UserBP3RowCase& c = GetParam();
  // The limits stay as they were, so each case is drawn on the same scale from 320 to -40, even
  // where the new factor runs past it.
  rig.state.settings.UserBP3UnitsPerCount = c.unitsPerCount;
  Start();
  Feed(4 + 2, c.adc);
  EXPECT_EQ(RowsOf(Pic(), 1, RigColour::Trace), std::vector<int>{c.row});
  // Cleared from the top through 2 % beyond the bottom: the whole column.
  EXPECT_EQ(RowsOf(Pic(), 1, RigColour::GraphBack).size(), 100u);
  EXPECT_EQ(RowsOf(Pic(), 9, RigColour::EraseBar).size(), 101u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserBP3RowTest,
    ::testing::Values(UserBP3RowCase{1.0f / 3, 90, 90},  // 0
                      UserBP3RowCase{1.0f / 3, 0, 98},   // -30
                      UserBP3RowCase{1.0f / 3, 1023, 3}, // 311
                      UserBP3RowCase{0.5f, 85, 90},      // -2.5 rounds to -2, not -3 (row 91)
                      UserBP3RowCase{0.5f, 83, 91},      // -3.5 to -4
                      UserBP3RowCase{1.0f, 1023, 0}));   // 933 limited to the top, 320

TEST_F(UserBP3Test, ScaleChangeAppliesFromTheNextColumn) {
  Start();
  Feed(4 + 1, 90);
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::Trace), std::vector<int>{90});
  rig.state.settings.UserBP3TopLimit = 51; // top 60, bottom -40: row = (60 - y) x 1.01
  rig.driver.UserBP3.SetUserBP3Scale();
  Feed(1, 90);
  EXPECT_EQ(RowsOf(Pic(), 0, RigColour::Trace), std::vector<int>{90});
  // 60 x 1.01 = 60.6, so row 61. A single row also shows that the previous sample was placed on
  // the new scale, as its old row 90 would have left a line from 90 to 61.
  EXPECT_EQ(RowsOf(Pic(), 1, RigColour::Trace), std::vector<int>{61});
}

TEST_F(UserBP3Test, HighlightAndQuarterGrid) {
  Start();
  rig.driver.Clocks.Cardio().OutputGateHighlight = true;
  // Fills columns 0 to 43 and leaves column 44 to the gate packet.
  Feed(4 + 44, 90);
  PacketSpec gate;
  // The same 90 counts as before keep the trace flat, so the highlighted column holds one row.
  gate.Bp3(90);
  gate.Status = 0x400000;
  rig.Feed(gate.Build()); // column 44: the gate output seen, and the first tick
  EXPECT_EQ(RowsOf(Pic(), 43, RigColour::Trace), std::vector<int>{90});
  EXPECT_EQ(RowsOf(Pic(), 44, GateHighlightColor), std::vector<int>{90});
  // top + h / 4, / 2, 3 / 4: 230, 140, 50.
  EXPECT_EQ(RowsOf(Pic(), 44, Bgr::White), (std::vector<int>{25, 51, 76}));
}

} // namespace
