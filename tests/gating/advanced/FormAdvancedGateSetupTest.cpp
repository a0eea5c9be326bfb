// The advanced gating dialog as the operator meets it: filled from the settings, typed into,
// clicked, and left for the simple dialog; what it leaves in the settings and the command
// slots, and what it asks of the other dialogs (recording fakes in their slots).
#include "gating/FormAdvancedGateSetup.h"
#include "gating/AdvancedGateLogic.h"
#include "gating/GatingNames.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "screens/monitor/GatingChoice.h"
#include "tests/gating/GatingFakes.h"
#include "tests/gating/GatingRig.h"
#include "tests/gating/ResetCases.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Gating::FormAdvancedGateSetup;
using GatingTest::Click;
using GatingTest::Keys;
using GatingTest::Slot;
namespace N = GatingNames;

// Reached like a dialog of its own; the AutoTrack dialog's own test covers what it shows.
class FakeAutoTrack : public FakeWindow<Gating::AutoTrackShow> {
public:
  using FakeWindow::FakeWindow;
  // The expected lists name this call "AutoTrack.ShowAutoTrack": Log puts the window name given to
  // the constructor before the call name.
  void ShowAutoTrack() override { Log("ShowAutoTrack"); }
};

// The dialog in its window, with every other dialog a recording fake; the fakes' slots are
// filled only when a test asks.
class AdvancedRig : public ::testing::Test {
protected:
  // Screen and AutoTrack are not registered here because the context takes them directly, so they
  // record calls even in tests that leave the slots empty. The advanced slot gets the real window,
  // the others get fakes.
  void FillSlots() {
    d.Ewin.Register(ewin);
    d.Rdetect.Register(rdetect);
    d.Pox.Register(pox);
    d.SimpleGate.Register(simple);
    d.AdvancedGate.Register(window);
  }

  // The Gating button's way in: filled, then shown.
  FormAdvancedGateSetup& Open() {
    // Form_Fill comes first because it loads the form from the settings; Loaded() afterwards
    // returns that same form. The log is cleared last, so the first Take() after Open reports only
    // what the test itself caused.
    window.Form_Fill();
    window.Show();
    FormAdvancedGateSetup* f = window.Loaded();
    EXPECT_TRUE(GatingTest::ShowActive(f));
    log.clear();
    return *f;
  }
  // What was asked since the last look.
  Calls Take() { return std::exchange(log, {}); }
  static QColor TextColour(QLineEdit* box) { return box->palette().color(QPalette::Text); }
  static QColor Background(QLineEdit* box) { return box->palette().color(QPalette::Base); }

  // The order of these members matters, since C++ constructs them from top to bottom and destroys
  // them in reverse. state refers into bench, the fakes hold references to log, and context refers
  // to the members above it. window comes last because its factory uses context; it is therefore
  // destroyed first, while all it refers to still exists.
  GatingTest::Bench bench;
  MonitorState& state = bench.state;
  Calls log;
  DialogSlots d;
  GatingTest::FakeScreen screen{log};
  GatingTest::FakeRdetect rdetect{log, "Rdetect"};
  GatingTest::FakeEwin ewin{log, state};
  GatingTest::FakePox pox{log, "Pox"};
  GatingTest::FakeGate simple{log, "Simple"};
  FakeAutoTrack autoTrack{log, "AutoTrack"};
  Gating::GatingContext context{state, bench.sound, d, screen, autoTrack};
  // The factory runs each time the window needs a form and none is loaded, so a form built after a
  // close is a new object over the same context and settings.
  Gating::AdvancedGateWindow window{
      [this] { return std::make_unique<FormAdvancedGateSetup>(context); },
      state.session.MainToBack};
};

class AdvancedTest : public AdvancedRig {
protected:
  void SetUp() override { FillSlots(); }
};

TEST_F(AdvancedTest, FactoryFill) {
  // 0x7E serves as a marker: a slot that still reads 7E throughout was not rebuilt. The marking
  // must come before Open, because filling the dialog can itself rebuild a slot.
  state.commands.XmitLongCmds[5].fill(0x7E);
  state.commands.XmitLongCmds[6].fill(0x7E);
  state.commands.XmitLongCmds[7].fill(0x7E);
  FormAdvancedGateSetup& f = Open();
  EXPECT_EQ(f.objectName(), GatingNames::FormAdvancedGateSetup);
  EXPECT_EQ(f.windowTitle(), "Advanced Gating Setup Form");
  const char* captions[] = {"ECG",         "IBP 1",          "IBP 2",         "IBP 3 (User)",
                            "Aux. Input",  "FiberOptic Aux", "ECG Window",    "Zilra (tm)",
                            "Respiration", "User (Resp)",    "Pulse/PulseOx", "Capno. (or vent)"};
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(f.cmdSig[row]->text(), captions[row]) << row;
    EXPECT_EQ(f.cmdSig[row]->objectName(), QString("cmdSig(%1)").arg(row));
    // Row 0 has mask bit 256, and the factory setup uses it for begin, hold and edge alike. No end
    // bit is set, so the whole end column stays clear.
    EXPECT_EQ(f.CheckBegin[row]->isChecked(), row == 0) << row;
    EXPECT_EQ(f.CheckHold[row]->isChecked(), row == 0) << row;
    EXPECT_FALSE(f.CheckEnd[row]->isChecked()) << row;
    EXPECT_EQ(f.OptionEdge[row]->isChecked(), row == 0) << row;
    EXPECT_FALSE(f.OptionGCrst[row]->isChecked()) << row;
    EXPECT_EQ(f.CheckInvert[row]->isChecked(), row == 7 || row == 8) << row;
    // Rows 0 and 6 offer no inversion. Their boxes still exist, which keeps the array index equal
    // to the row, but they are hidden.
    EXPECT_EQ(f.CheckInvert[row]->isVisibleTo(&f), row != 0 && row != 6) << row;
  }
  // Index 12 lies below the twelve signal rows and is the "None" choice of each option column. At
  // the factory setup an edge is chosen but no gate count reset, so only the second "None" is
  // checked.
  EXPECT_FALSE(f.OptionEdge[12]->isChecked());
  EXPECT_TRUE(f.OptionGCrst[12]->isChecked());
  EXPECT_EQ(f.OptionEdge[12]->text(), "None");
  EXPECT_EQ(f.OptionGCrst[12]->text(), "None");
  for (int box = 0; box < 37; ++box) {
    QLineEdit* b = f.boxEntry[box];
    ASSERT_NE(b, nullptr) << box;
    EXPECT_EQ(b->objectName(), QString("boxEntry(%1)").arg(box));
    // Boxes 0 to 29 are numbered ten times the column plus the row, with the columns begin delay,
    // width and end delay. Hidden are all three boxes of row 6 (6, 16, 26) and the end delay of
    // row 0 (20).
    const bool hidden = box == 6 || box == 16 || box == 20 || box == 26;
    EXPECT_EQ(b->isVisibleTo(&f), !hidden) << box;
    // The blank texts are boxes 5, 15 and 25, the auxiliary row not in use. Box 10 shows the
    // stored ECG width as 15 ms, and box 30 shows "Off" instead of the count while counting is
    // off.
    const char* text = box == 10                     ? "15"
                       : box == 30                   ? "Off"
                       : (box % 10 == 5 && box < 30) ? ""
                                                     : "0";
    EXPECT_EQ(b->text(), text) << box;
  }
  EXPECT_TRUE(f.OptionGateOn->isChecked());
  EXPECT_FALSE(f.OptionGateOff->isChecked());
  EXPECT_TRUE(f.OptionGCoff->isChecked());
  EXPECT_TRUE(f.OptionGCrstLo->isChecked());
  EXPECT_FALSE(f.CheckInvertGate->isChecked());
  EXPECT_FALSE(f.CheckFOoutInvert->isChecked());
  EXPECT_EQ(f.cmdSimpleRst->text(), "Reset to Closest Non-Advanced Setup");
  EXPECT_EQ(f.cmdSimpleReturn->text(), "Return to Simple Setup Form");
  // The ECG hold box that the fill checked rebuilt 0x96, with unchanged content; the begin
  // and edge controls and the options act on no fill.
  EXPECT_EQ(Slot(state, 0x96), "96 00 01 00 00 00 00 17");
  EXPECT_EQ(Slot(state, 0x95), "7E 7E 7E 7E 7E 7E 7E 7E");
  EXPECT_EQ(Slot(state, 0x97), "7E 7E 7E 7E 7E 7E 7E 7E");
  EXPECT_EQ(bench.Beeps(), 0);
}

