// The user channel panels of the monitor screen, offscreen with real widgets and keys: what
// opens them, what their boxes and controls store and send, the user windows' scale labels,
// and the IBP right click that shows the gage factor loader.
#include "screens/monitor/UserPanels.h"

#include "display/GageFactorView.h"
#include "display/MonitorScreenHandlers.h"
#include "display/UserBP3Limits.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PictureBox.h"
#include "screens/launch/ChannelNames.h"
#include "screens/launch/LaunchEntries.h"
#include "screens/launch/ScreenLayout.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/platform/SoundCount.h"
#include "tests/support/screens/NamePrinting.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/session/ScreenPlatform.h"
#include "tests/support/session/SnapshotRig.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <memory>
#include <vector>

using namespace ChannelNames;
using namespace Form3Names;

namespace {

// Counts the requests to show the gage factor loader, so the IBP right click can be checked
// without a real loader window.
class FakeGageFactorView : public GageFactorView {
public:
  void ShowOpLoad() override { ++Shown; }
  int Shown = 0;
};

using Packet = std::array<std::uint8_t, 4>;

// Builds the monitor screen with its handlers and user panels, laid out with one IBP trace and
// both user windows. State and sound come from the ScreenPlatform base, which exists before the
// members that use it. Member order matters too: parts comes before the form reference that names
// its member, and panels, declared last, is destroyed first, while the handlers and form it was
// given still exist.
class PanelRig : public ::testing::Test, protected ScreenPlatform {
protected:
  PanelRig() : ScreenPlatform(std::make_unique<LoggingBackend>()) {
    // The launch screen's design-time channels.
    Settings& s = state.settings;
    s.UserBP3CountsPer = 3;
    s.UserBP3UnitsPer = 1;
    s.UserBP3Zero = 90;
    s.UserBP3Step = 10;
    s.UserRespCountsPer = 1;
    s.UserRespUnitsPer = 1;
    s.UserRespZero = 512;
    s.UserRespStep = 1;
    for (const auto& [box, text] :
         {std::pair{0, "IBP3"}, std::pair{1, "mmHg"}, std::pair{2, "User R"}, std::pair{3, "Cnts"}})
      LaunchEntries::StoreTextEntry(state, box, QLatin1String(text));
    // The limits are derived from the scaling set above, so they are computed after it: with 3
    // counts per unit and the zero at 90, inputs 0 to 1023 give (0 - 90) / 3 = -30 to (1023 - 90)
    // / 3 = 311.
    ComputeUserBP3Limits(s);
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
    parts.Build();
    MonitorCore& core = parts.Core();
    // The handlers are built from the form and the core, and the panels from the handlers as well,
    // so this order is fixed.
    handlers = std::make_unique<MonitorScreenHandlers>(state, core.Driver, *form,
                                                       core.Link.Services, core.Link.Tick.Labels);
    form->RegisterScreenHandlers(*handlers);
    parts.dialogs.GageFactor.Register(gage);
    panels = std::make_unique<UserPanels>(*form, state, core, parts.dialogs, *handlers, sound);
    parts.Load();

    LayoutControls c;
    c.CheckCardioGate = c.CheckRespGate = true;
    c.ECGOption = 1;
    c.CheckIBP1 = c.CheckUserBP3 = c.CheckUserResp = true;
    LayoutInputs in;
    in.Controls = c;
    const ScreenLayout layout = BuildScreenLayout(in);
    StoreScreenLayout(state, layout);
    form->ApplyScreenLayout(layout);
    form->ShowAndInit();
    form->RefreshScreen();
    // Qt gives keyboard focus only to a widget in the active window. An inactive window merely
    // logs this warning, so look for it first when the typing tests fail.
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("the monitor screen is not active");
    // Drops the sounds asked for during the start, so that a test counts only its own beeps.
    sound.ClearRequests();
  }

