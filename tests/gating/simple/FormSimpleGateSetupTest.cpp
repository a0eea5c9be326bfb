// The simple gating dialog as the operator meets it, over the factory setup: what a fill
// shows, what each typed box, check box and button leaves in the settings and the command
// slots, and where its buttons lead.
#include "gating/FormSimpleGateSetup.h"
#include "gating/FormAutoTrack.h"
#include "gating/GateModel.h"
#include "gating/GatingNames.h"
#include "gating/SimpleGateLogic.h"
#include "platform/widgets/QtColour.h"
#include "tests/gating/GatingFakes.h"
#include "tests/gating/GatingRig.h"
#include "tests/support/platform/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace GatingTest;
using Gating::FormSimpleGateSetup;

// Runs the simple gating dialog over a bench with the factory setup, with fake dialogs standing in
// the slots its buttons call. A test opens the form through its window holder, which fills it from
// the settings; keys and clicks then change the settings and rebuild command slots, and both are
// compared with literal values. The fakes write their calls into one shared log, so the order of
// calls across dialogs can be checked as well. Most times are stored in counts of 1.8 per
// millisecond, and packets carry them as seven-bit parts, low part first.
class SimpleGateTest : public ::testing::Test {
protected:
  // The fakes must be in the slots before a signal button is pressed: an empty slot makes the
  // button beep instead of calling, as a later test shows.
  SimpleGateTest() {
    d.Rdetect.Register(rdetect);
    d.Ewin.Register(ewin);
    d.Pox.Register(pox);
    d.AdvancedGate.Register(advanced);
  }

  // Fills before showing, as a show alone leaves the design texts in the boxes. The log is cleared
  // last, so a test sees only the calls its own actions cause. The activation is checked with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  FormSimpleGateSetup& Open() {
    window.Form_Fill();
    window.Show();
    FormSimpleGateSetup* f = window.Loaded();
    EXPECT_TRUE(ShowActive(f));
    log.clear();
    return *f;
  }
  // Needs a loaded form. Entries 11 and 12 of the array are null, as those two numbers have no
  // box.
  QLineEdit* Box(int box) { return window.Loaded()->boxEntry[box]; }
  // The text colour tells a refused entry, in red, from a normal one.
  static QColor Text(QLineEdit* b) { return b->palette().color(QPalette::Text); }
  // The background turns light yellow while a box is being edited; box 20 also has it while no
  // inversion time is stored.
  static QColor Back(QLineEdit* b) { return b->palette().color(QPalette::Base); }
  static QColor Lamp(FormSimpleGateSetup& f) {
    return f.ShapeTinvOnOffColor->palette().color(QPalette::Window);
  }
  // The six slots inversion timing corrects, emptied.
  void ClearInversionSlots() {
    // The low digit of the command is the index: 0x92 and 0x93 lie at 2 and 3 of the long table,
    // and 0xC2, 0xC4, 0xC5 and 0xC7 at 2, 4, 5 and 7 of the short one. Emptied slots let a test
    // tell a command sent again from one left over.
    state.commands.XmitLongCmds[2] = {};
    state.commands.XmitLongCmds[3] = {};
    for (int slot : {2, 4, 5, 7})
      state.commands.XmitCmds[slot] = {};
  }

  // The order of these members matters. The bench, the log and the slots come before the objects
  // that hold references to them, and the window comes last, so it is destroyed first, while the
  // context its form uses still exists.
  Bench bench;
  MonitorState& state = bench.state;
  Calls log;
  DialogSlots d;
  FakeScreen screen{log};
  FakeRdetect rdetect{log, "Rdetect"};
  FakeEwin ewin{log, state};
  FakePox pox{log, "Pox"};
  FakeGate advanced{log, "Advanced"};
  Gating::AutoTrackWindow autoTrack{state, bench.sound};
  Gating::GatingContext context{state, bench.sound, d, screen, autoTrack};
  // The holder builds a form on demand through the lambda and is given the session flag that the
  // tests see set once a loaded form goes away.
  Gating::GateWindow<FormSimpleGateSetup> window{
      [this] { return std::make_unique<FormSimpleGateSetup>(context); }, state.session.MainToBack};
};