// Every text of the dialog to the byte: the column headings and labels, the frames, the
// options and buttons below the rows; the row controls carry no caption.
TEST_F(AdvancedTest, EveryCaptionAsDesigned) {
  FormAdvancedGateSetup& f = Open();
  QStringList labels;
  // The search covers every label in the dialog at any depth. Comparing the complete sorted lists
  // also catches a label too many, and sorting makes the order of creation irrelevant.
  for (const QLabel* l : f.findChildren<QLabel*>())
    labels << l->text();
  labels.sort();
  QStringList expected{"Signal Source", "Invert", "Begin Delay", "Max. Width",
                       "End Delay",     "Primary (edge)", "Begin", "Hold",
                       "End",           "Gates",  "Reset When GC Reset Goes..."};
  expected.sort();
  EXPECT_EQ(labels, expected);

  const std::pair<QLatin1String, const char*> frames[] = {{N::FrameGateOut, "Gate Outputs"},
                                                          {N::FrameGCreset, "GC Reset"},
                                                          {N::FrameGCsetup, "Gate Count Setup"},
                                                          {N::FrameGConoff, ""}};
  for (const auto& [name, title] : frames) {
    const auto* frame = f.findChild<QGroupBox*>(name);
    ASSERT_NE(frame, nullptr) << name.data();
    EXPECT_EQ(frame->title(), title) << name.data();
  }
  const std::tuple<QAbstractButton*, QLatin1String, const char*> controls[] = {
      {f.OptionGateOn, N::OptionGateOn, "On"},
      {f.OptionGateOff, N::OptionGateOff, "Off"},
      {f.CheckInvertGate, N::CheckInvertGate, "Invert Gate Output"},
      {f.CheckFOoutInvert, N::CheckFOoutInvert, "Invert FO Output"},
      {f.OptionGCon, N::OptionGCon, "On"},
      {f.OptionGCoff, N::OptionGCoff, "Off"},
      {f.OptionGCrstHi, N::OptionGCrstHi, "High"},
      {f.OptionGCrstLo, N::OptionGCrstLo, "Low"},
      {f.cmdSimpleRst, N::cmdSimpleRst, "Reset to Closest Non-Advanced Setup"},
      {f.cmdSimpleReturn, N::cmdSimpleReturn, "Return to Simple Setup Form"},
      {f.cmdDummy, N::cmdDummy, "Dummy"}};
  for (const auto& [control, name, caption] : controls) {
    EXPECT_EQ(control->objectName(), name);
    EXPECT_EQ(control->text(), caption) << name.data();
  }
  for (int row = 0; row <= 12; ++row) {
    for (auto [option, name] : {std::pair{f.OptionEdge[row], N::OptionEdge},
                                std::pair{f.OptionGCrst[row], N::OptionGCrst}}) {
      EXPECT_EQ(option->objectName(), IndexedName(name, row));
      EXPECT_EQ(option->text(), row == 12 ? "None" : "") << row;
    }
    // Only the two option columns have a thirteenth entry. The check boxes end at row 11, so the
    // loop must stop here before it reads past them.
    if (row == 12) break;
    for (auto [box, name] : {std::pair{f.CheckInvert[row], N::CheckInvert},
                             std::pair{f.CheckBegin[row], N::CheckBegin},
                             std::pair{f.CheckHold[row], N::CheckHold},
                             std::pair{f.CheckEnd[row], N::CheckEnd}}) {
      EXPECT_EQ(box->objectName(), IndexedName(name, row));
      EXPECT_EQ(box->text(), "") << row;
    }
  }
  // Qt makes radio buttons exclusive among those with the same parent. With a frame of its own, a
  // choice of the reset signal does not clear the choice in the edge column.
  EXPECT_EQ(f.OptionGCrst[3]->parentWidget()->objectName(), N::FrameGCreset);
}

// Loaded by a reference that does not fill it, the dialog shows its design: "None" of both
// groups, the gate output, counting and the reset edge at "Off", "Off" and "Low", box 30 "1".
TEST_F(AdvancedTest, LoadedWithoutAFillShowsItsDesign) {
  EXPECT_FALSE(window.Visible());
  // Loaded() only looks and gives null while no form exists, whereas Get() below creates one.
  // Neither call shows the window.
  EXPECT_EQ(window.Loaded(), nullptr);
  FormAdvancedGateSetup& f = window.Get();
  EXPECT_TRUE(f.OptionEdge[12]->isChecked());
  EXPECT_TRUE(f.OptionGCrst[12]->isChecked());
  // The design has the gate output off while the factory settings have it on, so the "On" seen in
  // FactoryFill can only come from the fill.
  EXPECT_TRUE(f.OptionGateOff->isChecked());
  EXPECT_TRUE(f.OptionGCoff->isChecked());
  EXPECT_TRUE(f.OptionGCrstLo->isChecked());
  for (int box = 0; box < 37; ++box)
    EXPECT_EQ(f.boxEntry[box]->text(), box == 30 ? "1" : "0") << box;
  EXPECT_FALSE(window.Visible());
}

