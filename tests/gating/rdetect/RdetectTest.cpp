// The R-wave detection dialog as the operator meets it: the factory opening, each option, the
// bar and each box with the bytes of the command slot it rebuilds.
#include "gating/DetectionNames.h"
#include "gating/FormRdetectSetup.h"
#include "platform/widgets/Place.h"
#include "tests/gating/support/DetectionRig.h"
#include "tests/gating/support/FormTexts.h"
#include "tests/support/platform/TextFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Drives the R-wave detection dialog through simulated clicks and keys, then compares the settings
// and the eight command bytes left in the shared state. Opening the dialog refills its controls
// from the settings and rebuilds commands 0x90 and 0x91, so the tests empty the slots before the
// action whose bytes they want to see. A table of cases runs over one dialog object, with the
// settings put back between cases. In the packets the last byte is the low seven bits of the sum
// of the seven before it, and larger values are split into seven-bit parts, low part first.
constexpr int k90 = 0, k91 = 1, k92 = 2;

// The members are public because the table's lambdas reach them through an RdetectTest reference
// from inside a class derived by TEST_F, where protected access would not compile. The rig is a
// base class, so its state and sound exist before the dialog is built from them and outlive it.
class RdetectTest : public ::testing::Test, public DetectionRig {
public:
  FormRdetectSetup dialog{state, sound};

  // Empties the slots after the opening, since the opening itself rebuilds 0x90 and 0x91. Without
  // that, a control that sent nothing could still pass on the opening's bytes.
  void Open() {
    dialog.Show();
    ClearSlots();
  }
  QLineEdit* Box(int k) { return dialog.boxEntry[static_cast<std::size_t>(k)]; }
  QString Text(int k) { return Box(k)->text(); }
  // A radio button takes a press only over its indicator and text, so the click goes near the top
  // left corner. The default centre of a wide control could miss both.
  void Click(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, 8)); }
  // Asks whether the widget would show within the dialog, which does not depend on the dialog
  // itself being on the screen.
  bool Shown(QWidget* w) { return w->isVisibleTo(&dialog); }
};

TEST_F(RdetectTest, FactoryOpeningShowsTheSettingsAndRebuildsBothSetupCommands) {
  // Cleared before the show here, unlike in Open(), so that the packets checked below can only
  // come from the opening.
  ClearSlots();
  dialog.Show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ECG:  R-Detect Setup"));
  EXPECT_EQ(dialog.objectName(), QStringLiteral("FormRdetectSetup"));
  EXPECT_TRUE(state.session.RdetectOpen);
  EXPECT_TRUE(dialog.OptionECGhpOff->isChecked());
  EXPECT_EQ(Text(0), QStringLiteral("Off"));
  EXPECT_FALSE(Box(0)->isEnabled());
  EXPECT_TRUE(dialog.OptionManualECGrefrac->isChecked());
  EXPECT_EQ(Text(1), QStringLiteral("80"));
  EXPECT_TRUE(Shown(dialog.LabelRdtkManWarn));
  EXPECT_FALSE(Shown(dialog.LabelRdtkAutoWarn));
  EXPECT_FALSE(dialog.LabelECGrefrac8ths->isEnabled());
  EXPECT_EQ(dialog.LabelECGrefrac8ths->text(), QStringLiteral("3/8ths"));
  EXPECT_EQ(dialog.HScrollECGrefrac8ths->value(), 3);
  EXPECT_TRUE(dialog.OptionECGautoThresh->isChecked());
  EXPECT_EQ(Text(6), QStringLiteral("Auto"));
  EXPECT_FALSE(Box(6)->isEnabled());
  // The thresholds are stored in counts of about 4.88 uV: the factory maximum of 205 counts reads
  // 1001, 41 counts read 200 and 20 counts read 98.
  EXPECT_EQ(Text(7), QStringLiteral("1001"));
  EXPECT_TRUE(Box(7)->isEnabled());
  EXPECT_TRUE(dialog.OptionECGshape[2]->isChecked());
  EXPECT_EQ(Text(2), QStringLiteral("12"));
  EXPECT_EQ(Text(4), QStringLiteral("8"));
  EXPECT_EQ(Text(3), QStringLiteral("200"));
  EXPECT_EQ(Text(5), QStringLiteral("98"));
  // Samples turn into time at 1.8 per millisecond: 12 / 1.8 = 6.7 ms, and the 8 negative ones 8 /
  // 1.8 = 4.4 ms.
  EXPECT_EQ(dialog.LabelECGpms->text(), QStringLiteral("6.7 ms"));
  EXPECT_EQ(dialog.LabelECGnms->text(), QStringLiteral("4.4 ms"));
  // 0x29 is the threshold of 41 counts, 0x4D and 0x01 are the maximum, 77 + 1 * 128 = 205, and
  // 0x0C is the bar's 3 shifted left by two. The bytes before the last add up to 0x143, whose low
  // seven bits give 0x43.
  EXPECT_EQ(Long(k90), (Bytes{0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x43}));
  // The positive and negative sample counts, 12 and 8, come first, then the two minimums, 41 and
  // 20 counts.
  EXPECT_EQ(Long(k91), (Bytes{0x91, 0x0C, 0x08, 0x29, 0x14, 0x7F, 0x7F, 0x60}));
  EXPECT_EQ(Long(k92), Bytes(8, 0)); // the blanking command waits for a typed blanking
  EXPECT_EQ(Beeps(), 0);

  dialog.close();
  EXPECT_FALSE(state.session.RdetectOpen);
  EXPECT_TRUE(state.session.MainToBack);
}

