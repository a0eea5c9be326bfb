// The programmer's test panel over a bare link: what its buttons and boxes compute and send,
// what test mode changes elsewhere, and what the readout shows.
#include "screens/monitor/TestPanel.h"

#include "link/ModuleCommands.h"
#include "tests/support/link/BareLink.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/screens/TestPanelFakes.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// Calls the panel's handlers directly and reads back its public texts and flags, the shared state
// and the encoded command slots. PanelRig adds fake dialogs and services to the bare link. The
// panel is constructed before the constructor body registers the dialogs, so it has to find them
// through the slots at the time of use; dialogs must therefore be declared ahead of panel.
// LabelDateTimeDblClick toggles test mode, which makes the order and number of calls matter, and
// the two command accessors return references, so they show the slot as the latest click left it.
struct PanelRig : BareLink {
  PanelRig() {
    services.RegisterWith(link.Services);
    dialogs.Pox.Register(pox);
    dialogs.Charger.Register(charger);
  }
  TestPanel& Panel() { return panel; }
  ManualTimer& TimerMsg() { return *timers.Find(QStringLiteral("TimerMsg")); }
  const LongCommandPacket& GateOptions() const { return state.commands.XmitLongCmds[7]; }
  const CommandPacket& PoxControl() const { return state.commands.XmitCmds[33]; }

  FakePoxDialog pox;
  FakeChargerDialog charger;
  DialogSlots dialogs;
  ServiceBoard services;
  TestPanel panel{state, link, dialogs, sound};
};

TEST(TestPanelMathTest, AddressesAndIdsWrapAndReadAsTheBoxesHoldThem) {
  struct Step {
    int from, delta, to;
  };
  // Addresses are nine bits wide and wrap at both ends: 0x1FF + 1 gives 0, and 0 - 1 gives 0x1FF.
  // The step from 0x7F to 0x80 crosses the border between the low seven bits and the high part.
  for (const Step& c : {Step{0x1FF, 1, 0}, Step{0, -1, 0x1FF}, Step{0x110, 1, 0x111},
                        Step{0x110, -1, 0x10F}, Step{0x7F, 1, 0x80}}) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(TestPanelMath::StepAddress(c.from, c.delta), c.to);
  }
  // Slow IDs are six bits wide, so the same stepping wraps between 63 and 0.
  for (const Step& c : {Step{63, 1, 0}, Step{0, -1, 63}, Step{5, 1, 6}, Step{5, -1, 4}}) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(TestPanelMath::StepSlowId(c.from, c.delta), c.to);
  }
  struct Address {
    const char* text;
    int address, hi, lo;
    const char* shown;
  };
  // Text is read as hex and cut to nine bits: 200 becomes 0 and FFFF becomes 1FF. Text that is no
  // number gives 0. The address then splits as hi * 128 + lo, so 110 is 2 * 128 + 16, and it is
  // shown in upper case without leading zeros.
  for (const Address& c :
       {Address{"1FF", 0x1FF, 3, 127, "1FF"}, Address{"200", 0, 0, 0, "0"},
        Address{"110", 0x110, 2, 16, "110"}, Address{"1ff", 0x1FF, 3, 127, "1FF"},
        Address{"", 0, 0, 0, "0"}, Address{"zz", 0, 0, 0, "0"},
        Address{"FFFF", 0x1FF, 3, 127, "1FF"}, Address{"80", 0x80, 1, 0, "80"}}) {
    SCOPED_TRACE(c.text);
    const int a = TestPanelMath::AddressOfText(QString::fromLatin1(c.text));
    EXPECT_EQ(a, c.address);
    EXPECT_EQ(TestPanelMath::AddressHi(a), c.hi);
    EXPECT_EQ(TestPanelMath::AddressLo(a), c.lo);
    EXPECT_EQ(TestPanelMath::AddressText(a), QString::fromLatin1(c.shown));
  }
  struct Id {
    const char* text;
    int id;
  };
  // The ID is read as decimal, leading number first, and then masked with 63: 70 leaves 6, 64
  // leaves 0, -1 leaves 63, and " 12x" still reads as 12.
  for (const Id& c : {Id{"70", 6}, Id{"63", 63}, Id{"64", 0}, Id{"2", 2}, Id{"", 0}, Id{"abc", 0},
                      Id{"-1", 63}, Id{" 12x", 12}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TestPanelMath::SlowIdOfText(QString::fromLatin1(c.text)), c.id);
  }
}

