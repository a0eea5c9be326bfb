// The ventilator and NIBP readouts and the charger dialog's panels, from slow items through
// the decoder and the driver.
#include "tests/support/display/DisplayRig.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace {

// Joins two 7-bit bytes into an item value, b9 being the high one: Pair(0, 64) is 8192.
constexpr int Pair(int b8, int b9) {
  return b9 * 128 + b8;
}

// The rig starts in its constructor, so items reach a running driver. A fixture's constructor body
// runs after that, and the settings it makes there count from the next item on.
struct ItemRig : DisplayRig {
  ItemRig() { Start(); }
  // badR marks the packet as having no option data; the value is sent all the same.
  void Item(int id, int value, bool badR = false) {
    PacketSpec p;
    p.SlowItem(id, value);
    p.BadR = badR;
    Feed(p.Build());
  }
};

class VentilatorTest : public ::testing::Test {
protected:
  VentilatorTest() { rig.state.settings.VentWindow = true; }
  std::vector<QString> Texts() const {
    return {v.LabelVentRate.Text, v.LabelVentMV.Text, v.LabelVentIE.Text, v.LabelVentTV.Text,
            v.LabelVentFlow.Text};
  }
  ItemRig rig;
  // Refers into rig, so it must stay declared after it.
  VentilatorDisplay& v = rig.driver.Ventilator;
};

// Each item refreshes the labels that can be worked out so far. Times count 1800 to the second: a
// tidal volume of 2.50 over 600 counts (a third of a second) is a flow of 450 a minute. A period
// of 1800 gives a rate of 60, a minute volume of 2.5 x 60 = 150 and a ratio of (1800 - 600) / 600
// = 2.
TEST_F(VentilatorTest, TidalVolumeInspirationAndPeriodInTurn) {
  rig.Item(50, 250);
  EXPECT_EQ(v.LabelVentTV.Text, QStringLiteral("2.50"));
  EXPECT_EQ(v.LabelVentMV.Text, QStringLiteral("---")); // no rate yet
  EXPECT_EQ(v.LabelVentFlow.Text, QStringLiteral("---"));
  rig.Item(29, 600);
  EXPECT_EQ(v.LabelVentIE.Text, QStringLiteral("1: ---")); // no period yet
  EXPECT_EQ(v.LabelVentFlow.Text, QStringLiteral("450"));
  rig.Item(11, 1800);
  EXPECT_EQ(v.LabelVentRate.Text, QStringLiteral("60"));
  EXPECT_EQ(v.LabelVentMV.Text, QStringLiteral("150"));
  EXPECT_EQ(v.LabelVentIE.Text, QStringLiteral("1:2.00"));
  EXPECT_FLOAT_EQ(v.VentIERatio, 2.0f);
  EXPECT_FLOAT_EQ(v.VentFlow, 450.0f);
}

// Values keep about three digits, with fewer decimals as they grow: 12.34 shows as 12.3, and its
// minute volume of 740.4 as 740. A tidal volume of 0 is still a reading, but its minute volume is
// blank.
TEST_F(VentilatorTest, TidalVolumeAndMinuteVolumeByMagnitude) {
  rig.Item(11, 1800); // 60 a minute
  const std::vector<std::pair<int, std::pair<const char*, const char*>>> cases = {
      {12000, {"120", "7200"}},
      {1234, {"12.3", "740"}},
      {123, {"1.23", "73.8"}},
      {10, {"0.10", "6.00"}},
      {0, {"0.00", "---"}}};
  for (const auto& [tidal, texts] : cases) {
    rig.Item(50, tidal);
    EXPECT_EQ(v.LabelVentTV.Text, QString::fromLatin1(texts.first)) << tidal;
    EXPECT_EQ(v.LabelVentMV.Text, QString::fromLatin1(texts.second)) << tidal;
  }
}