// One row of the table. The packet is compared after act and before check, so check may work the
// dialog further and overwrite the slot.
struct RdetectCase {
  const char* name;
  std::function<void(RdetectTest&)> act;
  int slot;
  Bytes packet; // empty: the slot stays as it was cleared
  std::function<void(RdetectTest&)> check;
};

TEST_F(RdetectTest, EachControlStoresItsSettingAndRebuildsItsCommand) {
  using T = RdetectTest;
  const std::vector<RdetectCase> cases = {
      {"filter On",
       [](T& t) { t.Click(t.dialog.OptionECGhpOn); },
       k90,
       {0x90, 0x3A, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x4D},
       [](T& t) {
         // The low four bits of the second byte hold the order less 6: order 16 gives 0x0A, hence
         // 0x3A in place of 0x30.
         EXPECT_EQ(t.Text(0), QStringLiteral("16"));
         EXPECT_TRUE(t.Box(0)->isEnabled());
       }},
      {"order 21, then 6 and 22 refused",
       [](T& t) {
         // Order 21 codes as 15, the largest four-bit value. 22 would need a fifth bit, and 6
         // would code as 0, the same as the filter off.
         t.Click(t.dialog.OptionECGhpOn);
         t.Type(t.Box(0), QStringLiteral("21"));
         t.Type(t.Box(0), QStringLiteral("6"));
         t.Type(t.Box(0), QStringLiteral("22"));
       },
       k90,
       {0x90, 0x3F, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x52},
       [](T& t) {
         EXPECT_EQ(t.state.settings.ECGhpOrder, 21);
         EXPECT_EQ(t.Beeps(), 2);
         // The refused text stays in the box in red while the setting keeps 21; leaving the box
         // brings the stored order back in the normal colour.
         EXPECT_TRUE(t.Red(t.Box(0), QPalette::Text));
         t.LeaveBox(t.Box(0));
         EXPECT_EQ(t.Text(0), QStringLiteral("21"));
         EXPECT_FALSE(t.Red(t.Box(0), QPalette::Text));
       }},
      {"order 0 turns the filter off with On kept",
       [](T& t) {
         t.Click(t.dialog.OptionECGhpOn);
         t.Type(t.Box(0), QStringLiteral("0"));
       },
       k90,
       {0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x43},
       [](T& t) {
         EXPECT_TRUE(t.dialog.OptionECGhpOn->isChecked());
         EXPECT_TRUE(t.Box(0)->isEnabled());
         EXPECT_EQ(t.Beeps(), 0);
       }},
      {"Auto blanking",
       [](T& t) { t.Click(t.dialog.OptionAutoECGrefrac); },
       k90,
       {0x90, 0x70, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x03},
       [](T& t) {
         EXPECT_EQ(t.Text(1), QStringLiteral("Auto"));
         EXPECT_FALSE(t.Box(1)->isEnabled());
         EXPECT_TRUE(t.dialog.LabelECGrefrac8ths->isEnabled());
         EXPECT_FALSE(t.Shown(t.dialog.LabelRdtkManWarn));
         EXPECT_FALSE(t.Shown(t.dialog.LabelRdtkAutoWarn));
       }},
      {"the bar at 4 under Manual shows no warning",
       [](T& t) { t.dialog.HScrollECGrefrac8ths->setValue(4); },
       k90,
       {0x90, 0x30, 0x29, 0x00, 0x4D, 0x01, 0x10, 0x47},
       [](T& t) {
         // The last data byte goes from 0x0C to 0x10, which is 4 shifted left by two. The value is
         // stored and sent under Manual too, though the Auto warning stays hidden.
         EXPECT_EQ(t.dialog.LabelECGrefrac8ths->text(), QStringLiteral("Half"));
         EXPECT_EQ(t.state.settings.ECGrefrac8ths, 4);
         EXPECT_FALSE(t.Shown(t.dialog.LabelRdtkAutoWarn));
         EXPECT_TRUE(t.Shown(t.dialog.LabelRdtkManWarn));
       }},
      {"the bar at 4 under Auto warns, at 3 not",
       [](T& t) {
         t.Click(t.dialog.OptionAutoECGrefrac);
         t.dialog.HScrollECGrefrac8ths->setValue(4);
         // Checked inside act, because the bar goes back to 3 before the packet is compared.
         EXPECT_TRUE(t.Shown(t.dialog.LabelRdtkAutoWarn));
         t.dialog.HScrollECGrefrac8ths->setValue(3);
       },
       k90,
       {0x90, 0x70, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x03},
       [](T& t) { EXPECT_FALSE(t.Shown(t.dialog.LabelRdtkAutoWarn)); }},
      {"blanking 1000 ms, then 1001 and 0 refused",
       [](T& t) {
         t.Type(t.Box(1), QStringLiteral("1000"));
         t.Type(t.Box(1), QStringLiteral("1001"));
         t.Type(t.Box(1), QStringLiteral("0"));
       },
       k92,
       {0x92, 0x08, 0x0E, 0x00, 0x00, 0x1B, 0x00, 0x43},
       [](T& t) {
         // 1000 ms at 1.8 counts each is 1800, sent as 0x08 + 0x0E * 128. Both refused entries
         // beep and leave this value alone.
         EXPECT_EQ(t.state.settings.ECGmanRefrac, 1800);
         EXPECT_EQ(t.Beeps(), 2);
       }},
      {"manual threshold 100 uV shows 98 once left",
       [](T& t) {
         t.Click(t.dialog.OptionECGmanThresh);
         EXPECT_EQ(t.Text(7), QStringLiteral("N/A"));
         EXPECT_FALSE(t.Box(7)->isEnabled());
         EXPECT_EQ(t.Text(6), QStringLiteral("200"));
         // 100 uV is 20.5 counts and is stored as 20, which reads back as 98. The typed text
         // stands until the box is left.
         t.Type(t.Box(6), QStringLiteral("100"));
         EXPECT_EQ(t.Text(6), QStringLiteral("100"));
         t.LeaveBox(t.Box(6));
       },
       k90,
       {0x90, 0x10, 0x14, 0x00, 0x4D, 0x01, 0x0C, 0x0E},
       [](T& t) {
         EXPECT_EQ(t.Text(6), QStringLiteral("98"));
         // 7 uV rounds to 1 count and is refused; 8 uV rounds to 2 counts, is taken, and reads
         // back as 10.
         t.Type(t.Box(6), QStringLiteral("7"));
         EXPECT_EQ(t.Beeps(), 1);
         EXPECT_EQ(t.state.settings.ECGmanThresh, 20);
         t.Type(t.Box(6), QStringLiteral("8"));
         t.LeaveBox(t.Box(6));
         EXPECT_EQ(t.state.settings.ECGmanThresh, 2);
         EXPECT_EQ(t.Text(6), QStringLiteral("10"));
       }},
      {"Pos Peak: 24 positive samples refused, 23 taken",
       [](T& t) {
         // The positive and negative samples together may reach 31: with 8 negative ones, 24 makes
         // 32 and is refused, 23 makes 31 and is taken. The time label follows the refused number
         // too, and turns red with it.
         t.Type(t.Box(2), QStringLiteral("24"));
         EXPECT_TRUE(t.Red(t.dialog.LabelECGpms, QPalette::WindowText));
         EXPECT_EQ(t.dialog.LabelECGpms->text(), QStringLiteral("13.3 ms"));
         t.Type(t.Box(2), QStringLiteral("23"));
       },
       k91,
       {0x91, 0x17, 0x08, 0x29, 0x14, 0x7F, 0x7F, 0x6B},
       [](T& t) {
         EXPECT_FALSE(t.Red(t.dialog.LabelECGpms, QPalette::WindowText));
         EXPECT_EQ(t.dialog.LabelECGpms->text(), QStringLiteral("12.8 ms"));
         EXPECT_EQ(t.Beeps(), 1);
       }},
      {"Rising Edge: 30 positive samples leave one negative",
       [](T& t) {
         t.Click(t.dialog.OptionECGshape[3]);
         EXPECT_EQ(t.Text(4), QStringLiteral("0"));
         EXPECT_EQ(t.Text(5), QStringLiteral("0"));
         t.Type(t.Box(2), QStringLiteral("30"));
       },
       k91,
       {0x91, 0x1E, 0x00, 0x29, 0x14, 0x7F, 0x7F, 0x6A},
       [](T& t) {
         // The stored negative count drops to 1 so that 30 + 1 stays at 31, while the packet
         // carries 0 for the negative row that this shape does not use.
         EXPECT_EQ(t.state.settings.ECGnSamples, 1);
         EXPECT_EQ(t.state.settings.ECGpSamples, 30);
       }},
      {"Falling Edge clears the positive row but keeps its settings",
       [](T& t) {
         t.Click(t.dialog.OptionECGshape[1]);
         // The loop compares one slot per case, so the second command this click rebuilds is
         // checked here.
         EXPECT_EQ(t.Long(k90), (Bytes{0x90, 0x20, 0x29, 0x00, 0x4D, 0x01, 0x0C, 0x33}));
       },
       k91,
       {0x91, 0x00, 0x08, 0x29, 0x14, 0x7F, 0x7F, 0x54},
       [](T& t) {
         EXPECT_EQ(t.Text(2), QStringLiteral("0"));
         EXPECT_EQ(t.Text(3), QStringLiteral("0"));
         EXPECT_FALSE(t.Box(2)->isEnabled());
         EXPECT_EQ(t.dialog.LabelECGpms->text(), QStringLiteral("0.0 ms"));
         EXPECT_EQ(t.state.settings.ECGpSamples, 12);
         EXPECT_EQ(t.state.settings.ECGpMin, 41);
         // Going back to Pos Peak refills the row from the settings, which shows that the zeros
         // were for display and for the packet only.
         t.Click(t.dialog.OptionECGshape[2]);
         EXPECT_EQ(t.Text(2), QStringLiteral("12"));
         EXPECT_EQ(t.Text(3), QStringLiteral("200"));
       }},
      {"positive minimum 622 uV is 127 counts",
       [](T& t) { t.Type(t.Box(3), QStringLiteral("622")); },
       k91,
       {0x91, 0x0C, 0x08, 0x7F, 0x14, 0x7F, 0x7F, 0x36},
       [](T& t) {
         // 2 uV comes to less than half a count and is refused, so the negative minimum keeps its
         // 20 counts.
         t.Type(t.Box(5), QStringLiteral("2"));
         EXPECT_EQ(t.Beeps(), 1);
         EXPECT_EQ(t.state.settings.ECGnMin, 20);
       }},
      {"an empty entry reads 0: box 7 refuses it",
       [](T& t) {
         // Four Backspaces are enough to empty the four digits of 1001 before Return.
         QTest::keyClick(t.Box(7), Qt::Key_Backspace);
         QTest::keyClick(t.Box(7), Qt::Key_Backspace);
         QTest::keyClick(t.Box(7), Qt::Key_Backspace);
         QTest::keyClick(t.Box(7), Qt::Key_Backspace);
         QTest::keyClick(t.Box(7), Qt::Key_Return);
       },
       k90,
       {},
       [](T& t) {
         EXPECT_EQ(t.Beeps(), 1);
         EXPECT_EQ(t.state.settings.ECGmaxThresh, 205);
       }},
  };
  for (const RdetectCase& c : cases) {
    SCOPED_TRACE(c.name);
    RdetectTest& t = *this;
    Open();
    // Beeps() counts recorded requests, so they are dropped here to let a case expect its own
    // number.
    sound.ClearRequests();
    c.act(t);
    EXPECT_EQ(Long(c.slot), c.packet.empty() ? Bytes(8, 0) : c.packet);
    c.check(t);
    dialog.close();
    // Each case starts from the factory setup.
    DetectionRig fresh;
    // Only the settings go back. The same dialog object serves the next case, so its opening has
    // to refill the controls from them.
    state.settings = fresh.state.settings;
  }
}