TEST(TestPanelTest, TheAddressButtonsAndBoxSendTheAddressIn0x97) {
  PanelRig rig;
  Settings& s = rig.state.settings;
  s.QuomarAddrHi = 3;
  s.QuomarAddrLo = 127;
  // Entering test mode fills the box from the stored halves, 3 * 128 + 127 = 0x1FF, and turns
  // sending of the address on.
  rig.Panel().LabelDateTimeDblClick();
  EXPECT_EQ(rig.Panel().QuomarAddrText, QStringLiteral("1FF"));
  EXPECT_TRUE(s.SendMonitorAddress);

  rig.Panel().CmdTestClick(0); // 1FF + 1
  EXPECT_EQ(rig.Panel().QuomarAddrText, QStringLiteral("0"));
  EXPECT_EQ(s.QuomarAddrHi, 0);
  EXPECT_EQ(s.QuomarAddrLo, 0);
  // Byte 0 is the command code, byte 5 holds the high part of the address and byte 6 the low seven
  // bits.
  EXPECT_EQ(rig.GateOptions()[0], 0x97);
  EXPECT_EQ(rig.GateOptions()[5], 0);
  EXPECT_EQ(rig.GateOptions()[6], 0);

  rig.Panel().CmdTestClick(1); // 0 - 1
  EXPECT_EQ(rig.Panel().QuomarAddrText, QStringLiteral("1FF"));
  EXPECT_EQ(rig.GateOptions()[5], 3);
  EXPECT_EQ(rig.GateOptions()[6], 127);

  // With the flag cleared first, finding it set below proves that an edit in the box turns sending
  // on again.
  s.SendMonitorAddress = false; // as the tick leaves it every other second
  rig.Panel().BoxQuomarAddrChange(QStringLiteral("110"));
  EXPECT_TRUE(s.SendMonitorAddress);
  EXPECT_EQ(s.QuomarAddrHi, 2);
  EXPECT_EQ(s.QuomarAddrLo, 16);
  EXPECT_EQ(rig.GateOptions()[5], 2);
  EXPECT_EQ(rig.GateOptions()[6], 16);
}

TEST(TestPanelTest, TheWatchedIdFollowsItsButtonsAndBoxAndCloseReleasesIt) {
  PanelRig rig;
  // Distinct values under two IDs show that the count follows the watched ID at once, without a
  // packet or a Readout call.
  rig.state.slow.SlowValue[63] = 1234;
  rig.state.slow.SlowValue[6] = 77;
  TestPanel& p = rig.Panel();
  p.LabelDateTimeDblClick();
  EXPECT_EQ(p.TestSlowIDText, QStringLiteral("0"));
  p.CmdTestClick(3); // 0 - 1
  EXPECT_EQ(rig.state.slow.TestSlowID, 63);
  EXPECT_EQ(p.TestSlowIDText, QStringLiteral("63"));
  EXPECT_EQ(p.SlowCount.Text, QStringLiteral("1234"));
  p.CmdTestClick(2); // 63 + 1
  EXPECT_EQ(rig.state.slow.TestSlowID, 0);
  p.BoxTestSlowIDChange(QStringLiteral("70"));
  EXPECT_EQ(rig.state.slow.TestSlowID, 6);
  EXPECT_EQ(p.SlowCount.Text, QStringLiteral("77"));

  // Close sets the watched ID back to 0 but leaves test mode on, so the panel can be reopened.
  p.CmdTestClick(8);
  EXPECT_EQ(rig.state.slow.TestSlowID, 0);
  EXPECT_FALSE(p.FrameTestVisible);
  EXPECT_TRUE(p.TestViewEnabled); // "Test" opens it again
  // The ID changes while the panel is closed; on reopening the box must read 6 and not the 0 that
  // Close left.
  p.BoxTestSlowIDChange(QStringLiteral("6"));
  p.CmdTestViewClick();
  EXPECT_TRUE(p.FrameTestVisible);
  EXPECT_EQ(p.TestSlowIDText, QStringLiteral("6"));
}

