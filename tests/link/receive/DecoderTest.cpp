// Samples, status, the IBP correction, refresh-only stops, aux latches, auto-event edges,
// the box switch, the NIBP items, and the beat and breath symbols.
#include "tests/link/receive/DecoderFixture.h"

namespace {

using testpkt::Build;
using testpkt::Fields;

// -1 means nothing has been received yet; the items in the list below start at 0 instead. Both
// bad-data flags start set, so no sample counts as good until a packet clears them.
TEST_F(DecoderTest, StartValues) {
  EXPECT_EQ(dec.ECGSample, -1);
  EXPECT_EQ(dec.StatusWord, 0);
  EXPECT_TRUE(dec.BadEData);
  EXPECT_TRUE(dec.BadRData);
  EXPECT_EQ(dec.UserBP3Sample, 0);
  EXPECT_EQ(dec.IBP1Sample, -1);
  EXPECT_EQ(dec.MavoSample, -1);
  for (int i = 0; i < 82; ++i) {
    const bool zero = QList<int>{0,  1,  9,  10, 12, 28, 34, 35, 42, 43, 49, 55, 56,
                                 62, 63, 66, 67, 68, 69, 70, 71, 72, 73, 74, 76}
                          .contains(i);
    EXPECT_EQ(Value(i), zero ? 0 : -1) << i;
  }
  // Items 0 to 63 have both a raw word and a trend cell. The raw words start at -1 even where the
  // item itself starts at 0, and trend row 2047 repeats the items' start values.
  for (int w = 0; w < 64; ++w) {
    EXPECT_EQ(state.slow.SlowRawWord[w], -1);
    EXPECT_EQ(state.slow.Trend.At(2047)[w], Value(w)) << w;
  }
}

// The sample has ten bits: the low seven of byte 0, whose top bit is the sync mark, and three more
// from the low end of byte 1. 512 is subtracted, so all bits clear gives -512 and 127 + 7 * 128 =
// 1023 gives 511.
TEST_F(DecoderTest, EcgExtremes) {
  ModulePacket p = testpkt::Phase(0);
  p[0] = 0x80;
  p[1] = 0x00;
  Feed(p);
  EXPECT_EQ(dec.ECGSample, -512);
  p[0] = 0xFF;
  p[1] = 0x07;
  Feed(p);
  EXPECT_EQ(dec.ECGSample, 511);
}

// Byte 1 is shared. Its low three bits go to the ECG sample and its bits 3 to 6 to the top of the
// status word, so 0x7F there adds 0x78 to the status and 7 * 128 to the sample. Bytes 2 and 3 fill
// the rest of the status word.
TEST_F(DecoderTest, StatusWordPhaseAndBadDataFlags) {
  ModulePacket p = testpkt::Phase(2);
  p[1] = 0x78 | 0x07;
  p[2] = 0x7F;
  p[3] = 0x7F;
  // The mask clears bits 2 and 3 of byte 4 before bit 2 is set, so of the two bad-data flags just
  // the ECG one is raised, while the phase in the same byte stays as built.
  p[4] = static_cast<std::uint8_t>((p[4] & 0x73) | 0x04);
  Feed(p);
  EXPECT_EQ(dec.StatusWord, 0x787F7F);
  EXPECT_EQ(dec.PacketPhase, 2);
  EXPECT_EQ(dec.ECGSample, 7 * 128 - 512);
  EXPECT_TRUE(dec.BadEData);
  EXPECT_FALSE(dec.BadRData);
  Fields f;
  f.badR = true;
  Feed(Build(f));
  EXPECT_FALSE(dec.BadEData);
  EXPECT_TRUE(dec.BadRData);
}

// The same packet fields carry different signals in different phases: pressure A is IBP1 in phases
// 0 and 2 but IBP2 in phase 1, and the 14-bit word is CO2 in phase 0 but the user respiration in
// phase 1. A sample must therefore survive the packets of the other phases unchanged.
TEST_F(DecoderTest, SamplesByPhaseAreKeptUntilTheirPhaseReturns) {
  Fields f;
  f.phase = 0;
  f.pressureA = 300;
  f.bp3 = 500;
  f.word = 12345;
  Feed(Build(f));
  EXPECT_EQ(dec.IBP1Sample, 300);
  EXPECT_EQ(dec.UserBP3Sample, 500);
  EXPECT_EQ(dec.BP3Sample, 500);
  EXPECT_EQ(dec.CO2Sample, 12345);

  f = {};
  f.phase = 1;
  f.pressureA = 200;
  f.pleth = 100;
  // The byte carries the sample with an offset of 63, so 0 decodes to -63.
  f.zilraByte = 0;
  f.word = 16383;
  Feed(Build(f));
  EXPECT_EQ(dec.IBP2Sample, 200);
  EXPECT_EQ(dec.PlethSample, 100);
  EXPECT_EQ(dec.ZilraSample, -63);
  EXPECT_EQ(dec.UserRespSample, 16383);
  EXPECT_EQ(dec.UserRespRunMax, 16383);
  EXPECT_EQ(dec.IBP1Sample, 300);
  EXPECT_EQ(dec.CO2Sample, 12345);

  f = {};
  f.phase = 2;
  f.pressureA = 1023;
  f.bp3 = 0;
  // The same offset of 63 applies here: 127 - 63 = 64.
  f.mavoByte = 127;
  ModulePacket p = Build(f);
  p[7] |= 0x0F; // not used in even phases
  p[9] = 0x55;  // not used in phase 2
  Feed(p);
  EXPECT_EQ(dec.IBP1Sample, 1023);
  EXPECT_EQ(dec.UserBP3Sample, 0);
  EXPECT_EQ(dec.MavoSample, 64);
  EXPECT_EQ(dec.CO2Sample, 12345);
  EXPECT_EQ(dec.UserRespSample, 16383);

  f = {};
  f.phase = 1;
  // A much smaller sample follows, so a maximum that was merely overwritten by the latest value
  // would show up as 5.
  f.word = 5;
  Feed(Build(f));
  EXPECT_EQ(dec.UserRespRunMax, 16383); // the running maximum stays
}

// One raw pressure, the calibration factor in force, and the integer the corrected channels must
// hold.
struct IbpCase {
  float factor;
  int raw;
  int expected;
};

class IbpCorrection : public DecoderTest, public ::testing::WithParamInterface<IbpCase> {};

// The factor scales the distance from 90, so 90 itself is a fixed point: corrected = (raw - 90) *
// factor + 90. The result is floored at 0 and rounded to the nearest integer, with halves going to
// the even one. The same rule is checked for IBP1 and BP3 in phase 0 and for IBP2 in phase 1.
TEST_P(IbpCorrection, AppliesTheFactorInSinglePrecision) {
  state.settings.IBPCalFactor = GetParam().factor;
  Fields f;
  f.phase = 0;
  f.pressureA = GetParam().raw;
  f.bp3 = GetParam().raw;
  Feed(Build(f));
  EXPECT_EQ(dec.IBP1Sample, GetParam().expected);
  EXPECT_EQ(dec.BP3Sample, GetParam().expected);
  EXPECT_EQ(dec.UserBP3Sample, GetParam().raw); // never corrected
  f.phase = 1;
  Feed(Build(f));
  EXPECT_EQ(dec.IBP2Sample, GetParam().expected);
}

// Worked: factor 5 and raw 1023 give 933 * 5 + 90 = 4755, so there is no cap at the ten-bit range;
// factor 0.5 and raw 0 give -45 + 90 = 45. 0.7f lies slightly below 0.7: in float the product
// rounds up onto the exact half, in double it stays just under it, so changing the precision of
// the arithmetic changes the result in the last two cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, IbpCorrection,
    ::testing::Values(IbpCase{1.0f, 90, 90}, IbpCase{5.0f, 90, 90}, IbpCase{0.5f, 90, 90},
                      IbpCase{2.0f, 0, 0}, // -90 floors at 0
                      IbpCase{1.0f, 0, 0}, IbpCase{0.5f, 0, 45}, IbpCase{5.0f, 1023, 4755},
                      IbpCase{1.5f, 91, 92},  // 91.5: the even neighbour
                      IbpCase{1.5f, 93, 94},  // 94.5: the even neighbour
                      IbpCase{0.7f, 95, 94},  // float gives 93.5 (double would give 93)
                      IbpCase{0.7f, 135, 122} // float gives 121.5 (double would give 121)
                      ));

