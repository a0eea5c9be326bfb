// The CO2 window with its unit setter, and the plethysmogram window, fed through the decoder
// and the per-frame driver.
#include "tests/support/display/DisplayRig.h"

#include <gtest/gtest.h>

namespace {

// The CO2 wave rides on phase 0, the plethysmogram on the odd phases (b6).
ModulePacket Co2Packet(int v, std::int32_t status = 0) {
  // The phase stays 0 on every packet built here, so each one fed brings a new CO2 word.
  PacketSpec p;
  p.Phase = 0;
  p.Word(v);
  p.Status = status;
  return p.Build();
}
ModulePacket PlethPacket(int byte, std::int32_t status = 0) {
  PacketSpec p;
  p.Phase = 1;
  p.B6 = byte;
  p.Status = status;
  return p.Build();
}

// Each test that draws calls rig.Start() itself, after choosing its units. The first four packets
// after a start are restart frames and draw no column, hence the 4 + n in the feeds. From then on
// two packets complete one column.
class CapnoTest : public ::testing::Test {
protected:
  CapnoTest() { rig.state.settings.CapnoWindow = true; }
  // SetCapnoUnits takes its choice from the settings, so both fields must be written before the
  // call. It may also correct CapnoUnitsIndex, as CapnoUnitsTest shows for 3 and -1.
  void Units(int index, bool alt) {
    rig.state.settings.CapnoUnitsIndex = static_cast<std::int16_t>(index);
    rig.state.settings.CapnoScaleAlt = alt ? 1 : 0;
    Capno().SetCapnoUnits();
  }
  void Feed(int n, const ModulePacket& p) {
    for (int i = 0; i < n; ++i)
      rig.Feed(p);
  }
  CapnographWindow& Capno() { return rig.driver.Capno; }
  CapnoNumerics& Numerics() { return rig.driver.Numerics.Capno; }
  std::vector<int> Trace(int x) { return RowsOf(*rig.capno, x, RigColour::Trace); }
  DisplayRig rig;
};

// v counts hundredths of a percent CO2, so 500 is 5.00 %.
struct MapCase {
  int units;
  bool alt;
  int v;
  std::vector<int> rows; // row 100 - value, when on the picture
};

class CapnoMapTest : public CapnoTest, public ::testing::WithParamInterface<MapCase> {};

// The sample becomes a rounded percentage of the full scale, and row 0 is the top. 5.00 % is 50 of
// 100 on the 10 % scale (row 50) and 83 on the 6 % scale (row 17). In mmHg it is 38.0, or 47.5 %
// of 80, which rounds to 48 and row 52.
TEST_P(CapnoMapTest, WaveAsPercentOfTheFullScale) {
  const MapCase& c = GetParam();
  Units(c.units, c.alt);
  rig.Start();
  Feed(4 + 4, Co2Packet(c.v)); // columns 0 and 1
  EXPECT_EQ(Trace(1), c.rows);
  // Cleared from 0 to 102: the whole column.
  EXPECT_EQ(RowsOf(*rig.capno, 1, RigColour::GraphBack).size(), 101u - c.rows.size());
  // The erase bar stands 8 columns ahead of the last drawn column and fills all 101 rows.
  EXPECT_EQ(RowsOf(*rig.capno, 9, RigColour::EraseBar).size(), 101u);
}

// The later cases probe rounding and the edges. 994 gives 99 and row 1, while 995 rounds up to 100
// and row 0. 1200 would need row -20, so no trace pixel appears.
INSTANTIATE_TEST_SUITE_P(
    Units, CapnoMapTest,
    ::testing::Values(MapCase{0, false, 500, {50}}, MapCase{0, true, 500, {17}}, // 83
                      MapCase{1, false, 500, {52}}, MapCase{1, true, 500, {24}}, // 48, 76
                      MapCase{2, false, 500, {49}}, MapCase{2, true, 500, {16}}, // 51, 84
                      MapCase{0, false, 994, {1}}, MapCase{0, false, 995, {0}},
                      MapCase{0, false, 1000, {0}}, MapCase{0, false, 1200, {}}, // 120: above
                      MapCase{1, false, 1000, {5}}, MapCase{0, false, 0, {100}}));

// Columns already drawn keep their old scaling. The same sample of 500 lands on three rows as the
// pressure and then the unit change. The jump from row 50 to row 17 leaves a single pixel in
// column 2, so this trace does not join neighbouring columns with a line.
TEST_F(CapnoTest, AmbientPressureAndUnitApplyFromTheNextColumn) {
  Units(1, false);
  rig.Start();
  Feed(4 + 2, Co2Packet(500));
  rig.state.settings.AbsPress = 8000; // (500 x 8000 + 40000) \ 80000 = 50
  Feed(2, Co2Packet(500));
  Units(0, true);
  Feed(2, Co2Packet(500));
  EXPECT_EQ(Trace(0), std::vector<int>{52});
  EXPECT_EQ(Trace(1), std::vector<int>{50});
  EXPECT_EQ(Trace(2), std::vector<int>{17});
}

// The 0x40 given to Start is the status bit looked for. Column 0 is fed without it and keeps the
// normal colour although highlighting is on; column 1 has it and changes colour at the same row.
TEST_F(CapnoTest, HighlightedGateTurnsTheTraceGreen) {
  Units(0, false);
  rig.Start(0, 0x40);
  rig.driver.Clocks.Resp().SourceGateHighlight = true;
  Feed(4 + 2, Co2Packet(300));
  Feed(2, Co2Packet(300, 0x40));
  EXPECT_EQ(Trace(0), std::vector<int>{70});
  EXPECT_EQ(RowsOf(*rig.capno, 1, GateHighlightColor), std::vector<int>{70});
}

struct GridCase {
  int units;
  bool alt;
  std::vector<int> rows;
};

class CapnoGridTest : public CapnoTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(CapnoGridTest, GridRowsByTheUnitsDivisions) {
  Units(GetParam().units, GetParam().alt);
  rig.Start();
  // 90 packets at two a column fill columns 0 to 44, so the tick column is the last one drawn.
  // Samples of 0 hold the trace on row 100, clear of the expected grid rows.
  Feed(4 + 90, Co2Packet(0)); // the 2 s sweep's first tick, in column 44
  EXPECT_EQ(RowsOf(*rig.capno, 44, Bgr::White), GetParam().rows);
  // Drawing the grid uses up the tick bit; if it stayed set, the grid would be drawn again in
  // later columns.
  EXPECT_EQ(rig.driver.Clocks.Resp().GridTickBits & GridBit::CO2, 0);
}

INSTANTIATE_TEST_SUITE_P(Divisions, CapnoGridTest,
                         ::testing::Values(GridCase{0, false, {20, 40, 60, 80}}, // steps of 2 %
                                           GridCase{0, true, {33, 67}},
                                           GridCase{1, false, {25, 50, 75}}, // 20 mmHg
                                           GridCase{1, true, {20, 40, 60, 80}},
                                           GridCase{2, false, {20, 40, 60, 80}},
                                           GridCase{2, true, {33, 67}}));

struct UnitsCase {
  int index;
  bool alt;
  bool pressureValid;
  int indexAfter;
  const char* caption; // LabelCapnoUnits
  const char* unit;    // LabelCapno(5)
  const char* top;
  int gridCount;
  const char* et;   // item 36 = 523
  const char* insp; // item 37 = 500
  bool noticeShown;
};

class CapnoUnitsTest : public CapnoTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(CapnoUnitsTest, CaptionsFullScaleGridAndBothNumerics) {
  const UnitsCase& c = GetParam();
  PacketSpec et, insp;
  // Both items arrive before the units are chosen and no packet follows, so the setter itself has
  // to rewrite the numerics from the stored values.
  rig.Feed(et.SlowItem(36, 523).Build());
  rig.Feed(insp.SlowItem(37, 500).Build());
  rig.state.settings.AbsPressValid = c.pressureValid;
  Units(c.index, c.alt);
  CapnographWindow& w = Capno();
  EXPECT_EQ(rig.state.settings.CapnoUnitsIndex, c.indexAfter);
  EXPECT_EQ(w.LabelCapnoUnits.Text.toStdString(), c.caption);
  EXPECT_EQ(w.LabelCapno[5].Text.toStdString(), c.unit);
  EXPECT_EQ(w.LabelCapno[2].Text.toStdString(), std::string("EtCO2 ") + c.unit);
  EXPECT_EQ(w.LabelCapnoTop.Text.toStdString(), c.top);
  EXPECT_EQ(w.CapnoGridCount, c.gridCount);
  EXPECT_EQ(Numerics().LabelCapno_EtCO2.Text.toStdString(), c.et);
  EXPECT_EQ(Numerics().LabelCapno_InspCO2.Text.toStdString(), c.insp);
  EXPECT_EQ(Numerics().LabelUsingManualAP.Visible, c.noticeShown);
}

// Indexes outside 0 to 2 fall back to percent, and the corrected index is stored. The pressure
// texts fit 760 mmHg: 5.23 % of it is 39.7 mmHg or 5.30 kPa. gridCount equals the number of rows
// in the matching GridCase. The notice needs both a pressure unit and an invalid reading.
INSTANTIATE_TEST_SUITE_P(
    Units, CapnoUnitsTest,
    ::testing::Values(UnitsCase{0, false, false, 0, " % CO2", "%", "10", 4, "5.23", "5.00", false},
                      UnitsCase{0, true, false, 0, " % CO2", "%", "6", 2, "5.23", "5.00", false},
                      UnitsCase{1, false, false, 1, " mm Hg", "mmHg", "80", 3, "39.7", "38.0",
                                true},
                      UnitsCase{1, true, true, 1, " mm Hg", "mmHg", "50", 4, "39.7", "38.0", false},
                      UnitsCase{2, false, true, 2, "kPa", "kPa", "10", 4, "5.30", "5.07", false},
                      UnitsCase{2, true, false, 2, "kPa", "kPa", "6", 2, "5.30", "5.07", true},
                      UnitsCase{3, false, false, 0, " % CO2", "%", "10", 4, "5.23", "5.00", false},
                      UnitsCase{-1, true, false, 0, " % CO2", "%", "6", 2, "5.23", "5.00", false}));

TEST_F(CapnoTest, CaptionClicksCyclePercentMmHgKpaAndTheNoticeGoesAtPercent) {
  struct Step {
    const char* caption;
    bool notice; // no fresh pressure reading: shown with the pressure units
  };
  const Step steps[] = {{" mm Hg", true}, {"kPa", true}, {" % CO2", false}, {" mm Hg", true}};
  Units(0, false);
  for (const Step& step : steps) {
    // A click is imitated by adding 1 to the stored index. After kPa this asks for 3, which the
    // setter turns into 0, so the next step starts from percent again.
    Units(rig.state.settings.CapnoUnitsIndex + 1, false);
    EXPECT_EQ(Capno().LabelCapnoUnits.Text.toStdString(), step.caption);
    EXPECT_EQ(Numerics().LabelUsingManualAP.Visible, step.notice) << step.caption;
  }
  EXPECT_EQ(Numerics().LabelUsingManualAP.Text.toStdString(),
            "Using Manually Entered Value or Stale Reading for Absolute Pressure");
}

TEST_F(CapnoTest, NumericsOfItemsNotYetArrivedShowBlanks) {
  Units(1, false);
  EXPECT_EQ(Numerics().LabelCapno_EtCO2.Text.toStdString(), "---");
  EXPECT_EQ(Numerics().LabelCapno_InspCO2.Text.toStdString(), "---");
}

// Plethysmogram: 64 rows, row = 63 - byte \ 2.
class PlethTest : public ::testing::Test {
protected:
  // With this sweep index one packet makes one column, against two in the CO2 tests.
  PlethTest() {
    rig.state.settings.POXWindow = true;
    rig.state.settings.CardioSweepIndex = 1;
  }
  void Feed(int n, int byte, std::int32_t status = 0) {
    for (int i = 0; i < n; ++i)
      rig.Feed(PlethPacket(byte, status));
  }
  std::vector<int> Trace(int x) { return RowsOf(*rig.pox, x, RigColour::Pox); }
  DisplayRig rig;
};

// Both highlights are on and both gates are seen, yet no column may take the highlight colour.
// Byte 20 gives row 53, 100 gives row 13 and 0 gives row 63.
TEST_F(PlethTest, HalvedSampleAlwaysInItsOwnColour) {
  rig.Start(0x20);
  rig.driver.Clocks.Cardio().SourceGateHighlight = true;
  rig.driver.Clocks.Cardio().OutputGateHighlight = true;
  Feed(5, 20);            // 4 restart frames, then column 0
  Feed(3, 100, 0x400020); // columns 1-3 with both gates seen
  Feed(2, 0);             // columns 4 and 5
  EXPECT_EQ(Trace(0), std::vector<int>{53});
  // Unlike the CO2 trace, this one is joined: a change fills the rows from the old value to the
  // new one, here 53 up to 13. An unchanged value leaves one row.
  EXPECT_EQ(Trace(1), RowSpan(13, 53));
  EXPECT_EQ(Trace(2), std::vector<int>{13});
  EXPECT_EQ(Trace(3), std::vector<int>{13});
  EXPECT_EQ(Trace(4), RowSpan(13, 63));
  EXPECT_EQ(Trace(5), std::vector<int>{63});
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(RowsOf(*rig.pox, x, GateHighlightColor), std::vector<int>{}) << "column " << x;
    EXPECT_EQ(RowsOf(*rig.pox, x, RigColour::GraphBack).size(), 64u - Trace(x).size());
  }
  EXPECT_EQ(RowsOf(*rig.pox, 13, RigColour::EraseBar).size(), 64u);
}