TEST(TestPanelTest, InTestModeOneFramingErrorRaisesMessage1) {
  // The same single error is replayed in both modes, so test mode alone decides whether the
  // message is raised.
  for (const bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    PanelRig rig;
    if (testMode) rig.Panel().LabelDateTimeDblClick();
    EXPECT_EQ(rig.link.TimerMsgInputs().TestPanelAvailable, testMode);
    // The very first sync byte of a stream cuts nothing but counts one error.
    PacketAssembler& a = rig.link.Loop.Assembler;
    for (std::uint8_t b : testpkt::Build({}))
      a.Take(b);
    a.Take(testpkt::Build({})[0]);
    ASSERT_EQ(a.FramingErrorCount, 1);
    rig.TimerMsg().SetEnabled(true);
    // The manual timer fires on demand, which runs the message check once without waiting for real
    // time.
    ASSERT_TRUE(rig.TimerMsg().Fire());
    EXPECT_EQ(rig.link.Messages.Raised(StatusMsg::CommErrors), testMode);
  }
}

TEST(TestPanelTest, TestModeReshapesThePulseOxDialogAndOffRebuilds0xE1) {
  PanelRig rig;
  Settings& s = rig.state.settings;
  TestPanel& p = rig.Panel();
  p.LabelDateTimeDblClick(); // on, the dialog hidden
  // The dialog gets its test face even while hidden, but POXTestMode stays off because that also
  // depends on the dialog being shown.
  ASSERT_EQ(rig.pox.Faces.size(), 1u);
  EXPECT_EQ(rig.pox.Faces[0], std::make_tuple(QStringLiteral("Test Menu for POX"), 4185, 9240));
  EXPECT_FALSE(s.POXTestMode);
  EXPECT_TRUE(p.FrameTestVisible);
  p.LabelDateTimeDblClick(); // off
  EXPECT_FALSE(p.TestViewEnabled);
  EXPECT_FALSE(p.FrameTestVisible);

  rig.pox.Shown = true;
  p.LabelDateTimeDblClick(); // on, the dialog open
  EXPECT_TRUE(s.POXTestMode);
  // The memory monitor's word in 0xE1, as its transmit tick leaves it.
  s.POXWord = 0x1234;
  // Fills the slot with the old word first, so the rebuild can be seen: byte 1 goes from 0x34 to
  // 0.
  ModuleCommands::EncodePoxControl(rig.state);
  ASSERT_EQ(rig.PoxControl()[1], 0x1234 & 0x7F);
  rig.state.slow.TestSlowID = 9;
  p.LabelDateTimeDblClick(); // off
  EXPECT_EQ(rig.pox.Faces.back(), std::make_tuple(QStringLiteral("PulseOx Controls"), 1095, 7800));
  EXPECT_FALSE(s.POXTestMode);
  EXPECT_EQ(rig.state.slow.TestSlowID, 0);
  // Leaving test mode replaces the word with 0x1F00 and encodes it in seven-bit pieces: the low
  // bits give 0, the next seven give 0x3E.
  EXPECT_EQ(s.POXWord, 0x1F00);
  EXPECT_EQ(rig.PoxControl()[0], 0xE1);
  EXPECT_EQ(rig.PoxControl()[1], 0x1F00 & 0x7F);
  EXPECT_EQ(rig.PoxControl()[2], (0x1F00 >> 7) & 0x7F);
}

TEST(TestPanelTest, SnapPrintShowsItsMessageRaisesMessage5AndRestartsTheMessageTimer) {
  PanelRig rig;
  TestPanel& p = rig.Panel();
  // Stopped beforehand, so the running timer found after the click must have been started by it.
  rig.TimerMsg().SetEnabled(false);
  p.CmdTestClick(6);
  EXPECT_TRUE(p.SnapPrintOn);
  EXPECT_EQ(rig.link.Messages.MessageBox.Text, QStringLiteral("SnapPrint Enabled"));
  EXPECT_TRUE(rig.link.Messages.Raised(StatusMsg::SnapPrint));
  EXPECT_TRUE(rig.TimerMsg().Enabled());
  EXPECT_EQ(p.CmdTestCaption[6], QStringLiteral("Disable Print"));
  p.CmdTestClick(6);
  EXPECT_FALSE(p.SnapPrintOn);
  EXPECT_EQ(rig.link.Messages.MessageBox.Text, QStringLiteral("SnapPrint Disabled"));
  EXPECT_FALSE(rig.link.Messages.Raised(StatusMsg::SnapPrint));
  EXPECT_EQ(p.CmdTestCaption[6], QStringLiteral("Enable Print"));
}

