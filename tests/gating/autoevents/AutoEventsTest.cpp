// The auto-events dialog as the operator meets it, over the monitor's events and a live
// recording: what it shows, what each control sets, and the events the counted edges write.
#include "gating/FormAutoEvents.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "tests/gating/support/FormTexts.h"
#include "tests/support/platform/SoundCount.h"
#include "tests/support/platform/TextFit.h"
#include "tests/support/session/RecordingRig.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using filebytes::Event;
using filebytes::Tag;

// Runs the dialog against the rig's state, events, messages, sound and recorder. The constructor
// loads the factory settings and registers the dialog with events, so CmdEventMouseDown opens it
// and AutoEvent writes the count into its box. Keys and clicks go the other way: they reach
// state.settings and events, where the tests read them back. A test that needs other settings
// stores them before the dialog opens, because opening loads the controls from them. Box 0 is the
// start count, box 1 the end count and box 2 the current count.
class AutoEventsTest : public ::testing::Test, public RecordingRig {
public:
  AutoEventsTest() {
    // The tests rely on these factory values: start 1, end 100, current count 0, "Hold" after the
    // end, both enables off.
    SetupRecord factory{};
    FillFactorySetup(factory, state.settings);
    UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
    dialog = std::make_unique<FormAutoEvents>(state, events, sound, [this] { ++sentBack; });
    events.AutoEventsDialog.Register(*dialog);
  }

  QLineEdit* Box(int k) { return dialog->boxEntry[static_cast<std::size_t>(k)]; }
  QString Text(int k) { return Box(k)->text(); }
  // Typing in an idle box replaces the shown value instead of adding to it: "10" typed over "1"
  // gives a start of 10. Enter then applies it.
  void Type(int k, const QString& text) {
    QTest::keyClicks(Box(k), text);
    QTest::keyClick(Box(k), Qt::Key_Return);
  }
  // Hands the box a focus event directly, so the handler runs without an active window and the
  // real keyboard focus does not move.
  void Focus(int k, QEvent::Type type) {
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(Box(k), &e);
  }
  // Clicks near the top left corner, on the indicator. A check box or radio button reacts only
  // over its indicator and text, so a click at the centre of a wide one could miss.
  void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, 6)); }
  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }
  bool Yellow(int k) { return Box(k)->palette().color(QPalette::Base) == QColor(255, 255, 128); }
  bool Red(int k) { return Box(k)->palette().color(QPalette::Text) == QColor(255, 0, 0); }

  // Destroyed before the RecordingRig base, whose state, events and sound it was built on.
  std::unique_ptr<FormAutoEvents> dialog;
  int sentBack = 0;
};

TEST_F(AutoEventsTest, TheRightClickOpensItWithTheFactorySettings) {
  events.CmdEventMouseDown(false);
  ASSERT_TRUE(dialog->Visible());
  EXPECT_EQ(sentBack, 1);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Auto Events for Aux Input"));
  EXPECT_EQ(dialog->objectName(), QStringLiteral("FormAutoEvents"));
  EXPECT_FALSE(dialog->CheckAutoEventEnable->isChecked());
  EXPECT_FALSE(dialog->CheckAEctrEnable->isChecked());
  EXPECT_FALSE(dialog->CheckAEaudible->isChecked());
  EXPECT_TRUE(dialog->OptionAEsource[0]->isChecked());
  EXPECT_EQ(dialog->OptionAEsource[0]->text(), QStringLiteral("TTL Auxillary Input"));
  EXPECT_EQ(dialog->OptionAEsource[1]->text(), QStringLiteral("Fiber Optic Aux Input"));
  EXPECT_TRUE(dialog->OptionAEedge[0]->isChecked());
  EXPECT_TRUE(dialog->OptionAEctr[0]->isChecked());
  EXPECT_EQ(Text(0), QStringLiteral("1"));
  EXPECT_EQ(Text(1), QStringLiteral("100"));
  EXPECT_EQ(Text(2), QStringLiteral("0"));
  // The message needs both enables, and the factory settings have both off.
  EXPECT_FALSE(messages.Raised(StatusMsg::LastAutoEvent));
  // A second right click brings it to the front.
  events.CmdEventMouseDown(false);
  EXPECT_EQ(sentBack, 2);
  // The right click opens the dialog without writing an event.
  EXPECT_EQ(events.EventCount, 0);
  dialog->close();
  EXPECT_TRUE(state.session.MainToBack);
}

