// The ECG window and Zilra dialog as the operator meets it: its two presentations, the modes
// and the frames they show, the bars that keep their pair apart, and the boxes, with the bytes
// of the command slots each rebuilds.
#include "gating/FormEwinSetup.h"
#include "tests/gating/support/DetectionRig.h"
#include "tests/gating/support/FormTexts.h"
#include "tests/support/platform/TextFit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Each constant is its command byte less 0x90 and picks that command's slot through Long, so k95,
// at 5, reads the slot of 0x95.
constexpr int k90 = 0, k91 = 1, k95 = 5, k97 = 7;

// The rig base is constructed before dialog and destroyed after it, so the state and sound handed
// to the dialog outlive it. Tests drive the form by clicks, typed text and bar values, then read
// back settings, shown texts and slot bytes.
class EwinTest : public ::testing::Test, public DetectionRig {
public:
  FormEwinSetup dialog{state, sound};

  // Box 0 is the positive window limit, 1 the negative one and 2 the recovery delay; k must be one
  // of these.
  QLineEdit* Box(int k) { return dialog.boxEntry[static_cast<std::size_t>(k)]; }
  QString Text(int k) { return Box(k)->text(); }
  // Asks whether the widget would show if the dialog did, so a frame's hidden state can be told
  // even while the dialog itself is not on screen.
  bool Shown(QWidget* w) { return w->isVisibleTo(&dialog); }
  // Clicks near the left edge, on the button's indicator. The default point is the widget's
  // centre, which can lie past the end of a short label, where a radio button ignores the click.
  void Choose(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, 8)); }
  // Loading already runs the bars' actions and fills slots, so both records are cleared last: what
  // a test then finds comes from its own steps. Settings that the load should pick up must be set
  // before this call.
  void OpenAdvanced() {
    dialog.EWinZilraAdvanced();
    dialog.Show();
    ClearSlots();
    sound.ClearRequests();
  }
};

TEST_F(EwinTest, TheAdvancedPresentationLoadsWithoutShowingAndShowsTheWindowFrame) {
  // With the slots emptied here, the 0x91 bytes checked after the load must have been written by
  // it.
  ClearSlots();
  dialog.EWinZilraAdvanced();
  EXPECT_TRUE(dialog.Loaded());
  EXPECT_FALSE(dialog.Visible());
  // The bars' actions ran at the load.
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x7F, 0x7F, 0x60}));
  dialog.Show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ECG Window  and Zilra (tm) Setup Form"));
  EXPECT_TRUE(dialog.OptionEwinZilra[0]->isChecked());
  EXPECT_TRUE(Shown(dialog.OptionEwinZilra[2]));
  EXPECT_EQ(dialog.OptionEwinZilra[0]->text(),
            QStringLiteral("ECG Window Set Below, Zilra Uses Default Thresholds"));
  EXPECT_EQ(dialog.OptionEwinZilra[1]->text(),
            QStringLiteral("Manually Set Zilra Thresholds Below, ECG Window Disabled"));
  EXPECT_EQ(dialog.OptionEwinZilra[2]->text(),
            QStringLiteral("Use ECG Window Signal for Zilra Input"));
  EXPECT_TRUE(Shown(dialog.FrameEWinSetup));
  EXPECT_FALSE(Shown(dialog.FrameZilraThresh));
  EXPECT_EQ(Text(0), QStringLiteral("2480"));
  EXPECT_EQ(Text(1), QStringLiteral("2480"));
  EXPECT_TRUE(dialog.OptionEwinAuto->isChecked());
  EXPECT_EQ(Text(2), QStringLiteral("Auto"));
  EXPECT_FALSE(Box(2)->isEnabled());
  EXPECT_EQ(dialog.LabelZilraUp->text(), QStringLiteral("+49 uV"));
  EXPECT_EQ(dialog.LabelZilraDn->text(), QStringLiteral("-49 uV"));
  // Code 63 stands for 0 uV, so 73 and 53 lie ten steps to either side; at about 4.9 uV a step
  // that gives +49 and -49.
  EXPECT_EQ(dialog.VScrollZilraUp->value(), 73);
  EXPECT_EQ(dialog.VScrollZilraDn->value(), 53);
  dialog.close();
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_FALSE(dialog.Loaded());
}