TEST(TestPanelTest, TheChargerButtonTogglesTheDialogsSetupButtonAndClicksIt) {
  PanelRig rig;
  TestPanel& p = rig.Panel();
  p.CmdTestClick(7);
  EXPECT_TRUE(rig.charger.Enabled);
  EXPECT_EQ(p.CmdTestCaption[7], QStringLiteral("Disable Charger Setup"));
  p.CmdTestClick(7);
  EXPECT_FALSE(rig.charger.Enabled);
  EXPECT_EQ(p.CmdTestCaption[7], QStringLiteral("Enable Charger Setup"));
  // Switching on clicks index 10 of the dialog and switching off clicks index 8, in that order.
  EXPECT_EQ(rig.charger.Clicks, (std::vector<int>{10, 8}));

  // Both toggles are off here except printing, which was never touched, and a playback start must
  // turn the two of them on together.
  p.PlaybackStart();
  EXPECT_TRUE(p.SnapPrintOn);
  EXPECT_EQ(p.CmdTestCaption[6], QStringLiteral("Disable Print"));
  EXPECT_EQ(p.CmdTestCaption[7], QStringLiteral("Disable Charger Setup"));
}

TEST(TestPanelTest, WithNoChargerDialogTheChargerButtonBeeps) {
  // A bare link is used because PanelRig would register a charger dialog. With the slot empty the
  // caption must not change, and the click ends in one error beep from the session's file.
  BareLink rig;
  DialogSlots none;
  TestPanel panel(rig.state, rig.link, none, rig.sound);
  rig.state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  panel.CmdTestClick(7);
  EXPECT_EQ(panel.CmdTestCaption[7], QStringLiteral("Enable Charger Setup"));
  ASSERT_EQ(rig.sound.Requests().size(), 1u);
  EXPECT_EQ(rig.sound.Requests()[0].file, QStringLiteral("/prog/KOVerrBeep.wav"));
}

TEST(TestPanelTest, TheViewButtonCyclesTheReadoutAndClearsTheBox) {
  PanelRig rig;
  TestPanel& p = rig.Panel();
  p.LabelDateTimeDblClick();
  p.BoxTestSlowIDChange(QStringLiteral("12"));
  rig.state.slow.SlowValue[12] = 300;
  rig.state.slow.SlowRawWord[12] = 0x1234;
  struct View {
    const char* caption;
    const char* shown;
  };
  // The list starts one step past the default view, since each round clicks before it checks. The
  // raw word 0x1234 is 4660, its low byte 0x34 is 52 and its high byte 0x12 is 18; the last click
  // returns to the decoded value 300.
  const View views[] = {{"Raw Slow Data", "4660"},
                        {"Raw Slow Low Byte", "52"},
                        {"Raw Slow High Byte", "18"},
                        {"Slow Data", "300"}};
  for (const View& v : views) {
    SCOPED_TRACE(v.caption);
    p.CmdTestClick(4);
    EXPECT_EQ(p.CmdTestCaption[4], QString::fromLatin1(v.caption));
    // Changing the view empties the box and shows the waiting colour, so no number from the former
    // view stays under the new caption until Readout fills it.
    EXPECT_EQ(p.SlowCount.Text, QString());
    EXPECT_EQ(p.SlowCount.BackColor, TestPanel::kWaitingColour);
    p.Readout();
    EXPECT_EQ(p.SlowCount.Text, QString::fromLatin1(v.shown));
    EXPECT_EQ(p.SlowCount.BackColor, TestPanel::kWindowColour);
  }
  // A closed panel's box is left alone.
  p.CmdTestClick(5);
  p.CmdTestClick(8);
  p.Readout();
  EXPECT_EQ(p.SlowCount.Text, QString());
  EXPECT_EQ(p.SlowCount.BackColor, TestPanel::kWaitingColour);
}

} // namespace
