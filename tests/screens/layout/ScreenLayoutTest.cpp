/*
 * Checks how a selection of traces becomes a screen layout. LayoutInputs carries the checked boxes
 * and the NIBP channel into BuildScreenLayout, which returns a ScreenLayout with frame positions,
 * window flags and label texts without needing a form. StoreScreenLayout then writes such a layout
 * into the monitor state and rebuilds a command from it. The table runs whole selections through
 * the pixel budget of 714, and the single tests after it cover flags, temperature labels and
 * readouts. Positions of frames are in pixels, those inside the temperature window in twips, 15 to
 * the pixel.
 */
#include "screens/launch/ScreenLayout.h"
#include "session/setup/SetupRecord.h"
#include "state/MonitorState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
using F = LayoutFrame;

// One selection with the layout expected for it. The rows of kCases fill the members by position,
// so a new member must go into the rows at the same place.
struct LayoutCase {
  const char* name;
  LayoutControls controls;
  std::int16_t nibpChannel;
  std::vector<F> order; // shown frames, top to bottom
  // Runs parallel to order. A top is the sum of the budget shares above it, so Factory gives 0,
  // 38, 38 + 222 = 260, 298 and 414.
  std::vector<int> tops;
  const char* used;
  const char* left;
  int tempsHeight; // px, when shown
  // Starts at 825 and gains 15 for each pixel the window grows: 146 pixels give 825 + 2190 = 3015.
  // The plot height stays 60 below it.
  int tscreen;     // twips
  std::int16_t plotHeight;
  bool digitsOnly;
  bool warning;
  // The lowest checked IBP channel, or empty when no IBP box is checked, so that storing the
  // layout can leave the old channel alone.
  std::optional<std::int16_t> digitsChannel;
  bool extended;
  const char* t1Caption;
  const char* tallCaption;
};

// The captions quote the budget share, 80 for the full window and 21 for digits. The blanks count
// in the comparison. Only the caption of the checked box changes to the digits form.
const char* const T1 = "Temperature T1                                           80";
const char* const Tall = "All Temperatures                                          80";
const char* const T1Digits = "Temperature T1        Digital Only                 21";
const char* const TallDigits = "All Temperatures        Digital Only                21";

// Cardiac strip, ECGoption 1, NIBP on BP1, pleth, respiration strip, ventilator: 660 before
// the temperatures.
constexpr LayoutControls Crowded{.CheckCardioGate = true,
                                 .ECGOption = 1,
                                 .CheckPOX = true,
                                 .CheckRespGate = true,
                                 .CheckVent = true,
                                 .CheckT1 = true};
// Takes the controls by value, so Crowded itself stays as it is for the other cases.
constexpr LayoutControls WithBP2(LayoutControls c) {
  c.CheckIBP2 = true;
  return c;
}
// T1 and the box for all temperatures are alternatives, so one is cleared when the other is set.
constexpr LayoutControls WithTall(LayoutControls c) {
  c.CheckT1 = false;
  c.CheckTall = true;
  return c;
}
// The long form adds up to 38 + 429 + 38 + 129 + 80 = 714, which just fits. The short one takes
// 116 instead of 129 and leaves 13 pixels over.
constexpr LayoutControls Capno(bool shortCapno) {
  return {.CheckCardioGate = true,
          .ECGOption = 1,
          .CheckRespGate = true,
          .CheckCapno = true,
          .CheckShortCapno = shortCapno,
          .CheckT1 = true};
}