TEST_F(RdetectTest, KeysOtherThanDigitsBeepAndEnterInAnIdleBoxOnlyBeeps) {
  Open();
  sound.ClearRequests();
  QTest::keyClicks(Box(2), QStringLiteral("-a"));
  QTest::keyClick(Box(2), Qt::Key_Return);
  // One beep each for the minus sign, the letter, and Return in a box that is not being edited.
  EXPECT_EQ(Beeps(), 3);
  EXPECT_EQ(Text(2), QStringLiteral("12"));
  QTest::keyClicks(Box(3), QStringLiteral("12345"));
  EXPECT_EQ(Text(3), QStringLiteral("123"));            // three typed characters at most
  QTest::keyClicks(Box(0), QStringLiteral("99999999")); // box 0 is disabled under "Off"
  Click(dialog.OptionECGhpOn);
  QTest::keyClicks(Box(0), QStringLiteral("99999999"));
  QTest::keyClick(Box(0), Qt::Key_Escape);
  EXPECT_EQ(Text(0), QStringLiteral("16"));
  QTest::keyClicks(Box(0), QStringLiteral("99999999"));
  QTest::keyClick(Box(0), Qt::Key_Return);
  EXPECT_EQ(state.settings.ECGhpOrder, 16); // beyond 16 bits: refused
  // The fourth beep is the refused order. The surplus digits in box 3, the keys sent to the
  // disabled box and Escape add none.
  EXPECT_EQ(Beeps(), 4);
}