TEST_F(SimpleGateTest, FactoryFill) {
  // A copy taken before the form exists, to prove at the end that filling it leaves both command
  // tables untouched.
  const CommandTables before = state.commands;
  FormSimpleGateSetup& f = Open();
  EXPECT_EQ(f.objectName(), GatingNames::FormSimpleGateSetup);
  EXPECT_EQ(f.windowTitle(), "Gating Setup Form");
  for (int row = 0; row < FormSimpleGateSetup::kRows; ++row) {
    SCOPED_TRACE(row);
    // In the factory setup the ECG row alone is gated, and rows 7 and 8, Zilra and respiration,
    // are inverted.
    EXPECT_EQ(f.CheckBegin[row]->isChecked(), row == 0);
    EXPECT_EQ(f.CheckInvert[row]->isChecked(), row == 7 || row == 8);
    EXPECT_EQ(f.CheckBegin[row]->isHidden(), row == 1 || row == 2);
    EXPECT_EQ(f.CheckInvert[row]->isHidden(), row <= 2);
  }
  EXPECT_EQ(f.cmdSig[6]->text(), "Capno. (or vent)");
  EXPECT_EQ(f.cmdSig[10]->text(), "Pulse/PulseOx");
  EXPECT_EQ(Box(0)->text(), "0");
  // The stored width is 27 counts, and 27 / 1.8 = 15 ms.
  EXPECT_EQ(Box(10)->text(), "15");
  for (int box : {1, 2, 3, 4, 6, 7, 8, 9, 13, 14, 16, 17, 18, 19, 20})
    EXPECT_EQ(Box(box)->text(), "0") << box;
  // The two auxiliary rows share one delay and one width, so the row not in use, here the fiber
  // optic one, shows empty boxes rather than zeros.
  EXPECT_EQ(Box(5)->text(), "");
  EXPECT_EQ(Box(15)->text(), "");
  EXPECT_EQ(f.boxEntry[11], nullptr);
  EXPECT_EQ(Back(Box(20)), ToQColor(Bgr::LightYellow));
  EXPECT_EQ(f.LabelTinvOnOff->text(), "Off");
  EXPECT_EQ(Lamp(f), ToQColor(Bgr::Red));
  // The width constants are in units of which a pixel has 15, so pixel sizes are multiplied before
  // they are compared.
  EXPECT_EQ(f.width() * 15, FormSimpleGateSetup::kHiddenWidth);
  EXPECT_FALSE(f.cmdAdvanced->isHidden());
  EXPECT_FALSE(f.cmdInvTime->isHidden());
  EXPECT_EQ(f.cmdInvTime->text(), "Inversion Timing");
  EXPECT_TRUE(f.LabelTinv->isHidden());
  EXPECT_FALSE(f.CheckInvertGate->isChecked());
  EXPECT_TRUE(f.OptionInvTresp[0]->isChecked());
  // The focus rests on a button, so that no entry box starts out being edited and no auxiliary row
  // is chosen by accident.
  EXPECT_EQ(QApplication::focusWidget(), f.cmdDummy);
  // A fill sends nothing.
  EXPECT_EQ(state.commands.XmitCmds, before.XmitCmds);
  EXPECT_EQ(state.commands.XmitLongCmds, before.XmitLongCmds);
}

TEST_F(SimpleGateTest, FillShowsTheSettings) {
  Settings& s = state.settings;
  s.GateCapnoIsVent = true;
  s.GateAuxIsFO = true;
  // The auxiliary times are kept in milliseconds, so 10 and 20 come back unchanged below, while
  // the capno delay of 27 counts reads 15.
  s.GateDelayAux = 10;
  s.GateWidthAux = 20;
  // Bit 4 belongs to row 3 and bit 32 to row 10. The ECG bit is left out, so row 0 has to lose its
  // check.
  s.GateBeginMask = 4 | 32;
  s.GateInvertZilra = false;
  s.GateInvertPOX = true;
  s.GateOutInvert = true;
  s.GateDelayCapno = 27;
  s.TinvResp = 3;
  // 900 counts read 500 ms, and a time that is not zero gives box 20 the ordinary background.
  s.TinvTime = 900;
  s.TinvOn = true;
  FormSimpleGateSetup& f = Open();
  EXPECT_EQ(f.cmdSig[6]->text(), "Vent. (or capno)");
  EXPECT_EQ(Box(4)->text(), "");
  EXPECT_EQ(Box(14)->text(), "");
  EXPECT_EQ(Box(5)->text(), "10");
  EXPECT_EQ(Box(15)->text(), "20");
  EXPECT_EQ(Box(6)->text(), "15");
  EXPECT_EQ(Box(20)->text(), "500");
  EXPECT_EQ(Back(Box(20)), Back(Box(0)));
  EXPECT_FALSE(f.CheckBegin[0]->isChecked());
  EXPECT_TRUE(f.CheckBegin[3]->isChecked());
  EXPECT_TRUE(f.CheckBegin[10]->isChecked());
  EXPECT_FALSE(f.CheckInvert[7]->isChecked());
  EXPECT_TRUE(f.CheckInvert[10]->isChecked());
  EXPECT_TRUE(f.CheckInvertGate->isChecked());
  EXPECT_TRUE(f.OptionInvTresp[3]->isChecked());
  // The mode on: the section shown, its button gone while the mode lasts.
  EXPECT_EQ(f.LabelTinvOnOff->text(), "On");
  EXPECT_EQ(Lamp(f), ToQColor(Bgr::Green));
  EXPECT_EQ(f.width() * 15, FormSimpleGateSetup::kShownWidth);
  EXPECT_TRUE(f.cmdInvTime->isHidden());
  EXPECT_TRUE(f.cmdAdvanced->isHidden());
  EXPECT_FALSE(f.LabelTinv->isHidden());
  EXPECT_EQ(f.LabelTinv->text(),
            "Setup Delay/Width for desired \"read\" location, then turn Inversion Timing Mode "
            "ON, for corrected gate timing.  Inversion Timing is turned off for any setup "
            "changes.");
}