// Mode 0 shows neither frame here, because the simple form offers no window and the default
// thresholds need no bars. Mode 1 brings up the thresholds alone.
TEST_F(EwinTest, TheSimplePresentationHidesOptionTwoAndTheWindow) {
  dialog.EWinZilraSimple();
  dialog.Show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zilra (tm) Setup Form"));
  EXPECT_FALSE(Shown(dialog.OptionEwinZilra[2]));
  EXPECT_EQ(dialog.OptionEwinZilra[0]->text(), QStringLiteral("Zilra Uses Default Thresholds"));
  EXPECT_EQ(dialog.OptionEwinZilra[1]->text(),
            QStringLiteral("Manually Set Zilra Thresholds Below"));
  EXPECT_FALSE(Shown(dialog.FrameEWinSetup));
  EXPECT_FALSE(Shown(dialog.FrameZilraThresh));
  Choose(dialog.OptionEwinZilra[1]);
  EXPECT_FALSE(Shown(dialog.FrameEWinSetup));
  EXPECT_TRUE(Shown(dialog.FrameZilraThresh));
  // Back to the advanced one, mode 1 kept: the thresholds.
  dialog.EWinZilraAdvanced();
  // The dialog was not closed in between, so the switch of presentation reworks the loaded form
  // and has to keep its mode.
  EXPECT_TRUE(Shown(dialog.OptionEwinZilra[2]));
  EXPECT_FALSE(Shown(dialog.FrameEWinSetup));
  EXPECT_TRUE(Shown(dialog.FrameZilraThresh));
}

TEST_F(EwinTest, ModesRebuildTheSetupAndTheSamplesCommand) {
  OpenAdvanced();
  Choose(dialog.OptionEwinZilra[1]);
  // The seventh byte is 0x0C plus the mode: 0x0D here, 0x0E for mode 2. The last is the low seven
  // bits of the sum of the others: they add up to 0x144, which leaves 0x44.
  EXPECT_EQ(Long(k90), (Bytes{0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x0D, 0x44}));
  // Mode 1 puts the threshold codes 73 and 53 (0x49, 0x35) where the window limits stood.
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x49, 0x35, 0x60}));
  EXPECT_TRUE(Shown(dialog.FrameZilraThresh));
  EXPECT_FALSE(Shown(dialog.FrameEWinSetup));
  Choose(dialog.OptionEwinZilra[2]);
  EXPECT_EQ(Long(k90), (Bytes{0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x0E, 0x45}));
  EXPECT_TRUE(Shown(dialog.FrameEWinSetup));
  EXPECT_FALSE(Shown(dialog.FrameZilraThresh));
  // The gating dialogs' way in: the option with its action.
  ClearSlots();
  dialog.SelectEwinZilra(0);
  EXPECT_TRUE(dialog.OptionEwinZilra[0]->isChecked());
  EXPECT_EQ(state.settings.EwinZilraMode, 0);
  EXPECT_EQ(Long(k90), (Bytes{0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x43}));
  // Emptied again, since the second call writes the same bytes and a leftover packet would pass
  // for a new one.
  ClearSlots();
  dialog.SelectEwinZilra(0); // the option already chosen: its action all the same
  EXPECT_EQ(Long(k90), (Bytes{0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x43}));
}

