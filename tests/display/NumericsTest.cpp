// The numerics beside the windows: each slow item through the decoder and the driver into its
// label, under its window's condition, and the module capabilities and ambient pressure that
// ride on the same steps.
#include "display/CapnoText.h"
#include "link/ModuleCommands.h"
#include "tests/support/display/DisplayRig.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A slow item's value from its two 7-bit bytes.
constexpr int Pair(int b8, int b9) {
  // b9 is the high half: Pair(3, 16) is 16 * 128 + 3 = 2051. Both arguments must stay within
  // 0..127, or the halves run into each other.
  return b9 * 128 + b8;
}

// A rig that is already started, so tests change the settings afterwards and the next fed frame
// picks them up. Item feeds a single phase-3 frame, without the three frames that normally follow
// it.
struct NumericsRig : DisplayRig {
  NumericsRig() { Start(); }
  void Item(int id, int value) { Feed(PacketSpec{}.SlowItem(id, value).Build()); }
  MonitorNumerics& N() { return driver.Numerics; }
};

struct TextCase {
  const char* Name;
  std::function<void(Settings&)> Setup;
  std::vector<std::pair<int, int>> Items; // wire ID, value, in arrival order
  // The lambdas must spell out the reference return type. A deduced one would return a copy of the
  // label, and this function would then hand out a reference to a temporary.
  std::function<const LabelModel&(MonitorNumerics&)> Label;
  QString Expected;
};