// Every fixed text of the dialog, to the byte.
TEST_F(SimpleGateTest, Captions) {
  FormSimpleGateSetup& f = Open();
  struct Row {
    int row;
    const char* caption;
  };
  for (const Row r : {Row{0, "ECG"}, Row{3, "IBP 3 (User)"}, Row{10, "Pulse/PulseOx"},
                      Row{4, "Aux. Input"}, Row{5, "FiberOptic Aux"}, Row{7, "Zilra (tm)"},
                      Row{8, "Respiration"}, Row{6, "Capno. (or vent)"}, Row{9, "User (Resp)"}})
    EXPECT_EQ(f.cmdSig[r.row]->text(), r.caption) << r.row;
  // Rows 1 and 2 have boxes but no signal button, so code that walks the rows has to expect null
  // here.
  EXPECT_EQ(f.cmdSig[1], nullptr);
  EXPECT_EQ(f.cmdSig[2], nullptr);
  QStringList labels;
  // The headings are looked up by text among all labels of the form, wherever they stand.
  for (const QLabel* l : f.findChildren<QLabel*>())
    labels << l->text();
  for (const char* heading : {"Signal Source", "Pulse", "Invert", "Begin Delay", "Max. Width",
                              "Gates", "Inversion Timing", "Apply To", "Time (ms)"})
    EXPECT_TRUE(labels.contains(QLatin1String(heading))) << heading;
  EXPECT_EQ(f.LabelInvTime[0]->text(), "Inversion Timing");
  EXPECT_EQ(f.LabelInvTime[1]->text(), "Apply To");
  EXPECT_EQ(f.LabelInvTime[2]->text(), "Time (ms)");
  auto* out = f.findChild<QGroupBox*>(GatingNames::FrameGateOut);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->title(), "Gate Outputs");
  EXPECT_EQ(f.CheckInvertGate->text(), "Invert Gate Output");
  EXPECT_EQ(f.CheckFOoutInvert->text(), "Invert FO Output");
  EXPECT_EQ(f.cmdAdvanced->text(), "Advanced...");
  EXPECT_EQ(f.cmdDummy->text(), "Dummy");
  EXPECT_EQ(f.cmdTinvOnOff->text(), "On/Off");
  EXPECT_EQ(f.CheckInvTecg->text(), "ECG");
  const char* const options[] = {"No Resp", "Zilra (tm)", "Mavo (tm)", "User Resp"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(f.OptionInvTresp[i]->text(), options[i]) << i;
  // The lamp's text: white and bold on its shape.
  EXPECT_EQ(f.LabelTinvOnOff->parentWidget(), f.ShapeTinvOnOffColor);
  EXPECT_TRUE(f.LabelTinvOnOff->font().bold());
  EXPECT_EQ(f.LabelTinvOnOff->palette().color(QPalette::WindowText), ToQColor(Bgr::White));
  // The design text of every box is "0"; all are centred.
  for (int box = 0; box < FormSimpleGateSetup::kBoxes; ++box) {
    // Skips the numbers without a box.
    if (f.boxEntry[box] == nullptr) continue;
    EXPECT_EQ(f.boxEntry[box]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter) << box;
  }
  EXPECT_EQ(f.boxEntry[12], nullptr);
}

// Typed + Enter, each case on a fresh dialog over the factory setup.
TEST_F(SimpleGateTest, EntryTable) {
  // For a refused entry the slot column holds the factory packet, which proves that the refusal
  // sent nothing.
  struct Case {
    int box;
    const char* keys;
    bool accepted;
    std::uint8_t command;
    const char* slot;
  };
  // Width 1 ms is 1.8 counts, sent as 2; 2000 ms is 3600, or 0x10 + 0x1C * 128. Box 4 sends its
  // 4000 unscaled as 0x20 + 0x1F * 128, while box 8 scales it to 7200, 0x20 + 0x38 * 128. Box 13
  // refuses 1 ms but takes 2 ms as 4 counts. A digit that is deleted again leaves an empty text,
  // which reads as 0: the width in box 10 refuses it, the delay in box 2 takes it.
  const Case cases[] = {
      {10, "1\r", true, 0x92, "92 10 01 00 00 02 00 25"},
      {10, "0\r", false, 0x92, "92 10 01 00 00 1B 00 3E"},
      {10, "1\b\r", false, 0x92, "92 10 01 00 00 1B 00 3E"},
      {0, "2000\r", true, 0x92, "92 10 01 10 1C 1B 00 6A"},
      {0, "2001\r", false, 0x92, "92 10 01 00 00 1B 00 3E"},
      {4, "4000\r", true, 0x94, "94 20 1F 00 00 00 00 53"},
      {4, "4001\r", false, 0x94, "94 00 00 00 00 00 00 14"},
      {13, "1\r", false, 0xCB, "CB 00 00 4B"},
      {13, "2\r", true, 0xCB, "CB 04 00 4F"},
      {8, "4000\r", true, 0xC2, "C2 20 38 1A"},
      {1, "2000\r", true, 0xDE, "DE 10 1C 0A"},
      {2, "1\b\r", true, 0xDF, "DF 00 00 5F"},
      {16, "4000\r", true, 0xF4, "F4 20 38 4C"},
      {19, "99999\r", false, 0xC6, "C6 00 00 46"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.keys);
    // The previous form goes away before the state is put back, so a late event of its own cannot
    // touch the fresh setup.
    window.Unload();
    DeliverDeletes();
    MonitorState fresh;
    ApplyFactorySetup(fresh);
    // The values are copied into the existing state rather than the object being replaced, because
    // the context and the window hold references to it.
    state.settings = fresh.settings;
    state.commands = fresh.commands;
    Open();
    // Counted after the opening, so that only the entry itself can add a beep.
    const int beeps = bench.Beeps();
    Keys(Box(c.box), c.keys);
    EXPECT_EQ(Slot(state, c.command), c.slot);
    EXPECT_EQ(bench.Beeps(), beeps + (c.accepted ? 0 : 1));
    // Box 9 is idle and serves as the sample of the normal text colour.
    EXPECT_EQ(Text(Box(c.box)), c.accepted ? Text(Box(9)) : ToQColor(Bgr::Red));
    // Leaving the box shows the setting.
    const std::string typed = Box(c.box)->text().toStdString();
    // Any other box will do to take the focus away; box 9 is the usual one.
    Box(c.box == 9 ? 0 : 9)->setFocus();
    const QString shown = Box(c.box)->text();
    // After a refusal this is the old setting and not the typed text, as ShownText works from the
    // settings.
    EXPECT_EQ(shown, Gating::ShownText(state.settings, *Gating::SimpleBoxRule(c.box)));
    EXPECT_EQ(Text(Box(c.box)), Text(Box(9)));
    // 1 ms is stored as 2 counts, and 2 / 1.8 = 1.1 reads back as 1, so the rounding does not
    // change what was typed.
    if (c.accepted && c.box == 10) {
      EXPECT_EQ(shown, "1");
    }
  }
}

