// The charger dialog as the operator meets it: real panels, buttons, options and scroll bar,
// with the charger command slots (0xCD..0xD3) they leave behind.
#include "dialogs/charger/FormCharger.h"
#include "dialogs/charger/ChargerNames.h"
#include "link/ModuleCommands.h"
#include "platform/widgets/Place.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/platform/TextFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace N = ChargerNames;

// Slots 13..19 carry 0xCD..0xD3.
constexpr int kFirstSlot = 13;

// Gives each byte as two upper-case hex digits with single spaces between, so a packet compares as
// readable text. A cleared four-byte slot reads "00 00 00 00", which is how the tests recognise a
// slot that was not rebuilt.
std::string Hex(const CommandPacket& p) {
  std::string s;
  for (std::uint8_t b : p) {
    if (!s.empty()) s += ' ';
    s += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper().toStdString();
  }
  return s;
}

// Holds the state the form works on and short accessors for its controls, looked up by object name
// and index. GoogleTest builds a new fixture for each test, so halts, cleared slots and edited
// settings do not carry over. Tests act through clicks or cmdChgSet_Click, then compare label
// texts, settings and command slots.
class ChargerTest : public ::testing::Test {
protected:
  ChargerTest() {
    SetupRecord factory{};
    // The order matters: the factory record is filled first, then unpacked into the state, and the
    // command slots are built from the settings that result. The form member already exists by
    // then, since members are constructed before this body runs.
    FillFactorySetup(factory, state.settings);
    UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
    ModuleCommands::BuildAllSlots(state);
    // A charger that answers, on its internal battery.
    auto& v = state.slow.SlowValue;
    v[58] = 300; // 6.00 V
    v[59] = 300; // 6.2 V
    v[60] = 550; // 7.2 V
    v[61] = 401;
    v[62] = 0x213; // internal state 2, SLA, external state 3
    v[63] = 3;
  }

  template <class W> W* Find(const QString& name) {
    W* w = form.findChild<W*>(name);
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one. The name is streamed so that a failed lookup says which
    // control was wanted.
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QPushButton* Button(int i) { return Find<QPushButton>(IndexedName(N::cmdChgSet, i)); }
  QRadioButton* Option(int i) { return Find<QRadioButton>(IndexedName(N::OptionChg, i)); }
  std::string Text(const QString& name) { return Find<QLabel>(name)->text().toStdString(); }
  std::string Setting(int i) { return Text(IndexedName(N::LabelChgSetting, i)); }
  std::string Value(int i) { return Text(IndexedName(N::LabelSetChgVal, i)); }
  std::string Caption(int i) { return Text(IndexedName(N::LabelSetChg, i)); }
  std::string Message() { return Text(N::LabelSetChgMsg); }
  QScrollBar* Scroll() { return Find<QScrollBar>(N::VScrollChgSet); }
  // Panel 0 is the setup panel and panel 1 the status panel. The answer does not depend on the
  // window being up: panel 0 can count as visible while the form itself is still hidden.
  bool Panel(int i) { return form.FrameChgVisible(i); }
  // A row is its button, its setting label and its unit label, and the unit label's index is 7
  // plus the row: row 4 has caption 11, "mA". isHidden() reads the control's own flag, so a parent
  // that is not shown does not matter.
  bool RowShown(int row) {
    return !Button(row)->isHidden() &&
           !Find<QLabel>(IndexedName(N::LabelChgSetting, row))->isHidden() &&
           !Find<QLabel>(IndexedName(N::LabelSetChg, 7 + row))->isHidden();
  }
  // This is not the negation of RowShown: a row with just some of its three controls hidden fails
  // both, so a half-hidden row is caught whichever check is used.
  bool RowHidden(int row) {
    return Button(row)->isHidden() &&
           Find<QLabel>(IndexedName(N::LabelChgSetting, row))->isHidden() &&
           Find<QLabel>(IndexedName(N::LabelSetChg, 7 + row))->isHidden();
  }
  // Near the left edge: an option button takes clicks on its mark and caption only.
  static void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }

  std::string Slot(std::uint8_t command) {
    // Command 0xCD maps to slot 13 and 0xD3 to 13 + 6 = 19, the slot that carries the charger
    // mode. Commands outside 0xCD..0xD3 would read slots that do not belong to the charger.
    return Hex(state.commands.XmitCmds[kFirstSlot + command - 0xCD]);
  }
  std::vector<std::string> ChargerSlots() {
    std::vector<std::string> s;
    for (std::uint8_t c = 0xCD; c <= 0xD3; ++c)
      s.push_back(Slot(c));
    return s;
  }
  // Zeroes the seven charger slots so that a later check can tell a rebuilt slot from one left
  // alone. Without it, a slot rebuilt with the same values would look untouched.
  void ClearSlots() {
    for (int s = kFirstSlot; s < kFirstSlot + 7; ++s)
      state.commands.XmitCmds[s] = {};
  }