// The I:E label has two different blanks, with and without a space after the colon, and the tests
// tell them apart. The steps build on each other, so their order matters.
TEST_F(VentilatorTest, BlanksForNoPeriodNoInspirationAndNoData) {
  rig.Item(50, 250);
  rig.Item(29, 600);
  rig.Item(11, 1800);
  // Only the labels that need the period go blank; tidal volume and flow do not depend on it.
  rig.Item(11, 0); // no period: the I:E blank without the space
  EXPECT_EQ(Texts(), (std::vector<QString>{"---", "---", "1:---", "2.50", "450"}));
  EXPECT_EQ(v.VentRate, 0.0f);
  rig.Item(11, 1800);
  rig.Item(29, 0); // no inspiration time: with the space
  EXPECT_EQ(v.LabelVentIE.Text, QStringLiteral("1: ---"));
  EXPECT_EQ(v.LabelVentFlow.Text, QStringLiteral("---"));
  rig.Item(29, 1800); // inspiration fills the period: no ratio
  EXPECT_EQ(v.LabelVentIE.Text, QStringLiteral("1: ---"));
  EXPECT_EQ(v.LabelVentFlow.Text, QStringLiteral("150"));

  // Without option data every item blanks its labels and keeps the values.
  rig.Item(50, 300, true);
  EXPECT_EQ(Texts(), (std::vector<QString>{"60", "---", "1: ---", "---", "---"}));
  rig.Item(29, 900, true);
  EXPECT_EQ(v.LabelVentIE.Text, QStringLiteral("1:---"));
  rig.Item(11, 900, true);
  EXPECT_EQ(Texts(), (std::vector<QString>{"---", "---", "1:---", "---", "---"}));
  // The values sent with badR, 300 and 900, were not stored: the last good ones remain.
  EXPECT_FLOAT_EQ(v.VentTidalVolume, 2.5f);
  EXPECT_FLOAT_EQ(v.VentInspTime, 1800.0f);
}

// The items are not kept for later either: the period stays 0 along with the untouched labels.
TEST_F(VentilatorTest, NothingWhileTheWindowIsHidden) {
  rig.state.settings.VentWindow = false;
  rig.Item(11, 1800);
  rig.Item(50, 250);
  EXPECT_EQ(v.LabelVentRate.Revision + v.LabelVentTV.Revision, 0u);
  EXPECT_EQ(v.VentPeriod, 0.0f);
}

class NibpTest : public ::testing::Test {
protected:
  NibpTest() {
    rig.state.settings.NIBPChannel = 2; // items 18 to 22
    rig.services.Nibp = &dialog;
  }
  ItemRig rig;
  LoggingNibp dialog;
  NibpDisplay& n = rig.driver.Nibp;
  OneSecLabels& tickLabels = rig.tick.Labels;
};

// The pressures fit (item - 90) / 3, so 390 gives 100 and 240 gives 50, whatever the IBP factor
// is. The mean is derived from the two: (100 + 2 x 50) / 3 rounds to 67. Both labels stay blank
// until both pressures are there, and a diastolic item of 0 blanks the pair again. A rate above
// 999 shows as blank.
TEST_F(NibpTest, PressuresWithoutTheIbpFactorAndTheRate) {
  rig.state.settings.IBPCalFactor = 2.0f;
  rig.Item(18, 390);
  EXPECT_EQ(n.LabelNIBPdigits2.Text, QStringLiteral("--/--")); // diastolic not yet there
  EXPECT_EQ(n.LabelNIBPdigits3.Text, QStringLiteral("--"));
  rig.Item(19, 240);
  EXPECT_EQ(n.LabelNIBPdigits2.Text, QStringLiteral("100/50"));
  EXPECT_EQ(n.LabelNIBPdigits3.Text, QStringLiteral("67"));
  rig.Item(21, 1000);
  EXPECT_EQ(n.LabelNIBPdigits4.Text, QStringLiteral("--"));
  rig.Item(21, 999);
  EXPECT_EQ(n.LabelNIBPdigits4.Text, QStringLiteral("999"));
  rig.Item(19, 0);
  EXPECT_EQ(n.LabelNIBPdigits2.Text, QStringLiteral("--/--"));
  // Another channel's items are not the NIBP's.
  rig.Item(13, 450);
  rig.Item(16, 80);
  EXPECT_EQ(n.LabelNIBPdigits4.Text, QStringLiteral("999"));
}

// Items 12 and 34 lead to the same dialog call. Items sent while the dialog is hidden are not
// reported later when it opens.
TEST_F(NibpTest, TheDialogHearsOfItsItemsWhileItIsShown) {
  rig.Item(20, 300);
  rig.Item(12, 5);
  EXPECT_TRUE(dialog.Log.isEmpty());
  dialog.Shown = true;
  rig.Item(20, 301);
  rig.Item(22, 700);
  rig.Item(12, 6);
  rig.Item(34, 3);
  EXPECT_EQ(dialog.Log, (QStringList{"UpFlowVol", "UpRevs", "UpTchs", "UpTchs"}));
  // On the frames that follow the item as well.
  rig.FeedFrames(1);
  // The last item is still current on the next frame, so the dialog is called again and must stand
  // repeated calls.
  EXPECT_EQ(dialog.Log.size(), 5);
  EXPECT_EQ(dialog.Log.back(), QStringLiteral("UpTchs"));
}