// Box 20 stays on light yellow while no inversion time is set, after an accepted entry too.
TEST_F(SimpleGateTest, TimeBoxBackgroundFollowsTheStoredTime) {
  Open();
  struct Case {
    const char* keys;
    std::int16_t counts;
    bool lightYellow;
  };
  // The cases run on one form, each starting from the time the last one stored. 500 ms gives 900
  // counts, 1 ms gives 2, and Backspace with Enter stores 0 from an empty text.
  for (const Case c : {Case{"500\r", 900, false}, Case{"0\r", 0, true}, Case{"1\r", 2, false},
                       Case{"\b\r", 0, true}}) {
    SCOPED_TRACE(c.keys);
    Keys(Box(20), c.keys);
    EXPECT_EQ(state.settings.TinvTime, c.counts);
    EXPECT_EQ(Back(Box(20)), c.lightYellow ? ToQColor(Bgr::LightYellow) : Back(Box(0)));
    EXPECT_EQ(Text(Box(20)), Text(Box(0)));
  }
  // No command carries the time by itself: On/Off sends it.
  EXPECT_FALSE(state.settings.TinvOn);
}

TEST_F(SimpleGateTest, EditingKeysAndEscape) {
  Open();
  QLineEdit* width = Box(10);
  // The first digit replaces the shown 15 instead of being added to it.
  Keys(width, "2");
  EXPECT_EQ(width->text(), "2");
  EXPECT_EQ(Back(width), ToQColor(Bgr::LightYellow));
  // Escape drops the entry: the box shows 15 again and the setting was never changed from its 27
  // counts.
  Keys(width, "5\x1b");
  EXPECT_EQ(width->text(), "15");
  EXPECT_EQ(state.settings.GateWidthECG, 27);
  const int beeps = bench.Beeps();
  Keys(width, "\r");  // Enter in an idle box
  Keys(width, "a.-"); // no digits
  // Four beeps: one for Enter without an edit, and one for each of the three characters that are
  // not digits.
  EXPECT_EQ(bench.Beeps(), beeps + 4);
  EXPECT_EQ(width->text(), "15");
  // A refused text stays red until the box is edited again.
  Keys(width, "0\r");
  EXPECT_EQ(Text(width), ToQColor(Bgr::Red));
  // The next key alone clears the red, before the new entry is judged.
  Keys(width, "3");
  EXPECT_EQ(Text(width), Text(Box(0)));
  Keys(width, "\r");
  // 3 ms is 5.4 counts, stored as 5.
  EXPECT_EQ(state.settings.GateWidthECG, 5);
}

TEST_F(SimpleGateTest, AuxiliaryRowFollowsTheFocus) {
  state.settings.GateDelayAux = 30;
  state.settings.GateWidthAux = 40;
  FormSimpleGateSetup& f = Open();
  (void)f;
  EXPECT_EQ(Box(4)->text(), "30");
  // Focus alone, without a key, chooses the auxiliary row: it changes the setting, sends 0x97 with
  // its lowest bit set (0x18 becomes 0x19), and moves the shown values to the other row.
  Box(15)->setFocus();
  EXPECT_TRUE(state.settings.GateAuxIsFO);
  EXPECT_EQ(Slot(state, 0x97), "97 19 03 01 00 02 10 46");
  EXPECT_EQ(Box(4)->text(), "");
  EXPECT_EQ(Box(14)->text(), "");
  EXPECT_EQ(Box(5)->text(), "30");
  EXPECT_EQ(Box(15)->text(), "40");
  EXPECT_EQ(state.settings.GateDelayAux, 30);
  // The other box of the same row changes nothing.
  state.commands.XmitLongCmds[7] = {};
  Box(5)->setFocus();
  EXPECT_EQ(Slot(state, 0x97), "00 00 00 00 00 00 00 00");
  Keys(Box(5), "25\r");
  // Stored as typed, since auxiliary times are not scaled to counts. The value then appears in box
  // 4 when the focus goes back to the first auxiliary row.
  EXPECT_EQ(state.settings.GateDelayAux, 25);
  Box(14)->setFocus();
  EXPECT_FALSE(state.settings.GateAuxIsFO);
  EXPECT_EQ(Box(4)->text(), "25");
  EXPECT_EQ(Box(5)->text(), "");
}

TEST_F(SimpleGateTest, GatesMasks) {
  FormSimpleGateSetup& f = Open();
  // Kept to show that adding a row while the ECG is still checked leaves the hold command alone.
  const std::string hold = Slot(state, 0x96);
  Click(f.CheckBegin[3]);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 01 04 01 1B");
  EXPECT_EQ(Slot(state, 0x96), hold);
  // Taking the ECG out also ends edge gating and rebuilds the hold command from the rows still
  // checked: 0x96 now carries 4, and 0x97 drops from 0x18 to 0x08 in its second byte.
  Click(f.CheckBegin[0]);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 00 04 00 19");
  EXPECT_EQ(Slot(state, 0x96), "96 04 00 00 00 00 00 1A");
  EXPECT_EQ(Slot(state, 0x97), "97 08 03 01 00 02 10 35");
  EXPECT_FALSE(state.settings.GateEdgeOn);
  Click(f.CheckBegin[10]);
  // Rows 3 and 10 give 4 + 32 = 36. Without the ECG the hold mask is the same as the begin mask.
  EXPECT_EQ(state.settings.GateBeginMask, 36);
  EXPECT_EQ(state.settings.GateHoldMask, 36);
}