  // The status panel shown, then "Charger Setup" enabled and clicked.
  void OpenSetup() {
    // InitChargerForm comes first because it puts up the status panel, which holds button 10. That
    // button starts disabled, and a disabled button ignores clicks, so it has to be enabled before
    // the click that switches to the setup panel.
    form.InitChargerForm();
    form.SetCmdChgSetEnabled(10, true);
    Click(Button(10));
    ASSERT_TRUE(Panel(0));
  }

  // Declaration order is part of the setup: the form works on the three members above it, so they
  // must be constructed before it and destroyed after it. Tests change them later, badRData for
  // instance, and expect the form to see the new value at its next refill.
  MonitorState state;
  ChargerStatus status;
  bool badRData = false;
  FormCharger form{state, status, badRData};
};

// The packets for the SLA set, mode 1. The second byte plus 128 times the third gives the count:
// 0x71 + 4 * 128 = 625 for Max V, the value the bar shows. The last byte is the sum of the first
// three modulo 128: 0xCD + 0x71 + 0x04 = 0x142, which leaves 0x42.
const std::vector<std::string> kFactorySlots{"CD 71 04 42", "CE 48 03 19", "CF 5E 02 2F",
                                             "D0 19 00 69", "D1 74 03 48", "D2 64 00 36",
                                             "D3 01 00 54"};

// Sends the Li-ion set and then the SLA set, checking that Send rebuilds all seven slots, stores
// the values and the mode in the settings, ends the halt that picking a chemistry caused, and
// refills the panel from what was sent.
TEST_F(ChargerTest, LiIonThenSlaSentRebuildEverySlotWithTheDefaultSets) {
  OpenSetup();
  EXPECT_EQ(ChargerSlots(), kFactorySlots);
  Click(Option(2));
  Click(Button(7)); // Send
  // All seven packets differ from the factory ones. Max V is now 0x61 + 6 * 128 = 865 and Max
  // Charging 0x7F + 7 * 128 = 1023, the top of the bar's range.
  EXPECT_EQ(ChargerSlots(),
            (std::vector<std::string>{"CD 61 06 34", "CE 52 06 26", "CF 20 06 75", "D0 48 01 19",
                                      "D1 7F 07 57", "D2 18 02 6C", "D3 02 00 55"}));
  const Settings& s = state.settings;
  EXPECT_EQ(s.ChgMaxV, 865);
  EXPECT_EQ(s.ChgMinI, 280);
  EXPECT_EQ(s.ChgMode, 2);
  EXPECT_FALSE(s.ChgHalted);
  // The refilled panel reads the mode it sent.
  EXPECT_TRUE(Panel(0));
  EXPECT_TRUE(Option(2)->isChecked());
  // After Send the text opens with "Li-ion battery." because the panel now describes the settings
  // in force. Just after a pick, before Send, it opens with "Li-Ion defaults." instead.
  EXPECT_EQ(Message(), "Li-ion battery.  Selecting or setting any item will halt charger until "
                       "Send (or Reset) is clicked.  Close without Send resets to settings at "
                       "entry or last Send.");
  for (int row = 0; row < 6; ++row)
    EXPECT_TRUE(RowShown(row)) << row;
  EXPECT_EQ(Setting(4), "255.3");

  Click(Option(1));
  Click(Button(7));
  // Going back to SLA gives exactly the starting packets, so nothing of the Li-ion set is left in
  // any slot.
  EXPECT_EQ(ChargerSlots(), kFactorySlots);
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_TRUE(RowHidden(3));
  // Computed again after the refill: 500 counts are 124.76 mA.
  EXPECT_EQ(Setting(4), "124.8");
  EXPECT_EQ(Message().substr(0, 14), "SLA battery.  ");
}