// The hold and end boxes act while filling: a refill rebuilds 0x96 when one of them changes
// and leaves it alone when none does; a begin box the fill changes rebuilds nothing.
TEST_F(AdvancedTest, RefillRebuildsTheHoldMasksOnlyThroughAChangedBox) {
  FormAdvancedGateSetup& f = Open();
  const std::string poisoned = "7E 7E 7E 7E 7E 7E 7E 7E";
  // The slots are marked after Open, because that first fill checks a hold box and rebuilds 0x96
  // by itself.
  state.commands.XmitLongCmds[5].fill(0x7E);
  state.commands.XmitLongCmds[6].fill(0x7E);
  // With unchanged settings every box is set to the state it already has. A Qt check box reports a
  // toggle only when its state changes, so no handler runs and the marker survives.
  window.Form_Fill();
  EXPECT_EQ(Slot(state, 0x96), poisoned);
  state.settings.GateBeginMask = 256 | 4;
  window.Form_Fill();
  EXPECT_TRUE(f.CheckBegin[3]->isChecked());
  EXPECT_EQ(Slot(state, 0x95), poisoned);
  EXPECT_EQ(Slot(state, 0x96), poisoned);
  // 2048 is the bit of row 7. In 0x96 the end mask follows the hold mask, again low byte first, so
  // hold 256 and end 2048 give 00 01 00 08.
  state.settings.GateEndMask = 2048;
  window.Form_Fill();
  EXPECT_TRUE(f.CheckEnd[7]->isChecked());
  EXPECT_EQ(Slot(state, 0x96), "96 00 01 00 08 00 00 1F");
  state.commands.XmitLongCmds[6].fill(0x7E);
  // This fill changes two hold boxes, clearing row 0 and checking row 8. The packet must end up
  // with the complete new mask, and the stored mask must still be 8 afterwards, not a value read
  // from half-filled boxes.
  state.settings.GateHoldMask = 8;
  window.Form_Fill();
  EXPECT_FALSE(f.CheckHold[0]->isChecked());
  EXPECT_TRUE(f.CheckHold[8]->isChecked());
  EXPECT_EQ(Slot(state, 0x96), "96 08 00 00 08 00 00 26");
  EXPECT_EQ(state.settings.GateHoldMask, 8);
  EXPECT_EQ(Slot(state, 0x95), poisoned);
}

TEST_F(AdvancedTest, FillShowsTheAuxiliaryRowInUseAndTheEndDelays) {
  // The auxiliary times are stored in plain milliseconds, the other gate times in units of 1/1.8
  // ms. So 27 shows as 15 and 3600 as 2000, while 3 is 1.67 ms and is rounded to 2.
  Settings& s = state.settings;
  s.GateAuxIsFO = true;
  s.GateDelayAux = 10;
  s.GateWidthAux = 20;
  s.GateEndAux = 30;
  s.GateEndZilra = 27; // 15 ms
  s.GateEndResp = 3;   // 2 ms
  s.GateEndBP2 = 3600; // 2000 ms
  s.GateCapnoIsVent = true;
  s.GateCountOn = true;
  s.GateCount = 5;
  s.GCResetHigh = true;
  s.GateOutOn = false;
  s.GateInvertBP1 = true;
  s.GateInvertCapno = true;
  s.GateOutInvert = true;
  s.GateEndMask = 2048;
  s.GCResetOn = true;
  s.GCResetMask = 4;
  FormAdvancedGateSetup& f = Open();
  EXPECT_EQ(f.boxEntry[5]->text(), "10");
  // There is one set of auxiliary times for both rows. GateAuxIsFO decides which row shows it:
  // here boxes 5, 15 and 25, while 4, 14 and 24 are blank.
  EXPECT_EQ(f.boxEntry[15]->text(), "20");
  EXPECT_EQ(f.boxEntry[25]->text(), "30");
  for (int box : {4, 14, 24})
    EXPECT_EQ(f.boxEntry[box]->text(), "") << box;
  EXPECT_EQ(f.boxEntry[27]->text(), "15");
  EXPECT_EQ(f.boxEntry[28]->text(), "2");
  EXPECT_EQ(f.boxEntry[22]->text(), "2000");
  EXPECT_EQ(f.boxEntry[30]->text(), "5");
  EXPECT_EQ(f.cmdSig[11]->text(), "Vent. (or capno)");
  EXPECT_TRUE(f.OptionGCon->isChecked());
  EXPECT_TRUE(f.OptionGCrstHi->isChecked());
  EXPECT_TRUE(f.OptionGateOff->isChecked());
  EXPECT_TRUE(f.CheckInvert[1]->isChecked());
  EXPECT_TRUE(f.CheckInvert[11]->isChecked());
  EXPECT_TRUE(f.CheckInvertGate->isChecked());
  EXPECT_TRUE(f.CheckEnd[7]->isChecked());
  EXPECT_TRUE(f.OptionGCrst[3]->isChecked());
  EXPECT_FALSE(f.OptionGCrst[12]->isChecked());
  // The settings are as they were: the fill only shows them.
  EXPECT_FALSE(s.GateOutOn);
  EXPECT_EQ(s.GateEndMask, 2048);
  // The end box of row 7 changes during the fill and triggers the rebuild. The packet is encoded
  // whole from the settings, so it also carries the reset mask 4, although the reset options do
  // not act during a fill.
  EXPECT_EQ(Slot(state, 0x96), "96 00 01 00 08 04 00 23");
}

// A refill after the operator's changes shows the settings again, options included.
TEST_F(AdvancedTest, RefillDeselectsWhatTheSettingsNoLongerHold) {
  FormAdvancedGateSetup& f = Open();
  // The clicks leave rows 3 and 5 selected; the settings are then changed behind the dialog's
  // back. The refill has to move both groups, including to "None", which is an option of its own
  // and not just the absence of a choice.
  Click(f.OptionEdge[3]);
  Click(f.OptionGCrst[5]);
  state.settings.GateEdgeMask = 256;
  state.settings.GCResetOn = false;
  state.settings.GCResetMask = 0;
  window.Form_Fill();
  EXPECT_TRUE(f.OptionEdge[0]->isChecked());
  EXPECT_FALSE(f.OptionEdge[3]->isChecked());
  EXPECT_TRUE(f.OptionGCrst[12]->isChecked());
  EXPECT_FALSE(f.OptionGCrst[5]->isChecked());
}