  template <typename T = QWidget> T* Find(const QString& name) const {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // Boxes 0, 2 and 3 hold the counts, zero and step of user BP3, boxes 4, 6 and 7 those of user
  // respiration, and box 8 the IBP calibration factor.
  QLineEdit* Num(int box) const { return Find<QLineEdit>(QStringLiteral("numEntry(%1)").arg(box)); }
  QLineEdit* Txt(int box) const { return Find<QLineEdit>(QStringLiteral("txtEntry(%1)").arg(box)); }
  // Types into a box with the focus on it, as the operator does.
  void Type(QLineEdit* box, const QString& keys, bool enter = true) {
    // The old text is not cleared here. The tests rely on a new entry replacing it: 512 typed over
    // a filled-in 90 is read as 512, not 90512.
    box->setFocus();
    QTest::keyClicks(box, keys);
    if (enter) QTest::keyClick(box, Qt::Key_Return);
  }
  void Press(const QString& control, Qt::MouseButton button) {
    QWidget* w = Find(control);
    QTest::mousePress(w, button, {}, QPoint(5, 5));
    QTest::mouseRelease(w, button, {}, QPoint(5, 5));
  }
  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }
  // Slots are numbered from command 0xC0, so 0xC9 is slot 9. Checking the first byte catches a
  // packet stored in another command's slot.
  Packet Slot(int command) const {
    const Packet p = state.commands.XmitCmds[static_cast<std::size_t>(command - 0xC0)];
    EXPECT_EQ(p[0], command);
    return p;
  }
  QString Label(const QString& name) { return form->Caption(name); }
  bool Shown(const QString& frame) const { return Find(frame)->isVisible(); }
  Settings& S() { return state.settings; }

  FakeGageFactorView gage;
  ScreenParts parts{*this};
  std::unique_ptr<Form3>& form = parts.form;
  std::unique_ptr<MonitorScreenHandlers> handlers;
  std::unique_ptr<UserPanels> panels;
};

// The settings are written directly, so the panels must read them when they open. Setting a combo
// or check box from code also emits Qt's change signals, so the filling must not pass for the
// operator's choice: the command slots and the setup number have to stay as they were.
TEST_F(PanelRig, TheRightClicksOpenThePanelsFilledAndChangeNoCommandSlot) {
  S().UserBP3GainCode = 7;
  S().UserBP3Gain100 = true;
  S().UserBP3Zero = 63;
  S().UserRespGainCode = 3;
  S().UserRespToLed = true;
  S().UserRespHighPassOff = true;
  S().SetupNumber = 2;
  const auto before = state.commands;
  EXPECT_FALSE(Shown(FrameUserBP3setup));
  Press(UserBP3Screen, Qt::RightButton);
  Press(UserRespScreen, Qt::RightButton);
  ASSERT_TRUE(Shown(FrameUserBP3setup));
  ASSERT_TRUE(Shown(FrameUserRespSetup));
  EXPECT_EQ(Find<QComboBox>(ComboIBP3G2)->currentText(), QStringLiteral("x8.01"));
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("OptionIBP3FrontEndGain(1)"))->isChecked());
  EXPECT_EQ(Num(2)->text(), QStringLiteral("63"));
  EXPECT_EQ(Txt(0)->text(), QStringLiteral("IBP3"));
  EXPECT_EQ(Find<QComboBox>(ComboGainList)->currentText(), QStringLiteral("x23.5"));
  EXPECT_TRUE(Find<QCheckBox>(CheckUserLED)->isChecked());
  // The box has the opposite sense of the setting: high pass off shows as unchecked.
  EXPECT_FALSE(Find<QCheckBox>(CheckUserHPfilt)->isChecked());
  EXPECT_EQ(state.commands.XmitCmds, before.XmitCmds);
  EXPECT_FALSE(panels->PanelFilling);
  EXPECT_FALSE(panels->Entries().EntryEditing());
  EXPECT_EQ(S().SetupNumber, 2);
  QTest::mouseClick(Find(cmdCloseUserSetup), Qt::LeftButton);
  EXPECT_FALSE(Shown(FrameUserBP3setup));
  EXPECT_TRUE(Shown(FrameUserRespSetup));
}