TEST_F(EwinTest, WindowLimitsAndTheRecoveryDelay) {
  OpenAdvanced();
  Type(Box(0), QStringLiteral("1000"));
  // 2480 uV is code 127, about 19.5 uV a step, so 1000 uV becomes 51, or 0x33. The slot is rebuilt
  // at the entry, while the box keeps the text as typed.
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x33, 0x7F, 0x14}));
  EXPECT_EQ(Text(0), QStringLiteral("1000"));
  LeaveBox(Box(0));
  // Leaving the box rewrites it from the stored code: 51 steps come back as 996 uV, not 1000.
  EXPECT_EQ(Text(0), QStringLiteral("996"));
  for (int box : {0, 1}) {
    SCOPED_TRACE(box);
    // A reference, so that the checks below read the live setting, while before keeps a copy of
    // its value.
    const std::int16_t& limit =
        box == 0 ? state.settings.EwinPlusLimit : state.settings.EwinMinusLimit;
    const std::int16_t before = limit;
    sound.ClearRequests();
    for (const char* refused : {"2500", "19", "0"})
      Type(Box(box), QLatin1String(refused));
    EXPECT_EQ(Beeps(), 3);
    EXPECT_TRUE(Red(Box(box), QPalette::Text));
    EXPECT_EQ(limit, before);
    Type(Box(box), QStringLiteral("20"));
    // 20 uV is the smallest entry accepted and gives one step; 19 was refused above.
    EXPECT_EQ(limit, 1);
  }

  state.settings.SendMonitorAddress = true;
  Choose(dialog.OptionEwinManual);
  EXPECT_TRUE(Box(2)->isEnabled());
  EXPECT_EQ(Text(2), QStringLiteral("0"));
  ClearSlots();
  Type(Box(2), QStringLiteral("2000"));
  // Delays are stored in counts, 1.8 to the millisecond: 2000 ms is 3600. The packet splits that
  // into seven-bit halves, low one first: 28 * 128 + 16 gives 0x10, 0x1C.
  EXPECT_EQ(state.settings.EwinRecoveryDelay, 3600);
  EXPECT_EQ(Long(k95), (Bytes{0x95, 0x10, 0x1C, 0x00, 0x01, 0x00, 0x01, 0x43}));
  Type(Box(2), QStringLiteral("2001"));
  EXPECT_EQ(state.settings.EwinRecoveryDelay, 3600);
  // "Manual" rebuilds the options, then the begin masks with the delay.
  ClearSlots();
  Choose(dialog.OptionEwinAuto);
  EXPECT_EQ(Text(2), QStringLiteral("Auto"));
  // The slot is still as ClearSlots left it: going to Auto does not rebuild 0x95.
  EXPECT_EQ(Long(k95), Bytes(8, 0));
  Choose(dialog.OptionEwinManual);
  // The delay survived the change to Auto, and the text is made from the setting, so the refused
  // 2001 is gone.
  EXPECT_EQ(Text(2), QStringLiteral("2000"));
  EXPECT_EQ(Long(k97), (Bytes{0x97, 0x18, 0x02, 0x01, 0x00, 0x02, 0x10, 0x44}));
  EXPECT_EQ(Long(k95), (Bytes{0x95, 0x10, 0x1C, 0x00, 0x01, 0x00, 0x01, 0x43}));
  // An empty box reads 0: a recovery delay of 0.
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(Box(2), Qt::Key_Backspace);
  // Four backspaces empty the four digits of 2000; Return then enters the empty text.
  QTest::keyClick(Box(2), Qt::Key_Return);
  EXPECT_EQ(state.settings.EwinRecoveryDelay, 0);
}

TEST_F(EwinTest, ThresholdLabelsCarryTheirSign) {
  // The zero at code 63 leaves 64 steps above it and 63 below, so the two ends differ: +313 and
  // -308 uV.
  const std::pair<int, const char*> codes[] = {{63, "0 uV"},     {73, "+49 uV"}, {53, "-49 uV"},
                                               {127, "+313 uV"}, {0, "-308 uV"}, {64, "+5 uV"}};
  for (const auto& [code, text] : codes)
    EXPECT_EQ(EwinLogic::ThresholdText(code), QLatin1String(text)) << code;
  state.settings.ZilraUpThresh = 127;
  state.settings.ZilraDnThresh = 0;
  OpenAdvanced();
  EXPECT_EQ(dialog.LabelZilraUp->text(), QStringLiteral("+313 uV"));
  EXPECT_EQ(dialog.LabelZilraDn->text(), QStringLiteral("-308 uV"));
}

TEST_F(EwinTest, TheBarsKeepTheLowerThresholdBelowTheUpper) {
  state.settings.EwinZilraMode = 1;
  OpenAdvanced();
  dialog.VScrollZilraDn->setValue(73);
  // The lower bar was moved onto the upper one's 73, so the upper is pushed one step on; the pair
  // must stay at least one apart.
  EXPECT_EQ(dialog.VScrollZilraUp->value(), 74);
  EXPECT_EQ(state.settings.ZilraUpThresh, 74);
  EXPECT_EQ(state.settings.ZilraDnThresh, 73);
  EXPECT_EQ(dialog.LabelZilraUp->text(), QStringLiteral("+54 uV"));
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x4A, 0x49, 0x75}));
  dialog.VScrollZilraUp->setValue(10);
  // It works the other way too: an upper threshold of 10 drags the lower from 73 down to 9.
  EXPECT_EQ(dialog.VScrollZilraDn->value(), 9);
  EXPECT_EQ(state.settings.ZilraDnThresh, 9);
  // Thresholds are stored in every mode; 0x91 carries them in mode 1 only.
  Choose(dialog.OptionEwinZilra[0]);
  dialog.VScrollZilraUp->setValue(100);
  EXPECT_EQ(state.settings.ZilraUpThresh, 100);
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x7F, 0x7F, 0x60}));
}

TEST_F(EwinTest, ALoadedPairOutOfOrderIsRepairedByTheLowerBar) {
  state.settings.ZilraUpThresh = 20;
  state.settings.ZilraDnThresh = 40;
  OpenAdvanced();
  EXPECT_EQ(state.settings.ZilraDnThresh, 40);
  // The lower bar wins at the load: 40 stays and the upper becomes 40 + 1. Had the upper bar's
  // rule decided, the lower would have dropped to 19.
  EXPECT_EQ(state.settings.ZilraUpThresh, 41);
  // A stored upper threshold at the lower bar's start does not overwrite the stored lower one.
  dialog.close();
  // The close just before matters: a dialog still loaded would not read these settings at the next
  // opening.
  state.settings.ZilraUpThresh = 1;
  state.settings.ZilraDnThresh = 0;
  OpenAdvanced();
  EXPECT_EQ(state.settings.ZilraUpThresh, 1);
  EXPECT_EQ(state.settings.ZilraDnThresh, 0);
}