TEST_F(RdetectTest, ReopeningShowsTheSettingsAfresh) {
  state.settings.ECGautoThresh = false;
  state.settings.ECGautoRefrac = true;
  state.settings.ECGrefrac8ths = 5;
  state.settings.ECGhpOrder = 9;
  Open();
  EXPECT_TRUE(dialog.OptionECGmanThresh->isChecked());
  EXPECT_EQ(Text(6), QStringLiteral("200"));
  EXPECT_EQ(Text(7), QStringLiteral("1001")); // enabled with the maximum at the opening
  EXPECT_TRUE(Box(7)->isEnabled());
  EXPECT_TRUE(Shown(dialog.LabelRdtkAutoWarn));
  EXPECT_EQ(dialog.LabelECGrefrac8ths->text(), QStringLiteral("5/8ths"));
  EXPECT_EQ(Text(0), QStringLiteral("9"));
  EXPECT_TRUE(dialog.OptionECGhpOn->isChecked());
  QTest::keyClicks(Box(1), QStringLiteral("5")); // disabled under Auto
  dialog.close();
  // Changed while the dialog is closed, so the second opening has to pick the new shape up from
  // the settings.
  state.settings.ECGshape = 0;
  Open();
  EXPECT_TRUE(dialog.OptionECGshape[0]->isChecked());
  EXPECT_TRUE(state.session.RdetectOpen);
}