TEST_F(PanelRig, TheControlsSendTheirCommandsAtOnceAndLeaveTheSetupNumber) {
  S().SetupNumber = 3;
  Press(UserBP3Screen, Qt::RightButton);
  auto* gain = Find<QComboBox>(ComboIBP3G2);
  // Now that the panel is filled, a changed index does count as a choice and reaches the slot. The
  // last byte is the low seven bits of the sum: 0xC9 + 0x24 = 0xED gives 0x6D.
  gain->setCurrentIndex(gain->findText(QStringLiteral("x2.01")));
  EXPECT_EQ(Slot(0xC9), (Packet{0xC9, 0x24, 0x00, 0x6D}));
  Type(Num(2), QStringLiteral("512"));
  // The zero is split into two seven-bit parts, low part first: 512 = 4 * 128 + 0 gives 0x00,
  // 0x04.
  EXPECT_EQ(Slot(0xC8), (Packet{0xC8, 0x00, 0x04, 0x4C}));
  EXPECT_EQ(Num(2)->text(), QStringLiteral(" 512"));

  Press(UserRespScreen, Qt::RightButton);
  QTest::mouseClick(Find(CheckUserLED), Qt::LeftButton);
  EXPECT_EQ(Slot(0xC1), (Packet{0xC1, 0x21, 0x00, 0x62}));
  EXPECT_EQ(S().SetupNumber, 3);
}

TEST_F(PanelRig, TheUserRespBoxesHoldTheirValuesAndPutTheRangeOnTheLimits) {
  Press(UserRespScreen, Qt::RightButton);
  // The entry has to undo this moved top. The typed 0 is held at a step of 1, with a beep, and the
  // range returns to its limits: bottom 0 - 512 = -512, top 1024 - 512 plus one step = 513.
  S().UserRespTop = 100; // moved by its label
  Type(Num(7), QStringLiteral("0"));
  EXPECT_EQ(S().UserRespStep, 1);
  EXPECT_EQ(Num(7)->text(), QStringLiteral(" 1"));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(S().UserRespTop, 513);
  EXPECT_EQ(S().UserRespBottom, -512);
  form->RefreshScreen();
  EXPECT_EQ(Label(LabelUserRespTop), QStringLiteral("513"));
  EXPECT_EQ(Label(LabelUserRespBottom), QStringLiteral("-512"));

  struct Case {
    int box;
    const char* typed;
    const char* shown;
    int top, bottom, beeps;
  };
  // Each case starts from what the one before left. Zero 1023 gives a top of 1024 - 1023 + 1 = 2,
  // zero 0 gives 1024 + 1 = 1025, and the step held at 512 gives 1024 + 512 = 1536. With 1024
  // counts per unit the input spans a single unit, less than a step, so the top falls to one step,
  // 512.
  for (const Case& c : {Case{6, "1024", " 1023", 2, -1023, 1}, Case{5, "0", " 1", 2, -1023, 1},
                        Case{6, "0", " 0", 1025, 0, 0}, Case{7, "900", " 512", 1536, 0, 1},
                        Case{4, "2000", " 1024", 512, 0, 1}}) {
    SCOPED_TRACE(c.typed);
    sound.ClearRequests();
    Type(Num(c.box), QLatin1String(c.typed));
    EXPECT_EQ(Num(c.box)->text(), QLatin1String(c.shown));
    EXPECT_EQ(S().UserRespTop, c.top);
    EXPECT_EQ(S().UserRespBottom, c.bottom);
    EXPECT_EQ(Beeps(), c.beeps);
  }
}

