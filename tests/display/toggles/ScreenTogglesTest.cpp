// The respiration gain Auto/Hold as the module's command slot 1 carries it, and the
// Celsius/Fahrenheit swap: every temperature label, the axis, and the trend that only stopped
// playback redraws at once.
#include "display/ScreenToggles.h"

#include "link/ModuleCommands.h"
#include "tests/support/display/TempWindowRig.h"

#include <gtest/gtest.h>

namespace {

using Slot = std::array<std::uint8_t, 4>;

// One row holds the settings behind slot 1 and the bytes wanted with the gain automatic and held,
// so a click is checked down to the command and not just by its flag.
struct GainCase {
  const char* name;
  std::int16_t respSource;
  bool invert;
  bool frozenPlayback; // neither freezing nor playback stops the button
  Slot autoSlot, holdSlot;
};

class GainAutoHold : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainAutoHold, EachClickSwapsTheCaptionAndRebuildsSlotOne) {
  const GainCase& c = GetParam();
  DisplayRig rig;
  Settings& s = rig.state.settings;
  s.RespGainHoldAvailable = true;
  s.RespSource = c.respSource;
  s.GateInvertResp = c.invert;
  rig.state.session.DisplayFrozen = c.frozenPlayback;
  rig.state.session.RetrocamMode = c.frozenPlayback;
  // Encoding once before any click shows that the automatic bytes are right to begin with and that
  // a fresh rig starts with the hold off.
  ModuleCommands::EncodeRespSetup(rig.state);
  ASSERT_EQ(rig.state.commands.XmitCmds[1], c.autoSlot);
  // A copy, not a reference, so a click that also changed slot 2 would show up against it.
  const Slot other = rig.state.commands.XmitCmds[2];

  ScreenToggles toggles(rig.state, rig.driver);
  LabelModel& caption = rig.driver.Numerics.Resp.LabelRespGainAutoHold;
  toggles.CmdRespGainAutoHoldClick();
  EXPECT_TRUE(s.RespGainHold);
  EXPECT_EQ(caption.Text, QStringLiteral("Hold"));
  EXPECT_EQ(rig.state.commands.XmitCmds[1], c.holdSlot);
  EXPECT_EQ(rig.state.commands.XmitCmds[2], other);

  toggles.CmdRespGainAutoHoldClick();
  EXPECT_FALSE(s.RespGainHold);
  EXPECT_EQ(caption.Text, QStringLiteral("Auto"));
  EXPECT_EQ(rig.state.commands.XmitCmds[1], c.autoSlot);
}