// With both flags set, decoding ends once the pressures are stored: the CO2 word, the heart symbol
// and the slow items keep their old values. The windows are switched on and the beat bit is sent
// so that the heart would fill if decoding went further.
TEST_F(DecoderTest, CardioRefreshStopsAfterThePressures) {
  state.session.RetrocamMode = true;
  state.session.CardioRefreshOnly = true;
  state.settings.CardioGateWindow = true;
  state.settings.ECGWindow = true;
  Fields f;
  f.phase = 0;
  f.pressureA = 150;
  f.word = 99;
  f.status = 0x80000;
  Feed(Build(f));
  EXPECT_EQ(dec.IBP1Sample, 150);
  EXPECT_EQ(dec.CO2Sample, -1);
  EXPECT_FALSE(dec.ImageHeartFilledVisible);
  FeedSlow(5, 1, 1);
  EXPECT_EQ(Value(5), -1);
  EXPECT_EQ(CurrentId(), 0);
  // Outside playback the flag means nothing.
  state.session.RetrocamMode = false;
  // The same packet as before is now decoded to the end, which shows that the flags held it back
  // and not its content.
  Feed(Build(f));
  EXPECT_EQ(dec.CO2Sample, 99);
}

// This stop comes later than the cardiac one, after the respiratory samples, but still ahead of
// the lung symbol and the slow items. Bit 0x800 is the Zilra gate, which would fill the lung with
// these two windows open.
TEST_F(DecoderTest, RespRefreshStopsAfterTheRespiratorySamples) {
  state.session.RetrocamMode = true;
  state.session.RespRefreshOnly = true;
  state.settings.RespGateWindow = true;
  state.settings.ZilraWindow = true;
  Fields f;
  f.phase = 1;
  f.zilraByte = 70;
  f.status = 0x800;
  Feed(Build(f));
  // 70 - 63 = 7, the offset of 63 again.
  EXPECT_EQ(dec.ZilraSample, 7);
  EXPECT_FALSE(dec.ImageLungFilledVisible);
  FeedSlow(5, 1, 1);
  EXPECT_EQ(Value(5), -1);
  EXPECT_EQ(state.slow.SlowRawWord[5], -1);
}