// One entry typed into one box. For a refused entry slot is left empty and is not read; the test
// then requires the slot to keep the bytes it had before typing.
struct EntryCase {
  int box;
  const char* typed;
  bool accepted;
  std::uint8_t command; // the slot the box feeds
  const char* slot;     // its bytes after an accepted entry
};

// GoogleTest prints the parameter with this operator, so a failed case names its box and text
// instead of dumping raw bytes.
std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << "box " << c.box << " \"" << c.typed << "\"";
}

class AdvancedEntry : public AdvancedTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AdvancedEntry, TypedAndEnter) {
  const EntryCase& c = GetParam();
  FormAdvancedGateSetup& f = Open();
  // Taken after Open, so that whatever the fill rebuilds is not mistaken for an effect of the
  // typing.
  const std::string before = Slot(state, c.command);
  QLineEdit* box = f.boxEntry[c.box];
  Keys(box, c.typed);
  Keys(box, "\r");
  // The typed text stays until the box is left; Backspaces empty the box.
  EXPECT_EQ(box->text(), std::string(c.typed).find('\b') != std::string::npos ? "" : c.typed);
  if (c.accepted) {
    EXPECT_EQ(Slot(state, c.command), c.slot);
    EXPECT_EQ(bench.Beeps(), 0);
    // An accepted entry has the normal text colour again, a refused one is red. In both cases the
    // yellow background of editing has gone, as the check after this branch requires.
    EXPECT_EQ(TextColour(box), box->palette().color(QPalette::WindowText));
  } else {
    EXPECT_EQ(Slot(state, c.command), before);
    EXPECT_EQ(bench.Beeps(), 1);
    EXPECT_EQ(TextColour(box), ToQColor(Bgr::Red));
  }
  EXPECT_EQ(Background(box), f.palette().color(QPalette::Base));
  // Nothing typed here touches inversion timing.
  EXPECT_FALSE(state.settings.TinvOn);
}

// Times are sent as 1.8 units per millisecond, rounded, in two 7-bit halves with the low one
// first: 2000 ms is 3600 = 28 * 128 + 16, hence 10 1C, and 1 ms is 1.8, hence 02. Boxes 4, 14, 24
// and 25 go out in plain milliseconds: 4000 = 31 * 128 + 32, hence 20 1F. The cases sit on the
// limits: 2000 or 4000 depending on the box, at least 2 for widths 11 to 13, and 1 to 127 for the
// count.
const EntryCase kEntryCases[] = {
    {0, "2000", true, 0x92, "92 10 01 10 1C 1B 00 6A"},
    {0, "2001", false, 0x92, ""},
    {10, "1", true, 0x92, "92 10 01 00 00 02 00 25"},
    {10, "\b\b", false, 0x92, ""},
    {11, "1", false, 0xE4, ""},
    {11, "2", true, 0xE4, "E4 04 00 68"},
    {12, "\b\b", false, 0xE9, ""},
    {12, "1", false, 0xE9, ""},
    {13, "1", false, 0xCB, ""},
    {13, "2", true, 0xCB, "CB 04 00 4F"},
    {21, "2000", true, 0xE5, "E5 10 1C 11"},
    {22, "2001", false, 0xEA, ""},
    {23, "\b\b", true, 0xCC, "CC 00 00 4C"},
    {31, "15", true, 0xDE, "DE 1B 00 79"},
    {32, "0", true, 0xDF, "DF 00 00 5F"},
    {33, "2001", false, 0xE0, ""},
    {4, "4000", true, 0x94, "94 20 1F 00 00 00 00 53"},
    {4, "4001", false, 0x94, ""},
    {14, "20", true, 0x94, "94 00 00 14 00 00 00 28"},
    {24, "30", true, 0x94, "94 00 00 00 00 1E 00 32"},
    {27, "4000", true, 0x93, "93 00 00 00 00 20 38 6B"},
    {27, "4001", false, 0x93, ""},
    {8, "100", true, 0xC2, "C2 34 01 77"},
    {18, "4000", true, 0xC3, "C3 20 38 1B"},
    {28, "4000", true, 0xC4, "C4 20 38 1C"},
    {9, "1", true, 0xC5, "C5 02 00 47"},
    {19, "4001", false, 0xC6, ""},
    {29, "2", true, 0xC7, "C7 04 00 4B"},
    {34, "4000", true, 0xF3, "F3 20 38 4B"},
    {35, "4001", false, 0xF4, ""},
    {36, "10", true, 0xF5, "F5 12 00 07"},
    {30, "0", false, 0x97, ""},
    {30, "128", false, 0x97, ""},
    {30, "\b\b\b", false, 0x97, ""},
    {30, "127", true, 0x97, "97 18 03 7F 00 02 10 43"},
    {7, "99999", false, 0x93, ""},
    {1, "2000", true, 0xE3, "E3 10 1C 0F"},
    {2, "2001", false, 0xE8, ""},
    {3, "2000", true, 0xCA, "CA 10 1C 76"},
    {12, "2", true, 0xE9, "E9 04 00 6D"},
    {33, "2000", true, 0xE0, "E0 10 1C 0C"},
    {17, "4000", true, 0x93, "93 00 00 20 38 00 00 6B"},
    {25, "4000", true, 0x94, "94 00 00 00 00 20 1F 53"},
    {15, "4001", false, 0x94, ""},
    {29, "4000", true, 0xC7, "C7 20 38 1F"},
    {36, "4001", false, 0xF5, ""},
    {11, "\b\b", false, 0xE4, ""},
    {13, "\b\b", false, 0xCB, ""},
    {35, "\b\b", true, 0xF4, "F4 00 00 74"},
};

INSTANTIATE_TEST_SUITE_P(Boxes, AdvancedEntry, ::testing::ValuesIn(kEntryCases));

// The three times share packet 0x94 as begin, width and end: 0A 00, 14 00, 1E 00. Each entry
// rebuilds the whole packet, so it must keep what the earlier ones stored.
TEST_F(AdvancedTest, AuxiliaryBoxesTogether) {
  FormAdvancedGateSetup& f = Open();
  Keys(f.boxEntry[4], "10\r");
  Keys(f.boxEntry[14], "20\r");
  Keys(f.boxEntry[24], "30\r");
  EXPECT_EQ(Slot(state, 0x94), "94 0A 00 14 00 1E 00 50");
  EXPECT_EQ(state.settings.GateDelayAux, 10);
}