TEST_F(SimpleGateTest, InvertBoxesAndOutputs) {
  struct Case {
    int row;
    bool Settings::*setting;
    std::uint8_t command;
  };
  using S = Settings;
  // Several inverts share a command: three rows go out in 0x97 and two in 0xC1. The loop therefore
  // compares a slot with its content just before the click, not with the factory packet.
  const Case cases[] = {{3, &S::GateInvertBP3, 0xC9},      {4, &S::GateInvertAux, 0x97},
                        {5, &S::GateInvertFOAux, 0x97},    {6, &S::GateInvertCapno, 0xF2},
                        {7, &S::GateInvertZilra, 0x97},    {8, &S::GateInvertResp, 0xC1},
                        {9, &S::GateInvertUserResp, 0xC1}, {10, &S::GateInvertPOX, 0xDD}};
  FormSimpleGateSetup& f = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The start value is read rather than assumed, because rows 7 and 8 are inverted from the
    // factory and a click clears them.
    const bool was = state.settings.*c.setting;
    const std::string before = Slot(state, c.command);
    Click(f.CheckInvert[c.row]);
    EXPECT_EQ(state.settings.*c.setting, !was);
    EXPECT_NE(Slot(state, c.command), before);
  }
  Click(f.CheckInvertGate);
  EXPECT_TRUE(state.settings.GateOutInvert);
  // Both aux inverts set, the Zilra invert cleared, the gate output inverted.
  EXPECT_EQ(Slot(state, 0x97), "97 3E 01 01 00 02 10 69");
  Click(f.CheckFOoutInvert);
  EXPECT_TRUE(state.settings.GateFOOutInvert);
  EXPECT_EQ(Slot(state, 0x97), "97 7E 01 01 00 02 10 29");
}

TEST_F(SimpleGateTest, InversionTimingOnTheEcg) {
  Settings& s = state.settings;
  // 90 counts are 50 ms. The correction applies to the ECG because TinvECG is set, and the period
  // has to be known before the mode goes on.
  s.GateDelayECG = 90;
  s.TinvECG = true;
  s.ECGPeriodTicks = 1800;
  FormSimpleGateSetup& f = Open();
  Click(f.cmdInvTime);
  EXPECT_EQ(f.width() * 15, FormSimpleGateSetup::kShownWidth);
  Keys(Box(20), "500\r");
  EXPECT_EQ(s.TinvTime, 900);
  EXPECT_EQ(Back(Box(20)), Back(Box(0)));
  Click(f.cmdTinvOnOff);
  EXPECT_TRUE(s.TinvOn);
  // The corrected delay is 0x5E + 7 * 128 = 990 counts, where the setting keeps its 90. The width
  // of 27 counts is sent unchanged.
  EXPECT_EQ(Slot(state, 0x92), "92 10 01 5E 07 1B 00 23");
  EXPECT_EQ(f.LabelTinvOnOff->text(), "On");
  EXPECT_EQ(Lamp(f), ToQColor(Bgr::Green));
  EXPECT_TRUE(f.cmdInvTime->isHidden());
  EXPECT_EQ(Box(20)->text(), "500");
  // On/Off again: off, the uncorrected delay.
  Click(f.cmdTinvOnOff);
  EXPECT_FALSE(s.TinvOn);
  // 0x5A is the plain 90 again. The stored delay was never overwritten by the corrected one, so
  // switching off needs no reverse calculation.
  EXPECT_EQ(Slot(state, 0x92), "92 10 01 5A 00 1B 00 18");
  EXPECT_FALSE(f.cmdInvTime->isHidden());
  // The section stays open after the mode ends, so the button comes back with the caption for
  // hiding it.
  EXPECT_EQ(f.cmdInvTime->text(), "Hide Inversion Timing");
}

TEST_F(SimpleGateTest, TheFirstEditKeyEndsInversionTiming) {
  Settings& s = state.settings;
  s.TinvResp = 2;
  s.GateDelayResp = 90;
  s.GateEndResp = 45;
  s.RespPeriodTicks = 1800;
  s.TinvTime = 900;
  FormSimpleGateSetup& f = Open();
  Click(f.cmdTinvOnOff);
  ASSERT_TRUE(s.TinvOn);
  // Both respiration commands carry the corrected 990 counts, although the stored delay is 90 and
  // the stored end is 45.
  EXPECT_EQ(Slot(state, 0xC2), "C2 5E 07 27");
  EXPECT_EQ(Slot(state, 0xC4), "C4 5E 07 29");
  // A digit in any box (box 20 included), Backspace too: off before the entry is applied.
  for (int box : {3, 20, 17}) {
    for (const char* key : {"1", "\b"}) {
      SCOPED_TRACE(std::to_string(box) + key);
      // Each key has ended the mode, so it is switched on again here. That works because Escape
      // dropped the typed text and the stored time is still 900.
      if (!s.TinvOn) Click(f.cmdTinvOnOff);
      ASSERT_TRUE(s.TinvOn);
      ClearInversionSlots();
      Keys(Box(box), key);
      EXPECT_FALSE(s.TinvOn);
      EXPECT_EQ(f.LabelTinvOnOff->text(), "Off");
      EXPECT_EQ(Lamp(f), ToQColor(Bgr::Red));
      // Without the correction the packets carry the stored 90 (0x5A) and 45 (0x2D).
      EXPECT_EQ(Slot(state, 0xC2), "C2 5A 00 1C");
      EXPECT_EQ(Slot(state, 0xC4), "C4 2D 00 71");
      EXPECT_EQ(Slot(state, 0x92), "92 10 01 00 00 1B 00 3E");
      EXPECT_NE(Slot(state, 0x93), "00 00 00 00 00 00 00 00");
      EXPECT_EQ(Slot(state, 0xC5), "C5 00 00 45");
      EXPECT_EQ(Slot(state, 0xC7), "C7 00 00 47");
      // Ends the edit, so that the next round starts from an idle box with the stored value.
      Keys(Box(box), "\x1b");
    }
  }
}