// Columns: controls, NIBPChannel; shown frames and their tops; used and left; FrameTemps
// height (0: not shown), Tscreen twips, TempPlotHeight; digits only, warning,
// IBPDigitsChannel, ExtendedWindows; the two temperature captions.
// clang-format off
const LayoutCase kCases[] = {
    {"Factory",
     {.CheckCardioGate = true, .ECGOption = 2, .CheckRespGate = true, .CheckResp = true,
      .CheckT1 = true}, 0,
     {F::FrameCardioSweepGate, F::FrameECG2, F::FrameRespSweepGate, F::FrameResp, F::FrameTemps},
     {0, 38, 260, 298, 414}, "494", "220", 233, 3015, 2955,
     false, false, std::nullopt, false, T1, Tall},
    {"Nothing", {}, 0, {}, {}, "0", "714", 0, 825, 765,
     false, false, std::nullopt, false, T1, Tall},
    {"ExactlyFull", Capno(false), 0,
     {F::FrameCardioSweepGate, F::FrameECG0, F::FrameRespSweepGate, F::FrameCapno, F::FrameTemps},
     {0, 38, 467, 505, 634}, "714", "0", 87, 825, 765,
     false, false, std::nullopt, true, T1, Tall},
    {"ShortCapno", Capno(true), 0,
     {F::FrameCardioSweepGate, F::FrameECG0, F::FrameRespSweepGate, F::FrameCapno, F::FrameTemps},
     {0, 38, 467, 505, 621}, "701", "13", 100, 1020, 960,
     false, false, std::nullopt, true, T1, Tall},
    {"DigitsOnly", Crowded, 1,
     {F::FrameCardioSweepGate, F::FrameECG0, F::FrameNIBP, F::FramePOX, F::FrameRespSweepGate,
      F::FrameVent, F::FrameTemps},
     {0, 38, 467, 507, 598, 636, 660}, "681", "33", 28, 825, 765,
     true, false, std::nullopt, true, T1Digits, Tall},
    {"Overflow", WithBP2(Crowded), 1,
     {F::FrameCardioSweepGate, F::FrameECG0, F::FrameIBP, F::FrameNIBP, F::FramePOX,
      F::FrameRespSweepGate, F::FrameVent, F::FrameTemps},
     {0, 38, 467, 661, 701, 792, 830, 854}, "875", "-161", 28, 825, 765,
     true, true, 2, true, T1Digits, Tall},
    {"BP2AndBP3", {.CheckCardioGate = true, .CheckIBP2 = true, .CheckIBP3 = true}, 0,
     {F::FrameCardioSweepGate, F::FrameIBP},
     {0, 38}, "232", "482", 0, 825, 765,
     false, false, 2, true, T1, Tall},
    {"EcgWithoutStrip", {.ECGOption = 4, .CheckZilra = true}, 0,
     {F::FrameECG3, F::FrameZilra},
     {0, 120}, "236", "478", 0, 825, 765,
     false, false, std::nullopt, false, T1, Tall},
    {"UserChannels", {.CheckUserBP3 = true, .CheckUserResp = true, .CheckTall = true}, 0,
     {F::FrameUserBP3, F::FrameUserResp, F::FrameTemps},
     {0, 116, 232}, "312", "402", 233, 3015, 2955,
     false, false, std::nullopt, true, T1, Tall},
    // 713 before the fit: the temperature window grows by one pixel, 15 twips.
    {"GrowsByOne",
     {.CheckIBP1 = true, .CheckUserBP3 = true, .CheckPOX = true, .CheckZilra = true,
      .CheckResp = true, .CheckT1 = true}, 0,
     {F::FrameIBP, F::FrameUserBP3, F::FramePOX, F::FrameZilra, F::FrameResp, F::FrameTemps},
     {0, 194, 310, 401, 517, 633}, "713", "1", 88, 840, 780,
     false, false, 1, true, T1, Tall},
};
// clang-format on

class ScreenLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Follows one selection through the fit. The full temperature window is tried first and still
// counts as fitting at exactly 714. Crowded would need 660 + 80 = 740, so it falls back to digits
// and 681. With BP2 added even digits need 854 + 21 = 875, and only then does the warning appear.
TEST_P(ScreenLayoutTable, FramesFlagsAndLabels) {
  const LayoutCase& c = GetParam();
  LayoutInputs in;
  in.Controls = c.controls;
  in.NIBPChannel = c.nibpChannel;
  const ScreenLayout l = BuildScreenLayout(in);

  EXPECT_EQ(l.BackOrder, c.order);
  // The tops are looked up by position in order, so a row with lists of different length would
  // read past the end.
  ASSERT_EQ(c.order.size(), c.tops.size());
  // Goes through the hidden frames as well: they must be marked invisible and have their top at 0,
  // not at a position left from some calculation.
  for (int i = 0; i < LayoutFrameCount; ++i) {
    const F f = static_cast<F>(i);
    const auto at = std::find(c.order.begin(), c.order.end(), f);
    SCOPED_TRACE(LayoutFrameName(f).toStdString());
    EXPECT_EQ(l.Frame(f).Visible, at != c.order.end());
    EXPECT_EQ(l.Frame(f).Top, at != c.order.end() ? c.tops[at - c.order.begin()] : 0);
  }
  EXPECT_EQ(l.LabelPixelsUsedDigits, c.used);
  EXPECT_EQ(l.LabelPixelsLeftDigits, c.left);
  EXPECT_EQ(l.PixelsUsed, QString(c.used).toInt());
  // A height of 0 in the table means that the window is not shown. The frame still has a height
  // then, so it is not compared.
  if (c.tempsHeight != 0) {
    EXPECT_EQ(l.Frame(F::FrameTemps).Height, c.tempsHeight);
  }
  EXPECT_EQ(l.TempWindow, c.tempsHeight != 0);
  EXPECT_EQ(l.TscreenHeight, c.tscreen);
  EXPECT_EQ(l.TempPlotHeight, c.plotHeight);
  EXPECT_EQ(l.TempDigitalOnly, c.digitsOnly);
  // This follows digits only, not the window itself: the plot parts count as visible even in rows
  // without a temperature window.
  EXPECT_EQ(l.TempPlotPartsVisible, !c.digitsOnly);
  EXPECT_EQ(l.LabelTooManyPixelsVisible, c.warning);
  EXPECT_EQ(l.IBPDigitsChannel, c.digitsChannel);
  EXPECT_EQ(l.ExtendedWindows, c.extended);
  EXPECT_EQ(l.CheckT1Caption, c.t1Caption);
  EXPECT_EQ(l.CheckTallCaption, c.tallCaption);
}

INSTANTIATE_TEST_SUITE_P(Selections, ScreenLayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenLayout, FlagsFollowTheShownWindows) {
  LayoutInputs in;
  // BP2, the user channels and the respiration window stay off next to windows that are on, so a
  // flag set from the wrong box shows up.
  in.Controls = {.CheckCardioGate = true,
                 .ECGOption = 3,
                 .CheckIBP1 = true,
                 .CheckIBP3 = true,
                 .CheckPOX = true,
                 .CheckRespGate = true,
                 .CheckZilra = true,
                 .CheckCapno = true,
                 .CheckVent = true};
  const ScreenLayout l = BuildScreenLayout(in);
  EXPECT_TRUE(l.CardioGateWindow);
  EXPECT_TRUE(l.ECGWindow);
  // Option, frame and layout numbers do not run in step: option 3 uses FrameECG1 and layout 1,
  // while option 2 uses FrameECG2.
  EXPECT_EQ(l.ECGLayout, 1);
  EXPECT_EQ(l.Frame(F::FrameECG1).Height, 235);
  EXPECT_TRUE(l.BP1InIBPWindow);
  EXPECT_FALSE(l.BP2InIBPWindow);
  EXPECT_TRUE(l.BP3InIBPWindow);
  EXPECT_TRUE(l.IBPWindow);
  // BP1 and BP3 are both shown, and the digits go to the lower channel.
  EXPECT_EQ(l.IBPDigitsChannel, 1);
  EXPECT_EQ(l.CmdIBPVisible, (std::array<bool, 3>{true, false, true}));
  EXPECT_FALSE(l.UserBP3Window);
  EXPECT_TRUE(l.POXWindow);
  EXPECT_TRUE(l.RespGateWindow);
  EXPECT_TRUE(l.ZilraWindow);
  EXPECT_FALSE(l.RespWindow);
  EXPECT_TRUE(l.CapnoWindow);
  EXPECT_TRUE(l.CapnoBottomRowVisible);
  // A frame is 7 pixels higher than its share of the budget, here 129 + 7. The next frame starts
  // after the share and so overlaps it. The ventilator below has 24 + 7 = 31.
  EXPECT_EQ(l.Frame(F::FrameCapno).Height, 136);
  EXPECT_FALSE(l.UserRespWindow);
  EXPECT_TRUE(l.VentWindow);
  EXPECT_FALSE(l.TempWindow);
  EXPECT_EQ(l.Frame(F::FrameVent).Height, 31);
  // Neither this frame nor FrameECG0 is shown, yet both keep their basic heights, 80 + 7 and 429 +
  // 7. Only Visible tells whether a frame is in use.
  EXPECT_EQ(l.Frame(F::FrameTemps).Height, 87);
  EXPECT_EQ(l.Frame(F::FrameECG0).Height, 436);
  EXPECT_EQ(l.Frame(F::FrameECG0).Top, 0);
}

