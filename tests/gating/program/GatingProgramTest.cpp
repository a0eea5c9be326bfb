// The gating dialogs as the operator reaches them in the program: the monitor screen's
// "&Gating" button, the real boxes typed into, the way to the advanced dialog and back, and
// the AutoTrack dialog, among the detection dialogs they call; opening them beeps nothing.
#include "program/MonitorProgram.h"

#include "gating/DetectionNames.h"
#include "gating/GatingNames.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/Form3Names.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/platform/SoundCount.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

namespace N = GatingNames;

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string s;
  char b[4];
  for (std::uint8_t v : bytes) {
    std::snprintf(b, sizeof b, s.empty() ? "%02X" : " %02X", v);
    s += b;
  }
  return s;
}

// The visible top-level window of that name, or nullptr.
QWidget* Window(QLatin1String name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

template <typename T> T* Find(QWidget* form, const QString& name) {
  T* w = form ? form->findChild<T*>(name) : nullptr;
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

class GatingProgramTest : public ::testing::Test {
protected:
  GatingProgramTest() {
    qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
    program = std::make_unique<MonitorProgram>();
    MonitorState& state = program->State();
    SetupRecord factory{};
    FillFactorySetup(factory, state.settings);
    UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
    state.settings.SendMonitorAddress = true;
    state.session.ErrBeepFile = folder.path() + QStringLiteral("/KOVerrBeep.wav");
  }
  ~GatingProgramTest() override {
    program.reset();
    qunsetenv("BELLCOURT_PROGRAM_DIR");
  }

  void ShowScreen() {
    Form3& screen = program->MonitorScreenForm();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  }
  int Beeps() { return PlaysOf(program->Parts().Sounds, program->State().session.ErrBeepFile); }
  std::string Long(int slot) { return Hex(program->State().commands.XmitLongCmds[slot]); }
  std::string Cmd(int slot) { return Hex(program->State().commands.XmitCmds[slot]); }
  QLineEdit* Box(QWidget* form, int box) {
    return Find<QLineEdit>(form, IndexedName(N::boxEntry, box));
  }
  void Type(QLineEdit* box, const char* keys) {
    box->setFocus();
    QTest::keyClicks(box, keys);
  }
  void Click(QWidget* form, const QString& name) {
    QTest::mouseClick(Find<QWidget>(form, name), Qt::LeftButton);
  }

  QTemporaryDir folder;
  std::unique_ptr<MonitorProgram> program;
};

TEST_F(GatingProgramTest, TheGatingButtonOpensTheSimpleDialogAndItsWays) {
  ShowScreen();
  Form3& screen = program->MonitorScreenForm();
  auto* gating = Find<QPushButton>(&screen, Form3Names::cmdGating);
  ASSERT_NE(gating, nullptr);
  EXPECT_EQ(gating->text(), "&Gating");
  EXPECT_TRUE(gating->isEnabled());
  int beeps = Beeps();
  QTest::mouseClick(gating, Qt::LeftButton);
  // The ECG window dialog takes its layout call: the opening beeps nothing.
  EXPECT_EQ(Beeps(), beeps);
  QWidget* simple = Window(N::FormSimpleGateSetup);
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(simple->windowTitle(), "Gating Setup Form");
  simple->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(simple));

  // Enter applies, Esc restores; neither closes the dialog.
  Type(Box(simple, 10), "1\r");
  EXPECT_EQ(Long(2), "92 10 01 00 00 02 00 25");
  Type(Box(simple, 0), "77\x1b");
  EXPECT_EQ(Box(simple, 0)->text(), "0");
  EXPECT_EQ(program->State().settings.GateDelayECG, 0);
  Type(Box(simple, 4), "4000\r");
  EXPECT_EQ(Long(4), "94 20 1F 00 00 00 00 53");
  EXPECT_EQ(Window(N::FormSimpleGateSetup), simple);
  // An inversion time whose count would not fit 16 bits is refused.
  Type(Box(simple, 20), "18205\r");
  EXPECT_EQ(Beeps(), ++beeps);
  EXPECT_EQ(program->State().settings.TinvTime, 0);
  Type(Box(simple, 20), "\x1b");
  EXPECT_EQ(Window(N::FormSimpleGateSetup), simple);

  // "Respiration" opens the AutoTrack dialog; a percentage that is no number is refused.
  Click(simple, IndexedName(N::cmdSig, 8));
  QWidget* autoTrack = Window(N::FormAutoTrack);
  ASSERT_NE(autoTrack, nullptr);
  EXPECT_EQ(autoTrack->windowTitle(), "Respiration Gating Autotrack");
  autoTrack->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(autoTrack));
  Type(Box(autoTrack, 0), ".\r");
  EXPECT_EQ(Beeps(), ++beeps);
  EXPECT_FLOAT_EQ(program->State().settings.AutoTrackDlyBpct, 10.0f);
  Type(Box(autoTrack, 0), "\x1b");
  Type(Box(autoTrack, 0), "12.5\r");
  EXPECT_FLOAT_EQ(program->State().settings.AutoTrackDlyBpct, 12.5f);
  EXPECT_EQ(Window(N::FormAutoTrack), autoTrack);

  // "Advanced..." replaces the simple dialog; "Return to Simple Setup Form" comes back.
  simple->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(simple));
  Click(simple, N::cmdAdvanced);
  QWidget* advanced = Window(N::FormAdvancedGateSetup);
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ(advanced->windowTitle(), "Advanced Gating Setup Form");
  EXPECT_EQ(Window(N::FormSimpleGateSetup), nullptr);
  EXPECT_EQ(Box(advanced, 4)->text(), "4000");
  Click(advanced, N::cmdSimpleReturn);
  simple = Window(N::FormSimpleGateSetup);
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(Window(N::FormAdvancedGateSetup), nullptr);
  EXPECT_EQ(Box(simple, 10)->text(), "1");

  // Closing unloads and asks for the screen behind the dialogs.
  program->State().session.MainToBack = false;
  simple->close();
  EXPECT_TRUE(program->State().session.MainToBack);
  EXPECT_EQ(Window(N::FormSimpleGateSetup), nullptr);
}