// Aux inputs and the composed flag word of item 9.
TEST_F(DecoderTest, AuxInputsMoveWithTheQuomarRevision) {
  // Before any revision has arrived the old bits apply: 0x400 for the TTL input and 0x200 for the
  // fiber-optic one. The new pair is 0x200000 and 0x100000.
  FeedStatus(0x400);
  EXPECT_TRUE(dec.AuxInputNow);
  EXPECT_FALSE(dec.FOAuxInputNow);
  FeedStatus(0x200000);
  EXPECT_FALSE(dec.AuxInputNow);
  FeedSlow(10, 30, 24); // revision 24: still the old bits
  FeedStatus(0x200);
  EXPECT_TRUE(dec.FOAuxInputNow);
  // The second byte of item 10 is the revision, and 25 is the first value tested that moves the
  // inputs. From here the old bits must be ignored, or both inputs would read as set in the next
  // packet.
  FeedSlow(10, 30, 25);
  FeedStatus(0x200 | 0x400);
  EXPECT_FALSE(dec.FOAuxInputNow);
  EXPECT_FALSE(dec.AuxInputNow);
  FeedStatus(0x100000 | 0x200000);
  EXPECT_TRUE(dec.FOAuxInputNow);
  EXPECT_TRUE(dec.AuxInputNow);
}

// One input's course between two items 9 and the latch bit expected in the second. A clear input
// reports 1 if it was seen set in that time; a set input reports 1 if it was not seen clear. A
// change in between thus shows as the opposite of the present level.
struct LatchCase {
  const char* name;
  bool before;  // the input's level through the packets between two items 9
  int pulse;    // packets at the other level in the middle
  bool atItem9; // the level at the second item 9
  bool bitSet;  // the latch bit reported
};

class AuxLatch : public DecoderTest, public ::testing::WithParamInterface<LatchCase> {
protected:
  // Feeds the pattern on one input and returns the composed word of the second item 9.
  int Compose(std::int32_t bit) {
    // The first item 9 ends whatever interval ran before it and starts the measured one. Its own
    // level counts as seen in the new interval, so it must match the level fed next.
    FeedSlow(9, 0, 0x01, GetParam().before ? bit : 0);
    for (int i = 0; i < 20; ++i)
      FeedStatus(GetParam().before ? bit : 0);
    for (int i = 0; i < GetParam().pulse; ++i)
      FeedStatus(GetParam().before ? 0 : bit);
    for (int i = 0; i < 20; ++i)
      FeedStatus(GetParam().atItem9 ? bit : 0);
    // The low flags are sent as 0x01 so that a test can tell them apart from the latch bits added
    // to the same word.
    FeedSlow(9, 0, 0x01, GetParam().atItem9 ? bit : 0);
    return Value(9);
  }
};

// The TTL input stays clear in all these packets, so bit 9 must stay 0 along with the untouched
// flags. The trend cell has to hold the composed word, not the one received.
TEST_P(AuxLatch, FiberOpticInputIsBit8) {
  const int x = Compose(0x200);
  EXPECT_EQ((x & 0x100) != 0, GetParam().bitSet);
  EXPECT_EQ(x & 0x27F, 0x01); // flags kept, bit 7 clear
  EXPECT_EQ(Cell(9), x);
}

// The mirror case: the fiber-optic input stays clear, so bit 8 must be 0 whatever the TTL input
// does.
TEST_P(AuxLatch, TtlInputIsBit9) {
  const int x = Compose(0x400);
  EXPECT_EQ((x & 0x200) != 0, GetParam().bitSet);
  EXPECT_EQ(x & 0x17F, 0x01);
}