TEST_F(AutoEventsTest, OpeningWithBothBoxesCheckedRaisesTheMessageEmpty) {
  state.settings.AEenabled = true;
  state.settings.AEctrEnabled = true;
  state.settings.AEsource = 1;
  state.settings.AEedge = 1;
  state.settings.AEafterEnd = 2;
  // A value left from earlier counting. Opening must keep the message raised but blank its text,
  // while the count of 7 goes to box 2 only.
  messages.Raise(StatusMsg::LastAutoEvent, QStringLiteral(" 7"));
  events.AEcount = 7;
  dialog->ShowInFront();
  EXPECT_TRUE(messages.Raised(StatusMsg::LastAutoEvent));
  EXPECT_EQ(messages.Value(StatusMsg::LastAutoEvent), QString());
  EXPECT_TRUE(dialog->OptionAEsource[1]->isChecked());
  EXPECT_TRUE(dialog->OptionAEedge[1]->isChecked());
  EXPECT_TRUE(dialog->OptionAEctr[2]->isChecked());
  EXPECT_EQ(Text(2), QStringLiteral("7"));
  // Unchecking the counter clears the message at once; checking it again raises it.
  Click(dialog->CheckAEctrEnable);
  EXPECT_FALSE(state.settings.AEctrEnabled);
  EXPECT_FALSE(messages.Raised(StatusMsg::LastAutoEvent));
  Click(dialog->CheckAEctrEnable);
  EXPECT_TRUE(messages.Raised(StatusMsg::LastAutoEvent));
  // The counter is still checked here; switching off auto events alone is enough to clear the
  // message.
  Click(dialog->CheckAutoEventEnable);
  EXPECT_FALSE(state.settings.AEenabled);
  EXPECT_FALSE(messages.Raised(StatusMsg::LastAutoEvent));
  Click(dialog->CheckAEctrEnable);
  Click(dialog->CheckAEctrEnable); // checked again, auto events off: no message
  EXPECT_FALSE(messages.Raised(StatusMsg::LastAutoEvent));
  Click(dialog->OptionAEsource[0]);
  Click(dialog->OptionAEedge[0]);
  Click(dialog->OptionAEctr[1]);
  Click(dialog->CheckAEaudible);
  EXPECT_EQ(state.settings.AEsource, 0);
  EXPECT_EQ(state.settings.AEedge, 0);
  EXPECT_EQ(state.settings.AEafterEnd, 1);
  EXPECT_TRUE(state.settings.AEaudible);
}

TEST_F(AutoEventsTest, StartTenEndFiveCountsDownIntoTheEventsFile) {
  dialog->ShowInFront();
  // Start 10 is still below the end of 100, so the step stays +1. Only the end of 5 typed next
  // turns the direction to -1.
  Type(0, QStringLiteral("10"));
  EXPECT_EQ(state.settings.AEstep, 1);
  Type(1, QStringLiteral("5"));
  EXPECT_EQ(state.settings.AEstep, -1);
  // The reset lies one step before the start, 10 - (-1) = 11, so that the first edge lands on 10.
  EXPECT_EQ(state.settings.AEcountReset, 11);
  EXPECT_EQ(events.AEcount, 11); // auto events off: the count follows
  EXPECT_EQ(Text(2), QStringLiteral("11"));
  // Enabled only after the counts are typed: with auto events on, a new start moves the reset but
  // leaves the running count alone.
  Click(dialog->CheckAutoEventEnable);
  Click(dialog->CheckAEctrEnable);
  recorder.StartTrendSegment();
  std::vector<QString> shown;
  // Six edges cover 10 down to 5, both ends included.
  for (int edge = 0; edge < 6; ++edge) {
    events.AutoEvent();
    shown.push_back(Text(2));
  }
  EXPECT_EQ(shown, (std::vector<QString>{"10", "9", "8", "7", "6", "5"}));
  EXPECT_TRUE(events.AEheld); // "Hold" at the end count
  // The held count is already back at the reset of 11, though the box still shows the end count of
  // 5.
  EXPECT_EQ(events.AEcount, 11);
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Events1.evt"),
            Tag(6) + Event(0, " 1 AutoEvent Count =  10") + Event(0, " 2 AutoEvent Count =  9") +
                Event(0, " 3 AutoEvent Count =  8") + Event(0, " 4 AutoEvent Count =  7") +
                Event(0, " 5 AutoEvent Count =  6") + Event(0, "6 AutoEvent Count =  5"));
}

