// The ambient pressure dialog as the operator meets it: typed entries in its box, the Send
// button and the calibration clock, with the 0xF1 command slot they leave behind.
#include "dialogs/abspress/FormAbsPress.h"
#include "dialogs/abspress/AbsPressNames.h"
#include "platform/Sound.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/SoundCount.h"
#include "tests/support/platform/TextFit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace N = AbsPressNames;

constexpr int kCalSlot = 49; // 0xF1
// The value travels as two seven-bit halves, low half first, and the last byte is the low seven
// bits of the sum of the three before it. For a value of zero that is 0xF1 without its top bit,
// 0x71.
const CommandPacket kNoCalibration{0xF1, 0x00, 0x00, 0x71};

// The dialog runs on a hand-set clock, hand-fired timers and a silent sound output, so a test
// decides when a tick comes. The form is declared last because it is built from the members above
// it. The constructor body runs after that, so the values set there reach the dialog at the next
// fill.
class AbsPressTest : public ::testing::Test {
protected:
  AbsPressTest() {
    state.session.ErrBeepFile = QStringLiteral("/nowhere/KOVerrBeep.wav");
    // Readings are in tenths of a mmHg: 7551 is shown as 755.1.
    state.slow.SlowValue[41] = 7551;
  }

  template <class W> W* Find(const QString& name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QLineEdit* Box() { return Find<QLineEdit>(N::boxEntry); }
  QPushButton* Send() { return Find<QPushButton>(N::cmdAbsPcal); }
  std::string Text() { return Box()->text().toStdString(); }
  // Red text marks a refused entry and a yellow ground an edit still open. They sit in different
  // palette roles, so each can be tested apart from the other.
  bool Red() { return Box()->palette().color(QPalette::Text) == ToQColor(Bgr::Red); }
  bool Yellow() { return Box()->palette().color(QPalette::Base) == ToQColor(Bgr::LightYellow); }
  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }
  CommandPacket Slot() const { return state.commands.XmitCmds[kCalSlot]; }
  ManualTimer& Clock() { return *timers.Find(N::tmrAPCal); }
  // Filled progress boxes, or -1 while they are hidden.
  int Filled() {
    int filled = 0;
    bool shown = false;
    for (int i = 0; i < 6; ++i) {
      auto* box = Find<QFrame>(IndexedName(N::ShapeActivity, i));
      // isHidden tells whether the box itself was hidden, whatever the state of the form around
      // it. One box showing is enough, so 0 means a calibration that has started with no box
      // filled yet.
      shown = shown || !box->isHidden();
      filled += box->autoFillBackground() ? 1 : 0;
    }
    return shown ? filled : -1;
  }

  // The monitor screen's way in: fill, then show.
  void Open() {
    form.InitFormAbsPress();
    form.Show();
    form.BringToFront();
  }
  // The first digit empties the box, so a call replaces the value shown instead of adding to it,
  // and Return then closes the edit.
  void Type(const QString& text) {
    QTest::keyClicks(Box(), text);
    QTest::keyClick(Box(), Qt::Key_Return);
  }

  MonitorState state;
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  ManualTimerFactory timers;
  FormAbsPress form{state, timers, sound};
};