// The first edit saves the current mode, sets the mode to 0 and rebuilds the mode slot. Later
// edits find the halt already in place, and Close puts the saved mode back and drops the edited
// values.
TEST_F(ChargerTest, TheFirstEditHaltsTheChargerAndCloseRestoresTheModeFromBefore) {
  OpenSetup();
  ClearSlots();
  Click(Button(0)); // Max V
  EXPECT_EQ(Slot(0xD3), "D3 00 00 53");
  EXPECT_TRUE(state.settings.ChgHalted);
  EXPECT_EQ(state.settings.ChgSavedMode, 1);
  EXPECT_FALSE(Scroll()->isHidden());
  // Selecting a row loads the bar with that row's count, 625 for Max V here and 456 for Hold V
  // further down.
  EXPECT_EQ(Scroll()->value(), 625);
  EXPECT_EQ(Message(), "Max V: SLA battery is charged at Max Charging current to this voltage.  "
                       "On first pass, charger turns off and waits for voltage to settle to "
                       "Restart V.  On second pass, charger converts to a 'Float Voltage' "
                       "charger at Hold V.");
  // Slot 19 holds the mode command. Emptying it shows whether the second button press encodes the
  // halt again. The saved mode must stay 1 as well: saving again now would store the halted mode 0
  // and lose the one to restore.
  state.commands.XmitCmds[19] = {};
  Click(Button(1)); // Hold V: already halted, nothing rebuilt
  EXPECT_EQ(Slot(0xD3), "00 00 00 00");
  EXPECT_EQ(state.settings.ChgSavedMode, 1);
  EXPECT_EQ(Scroll()->value(), 456);
  // Moving the bar edits the working copy only.
  Scroll()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // The voltage labels follow 5 V plus 4 mV per count: 457 * 0.004 + 5 = 6.828. The table's text
  // for 456 counts, "6.824", fits the same rule.
  EXPECT_EQ(Setting(1), "6.828");
  EXPECT_EQ(form.Logic().ChgWork()[1], 457);
  Click(Button(8)); // Close
  EXPECT_EQ(Slot(0xD3), "D3 01 00 54");
  EXPECT_FALSE(state.settings.ChgHalted);
  // The setting is still 456 although the working copy reached 457, so an edit without Send is
  // discarded. The empty 0xCE slot below confirms that Close rebuilt the mode packet without
  // touching Hold V.
  EXPECT_EQ(state.settings.ChgHoldV, 456);
  EXPECT_EQ(Slot(0xCE), "00 00 00 00");
  // Either Close leaves the window up, without its panel.
  EXPECT_FALSE(Panel(0));
  EXPECT_FALSE(Panel(1));
  EXPECT_TRUE(form.isVisible());
}

// Picking a chemistry fills the labels with fixed texts, while moving the bar computes them from
// the count. The two can differ for the same count: 500 is "125.0" from the table and "124.8" once
// computed.
TEST_F(ChargerTest, SlaLabelsAreTheTablesTextsUntilTheBarMovesThem) {
  OpenSetup();
  Click(Option(2));
  EXPECT_EQ(Message(), "Li-Ion defaults.  Selecting or setting any item will halt charger until "
                       "Send (or Reset) is clicked.  Close without Send resets to settings at "
                       "entry or last Send.");
  const char* liIon[] = {"8.460", "8.400", "8.200", "5.800", "255.3", "69.9"};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(Setting(row), liIon[row]) << row;
    EXPECT_TRUE(RowShown(row)) << row;
  }
  // Li-ion's help texts while it is picked.
  Click(Button(3));
  EXPECT_EQ(Message(), "Low V Limit: Li-ion battery is charged at Min Charging current if below "
                       "this limit.");
  Click(Option(1));
  EXPECT_EQ(Message(), "SLA defaults.  Selecting or setting any item will halt charger until "
                       "Send (or Reset) is clicked.  Close without Send resets to settings at "
                       "entry or last Send.");
  // The fourth text, "5.100", is filled in even though SLA hides that row, so the label is checked
  // by its text here and by its visibility below.
  const char* shown[] = {"7.500", "6.824", "6.400", "5.100", "125.0", "25.0"};
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(Setting(row), shown[row]) << row;
  EXPECT_TRUE(RowHidden(3));
  for (int row : {0, 1, 2, 4, 5})
    EXPECT_TRUE(RowShown(row)) << row;
  Click(Button(4)); // Max Charging
  EXPECT_EQ(Scroll()->value(), 500);
  // Selecting the row sets the bar to 500 but must not recompute the label, which still shows the
  // table's text.
  EXPECT_EQ(Setting(4), "125.0");
  Scroll()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  // One step down gives 499 counts and "124.5". The step back returns to 500 counts, yet the label
  // now reads the computed "124.8" and not the table's "125.0".
  EXPECT_EQ(Setting(4), "124.5");
  Scroll()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Setting(4), "124.8");
  EXPECT_EQ(form.Logic().ChgWork()[4], 500);
  // A large step is 10 counts, and the bar stops at 1023.
  Scroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(form.Logic().ChgWork()[4], 510);
  // QScrollBar limits a value to its range, so 2000 becomes 1023 and the working copy receives the
  // limited value.
  Scroll()->setValue(2000);
  EXPECT_EQ(form.Logic().ChgWork()[4], 1023);
  EXPECT_EQ(Setting(4), "255.3");
}