TEST_F(EwinTest, AClosedDialogLoadsAfreshAtItsNextOpening) {
  // Never loaded: the gating dialogs' choice of mode loads it first.
  dialog.SelectEwinZilra(1);
  EXPECT_TRUE(dialog.Loaded());
  EXPECT_TRUE(dialog.OptionEwinZilra[1]->isChecked());
  // Checked before OpenAdvanced, which clears the slots.
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x49, 0x35, 0x60}));
  OpenAdvanced();
  Type(Box(0), QStringLiteral("19"));
  ASSERT_TRUE(Red(Box(0), QPalette::Text));
  dialog.close();
  EXPECT_FALSE(dialog.Loaded());
  // These change while no form is loaded, so the values seen after the next opening can only have
  // been read from the settings.
  state.settings.EwinZilraMode = 0;
  state.settings.EwinRecoveryAuto = false;
  state.settings.EwinRecoveryDelay = 100;
  state.settings.EwinPlusLimit = 51;
  state.settings.ZilraUpThresh = 90;
  state.settings.ZilraDnThresh = 10;
  OpenAdvanced();
  EXPECT_TRUE(dialog.OptionEwinZilra[0]->isChecked());
  EXPECT_TRUE(Shown(dialog.FrameEWinSetup));
  EXPECT_FALSE(Shown(dialog.FrameZilraThresh));
  EXPECT_EQ(Text(0), QStringLiteral("996"));
  // The red mark belonged to the refused 19 in the old form and must not carry over.
  EXPECT_FALSE(Red(Box(0), QPalette::Text));
  EXPECT_TRUE(dialog.OptionEwinManual->isChecked());
  EXPECT_TRUE(Box(2)->isEnabled());
  // 100 counts divided by 1.8 are 55.6 ms, shown as 56.
  EXPECT_EQ(Text(2), QStringLiteral("56"));
  EXPECT_EQ(dialog.VScrollZilraUp->value(), 90);
  EXPECT_EQ(dialog.VScrollZilraDn->value(), 10);
  // Setting up the bars runs their actions, which must not alter a stored pair that is already in
  // order.
  EXPECT_EQ(state.settings.ZilraDnThresh, 10);
}

// Each entry is the control's name, a colon and its text; unnamed labels begin with the colon and
// sort first. The texts of the threshold frame are listed although mode 0 hides it. Comparing
// whole lists makes an added, lost or reworded text fail.
TEST_F(EwinTest, EveryTextOfTheAdvancedPresentationToTheByte) {
  OpenAdvanced();
  const QStringList texts = {
      ": +300uV",
      ": -300uV",
      ": Lower Threshold",
      ": Upper Threshold",
      ": Window Negative Limit",
      ": Window Positive Limit",
      ": milliseconds",
      ": uV",
      ": uV",
      "FrameEWinSetup: ECG Window Setup",
      "FrameEwinTime: Recovery Delay Time",
      "FrameZilraThresh: Zilra Detection Thresholds",
      "LabelZilraDn: -49 uV",
      "LabelZilraUp: +49 uV",
      "OptionEwinAuto: Auto",
      "OptionEwinManual: Manual",
      "OptionEwinZilra(0): ECG Window Set Below, Zilra Uses Default Thresholds",
      "OptionEwinZilra(1): Manually Set Zilra Thresholds Below, ECG Window Disabled",
      "OptionEwinZilra(2): Use ECG Window Signal for Zilra Input",
  };
  EXPECT_EQ(FormTexts(dialog), texts);
}

TEST_F(EwinTest, EveryTextFitsItsControl) {
  // Mode 2 exists only in the advanced presentation, which makes five combinations. The dialog
  // stays loaded throughout, so the advanced round starts from a simple form left in mode 1.
  for (bool advanced : {false, true})
    for (std::int16_t mode = 0; mode < (advanced ? 3 : 2); ++mode) {
      if (advanced)
        dialog.EWinZilraAdvanced();
      else
        dialog.EWinZilraSimple();
      dialog.SelectEwinZilra(mode);
      dialog.Show();
      EXPECT_EQ(CutTexts(dialog), std::vector<std::string>{}) << advanced << ' ' << mode;
    }
}

} // namespace