TEST_F(GatingProgramTest, TheSetupDecidesTheDialog) {
  Settings& s = program->State().settings;
  ShowScreen();
  auto* gating = Find<QPushButton>(&program->MonitorScreenForm(), Form3Names::cmdGating);
  // The ECG window bit does not make a setup advanced.
  s.GateBeginMask = 256 | 4096;
  QTest::mouseClick(gating, Qt::LeftButton);
  QWidget* simple = Window(N::FormSimpleGateSetup);
  ASSERT_NE(simple, nullptr);
  simple->close();
  // Counting on does: the advanced dialog, whose reset sends the whole simple setup at once.
  s.GateBeginMask = 256;
  s.GateCountOn = true;
  s.GateOutOn = false;
  QTest::mouseClick(gating, Qt::LeftButton);
  QWidget* advanced = Window(N::FormAdvancedGateSetup);
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ(Window(N::FormSimpleGateSetup), nullptr);
  advanced->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(advanced));
  program->State().commands.XmitLongCmds[6] = {};
  program->State().commands.XmitLongCmds[7] = {};
  Click(advanced, N::cmdSimpleRst);
  EXPECT_FALSE(s.GateCountOn);
  EXPECT_TRUE(s.GateOutOn);
  EXPECT_EQ(Long(6), "96 00 01 00 00 00 00 17");
  EXPECT_EQ(Long(7), "97 18 03 01 00 02 10 45");
  Click(advanced, N::cmdSimpleReturn);
  EXPECT_NE(Window(N::FormSimpleGateSetup), nullptr);
}

// With the Zilra input on the ECG window signal the return is refused: the beep, and the real
// ECG window dialog in its full layout and the AutoTrack dialog open beside the advanced one;
// the reset takes the input off the ECG window, and the return then goes through.
TEST_F(GatingProgramTest, ReturnRefusedForTheEcgWindowsZilraInputUntilTheReset) {
  Settings& s = program->State().settings;
  s.EwinZilraMode = 2;
  ShowScreen();
  QTest::mouseClick(Find<QPushButton>(&program->MonitorScreenForm(), Form3Names::cmdGating),
                    Qt::LeftButton);
  QWidget* advanced = Window(N::FormAdvancedGateSetup);
  ASSERT_NE(advanced, nullptr);
  advanced->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(advanced));
  const int beeps = Beeps();
  Click(advanced, N::cmdSimpleReturn);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(Window(N::FormAdvancedGateSetup), advanced);
  EXPECT_EQ(Window(N::FormSimpleGateSetup), nullptr);
  QWidget* ewin = Window(EwinNames::FormEwinSetup);
  ASSERT_NE(ewin, nullptr);
  auto* ecgWindowInput = Find<QRadioButton>(ewin, IndexedName(EwinNames::OptionEwinZilra, 2));
  EXPECT_TRUE(ecgWindowInput->isVisibleTo(ewin));
  EXPECT_TRUE(ecgWindowInput->isChecked());
  EXPECT_NE(Window(N::FormAutoTrack), nullptr);

  advanced->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(advanced));
  Click(advanced, N::cmdSimpleRst);
  EXPECT_EQ(s.EwinZilraMode, 0);
  EXPECT_TRUE(Find<QRadioButton>(ewin, IndexedName(EwinNames::OptionEwinZilra, 0))->isChecked());
  EXPECT_EQ(Beeps(), beeps + 1);
  Click(advanced, N::cmdSimpleReturn);
  EXPECT_NE(Window(N::FormSimpleGateSetup), nullptr);
  EXPECT_EQ(Window(N::FormAdvancedGateSetup), nullptr);
  EXPECT_EQ(Beeps(), beeps + 1);
}

} // namespace