// Every way of moving the bar up raises the value, down lowers it.
TEST_F(ChargerTest, MovingTheBarUpRaisesTheValue) {
  OpenSetup();
  Click(Button(2)); // ReStart V, 350 counts: the handle in the lower half
  QScrollBar* bar = Scroll();
  ASSERT_EQ(bar->value(), 350);
  const int x = bar->width() / 2;
  const int h = bar->height();
  // Each helper returns a function instead of acting at once, so that a move runs inside the loop,
  // after the value before it has been read.
  const auto press = [bar, x](int y) {
    return [bar, x, y] { QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, y)); };
  };
  const auto key = [bar](Qt::Key k) { return [bar, k] { QTest::keyClick(bar, k); }; };
  const auto wheel = [bar](int delta) {
    return [bar, delta] {
      // An angle of 120 is one notch of an ordinary wheel. How far a notch moves the bar depends
      // on the platform's scroll setting, so the two wheel cases give step 0 and check the
      // direction alone.
      QWheelEvent e(QPointF(2, 2), bar->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(bar, &e);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> move;
    int sign; // of the change
    int step; // its size, 0 for any
  };
  // The cases come in pairs that cancel out, such as +1 and -1 or +10 and -10, which keeps the
  // handle near 350 counts. The trough clicks rely on this: their fixed heights have to fall above
  // and below the handle.
  const Case cases[] = {
      {"top arrow", press(2), 1, 1},
      {"bottom arrow", press(h - 3), -1, 1},
      {"trough above the handle", press(h * 3 / 10), 1, 10},
      {"trough below the handle", press(h - h / 6), -1, 10},
      {"Up", key(Qt::Key_Up), 1, 1},
      {"Down", key(Qt::Key_Down), -1, 1},
      {"Page Up", key(Qt::Key_PageUp), 1, 10},
      {"Page Down", key(Qt::Key_PageDown), -1, 10},
      {"wheel up", wheel(120), 1, 0},
      {"wheel down", wheel(-120), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = bar->value();
    c.move();
    const int change = bar->value() - before;
    // Multiplying by the sign lets one comparison serve both directions: a change of -10 with sign
    // -1 gives 10, which passes, and a change of 0 fails either way.
    EXPECT_GT(change * c.sign, 0) << change;
    if (c.step != 0) {
      EXPECT_EQ(change, c.sign * c.step);
    }
    // The working copy must follow the bar after every kind of move, because it holds the edited
    // values, not the bar.
    EXPECT_EQ(form.Logic().ChgWork()[2], bar->value());
  }
}

// Off hides all six parameter rows, but their values are kept. Send then repeats the six value
// packets unchanged and encodes mode 0 in the seventh.
TEST_F(ChargerTest, OffThenSendSendsModeZeroWithTheValuesKept) {
  OpenSetup();
  Click(Option(0));
  EXPECT_EQ(Message(), "Select Battery Chemistry.");
  for (int row = 0; row < 6; ++row)
    EXPECT_TRUE(RowHidden(row)) << row;
  Click(Button(7));
  std::vector<std::string> sent = kFactorySlots;
  // Only the mode packet differs: its data bytes are zero, so the last byte is 0xD3 modulo 128 =
  // 0x53. This is the same packet a halt leaves, but here ChgHalted is false because Off was sent
  // on purpose.
  sent[6] = "D3 00 00 53";
  EXPECT_EQ(ChargerSlots(), sent);
  EXPECT_EQ(state.settings.ChgMode, 0);
  EXPECT_FALSE(state.settings.ChgHalted);
  // The wording changes from "Chemistry" to "Type" because this text comes from refilling the
  // panel after Send, whereas the earlier one came from picking Off.
  EXPECT_EQ(Message(), "Select Battery Type.");
  EXPECT_TRUE(Option(0)->isChecked());
  for (int row = 0; row < 6; ++row)
    EXPECT_TRUE(RowHidden(row)) << row;
}

// Reset acts only when an edit has halted the charger. Then it restores the saved mode, ends the
// halt and refills the panel from the stored settings, while the setup panel stays up.
TEST_F(ChargerTest, ResetWithoutAnEditDoesNothingAndAfterOneRestoresAndRefills) {
  OpenSetup();
  ClearSlots();
  Click(Button(6));
  EXPECT_EQ(ChargerSlots(), std::vector<std::string>(7, "00 00 00 00"));
  EXPECT_TRUE(Panel(0));

  Click(Option(2));
  EXPECT_EQ(Slot(0xD3), "D3 00 00 53");
  Click(Button(6));
  EXPECT_EQ(Slot(0xD3), "D3 01 00 54");
  EXPECT_FALSE(state.settings.ChgHalted);
  EXPECT_EQ(state.settings.ChgMaxV, 625);
  EXPECT_TRUE(Panel(0));
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_EQ(Setting(0), "7.500");
  // The value slots were cleared above and stay empty, since picking a chemistry and then
  // resetting rebuilds the mode packet alone.
  EXPECT_EQ(Slot(0xCD), "00 00 00 00");
}

// Send does not depend on a previous edit: with the slots emptied, it rebuilds all seven from the
// settings in force.
TEST_F(ChargerTest, SendWithoutAnEditResendsTheSettingsInForce) {
  OpenSetup();
  ClearSlots();
  Click(Button(7));
  EXPECT_EQ(ChargerSlots(), kFactorySlots);
}

// Entering the setup panel during a halt normally restores the saved mode, as Reset does. The
// exception is a halt with ChgAutoSetPending set, which must stay until its own tick ends it.
TEST_F(ChargerTest, ChargerSetupDuringAHaltRestoresTheSavedModeButNotTheAutomaticSetsHalt) {
  OpenSetup();
  Click(Option(2));
  ASSERT_EQ(state.settings.ChgMode, 0);
  form.cmdChgSet_Click(10); // as the test panel's enabling calls it
  EXPECT_EQ(Slot(0xD3), "D3 01 00 54");
  EXPECT_EQ(state.settings.ChgMode, 1);
  EXPECT_FALSE(state.settings.ChgHalted);
  EXPECT_TRUE(Option(1)->isChecked());

  // The automatic set halted the charger: the one-second tick switches it on again.
  Settings& s = state.settings;
  s.ChgHalted = true;
  s.ChgSavedMode = 1;
  s.ChgMode = 0;
  s.ChgAutoSetPending = true;
  // Puts the halted mode into the slot by hand. If opening the panel wrongly restored mode 1, the
  // slot would read "D3 01 00 54" instead of the expected packet.
  ModuleCommands::EncodeChgMode(state);
  form.cmdChgSet_Click(10);
  EXPECT_EQ(Slot(0xD3), "D3 00 00 53");
  EXPECT_EQ(s.ChgMode, 0);
  EXPECT_EQ(Message(), "Select Battery Type.");
}

TEST_F(ChargerTest, ClosingTheWindowWhileHaltedRestoresTheSavedMode) {
  OpenSetup();
  Click(Button(5));
  ASSERT_EQ(Slot(0xD3), "D3 00 00 53");
  // Cleared first so that the true value found after close() can only have been set by the closing
  // itself.
  state.session.MainToBack = false;
  form.close();
  EXPECT_EQ(Slot(0xD3), "D3 01 00 54");
  EXPECT_FALSE(state.settings.ChgHalted);
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_FALSE(form.isVisible());
  // Reopened, it shows the status panel.
  form.InitChargerForm();
  EXPECT_TRUE(Panel(1));
  EXPECT_FALSE(Panel(0));
}

TEST_F(ChargerTest, PanelsSetTheirHeightsAndTheSetupPanelStaysUpOnCharger) {
  form.InitChargerForm();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(Panel(1));
  EXPECT_FALSE(Panel(0));
  // Both sizes use 15 twips to the pixel: 1650 / 15 = 110 and 7050 / 15 = 470. The setup panel's
  // 3870 twips give 258 in the same way.
  EXPECT_EQ(form.height(), 110); // 1650 twips
  EXPECT_EQ(form.width(), 470);  // 7050 twips
  EXPECT_FALSE(Button(10)->isEnabled());
  form.SetCmdChgSetEnabled(10, true);
  Click(Button(10));
  EXPECT_EQ(form.height(), 258); // 3870 twips
  EXPECT_FALSE(Panel(1));
  Click(Option(2));
  // Calling InitChargerForm again while the setup panel is up must not fall back to the status
  // panel or lose the edit in progress: the picked option stays checked and the mode stays 0.
  form.InitChargerForm();
  EXPECT_TRUE(Panel(0));
  EXPECT_FALSE(Panel(1));
  EXPECT_TRUE(Option(2)->isChecked());
  EXPECT_EQ(state.settings.ChgMode, 0);
  Click(Button(9)); // the status panel's Close hides nothing else
  EXPECT_TRUE(Panel(0));
}

// The setup panel can be chosen before the window is ever shown. InitChargerForm then shows the
// window with that panel instead of its usual status panel.
TEST_F(ChargerTest, ASetupPanelPreparedWhileHiddenIsShownByCharger) {
  form.SetCmdChgSetEnabled(10, true);
  form.cmdChgSet_Click(10);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(Panel(0));
  form.InitChargerForm();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(Panel(0));
  EXPECT_FALSE(Panel(1));
  // Out of range indexes do nothing.
  form.cmdChgSet_Click(11);
  form.cmdChgSet_Click(-1);
  EXPECT_TRUE(Panel(0));
}

TEST_F(ChargerTest, TheStatusPanelReadsTheChargerItems) {
  struct Case {
    const char* name;
    bool bad;
    int s58, s59, s62, s63, s73;
    std::vector<const char*> labels; // 7..11
    std::int16_t state;
  };
  // Label 7 does not follow item 58 alone: with 400 in it the source reads external when item 59
  // is 300 or 0, but internal when item 59 is 1023. Item 63 at 0 means an absent charger when item
  // 73 is 19, but not when it is 20.
  const Case cases[] = {
      {"internal battery",
       false,
       300,
       300,
       0x213,
       3,
       0,
       {"Internal Battery", "6.2", "In Use (discharging)", "7.2", "Charged"},
       0},
      {"external supply",
       false,
       400,
       300,
       0x413,
       3,
       0,
       {"External +12v Power Supply", "6.2", "Slow Charge Rate for Low V", "7.2", "Charged"},
       0},
      {"no communication",
       true,
       400,
       300,
       0x413,
       3,
       0,
       {"No Communication", "---", "No Communication", "---", "No Communication"},
       1},
      {"no charger",
       false,
       400,
       300,
       0x413,
       0,
       19,
       {"Ext. +12V Assumed", "---", "Battery Option Not Detected", "---",
        "Charger Option Not Detected"},
       2},
      {"over range",
       false,
       400,
       1023,
       0x000,
       0,
       20,
       {"Internal Battery", "+++", "In Use (discharging)", "7.2", "Reset"},
       0},
      {"no battery",
       false,
       400,
       0,
       0x000,
       0,
       20,
       {"External +12v Power Supply", "___", "Initializing", "7.2", "Reset"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    badRData = c.bad;
    auto& v = state.slow.SlowValue;
    v[58] = static_cast<std::int16_t>(c.s58);
    v[59] = static_cast<std::int16_t>(c.s59);
    v[62] = static_cast<std::int16_t>(c.s62);
    v[63] = static_cast<std::int16_t>(c.s63);
    v[73] = static_cast<std::int16_t>(c.s73);
    // 7 is none of the expected states 0, 1 and 2, so the check after the refill proves that the
    // form wrote the state, including the 0 of normal operation.
    status.ChgPanelState = 7;
    form.InitChargerForm();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Value(7 + i), c.labels[i]) << 7 + i;
    EXPECT_EQ(status.ChgPanelState, c.state);
  }
}

// Item 63 picks the caption set. The values tested are the edges of the range: 1 and 6 give the
// "Resp/IBP" captions, while 7 and 0 give the "IBP" ones.
TEST_F(ChargerTest, TheStatusRowsAreCaptionedByTheChargersRevision) {
  struct Case {
    int s63;
    const char* c13;
    const char* c14;
    const char* c16;
  };
  for (const Case& c :
       {Case{1, "Resp/IBP Module Currently Powered By:", "Resp/IBP Internal Battery Status:",
             "External Battery Charging Status:"},
        Case{6, "Resp/IBP Module Currently Powered By:", "Resp/IBP Internal Battery Status:",
             "External Battery Charging Status:"},
        Case{7, "IBP Module Currently Powered By:", "IBP Internal Battery Status:",
             "Dunmel Battery Charging Status:"},
        Case{0, "IBP Module Currently Powered By:", "IBP Internal Battery Status:",
             "Dunmel Battery Charging Status:"}}) {
    SCOPED_TRACE(c.s63);
    state.slow.SlowValue[63] = static_cast<std::int16_t>(c.s63);
    form.InitChargerForm();
    EXPECT_EQ(Caption(13), c.c13);
    EXPECT_EQ(Caption(14), c.c14);
    EXPECT_EQ(Caption(16), c.c16);
  }
}

TEST_F(ChargerTest, TheSetupPanelReadsTheMeasuredValues) {
  struct Case {
    const char* name;
    bool bad;
    int s62, s63;
    std::vector<const char*> labels; // 0..6
    std::int16_t state;
  };
  // Item 62 is read digit by digit. In 0x125 the 1 gives "Max Charging", the 2 "Li-Ion" and the 5
  // "Low V, Slow Charging". The same last digit 5 reads "State 5" in 0x005, where no chemistry is
  // given.
  const Case cases[] = {
      {"SLA",
       false,
       0x213,
       3,
       {"6.00", "6.2", "Voltage Hold", "SLA", "7.2", "100.3", "V Hold, Charged"},
       0},
      {"Li-ion",
       false,
       0x125,
       3,
       {"6.00", "6.2", "Max Charging", "Li-Ion", "7.2", "100.3", "Low V, Slow Charging"},
       0},
      {"none", false, 0x005, 3, {"6.00", "6.2", "Initialize", "??", "7.2", "100.3", "State 5"}, 0},
      {"error", false, 0x030, 3, {"6.00", "6.2", "Initialize", "Err", "7.2", "100.3", "Reset"}, 0},
      {"no communication",
       true,
       0x213,
       3,
       {"---", "---", "No Communication", "???", "---", "--", "No Communication"},
       1},
      {"absent",
       false,
       0x213,
       0,
       {"Ext.", "---", "Battery Option Not Detected", "???", "---", "--",
        "Charger Option Not Detected"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    badRData = c.bad;
    state.slow.SlowValue[62] = static_cast<std::int16_t>(c.s62);
    state.slow.SlowValue[63] = static_cast<std::int16_t>(c.s63);
    // Calling the handler for button 10 directly refills the setup panel for each case, with no
    // need to show the window or enable the button.
    form.cmdChgSet_Click(10);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Value(i), c.labels[i]) << i;
    EXPECT_EQ(status.ChgPanelState, c.state);
  }
}

TEST_F(ChargerTest, TheLinkHidesAndRecaptionsItsRowsAndKeepsTheTables) {
  // The form is used here through the ChargerService interface, which can change captions, values
  // and visibility without knowing the dialog's controls.
  ChargerService& service = form;
  form.InitChargerForm();
  service.SetLabelSetChgCaption(13, QStringLiteral("Lab System Box Currently Powered By:"));
  service.SetLabelSetChgValVisible(10, false);
  service.SetLabelSetChgVisible(24, false);
  service.SetLabelSetChgVal(8, QStringLiteral("7.0"));
  EXPECT_EQ(Caption(13), "Lab System Box Currently Powered By:");
  EXPECT_TRUE(Find<QLabel>(IndexedName(N::LabelSetChgVal, 10))->isHidden());
  EXPECT_TRUE(Find<QLabel>(IndexedName(N::LabelSetChg, 24))->isHidden());
  EXPECT_EQ(Value(8), "7.0");
  service.SetIntChgStateText(4, QStringLiteral("CHECK BATTERY SWITCH"));
  // This text goes into the shared status table and not straight into a label, so it is checked in
  // status.
  EXPECT_EQ(status.IntChgStateText[4], "CHECK BATTERY SWITCH");
  EXPECT_TRUE(service.FrameChgVisible(1));
  service.HideFrameChg(1);
  EXPECT_FALSE(service.FrameChgVisible(1));
}

TEST_F(ChargerTest, Captions) {
  EXPECT_EQ(form.objectName().toStdString(), "FormCharger");
  EXPECT_EQ(form.windowTitle().toStdString(), "Battery Charging Monitor");
  // "Close" appears twice because each panel has its own: button 8 on the setup panel and button 9
  // on the status panel.
  const char* buttons[] = {"Max V",        "Hold V",       "ReStart V",    "Low V Limit",
                           "Max Charging", "Min Charging", "Reset",        "Send",
                           "Close",        "Close",        "Charger Setup"};
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(Button(i)->text().toStdString(), buttons[i]) << i;
  EXPECT_EQ(Option(0)->text().toStdString(), "Off");
  EXPECT_EQ(Option(1)->text().toStdString(), "Sealed Lead Acid (SLA)");
  EXPECT_EQ(Option(2)->text().toStdString(), "Li - ion");
  const char* captions[] = {"V+", "V", "Int. Batt", "V", "Charging Batt", "V", "mA", "V", "V",
                            "V",  "V", "mA",        "mA"};
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(Caption(i), captions[i]) << i;
  EXPECT_EQ(Caption(15), "V");
  EXPECT_EQ(Caption(24), "V");
}

// Every text either panel can show fits its control, in every state the items give.
TEST_F(ChargerTest, EveryTextFitsItsControl) {
  // CutTexts returns the texts that do not fit. Comparing with an empty list makes a failure print
  // the offending texts.
  const std::vector<std::string> none;
  auto& v = state.slow.SlowValue;
  // The status panel: each power source and battery state, the lab box's captions, the
  // fixed texts of no communication and of an absent charger.
  for (int internal = 0; internal < 8; ++internal)
    for (int external = 0; external < 8; ++external)
      for (int supply : {300, 400}) {
        v[58] = static_cast<std::int16_t>(supply);
        // The internal state goes in the high byte and the external one in the low byte: 4 and 3
        // give 0x403.
        v[62] = static_cast<std::int16_t>(internal * 256 + external);
        form.InitChargerForm();
        EXPECT_EQ(CutTexts(form), none) << internal << ' ' << external << ' ' << supply;
      }
  // Replaces the text for internal state 4, and the 0x400 below selects that state, so this text
  // is measured too.
  status.IntBattStatusText[4] = QStringLiteral("CHECK BATTERY SWITCH");
  v[62] = 0x400;
  form.InitChargerForm();
  ChargerService& service = form;
  // The captions are set after InitChargerForm because the form writes its own captions each time
  // it is filled. The other order would measure the standard ones.
  service.SetLabelSetChgCaption(13, QStringLiteral("Lab System Box Currently Powered By:"));
  service.SetLabelSetChgCaption(14, QStringLiteral("Lab Box Internal Battery Status:"));
  EXPECT_EQ(CutTexts(form), none) << "lab box";
  for (int s63 : {7, 0}) {
    v[63] = static_cast<std::int16_t>(s63);
    form.InitChargerForm();
    EXPECT_EQ(CutTexts(form), none) << s63;
  }
  badRData = true;
  form.InitChargerForm();
  EXPECT_EQ(CutTexts(form), none) << "no communication";

  // The setup panel: each chemistry with each help text, each charge state.
  form.SetCmdChgSetEnabled(10, true);
  Click(Button(10));
  EXPECT_EQ(CutTexts(form), none) << "no communication";
  badRData = false;
  // Item 63 is still 0 from the loop above, so with communication restored the panel shows its
  // texts for an absent charger. Setting it to 3 afterwards brings the charger back.
  form.cmdChgSet_Click(10);
  EXPECT_EQ(CutTexts(form), none) << "absent";
  v[63] = 3;
  for (int chemistry = 0; chemistry < 4; ++chemistry)
    for (int s = 0; s < 8; ++s) {
      v[62] = static_cast<std::int16_t>(0x700 + chemistry * 16 + s);
      form.cmdChgSet_Click(10);
      EXPECT_EQ(CutTexts(form), none) << chemistry << ' ' << s;
    }
  for (int option : {1, 2}) {
    Click(Option(option));
    EXPECT_EQ(CutTexts(form), none) << option;
    for (int row = 0; row < 6; ++row) {
      // The direct call also reaches row 3 under SLA, whose button is hidden there.
      form.cmdChgSet_Click(static_cast<std::int16_t>(row));
      EXPECT_EQ(CutTexts(form), none) << option << ' ' << row;
    }
  }
}

// Each parameter's help text, by the chemistry picked.
TEST_F(ChargerTest, EachParameterShowsTheHelpTextOfTheChemistryPicked) {
  const char* const sla[] = {
      "Max V: SLA battery is charged at Max Charging current to this voltage.  On first pass, "
      "charger turns off and waits for voltage to settle to Restart V.  On second pass, charger "
      "converts to a 'Float Voltage' charger at Hold V.",
      "Hold V: SLA battery is 'Float Voltage' charged at this level after two high current "
      "charging cycles.  We limit to this voltage, but also to Min Charging current so voltage "
      "may be lower.",
      "ReStart V: SLA battery charging process restarts (1st pass at Max Charging current) if "
      "battery voltage drops to or below this level.",
      "Low V Limit: SLA should not show this message since Low V not used for SLA.",
      "Max Charging: SLA charge current during first two passes to Max V.",
      "Min Charging: For SLA is actually the max current allowed during Float (Hold V) mode."};
  const char* const liIon[] = {
      "Max V: Li-ion battery charging is halted if this level reached.  Should be set above V "
      "Hold, but below the battery's safety circuit trip point.",
      "Hold V: Li-ion battery is held at this level by a servo controlling charging current, "
      "until the Min Charging current is reached, and charging current is turned off.",
      "ReStart V: Li-ion battery charging process restarts if battery voltage drops to or below "
      "this level.",
      "Low V Limit: Li-ion battery is charged at Min Charging current if below this limit.",
      "Max Charging: Li-ion battery charge current if above Low V Limit and below Hold V.",
      "Min Charging: Li-ion battery charging current if below Low V Limit, AND lowest servo "
      "current allowed while at Hold V."};
  OpenSetup();
  for (int option : {1, 2}) {
    Click(Option(option));
    for (int row = 0; row < 6; ++row) {
      // The handler is called directly so that SLA's text for Low V Limit can be checked as well,
      // although the panel hides that row's button.
      form.cmdChgSet_Click(static_cast<std::int16_t>(row));
      EXPECT_EQ(Message(), option == 1 ? sla[row] : liIon[row]) << option << ' ' << row;
    }
  }
}

} // namespace