TEST(ScreenLayout, GateStripsAloneAreNotExtended) {
  LayoutInputs in;
  in.Controls = {.CheckCardioGate = true,
                 .ECGOption = 1,
                 .CheckRespGate = true,
                 .CheckZilra = true,
                 .CheckResp = true,
                 .CheckT1 = true};
  // The gate strips, the ECG, Zilra, respiration and T1 together still do not count as extended.
  // Exchanging T1 for all temperatures is enough to change that.
  EXPECT_FALSE(BuildScreenLayout(in).ExtendedWindows);
  in.Controls.CheckT1 = false;
  in.Controls.CheckTall = true;
  EXPECT_TRUE(BuildScreenLayout(in).ExtendedWindows);
}

TEST(ScreenLayout, ShortCapnoHidesTheBottomRow) {
  LayoutInputs in;
  in.Controls = {.CheckCapno = true, .CheckShortCapno = true};
  const ScreenLayout l = BuildScreenLayout(in);
  EXPECT_FALSE(l.CapnoBottomRowVisible);
  // Hiding the row saves 13 pixels in the frame, 136 to 123, and the same 13 in the budget, 129 to
  // 116.
  EXPECT_EQ(l.Frame(F::FrameCapno).Height, 123);
  EXPECT_EQ(l.PixelsUsed, 116);
}

TEST(ScreenLayout, TemperatureLabelsInEachForm) {
  LayoutInputs in;
  in.Controls = {.CheckT1 = true};
  ScreenLayout l = BuildScreenLayout(in);
  // Grown by 146 pixels: the lower labels move down 2190 twips.
  EXPECT_EQ(l.LabelTpushVisible, (std::array<bool, 6>{}));
  EXPECT_EQ(l.LabelT_TimeLegendTop, 3210);
  EXPECT_EQ(l.LabelT_InstructTop, 3210);
  EXPECT_EQ(l.LabelT_BottomTop, 2910);
  EXPECT_EQ(l.LabelTpushTop, 3210);
  EXPECT_EQ(l.LabelT_DegreeSignTop, 855);
  EXPECT_EQ(l.LabelT_CFTop, 855);

  // Same inputs object, now with too many traces, so the digits form is laid out. There is no
  // growth: the time legend stands at 1020, and 1020 + 2190 is the 3210 from above.
  in.Controls = WithTall(WithBP2(Crowded));
  in.NIBPChannel = 1;
  l = BuildScreenLayout(in);
  // In digits form the selector labels appear, six of them for all temperatures. The full window
  // above shows none.
  EXPECT_EQ(l.LabelTpushVisible, (std::array<bool, 6>{true, true, true, true, true, true}));
  EXPECT_EQ(l.LabelTpushTop, 150);
  EXPECT_EQ(l.LabelT_InstructTop, 150);
  EXPECT_EQ(l.LabelT_TimeLegendTop, 1020);
  EXPECT_EQ(l.LabelT_BottomTop, 720);
  EXPECT_EQ(l.LabelT_DegreeSignTop, 60);
  EXPECT_EQ(l.LabelT_CFTop, 60);
  EXPECT_EQ(l.CheckT1Caption, T1);
  EXPECT_EQ(l.CheckTallCaption, TallDigits);
  EXPECT_EQ(l.LabelPixelsUsedDigits, "875");

  // Digits only with T1 alone still shows the first selector label.
  in.Controls = WithBP2(Crowded);
  // The NIBP channel set above is still in the inputs, so this is the selection of the Overflow
  // row.
  l = BuildScreenLayout(in);
  EXPECT_EQ(l.LabelTpushVisible, (std::array<bool, 6>{true, false, false, false, false, false}));
}

struct ReadoutCase {
  std::int16_t slowDisplay;
  // False when the layout has nothing to say about the readouts. The remaining columns then hold
  // fillers that are not compared.
  bool set;
  const char* rateUnits;
  bool periodVisible;
  bool msVisible;
  const char* ms;
};