TEST_F(AdvancedTest, GateCountWithCountingOnAndOff) {
  FormAdvancedGateSetup& f = Open();
  // Counting on adds 4 to the second data byte of 0x97, turning 03 into 07. The count itself is
  // the byte after it, so 127 appears as 7F.
  Click(f.OptionGCon);
  EXPECT_EQ(f.boxEntry[30]->text(), "1");
  Keys(f.boxEntry[30], "127\r");
  EXPECT_EQ(Slot(state, 0x97), "97 18 07 7F 00 02 10 47");
  // Stored and sent while counting is off as well; the box shows "Off" once left.
  Click(f.OptionGCoff);
  EXPECT_EQ(f.boxEntry[30]->text(), "Off");
  EXPECT_EQ(Slot(state, 0x97), "97 18 03 7F 00 02 10 43");
  Keys(f.boxEntry[30], "5\r");
  EXPECT_EQ(state.settings.GateCount, 5);
  EXPECT_EQ(f.boxEntry[30]->text(), "5");
  // Leaving the box triggers the redisplay. While counting is off it returns to "Off", yet the
  // stored 5 is kept and reappears when counting is switched on.
  f.boxEntry[0]->setFocus();
  EXPECT_EQ(f.boxEntry[30]->text(), "Off");
  EXPECT_TRUE(f.OptionGCoff->isChecked());
  Click(f.OptionGCon);
  EXPECT_EQ(f.boxEntry[30]->text(), "5");
  EXPECT_EQ(Background(f.boxEntry[30]), f.palette().color(QPalette::Base));
  EXPECT_EQ(Slot(state, 0x97), "97 18 07 05 00 02 10 4D");
  EXPECT_EQ(bench.Beeps(), 0);
}

TEST_F(AdvancedTest, EscShowsTheStoredSettingAgain) {
  // 27 stored units are 15 ms, the text that Esc must bring back. Esc only restores the display,
  // so the setting must still be exactly 27 and not a value converted there and back.
  state.settings.GateWidthBP2 = 27;
  FormAdvancedGateSetup& f = Open();
  QLineEdit* box = f.boxEntry[12];
  Keys(box, "77");
  EXPECT_EQ(box->text(), "77");
  EXPECT_EQ(Background(box), ToQColor(Bgr::LightYellow));
  Keys(box, "\x1b");
  EXPECT_EQ(box->text(), "15");
  EXPECT_EQ(Background(box), f.palette().color(QPalette::Base));
  EXPECT_EQ(state.settings.GateWidthBP2, 27);
  // A refused entry stays red until the box is left, which shows the setting again.
  Keys(box, "1\r");
  EXPECT_EQ(TextColour(box), ToQColor(Bgr::Red));
  f.boxEntry[0]->setFocus();
  EXPECT_EQ(box->text(), "15");
  EXPECT_EQ(TextColour(box), box->palette().color(QPalette::WindowText));
  // Enter in an idle box and a key that is no digit only beep.
  const int beeps = bench.Beeps();
  // Both keys are refused without starting an edit: one beep each, and the text does not change.
  Keys(box, "\r");
  Keys(box, "x");
  EXPECT_EQ(bench.Beeps(), beeps + 2);
  EXPECT_EQ(box->text(), "15");
}

TEST_F(AdvancedTest, FocusIntoTheOtherAuxiliaryRowMakesItTheOneInUse) {
  state.settings.GateDelayAux = 10;
  state.settings.GateWidthAux = 20;
  state.settings.GateEndAux = 30;
  FormAdvancedGateSetup& f = Open();
  // Focus alone makes the switch; nothing is typed. The choice is bit 1 of the first data byte of
  // 0x97, so 18 becomes 19, and the checksum rises by one as well.
  f.boxEntry[25]->setFocus();
  EXPECT_TRUE(state.settings.GateAuxIsFO);
  for (int box : {4, 14, 24})
    EXPECT_EQ(f.boxEntry[box]->text(), "") << box;
  EXPECT_EQ(f.boxEntry[5]->text(), "10");
  EXPECT_EQ(f.boxEntry[15]->text(), "20");
  EXPECT_EQ(f.boxEntry[25]->text(), "30");
  EXPECT_EQ(Slot(state, 0x97), "97 19 03 01 00 02 10 46");
  // A box of the row in use changes nothing; the first row's box takes it back.
  f.boxEntry[15]->setFocus();
  EXPECT_TRUE(state.settings.GateAuxIsFO);
  f.boxEntry[4]->setFocus();
  EXPECT_FALSE(state.settings.GateAuxIsFO);
  EXPECT_EQ(f.boxEntry[14]->text(), "20");
  EXPECT_EQ(f.boxEntry[25]->text(), "");
  EXPECT_EQ(Slot(state, 0x97), "97 18 03 01 00 02 10 45");
  EXPECT_EQ(bench.Beeps(), 0);
}

// Each of the three boxes of the row not in use takes the auxiliary input over.
TEST_F(AdvancedTest, AnyBoxOfTheOtherAuxiliaryRowTakesItOver) {
  state.settings.GateDelayAux = 10;
  state.settings.GateWidthAux = 20;
  state.settings.GateEndAux = 30;
  FormAdvancedGateSetup& f = Open();
  // Each pass ends on a box of the first row, which takes the input back. The next pass therefore
  // starts with the fiber optic row out of use again, and its focus has something to switch.
  for (auto [fiberOptic, ttl] : {std::pair{5, 4}, std::pair{15, 14}, std::pair{25, 24}}) {
    f.boxEntry[fiberOptic]->setFocus();
    EXPECT_TRUE(state.settings.GateAuxIsFO) << fiberOptic;
    EXPECT_EQ(f.boxEntry[15]->text(), "20") << fiberOptic;
    EXPECT_EQ(f.boxEntry[24]->text(), "") << fiberOptic;
    EXPECT_EQ(Slot(state, 0x97), "97 19 03 01 00 02 10 46") << fiberOptic;
    f.boxEntry[ttl]->setFocus();
    EXPECT_FALSE(state.settings.GateAuxIsFO) << ttl;
    EXPECT_EQ(f.boxEntry[24]->text(), "30") << ttl;
    EXPECT_EQ(f.boxEntry[5]->text(), "") << ttl;
    EXPECT_EQ(Slot(state, 0x97), "97 18 03 01 00 02 10 45") << ttl;
  }
  // The choice moves the timing between the rows; the timing itself stays.
  EXPECT_EQ(state.settings.GateDelayAux, 10);
  EXPECT_EQ(state.settings.GateEndAux, 30);
}