TEST_F(SimpleGateTest, WhatEndsInversionTimingAndWhatDoesNot) {
  state.settings.TinvTime = 900;
  FormSimpleGateSetup& f = Open();
  Click(f.cmdInvTime);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool ends;
  };
  // The auxiliary case picks whichever of boxes 4 and 5 is empty at that moment, so the focus
  // really changes the row. The paste case starts an edit without a digit or Backspace key, and so
  // leaves the mode on.
  const Case cases[] = {
      {"Gates box", [&] { Click(f.CheckBegin[3]); }, true},
      {"invert box", [&] { Click(f.CheckInvert[9]); }, true},
      {"ECG apply box", [&] { Click(f.CheckInvTecg); }, true},
      {"respiration option", [&] { Click(f.OptionInvTresp[2]); }, true},
      {"output invert", [&] { Click(f.CheckInvertGate); }, false},
      {"signal button", [&] { QTest::mouseClick(f.cmdSig[3], Qt::LeftButton); }, false},
      {"aux row choice", [&] { Box(f.boxEntry[5]->text().isEmpty() ? 5 : 4)->setFocus(); }, false},
      {"paste",
       [&] {
         QApplication::clipboard()->setText(QStringLiteral("12"));
         Box(7)->setFocus();
         QTest::keyClick(Box(7), Qt::Key_V, Qt::ControlModifier);
         // The paste reached the box: it is being edited, emptied.
         EXPECT_EQ(Back(Box(7)), ToQColor(Bgr::LightYellow));
         EXPECT_EQ(Box(7)->text(), "");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that ended the mode leaves it off, so it is restored before the next; the stored time
    // of 900 makes that possible.
    if (!state.settings.TinvOn) Click(f.cmdTinvOnOff);
    ASSERT_TRUE(state.settings.TinvOn);
    // Done after the mode is switched on, since On/Off itself fills these slots.
    ClearInversionSlots();
    c.act();
    EXPECT_EQ(state.settings.TinvOn, !c.ends);
    EXPECT_EQ(f.LabelTinvOnOff->text(), c.ends ? "Off" : "On");
    // Ending the mode sends the uncorrected timing at once; the others send none of the six.
    EXPECT_EQ(Slot(state, 0x92) != "00 00 00 00 00 00 00 00", c.ends);
    EXPECT_EQ(Slot(state, 0x93) != "00 00 00 00 00 00 00 00", c.ends);
    for (std::uint8_t cmd : {0xC2, 0xC4, 0xC5, 0xC7})
      EXPECT_EQ(Slot(state, cmd) != "00 00 00 00", c.ends) << int(cmd);
    // Takes the focus off an entry box, so that an edit begun by one case does not run into the
    // next.
    f.cmdDummy->setFocus();
  }
  // The two apply choices clicked above outlast the ending of the mode and the later restarts.
  EXPECT_TRUE(state.settings.TinvECG);
  EXPECT_EQ(state.settings.TinvResp, 2);
}

TEST_F(SimpleGateTest, OnOffWithoutATimeStaysOffAndRebuildsTheSix) {
  FormSimpleGateSetup& f = Open();
  Click(f.cmdInvTime);
  ClearInversionSlots();
  // With no time stored the mode cannot go on, yet the click still sends the six timing commands,
  // with their uncorrected values.
  Click(f.cmdTinvOnOff);
  EXPECT_FALSE(state.settings.TinvOn);
  EXPECT_EQ(f.LabelTinvOnOff->text(), "Off");
  EXPECT_EQ(Slot(state, 0x92), "92 10 01 00 00 1B 00 3E");
  EXPECT_EQ(Slot(state, 0x93), "93 00 00 00 00 00 00 13");
  for (std::uint8_t c : {0xC2, 0xC4, 0xC5, 0xC7})
    EXPECT_NE(Slot(state, c), "00 00 00 00") << int(c);
  // A time typed without Enter is lost: the box shows the stored time first.
  Keys(Box(20), "500");
  Click(f.cmdTinvOnOff);
  EXPECT_EQ(state.settings.TinvTime, 0);
  EXPECT_FALSE(state.settings.TinvOn);
  EXPECT_EQ(Box(20)->text(), "0");
  // A time that would not fit 16 bits is refused.
  const int beeps = bench.Beeps();
  // 18205 ms is 32769 counts, above the largest 16-bit value of 32767; 18204 ms is 32767.2 and is
  // stored as 32767.
  Keys(Box(20), "18205\r");
  EXPECT_EQ(bench.Beeps(), beeps + 1);
  EXPECT_EQ(state.settings.TinvTime, 0);
  Keys(Box(20), "\x1b");
  Keys(Box(20), "18204\r");
  EXPECT_EQ(state.settings.TinvTime, 32767);
}

TEST_F(SimpleGateTest, SectionShownAndHidden) {
  FormSimpleGateSetup& f = Open();
  Click(f.cmdInvTime);
  EXPECT_EQ(f.width() * 15, FormSimpleGateSetup::kShownWidth);
  EXPECT_TRUE(f.cmdAdvanced->isHidden());
  // The button moves left and grows for its longer caption, into room that is free while the
  // Advanced button is hidden; both places are restored when the section closes.
  EXPECT_EQ(f.cmdInvTime->x() * 15, 4050);
  EXPECT_EQ(f.cmdInvTime->width() * 15, 1710);
  EXPECT_EQ(f.cmdInvTime->text(), "Hide Inversion Timing");
  for (QWidget* w :
       {static_cast<QWidget*>(f.LabelInvTime[0]), static_cast<QWidget*>(f.LabelInvTime[1]),
        static_cast<QWidget*>(f.LabelTinv), static_cast<QWidget*>(f.CheckInvTecg),
        static_cast<QWidget*>(f.OptionInvTresp[3])})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(f.LabelInvTime[2]->text(), "Time (ms)");
  // The time box, the lamp and the button lie beyond the narrow width.
  for (QWidget* w :
       {static_cast<QWidget*>(Box(20)), static_cast<QWidget*>(f.ShapeTinvOnOffColor),
        static_cast<QWidget*>(f.cmdTinvOnOff), static_cast<QWidget*>(f.LabelInvTime[2])})
    EXPECT_GE(w->x() * 15, FormSimpleGateSetup::kHiddenWidth) << w->objectName().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), f.cmdDummy);
  Click(f.cmdInvTime);
  EXPECT_EQ(f.width() * 15, FormSimpleGateSetup::kHiddenWidth);
  EXPECT_FALSE(f.cmdAdvanced->isHidden());
  EXPECT_TRUE(f.LabelTinv->isHidden());
  EXPECT_TRUE(f.OptionInvTresp[0]->isHidden());
  EXPECT_EQ(f.cmdInvTime->x() * 15, 5475);
  EXPECT_EQ(f.cmdInvTime->width() * 15, 1275);
  EXPECT_EQ(f.cmdInvTime->text(), "Inversion Timing");
}