TEST_F(AutoEventsTest, StartAndEndCountsMayNotMeet) {
  dialog->ShowInFront();
  // Drops the sounds requested so far, so the beep counts below start from zero.
  sound.ClearRequests();
  // Equal to the stored end of 100, so it is refused: red text, one beep, and the start stays 1.
  // The end of 1 below fails against that kept start in the same way.
  Type(0, QStringLiteral("100"));
  EXPECT_TRUE(Red(0));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(state.settings.AEstartCount, 1);
  Type(1, QStringLiteral("1"));
  EXPECT_TRUE(Red(1));
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(state.settings.AEendCount, 100);
  // A key that is no digit beeps at once, without waiting for Enter.
  QTest::keyClicks(Box(1), QStringLiteral("-"));
  EXPECT_EQ(Beeps(), 3);
  QTest::keyClick(Box(1), Qt::Key_Escape);
  EXPECT_EQ(Text(1), QStringLiteral("100"));
  EXPECT_FALSE(Red(1));
  // The box takes four characters; the rest are dropped.
  QTest::keyClicks(Box(0), QStringLiteral("123456"));
  EXPECT_EQ(Text(0), QStringLiteral("1234"));
}

TEST_F(AutoEventsTest, WithAutoEventsOnANewStartMovesOnlyTheReset) {
  state.settings.AEenabled = true;
  events.AEcount = 42;
  dialog->ShowInFront();
  Type(0, QStringLiteral("20"));
  // Start 20 is below the end of 100, so the step is +1 and the reset is 20 - 1 = 19. The running
  // count of 42 must not jump.
  EXPECT_EQ(state.settings.AEcountReset, 19);
  EXPECT_EQ(events.AEcount, 42);
  EXPECT_EQ(Text(2), QStringLiteral("42"));
}

TEST_F(AutoEventsTest, TheCurrentCountBoxSetsTheCountAndThePastEndFlag) {
  dialog->ShowInFront();
  // Set by hand, to show that entering a count releases the hold.
  events.AEheld = true;
  Focus(2, QEvent::FocusIn);
  EXPECT_TRUE(events.AEcountEditing);
  EXPECT_TRUE(Yellow(2));
  Type(2, QStringLiteral("120"));
  // 120 is beyond the end of 100 while counting up, which sets the past-end flag; 50 below clears
  // it again.
  EXPECT_EQ(events.AEcount, 120);
  EXPECT_TRUE(events.AEpastEnd);
  EXPECT_FALSE(events.AEheld);
  // Enter ends the edit even though no focus-out has come yet.
  EXPECT_FALSE(events.AEcountEditing);
  Type(2, QStringLiteral("50"));
  EXPECT_FALSE(events.AEpastEnd);
  EXPECT_EQ(Beeps(), 0);
  Focus(2, QEvent::FocusOut);
  EXPECT_FALSE(events.AEcountEditing);
  EXPECT_FALSE(Yellow(2));
  EXPECT_EQ(Text(2), QStringLiteral("50"));
  // Counting down, at or below the end count is past it.
  Type(1, QStringLiteral("0"));
  // An end of 0 below the start of 1 makes the step -1. A count equal to the end already counts as
  // past it.
  Type(2, QStringLiteral("0"));
  EXPECT_TRUE(events.AEpastEnd);
}

TEST_F(AutoEventsTest, AnEdgeLeavesTheCountBoxAloneWhileItIsEdited) {
  state.settings.AEenabled = true;
  state.settings.AEctrEnabled = true;
  dialog->ShowInFront();
  recorder.StartTrendSegment();
  Focus(2, QEvent::FocusIn);
  QTest::keyClicks(Box(2), QStringLiteral("7"));
  events.AutoEvent();
  EXPECT_EQ(Text(2), QStringLiteral("7"));
  // The edge is counted although the box keeps the typed 7. Enter then stores that 7 over the 1,
  // so the next edge shows 8.
  EXPECT_EQ(events.AEcount, 1);
  // After Enter the box is idle; an edit started again protects it again.
  QTest::keyClick(Box(2), Qt::Key_Return);
  EXPECT_FALSE(events.AEcountEditing);
  events.AutoEvent();
  EXPECT_EQ(Text(2), QStringLiteral("8"));
  QTest::keyClick(Box(2), Qt::Key_Backspace);
  // Backspace alone starts a new edit, without a focus event.
  EXPECT_TRUE(events.AEcountEditing);
  events.AutoEvent();
  EXPECT_EQ(Text(2), QString());
  // The count went on from 8 to 9 behind the emptied box.
  EXPECT_EQ(events.AEcount, 9);
}