TEST_F(PanelRig, TheUserBP3BoxesRescaleTheWindow) {
  Press(UserBP3Screen, Qt::RightButton);
  Type(Num(3), QStringLiteral("200")); // counts per 3, zero 90: the range is -30..311
  // The step is held at half the range, (311 + 30) / 2 = 170 in whole numbers.
  EXPECT_EQ(S().UserBP3Step, 170);
  EXPECT_EQ(Num(3)->text(), QStringLiteral(" 170"));
  EXPECT_EQ(Beeps(), 1);
  form->RefreshScreen();
  // Both ends lie on whole steps outside the range: 311 holds one step of 170 and gets one more,
  // 340, while -30 is taken down to -170.
  EXPECT_EQ(Label(LabelUserBP3Top), QStringLiteral("340"));
  EXPECT_EQ(Label(LabelUserBP3Bottom), QStringLiteral("-170"));
  Type(Txt(1), QStringLiteral("kPa"));
  form->RefreshScreen();
  EXPECT_EQ(Label(LabelUserBP3units), QStringLiteral("kPa"));
  Type(Txt(1), QStringLiteral("kPa")); // the same text again
  EXPECT_EQ(Beeps(), 2);
  // A smaller range cuts the step again, in this screen's box.
  sound.ClearRequests();
  // With 30 counts per unit the range is -90 / 30 = -3 to 933 / 30 = 31, and half of its 34 units
  // is 17.
  Type(Num(0), QStringLiteral("30"));
  EXPECT_EQ(S().UserBP3Step, 17);
  EXPECT_EQ(Num(3)->text(), QStringLiteral(" 17"));
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(PanelRig, TheUserRespTextsRelabelTheWindow) {
  Press(UserRespScreen, Qt::RightButton);
  Type(Txt(2), QStringLiteral("Flow"));
  Type(Txt(3), QStringLiteral("ml/s"));
  EXPECT_EQ(Label(LabelUserResp), QStringLiteral("Flow"));
  EXPECT_EQ(Label(LabelUserRespUnits), QStringLiteral("ml/s"));
  EXPECT_EQ(S().UserRespTitleText, QByteArray("Flow"));
  Type(Txt(2), QStringLiteral("a b")); // the blank is refused
  EXPECT_EQ(S().UserRespTitleText, QByteArray("ab"));
  EXPECT_EQ(Beeps(), 1);
}

// Return has to end an entry and free the decimal point for the next one: .75 and 2.25 each bring
// their own point without a beep. In 1..5 the second point is dropped with a beep and the rest is
// read as 1.5.
TEST_F(PanelRig, TheCalibrationFactorTakesOnePointAnEntryAndRefusesOutsideItsRange) {
  Press(IBPscreen, Qt::RightButton);
  ASSERT_TRUE(Shown(FrameIBPcal));
  EXPECT_EQ(gage.Shown, 1);
  QLineEdit* box = Num(8);
  EXPECT_EQ(box->text(), QStringLiteral("1.000"));
  Type(box, QStringLiteral(".75"));
  EXPECT_FLOAT_EQ(S().IBPCalFactor, 0.75f);
  Type(box, QStringLiteral("2.25"));
  EXPECT_FLOAT_EQ(S().IBPCalFactor, 2.25f);
  EXPECT_EQ(Beeps(), 0);
  Type(box, QStringLiteral("1..5")); // the second point of one entry
  EXPECT_FLOAT_EQ(S().IBPCalFactor, 1.5f);
  EXPECT_EQ(Beeps(), 1);
  // A refused value leaves the stored factor alone but stays in the box in red, so the two differ
  // until the panel is filled again.
  Type(box, QStringLiteral("6"));
  EXPECT_FLOAT_EQ(S().IBPCalFactor, 1.5f);
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(Beeps(), 2);
  // Backspace starts an edit and leaves DecimalTyped as the refused entry left it: clear.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, QStringLiteral("."));
  EXPECT_EQ(box->text(), QStringLiteral("."));
  EXPECT_EQ(Beeps(), 2);
  // Another right click shows the stored factor again.
  Press(IBPscreen, Qt::RightButton);
  EXPECT_EQ(box->text(), QStringLiteral("1.500"));
  EXPECT_NE(box->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(gage.Shown, 2);
}

TEST_F(PanelRig, ALeftClickOnATraceOnlyTogglesTheGrid) {
  const bool grid = parts.Core().Driver.Clocks.TimeGridOn;
  const QLatin1String traces[] = {UserBP3Screen, UserRespScreen, IBPscreen};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(traces[k]);
    Press(QLatin1String(traces[k]), Qt::LeftButton);
    EXPECT_EQ(parts.Core().Driver.Clocks.TimeGridOn, k % 2 == 0 ? !grid : grid);
  }
  for (QLatin1String frame : {FrameUserBP3setup, FrameUserRespSetup, FrameIBPcal})
    EXPECT_FALSE(Shown(frame)) << frame;
  EXPECT_EQ(gage.Shown, 0);
  // The frame of the user BP3 window outside its picture opens its panel.
  QWidget* frame = Find(FrameUserBP3);
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 2, frame->height() - 2));
  EXPECT_TRUE(Shown(FrameUserBP3setup));
}