TEST_F(AbsPressTest, EntriesInsideTheRangeAreAcceptedAndOthersRefusedInRed) {
  Open();
  struct Case {
    const char* typed;
    const char* shown;
    bool accepted;
    int entered; // after the entry
  };
  // The rows build on one another: a refusal leaves the last accepted value, so 8143 stands
  // through 637.4 and 814.4. Both ends of the range, 637.5 and 814.3, are accepted. Halves of a
  // tenth go to the even one: 700.05 is 7000.5 tenths and gives 7000, while 700.15 is 7001.5 and
  // gives 7002.
  const Case cases[] = {
      {"637.5", "637.5", true, 6375},  {"814.3", "814.3", true, 8143},
      {"637.4", "637.4", false, 8143}, {"814.4", "814.4", false, 8143},
      {"760.04", "760.0", true, 7600}, {"760", "760.0", true, 7600},
      {"700.05", "700.0", true, 7000}, {"700.15", "700.2", true, 7002},
      {"90", "90.0", false, 7002},     {".", "0.0", false, 7002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The beep count runs on through the table, so each row is judged by the difference.
    const int beeps = Beeps();
    Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(Text(), c.shown);
    EXPECT_EQ(form.Logic().Entered(), c.entered);
    EXPECT_EQ(Red(), !c.accepted);
    EXPECT_FALSE(Yellow());
    EXPECT_EQ(Beeps() - beeps, c.accepted ? 0 : 1);
    EXPECT_EQ(Send()->isHidden(), !c.accepted);
  }
  // Esc after a refusal shows the entered value again, with Send.
  QTest::keyClick(Box(), Qt::Key_Escape);
  EXPECT_EQ(Text(), "700.2");
  EXPECT_FALSE(Red());
  EXPECT_FALSE(Send()->isHidden());
}

TEST_F(AbsPressTest, AnAcceptedEntryIsTheAbsolutePressureOnlyWithoutAValidReading) {
  Open();
  Type(QStringLiteral("700"));
  EXPECT_EQ(state.settings.AbsPress, 7000);
  state.settings.AbsPressValid = true;
  Type(QStringLiteral("710"));
  EXPECT_EQ(form.Logic().Entered(), 7100);
  // With a valid reading the entry is still kept as the value to send, but the pressure in the
  // settings is left alone.
  EXPECT_EQ(state.settings.AbsPress, 7000);
}

TEST_F(AbsPressTest, KeysThatAreNoEntryBeepAndEnterNeedsAnEdit) {
  Open();
  EXPECT_EQ(Text(), "760.0");
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(Beeps(), 1);
  QTest::keyClick(Box(), Qt::Key_A);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(Text(), "760.0");
  // A digit empties the box and starts the edit; a letter inside it beeps too.
  QTest::keyClicks(Box(), QStringLiteral("7a"));
  EXPECT_EQ(Text(), "7");
  EXPECT_TRUE(Yellow());
  EXPECT_EQ(Beeps(), 3);
  // Esc restores the last accepted value; leaving the box does the same.
  QTest::keyClick(Box(), Qt::Key_Escape);
  EXPECT_EQ(Text(), "760.0");
  EXPECT_FALSE(Yellow());
  QTest::keyClicks(Box(), QStringLiteral("65"));
  // Handed straight to the box, the event ends the edit without another control having to take the
  // focus.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(Box(), &out);
  EXPECT_EQ(Text(), "760.0");
  // Backspace edits the value shown.
  QTest::keyClick(Box(), Qt::Key_End);
  // Three steps back turn 760.0 into 76. Backspace has by then opened the edit, so the 5 is added
  // to what is there instead of emptying the box, and the result is 765.
  for (int i = 0; i < 3; ++i)
    QTest::keyClick(Box(), Qt::Key_Backspace);
  QTest::keyClicks(Box(), QStringLiteral("5"));
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(Text(), "765.0");
  EXPECT_EQ(form.Logic().Entered(), 7650);
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(AbsPressTest, TheFillShowsTheEntryAndTheModulesReading) {
  state.settings.AbsPress = 7432;
  Open();
  EXPECT_EQ(Text(), "743.2");
  EXPECT_EQ(Find<QLabel>(N::LabelAbsPress)->text().toStdString(), "755.1");
  EXPECT_FALSE(Send()->isHidden());
  EXPECT_EQ(Filled(), -1);
  EXPECT_EQ(Slot(), kNoCalibration);
  state.slow.SlowValue[41] = -1;
  form.InitFormAbsPress();
  EXPECT_EQ(Find<QLabel>(N::LabelAbsPress)->text().toStdString(), "----");
  // The display driver's reading while it is up.
  AbsPressService& service = form;
  EXPECT_TRUE(service.Visible());
  service.SetLabelAbsPress(QStringLiteral("761.3"));
  EXPECT_EQ(Find<QLabel>(N::LabelAbsPress)->text().toStdString(), "761.3");
}

TEST_F(AbsPressTest, SendPutsTheValueInTheCommandForSevenTicks) {
  Open();
  ASSERT_EQ(Clock().Interval(), 500);
  EXPECT_FALSE(Clock().Enabled());
  QTest::mouseClick(Send(), Qt::LeftButton);
  // 7600 is 59 times 128 plus 48, so the low half is 0x30 and the high half 0x3B. The three bytes
  // add up to 0x15C, whose low seven bits are 0x5C.
  EXPECT_EQ(Slot(), (CommandPacket{0xF1, 0x30, 0x3B, 0x5C}));
  EXPECT_EQ(state.settings.AbsPressCal, 7600);
  EXPECT_TRUE(Send()->isHidden());
  EXPECT_TRUE(Clock().Enabled());
  EXPECT_EQ(Filled(), 0);
  // Typing runs beside it and changes nothing sent.
  Type(QStringLiteral("700"));
  // Each of the first six ticks fills one box while the packet stays as sent. The seventh finds no
  // box left to fill and ends the calibration, so at 500 ms a tick the value stands for 3.5
  // seconds.
  for (int tick = 1; tick <= 6; ++tick) {
    ASSERT_TRUE(Clock().Fire());
    EXPECT_EQ(Filled(), tick);
    EXPECT_EQ(Slot(), (CommandPacket{0xF1, 0x30, 0x3B, 0x5C})) << tick;
  }
  ASSERT_TRUE(Clock().Fire());
  EXPECT_EQ(Slot(), kNoCalibration);
  EXPECT_EQ(state.settings.AbsPressCal, 0);
  EXPECT_FALSE(Clock().Enabled());
  EXPECT_EQ(Filled(), -1);
  EXPECT_FALSE(Send()->isHidden());
  // The next Send carries the value accepted since.
  QTest::mouseClick(Send(), Qt::LeftButton);
  EXPECT_EQ(state.settings.AbsPressCal, 7000);
}

TEST_F(AbsPressTest, ClosingDuringTheCalibrationSendsZeroAtOnce) {
  Open();
  QTest::mouseClick(Send(), Qt::LeftButton);
  ASSERT_TRUE(Clock().Fire());
  // Cleared first, so that finding it true afterwards proves the close set it.
  state.session.MainToBack = false;
  form.close();
  EXPECT_EQ(Slot(), kNoCalibration);
  EXPECT_FALSE(Clock().Enabled());
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_EQ(form.Logic().Step(), 0);
  // Opened again: idle, the entry filled again.
  Open();
  EXPECT_EQ(Text(), "760.0");
  EXPECT_EQ(Filled(), -1);
  EXPECT_FALSE(Send()->isHidden());
}

TEST_F(AbsPressTest, APasteStopsARunningCalibration) {
  Open();
  QTest::mouseClick(Send(), Qt::LeftButton);
  ASSERT_TRUE(Clock().Fire());
  QApplication::clipboard()->setText(QStringLiteral("701.5"));
  // With the old text selected, the paste leaves a complete number that lies inside the range.
  // Even so it is not taken as an entry: the calibration ends with the zero packet and the number
  // has to be typed.
  Box()->selectAll();
  QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Slot(), kNoCalibration);
  EXPECT_FALSE(Clock().Enabled());
  EXPECT_EQ(Filled(), -1);
  EXPECT_TRUE(Send()->isHidden());
  // The change empties the box for an entry of its own.
  EXPECT_TRUE(Yellow());
  EXPECT_EQ(Text(), "");
  Type(QStringLiteral("701.5"));
  EXPECT_EQ(form.Logic().Entered(), 7015);
  EXPECT_FALSE(Send()->isHidden());
}

TEST_F(AbsPressTest, Captions) {
  EXPECT_EQ(form.objectName().toStdString(), "FormAbsPress");
  EXPECT_EQ(form.windowTitle().toStdString(), "Ambient Absolute Pressure");
  EXPECT_EQ(Send()->text().toStdString(), "Send Pressure Calibration Value");
  const auto caption = [this](int i) {
    return Find<QLabel>(IndexedName(N::LabelAAP, i))->text().toStdString();
  };
  EXPECT_EQ(caption(0), "From KOV System Capnograph Interface Module");
  EXPECT_EQ(caption(1), "Enter Known Absolute Pressure for Calibration");
  EXPECT_EQ(caption(2), "mmHg");
  EXPECT_EQ(caption(3), "mmHg");
  // The form has not been opened in this test, so 760.0 is what its construction leaves in the
  // box.
  EXPECT_EQ(Text(), "760.0");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

// The captions, the note and the button fit their controls, the calibration running or not.
TEST_F(AbsPressTest, EveryTextFitsItsControl) {
  const std::vector<std::string> none;
  state.slow.SlowValue[41] = -1;
  Open();
  EXPECT_EQ(CutTexts(form), none);
  QTest::mouseClick(Send(), Qt::LeftButton);
  // One tick is enough to measure the texts with the progress boxes showing and the first of them
  // filled.
  Clock().Fire();
  EXPECT_EQ(CutTexts(form), none) << "calibrating";
}

} // namespace