// 127 halves to 63 and reaches row 0, so the largest 7-bit byte just fits the 64 rows.
TEST_F(PlethTest, ByteEndsAndNoGrid) {
  rig.Start();
  Feed(4 + 1, 127);
  Feed(1, 1);
  Feed(1, 0);
  EXPECT_EQ(Trace(0), std::vector<int>{0});
  EXPECT_EQ(Trace(1), RowSpan(0, 63));
  EXPECT_EQ(Trace(2), std::vector<int>{63}); // byte 1 and byte 0 share the row
  Feed(50, 0);                               // past the first tick at column 44
  EXPECT_EQ(RowsOf(*rig.pox, 44, Bgr::White), std::vector<int>{});
}

// Byte 0 always lands on the bottom row, which makes the height in use visible. Resizing alone
// leaves the row at 31; only the restart picks up the new height.
TEST_F(PlethTest, HeightIsReadAtTheRestart) {
  rig.pox->resize(900, 32); // a picture of 32 rows: H 31
  rig.Start();
  Feed(4 + 1, 0);
  EXPECT_EQ(Trace(0), std::vector<int>{31});
  rig.pox->resize(900, 64);
  Feed(1, 0);
  EXPECT_EQ(Trace(1), std::vector<int>{31});
  // Setting the countdown forces a restart: four frames pass, then drawing begins again at column
  // 0.
  rig.driver.Frame.RedrawCountdown = 5;
  Feed(4 + 1, 0);
  EXPECT_EQ(Trace(0), std::vector<int>{63});
}

} // namespace