TEST_F(SimpleGateTest, SignalButtons) {
  FormSimpleGateSetup& f = Open();
  struct Case {
    int row;
    Calls calls;
    bool autoTrack;
  };
  // The expected calls are in order, with the screen sent to the back after the other dialogs have
  // been called. Row 7 prepares the ECG window dialog before showing it.
  const Case cases[] = {
      {0, {"Rdetect.Show", "Screen.ToBack"}, false},
      {3, {"Screen.ToBack"}, false},
      {4, {"Screen.ToBack"}, false},
      {5, {"Screen.ToBack"}, false},
      {6, {"Screen.SetUpCV", "Screen.ToBack"}, false},
      {7, {"Ewin.EWinZilraSimple", "Ewin.Show", "Screen.ToBack"}, true},
      {8, {"Screen.ToBack"}, true},
      {9, {"Screen.ToBack"}, true},
      {10, {"Pox.ShowIt", "Screen.ToBack"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    log.clear();
    // Closed before each click, so that a visible AutoTrack dialog is the work of this row.
    autoTrack.Unload();
    // Puts the focus in an entry box first, to prove that the button moves it away.
    Box(0)->setFocus();
    QTest::mouseClick(f.cmdSig[c.row], Qt::LeftButton);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(autoTrack.Visible(), c.autoTrack);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdDummy);
  }
  // The capno row toggled the ventilator and its caption, and sent it.
  EXPECT_TRUE(state.settings.GateCapnoIsVent);
  EXPECT_EQ(f.cmdSig[6]->text(), "Vent. (or capno)");
  EXPECT_EQ(Slot(state, 0xF2), "F2 01 00 73");
  QTest::mouseClick(f.cmdSig[6], Qt::LeftButton);
  EXPECT_FALSE(state.settings.GateCapnoIsVent);
  EXPECT_EQ(f.cmdSig[6]->text(), "Capno. (or vent)");
  EXPECT_EQ(Slot(state, 0xF2), "F2 00 00 72");
}

TEST_F(SimpleGateTest, AnEmptySlotBeepsAndTheHandlerGoesOn) {
  // None of the fakes is registered in these slots. The form is built directly on its own context,
  // outside the window holder.
  DialogSlots empty;
  Gating::GatingContext bare{state, bench.sound, empty, screen, autoTrack};
  FormSimpleGateSetup f(bare);
  f.Form_Fill();
  ASSERT_TRUE(ShowActive(&f));
  // These are the rows whose buttons call a dialog through a slot.
  for (int row : {0, 7, 10}) {
    SCOPED_TRACE(row);
    log.clear();
    const int beeps = bench.Beeps();
    QTest::mouseClick(f.cmdSig[row], Qt::LeftButton);
    // One beep even for row 7, which makes two calls on its dialog when the slot is filled.
    EXPECT_EQ(bench.Beeps(), beeps + 1);
    EXPECT_EQ(log, Calls{"Screen.ToBack"});
  }
  // The missing ECG window dialog did not stop row 7 from opening the AutoTrack dialog.
  EXPECT_TRUE(autoTrack.Visible());
}

TEST_F(SimpleGateTest, AdvancedReplacesThisDialog) {
  FormSimpleGateSetup& f = Open();
  // Becomes null when the form is destroyed, so the test can watch the object without keeping it
  // alive.
  QPointer<FormSimpleGateSetup> form = &f;
  state.session.MainToBack = false;
  QTest::mouseClick(f.cmdAdvanced, Qt::LeftButton);
  // The ECG window dialog changes its layout first, and the advanced dialog is filled before it is
  // shown.
  EXPECT_EQ(log, (Calls{"Ewin.EWinZilraAdvanced", "Advanced.Form_Fill", "Advanced.Show"}));
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Loaded(), nullptr);
  EXPECT_TRUE(state.session.MainToBack);
  // The form goes away from inside its own button's handler, so the deletion is deferred and is
  // carried out here. The reference f must not be used after this.
  DeliverDeletes();
  EXPECT_TRUE(form.isNull());
}