TEST(NumericsTest, EachItemFormatsIntoItsLabel) {
  auto ibp = [](Settings& s) {
    s.IBPWindow = true;
    s.BP1InIBPWindow = s.BP2InIBPWindow = s.BP3InIBPWindow = true;
  };
  auto capno = [](int units) {
    // Captures units by value because the returned setup function runs long after capno has
    // returned.
    return [units](Settings& s) {
      s.CapnoWindow = true;
      s.CapnoUnitsIndex = static_cast<std::int16_t>(units);
    };
  };
  // The pressure rows fit (value - 90) / 3: 390 gives 100, 240 gives 50, and 1 gives -29.67, shown
  // as -30. The CO2 rows take hundredths of a percent at the initial pressure of 760.0 mmHg: 523
  // is 5.23 %, and 5.23 % of 760.0 is 39.7 mmHg.
  const std::vector<TextCase> cases = {
      {"BP1 systolic/diastolic",
       ibp,
       {{13, 390}, {14, 240}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPsys_diaDigits[0]; },
       "100/50"},
      {"systolic 0 blanks the pair",
       ibp,
       {{13, 390}, {14, 240}, {13, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPsys_diaDigits[0]; },
       "---/---"},
      {"systolic 1 is a value",
       ibp,
       {{14, 240}, {13, 1}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPsys_diaDigits[0]; },
       "-30/50"},
      {"BP2 pair on its own labels",
       ibp,
       {{18, 450}, {19, 300}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPsys_diaDigits[1]; },
       "120/70"},
      {"mean 300 at factor 1.5",
       [&](Settings& s) {
         ibp(s);
         // The factor applies after the offset is taken off: (300 - 90) / 3 is 70, and 70 * 1.5 is
         // 105.
         s.IBPCalFactor = 1.5f;
       },
       {{15, 300}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPmeanDigits[0]; },
       "105"},
      {"mean 0",
       ibp,
       {{25, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPmeanDigits[2]; },
       "---"},
      {"BP2 rate",
       ibp,
       {{21, 75}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPRateDigits[1]; },
       "75"},
      {"BP3 period 0",
       ibp,
       {{27, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ibp.LabelIBPperiodDigits[2]; },
       "---"},
      {"ECG rate in its layout's label",
       [](Settings& s) {
         s.ECGWindow = true;
         // The layout number is also the index of the label that gets the rate, hence
         // LabelHRdigits[3] below.
         s.ECGLayout = 3;
       },
       {{5, 245}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ecg.LabelHRdigits[3]; },
       "245"},
      {"ECG period",
       [](Settings& s) {
         s.ECGWindow = true;
         // Layout 2 is used here because layout 3 has a rate label but no period label.
         s.ECGLayout = 2;
       },
       {{6, 1250}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ecg.LabelECGperiodDigits[2]; },
       "1250"},
      {"ECG period 0",
       [](Settings& s) { s.ECGWindow = true; },
       {{6, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Ecg.LabelECGperiodDigits[0]; },
       "---"},
      {"user BP3 rate",
       [](Settings& s) { s.UserBP3Window = true; },
       {{26, 88}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.UserBP3.LabelUserBP3Digits; },
       "88"},
      {"user BP3 period 0",
       [](Settings& s) { s.UserBP3Window = true; },
       {{27, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.UserBP3.LabelUserBP3PeriodDigits; },
       "---"},
      {"pulse rate",
       [](Settings& s) { s.POXWindow = true; },
       {{52, 410}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Pox.LabelPOXRdigits; },
       "410"},
      {"SpO2 0",
       [](Settings& s) { s.POXWindow = true; },
       {{51, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Pox.LabelSpO2digits; },
       "---"},
      {"pleth signal: the low five bits",
       [](Settings& s) { s.POXWindow = true; },
       {{54, Pair(0x67, 2)}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Pox.LabelPOXsig; },
       "7"},
      {"respiration rate",
       [](Settings& s) { s.RespWindow = true; },
       {{46, 60}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Resp.LabelRespRateDigits; },
       "60"},
      {"respiration period",
       [](Settings& s) { s.RespWindow = true; },
       {{47, 1234}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Resp.LabelRespPeriodDigits; },
       "1234"},
      {"gain 3",
       [](Settings& s) { s.RespWindow = true; },
       {{48, 3}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Resp.LabelRespGain; },
       "x24"},
      {"gain 15 reads its low three bits",
       [](Settings& s) { s.RespWindow = true; },
       {{48, 15}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Resp.LabelRespGain; },
       "x100"},
      {"Zilra rate",
       [](Settings& s) { s.ZilraWindow = true; },
       {{7, 22}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Zilra.LabelZilraRateDigits; },
       "22"},
      {"Zilra period 0",
       [](Settings& s) { s.ZilraWindow = true; },
       {{8, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Zilra.LabelZilraPeriodDigits; },
       "---"},
      {"EtCO2 in percent",
       capno(0),
       {{36, 523}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_EtCO2; },
       "5.23"},
      {"EtCO2 in mmHg",
       capno(1),
       {{36, 523}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_EtCO2; },
       "39.7"},
      {"EtCO2 in kPa",
       capno(2),
       {{36, 523}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_EtCO2; },
       "5.30"},
      {"an unknown unit reads percent",
       capno(7),
       {{36, 523}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_EtCO2; },
       "5.23"},
      {"inspired CO2 in mmHg",
       capno(1),
       {{37, 500}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_InspCO2; },
       "38.0"},
      {"inspired CO2 in kPa",
       capno(2),
       {{37, 500}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_InspCO2; },
       "5.07"},
      {"CO2 rate",
       capno(0),
       {{39, 31}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapnoRateDigits; },
       "31"},
      {"CO2 period",
       capno(0),
       {{40, 2500}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_prd; },
       "2500"},
      {"CO2 period 0",
       capno(0),
       {{40, 0}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.Capno.LabelCapno_prd; },
       "---"},
      {"user respiration rate",
       [](Settings& s) { s.UserRespWindow = true; },
       {{44, 15}},
       [](MonitorNumerics& n) -> const LabelModel& { return n.UserResp.LabelUserRespRateDigits; },
       "15"},
  };
  for (const TextCase& c : cases) {
    // All rows fail at the same EXPECT line, so the trace is what names the row.
    SCOPED_TRACE(c.Name);
    // A fresh rig for each row: values left by an earlier row could turn an item into an unchanged
    // repeat, which writes nothing.
    auto rig = std::make_unique<NumericsRig>();
    c.Setup(rig->state.settings);
    // Arrival order matters: in the second row the systolic 0 has to come after 390 to show that
    // it blanks a pair already displayed.
    for (const auto& [id, value] : c.Items)
      rig->Item(id, value);
    EXPECT_EQ(c.Label(rig->N()).Text, c.Expected);
  }
}

TEST(NumericsTest, ALabelIsWrittenOnItsItemsFrameAndTheThreeThatFollow) {
  NumericsRig rig;
  rig.state.settings.RespWindow = true;
  const LabelModel& rate = rig.N().Resp.LabelRespRateDigits;
  rig.Item(46, 20);
  // Revision counts the writes to the label, which the text cannot show when the same number is
  // written again.
  EXPECT_EQ(rate.Revision, 1u);
  rig.FeedFrames(3); // phases 0, 1, 2 keep the item
  EXPECT_EQ(rate.Revision, 4u);
  rig.FeedFrames(5); // phase 3 without a new item ends it
  EXPECT_EQ(rate.Revision, 4u);
  // The value is still 20, so the decoder reports nothing new and the count stays at 4.
  rig.Item(46, 20); // a repeat is no new item
  EXPECT_EQ(rate.Revision, 4u);
  EXPECT_EQ(rate.Text, QStringLiteral("20"));
}

TEST(NumericsTest, NothingIsWrittenWhileTheWindowOrTheChannelIsHidden) {
  NumericsRig rig;
  Settings& s = rig.state.settings;
  s.IBPWindow = true;
  s.BP2InIBPWindow = true; // BP1 and BP3 not shown
  s.ECGLayout = 3;
  // One item for each kind of numeric, all fed while the window or channel it belongs to is
  // hidden.
  for (const auto& [id, value] : std::vector<std::pair<int, int>>{{13, 390},
                                                                  {25, 300},
                                                                  {5, 80},
                                                                  {26, 50},
                                                                  {52, 400},
                                                                  {46, 30},
                                                                  {7, 20},
                                                                  {44, 12},
                                                                  {36, 500},
                                                                  {6, 500}})
    rig.Item(id, value);
  // The 700 below differs from the 500 fed while the window was hidden, so it counts as new and
  // the layout alone decides.
  s.ECGWindow = true;
  rig.Item(6, 700); // layout 3 has no period label
  MonitorNumerics& n = rig.N();
  // The period labels of the other three layouts are included, so a write that strays to a
  // neighbouring label would show.
  for (const LabelModel* label :
       {&n.Ibp.LabelIBPsys_diaDigits[0], &n.Ibp.LabelIBPmeanDigits[2], &n.Ecg.LabelHRdigits[0],
        &n.Ecg.LabelECGperiodDigits[0], &n.Ecg.LabelECGperiodDigits[1],
        &n.Ecg.LabelECGperiodDigits[2], &n.UserBP3.LabelUserBP3Digits, &n.Pox.LabelPOXRdigits,
        &n.Resp.LabelRespRateDigits, &n.Zilra.LabelZilraRateDigits,
        &n.UserResp.LabelUserRespRateDigits, &n.Capno.LabelCapno_EtCO2})
    EXPECT_EQ(label->Revision, 0u);
  rig.Item(18, 390); // the shown channel
  // A diastolic that has not arrived reads -30 and, unlike a systolic of 0, does not blank the
  // pair.
  EXPECT_EQ(n.Ibp.LabelIBPsys_diaDigits[1].Text, QStringLiteral("100/-30"));
}

TEST(NumericsTest, WithAManualScaleThePlethSignalOnlyColoursItsLabel) {
  NumericsRig rig;
  Settings& s = rig.state.settings;
  s.POXWindow = true;
  LabelModel& sig = rig.N().Pox.LabelPOXsig;
  rig.Item(54, 12);
  // From here the label shows the chosen scale, so the signal must no longer overwrite its text.
  s.POXManualScale = true;
  s.POXScale = 9;
  sig.SetText(QStringLiteral("9"));
  rig.Item(54, 10);
  // The signal of 10 lies above the scale of 9 and colours the label; a signal equal to the scale
  // turns it white again.
  EXPECT_EQ(sig.BackColor, 0x00FFFFu);
  rig.Item(54, 9);
  EXPECT_EQ(sig.BackColor, 0xFFFFFFu);
  EXPECT_EQ(sig.Text, QStringLiteral("9"));
}

TEST(NumericsTest, UserRespirationByDisplayMode) {
  NumericsRig rig;
  Settings& s = rig.state.settings;
  s.UserRespWindow = true;
  const LabelModel& rate = rig.N().UserResp.LabelUserRespRateDigits;
  const MessageLabelModel& period = rig.tick.Labels.LabelUserRespPeriodDigits;

  // Mode 0: rate and period; the period label is the tick's.
  rig.Item(45, 0);
  EXPECT_EQ(period.Text, QStringLiteral("---"));
  rig.Item(45, 3000);
  EXPECT_EQ(period.Text, QStringLiteral("3000"));

  // Mode 2: the decoder holds item 45 back; the tick writes the period label.
  s.UserRespSlowDisplay = 2;
  // Counts writes because a rewrite with an unchanged text would pass a comparison of the text
  // alone.
  const unsigned periodWrites = period.Revision;
  rig.Item(45, 2500);
  // Mode 2 holds back the period item only; the rate item still reaches its label.
  rig.Item(44, 14);
  EXPECT_EQ(period.Revision, periodWrites);
  EXPECT_EQ(rate.Text, QStringLiteral("14"));

  // Mode 1: the live value on every frame, whatever the item; 44 and 45 write nothing.
  s.UserRespSlowDisplay = 1;
  // The live value is (raw - zero) * units per count: (1063 - 63) * 1.0 = 1000.
  s.UserRespZero = 63;
  s.UserRespUnitsPerCount = 1.0f;
  PacketSpec live;
  live.Phase = 1;
  // 1063 splits into 39 in the low byte and 8 in the high byte, since 8 * 128 + 39 = 1063.
  live.B8 = 1063 & 0x7F;
  live.B9 = 1063 >> 7;
  rig.Feed(live.Build());
  EXPECT_EQ(rate.Text, QStringLiteral("1000"));
  const unsigned rateWrites = rate.Revision;
  rig.Item(45, 1500);
  PacketSpec other;
  other.Phase = 2;
  rig.Feed(other.Build());
  // Both later frames, phases 3 and 2, write the label again but keep the reading that phase 1
  // brought: their own bytes do not replace it.
  EXPECT_EQ(rate.Revision, rateWrites + 2);
  EXPECT_EQ(rate.Text, QStringLiteral("1000"));
  EXPECT_EQ(period.Text, QStringLiteral("3000"));
  // Rounded half to even: 2.5 units give 2, -2.5 give -2.
  s.UserRespUnitsPerCount = 0.5f;
  // With the zero at 63, 68 is 5 counts or 2.5 units, and 58 below is -5 counts or -2.5 units.
  // Rounding halves away from zero would give 3 and -3.
  live.B8 = 68;
  // Clears the 8 left over from 1063, which would otherwise add 1024 counts.
  live.B9 = 0;
  rig.Feed(live.Build());
  EXPECT_EQ(rate.Text, QStringLiteral("2"));
  live.B8 = 58;
  rig.Feed(live.Build());
  EXPECT_EQ(rate.Text, QStringLiteral("-2"));
}

// The pulse-oximeter control slot (33) as bytes: command 0xE1, the word's two 7-bit halves,
// the checksum.
CommandPacket PoxSlot(int word) {
  CommandPacket p = {0xE1, static_cast<std::uint8_t>(word & 0x7F),
                     static_cast<std::uint8_t>((word >> 7) & 0x7F), 0};
  // The sum is formed as an int and then cut to seven bits. For the word 0x3F25 the bytes are
  // 0xE1, 0x25 and 0x7E; they add up to 388, which leaves a checksum of 4.
  p[3] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) & 0x7F);
  return p;
}

// Walks the module revision down from 41 to 38. 41 allows both the manual scale and the
// respiration gate, 40 the scale only and 39 neither; whatever is lost must also leave the
// settings, the controls and the command word.
TEST(NumericsTest, PulseOximeterRevisionSwitchesTheScaleAndTheRespirationGate) {
  NumericsRig rig;
  Settings& s = rig.state.settings;
  LoggingPox pox;
  rig.services.Pox = &pox;
  s.POXWindow = true;
  PoxNumerics& p = rig.N().Pox;
  EXPECT_FALSE(p.cmdPOXscaleAutoManual.Visible); // until the module says it takes a scale

  rig.Item(55, 0); // no revision: nothing
  // An empty optional means that the dialog was never called, which differs from a call with
  // false.
  EXPECT_FALSE(pox.RespGatedVisible.has_value());

  s.CheckPOXrespGated = true;
  s.POXManualScale = true;
  s.POXScale = 5;
  rig.Item(55, 41);
  EXPECT_TRUE(s.POXScaleAvailable && s.PoxRespGateAvailable);
  EXPECT_TRUE(p.cmdPOXscaleAutoManual.Visible && p.LabelPOXauto.Visible);
  EXPECT_EQ(pox.RespGatedVisible, true);
  // The gate is still allowed, so the user's tick in the box must not be touched.
  EXPECT_FALSE(pox.RespGatedChecked.has_value());
  // The word carries the scale in its low part and adds 32 for the gate: 0x3F00 + 5 + 32 is
  // 0x3F25.
  EXPECT_EQ(rig.state.commands.XmitCmds[33], PoxSlot(0x3F00 + 5 + 32));

  rig.Item(55, 40); // the scale stays, the gate box goes
  EXPECT_TRUE(s.POXScaleAvailable);
  EXPECT_FALSE(s.PoxRespGateAvailable);
  EXPECT_TRUE(p.cmdPOXscaleAutoManual.Visible);
  EXPECT_EQ(pox.RespGatedChecked, false);
  EXPECT_EQ(pox.RespGatedVisible, false);
  EXPECT_FALSE(s.CheckPOXrespGated);
  // Losing the gate takes away just the 32; the manual scale of 5 is still sent.
  EXPECT_EQ(rig.state.commands.XmitCmds[33], PoxSlot(0x3F00 + 5));

  rig.Item(55, 39); // no manual scale either
  EXPECT_FALSE(s.POXScaleAvailable);
  EXPECT_FALSE(p.cmdPOXscaleAutoManual.Visible || p.LabelPOXauto.Visible);
  EXPECT_FALSE(s.POXManualScale);
  // Without a manual scale the 5 goes, and so does 0x2000, the difference between 0x3F00 and
  // 0x1F00.
  EXPECT_EQ(rig.state.commands.XmitCmds[33], PoxSlot(0x1F00));

  // The test menu owns the word and the slot.
  s.POXTestMode = true;
  s.POXWord = 0x1234;
  // A copy, so the comparison below sees any later write to the slot.
  const CommandPacket slot = rig.state.commands.XmitCmds[33];
  // 38 is a new value, so the item does arrive; test mode is what keeps the word and the slot as
  // they are.
  rig.Item(55, 38);
  EXPECT_EQ(s.POXWord, 0x1234);
  EXPECT_EQ(rig.state.commands.XmitCmds[33], slot);
}

TEST(NumericsTest, RespirationRevisionSwitchesTheGainHold) {
  NumericsRig rig;
  Settings& s = rig.state.settings;
  s.RespWindow = true;
  RespNumerics& r = rig.N().Resp;
  EXPECT_FALSE(r.cmdRespGainAutoHold.Visible);

  rig.Item(49, Pair(3, 16)); // revision 16 comes in the high byte (item 73)
  EXPECT_TRUE(s.RespGainHoldAvailable);
  EXPECT_TRUE(r.cmdRespGainAutoHold.Visible && r.LabelRespGainAutoHold.Visible &&
              r.LabelResp_Gain.Visible);

  // Puts the hold in use first, so that the older revision has something to withdraw.
  s.RespGainHold = true;
  r.LabelRespGainAutoHold.SetText(QStringLiteral("Hold"));
  const CommandTables before = rig.state.commands;
  rig.Item(49, Pair(3, 15));
  EXPECT_FALSE(s.RespGainHoldAvailable);
  EXPECT_FALSE(s.RespGainHold);
  EXPECT_FALSE(r.cmdRespGainAutoHold.Visible || r.LabelRespGainAutoHold.Visible ||
               r.LabelResp_Gain.Visible);
  EXPECT_EQ(r.LabelRespGainAutoHold.Text, QStringLiteral("Auto"));
  // Encodes into a copy of the state as it is now. If the driver has already sent the setup
  // without the hold, encoding it again changes no slot.
  MonitorState expected = rig.state;
  ModuleCommands::EncodeRespSetup(expected);
  EXPECT_EQ(rig.state.commands.XmitCmds, expected.commands.XmitCmds);
  // Shows that the loss of the hold really altered a command; the equality above could not tell if
  // nothing had needed changing.
  EXPECT_NE(rig.state.commands.XmitCmds, before.XmitCmds);

  // An old module seen again changes nothing more.
  const unsigned writes = r.LabelRespGainAutoHold.Revision;
  // The low byte goes from 3 to 4, so this is a new item, while the revision in the high byte is
  // still 15.
  rig.Item(49, Pair(4, 15));
  EXPECT_EQ(r.LabelRespGainAutoHold.Revision, writes);
}

TEST(CapnoTextTest, ByUnitAndForAnItemNotYetArrived) {
  struct Case {
    int Value, Units, AbsPress;
    const char* Text;
  };
  // Values are hundredths of a percent and pressures tenths of a mmHg: 5.00 % of 760.0 is 38.0
  // mmHg, or 5.07 kPa. 16383 is the largest value two 7-bit bytes can hold and 8799 the highest
  // pressure accepted. A value of 0 is a real reading; -1 stands for none yet.
  for (const Case& c : std::vector<Case>{{500, 0, 7600, "5.00"},
                                         {500, 1, 7600, "38.0"},
                                         {500, 2, 7600, "5.07"},
                                         {0, 1, 7600, "0.0"},
                                         {16383, 2, 8799, "192.19"}, // no overflow at the top
                                         {-1, 0, 7600, "---"},
                                         {-1, 1, 7600, "---"},
                                         {-1, 2, 7600, "---"}})
    EXPECT_EQ(CapnoValueText(c.Value, c.Units, c.AbsPress), QString::fromLatin1(c.Text))
        << c.Value << " " << c.Units;
}

class AmbientPressureTest : public ::testing::Test {
protected:
  AmbientPressureTest() {
    // The ambient pressure item is handled with the CO2 numerics, so their window has to be open.
    rig.state.settings.CapnoWindow = true;
    rig.services.AbsPress = &dialog;
  }
  void Item(int v, bool badR = false) {
    PacketSpec p;
    p.SlowItem(41, v);
    p.BadR = badR;
    rig.Feed(p.Build());
  }

  // Must stay above s and notice: members are initialised in declaration order, and both
  // references are bound into the rig.
  NumericsRig rig;
  LoggingAbsPress dialog;
  Settings& s = rig.state.settings;
  const LabelModel& notice = rig.N().Capno.LabelUsingManualAP;
};

TEST_F(AmbientPressureTest, OnlyReadingsInsideTheBoundsAreTaken) {
  EXPECT_EQ(s.AbsPress, 7600);
  EXPECT_FALSE(s.AbsPressValid);
  // The bounds themselves are refused; the nearest values inside them, 5501 and 8799, are taken
  // below.
  for (int v : {5500, 8800}) {
    Item(v);
    EXPECT_EQ(s.AbsPress, 7600) << v;
    EXPECT_FALSE(s.AbsPressValid);
  }
  Item(5501);
  EXPECT_EQ(s.AbsPress, 5501);
  EXPECT_TRUE(s.AbsPressValid);
  Item(8799);
  EXPECT_EQ(s.AbsPress, 8799);
  // 8000 is within the bounds, so the bad flag alone must keep it from replacing 8799.
  Item(8000, true); // without option data
  EXPECT_EQ(s.AbsPress, 8799);
  Item(8001);
  EXPECT_EQ(s.AbsPress, 8001);
  // The next CO2 numeric converts with it.
  s.CapnoUnitsIndex = 1;
  rig.Item(36, 500);
  // 5.00 % of 800.1 mmHg is 40.0; the initial 760.0 would have given 38.0.
  EXPECT_EQ(rig.N().Capno.LabelCapno_EtCO2.Text, QStringLiteral("40.0"));
}

TEST_F(AmbientPressureTest, TheSeventhBadReadingInARowEndsTheValidReading) {
  // The notice is not shown in percent, so the test needs a unit that depends on the pressure.
  s.CapnoUnitsIndex = 1;
  Item(7000);
  for (int i = 1; i <= 6; ++i) {
    // Alternating 9000 and 5000 makes each reading a new item, and shows that readings above and
    // below the bounds count in the same run.
    Item(i % 2 ? 9000 : 5000);
    EXPECT_TRUE(s.AbsPressValid) << i;
  }
  EXPECT_FALSE(notice.Visible);
  Item(9001);
  EXPECT_FALSE(s.AbsPressValid);
  // The last good reading stays in use for the conversion after it stops being valid.
  EXPECT_EQ(s.AbsPress, 7000);
  EXPECT_FALSE(notice.Visible); // the item that ended it shows no notice yet
  Item(9002);
  EXPECT_TRUE(notice.Visible);
  Item(7100);
  EXPECT_FALSE(notice.Visible);
  // One good reading ends the run completely, so it takes seven more bad ones to lose the valid
  // state again.
  EXPECT_EQ(rig.N().Capno.AbsPressStaleCount, 0);
}

TEST_F(AmbientPressureTest, InPercentNoNoticeAndTheOpenDialogShowsEveryReading) {
  Item(9000);
  EXPECT_FALSE(notice.Visible);
  EXPECT_TRUE(dialog.Texts.isEmpty());
  dialog.Shown = true;
  Item(7601);
  Item(5500);
  // The dialog shows tenths with one decimal. It gets 5500 too, although that reading is refused
  // as a pressure; the earlier 9000 is absent because the dialog was closed.
  EXPECT_EQ(dialog.Texts, (QStringList{"760.1", "550.0"}));
}

} // namespace