// Byte 1 carries the inversion as 1, source 1 as 4 and the hold as 8; byte 3 is the sum of the
// bytes before it AND 0x7F. Inverted and held: 1 + 8 = 0x09, and 0xC1 + 0x09 = 0xCA gives 0x4A.
// The names become part of the test names, so they must stay unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Slots, GainAutoHold,
    ::testing::Values(
        GainCase{"Inverted", 0, true, false, {0xC1, 0x01, 0x00, 0x42}, {0xC1, 0x09, 0x00, 0x4A}},
        GainCase{
            "SecondSource", 1, false, false, {0xC1, 0x04, 0x00, 0x45}, {0xC1, 0x0C, 0x00, 0x4D}},
        GainCase{
            "FrozenPlayback", 0, true, true, {0xC1, 0x01, 0x00, 0x42}, {0xC1, 0x09, 0x00, 0x4A}}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr BgrColour kT1 = 0x0080FF;

class TempUnits : public ::testing::Test {
protected:
  TempUnits() {
    SetUpTempWindow(rig, pic, kT1, 51);
    Temperatures& t = rig.driver.Temps;
    // A degree Celsius is 180 counts: 6750 is 37.50 C or 99.50 F, 6300 is 35.00 C or 95.00 F. The
    // first four entries show as T1, T2, FOT1 and FOT2.
    t.TempNow = {6750, -1, 6300, 0, -1, -1};
    t.MainTempNow = 6750;
    t.ShowTemperatures();
    // 30 C (86 F) all along the trend.
    for (int i = 0; i < kTempRingSize; ++i)
      Trend().TempMinRing[0][i] = Trend().TempMaxRing[0][i] = 5400;
  }
  TempTrend& Trend() { return rig.driver.Temps.Trend; }
  // Both pictures are counted, because a leftover in the hidden one would come back at the next
  // swap.
  int T1Pixels() const {
    int n = 0;
    for (const auto& p : pic)
      for (int x = 0; x < p->ImageWidth(); ++x)
        for (int y = 0; y < p->ImageHeight(); ++y)
          n += p->Pixel(x, y) == kT1 ? 1 : 0;
    return n;
  }

  DisplayRig rig;
  std::unique_ptr<PictureBox> pic[2];
  // Must stay below rig, whose state and driver it is built from: members are built in declaration
  // order.
  ScreenToggles toggles{rig.state, rig.driver};
};

TEST_F(TempUnits, EveryLabelAndTheAxisSwapBetweenTheUnits) {
  struct Shown {
    const char* unit;
    const char* t1;
    const char* fot1;
    const char* big;
    const char* top;
    const char* bottom;
  };
  const Temperatures& t = rig.driver.Temps;
  const Shown fahrenheit{"F", " T1  99.50", " FOT1  95.00", "99.5", "104", "68"};
  const Shown celsius{"C", " T1  37.50", " FOT1  35.00", "37.5", "40", "20"};
  // The order matters: the window starts in Celsius, so the first toggle gives Fahrenheit and the
  // second Celsius again.
  for (const Shown& want : {fahrenheit, celsius}) {
    toggles.ToggleTempUnits();
    EXPECT_EQ(rig.state.settings.TempCelsius, want.unit[0] == 'C');
    EXPECT_EQ(t.LabelT_CF.Text, QLatin1String(want.unit));
    EXPECT_EQ(t.LabelTpush[0].Text, QLatin1String(want.t1));
    EXPECT_EQ(t.LabelTpush[2].Text, QLatin1String(want.fot1));
    // No value, and a value of exactly 0, show as none.
    EXPECT_EQ(t.LabelTpush[1].Text, QStringLiteral(" T2  ---"));
    EXPECT_EQ(t.LabelTpush[3].Text, QStringLiteral(" FOT2  ---"));
    EXPECT_EQ(t.LabelBigTdigits.Text, QLatin1String(want.big));
    EXPECT_EQ(Trend().LabelT_Top.Text, QLatin1String(want.top));
    EXPECT_EQ(Trend().LabelT_Bottom.Text, QLatin1String(want.bottom));
  }
}

struct RedrawCase {
  const char* name;
  bool retrocam, running;
  bool redrawn;
};

class TempUnitsRedraw : public TempUnits, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(TempUnitsRedraw, OnlyStoppedPlaybackDrawsTheTrendAtOnce) {
  const RedrawCase& c = GetParam();
  rig.state.session.RetrocamMode = c.retrocam;
  rig.state.session.MonitorRunning = c.running;
  pic[0]->PSet(5, 5400, kT1); // what the trend held in the old unit
  pic[1]->PSet(5, 5400, kT1);
  // Both marks must be found first, or a count of 0 after the toggle would prove nothing.
  ASSERT_EQ(T1Pixels(), 2);
  toggles.ToggleTempUnits();
  if (!c.redrawn) {
    EXPECT_EQ(T1Pixels(), 0); // blank until the next picture swap
    return;
  }
  // 86 F on the 104/68 axis: every history column lit, in the picture now shown.
  const int shown = Trend().TempBackPicture & 1;
  EXPECT_TRUE(Trend().TscreenVisible[shown].Visible);
  // A column counts once however many of its pixels are lit, so the thickness of the line has no
  // effect on the result.
  int columns = 0;
  for (int x = 0; x < pic[shown]->ImageWidth(); ++x)
    for (int y = 0; y < pic[shown]->ImageHeight(); ++y)
      if (pic[shown]->Pixel(x, y) == kT1) {
        ++columns;
        break;
      }
  EXPECT_EQ(columns, 900);
}

INSTANTIATE_TEST_SUITE_P(Runs, TempUnitsRedraw,
                         ::testing::Values(RedrawCase{"Live", false, true, false},
                                           RedrawCase{"ReplayRunning", true, true, false},
                                           RedrawCase{"StoppedPlayback", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