TEST_F(RdetectTest, AReopeningForgetsARefusedEntry) {
  Open();
  Type(Box(2), QStringLiteral("24"));
  // Makes sure that the refusal did mark both controls; otherwise the checks after the reopening
  // would pass without proving anything.
  ASSERT_TRUE(Red(dialog.LabelECGpms, QPalette::WindowText));
  ASSERT_TRUE(Red(Box(2), QPalette::Text));
  dialog.close();
  Open();
  EXPECT_FALSE(Red(dialog.LabelECGpms, QPalette::WindowText));
  EXPECT_FALSE(Red(Box(2), QPalette::Text));
  EXPECT_EQ(Text(2), QStringLiteral("12"));
  EXPECT_EQ(dialog.LabelECGpms->text(), QStringLiteral("6.7 ms"));
}

TEST_F(RdetectTest, EveryTextOfTheDialogToTheByte) {
  Open();
  // Entries are the object name, a colon and the text, in byte order; labels without a name
  // therefore come first. The comparison is ordered, so a new text belongs where it sorts.
  const QStringList texts = {
      ": Negative Slope:",
      ": Order",
      ": Positive Slope:",
      ": R-R Period",
      ": Samples =",
      ": Samples =",
      ": milliseconds",
      ": uV",
      ": uV Maximum",
      ": uV minimum",
      ": uV minimum",
      "FrameECGhp: High Pass Filter",
      "FrameECGrefrac: R-Detect Blanking Period",
      "FrameECGshape: Wave Feature Detection",
      "FrameECGthresh: Detection Threshold",
      "LabelECGnms: 4.4 ms",
      "LabelECGpms: 6.7 ms",
      "LabelECGrefrac8ths: 3/8ths",
      "LabelRdtkAutoWarn: Warning:  Auto Blanking > 3/8ths may prevent locking onto rate or "
      "tracking sudden rate changes.",
      "LabelRdtkManWarn: Warning:  Rate increases with Manual Blanking set close to R-R period "
      "may cause missed QRS detection.",
      "OptionAutoECGrefrac: Auto",
      "OptionECGautoThresh: Auto",
      "OptionECGhpOff: Off",
      "OptionECGhpOn: On",
      "OptionECGmanThresh: Manual",
      "OptionECGshape(0): Neg Peak",
      "OptionECGshape(1): Falling Edge",
      "OptionECGshape(2): Pos Peak",
      "OptionECGshape(3): Rising Edge",
      "OptionManualECGrefrac: Manual",
  };
  EXPECT_EQ(FormTexts(dialog), texts);

  // The bar's eighths under "Auto": the warning above 3/8ths only.
  Click(dialog.OptionAutoECGrefrac);
  const char* const eighths[] = {"1/8th", "1/4th", "3/8ths", "Half", "5/8ths", "3/4ths", "7/8ths"};
  // The bar stands at 3, so every step from 7 down to 1 is a real change; a scroll bar does not
  // signal a value it already has.
  for (int v = 7; v >= 1; --v) {
    dialog.HScrollECGrefrac8ths->setValue(v);
    EXPECT_EQ(dialog.LabelECGrefrac8ths->text(), QLatin1String(eighths[v - 1])) << v;
    EXPECT_EQ(Shown(dialog.LabelRdtkAutoWarn), v > 3) << v;
    EXPECT_FALSE(Shown(dialog.LabelRdtkManWarn)) << v;
  }
}

TEST_F(RdetectTest, EveryTextFitsItsControl) {
  dialog.Show();
  // An empty list means that no control cuts its text.
  EXPECT_EQ(CutTexts(dialog), std::vector<std::string>{});
}

} // namespace
