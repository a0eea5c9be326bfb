/*
 * Checks the click rules that keep the launch screen's trace boxes consistent with each other. A
 * test puts the layout controls in the state a click would leave, calls the handler, then reads
 * the other boxes, the monitor settings and, for NIBP, the stored command packet. The first test
 * also builds the screen layout from the result. The steps within a test share one set of controls
 * and one state, so their order matters.
 */
#include "screens/launch/TraceSelection.h"
#include "screens/launch/ScreenLayout.h"
#include "state/MonitorState.h"

#include <gtest/gtest.h>

namespace {
using namespace TraceSelection;

class TraceSelectionTest : public ::testing::Test {
protected:
  // The interval is the second byte of the NIBP packet, 10 = 0x0A, so the packets expected below
  // differ by channel alone.
  TraceSelectionTest() { state.settings.NIBPInterval = 10; }
  const CommandPacket& NibpSlot() const {
    return state.commands.XmitCmds[CommandTables::kNibpSlot];
  }
  MonitorState state;
  LayoutControls c;
};

TEST_F(TraceSelectionTest, NibpAndTheTraceOfOneChannelExcludeEachOther) {
  c.CheckCardioGate = true;
  c.CheckIBP2 = true;
  // The option index counts from 0 and the stored channel from 1, which leaves 0 for no NIBP
  // trace: index 1 gives channel 2. The packet ends with the low seven bits of the sum of its
  // first three bytes, 0xF6 + 0x0A + 0x02 = 0x102, giving 0x02.
  OptionNIBPchClick(c, state, 1);
  EXPECT_FALSE(c.CheckIBP2);
  EXPECT_EQ(state.settings.NIBPChannel, 2);
  EXPECT_EQ(NibpSlot(), (CommandPacket{0xF6, 0x0A, 0x02, 0x02}));
  LayoutInputs in{c, state.settings.NIBPChannel, 0, {}};
  ScreenLayout l = BuildScreenLayout(in);
  EXPECT_TRUE(l.Frame(LayoutFrame::FrameNIBP).Visible);
  EXPECT_FALSE(l.IBPWindow);

  // BP1's trace leaves NIBP on BP2 alone.
  c.CheckIBP1 = true;
  CheckIBPClick(c, state, 1);
  EXPECT_EQ(state.settings.NIBPChannel, 2);

  c.CheckIBP2 = true;
  CheckIBPClick(c, state, 2);
  EXPECT_EQ(state.settings.NIBPChannel, 0);
  EXPECT_EQ(NibpSlot(), (CommandPacket{0xF6, 0x0A, 0x00, 0x00}));
  in = {c, state.settings.NIBPChannel, 0, {}};
  l = BuildScreenLayout(in);
  EXPECT_FALSE(l.Frame(LayoutFrame::FrameNIBP).Visible);
  EXPECT_EQ(l.IBPDigitsChannel, 1);
}

TEST_F(TraceSelectionTest, Bp3InputServesOneOfTraceUserWindowAndNibp) {
  c.CheckIBP3 = true;
  CheckIBPClick(c, state, 3);
  EXPECT_TRUE(c.CheckCardioGate);

  c.CheckUserBP3 = true;
  CheckUserBP3Click(c, state);
  EXPECT_FALSE(c.CheckIBP3);

  c.CheckIBP3 = true;
  CheckIBPClick(c, state, 3);
  EXPECT_FALSE(c.CheckUserBP3);

  c.CheckUserBP3 = true;
  OptionNIBPchClick(c, state, 2);
  EXPECT_FALSE(c.CheckIBP3);
  EXPECT_FALSE(c.CheckUserBP3);
  EXPECT_EQ(NibpSlot(), (CommandPacket{0xF6, 0x0A, 0x03, 0x03}));

  c.CheckUserBP3 = true;
  CheckUserBP3Click(c, state);
  EXPECT_EQ(state.settings.NIBPChannel, 0);
}

TEST_F(TraceSelectionTest, WindowsCheckTheirGateStripAndUncheckingLeavesIt) {
  ECGoptionClick(c, 0);
  EXPECT_FALSE(c.CheckCardioGate);
  ECGoptionClick(c, 3);
  EXPECT_TRUE(c.CheckCardioGate);
  EXPECT_EQ(c.ECGOption, 3);
  // Cleared by hand, so that option 0 is seen to leave the gate strip alone rather than check it
  // again.
  c.CheckCardioGate = false;
  ECGoptionClick(c, 0);
  EXPECT_FALSE(c.CheckCardioGate);

  c.CheckPOX = false;
  CheckPOXClick(c);
  EXPECT_FALSE(c.CheckCardioGate);
  c.CheckPOX = true;
  CheckPOXClick(c);
  EXPECT_TRUE(c.CheckCardioGate);

  RespWindowClick(c, false);
  EXPECT_FALSE(c.CheckRespGate);
  RespWindowClick(c, true);
  EXPECT_TRUE(c.CheckRespGate);
}

TEST_F(TraceSelectionTest, TemperatureBoxesExcludeEachOther) {
  state.settings.MainTempSelect = 2;
  c.CheckT1 = true;
  c.CheckTall = true;
  CheckTallClick(c, state);
  EXPECT_FALSE(c.CheckT1);
  // The earlier selection of 2 is not kept: Tall stores 18, and T1 then stores 0.
  EXPECT_EQ(state.settings.MainTempSelect, 18);
  c.CheckT1 = true;
  CheckT1Click(c, state);
  EXPECT_FALSE(c.CheckTall);
  EXPECT_EQ(state.settings.MainTempSelect, 0);
}

TEST_F(TraceSelectionTest, ShortCapnoCaption) {
  c.CheckShortCapno = true;
  EXPECT_EQ(CheckShortCapnoClick(c, state), "Short             116");
  EXPECT_TRUE(state.settings.ShortCapno);
  c.CheckShortCapno = false;
  EXPECT_EQ(CheckShortCapnoClick(c, state), "Short             129");
  EXPECT_FALSE(state.settings.ShortCapno);
}
} // namespace