TEST_F(AdvancedTest, EdgeAndGateCountResetOptions) {
  FormAdvancedGateSetup& f = Open();
  // Row 2 has mask bit 2, which replaces the ECG's 256 in the edge bytes of 0x95. The 01 that
  // remains is the high byte of the begin mask. 0x97 keeps its 18 because an edge was already in
  // use.
  Click(f.OptionEdge[2]);
  EXPECT_EQ(state.settings.GateEdgeMask, 2);
  EXPECT_TRUE(state.settings.GateEdgeOn);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 02 00 00 01 18");
  EXPECT_EQ(Slot(state, 0x97), "97 18 03 01 00 02 10 45");
  // "None" clears both the mask and GateEdgeOn. The flag is worth 16 in the first data byte of
  // 0x97, so 18 drops to 08: one click has to rebuild two packets.
  Click(f.OptionEdge[12]);
  EXPECT_EQ(state.settings.GateEdgeMask, 0);
  EXPECT_FALSE(state.settings.GateEdgeOn);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 00 00 01 16");
  EXPECT_EQ(Slot(state, 0x97), "97 08 03 01 00 02 10 35");

  Click(f.OptionGCrst[3]);
  EXPECT_EQ(state.settings.GCResetMask, 4);
  EXPECT_TRUE(state.settings.GCResetOn);
  EXPECT_EQ(Slot(state, 0x96), "96 00 01 00 00 04 00 1B");
  // The second data byte gains 8 because a reset signal is chosen and 16 because it acts on High:
  // 3 + 8 + 16 = 27, which is 1B.
  Click(f.OptionGCrstHi);
  EXPECT_EQ(Slot(state, 0x97), "97 08 1B 01 00 02 10 4D");
  // High and Low form one group, counting On and Off another. Going back to Low must not disturb
  // the counting choice.
  Click(f.OptionGCrstLo);
  EXPECT_TRUE(f.OptionGCrstLo->isChecked());
  EXPECT_FALSE(f.OptionGCrstHi->isChecked());
  EXPECT_TRUE(f.OptionGCoff->isChecked());
  EXPECT_FALSE(state.settings.GCResetHigh);
  Click(f.OptionGCrst[12]);
  EXPECT_FALSE(state.settings.GCResetOn);
  EXPECT_EQ(Slot(state, 0x96), "96 00 01 00 00 00 00 17");
}

// Here the ECG edge stays selected, so the first data byte keeps 18, unlike the 08 after "None" in
// the test above.
TEST_F(AdvancedTest, GateCountResetOnIbp3ThenHigh) {
  FormAdvancedGateSetup& f = Open();
  Click(f.OptionGCrst[3]);
  Click(f.OptionGCrstHi);
  EXPECT_EQ(Slot(state, 0x96), "96 00 01 00 00 04 00 1B");
  EXPECT_EQ(Slot(state, 0x97), "97 18 1B 01 00 02 10 5D");
}

TEST_F(AdvancedTest, BeginHoldAndEndMasksAreIndependent) {
  FormAdvancedGateSetup& f = Open();
  // 256 + 4 = 260 is sent as the bytes 04 01. Masks are split at eight bits, unlike the times,
  // which are split at seven.
  Click(f.CheckBegin[3]);
  EXPECT_EQ(state.settings.GateBeginMask, 260);
  EXPECT_EQ(state.settings.GateHoldMask, 256);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 01 04 01 1B");
  Click(f.CheckHold[8]);
  Click(f.CheckEnd[7]);
  EXPECT_EQ(state.settings.GateHoldMask, 264);
  EXPECT_EQ(state.settings.GateEndMask, 2048);
  EXPECT_EQ(state.settings.GateBeginMask, 260);
  EXPECT_EQ(Slot(state, 0x96), "96 08 01 00 08 00 00 27");
  // Row 0 is taken out of hold and begin, which leaves row 8 (bit 8) and row 3 (bit 4). The edge
  // mask must not follow the begin mask, so its 256 is still in 0x95 as 00 01.
  Click(f.CheckHold[0]);
  Click(f.CheckBegin[0]);
  EXPECT_EQ(state.settings.GateHoldMask, 8);
  EXPECT_EQ(state.settings.GateBeginMask, 4);
  // The edge stays the operator's own choice.
  EXPECT_EQ(state.settings.GateEdgeMask, 256);
  EXPECT_TRUE(state.settings.GateEdgeOn);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 01 04 00 1A");
  EXPECT_EQ(Slot(state, 0x96), "96 08 00 00 08 00 00 26");
}

TEST_F(AdvancedTest, OutputCountingAndInverts) {
  FormAdvancedGateSetup& f = Open();
  // The gate output is worth 8 in the first data byte of 0x97, so 18 becomes 10. The two output
  // inverts together add 60 hex, which gives 78 once the output is on again.
  Click(f.OptionGateOff);
  EXPECT_FALSE(state.settings.GateOutOn);
  EXPECT_EQ(Slot(state, 0x97), "97 10 03 01 00 02 10 3D");
  Click(f.OptionGateOn);
  Click(f.CheckInvertGate);
  Click(f.CheckFOoutInvert);
  EXPECT_EQ(Slot(state, 0x97), "97 78 03 01 00 02 10 25");
  // This box is checked at the factory setup, so the click clears it and takes 2 from the second
  // data byte, 03 to 01. The inverts of rows 4 and 5 then add 6 to the first, 78 to 7E.
  Click(f.CheckInvert[7]); // Zilra off
  Click(f.CheckInvert[4]);
  Click(f.CheckInvert[5]);
  EXPECT_EQ(Slot(state, 0x97), "97 7E 01 01 00 02 10 29");
  Click(f.CheckInvert[1]);
  Click(f.CheckInvert[2]);
  EXPECT_TRUE(state.settings.GateInvertBP1);
  EXPECT_EQ(Slot(state, 0xC9).substr(0, 2), "C9");
  // Index 0 of a packet is the command, so this is the second data byte. Both pressure inverts
  // share it as bits 1 and 2, and clicking the second must keep the first: 1 + 2 = 3.
  EXPECT_EQ(state.commands.XmitCmds[9][2], 3);
  Click(f.CheckInvert[11]);
  EXPECT_EQ(Slot(state, 0xF2), "F2 02 00 74");
  Click(f.CheckInvert[8]); // Mavo off
  EXPECT_FALSE(state.settings.GateInvertResp);
  // These two checks mask out one bit each, because the test is concerned with the invert alone
  // and not with the rest of the packet.
  EXPECT_EQ(state.commands.XmitCmds[1][1] & 1, 0);
  Click(f.CheckInvert[10]);
  EXPECT_TRUE(state.settings.GateInvertPOX);
  EXPECT_EQ(state.commands.XmitCmds[29][2] & 64, 64);
}

// A signal button's row and the calls it must cause, in order. The lists are compared as a whole,
// so an extra call or a changed order fails too.
struct SigCase {
  int row;
  Calls calls;
};

std::ostream& operator<<(std::ostream& os, const SigCase& c) {
  return os << "row " << c.row;
}

class AdvancedSignal : public AdvancedTest, public ::testing::WithParamInterface<SigCase> {};