// The tick takes the count from 239 to 240, where the display changes to minutes. The count is
// reset when the busy bit falls, not when it rises, so it still reads 240 while the reading runs.
TEST_F(NibpTest, AReadingEndingAtFourMinutesBringsTheSecondsCaptionBack) {
  rig.tick.NIBPSecondsSinceReading = 239;
  rig.tick.OneSecProcess();
  ASSERT_EQ(tickLabels.LabelNIBP4.Text, QStringLiteral("Minutes since reading"));
  rig.Item(12, Pair(0, 64)); // bit 6 of the status byte: a reading runs
  EXPECT_TRUE(n.NIBPBusy);
  EXPECT_EQ(rig.tick.NIBPSecondsSinceReading, 240);
  rig.Item(12, Pair(1, 0)); // it ended
  EXPECT_FALSE(n.NIBPBusy);
  EXPECT_EQ(tickLabels.LabelNIBP4.Text, QStringLiteral("seconds since reading"));
  EXPECT_EQ(tickLabels.LabelNIBPdigits0.Text, QStringLiteral("0"));
  EXPECT_EQ(rig.tick.NIBPSecondsSinceReading, 0);
  rig.tick.OneSecProcess();
  EXPECT_EQ(tickLabels.LabelNIBPdigits0.Text, QStringLiteral("1"));
}

// One second short of four minutes the caption never changed, so it must not be written again. The
// extra 4 in the status byte has no effect on busy; only bit 6 counts.
TEST_F(NibpTest, AReadingEndingEarlierLeavesTheCaption) {
  rig.tick.NIBPSecondsSinceReading = 238;
  rig.tick.OneSecProcess();
  const unsigned captionWrites = tickLabels.LabelNIBP4.Revision;
  rig.Item(12, Pair(0, 64 + 4));
  rig.Item(12, Pair(0, 64)); // still busy
  EXPECT_EQ(rig.tick.NIBPSecondsSinceReading, 239);
  rig.Item(12, Pair(0, 4));
  EXPECT_EQ(rig.tick.NIBPSecondsSinceReading, 0);
  EXPECT_EQ(tickLabels.LabelNIBPdigits0.Text, QStringLiteral("0"));
  EXPECT_EQ(tickLabels.LabelNIBP4.Revision, captionWrites);
}

TEST_F(NibpTest, NoNibpChannelNoReadout) {
  rig.state.settings.NIBPChannel = 0;
  rig.Item(18, 390);
  rig.Item(19, 240);
  rig.Item(12, Pair(0, 64));
  EXPECT_EQ(n.LabelNIBPdigits2.Revision, 0u);
  EXPECT_FALSE(n.NIBPBusy);
}

class ChargerPanelsTest : public ::testing::Test {
protected:
  ChargerPanelsTest() { rig.services.Charger = &dialog; }
  using Labels = std::map<int, QString>;
  // The labels written from here on.
  Labels Written(const std::function<void()>& step) {
    // Clearing first leaves just the labels this step writes. An empty map therefore means that
    // nothing was written, and a label written twice shows its last text.
    dialog.Val.clear();
    step();
    return dialog.Val;
  }
  void Readings() {
    rig.Item(58, 400);  // 8.00 V supply
    rig.Item(59, 1023); // over range
    rig.Item(60, 0);    // none
    rig.Item(61, 500);  // 125 mA
    // 274 is 0x0112, read one hex digit at a time: internal state 1, battery type 1, external
    // state 2.
    rig.Item(62, 274);  // internal 1, SLA, external 2
  }

  ItemRig rig;
  LoggingCharger dialog;
  ChargerStatus& status = rig.driver.Charger.Status;
};

