// The respiration, Zilra and user-respiration windows along the respiratory sweep (2 frames a
// column), fed through the decoder and the per-frame driver.
#include "tests/support/display/DisplayRig.h"

#include <gtest/gtest.h>

namespace {

// The respiration wave rides on phase 2 (b8), Zilra and user respiration on phase 1.
ModulePacket MavoPacket(int byte, std::int32_t status = 0) {
  PacketSpec p;
  p.Phase = 2;
  p.B8 = byte;
  p.Status = status;
  return p.Build();
}
ModulePacket Phase1Packet(int zilraByte, int userWord = 0, std::int32_t status = 0) {
  PacketSpec p;
  p.Phase = 1;
  p.B7 = zilraByte;
  p.Word(userWord);
  p.Status = status;
  return p.Build();
}

class RespWindowsTest : public ::testing::Test {
protected:
  void Feed(int n, const ModulePacket& p) {
    for (int i = 0; i < n; ++i)
      rig.Feed(p);
  }
  DisplayRig rig;
};

struct RowCase {
  int byte;
  int row;
};

class RespRowTest : public RespWindowsTest, public ::testing::WithParamInterface<RowCase> {};

// 128 units over 101 rows: unit y lands on row y x 101 / 128.
TEST_P(RespRowTest, WaveAboutTheMiddleOfThe128UnitScale) {
  rig.state.settings.RespWindow = true;
  rig.Start();
  Feed(4 + 4, MavoPacket(GetParam().byte)); // columns 0 and 1
  for (int x : {0, 1})
    EXPECT_EQ(RowsOf(*rig.resp, x, RigColour::Trace), std::vector<int>{GetParam().row});
  EXPECT_EQ(RowsOf(*rig.resp, 1, RigColour::GraphBack).size(), 100u);
  EXPECT_EQ(RowsOf(*rig.resp, 9, RigColour::EraseBar).size(), 101u);
}

INSTANTIATE_TEST_SUITE_P(Rows, RespRowTest,
                         ::testing::Values(RowCase{63, 50},   // v 0: unit 63
                                           RowCase{127, 0},   // v 64: -1, limited to 0
                                           RowCase{126, 0},   // unit 0
                                           RowCase{0, 99},    // v -63: unit 126
                                           RowCase{10, 92})); // unit 116

TEST_F(RespWindowsTest, RespGeometryIsReadAtRestartsOnly) {
  rig.state.settings.RespWindow = true;
  rig.Start();
  Feed(4 + 2, MavoPacket(63));
  EXPECT_EQ(RowsOf(*rig.resp, 0, RigColour::Trace), std::vector<int>{50});
  rig.resp->SetScaleHeight(101); // now in pixels: H 100 and the middle 50, once re-read
  Feed(2, MavoPacket(63));
  EXPECT_EQ(RowsOf(*rig.resp, 1, RigColour::Trace), std::vector<int>{63}); // still the old middle
  rig.driver.Frame.RedrawCountdown = 5;
  Feed(4 + 2, MavoPacket(63));
  EXPECT_EQ(RowsOf(*rig.resp, 0, RigColour::Trace), std::vector<int>{50});
}

struct GridCase {
  bool zilra;
  std::vector<int> rows;
};

class RespGridTest : public RespWindowsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(RespGridTest, QuarterGridDotsAtTheFirstTick) {
  Settings& s = rig.state.settings;
  (GetParam().zilra ? s.ZilraWindow : s.RespWindow) = true;
  rig.Start();
  // The 2 s sweep ticks every 90 frames: the first in column 44.
  Feed(4 + 90, GetParam().zilra ? Phase1Packet(0) : MavoPacket(0));
  const PictureBox& p = GetParam().zilra ? *rig.zilra : *rig.resp;
  EXPECT_EQ(RowsOf(p, 44, Bgr::White), GetParam().rows);
  EXPECT_EQ(RowsOf(p, 43, Bgr::White), std::vector<int>{});
  const int bit = GetParam().zilra ? GridBit::Zilra : GridBit::Resp;
  EXPECT_EQ(rig.driver.Clocks.Resp().GridTickBits & bit, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, RespGridTest,
                         ::testing::Values(GridCase{false, {25, 50, 75}}, // 31.75, 63.5, 95.25
                                           GridCase{true, {25, 50, 75}}));

struct ZilraCase {
  int scaleIndex;
  int v;
  int row;
};

class ZilraRowTest : public RespWindowsTest, public ::testing::WithParamInterface<ZilraCase> {};

TEST_P(ZilraRowTest, WaveDividedByTheScaleAboutRow50) {
  const ZilraCase& c = GetParam();
  rig.state.settings.ZilraWindow = true;
  rig.state.settings.ZilraScaleIndex = static_cast<std::int16_t>(c.scaleIndex);
  rig.Start();
  Feed(4 + 2, Phase1Packet(c.v + 63));
  EXPECT_EQ(RowsOf(*rig.zilra, 0, RigColour::Trace), std::vector<int>{c.row});
  EXPECT_EQ(RowsOf(*rig.zilra, 0, RigColour::GraphBack).size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Rows, ZilraRowTest,
                         ::testing::Values(ZilraCase{0, 64, 0},     // -14, limited
                                           ZilraCase{0, -63, 100},  // 113, limited
                                           ZilraCase{1, -63, 81},   // -63 \ 2 = -31
                                           ZilraCase{1, 63, 19},    // 63 \ 2 = 31
                                           ZilraCase{3, -63, 60},   // \ 6
                                           ZilraCase{9, -63, 56})); // held to the table: \ 10

TEST_F(RespWindowsTest, ZilraScaleAppliesFromTheNextColumnAndGreenOnlyWhereTheGateWas) {
  Settings& s = rig.state.settings;
  s.ZilraWindow = true;
  rig.Start();
  rig.driver.Clocks.Resp().OutputGateHighlight = true;
  Feed(4 + 2, Phase1Packet(0)); // v -63
  s.ZilraScaleIndex = 1;
  Feed(1, Phase1Packet(0));
  Feed(1, Phase1Packet(0, 0, 0x400000)); // column 1 sees the gate output
  Feed(2, Phase1Packet(0));
  EXPECT_EQ(RowsOf(*rig.zilra, 0, RigColour::Trace), std::vector<int>{100});
  EXPECT_EQ(RowsOf(*rig.zilra, 1, GateHighlightColor), std::vector<int>{81});
  EXPECT_EQ(RowsOf(*rig.zilra, 1, RigColour::Trace), std::vector<int>{});
  EXPECT_EQ(RowsOf(*rig.zilra, 2, RigColour::Trace), std::vector<int>{81});
}

// User respiration: zero 8192 and 0.1 unit a count, top 100 and bottom -20. The picture
// spans 1.006 x 120 units down from 100 over 101 rows: row = (100 - y) x 101 / 120.72.
class UserRespTest : public RespWindowsTest {
protected:
  UserRespTest() {
    Settings& s = rig.state.settings;
    s.UserRespWindow = true;
    s.UserRespZero = 8192;
    s.UserRespUnitsPerCount = 0.1f;
    s.UserRespTop = 100;
    s.UserRespBottom = -20;
  }
  void Start() {
    rig.driver.UserResp.SetUserRespScale();
    rig.Start();
  }
  std::vector<int> Trace(int x) { return RowsOf(*rig.userResp, x, RigColour::Trace); }
};

struct UserRowCase {
  int word;
  std::vector<int> rows;
};

class UserRespRowTest : public UserRespTest, public ::testing::WithParamInterface<UserRowCase> {};

TEST_P(UserRespRowTest, DisplayUnitsNeitherRoundedNorLimited) {
  Start();
  Feed(4 + 2, Phase1Packet(63, GetParam().word));
  EXPECT_EQ(Trace(0), GetParam().rows);
  // The clearing span reaches 1 % below the bottom value: the whole column.
  EXPECT_EQ(RowsOf(*rig.userResp, 0, RigColour::GraphBack).size(), 101u - Trace(0).size());
  EXPECT_EQ(RowsOf(*rig.userResp, 8, RigColour::EraseBar).size(), 101u);
}

INSTANTIATE_TEST_SUITE_P(Rows, UserRespRowTest,
                         ::testing::Values(UserRowCase{8192, {84}}, // 0
                                           UserRowCase{8196,
                                                       {83}},      // 0.4, not rounded to 0 (row 84)
                                           UserRowCase{9192, {0}}, // the top value
                                           UserRowCase{7992, {100}}, // the bottom value
                                           UserRowCase{9292, {}},    // 110: above the picture
                                           UserRowCase{0, {}}));     // -819.2: below it

struct LevelCase {
  int top, bottom;
  float levels[3];
};

class UserRespLevelTest : public UserRespTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UserRespLevelTest, GridLevelsAndLabels) {
  const LevelCase& c = GetParam();
  Settings& s = rig.state.settings;
  s.UserRespTop = static_cast<std::int16_t>(c.top);
  s.UserRespBottom = static_cast<std::int16_t>(c.bottom);
  UserRespirationWindow& w = rig.driver.UserResp;
  w.SetUserRespScale();
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(w.UserRespGridLevels[size_t(i)], c.levels[i]) << "level " << i;
  EXPECT_EQ(w.LabelUserRespTop.Text.toStdString(), std::to_string(c.top));
  EXPECT_EQ(w.LabelUserRespBottom.Text.toStdString(), std::to_string(c.bottom));
  EXPECT_EQ(rig.userResp->ScaleTop(), c.top);
  EXPECT_FLOAT_EQ(static_cast<float>(rig.userResp->ScaleHeight()), -1.006f * (c.top - c.bottom));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, UserRespLevelTest,
    ::testing::Values(LevelCase{100, -20, {66.67f, 33.33f, 0}},   // thirds of the top side
                      LevelCase{100, -50, {50, -25, 0}},          // halves of each side
                      LevelCase{10, -100, {-66.67f, -33.33f, 0}}, // thirds of the bottom side
                      LevelCase{100, -100, {50, 0, -50}},         // symmetric: quarters
                      LevelCase{127, 0, {95.25f, 63.5f, 31.75f}}, // one sign: quarters
                      LevelCase{-100, 20, {-66.67f, -33.33f, 0}}, // upside down, thirds of t
                      LevelCase{-20, 100, {66.67f, 33.33f, 0}},   // upside down, thirds of b
                      LevelCase{-20, 50, {-10, 25, 0}}));         // upside down, halves

TEST_F(UserRespTest, GridDotsAtTheLevels) {
  Start();
  Feed(4 + 90, Phase1Packet(63, 7992)); // the trace on row 100
  EXPECT_EQ(RowsOf(*rig.userResp, 44, Bgr::White), (std::vector<int>{28, 56, 84}));
  EXPECT_EQ(rig.driver.Clocks.Resp().GridTickBits & GridBit::UserResp, 0);
}

TEST_F(UserRespTest, ScaleWithoutHeightDrawsNothingAndTheLabelsStillShow) {
  Settings& s = rig.state.settings;
  s.UserRespTop = s.UserRespBottom = 50;
  Start();
  EXPECT_EQ(rig.driver.UserResp.LabelUserRespTop.Text.toStdString(), "50");
  EXPECT_EQ(rig.driver.UserResp.LabelUserRespBottom.Text.toStdString(), "50");
  Feed(4 + 200, Phase1Packet(63, 8692)); // columns 0..99 and the first grid tick
  for (int y = 0; y < 101; ++y)
    ASSERT_EQ(ColumnsOf(*rig.userResp, y, RigColour::Junk).size(), 900u) << "row " << y;
}

} // namespace