TEST_P(AdvancedSignal, ButtonOpensItsDialogsThenSendsTheMonitorBack) {
  const SigCase& c = GetParam();
  FormAdvancedGateSetup& f = Open();
  // The focus is first put in an entry box, so that finding it on cmdDummy afterwards proves that
  // the click moved it there.
  f.boxEntry[3]->setFocus();
  Click(f.cmdSig[c.row]);
  EXPECT_EQ(Take(), c.calls);
  EXPECT_TRUE(f.cmdDummy->hasFocus());
  EXPECT_EQ(bench.Beeps(), 0);
}

// Each list ends with Screen.ToBack: the monitor goes behind only after the other dialogs were
// asked for. Rows 1 and 5 have no dialog, so that is their only call.
const SigCase kSigCases[] = {
    {0, {"Ewin.EWinZilraAdvanced", "Rdetect.Show", "Screen.ToBack"}},
    {1, {"Screen.ToBack"}},
    {5, {"Screen.ToBack"}},
    {6, {"Ewin.Show", "Screen.ToBack"}},
    {7, {"Ewin.EWinZilraAdvanced", "Ewin.Show", "AutoTrack.ShowAutoTrack", "Screen.ToBack"}},
    {8, {"AutoTrack.ShowAutoTrack", "Screen.ToBack"}},
    {9, {"AutoTrack.ShowAutoTrack", "Screen.ToBack"}},
    {10, {"Pox.ShowIt", "Screen.ToBack"}},
    {11, {"Screen.SetUpCV", "Screen.ToBack"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, AdvancedSignal, ::testing::ValuesIn(kSigCases));

// The button toggles the setting as well as its caption, and 0xF2 is rebuilt each time, with bit 1
// for the ventilator. The invert of the same row is bit 2 of that byte, as tested above.
TEST_F(AdvancedTest, CapnographButtonSwapsCapnographAndVentilator) {
  FormAdvancedGateSetup& f = Open();
  Click(f.cmdSig[11]);
  EXPECT_TRUE(state.settings.GateCapnoIsVent);
  EXPECT_EQ(f.cmdSig[11]->text(), "Vent. (or capno)");
  EXPECT_EQ(Slot(state, 0xF2), "F2 01 00 73");
  Click(f.cmdSig[11]);
  EXPECT_FALSE(state.settings.GateCapnoIsVent);
  EXPECT_EQ(f.cmdSig[11]->text(), "Capno. (or vent)");
  EXPECT_EQ(Slot(state, 0xF2), "F2 00 00 72");
}

TEST_F(AdvancedTest, ReturnWithASimpleSetupOpensTheSimpleDialog) {
  FormAdvancedGateSetup& f = Open();
  // The QPointer becomes null when the form is destroyed. The window forgets the form at once, but
  // the object lives until the pending deletes are delivered; f must not be used after that.
  QPointer<FormAdvancedGateSetup> form(&f);
  // Set to false first, so that the true found later can only have come from leaving the dialog.
  state.session.MainToBack = false;
  Click(f.cmdSimpleReturn);
  EXPECT_EQ(Take(), (Calls{"Ewin.EWinZilraSimple", "Simple.Form_Fill", "Simple.Show"}));
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Loaded(), nullptr);
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_EQ(bench.Beeps(), 0);
  GatingTest::DeliverDeletes();
  EXPECT_TRUE(form.isNull());
}

TEST_F(AdvancedTest, ReturnWithAnAdvancedSetupBeepsAndStays) {
  // A second begin signal beside the ECG makes this an advanced setup. The simple dialog is
  // refused with a beep, no other dialog is called, and the same form stays loaded.
  state.settings.GateBeginMask = 256 | 1;
  FormAdvancedGateSetup& f = Open();
  Click(f.cmdSimpleReturn);
  EXPECT_EQ(bench.Beeps(), 1);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Loaded(), &f);
  EXPECT_TRUE(f.cmdDummy->hasFocus());
}

TEST_F(AdvancedTest, ReturnWithTheZilraInputOnTheEcgWindowOpensItsDialogs) {
  // Mode 2 also keeps the setup from counting as simple. Besides the beep, the button now opens
  // the same dialogs, in the same order, as the Zilra button of row 7.
  state.settings.EwinZilraMode = 2;
  FormAdvancedGateSetup& f = Open();
  Click(f.cmdSimpleReturn);
  EXPECT_EQ(bench.Beeps(), 1);
  EXPECT_EQ(Take(), (Calls{"Ewin.EWinZilraAdvanced", "Ewin.Show", "AutoTrack.ShowAutoTrack",
                           "Screen.ToBack"}));
  EXPECT_TRUE(window.Visible());
}

TEST_F(AdvancedTest, CloseUnloadsAndSendsTheMonitorBack) {
  FormAdvancedGateSetup& f = Open();
  // 20 ms is stored as 36 units, which convert back to exactly 20. The text in the reopened dialog
  // therefore shows that the entry outlived its form.
  Keys(f.boxEntry[13], "20\r");
  state.session.MainToBack = false;
  f.close();
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_EQ(window.Loaded(), nullptr);
  GatingTest::DeliverDeletes();
  // The next reference builds the dialog afresh from the settings.
  FormAdvancedGateSetup& again = Open();
  EXPECT_NE(&again, nullptr);
  EXPECT_EQ(again.boxEntry[13]->text(), "20");
}

// Referenced again before the closed form is destroyed, the slot makes a new form; the old one
// goes when the event loop deletes it, and the new one works on.
TEST_F(AdvancedTest, ReopenedBeforeTheClosedFormIsDestroyed) {
  FormAdvancedGateSetup& f = Open();
  QPointer<FormAdvancedGateSetup> old(&f);
  f.close();
  FormAdvancedGateSetup& again = Open();
  // The old form has not been destroyed yet, so its address cannot have been reused, and different
  // pointers really mean two forms.
  EXPECT_NE(&again, old.data());
  GatingTest::DeliverDeletes();
  EXPECT_TRUE(old.isNull());
  // The late destruction of the old form must not empty the window's hold on the new one. The
  // entry and the reset that follow show that the new form still works.
  EXPECT_EQ(window.Loaded(), &again);
  Keys(again.boxEntry[13], "20\r");
  EXPECT_EQ(Slot(state, 0xCB), "CB 24 00 6F");
  Click(again.cmdSimpleRst);
  EXPECT_TRUE(window.Visible());
}

// The reset through its button: each case of the closest simple setup, its refilled controls
// and the windows the module then holds, 0x96 and 0x97 included.
class AdvancedReset : public AdvancedTest,
                      public ::testing::WithParamInterface<GatingTest::ResetCase> {};