TEST_F(PanelRig, TheUserBP3LabelsMayStepOneStepPastTheirLimits) {
  S().UserBP3Step = 10;
  // The BP3 labels hold their value as text and a press steps from that text, so setting it puts
  // the window on its limit without any presses.
  parts.Core().Driver.UserBP3.LabelUserBP3Top.SetText(QString::number(S().UserBP3TopLimit));
  Press(LabelUserBP3Top, Qt::LeftButton);
  form->RefreshScreen();
  EXPECT_EQ(Label(LabelUserBP3Top), QString::number(S().UserBP3TopLimit + 10));
  EXPECT_EQ(Beeps(), 0);
  Press(LabelUserBP3Top, Qt::LeftButton);
  EXPECT_EQ(Label(LabelUserBP3Top), QString::number(S().UserBP3TopLimit + 10));
  EXPECT_EQ(Beeps(), 1);
  auto* picture = Find<PictureBox>(UserBP3Screen);
  EXPECT_EQ(picture->ScaleTop(), S().UserBP3TopLimit + 10);

  // The bottom stays a step below the top.
  const int top = Label(LabelUserBP3Top).toInt();
  // From 20 below, one step up leaves a gap of 10. A further step from either side would make top
  // and bottom equal, so the next two presses beep and move nothing.
  parts.Core().Driver.UserBP3.LabelUserBP3Bottom.SetText(QString::number(top - 20));
  Press(LabelUserBP3Bottom, Qt::LeftButton);
  EXPECT_EQ(Label(LabelUserBP3Bottom), QString::number(top - 10));
  Press(LabelUserBP3Bottom, Qt::LeftButton);
  EXPECT_EQ(Beeps(), 2);
  Press(LabelUserBP3Top, Qt::RightButton);
  EXPECT_EQ(Beeps(), 3);
  // The height is bottom minus top, negative because values grow upwards in the picture.
  EXPECT_EQ(picture->ScaleHeight(), -10);

  // Never past 16 bits, even where the limit allows the step.
  S().UserBP3TopLimit = 32767;
  parts.Core().Driver.UserBP3.LabelUserBP3Top.SetText(QStringLiteral("32760"));
  sound.ClearRequests();
  // 32760 + 10 = 32770 exceeds 32767, so the press is refused although the label is still below
  // the limit.
  Press(LabelUserBP3Top, Qt::LeftButton);
  EXPECT_EQ(Label(LabelUserBP3Top), QStringLiteral("32760"));
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(PanelRig, TheUserRespLabelsStopAtTheirLimits) {
  S().UserRespStep = 10;
  handlers->ComputeUserRespLimits(true);
  const int limit = S().UserRespTopLimit;
  const int bottomLimit = S().UserRespBottomLimit;
  struct Case {
    QLatin1String label;
    Qt::MouseButton button;
    int top, bottom; // before
    int wantTop, wantBottom;
    bool beep;
  };
  // Unlike user BP3, a step that would pass the limit is cut to it: limit - 1 stops at limit,
  // without a beep. A press at or beyond the limit beeps and leaves the value on the limit. A step
  // that would make the ends meet is refused, as 20 - 10 = 10 over a bottom of 10.
  const Case cases[] = {
      {LabelUserRespTop, Qt::LeftButton, limit - 1, 0, limit, 0, false},
      {LabelUserRespTop, Qt::LeftButton, limit, 0, limit, 0, true},
      {LabelUserRespTop, Qt::LeftButton, limit + 5, 0, limit, 0, true},
      {LabelUserRespTop, Qt::RightButton, 30, 0, 20, 0, false},
      {LabelUserRespTop, Qt::RightButton, 20, 10, 20, 10, true},
      {LabelUserRespBottom, Qt::LeftButton, 30, 0, 30, 10, false},
      {LabelUserRespBottom, Qt::LeftButton, 30, 20, 30, 20, true},
      {LabelUserRespBottom, Qt::RightButton, 30, bottomLimit + 3, 30, bottomLimit, false},
      {LabelUserRespBottom, Qt::RightButton, 30, bottomLimit, 30, bottomLimit, true},
      {LabelUserRespBottom, Qt::RightButton, 30, bottomLimit - 4, 30, bottomLimit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label << " " << c.top << "/" << c.bottom);
    sound.ClearRequests();
    S().UserRespTop = static_cast<std::int16_t>(c.top);
    S().UserRespBottom = static_cast<std::int16_t>(c.bottom);
    Press(QLatin1String(c.label), c.button);
    EXPECT_EQ(S().UserRespTop, c.wantTop);
    EXPECT_EQ(S().UserRespBottom, c.wantBottom);
    EXPECT_EQ(Beeps(), c.beep ? 1 : 0);
  }
  form->RefreshScreen();
  EXPECT_EQ(Label(LabelUserRespBottom), QString::number(bottomLimit));
}

// The missing beep matters as much as the unchanged values: a press on a frozen screen is ignored,
// not refused.
TEST_F(PanelRig, TheScaleLabelsDoNothingWhileFrozen) {
  state.session.DisplayFrozen = true;
  const QString top = Label(LabelUserBP3Top);
  const auto respTop = S().UserRespTop;
  for (QLatin1String label :
       {LabelUserBP3Top, LabelUserBP3Bottom, LabelUserRespTop, LabelUserRespBottom})
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
      Press(QLatin1String(label), b);
  EXPECT_EQ(Label(LabelUserBP3Top), top);
  EXPECT_EQ(S().UserRespTop, respTop);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(PanelRig, InAStoppedReplayTheMovedWindowsSweepIsDrawnAgain) {
  for (int n = 0; n < FrameRing::kEntries; ++n)
    parts.Core().Ring.SaveWaves(snapfix::Packet(n));
  // The copy is independent of the widget's image, so later drawing cannot change what it is
  // compared with.
  const auto image = [this](const QString& picture) {
    return Find<PictureBox>(picture)->Image().copy();
  };
  state.session.RetrocamMode = true;
  state.session.MonitorRunning = true; // a replay that runs draws its next sweep itself
  Press(LabelUserBP3Top, Qt::RightButton);
  // The read index tells whether the ring was read: it stays 0 while the replay runs and stands at
  // kEntries once a stopped one has been drawn again.
  EXPECT_EQ(parts.Core().Ring.SnapshotReadIndex, 0);

  state.session.MonitorRunning = false;
  QImage bp3 = image(UserBP3Screen);
  QImage resp = image(UserRespScreen);
  Press(LabelUserBP3Top, Qt::RightButton);
  EXPECT_EQ(parts.Core().Ring.SnapshotReadIndex, FrameRing::kEntries);
  EXPECT_NE(image(UserBP3Screen), bp3);
  EXPECT_EQ(image(UserRespScreen), resp);

  // The BP3 picture has just been redrawn and needs a new copy; the respiration picture was found
  // unchanged, so its first copy still serves.
  bp3 = image(UserBP3Screen);
  Press(LabelUserRespBottom, Qt::LeftButton);
  EXPECT_NE(image(UserRespScreen), resp);
  EXPECT_EQ(image(UserBP3Screen), bp3);
}

} // namespace