class UserRespReadouts : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(UserRespReadouts, BySlowDisplay) {
  const ReadoutCase& c = GetParam();
  LayoutInputs in;
  in.Controls = {.CheckUserResp = true};
  in.UserRespSlowDisplay = c.slowDisplay;
  // Option 1 shows this text as its rate unit, while options 0 and 2 ignore it and show breaths
  // per minute.
  in.LabelUserRespUnits = QStringLiteral("Cnts");
  const ScreenLayout l = BuildScreenLayout(in);
  EXPECT_EQ(l.UserRespReadoutsSet, c.set);
  if (!c.set) return;
  EXPECT_EQ(l.LabelUserRespRateUnits, c.rateUnits);
  EXPECT_EQ(l.LabelUserRespPeriodDigitsVisible, c.periodVisible);
  EXPECT_EQ(l.LabelUserResp_msVisible, c.msVisible);
  // The text matters only while the label is shown, so option 1 may leave it empty.
  if (c.msVisible) {
    EXPECT_EQ(l.LabelUserResp_ms, c.ms);
  }
}

INSTANTIATE_TEST_SUITE_P(Options, UserRespReadouts,
                         ::testing::Values(ReadoutCase{0, true, "Breaths/min", true, true, "ms"},
                                           ReadoutCase{1, true, "Cnts", false, false, ""},
                                           ReadoutCase{2, true, "Breaths/min", true, true,
                                                       "%ETCO2"},
                                           ReadoutCase{3, false, "", false, false, ""}));

TEST(ScreenLayout, FrameNames) {
  EXPECT_EQ(LayoutFrameName(F::FrameCardioSweepGate), "FrameCardioSweepGate");
  // The ECG frames carry their index in brackets, so the text differs from the enumerator.
  EXPECT_EQ(LayoutFrameName(F::FrameECG2), "FrameECG(2)");
  EXPECT_EQ(LayoutFrameName(F::FrameTemps), "FrameTemps");
}

TEST(StoreScreenLayout, WritesFlagsAndRebuildsTheIbpSetup) {
  MonitorState state;
  // These start values differ from what the layout brings, so it can be seen what is overwritten,
  // what is cleared and what is kept.
  state.settings.IBPDigitsChannel = 3;
  state.settings.SetupNumber = 2;
  state.settings.TempWindow = true;
  LayoutInputs in;
  in.Controls = {.CheckUserBP3 = true};
  StoreScreenLayout(state, BuildScreenLayout(in));
  // A reference, so the checks after the later calls see the newly stored values.
  const Settings& s = state.settings;
  EXPECT_TRUE(s.UserBP3Window);
  EXPECT_FALSE(s.TempWindow);
  EXPECT_EQ(s.IBPDigitsChannel, 3); // no IBP box checked: left as it was
  EXPECT_EQ(s.SetupNumber, kSetupUnsaved);
  EXPECT_TRUE(s.ExtendedWindows);
  // The user BP3 gain (code 0, x10) replaces the fixed one of the IBP-only setup.
  EXPECT_EQ(state.commands.XmitCmds[9], (CommandPacket{0xC9, 0x00, 0x00, 0x49}));

  // Assigning a whole new set of controls also clears the user BP3 box, and the store must take
  // back its window flag and its gain.
  in.Controls = {.CheckIBP2 = true, .CheckT1 = true};
  StoreScreenLayout(state, BuildScreenLayout(in));
  EXPECT_FALSE(s.UserBP3Window);
  EXPECT_TRUE(s.BP2InIBPWindow);
  EXPECT_TRUE(s.IBPWindow);
  EXPECT_EQ(s.IBPDigitsChannel, 2);
  EXPECT_TRUE(s.TempWindow);
  EXPECT_FALSE(s.TempDigitalOnly);
  // BP2 and T1 need only 194 + 80 = 274, so the window grows by the full 146 pixels: 765 + 2190 =
  // 2955.
  EXPECT_EQ(s.TempPlotHeight, 2955);
  EXPECT_TRUE(s.ExtendedWindows);
  // The fixed gain is back in the slot. The last byte again follows from the others: C9 + 34 + 00
  // is FD hex, and its low seven bits are 7D.
  EXPECT_EQ(state.commands.XmitCmds[9], (CommandPacket{0xC9, 0x34, 0x00, 0x7D}));

  // The gate strips, the ECG and T1 alone are not extended.
  in.Controls = {.CheckCardioGate = true, .ECGOption = 1, .CheckT1 = true};
  StoreScreenLayout(state, BuildScreenLayout(in));
  EXPECT_FALSE(s.ExtendedWindows);
}
} // namespace