// In the pulse case the input is clear at the end but was seen set, so 1 is reported. In the dip
// case it is set at the end but was seen clear, so 0 is reported. A reading of the final level
// alone would give the opposite in both.
INSTANTIATE_TEST_SUITE_P(Patterns, AuxLatch,
                         ::testing::Values(LatchCase{"SteadyClear", false, 0, false, false},
                                           LatchCase{"SteadySet", true, 0, true, true},
                                           LatchCase{"PulseClearAgainAtItem9", false, 10, false,
                                                     true},
                                           LatchCase{"DipInSteadySet", true, 10, true, false},
                                           LatchCase{"RoseAndStaysSet", false, 0, true, false},
                                           LatchCase{"FellAndStaysClear", true, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 0x600 sets both inputs at once. Right after the start neither counts as seen clear, so the first
// item already reports both latches and, with them, bit 7.
TEST_F(DecoderTest, Bit7OnlyWhenBothLatchesAreSet) {
  FeedSlow(9, 0, 0x1F, 0x600);
  EXPECT_EQ(Value(9), 0x1F | 0x80 | 0x100 | 0x200);
  FeedSlow(9, 0, 0x1F, 0x400);
  // The fiber-optic input was set at the previous item and is clear now: seen both ways.
  EXPECT_EQ(Value(9), 0x1F | 0x100 | 0x200 | 0x80);
  // The interval now begins with the fiber-optic input clear and it stays clear, so bit 8 goes and
  // takes bit 7 with it; the TTL input has been set all along and keeps bit 9.
  FeedSlow(9, 0, 0x1F, 0x400);
  EXPECT_EQ(Value(9), 0x1F | 0x200);
}

// Auto events.
TEST_F(DecoderTest, AutoEventOnTheChosenEdgeOfTheChosenInput) {
  struct Case {
    int source;
    int edge;
    std::int32_t bit;
  };
  // Source 0 is the TTL input and source 1 the fiber-optic one. The chosen input rises once and
  // falls once in each round, so a count of 1 means that one of the two edges is reported;
  // reporting both would give 2, and repeating an event while the level holds would give more.
  for (Case c : {Case{0, 0, 0x400}, Case{0, 1, 0x400}, Case{1, 0, 0x200}, Case{1, 1, 0x200}}) {
    hooks.Log.clear();
    state.settings.AEenabled = true;
    state.settings.AEsource = static_cast<std::int16_t>(c.source);
    state.settings.AEedge = static_cast<std::int16_t>(c.edge);
    const std::int32_t other = c.bit == 0x400 ? 0x200 : 0x400;
    FeedStatus(0);
    FeedStatus(other); // the other input moves nothing
    FeedStatus(0);
    FeedStatus(c.bit); // rising
    FeedStatus(c.bit);
    FeedStatus(0); // falling
    FeedStatus(0);
    EXPECT_EQ(hooks.Log.filter(QStringLiteral("AutoEvent")).size(), 1) << c.source << " " << c.edge;
  }
}

// The input's last level is followed even while auto events are off. Otherwise the first packet
// after switching on would be compared with an outdated level and report an edge that happened
// earlier.
TEST_F(DecoderTest, SwitchingAutoEventsOnReportsNoPastEdge) {
  state.settings.AEenabled = false;
  FeedStatus(0);
  FeedStatus(0x400); // rises while auto events are off
  state.settings.AEenabled = true;
  FeedStatus(0x400);
  EXPECT_TRUE(hooks.Log.filter(QStringLiteral("AutoEvent")).isEmpty());
  // Down and up again gives exactly one event, so events do work once there is a real edge after
  // switching on.
  FeedStatus(0);
  FeedStatus(0x400);
  EXPECT_EQ(hooks.Log.filter(QStringLiteral("AutoEvent")).size(), 1);
}

TEST_F(DecoderTest, NoAutoEventsInPlayback) {
  state.settings.AEenabled = true;
  state.session.RetrocamMode = true;
  FeedStatus(0);
  FeedStatus(0x400);
  EXPECT_TRUE(hooks.Log.filter(QStringLiteral("AutoEvent")).isEmpty());
}

// Laboratory and standard box.
TEST_F(DecoderTest, BriselRevisionZeroSwitchesNothing) {
  sysInfo.Loaded = true;
  // The first byte of item 1 is the revision and bit 0 of the second selects the laboratory box.
  // With revision 0 that bit is not acted on, although the flag byte is still stored as item 67.
  FeedSlow(1, 0, 1);
  EXPECT_FALSE(dec.LabSystem);
  EXPECT_FALSE(dec.StdBoxSeen);
  EXPECT_TRUE(hooks.Caption.isEmpty());
  EXPECT_TRUE(sysInfo.Log.isEmpty());
  EXPECT_EQ(Value(67), 1);
}

// Bit 0 clear in the flags means the standard box. On the switch the window caption, the charger's
// captions and visibility, the battery message and the system information dialog all change
// together; item 73 decides whether the captions name a Resp/IBP or an IBP module.
TEST_F(DecoderTest, StandardBoxSwitch) {
  sysInfo.Loaded = true;
  state.slow.SlowValue[73] = 15; // a resp module
  FeedSlow(1, 20, 0);
  EXPECT_TRUE(dec.StdBoxSeen);
  EXPECT_FALSE(dec.LabSystem);
  EXPECT_EQ(hooks.Caption, QStringLiteral("KOV PC Monitor") + QString(145, ' ') + "Calvenor");
  EXPECT_EQ(sysInfo.Log, QStringList({"LiskoorDunmel", "SetupForKOV"}));
  EXPECT_EQ(charger.Caption[13], "Resp/IBP Module Currently Powered By:");
  EXPECT_EQ(charger.Caption[14], "Resp/IBP Internal Battery Status:");
  EXPECT_TRUE(charger.ValVisible[10]);
  EXPECT_TRUE(charger.ValVisible[11]);
  EXPECT_TRUE(charger.ChgVisible[16]);
  EXPECT_TRUE(charger.ChgVisible[24]);
  EXPECT_EQ(messages.Text(StatusMsg::EcgBattery), "ECG Battery");
  EXPECT_EQ(charger.IntChg[4], "Slow Charge for Low V");
  EXPECT_EQ(charger.IntBatt[4], "Slow Charge Rate for Low V");
  EXPECT_EQ(Value(1), 20);
  // The same box again (flags changed) switches nothing more.
  hooks.Log.clear();
  sysInfo.Log.clear();
  // Flags 2 differ from 0 but leave bit 0 clear, so it is still the same box. The system
  // information layout is redone for the item, while the caption and the set-up call belong to the
  // switch itself and must not repeat.
  FeedSlow(1, 20, 2);
  EXPECT_FALSE(hooks.Log.contains("Caption"));
  EXPECT_EQ(sysInfo.Log, QStringList({"LiskoorDunmel"}));
}

// In playback the box is still recognised and the charger's captions follow it; just the main
// window's caption is left alone. Item 73 at 20 yields the IBP wording, against the Resp/IBP
// wording for 15.
TEST_F(DecoderTest, StandardBoxWithoutRespModuleAndInPlayback) {
  state.session.RetrocamMode = true;
  state.slow.SlowValue[73] = 20;
  FeedSlow(1, 20, 0);
  EXPECT_TRUE(dec.StdBoxSeen);
  EXPECT_TRUE(hooks.Caption.isEmpty()); // the caption stays in playback
  EXPECT_EQ(charger.Caption[13], "IBP Module Currently Powered By:");
  EXPECT_EQ(charger.Caption[14], "IBP Internal Battery Status:");
}

TEST_F(DecoderTest, LaboratoryBoxSwitchAndBack) {
  sysInfo.Loaded = true;
  FeedSlow(1, 20, 1);
  EXPECT_TRUE(dec.LabSystem);
  EXPECT_FALSE(dec.StdBoxSeen);
  EXPECT_EQ(hooks.Caption, QStringLiteral("KOV PC Monitor - Laboratory (Non-MRI) Version") +
                               QString(83, ' ') + "Calvenor");
  EXPECT_EQ(sysInfo.Log, QStringList({"LiskoorDunmel", "SetupForLAB"}));
  EXPECT_EQ(charger.Caption[13], "Lab System Box Currently Powered By:");
  EXPECT_EQ(charger.Caption[14], "Lab Box Internal Battery Status:");
  EXPECT_FALSE(charger.ValVisible[10]);
  EXPECT_FALSE(charger.ValVisible[11]);
  EXPECT_FALSE(charger.ChgVisible[16]);
  EXPECT_FALSE(charger.ChgVisible[24]);
  EXPECT_EQ(messages.Text(StatusMsg::EcgBattery), "ECG/T LOW Vpwr,");
  EXPECT_EQ(charger.IntChg[4], "CHECK BATTERY SWITCH");
  EXPECT_EQ(charger.IntBatt[4], "CHECK BATTERY SWITCH");

  // Going back must restore what the laboratory box changed, such as the battery message, and swap
  // the two flags so that one box at a time is in force.
  FeedSlow(1, 20, 0);
  EXPECT_TRUE(dec.StdBoxSeen);
  EXPECT_FALSE(dec.LabSystem);
  EXPECT_EQ(messages.Text(StatusMsg::EcgBattery), "ECG Battery");
  FeedSlow(1, 20, 1);
  EXPECT_TRUE(dec.LabSystem);
  // One caption for each of the three switches: laboratory, standard, laboratory.
  EXPECT_EQ(hooks.Log.filter("Caption").size(), 3);
}

// Finding the standard box while the alternative charger set is on puts the standard limits back
// and halts the charger: the running mode 2 is saved and the mode becomes 0. The non-standard
// values set here make sure the limits are really written.
TEST_F(DecoderTest, StandardChargerSetIsAppliedOnce) {
  Settings& s = state.settings;
  s.ChgAltSet = true;
  s.ChgMode = 2;
  s.ChgMaxV = 823;
  charger.Frame0Visible = true;
  MarkCommandSlots();
  FeedSlow(1, 20, 0);
  EXPECT_FALSE(s.ChgAltSet);
  EXPECT_FALSE(charger.Frame0Visible);
  EXPECT_TRUE(s.ChgHalted);
  EXPECT_EQ(s.ChgSavedMode, 2);
  EXPECT_EQ(s.ChgMode, 0);
  EXPECT_EQ(s.ChgMaxV, 625);
  EXPECT_EQ(s.ChgHoldV, 456);
  EXPECT_EQ(s.ChgRestartV, 350);
  EXPECT_EQ(s.ChgLowV, 25);
  EXPECT_EQ(s.ChgMaxI, 500);
  EXPECT_EQ(s.ChgMinI, 100);
  EXPECT_TRUE(s.ChgAutoSetPending);
  EXPECT_EQ(ReencodedCommands(),
            std::vector<std::uint8_t>({0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3}));
  // The expected slot is encoded from the settings as they are now. A slot encoded before the
  // settings were changed would still hold old values and fail here, so the order is settings
  // first, then encoding.
  for (std::uint8_t command = 0xCD; command <= 0xD3; ++command)
    EXPECT_EQ(Slot(command), EncodedNow(command)) << int(command);
  MarkCommandSlots();
  FeedSlow(1, 20, 2);
  EXPECT_TRUE(ReencodedCommands().empty());
}

// The charger is already halted, so its saved mode must not be overwritten by the present mode 0,
// or the mode to return to would be lost. As halting changes nothing, command 0xD3 is not encoded
// again; the limits still are.
TEST_F(DecoderTest, StandardChargerSetKeepsAHaltedChargersSavedMode) {
  Settings& s = state.settings;
  s.ChgAltSet = true;
  s.ChgHalted = true;
  s.ChgSavedMode = 1;
  s.ChgMode = 0;
  MarkCommandSlots();
  FeedSlow(1, 20, 0);
  EXPECT_EQ(s.ChgSavedMode, 1);
  EXPECT_EQ(ReencodedCommands(), std::vector<std::uint8_t>({0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2}));
}

// The standard limits belong to the standard box, so the laboratory box neither clears the
// alternative set nor touches a command slot.
TEST_F(DecoderTest, LaboratoryBoxLeavesTheChargerSetAlone) {
  state.settings.ChgAltSet = true;
  MarkCommandSlots();
  FeedSlow(1, 20, 1);
  EXPECT_TRUE(state.settings.ChgAltSet);
  EXPECT_TRUE(ReencodedCommands().empty());
}

TEST_F(DecoderTest, SysInfoLayoutAndPoxRepliesOnlyWhileTheirDialogsAreActive) {
  FeedSlow(49, 5, 10);
  EXPECT_TRUE(sysInfo.Log.isEmpty());
  sysInfo.Loaded = true;
  // The second byte of item 49 is kept as item 73. It is stored whether or not the dialog is
  // loaded; just the layout call waits for the dialog.
  FeedSlow(49, 5, 11);
  EXPECT_EQ(sysInfo.Log, QStringList({"LiskoorDunmel"}));
  EXPECT_EQ(Value(73), 11);

  FeedSlow(56, 3, 2);
  EXPECT_EQ(pox.RxTics, 0);
  state.settings.POXTestMode = true;
  // The stored item was 3 + 2 * 128 from the packet before, so 4 + 2 * 128 = 260 is a change and
  // counts as a reply. The identical packet after it is no change, which leaves the count at 1.
  FeedSlow(56, 4, 2);
  FeedSlow(56, 4, 2); // a repeat is not a new reply
  EXPECT_EQ(pox.RxTics, 1);
  EXPECT_EQ(Value(56), 4 + 256);
}

// NIBP items 77 to 80.
TEST_F(DecoderTest, NibpItemsComeFromTheChannelsOwnMeanAndPeriod) {
  // Channel 2 takes its mean from item 20 and its period from item 22. Full-scale values on
  // channel 1's items must leave 77 and 79 at -1.
  state.settings.NIBPChannel = 2;
  FeedSlow(15, 0x7F, 0x7F); // BP1 mean: not the NIBP channel
  FeedSlow(17, 0x7F, 0x7F);
  EXPECT_EQ(Value(77), -1);
  EXPECT_EQ(Value(79), -1);
  // The two items are split at different places: the mean after 8 bits into volume (77) and flow
  // (78), the period after 7 bits into items 79 and 80.
  const int mean = 0x2A * 256 + 0x34; // flow 0x2A, volume 0x34
  const int period = 0x15 * 128 + 0x33;
  Feed(testpkt::SlowValue(20, mean));
  EXPECT_EQ(Value(77), 0x34);
  EXPECT_EQ(Value(78), 0x2A);
  Feed(testpkt::SlowValue(22, period));
  EXPECT_EQ(Value(79), 0x33);
  EXPECT_EQ(Value(80), 0x15);
  // Mean of 16383: flow bits masked to 0x3F.
  Feed(testpkt::SlowValue(20, 16383));
  EXPECT_EQ(Value(77), 255);
  EXPECT_EQ(Value(78), 63);
  EXPECT_TRUE(nibp.Log.isEmpty());
}

// Each channel's own mean and period items, by arrival; the other channels' leave 77..80.
TEST_F(DecoderTest, NibpItemsFollowEachChannelsMeanAndPeriodItems) {
  struct Case {
    int channel;
    int mean;
    int period;
  };
  for (Case c : {Case{1, 15, 17}, Case{2, 20, 22}, Case{3, 25, 27}}) {
    // Reloading brings items 77 to 80 back to -1, so a value left by the previous channel cannot
    // pass for one of this channel.
    state.slow.Load();
    state.settings.NIBPChannel = static_cast<std::int16_t>(c.channel);
    for (int other : {15, 17, 20, 22, 25, 27})
      if (other != c.mean && other != c.period) Feed(testpkt::SlowValue(other, 0x1FFF));
    for (int i = 77; i <= 80; ++i)
      EXPECT_EQ(Value(i), -1) << c.channel << " " << i;
    Feed(testpkt::SlowValue(c.mean, 0x0F * 256 + 0xC8));   // flow 15, volume 200
    Feed(testpkt::SlowValue(c.period, 0x29 * 128 + 0x5A)); // revisions 41 and 90
    EXPECT_EQ(Value(77), 200) << c.channel;
    EXPECT_EQ(Value(78), 15) << c.channel;
    EXPECT_EQ(Value(79), 90) << c.channel;
    EXPECT_EQ(Value(80), 41) << c.channel;
  }
}

TEST_F(DecoderTest, NoNibpItemsWithoutNibpChannel) {
  FeedSlow(15, 1, 2);
  FeedSlow(17, 1, 2);
  // A marker of 1 in item 12 matches no channel either while no NIBP channel is chosen.
  FeedSlow(12, 1, 1);
  for (int i = 77; i <= 80; ++i)
    EXPECT_EQ(Value(i), -1);
}

// The low two bits of item 12's second byte are a marker naming a channel. When it changes to the
// NIBP channel, items 77 to 80 are rebuilt from the stored mean and period, and a dialog on show
// is told to update.
TEST_F(DecoderTest, NibpMarkerRefreshesItemsAndTheDialogOnItsChange) {
  state.settings.NIBPChannel = 1;
  nibp.Shown = true;
  state.slow.SlowValue[15] = 0x0155; // set directly: the marker takes stored values
  // 0x0101 is 257 = 2 * 128 + 1, so item 79 becomes 1 and item 80 becomes 2. The mean 0x0155
  // splits at 8 bits into 0x55 and 1.
  state.slow.SlowValue[17] = 0x0101;
  FeedSlow(12, 7, 2); // marker 2: not the channel
  EXPECT_EQ(Value(77), -1);
  EXPECT_TRUE(nibp.Log.isEmpty());
  // 1 | 4 is marker 1 with another status bit. The comparison uses the marker alone, but item 81
  // keeps the whole byte, 5.
  FeedSlow(12, 7, 1 | 4);
  EXPECT_EQ(Value(77), 0x55);
  EXPECT_EQ(Value(78), 1);
  EXPECT_EQ(Value(79), 1);
  EXPECT_EQ(Value(80), 2);
  EXPECT_EQ(Value(81), 5);
  EXPECT_EQ(nibp.Log, QStringList({"UpFlowVol", "UpRevs", "UpTchs"}));
  // The same marker again (other status bits): no refresh.
  nibp.Log.clear();
  state.slow.SlowValue[15] = 0x0166;
  FeedSlow(12, 7, 1 | 8);
  EXPECT_EQ(Value(77), 0x55);
  EXPECT_TRUE(nibp.Log.isEmpty());
  // Away and back: refreshed; a hidden dialog is not called.
  nibp.Shown = false;
  // Marker 0 in between makes the next 1 a change again, so the mean stored above, 0x0166, now
  // reaches item 77.
  FeedSlow(12, 7, 0);
  FeedSlow(12, 7, 1);
  EXPECT_EQ(Value(77), 0x66);
  EXPECT_TRUE(nibp.Log.isEmpty());
}

// The stored mean and period are still -1. The low parts come out as all ones, 255 and 127, but
// the high parts as 0, unlike a received mean of 16383, whose flow is 63.
TEST_F(DecoderTest, NibpMarkerWithNoMeanYetGivesNoneValues) {
  state.settings.NIBPChannel = 3;
  FeedSlow(12, 7, 3);
  EXPECT_EQ(Value(77), 255); // -1 read as a byte: none
  EXPECT_EQ(Value(78), 0);
  EXPECT_EQ(Value(79), 127);
  EXPECT_EQ(Value(80), 0);
}

// Beat and breath symbols.
class BeatTest : public DecoderTest {
protected:
  // The heart follows the beat bit 0x80000 when both windows are open. Without the ECG window it
  // follows a gate bit, and without the cardiac gate strip it is not shown.
  BeatTest() {
    state.settings.CardioGateWindow = true;
    state.settings.ECGWindow = true;
  }
  // n packets without the beat bit, then one with it.
  void BeatAfter(int n) {
    // Starting at 1 makes the beat the n-th packet, so n is the interval itself when the previous
    // packet was a beat.
    for (int i = 1; i < n; ++i)
      FeedStatus(0);
    FeedStatus(0x80000);
  }
  // Counts the packets up to and including the one that takes the heart down. The bound of 5000
  // ends the loop if the heart should stay up for good.
  int ShownFor() {
    int n = 0;
    while (dec.ImageHeartFilledVisible && n < 5000) {
      FeedStatus(0);
      ++n;
    }
    return n;
  }
};

TEST_F(BeatTest, FilledHeartStaysUpForAQuarterOfTheLastInterval) {
  FeedStatus(0x80000);
  struct Case {
    int interval;
    int up;
  };
  int fed = 0; // packets after the previous beat
  // A quarter of 1000 is 250, which is capped at 80; a quarter of 200 is 50 and stays below the
  // cap.
  for (Case c : {Case{1000, 80}, Case{200, 50}}) {
    for (; fed < c.interval - 1; ++fed)
      FeedStatus(0);
    // Cleared by hand so that finding it set afterwards proves that this beat set it.
    dec.BeatMarker = false;
    FeedStatus(0x80000);
    EXPECT_TRUE(dec.BeatMarker);
    EXPECT_EQ(dec.HeartSymbolCountdown, c.up);
    // Up on the beat's packet and the ones after it, down on the last.
    int up = 1;
    // 120 packets outlast the cap of 80, so the heart is down by the end. They also belong to the
    // next interval, which is why fed carries over and the loop above tops it up to 199 before the
    // second beat.
    for (fed = 0; fed < 120; ++fed) {
      FeedStatus(0);
      if (dec.ImageHeartFilledVisible) ++up;
    }
    EXPECT_EQ(up, c.up) << c.interval;
  }
}

// A beat is the rise of the bit, not its level. After ten more packets with the bit held, the
// countdown has run from 25 to 15 and the interval count stands at 10; a new beat would have
// restarted both.
TEST_F(BeatTest, HeldBeatBitIsOneBeat) {
  BeatAfter(100);
  EXPECT_EQ(dec.HeartSymbolCountdown, 25);
  for (int i = 0; i < 10; ++i)
    FeedStatus(0x80000);
  EXPECT_EQ(dec.HeartSymbolCountdown, 15);
  EXPECT_EQ(dec.BeatIntervalCount, 10);
}

// After a very long pause the symbol must get the full 80 packets. A count that wrapped would look
// like a short interval, or a negative one, and give a wrong countdown.
TEST_F(BeatTest, LongPauseSaturatesInsteadOfWrapping) {
  BeatAfter(1801); // one past the count's top
  EXPECT_EQ(dec.HeartSymbolCountdown, 80);
  EXPECT_EQ(ShownFor(), 80);
  EXPECT_FALSE(dec.ImageHeartFilledVisible);
}

TEST_F(BeatTest, BeatsBackToBackStillTakeTheHeartDown) {
  BeatAfter(100);
  ShownFor();
  FeedStatus(0x80000);
  FeedStatus(0);
  FeedStatus(0x80000); // interval 2: a quarter is 0
  // 2 / 4 is 0 in integers, so the countdown is raised to 1. That leaves the next packet a step in
  // which to take the heart down.
  EXPECT_EQ(dec.HeartSymbolCountdown, 1);
  EXPECT_TRUE(dec.ImageHeartFilledVisible);
  FeedStatus(0);
  EXPECT_FALSE(dec.ImageHeartFilledVisible);
}

// A beat with the sound off leaves a pending request. Once the sound is on, the next packet plays
// it even though it holds no beat, and playing it clears the request so it is not heard twice.
TEST_F(BeatTest, BeatSoundOnlyWhileSwitchedOnAndPendingUntilThen) {
  BeatAfter(100);
  EXPECT_TRUE(sound.Requests().empty());
  EXPECT_TRUE(dec.BeatSoundPending);
  state.settings.BeatSoundOn = true;
  FeedStatus(0);
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, "/prog/KOVbeep.wav");
  EXPECT_EQ(sound.Requests()[0].kind, SoundKind::NoInterrupt);
  EXPECT_FALSE(dec.BeatSoundPending);
  BeatAfter(100);
  EXPECT_EQ(sound.Requests().size(), 2u);
}

TEST_F(BeatTest, NoSymbolWithoutTheCardiacGateStrip) {
  state.settings.CardioGateWindow = false;
  state.settings.BeatSoundOn = true;
  BeatAfter(100);
  EXPECT_FALSE(dec.ImageHeartFilledVisible);
  EXPECT_TRUE(sound.Requests().empty());
}

// Shared by the heart and lung tests: the windows to open and the status bit that must then drive
// the symbol. The setup is a plain function pointer, so the lambdas in the tables cannot capture
// anything.
struct GateCase {
  const char* name;
  void (*setup)(Settings&);
  std::int32_t bit;
};

class HeartGate : public DecoderTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HeartGate, WithoutEcgWindowTheHeartFollowsOneGate) {
  state.settings.CardioGateWindow = true;
  state.settings.BeatSoundOn = true;
  hooks.CardioMask = 0x400;
  GetParam().setup(state.settings);
  // Sends the other status bits without the expected one. If the symbol listened to a second gate,
  // or to the wrong one, it would fill here.
  FeedStatus(0x7FFF7F & ~GetParam().bit & ~0x80000);
  EXPECT_FALSE(dec.ImageHeartFilledVisible);
  FeedStatus(GetParam().bit);
  EXPECT_TRUE(dec.ImageHeartFilledVisible);
  // The gate is held for a second packet, so a single sound shows that the rise triggers it and
  // not the level.
  FeedStatus(GetParam().bit);
  EXPECT_EQ(sound.Requests().size(), 1u);
  FeedStatus(0);
  EXPECT_FALSE(dec.ImageHeartFilledVisible);
}

// Several setups open more than one candidate to pin down the precedence: BP1 goes before BP2, and
// the user BP3 before the pulse oximeter. With no such window open, the mask of the gate strip's
// own source decides, here 0x400.
INSTANTIATE_TEST_SUITE_P(
    Sources, HeartGate,
    ::testing::Values(
        GateCase{"BP1",
                 [](Settings& s) { s.IBPWindow = s.BP1InIBPWindow = s.BP2InIBPWindow = true; },
                 0x1},
        GateCase{"BP2", [](Settings& s) { s.IBPWindow = s.BP2InIBPWindow = true; }, 0x2},
        GateCase{"BP3", [](Settings& s) { s.IBPWindow = s.BP3InIBPWindow = true; }, 0x4},
        GateCase{"UserBP3", [](Settings& s) { s.UserBP3Window = s.POXWindow = true; }, 0x4},
        GateCase{"Pox", [](Settings& s) { s.POXWindow = true; }, 0x20},
        GateCase{"GateStripSource", [](Settings&) {}, 0x400}),
    [](const auto& info) { return std::string(info.param.name); });

class LungGate : public DecoderTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LungGate, TheLungFollowsOneGate) {
  state.settings.RespGateWindow = true;
  state.settings.BreathSoundOn = true;
  hooks.RespMask = 0x200;
  GetParam().setup(state.settings);
  FeedStatus(0x7FFF7F & ~GetParam().bit);
  EXPECT_FALSE(dec.ImageLungFilledVisible);
  FeedStatus(GetParam().bit);
  EXPECT_TRUE(dec.ImageLungFilledVisible);
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, "/prog/KOVrBeep.wav");
  EXPECT_EQ(sound.Requests()[0].kind, SoundKind::NoInterrupt);
  FeedStatus(0);
  EXPECT_FALSE(dec.ImageLungFilledVisible);
}

// Precedence as the setups show it: Zilra before Mavo, Mavo before CO2, CO2 before the user
// respiration, and the gate strip's source when none of these windows is open.
INSTANTIATE_TEST_SUITE_P(
    Sources, LungGate,
    ::testing::Values(
        GateCase{"Zilra", [](Settings& s) { s.ZilraWindow = s.RespWindow = true; }, 0x800},
        GateCase{"Mavo", [](Settings& s) { s.RespWindow = s.CapnoWindow = true; }, 0x8},
        GateCase{"CO2", [](Settings& s) { s.CapnoWindow = s.UserRespWindow = true; }, 0x40},
        GateCase{"UserResp", [](Settings& s) { s.UserRespWindow = true; }, 0x10},
        GateCase{"GateStripSource", [](Settings&) {}, 0x200}),
    [](const auto& info) { return std::string(info.param.name); });

// The Zilra window and its gate bit are both there, but without the gate strip the lung must stay
// empty.
TEST_F(DecoderTest, NoLungWithoutTheRespiratoryGateStrip) {
  state.settings.ZilraWindow = true;
  FeedStatus(0x800);
  EXPECT_FALSE(dec.ImageLungFilledVisible);
}

} // namespace