// ChgPanelState keeps the fixed texts from being written on every frame: 2 is not detected, 1 is
// no communication and 0 is live values. Entering a state writes the whole panel; after that an
// item rewrites only its own labels.
TEST_F(ChargerPanelsTest, SetupPanelFromNotDetectedToTheValues) {
  dialog.Frame0Visible = true;
  EXPECT_EQ(Written([&] { rig.FeedFrames(1); }), (Labels{{0, "---"},
                                                         {1, "---0"},
                                                         {2, "Battery Option Not Detected"},
                                                         {3, "???"},
                                                         {4, "---"},
                                                         {5, "--"},
                                                         {6, "Charger Option Not Detected"}}));
  EXPECT_EQ(status.ChgPanelState, 2);
  // While nothing changes, nothing is rewritten.
  EXPECT_EQ(Written([&] { Readings(); }), Labels{});

  // A nonzero item 63 makes the charger present, and the readings received before it now appear
  // together.
  EXPECT_EQ(Written([&] { rig.Item(63, 3); }), (Labels{{0, "8.00"},
                                                       {1, "+++"},
                                                       {2, "Max Charging"},
                                                       {3, "SLA"},
                                                       {4, "___"},
                                                       {5, "125.0"},
                                                       {6, "Max Charging"}}));
  EXPECT_EQ(status.ChgPanelState, 0);
  // A battery voltage is 5 V plus 4 mV a count, so 500 is 7.0 and 250 is 6.0. The supply counts 20
  // mV, so 651 is 13.02 V, and the current 0.25 mA, so 3 shows as 0.8.
  EXPECT_EQ(Written([&] { rig.Item(59, 500); }), (Labels{{1, "7.0"}}));
  EXPECT_EQ(Written([&] { rig.Item(60, 250); }), (Labels{{4, "6.0"}}));
  EXPECT_EQ(Written([&] { rig.Item(61, 3); }), (Labels{{5, "0.8"}}));
  EXPECT_EQ(Written([&] { rig.Item(58, 651); }), (Labels{{0, "13.02"}}));
  EXPECT_EQ(Written([&] { rig.Item(62, 0x0123); }),
            (Labels{{2, "Max Charging"}, {3, "Li-Ion"}, {6, "V Hold Charging"}}));
  // Codes outside the known ones still get a text: external state 5 is shown by its number, and
  // battery type 0 as question marks.
  EXPECT_EQ(Written([&] { rig.Item(62, 0x0005); }),
            (Labels{{2, "Initialize"}, {3, "??"}, {6, "State 5"}}));
  EXPECT_EQ(Written([&] { rig.Item(62, 0x0730); }),
            (Labels{{2, "Error 7"}, {3, "Err"}, {6, "Reset"}}));

  // Without option data: the no-communication texts, once.
  EXPECT_EQ(Written([&] { rig.Item(59, 600, true); }), (Labels{{0, "---"},
                                                               {1, "---"},
                                                               {2, "No Communication"},
                                                               {3, "???"},
                                                               {4, "---"},
                                                               {5, "--"},
                                                               {6, "No Communication"}}));
  EXPECT_EQ(status.ChgPanelState, 1);
  EXPECT_EQ(Written([&] { rig.Item(60, 700, true); }), Labels{});
}

// The supply counts as the source only when it is more than 0.2 V above the internal battery.
// While the battery is the source, label 9 says so and does not show the charge state.
TEST_F(ChargerPanelsTest, StatusPanelPowerSourceAndStates) {
  dialog.Frame1Visible = true;
  EXPECT_EQ(Written([&] { rig.FeedFrames(1); }), (Labels{{7, "Ext. +12V Assumed"},
                                                         {8, "---"},
                                                         {9, "No Charger Detected"},
                                                         {10, "---"},
                                                         {11, "No Charger Detected"}}));
  Readings();
  // A respiration module of revision 20 carries the charger.
  EXPECT_EQ(Written([&] { rig.Item(49, Pair(0, 20)); }), (Labels{{7, "Internal Battery"},
                                                                 {8, "+++"},
                                                                 {9, "In Use (discharging)"},
                                                                 {10, "___"},
                                                                 {11, "Charging, Step 1"}}));
  EXPECT_EQ(Written([&] { rig.Item(59, 500); }),
            (Labels{{8, "7.0"},
                    {7, "External +12v Power Supply"},
                    {9, "Charging"}})); // 8.00 V is above 7.0 + 0.2
  // 350 counts are 7.00 V, below the 7.2 V needed beside a 7.0 V battery, so the source changes
  // back.
  EXPECT_EQ(Written([&] { rig.Item(58, 350); }),
            (Labels{{7, "Internal Battery"}, {9, "In Use (discharging)"}}));
  EXPECT_EQ(Written([&] { rig.Item(60, 400); }), (Labels{{10, "6.6"}}));
  // This panel has no label for the charge current, so item 61 writes nothing.
  EXPECT_EQ(Written([&] { rig.Item(61, 40); }), Labels{});
  // Internal state 3 is not shown because the battery is still the source; external state 7 reads
  // as no battery.
  EXPECT_EQ(Written([&] { rig.Item(62, 0x0307); }),
            (Labels{{7, "Internal Battery"}, {9, "In Use (discharging)"}, {11, "No Battery"}}));
  EXPECT_EQ(Written([&] { rig.Item(58, 500, true); }), (Labels{{7, "No Communication"},
                                                               {8, "---"},
                                                               {9, "No Communication"},
                                                               {10, "---"},
                                                               {11, "No Communication"}}));
  EXPECT_EQ(Written([&] { rig.Item(59, 501, true); }), Labels{});
}

