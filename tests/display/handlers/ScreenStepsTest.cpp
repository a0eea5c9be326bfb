// The screen's channel, scale and temperature steps: the IBP numerics channel buttons, the
// IBP scale labels, the pulse-oximeter scale as the load leaves it, the main temperature and
// hiding a slot, and the user resp limits.
#include "tests/display/handlers/HandlersRig.h"

#include "link/ModuleCommands.h"

#include <gtest/gtest.h>

namespace {

using Slot = std::array<std::uint8_t, 4>;

// Returned by value, so a test can keep the slot's bytes from before an action and compare them
// with the slot afterwards.
Slot PoxSlot(const HandlersRig& rig) {
  return rig.state.commands.XmitCmds[33];
}

// --- IBP numerics channel ---------------------------------------------------------------

TEST(CmdIBP, HidesItselfShowsTheButtonsOfDrawnTracesAndItsDigits) {
  // CmdIBP counts channels from 1 while the digit label arrays count from 0, so channel 2 is
  // element 1 in the checks below. All three traces are marked as drawn, which is what lets the
  // buttons of channels 1 and 3 appear.
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.BP1InIBPWindow = true;
  s.BP2InIBPWindow = true;
  s.BP3InIBPWindow = true;
  s.IBPDigitsChannel = 1;
  s.BP2Color = 0x00C0C0;
  rig.handlers.CmdIBP(2);

  EXPECT_EQ(s.IBPDigitsChannel, 2);
  // The whole map is compared, so the test also fails if the handler changes the visibility of
  // some other control by name. The digits are label models in the driver and are checked
  // separately.
  EXPECT_EQ(rig.controls.Visible,
            (std::map<QString, bool>{{"CmdIBP1", true}, {"CmdIBP2", false}, {"CmdIBP3", true}}));
  const IbpNumerics& n = rig.driver.Numerics.Ibp;
  // Each of these four groups holds one label per channel. Showing one channel means hiding the
  // other two in every group, or digits of two channels would be visible at once.
  for (const auto* digits : {&n.LabelIBPsys_diaDigits, &n.LabelIBPmeanDigits, &n.LabelIBPRateDigits,
                             &n.LabelIBPperiodDigits}) {
    EXPECT_FALSE((*digits)[0].Visible);
    EXPECT_TRUE((*digits)[1].Visible);
    EXPECT_FALSE((*digits)[2].Visible);
    EXPECT_EQ((*digits)[1].ForeColor, 0x00C0C0u);
  }
  // The channel's colour now reaches the shared captions too.
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelIBP2")), 0x00C0C0u);
  // These captions are shared by the three channels, so they have to be recoloured at each switch.
  // A caption that was never coloured makes at() throw, which also fails the test.
  for (const char* caption : {"LabelIBP", "LabelIBP_BPM", "LabelIBPperiod", "LabelIBPms",
                              "LabelIBPmmHg", "LabelIBPmmHgSD"})
    EXPECT_EQ(rig.controls.Fore.at(QLatin1String(caption)), 0x00C0C0u) << caption;
}

TEST(CmdIBP, LeavesTheButtonsOfTracesNotDrawnAlone) {
  // Channels 1 and 2 are not drawn, so their buttons must not even be written: the expected map
  // holds only the pressed button. The digit labels do not depend on the drawn flags, as channel
  // 1's digits are still switched off here.
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.BP1InIBPWindow = false;
  s.BP2InIBPWindow = false;
  s.BP3InIBPWindow = true;
  rig.handlers.CmdIBP(3);
  EXPECT_EQ(rig.controls.Visible, (std::map<QString, bool>{{"CmdIBP3", false}}));
  EXPECT_TRUE(rig.driver.Numerics.Ibp.LabelIBPmeanDigits[2].Visible);
  EXPECT_FALSE(rig.driver.Numerics.Ibp.LabelIBPmeanDigits[0].Visible);
}

// --- IBP scale labels ---------------------------------------------------------------------

struct IbpLabelCase {
  // Full scale is 50 * (index + 1): index 0 gives 50, index 3 gives 200 and index 5 gives 300.
  int index;
  // With the zero raised, the top of the scale loses the 15 units now shown below zero: index 4
  // gives 250 - 15 = 235.
  bool raised;
  // Padded with blanks to three characters, so " 50" and "50" are different captions to this test.
  const char* max;
  int zeroTop; // -1: not placed
  int minTop;  // -1: not placed
};

// Covers SetIbpScaleLabels alone, the part that a change of full scale needs. The caption of the
// lower label and the visibility of the zero label belong to SetIbpOffsetLabels, tested further
// down.
class IbpScaleLabels : public ::testing::TestWithParam<IbpLabelCase> {};

TEST_P(IbpScaleLabels, CaptionAndPlaces) {
  const IbpLabelCase& c = GetParam();
  HandlersRig rig;
  rig.state.settings.IBPScaleIndex = static_cast<std::int16_t>(c.index);
  rig.state.settings.IBPZeroOffset = c.raised;
  rig.handlers.SetIbpScaleLabels();
  EXPECT_EQ(rig.controls.Caption, (std::map<QString, QString>{{"LabelIBPmax", c.max}}));
  // Built up from the case so that a -1 leaves no entry at all. The comparison then proves that
  // the label was not moved, not merely that it ended up somewhere acceptable.
  std::map<QString, int> tops;
  if (c.zeroTop >= 0) tops[QStringLiteral("labelIBPzero")] = c.zeroTop;
  if (c.minTop >= 0) tops[QStringLiteral("LabelIBPmin")] = c.minTop;
  EXPECT_EQ(rig.controls.Top, tops);
  // A change of full scale must not show or hide a label; that happens only when the zero is
  // moved.
  EXPECT_TRUE(rig.controls.Visible.empty());
}

// The raised zero positions fit 2362 - 2325 * 15 / full scale, rounded: at index 3 that is 2362 -
// 174.4, so 2188. The lower label sits 285 below the zero label but not above 2362: index 3 gives
// 2188 + 285 = 2473, while index 0 would give 1950 and is held at 2362.
INSTANTIATE_TEST_SUITE_P(ByIndex, IbpScaleLabels,
                         ::testing::Values(IbpLabelCase{0, false, " 50", -1, -1},
                                           IbpLabelCase{3, false, "200", -1, -1},
                                           IbpLabelCase{5, false, "300", -1, -1},
                                           IbpLabelCase{0, true, " 35", 1665, 2362},
                                           IbpLabelCase{1, true, " 85", 2013, 2362},
                                           IbpLabelCase{2, true, "135", 2130, 2415},
                                           IbpLabelCase{3, true, "185", 2188, 2473},
                                           IbpLabelCase{4, true, "235", 2223, 2508},
                                           IbpLabelCase{5, true, "285", 2246, 2531}));

TEST(IbpOffsetLabels, RaisedZeroShowsItsLabelAndMinus15) {
  // The maximum and both positions agree with the raised row for index 4 in the table above. In
  // addition this handler writes the lower caption and makes the zero label visible.
  HandlersRig rig;
  rig.state.settings.IBPScaleIndex = 4;
  rig.state.settings.IBPZeroOffset = true;
  rig.handlers.SetIbpOffsetLabels();
  EXPECT_EQ(rig.controls.Caption,
            (std::map<QString, QString>{{"LabelIBPmin", "-15"}, {"LabelIBPmax", "235"}}));
  EXPECT_EQ(rig.controls.Top,
            (std::map<QString, int>{{"labelIBPzero", 2223}, {"LabelIBPmin", 2508}}));
  EXPECT_EQ(rig.controls.Visible, (std::map<QString, bool>{{"labelIBPzero", true}}));
}

TEST(IbpOffsetLabels, ZeroAtTheBottomHidesTheZeroLabel) {
  // With the zero at the bottom the lower label itself reads zero, so the separate zero label is
  // hidden. It is not moved either: only LabelIBPmin gets a position.
  HandlersRig rig;
  rig.state.settings.IBPScaleIndex = 1;
  rig.state.settings.IBPZeroOffset = false;
  rig.handlers.SetIbpOffsetLabels();
  EXPECT_EQ(rig.controls.Caption,
            (std::map<QString, QString>{{"LabelIBPmin", "  0"}, {"LabelIBPmax", "100"}}));
  EXPECT_EQ(rig.controls.Top, (std::map<QString, int>{{"LabelIBPmin", 2205}}));
  EXPECT_EQ(rig.controls.Visible, (std::map<QString, bool>{{"labelIBPzero", false}}));
}

// --- pulse-oximeter scale -------------------------------------------------------------------

TEST(PoxScale, TheLoadLeavesItAutomaticWithTheButtonHidden) {
  HandlersRig rig;
  // Item 54 is the scale reported by the module. It has to be in place before the call, which
  // copies it to POXScale and to the digit label.
  rig.state.slow.SlowValue[54] = 5;
  rig.handlers.StartPoxScaleAutomatic();
  const Settings& s = rig.state.settings;
  const PoxNumerics& n = rig.driver.Numerics.Pox;
  EXPECT_FALSE(s.POXManualScale);
  EXPECT_EQ(s.POXScale, 5);
  EXPECT_EQ(n.LabelPOXauto.Text, QStringLiteral("Automatic Scaling."));
  // The text is prepared although the label is hidden, so both properties are checked: hidden must
  // not mean left unwritten.
  EXPECT_FALSE(n.LabelPOXauto.Visible);
  EXPECT_FALSE(n.cmdPOXscaleAutoManual.Visible);
  EXPECT_EQ(n.LabelPOXsig.Text, QStringLiteral("5"));
  // White means that the scale shown equals the reported one; a differing manual scale turns the
  // label yellow.
  EXPECT_EQ(n.LabelPOXsig.BackColor, 0xFFFFFFu);
  // The automatic word 0x1F00.
  EXPECT_EQ(PoxSlot(rig), (Slot{0xE1, 0x00, 0x3E, 0x1F}));
}

struct PoxManualCase {
  int reported; // SlowValue(54) at the load and at the click
  // Bytes 1 and 2 carry the control word in groups of seven bits, low group first, and byte 3 is
  // the low byte of the sum of the first three. For scale 5 the word is 0x3F05: the low group is
  // 0x05, the high group is 0x7E, and 0xE1 + 0x05 + 0x7E = 0x164 leaves 0x64.
  Slot slot;
  // The scale as decimal text. It must agree with byte 1 of the slot, so the user sees the value
  // that is sent.
  const char* caption;
};

// Runs the load and then the click, because the click is a toggle: only from the automatic state
// that the load leaves does it lead to manual scaling.
class PoxManualAfterLoad : public ::testing::TestWithParam<PoxManualCase> {};

TEST_P(PoxManualAfterLoad, TakesTheReportedScale) {
  const PoxManualCase& c = GetParam();
  HandlersRig rig;
  // A report of -1 stands for no value yet. Added to the manual base 0x3F00 it would give 0x3EFF,
  // so the click has to raise it to 1 before the word is built.
  rig.state.slow.SlowValue[54] = static_cast<std::int16_t>(c.reported);
  rig.handlers.StartPoxScaleAutomatic();
  rig.handlers.PoxScaleAutoManualClick();
  const PoxNumerics& n = rig.driver.Numerics.Pox;
  EXPECT_TRUE(rig.state.settings.POXManualScale);
  EXPECT_EQ(PoxSlot(rig), c.slot);
  EXPECT_EQ(n.LabelPOXsig.Text, QLatin1String(c.caption));
  EXPECT_EQ(n.LabelPOXauto.Text,
            QStringLiteral("Manual Scale - Righ/Left Click Scale Digit to Adjust Scale."));
}

// Before item 54 arrived the scale is the lowest manual one, never the word 0x3EFF.
INSTANTIATE_TEST_SUITE_P(Reported, PoxManualAfterLoad,
                         ::testing::Values(PoxManualCase{5, {0xE1, 0x05, 0x7E, 0x64}, "5"},
                                           PoxManualCase{-1, {0xE1, 0x01, 0x7E, 0x60}, "1"},
                                           PoxManualCase{19, {0xE1, 0x13, 0x7E, 0x72}, "19"}));

TEST(PoxScale, TheTestMenuKeepsItsWordInTheSlot) {
  // In test mode the slot carries POXWord instead of the scale. The click may still change the
  // mode and take over the reported 7, but none of that may reach the slot.
  HandlersRig rig;
  Settings& s = rig.state.settings;
  rig.state.slow.SlowValue[54] = 7;
  s.POXTestMode = true;
  s.POXWord = 0x1234;
  // Puts the test word into the slot first. Without this call the comparison at the end would only
  // show that an unprepared slot stays as it was.
  ModuleCommands::EncodePoxControl(rig.state);
  const Slot before = PoxSlot(rig);
  rig.handlers.PoxScaleAutoManualClick();
  EXPECT_TRUE(s.POXManualScale);
  EXPECT_EQ(s.POXScale, 7);
  EXPECT_EQ(s.POXWord, 0x1234);
  EXPECT_EQ(PoxSlot(rig), before);
}

// --- temperatures -------------------------------------------------------------------------

TEST(HideTemperature, TheMainSlotAsksProblemHelpAndStaysShown) {
  // MainTempSelect holds the main slot plus 16, so 16 + 3 makes slot 3 (FOT2) the main one. Hiding
  // it is refused: help item 6 is requested and the shown flag stays set.
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.MainTempSelect = 16 + 3;
  s.TempShownFOT2 = true;
  // A distinct colour to start from, so that a label turned grey in spite of the refusal would be
  // noticed.
  rig.driver.Temps.LabelTpush[3].SetBackColor(0xC0FFC0);
  rig.handlers.HideTemperature(3);
  EXPECT_EQ(rig.help.Items, (std::vector<std::int16_t>{6}));
  EXPECT_TRUE(s.TempShownFOT2);
  EXPECT_EQ(rig.driver.Temps.LabelTpush[3].BackColor, 0xC0FFC0u);
  // Not a single control call is allowed, which also rules out a change that is made and then
  // undone.
  EXPECT_EQ(rig.controls.Calls, 0);
}

// Slot 2 belongs to TempShownFOT1, because slots 0 and 1 are T1 and T2. The main slot is 0 here,
// so hiding slot 2 is allowed and needs no help item.
TEST(HideTemperature, AnotherSlotStopsBeingDrawnAndTurnsGrey) {
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.MainTempSelect = 16;
  s.TempShownFOT1 = true;
  rig.handlers.HideTemperature(2);
  EXPECT_TRUE(rig.help.Items.empty());
  EXPECT_FALSE(s.TempShownFOT1);
  EXPECT_EQ(rig.driver.Temps.LabelTpush[2].BackColor, 0xC0C0C0u);
}

struct MainCase {
  int slot;
  bool celsius;
  // One Fahrenheit degree is 100 of these units. 6750 / 180 gives 37.5 in Celsius, and 3700 / 100
  // + 32 gives 69.0 in Fahrenheit. Zero and negative values count as no reading and show "---",
  // while 1 is already a reading and shows 32.0.
  std::int16_t value; // the slot's TempNow in 1/180 degree C
  const char* title;
  // Colours are in blue-green-red order, so 0x0000FF is red. Only the colour of T1 is set by the
  // test; the other slots must show these values without any setup.
  BgrColour colour;
  const char* digits;
};

// One selection has to bring five things into line: the shown flag, the main value, the digits,
// the title and the colour of every label that belongs to the main temperature.
class SelectMain : public ::testing::TestWithParam<MainCase> {};

TEST_P(SelectMain, TitleColourAndDigits) {
  const MainCase& c = GetParam();
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.T1Color = 0x0080FF;
  s.TempCelsius = c.celsius;
  Temperatures& t = rig.driver.Temps;
  // Must be stored before the selection, because the handler takes the main value from the slot at
  // that moment and formats the digits from it.
  t.TempNow[static_cast<size_t>(c.slot)] = c.value;
  rig.handlers.SelectMainTemperature(c.slot);

  // Selecting a slot also marks it as shown. HideTemperature keeps to the same rule from the other
  // side by refusing to hide the main slot.
  EXPECT_TRUE(TempSlotShown(s, c.slot));
  EXPECT_EQ(t.MainTempNow, c.value);
  EXPECT_EQ(t.LabelBigTdigits.Text, QLatin1String(c.digits));
  EXPECT_EQ(rig.controls.Caption, (std::map<QString, QString>{{"LabelT", c.title}}));
  EXPECT_EQ(rig.controls.Fore,
            (std::map<QString, BgrColour>{{"LabelT", c.colour}, {"LabelT_DegreeSign", c.colour}}));
  EXPECT_EQ(t.LabelBigTdigits.ForeColor, c.colour);
  EXPECT_EQ(t.LabelT_CF.ForeColor, c.colour);
  EXPECT_EQ(t.LabelTpush[static_cast<size_t>(c.slot)].BackColor, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Slots, SelectMain,
                         ::testing::Values(MainCase{0, true, 6750, "T1", 0x0080FF, "37.5"},
                                           MainCase{0, false, 3700, "T1", 0x0080FF, "69.0"},
                                           // T2 never has a live value.
                                           MainCase{1, true, -1, "T2", 0x0000FF, "---"},
                                           MainCase{2, true, 0, "FOT1", 0x80FFFF, "---"},
                                           MainCase{3, true, 180, "FOT2", 0xC0FFC0, "1.0"},
                                           MainCase{4, true, 7020, "FOT3", 0xFFFF80, "39.0"},
                                           MainCase{5, false, 1, "FOT4", 0xFF80FF, "32.0"}));

TEST(SelectMainTemperature, ADamagedSlotIsBlackAndUntitled) {
  // The last real slot is 5. With 6 or 7 the handler must neither read nor write past the per-slot
  // data, so it falls back to an empty title and black.
  for (int slot : {6, 7}) {
    HandlersRig rig;
    Settings& s = rig.state.settings;
    Temperatures& t = rig.driver.Temps;
    // A reading is in place beforehand, so the digits tell whether the main value was kept: 6750 /
    // 180 is still 37.5 afterwards.
    t.MainTempNow = 6750;
    s.TempCelsius = true;
    rig.handlers.SelectMainTemperature(slot);
    EXPECT_EQ(rig.controls.Caption, (std::map<QString, QString>{{"LabelT", ""}}));
    EXPECT_EQ(rig.controls.Fore.at(QStringLiteral("LabelT")), 0x000000u);
    EXPECT_EQ(t.LabelBigTdigits.ForeColor, 0x000000u);
    // The main value stays what it was; no slot label or shown flag changes.
    EXPECT_EQ(t.LabelBigTdigits.Text, QStringLiteral("37.5"));
    // Every real slot is visited, since a wrong index might mark or colour a neighbour. White is
    // the colour the labels start with.
    for (int k = 0; k < kTempSlots; ++k) {
      EXPECT_FALSE(TempSlotShown(s, k));
      EXPECT_EQ(t.LabelTpush[static_cast<size_t>(k)].BackColor, 0xFFFFFFu);
    }
  }
}

TEST(LabelTpushPress, LeftSelectsAndKeepsThePreviousSlotShownRightHides) {
  // The second argument is the button mask: 1 is left, 2 is right and 3 is both. The order of the
  // presses matters: slot 0 can be hidden only after slot 4 has become the main one.
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.MainTempSelect = 16;
  s.TempShownT1 = true;
  rig.handlers.LabelTpushPress(4, 1);
  EXPECT_EQ(s.MainTempSelect, 16 + 4);
  EXPECT_TRUE(s.TempShownFOT3);
  EXPECT_TRUE(s.TempShownT1);
  EXPECT_EQ(rig.controls.Caption.at(QStringLiteral("LabelT")), QStringLiteral("FOT3"));

  rig.handlers.LabelTpushPress(0, 2);
  EXPECT_FALSE(s.TempShownT1);
  EXPECT_EQ(rig.driver.Temps.LabelTpush[0].BackColor, 0xC0C0C0u);
  // Left with another button held is not a selection.
  rig.handlers.LabelTpushPress(4, 3);
  // A mask of 3 goes the way of the right button. Slot 4 is the main slot by now, so the attempt
  // to hide it ends in help item 6 and the selection stays.
  EXPECT_EQ(rig.help.Items, (std::vector<std::int16_t>{6}));
  EXPECT_EQ(s.MainTempSelect, 16 + 4);
}

// --- user resp limits ----------------------------------------------------------------------

struct RespLimitsCase {
  // A count is turned into user units by subtracting zero and multiplying by unitsPer / countsPer.
  // Limits are whole multiples of step.
  std::int16_t countsPer, unitsPer, zero, step;
  std::int16_t top, bottom;
};

// Each case resets the range, so the limits, the active range and the two labels must all end with
// the same pair of numbers.
class UserRespLimits : public ::testing::TestWithParam<RespLimitsCase> {};

TEST_P(UserRespLimits, WholeStepsBeyondTheInputRange) {
  const RespLimitsCase& c = GetParam();
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.UserRespCountsPer = c.countsPer;
  s.UserRespUnitsPer = c.unitsPer;
  s.UserRespZero = c.zero;
  s.UserRespStep = c.step;
  rig.handlers.ComputeUserRespLimits(true);
  // The ratio has to be formed in floating point. With integers 2 / 3 would be 0 and the whole
  // scale would collapse.
  EXPECT_FLOAT_EQ(s.UserRespUnitsPerCount,
                  static_cast<float>(c.unitsPer) / static_cast<float>(c.countsPer));
  EXPECT_EQ(s.UserRespTopLimit, c.top);
  EXPECT_EQ(s.UserRespBottomLimit, c.bottom);
  EXPECT_EQ(s.UserRespTop, c.top);
  EXPECT_EQ(s.UserRespBottom, c.bottom);
  EXPECT_EQ(rig.driver.UserResp.LabelUserRespTop.Text, QString::number(c.top));
  EXPECT_EQ(rig.driver.UserResp.LabelUserRespBottom.Text, QString::number(c.bottom));
}

// For the rising scales the top is 1024 - zero in user units, rounded down to steps, plus one
// step. The second row gives 924 * 2 / 3 = 616, that is 123.2 steps, so 124 * 5 = 620. Its bottom
// is -100 * 2 / 3 = -66.7, that is -13.3 steps, so -14 * 5 = -70.
INSTANTIATE_TEST_SUITE_P(Scalings, UserRespLimits,
                         ::testing::Values(RespLimitsCase{1, 1, 512, 1, 513, -512},
                                           // The floor, not truncation: -13.3 steps give -14 steps.
                                           RespLimitsCase{3, 2, 100, 5, 620, -70},
                                           RespLimitsCase{1, 1, 0, 10, 1030, 0},
                                           // A falling scale: count 0 shows highest.
                                           RespLimitsCase{1, -1, 512, 1, -511, 512},
                                           RespLimitsCase{2, -3, 100, 10, -140, 1380},
                                           // Beyond 16 bits the limits are held at the ends.
                                           RespLimitsCase{1, 9999, 0, 1, 32767, 0},
                                           RespLimitsCase{1, 9999, 1023, 1, 10000, -32768}));

// The limits are computed in any case; the argument decides only whether the active range is set
// to them. A range of the user's own, 200 to -100, therefore survives and is still written to the
// label and handed to the scale.
TEST(UserRespLimits, WithoutResetTheRangeStaysAndIsShown) {
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.UserRespCountsPer = 1;
  s.UserRespUnitsPer = 1;
  s.UserRespZero = 512;
  s.UserRespStep = 1;
  s.UserRespTop = 200;
  s.UserRespBottom = -100;
  rig.handlers.ComputeUserRespLimits(false);
  EXPECT_EQ(s.UserRespTopLimit, 513);
  EXPECT_EQ(s.UserRespTop, 200);
  EXPECT_EQ(s.UserRespBottom, -100);
  EXPECT_EQ(rig.driver.UserResp.LabelUserRespTop.Text, QStringLiteral("200"));
  EXPECT_DOUBLE_EQ(rig.userResp->ScaleTop(), 200.0);
  // The entries were usable as they stood, so no entry box is rewritten.
  EXPECT_TRUE(rig.controls.Caption.empty());
}

// A zero in countsPer or step would be a division by zero, so zeros are replaced before anything
// is computed. The boxes are rewritten as well, or they would show a number that is not in use.
TEST(UserRespLimits, ZerosBecomeOneAndTheBoxesShowIt) {
  HandlersRig rig;
  Settings& s = rig.state.settings;
  s.UserRespCountsPer = 0;
  s.UserRespUnitsPer = 0;
  s.UserRespZero = 512;
  s.UserRespStep = 0;
  rig.handlers.ComputeUserRespLimits(true);
  EXPECT_EQ(s.UserRespCountsPer, 1);
  EXPECT_EQ(s.UserRespUnitsPer, 1);
  EXPECT_EQ(s.UserRespStep, 1);
  // Three boxes for three replaced values. UserRespZero is left alone, since any offset can be
  // computed with.
  EXPECT_EQ(rig.controls.Caption,
            (std::map<QString, QString>{
                {"numEntry(4)", "1"}, {"numEntry(5)", "1"}, {"numEntry(7)", "1"}}));
  // With ones in place the input equals the first row of the table above, so the same limits are
  // expected.
  EXPECT_EQ(s.UserRespTopLimit, 513);
  EXPECT_EQ(s.UserRespBottomLimit, -512);
}

} // namespace