TEST_F(AutoEventsTest, AClosedDialogShowsNoCountAndReopensWithTheSettingsOfNow) {
  state.settings.AEenabled = true;
  state.settings.AEctrEnabled = true;
  // Never loaded: a counted edge reaches no box.
  recorder.StartTrendSegment();
  events.AutoEvent();
  EXPECT_EQ(events.AEcount, 1);
  dialog->ShowInFront();
  EXPECT_EQ(Text(2), QStringLiteral("1"));
  Focus(2, QEvent::FocusIn);
  // Typed but never entered, so closing must discard it: the next edge counts from 1 to 2, not
  // from 5 to 6.
  QTest::keyClicks(Box(2), QStringLiteral("5"));
  dialog->close();
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(events.AEcountEditing); // the box went with the dialog
  events.AutoEvent();
  EXPECT_EQ(events.AEcount, 2);
  // Changed while the dialog is closed; the next opening has to read the settings again rather
  // than show the old controls.
  state.settings.AEstartCount = 7;
  state.settings.AEsource = 1;
  events.CmdEventMouseDown(false);
  ASSERT_TRUE(dialog->Visible());
  EXPECT_EQ(Text(0), QStringLiteral("7"));
  EXPECT_EQ(Text(2), QStringLiteral("2"));
  EXPECT_FALSE(Yellow(2));
  EXPECT_TRUE(dialog->OptionAEsource[1]->isChecked());
  events.AutoEvent();
  EXPECT_EQ(Text(2), QStringLiteral("3"));
}

TEST_F(AutoEventsTest, EveryTextOfTheDialogToTheByte) {
  dialog->ShowInFront();
  // Each line is a control's object name, a colon and its text, in sorted order. Labels without a
  // name start with the colon and so come first. Runs of blanks count in the comparison.
  const QStringList texts = {
      ": After End Count:",
      ": Current Count:",
      ": End (Stop) Count:",
      ": Reset (Start) Count:",
      "CheckAEaudible: Sound Audible Alert at End Count",
      "CheckAEctrEnable: Counter Enabled",
      "CheckAutoEventEnable: Auto Events Enabled",
      "FrameAEctr: Auto Event Counter",
      "FrameAEedge: Active Edge",
      "FrameAEsource: Source",
      "LabelAEkeys: Key ENTER to apply new value.            Key ESC (escape) to cancel entry and "
      "restore previous value.",
      "OptionAEctr(0): Hold",
      "OptionAEctr(1): Reset",
      "OptionAEctr(2): Count On",
      "OptionAEedge(0): Rising",
      "OptionAEedge(1): Falling",
      "OptionAEsource(0): TTL Auxillary Input",
      "OptionAEsource(1): Fiber Optic Aux Input",
  };
  EXPECT_EQ(FormTexts(*dialog), texts);
}

TEST_F(AutoEventsTest, AReopenedDialogDoesNotPutTheFocusBackIntoTheCountBox) {
  dialog->ShowInFront();
  // Qt gives the keyboard focus only to a widget in the active window, so the dialog is made
  // active before setFocus here and again after the reopening.
  QApplication::setActiveWindow(dialog.get());
  Box(2)->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), Box(2));
  ASSERT_TRUE(events.AEcountEditing);
  dialog->close();
  EXPECT_FALSE(events.AEcountEditing);
  dialog->ShowInFront();
  QApplication::setActiveWindow(dialog.get());
  // Lets pending activation and focus events arrive, so a focus that comes back late would still
  // be caught below.
  QApplication::processEvents();
  // A box with the focus is being edited; a fresh dialog starts outside the count box.
  EXPECT_NE(QApplication::focusWidget(), Box(2));
  EXPECT_FALSE(events.AEcountEditing);
  // Shows that real focus still starts an edit after reopening, so the checks above do not pass
  // merely because the box has stopped reacting.
  Box(2)->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(events.AEcountEditing);
  EXPECT_TRUE(Yellow(2));
}

TEST_F(AutoEventsTest, EveryTextFitsItsControl) {
  events.CmdEventMouseDown(false);
  ASSERT_TRUE(dialog->Visible());
  // CutTexts returns the texts that do not fit; an empty list is the pass.
  EXPECT_EQ(CutTexts(*dialog), std::vector<std::string>{});
}

} // namespace