// The write counter is checked because even rewriting the same text would count.
TEST_F(ChargerPanelsTest, HiddenPanelsAreNotWritten) {
  Readings();
  rig.Item(63, 1);
  EXPECT_EQ(dialog.ValWrites, 0);
}

TEST_F(ChargerPanelsTest, TheBoxSwitchRewritesTheInternalBatteryTables) {
  ChargerTableService& tables = rig.driver.Charger.TableService;
  // The table service has to be the current charger target when item 1 arrives, since that is what
  // rewrites the texts. The logging dialog takes its place only to record what the panels show.
  rig.services.Charger = &tables;
  rig.Item(1, Pair(9, 1)); // laboratory box
  EXPECT_EQ(status.IntChgStateText[4], QStringLiteral("CHECK BATTERY SWITCH"));
  EXPECT_EQ(status.IntBattStatusText[4], QStringLiteral("CHECK BATTERY SWITCH"));

  // What the panels then show for internal state 4 (the dialog shows one panel at a time).
  rig.services.Charger = &dialog;
  dialog.Frame0Visible = true;
  // The internal battery reads 5.4 V here, so 14 V makes the supply the source. Otherwise label 9
  // would show the battery in use and not the text for state 4.
  rig.Item(58, 700); // 14 V: the supply runs the module
  rig.Item(59, 100);
  rig.Item(62, 0x0411);
  rig.Item(63, 2);
  EXPECT_EQ(dialog.Val[2], QStringLiteral("CHECK BATTERY SWITCH"));
  dialog.Frame0Visible = false;
  dialog.Frame1Visible = true;
  // Only the external digit changes, from 1 to 2; the internal state stays 4 for the second panel.
  rig.Item(62, 0x0412);
  EXPECT_EQ(dialog.Val[9], QStringLiteral("CHECK BATTERY SWITCH"));

  rig.services.Charger = &tables;
  // The high byte of item 1 picks the box. Going back must restore both tables, whose standard
  // wordings differ.
  rig.Item(1, Pair(9, 0)); // standard box
  EXPECT_EQ(status.IntChgStateText[4], QStringLiteral("Slow Charge for Low V"));
  EXPECT_EQ(status.IntBattStatusText[4], QStringLiteral("Slow Charge Rate for Low V"));
}

// 1023 and 0 are markers and not voltages; 1022 is the highest real reading, 9.088 V shown as 9.1.
// A charger is present if slot 73 is at least 20 or slot 63 is not 0, and either is enough.
TEST(ChargerReadingTest, VoltageTextAndPresence) {
  EXPECT_EQ(ChargerReading::VoltageText(1023), QStringLiteral("+++"));
  EXPECT_EQ(ChargerReading::VoltageText(0), QStringLiteral("___"));
  EXPECT_EQ(ChargerReading::VoltageText(500), QStringLiteral("7.0"));
  EXPECT_EQ(ChargerReading::VoltageText(1022), QStringLiteral("9.1"));
  SlowData slow;
  EXPECT_FALSE(ChargerReading::Present(slow));
  slow.SlowValue[73] = 19;
  EXPECT_FALSE(ChargerReading::Present(slow));
  slow.SlowValue[73] = 20;
  EXPECT_TRUE(ChargerReading::Present(slow));
  slow.SlowValue[73] = 0;
  slow.SlowValue[63] = 1;
  EXPECT_TRUE(ChargerReading::Present(slow));
}

} // namespace