// Calls through the slot while no form is loaded, and after a close.
TEST_F(SimpleGateTest, NeverLoadedOrClosedWindow) {
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Loaded(), nullptr);
  // Unloading with nothing loaded is allowed and does not ask for the main screen.
  window.Unload();
  EXPECT_FALSE(state.session.MainToBack);
  // A show without a fill: the design state, the section hidden.
  window.Show();
  ASSERT_NE(window.Loaded(), nullptr);
  EXPECT_EQ(window.Loaded()->width() * 15, FormSimpleGateSetup::kHiddenWidth);
  // 0 is the design text, where a fill would show the stored width of 15.
  EXPECT_EQ(window.Loaded()->boxEntry[10]->text(), "0");
  window.Loaded()->close();
  EXPECT_EQ(window.Loaded(), nullptr);
  // With no form loaded this call has to pass without effect; the fill after it loads a new form.
  window.BringToFront();
  window.Form_Fill();
  EXPECT_EQ(window.Loaded()->boxEntry[10]->text(), "15");
  window.Unload();
  // The second call finds nothing loaded and must do no harm.
  window.Unload();
  DeliverDeletes();
  EXPECT_EQ(window.Loaded(), nullptr);
  Open();
  EXPECT_TRUE(window.Visible());
}

TEST_F(SimpleGateTest, ClosingUnloadsAndTheNextFillStartsAfresh) {
  FormSimpleGateSetup& f = Open();
  // Left without Enter, so the text is still an unfinished edit when the form closes; the next
  // form shows the stored 0.
  Keys(Box(3), "12");
  Click(f.cmdInvTime);
  f.close();
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_FALSE(window.Visible());
  DeliverDeletes();
  FormSimpleGateSetup& again = Open();
  EXPECT_NE(window.Loaded(), nullptr);
  EXPECT_EQ(again.boxEntry[3]->text(), "0");
  EXPECT_EQ(again.width() * 15, FormSimpleGateSetup::kHiddenWidth);
}

} // namespace

namespace {

// The logic alone: On/Off with a time whose count would not fit 16 bits keeps the stored
// time rather than wrapping it into a short one.
class NoControls : public Gating::SimpleGateControls {
public:
  void ShowCheck(Gating::SimpleColumn, int, bool) override {}
  void ShowOutputInverts(bool, bool) override {}
  // Keeps the text of the time box alone, as that is what the logic has to put back when it
  // refuses a time.
  void ShowBox(int box, const QString& text) override {
    if (box == Gating::SimpleGateLogic::kTimeBox) time = text;
  }
  void ShowBoxIdle(int) override {}
  void ShowTimeBackground(bool) override {}
  void ShowInversionApply(bool, int) override {}
  // Remembers the last mode shown, so the test can compare it with the setting.
  void ShowMode(bool on) override { modeOn = on; }
  void ShowSection(bool) override {}
  void ShowCapnoCaption(const QString&) override {}
  QString time;
  bool modeOn = false;
};

TEST(SimpleGateLogic, OnOffKeepsAStoredTimeWhenTheTextDoesNotFit) {
  GatingTest::Bench bench;
  Calls log;
  GatingTest::FakeScreen screen{log};
  NoControls controls;
  Gating::SimpleGateLogic logic(bench.state, controls, screen);
  bench.state.settings.TinvTime = 900;
  // The text is refused, the stored 900 counts stay and are shown again as 500, and the mode still
  // goes on with them.
  logic.TinvOnOff(QStringLiteral("99999"));
  EXPECT_EQ(bench.state.settings.TinvTime, 900);
  EXPECT_EQ(controls.time, "500");
  EXPECT_TRUE(bench.state.settings.TinvOn);
  EXPECT_TRUE(controls.modeOn);
  // The same call switches the mode off when it is on, even with a valid time.
  logic.TinvOnOff(QStringLiteral("500"));
  EXPECT_FALSE(bench.state.settings.TinvOn);
  EXPECT_FALSE(controls.modeOn);
}

// Only what lies beyond the narrow width cuts its text; "Inversion Timing", whose places and
// widths are fixed, keeps both captions whole in a smaller type.
TEST_F(SimpleGateTest, EveryTextFitsItsControl) {
  FormSimpleGateSetup& f = Open();
  std::vector<std::string> cut;
  for (const std::string& c : CutTexts(f)) {
    // An entry begins with the object name, followed by a space.
    const QString name = QString::fromStdString(c.substr(0, c.find(' ')));
    const QWidget* w = f.findChild<QWidget*>(name);
    // A control whose name is not found counts as a failure, so a wrong name cannot hide a cut
    // text.
    if (w == nullptr || w->x() * 15 < FormSimpleGateSetup::kHiddenWidth) cut.push_back(c);
  }
  EXPECT_EQ(cut, std::vector<std::string>{});
  // The section shown.
  Click(f.cmdInvTime);
  cut.clear();
  // With the section open nothing may be cut any more, apart from the dummy button, which is left
  // out by name.
  for (const std::string& c : CutTexts(f))
    if (!c.starts_with("cmdDummy ")) cut.push_back(c);
  EXPECT_EQ(cut, std::vector<std::string>{});
}

} // namespace