TEST_P(AdvancedReset, ResetsToTheClosestSimpleSetup) {
  const GatingTest::ResetCase& c = GetParam();
  c.change(state);
  EXPECT_EQ(IsSimple(state.settings), c.simpleBefore);
  FormAdvancedGateSetup& f = Open();
  // Copied after Open, so the comparison covers the effect of the reset click alone.
  const Settings before = state.settings;
  f.boxEntry[3]->setFocus();
  Click(f.cmdSimpleRst);

  const Settings& s = state.settings;
  GatingTest::ExpectClosestSimple(c, before, s);
  GatingTest::ExpectResetSlots(c, state.commands);
  // Splits a mask as the long packets carry it, low byte first with seven bits kept of each: 260
  // becomes 4 and 1.
  const auto mask = [](int m) { return std::array<int, 2>{m & 0x7F, (m >> 8) & 0x7F}; };
  // Edge, begin and hold come from the expected case. The reset mask is read from the settings
  // after the click, so for it this checks only that 0x96 agrees with the settings.
  const auto edge = mask(c.edge), begin = mask(c.begin), hold = mask(c.hold),
             gcr = mask(s.GCResetMask);
  EXPECT_EQ(state.commands.XmitLongCmds[5],
            GatingTest::Long(0x95, {0, 0, edge[0], edge[1], begin[0], begin[1]}));
  EXPECT_EQ(state.commands.XmitLongCmds[6],
            GatingTest::Long(0x96, {hold[0], hold[1], 0, 0, gcr[0], gcr[1]}));
  // Bits of 0x97 after a reset: output on is 8 and an edge in use 16; in the second byte 2 is the
  // Zilra invert and 8 a reset signal in use. With an edge and no reset signal that gives 18 03.
  // Counting is off, so there is no 4, and the count byte is 1.
  const int d1 = 8 + (c.edgeOn ? 16 : 0);
  const int d2 = 1 + 2 + (s.GCResetOn ? 8 : 0);
  EXPECT_EQ(state.commands.XmitLongCmds[7], GatingTest::Long(0x97, {d1, d2, 1, 0, 2, 16}));

  // The dialog shows the reset setup, and the ECG window dialog was shown.
  for (int row = 0; row < 12; ++row) {
    const std::int16_t bit = Gating::AdvancedRowBit(row);
    EXPECT_EQ(f.CheckBegin[row]->isChecked(), (c.begin & bit) != 0) << row;
    EXPECT_EQ(f.CheckHold[row]->isChecked(), (c.hold & bit) != 0) << row;
    EXPECT_FALSE(f.CheckEnd[row]->isChecked()) << row;
    EXPECT_EQ(f.OptionEdge[row]->isChecked(), (c.edge & bit) != 0) << row;
  }
  EXPECT_EQ(f.OptionEdge[12]->isChecked(), !c.edgeOn);
  EXPECT_TRUE(f.OptionGateOn->isChecked());
  EXPECT_TRUE(f.OptionGCoff->isChecked());
  EXPECT_EQ(f.boxEntry[21]->text(), "0");
  EXPECT_EQ(f.boxEntry[27]->text(), "0");
  EXPECT_EQ(Take(), Calls{"Ewin.Show"});
  EXPECT_TRUE(f.cmdDummy->hasFocus());
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(bench.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvancedReset, ::testing::ValuesIn(GatingTest::kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvancedTest, ResetTakesTheZilraInputOffTheEcgWindow) {
  Settings& s = state.settings;
  s.EwinZilraMode = 2;
  // Encoded by hand, because changing the setting directly does not rebuild 0x90. Without this the
  // check for 0E would not see mode 2.
  ModuleCommands::EncodeRDetectSetup(state);
  FormAdvancedGateSetup& f = Open();
  // Each byte takes three characters in the text, two digits and a space, so position 18 is byte
  // 6, the last one before the checksum.
  EXPECT_EQ(Slot(state, 0x90).substr(18, 2), "0E");
  Click(f.cmdSimpleRst);
  // The extra call appears because the mode was 2; the reset cases above expect Ewin.Show alone.
  EXPECT_EQ(Take(), (Calls{"Ewin.Show", "Ewin.SelectEwinZilra0"}));
  EXPECT_EQ(s.EwinZilraMode, 0);
  EXPECT_TRUE(IsSimple(s));
  // The mode travels in the low bits of 0x90's last data byte.
  EXPECT_EQ(Slot(state, 0x90).substr(18, 2), "0C");
}

// Without the other dialogs: each call into an empty slot beeps and the handler goes on.
class AdvancedAlone : public AdvancedRig {};

TEST_F(AdvancedAlone, EmptySlotsBeepAndTheHandlersGoOn) {
  // 18 units are 10 ms of end delay, which gives the reset something visible to clear even though
  // no other dialog is there.
  state.settings.GateEndZilra = 18;
  window.Form_Fill();
  FormAdvancedGateSetup& f = *window.Loaded();
  ASSERT_TRUE(GatingTest::ShowActive(&f));
  Click(f.cmdSig[0]); // the ECG window and R-wave detection: two beeps
  EXPECT_EQ(bench.Beeps(), 2);
  EXPECT_EQ(Take(), Calls{"Screen.ToBack"});
  Click(f.cmdSig[10]);
  EXPECT_EQ(bench.Beeps(), 3);
  // One beep for the ECG window dialog that cannot be shown. The reset itself still runs to its
  // end: the delay is zero, the setup is simple and the box is refilled.
  Click(f.cmdSimpleRst);
  EXPECT_EQ(bench.Beeps(), 4);
  EXPECT_EQ(state.settings.GateEndZilra, 0);
  EXPECT_TRUE(IsSimple(state.settings));
  EXPECT_EQ(f.boxEntry[27]->text(), "0");
  // No simple dialog to return to: the beep, and this one has gone all the same.
  Click(f.cmdSimpleReturn);
  // Two beeps for this click, one for the empty ECG window slot and one for the simple dialog: its
  // fill and show share a single beep.
  EXPECT_EQ(bench.Beeps(), 6);
  EXPECT_EQ(window.Loaded(), nullptr);
}

// With either caption of the capnograph row.
TEST_F(AdvancedTest, EveryTextFitsItsControl) {
  FormAdvancedGateSetup& f = Open();
  EXPECT_EQ(CutTexts(f), std::vector<std::string>{});
  // The click swaps the caption of the capnograph row, so the second check measures the ventilator
  // text. A failure there also prints the caption that was showing.
  QTest::mouseClick(f.cmdSig[Gating::AdvancedGateLogic::kCapnoRow], Qt::LeftButton);
  EXPECT_EQ(CutTexts(f), std::vector<std::string>{})
      << f.cmdSig[Gating::AdvancedGateLogic::kCapnoRow]->text().toStdString();
}

} // namespace
