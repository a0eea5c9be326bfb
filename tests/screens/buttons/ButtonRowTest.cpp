// The monitor screen's buttons as real widgets, offscreen, over the monitor's core in its
// factory setup: real mouse clicks and keys, fake dialogs, the command slots they rebuild.
#include "screens/monitor/ButtonRow.h"

#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Printer.h"
#include "platform/widgets/QtColour.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/platform/LoggingPrinter.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/SoundCount.h"
#include "tests/support/screens/FakeWindow.h"
#include "tests/support/screens/NamePrinting.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/session/ScreenPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

using namespace Form3Names;

namespace {

// Its one call both fills and shows the dialog, so the fake marks itself visible here; the button
// row makes no separate Show call for it.
class FakeSysInfo : public FakeWindow<SysInfoDialog> {
public:
  using FakeWindow::FakeWindow;
  void ShowSysInfo() override {
    Log("ShowSysInfo");
    visible = true;
  }
};
class FakeNibp : public FakeWindow<NibpDialog> {
public:
  using FakeWindow::FakeWindow;
  void FSNinit() override {
    Log("FSNinit");
    visible = true;
  }
};
// Like the system information dialog, it is shown by its own init call, so no Show is expected in
// the log.
class FakeCharger : public FakeWindow<ChargerDialog> {
public:
  using FakeWindow::FakeWindow;
  void InitChargerForm() override {
    Log("InitChargerForm");
    visible = true;
  }
  void cmdChgSet_Click(std::int16_t index) override {
    Log("cmdChgSet_Click" + std::to_string(index));
  }
  // Only button 10 has a state here. Other indexes read as disabled, and writes to them are
  // dropped.
  bool CmdChgSetEnabled(std::int16_t index) const override { return index == 10 && setupEnabled; }
  void SetCmdChgSetEnabled(std::int16_t index, bool enabled) override {
    if (index == 10) setupEnabled = enabled;
  }
  bool setupEnabled = false;
};
// The init call is logged so that a test would notice it; the heater button's expected log has
// only Show and BringToFront.
class FakeVrd : public FakeWindow<WaterBedPanel> {
public:
  using FakeWindow::FakeWindow;
  void FormVRDinit() override { Log("FormVRDinit"); }
};
// Serves the dialogs whose only call of their own is FillForm. The base class depends on the
// template parameter, so Log has to be reached through this.
template <typename Interface> class FakeFilled : public FakeWindow<Interface> {
public:
  using FakeWindow<Interface>::FakeWindow;
  void FillForm() override { this->Log("FillForm"); }
};
class FakeGate : public FakeWindow<GateSetupDialog> {
public:
  using FakeWindow::FakeWindow;
  void Form_Fill() override { Log("Form_Fill"); }
};
// The simple and advanced calls are logged under different names, which is how the tests see which
// one the settings chose.
class FakeEwin : public FakeWindow<EwinDialog> {
public:
  using FakeWindow::FakeWindow;
  void EWinZilraSimple() override { Log("EWinZilraSimple"); }
  void EWinZilraAdvanced() override { Log("EWinZilraAdvanced"); }
  void SelectEwinZilra(std::int16_t k) override { Log("SelectEwinZilra" + std::to_string(k)); }
};
class FakeAbsPress : public FakeWindow<AbsPressDialog> {
public:
  using FakeWindow::FakeWindow;
  void InitFormAbsPress() override { Log("InitFormAbsPress"); }
};
// InitHeatForm sets visible, and that is what makes a second click on the heater button skip the
// init and only bring the dialog forward.
class FakeHeater : public FakeWindow<HeaterDialog> {
public:
  using FakeWindow::FakeWindow;
  void InitHeatForm() override {
    Log("InitHeatForm");
    visible = true;
  }
};
// The text is logged with its box index, for example "Export.SetBoxExport0=12345", so one line
// checks both the target and the value.
class FakeExport : public FakeWindow<ExportDialog> {
public:
  using FakeWindow::FakeWindow;
  void SetBoxExport(int index, const QString& text) override {
    Log("SetBoxExport" + std::to_string(index) + "=" + text.toStdString());
  }
  void InitSnapReSave() override { Log("InitSnapReSave"); }
};

// The dialogs that one button each opens alone.
struct SingleDialogs {
  // All six fakes write to the same log under their own prefix, so the order of calls across
  // dialogs can be compared too.
  explicit SingleDialogs(Calls& log)
      : charger(log, "Charger"), sysInfo(log, "SysInfo"), colors(log, "Colors"),
        brkOut(log, "BrkOut"), alarms(log, "Alarms"), heater(log, "Heater") {}
  // The slots refer to the members of this object, so it has to outlive the clicks that use them.
  void Register(DialogSlots& d) {
    d.Charger.Register(charger);
    d.SysInfo.Register(sysInfo);
    d.Colors.Register(colors);
    d.BrkOut.Register(brkOut);
    d.Alarms.Register(alarms);
    d.Heater.Register(heater);
  }
  FakeCharger charger;
  FakeSysInfo sysInfo;
  FakeWindow<ColorsDialog> colors;
  FakeFilled<BrkOutDialog> brkOut;
  FakeFilled<AlarmsDialog> alarms;
  FakeHeater heater;
};

// Reports the water bed as active, which turns the heater button over to the water bed panel.
class RunningWaterBed : public IdleWaterBed {
public:
  bool WaterBedActive() const override { return true; }
};

// The monitor screen in its factory setup, shown and active, with its button row.
class ButtonRig : public ::testing::Test, protected ScreenPlatform {
protected:
  // Build creates the form that the row takes by reference, so it comes first; Load runs once the
  // row exists. The beep file is named at the start because Beeps counts the plays of exactly that
  // file.
  ButtonRig() : ScreenPlatform(std::make_unique<LoggingBackend>()) {
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
    parts.Build();
    row = std::make_unique<ButtonRow>(*form, parts.Core(), parts.dialogs, sound, printer);
    parts.Load();
    // The screen going to the back, in the order of the dialogs' calls.
    backWatch = std::make_unique<BackWatch>(form.get(), log);
    // A click needs a visible widget, so the frames around the NIBP controls and the first ECG
    // window are switched on here.
    form->SetVisible(FrameNIBP, true);
    form->SetVisible(IndexedName(FrameECG, 0), true);
  }

  // Waiting for activation matters because Qt reports no focus widget while no window of the
  // application is active, and many tests check the focus.
  void Show() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  template <typename T = QWidget> T* Find(const QString& name) const {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
  void Click(const QString& name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  void Press(const QString& name, Qt::MouseButton button) {
    QTest::mousePress(Find(name), button);
    QTest::mouseRelease(Find(name), button);
  }
  QWidget* Focused() const { return QApplication::focusWidget(); }
  // Counts from the start of the test and is never reset, so tests compare running totals or take
  // a difference.
  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }
  // The whole packet is copied into ints, so a comparison covers all its bytes and a failure
  // prints them as numbers.
  std::vector<int> NibpSlot() const {
    const CommandPacket& p = state.commands.XmitCmds[CommandTables::kNibpSlot];
    return {p.begin(), p.end()};
  }
  std::vector<int> GateOptionsSlot() const {
    const LongCommandPacket& p = state.commands.XmitLongCmds[7];
    return {p.begin(), p.end()};
  }
  DialogSlots& Dialogs() { return parts.dialogs; }
  ManualTimer& TimerMsg() { return *timers.Find(QStringLiteral("TimerMsg")); }
  QString MessageBoxText() { return parts.Core().Link.Messages.MessageBox.Text; }

  // Records a change in the form's stacking order in the same log as the fakes, so a test can
  // check that the screen steps back only after the dialog's calls. Raising and lowering send the
  // same event type and are logged alike. The event itself is passed on.
  class BackWatch : public QObject {
  public:
    BackWatch(QWidget* form, Calls& log) : log_(log) { form->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange) log_.push_back("Monitor.ToBack");
      return QObject::eventFilter(watched, event);
    }

  private:
    Calls& log_;
  };

  LoggingPrinter printer;
  ScreenParts parts{*this};
  // An alias of the pointer inside parts. It can be bound before Build has filled it, and it sees
  // the form from then on.
  std::unique_ptr<Form3>& form = parts.form;
  // Declared after parts, so the row is destroyed before the form it refers to.
  std::unique_ptr<ButtonRow> row;
  Calls log;
  std::unique_ptr<BackWatch> backWatch;
};

// ---------------------------------------------------------------------------------------------
// NIBP

TEST_F(ButtonRig, BpAutoSwitchesOnWithAOneShotAndOffKeepingStopAndCountdown) {
  Show();
  Settings& s = state.settings;
  // Stop is preset so that the click can be seen to clear it.
  s.NIBPStop = true;
  Click(IndexedName(cmdNIBP, 0));
  EXPECT_EQ(Focused(), Find(cmdDummy));
  EXPECT_TRUE(s.NIBPAuto);
  EXPECT_FALSE(s.NIBPStop);
  EXPECT_EQ(s.NIBPCmdCountdown, 3);
  // The second byte is the interval, 10 in the factory setup. The third is 0x14 with automatic
  // mode on and 0x04 with it off. The last is the low seven bits of the sum of the others: 0xF6 +
  // 0x0A + 0x14 = 0x114, which gives 0x14.
  EXPECT_EQ(NibpSlot(), (std::vector<int>{0xF6, 0x0A, 0x14, 0x14}));
  EXPECT_EQ(Find(shapeNIBPauto)->palette().color(QPalette::Window), ToQColor(0x00FF00));

  Click(IndexedName(cmdNIBP, 0));
  EXPECT_FALSE(s.NIBPAuto);
  EXPECT_FALSE(s.NIBPStop);
  EXPECT_EQ(s.NIBPCmdCountdown, 3);
  EXPECT_EQ(NibpSlot(), (std::vector<int>{0xF6, 0x0A, 0x04, 0x04}));
  EXPECT_EQ(Find(shapeNIBPauto)->palette().color(QPalette::Window), ToQColor(0x0000C0));
}

TEST_F(ButtonRig, BpStatAndBpStop) {
  Show();
  Settings& s = state.settings;
  // Automatic mode is switched on first, so that the stop button has something to switch off.
  Click(IndexedName(cmdNIBP, 0));
  Click(IndexedName(cmdNIBP, 2));
  EXPECT_TRUE(s.NIBPStop);
  EXPECT_FALSE(s.NIBPAuto);
  // Stop adds 0x08 to the 0x04 of the plain command: 0xF6 + 0x0A + 0x0C = 0x10C, so the last byte
  // is 0x0C.
  EXPECT_EQ(NibpSlot(), (std::vector<int>{0xF6, 0x0A, 0x0C, 0x0C}));
  EXPECT_EQ(Find(shapeNIBPauto)->palette().color(QPalette::Window), ToQColor(0x0000C0));
  // The countdown is cleared so that the 3 below can only come from this click.
  s.NIBPCmdCountdown = 0;
  Click(IndexedName(cmdNIBP, 1));
  EXPECT_FALSE(s.NIBPStop);
  EXPECT_EQ(s.NIBPCmdCountdown, 3);
  EXPECT_EQ(NibpSlot(), (std::vector<int>{0xF6, 0x0A, 0x04, 0x04}));
  EXPECT_EQ(Focused(), Find(cmdDummy));
}

TEST_F(ButtonRig, IntervalBelowFiveBeepsAndSetsFive) {
  Show();
  auto* box = Find<QLineEdit>(boxNIBPtmr);
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_EQ(Focused(), box);
  EXPECT_EQ(box->palette().color(QPalette::Base), ToQColor(0x00FFFF));
  box->selectAll();
  QTest::keyClick(box, Qt::Key_3);
  EXPECT_EQ(box->text(), QStringLiteral("3"));
  // A value below the minimum is accepted while it is being typed, since a 3 may be the start of
  // 30. The limit applies only when Return is pressed.
  EXPECT_EQ(Beeps(), 0);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(box->text(), QStringLiteral("5"));
  EXPECT_EQ(state.settings.NIBPInterval, 5);
  // A new interval alone leaves the third byte 0. Here 0xF6 + 0x05 = 0xFB, and its low seven bits
  // are 0x7B.
  EXPECT_EQ(NibpSlot(), (std::vector<int>{0xF6, 0x05, 0x00, 0x7B}));
  EXPECT_EQ(Focused(), Find(cmdDummy));
  EXPECT_EQ(box->palette().color(QPalette::Base), ToQColor(0xE0E0E0));
}

TEST_F(ButtonRig, IntervalRefusesLettersAndEscapeOrLeavingRestoresIt) {
  Show();
  auto* box = Find<QLineEdit>(boxNIBPtmr);
  QTest::mouseClick(box, Qt::LeftButton);
  box->selectAll();
  QTest::keyClick(box, Qt::Key_2);
  // The letter is refused with one beep and the digit typed before it stays.
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(box->text(), QStringLiteral("2"));
  EXPECT_EQ(Beeps(), 1);
  // Nor does a paste get in.
  QApplication::clipboard()->setText(QStringLiteral("x9"));
  // The paste is refused as a whole; the 9 in it is not picked out.
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("2"));
  EXPECT_EQ(Beeps(), 2);
  // Cursor keys and Backspace must pass the key filter without a beep. The total is still 2 at the
  // end of the test.
  QTest::keyClick(box, Qt::Key_Left);
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_4);
  QTest::keyClick(box, Qt::Key_0);
  EXPECT_EQ(box->text(), QStringLiteral("40"));
  // Escape drops the 40 and puts back the interval in force, the factory setup's 10.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(Focused(), Find(cmdDummy));
  EXPECT_EQ(box->text(), QStringLiteral("10"));
  EXPECT_EQ(state.settings.NIBPInterval, 10);
  EXPECT_EQ(box->palette().color(QPalette::Base), ToQColor(0xE0E0E0));

  // An edit left for another control is dropped too; an accepted one stays.
  QTest::mouseClick(box, Qt::LeftButton);
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("25"));
  QTest::keyClick(box, Qt::Key_Enter);
  EXPECT_EQ(state.settings.NIBPInterval, 25);
  // 25 is 0x19, and 0xF6 + 0x19 = 0x10F, whose low seven bits are 0x0F.
  EXPECT_EQ(NibpSlot(), (std::vector<int>{0xF6, 0x19, 0x00, 0x0F}));
  QTest::mouseClick(box, Qt::LeftButton);
  box->selectAll();
  QTest::keyClick(box, Qt::Key_7);
  // The click takes the focus from the box, so the 7 that was typed but not entered gives way to
  // the accepted 25, without a beep.
  Click(IndexedName(cmdNIBP, 1));
  EXPECT_EQ(box->text(), QStringLiteral("25"));
  EXPECT_EQ(state.settings.NIBPInterval, 25);
  EXPECT_EQ(Beeps(), 2);
}

// ---------------------------------------------------------------------------------------------
// Freeze, export, print

TEST_F(ButtonRig, FreezeAndThaw) {
  Show();
  // 500 differs from the 2000 expected after the thaw, so the test can tell that thawing sets the
  // interval anew.
  TimerMsg().SetInterval(500);
  TimerMsg().SetEnabled(true);
  // 7 is a marker: freezing must leave the raw words alone, and thawing must set each of them to
  // -1.
  state.slow.SlowRawWord.fill(7);
  Click(cmdFreeze);
  EXPECT_EQ(Focused(), Find(cmdDummy));
  EXPECT_TRUE(state.session.DisplayFrozen);
  EXPECT_EQ(Button(cmdFreeze)->text(), QStringLiteral("Run (Thaw)"));
  EXPECT_EQ(MessageBoxText(), QStringLiteral("WAVE/DATA FROZEN"));
  EXPECT_FALSE(TimerMsg().Enabled());
  EXPECT_EQ(state.slow.SlowRawWord[5], 7);

  Click(cmdFreeze);
  EXPECT_FALSE(state.session.DisplayFrozen);
  EXPECT_EQ(Button(cmdFreeze)->text(), QStringLiteral("Freeze"));
  EXPECT_EQ(MessageBoxText(), QStringLiteral("OK"));
  EXPECT_TRUE(TimerMsg().Enabled());
  EXPECT_EQ(TimerMsg().Interval(), 2000);
  for (std::int16_t word : state.slow.SlowRawWord)
    EXPECT_EQ(word, -1);
}

TEST_F(ButtonRig, SetUpThawsThroughTheSameFreeze) {
  Show();
  // A reference, so it shows the count after the click and not a copy taken before it.
  const int& launches = parts.flow.Launches;
  form->SetVisible(CmdSetUp, true);
  // The screen is frozen first, so that the set-up button has to undo it: caption, flag and
  // message timer end up as after a thaw by the freeze button itself.
  Click(cmdFreeze);
  Click(CmdSetUp);
  EXPECT_EQ(launches, 1);
  EXPECT_FALSE(state.session.DisplayFrozen);
  EXPECT_EQ(Button(cmdFreeze)->text(), QStringLiteral("Freeze"));
  EXPECT_EQ(TimerMsg().Interval(), 2000);
  EXPECT_TRUE(TimerMsg().Enabled());
}

TEST_F(ButtonRig, ExportFreezesARunningReplayAndGivesItsPosition) {
  FakeExport exporter(log, "Export");
  Dialogs().Export.Register(exporter);
  Show();
  form->SetVisible(CmdExport, true);
  struct Case {
    const char* name;
    bool running;
    bool frozen;
    std::int32_t readIndex;
    const char* lines;
  };
  // While the monitor runs or is frozen, the exported position is the read index, held to at most
  // 32767, so 32768 becomes 32767. When it is neither running nor frozen the index is ignored: 600
  // still gives 32767.
  for (const Case& c :
       {Case{"running", true, false, 12345, "12345"}, Case{"stopped", false, false, 32767, "32767"},
        Case{"stopped early", false, false, 600, "32767"}, Case{"frozen", true, true, 4000, "4000"},
        Case{"after a single run's end", false, true, 32768, "32767"}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    state.session.MonitorRunning = c.running;
    state.session.DisplayFrozen = c.frozen;
    parts.Core().Ring.SnapshotReadIndex = c.readIndex;
    Click(CmdExport);
    EXPECT_EQ(state.session.DisplayFrozen, c.running || c.frozen);
    // Only this case passes through the freeze itself. The others set the flag directly, which
    // does not touch the button's caption, so the caption is checked just here.
    if (c.running && !c.frozen) {
      EXPECT_EQ(Button(cmdFreeze)->text(), QStringLiteral("Run (Thaw)"));
    }
    // Box 1 is filled before box 0, and both before the dialog is shown.
    EXPECT_EQ(log, (Calls{"Export.SetBoxExport1=0", std::string("Export.SetBoxExport0=") + c.lines,
                          "Export.InitSnapReSave", "Export.Show", "Monitor.ToBack"}));
    EXPECT_EQ(Focused(), Find(cmdDummy));
  }
}

TEST_F(ButtonRig, PrintOnlyWhileSnapPrintIsOn) {
  Show();
  // The button is enabled by hand so that the first click gets through to the handler, where
  // SnapPrintOn being off is what stops the print.
  Button(CmdPrint)->setEnabled(true);
  Click(CmdPrint);
  EXPECT_TRUE(printer.Jobs().empty());
  form->SnapPrintOn = true;
  Click(CmdPrint);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  // The job's image has the size of the form, so the whole screen is printed.
  EXPECT_EQ(printer.Jobs()[0].image.size(), form->size());
  EXPECT_EQ(Focused(), Find(cmdDummy));
  EXPECT_EQ(Beeps(), 0);
}

// Builds its own parts instead of using the fixture, because the printer has to be created with a
// failing result. The handler is called directly, so the form is not shown. The attempt still
// counts as a job, and the failure is heard as one beep.
TEST(ButtonRowPrint, AFailedPrintBeeps) {
  ScreenPlatform platform(std::make_unique<LoggingBackend>());
  MonitorState& state = platform.state;
  Sound& sound = platform.sound;
  state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  ScreenParts parts(platform);
  parts.Build();
  LoggingPrinter printer(PrintResult::NoPrinter);
  ButtonRow row(*parts.form, parts.Core(), parts.dialogs, sound, printer);
  parts.Load();
  parts.form->SnapPrintOn = true;
  row.Handlers().CmdPrintClick();
  ASSERT_EQ(printer.Jobs().size(), 1u);
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, state.session.ErrBeepFile);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

TEST_F(ButtonRig, DialogButtonsAreDisabledUntilTheirDialogsAreRegistered) {
  Show();
  const std::vector<QLatin1String> buttons{cmdCharger, cmdSysInfo, cmdColors, cmdBrkOut,
                                           cmdAlarms,  cmdGating,  CmdHeat,   CmdExport};
  for (QLatin1String name : buttons)
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  // Freeze and NIBP depend on no dialog, so they are enabled from the start.
  EXPECT_TRUE(Button(cmdFreeze)->isEnabled());
  EXPECT_TRUE(Button(IndexedName(cmdNIBP, 0))->isEnabled());

  SingleDialogs single(log);
  FakeGate simple(log, "Simple");
  FakeGate advanced(log, "Advanced");
  FakeEwin ewin(log, "Ewin");
  FakeExport exporter(log, "Export");
  DialogSlots& d = Dialogs();
  single.Register(d);
  d.SimpleGate.Register(simple);
  d.AdvancedGate.Register(advanced);
  // The two gating dialogs are all the gating button needs.
  row->UpdateAvailability();
  EXPECT_TRUE(Button(cmdGating)->isEnabled());
  d.Ewin.Register(ewin);
  d.Export.Register(exporter);
  // Shown again, the screen looks again.
  form->hide();
  Show();
  for (QLatin1String name : buttons)
    EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

TEST_F(ButtonRig, EachDialogButtonFillsAndShowsItsDialogThenSendsTheScreenBack) {
  SingleDialogs single(log);
  single.Register(Dialogs());
  Show();
  // The rows run in order on the same fakes, and the second heater row relies on the first having
  // made that dialog visible. Dialogs that show themselves have no Show line. In each row the
  // screen goes back last.
  const std::vector<std::pair<QLatin1String, Calls>> cases{
      {cmdCharger, {"Charger.InitChargerForm", "Monitor.ToBack"}},
      {cmdSysInfo, {"SysInfo.ShowSysInfo", "SysInfo.BringToFront", "Monitor.ToBack"}},
      {cmdColors, {"Colors.Show", "Colors.BringToFront", "Monitor.ToBack"}},
      {cmdBrkOut, {"BrkOut.FillForm", "BrkOut.BringToFront", "BrkOut.Show", "Monitor.ToBack"}},
      {cmdAlarms, {"Alarms.FillForm", "Alarms.BringToFront", "Alarms.Show", "Monitor.ToBack"}},
      {CmdHeat, {"Heater.InitHeatForm", "Heater.BringToFront", "Monitor.ToBack"}},
      // The heater already shown is only brought to the front.
      {CmdHeat, {"Heater.BringToFront", "Monitor.ToBack"}},
  };
  for (const auto& [name, calls] : cases) {
    SCOPED_TRACE(name);
    log.clear();
    Click(name);
    EXPECT_EQ(log, calls);
    EXPECT_EQ(Focused(), Find(cmdDummy));
  }
}

TEST_F(ButtonRig, HeaterButtonShowsTheWaterBedPanelWhileThatSystemRuns) {
  FakeHeater heater(log, "Heater");
  FakeVrd vrd(log, "Vrd");
  RunningWaterBed bed;
  // The ordinary heater dialog is registered as well, so the log proves that it is passed over and
  // not merely absent.
  Dialogs().Heater.Register(heater);
  Dialogs().Vrd.Register(vrd);
  parts.services.WaterBed = &bed;
  Show();
  Click(CmdHeat);
  EXPECT_EQ(log, (Calls{"Vrd.Show", "Vrd.BringToFront", "Monitor.ToBack"}));
  log.clear();
  // The panel is visible after the first click, so the second only brings it to the front.
  Click(CmdHeat);
  EXPECT_EQ(log, (Calls{"Vrd.BringToFront", "Monitor.ToBack"}));
}

TEST_F(ButtonRig, GatingChoosesTheDialogByTheSettingsUnlessOneIsOpen) {
  FakeGate simple(log, "Simple");
  FakeGate advanced(log, "Advanced");
  FakeEwin ewin(log, "Ewin");
  DialogSlots& d = Dialogs();
  d.SimpleGate.Register(simple);
  d.AdvancedGate.Register(advanced);
  d.Ewin.Register(ewin);
  Show();
  Click(cmdGating);
  // With the factory settings the simple dialog is chosen, and the Ewin dialog is set to the
  // matching mode before the gating dialog is filled and shown.
  EXPECT_EQ(log,
            (Calls{"Ewin.EWinZilraSimple", "Simple.Form_Fill", "Simple.Show", "Monitor.ToBack"}));
  EXPECT_EQ(Focused(), Find(cmdDummy));

  // Open already: nothing is filled, whatever the settings say now.
  log.clear();
  // GateCountOn would choose the advanced dialog, but an open gating dialog takes precedence over
  // the settings.
  state.settings.GateCountOn = true;
  Click(cmdGating);
  EXPECT_EQ(log, (Calls{"Monitor.ToBack"}));

  // Closes the simple dialog by hand, so that the next click has to choose again and now follows
  // GateCountOn.
  simple.visible = false;
  log.clear();
  Click(cmdGating);
  EXPECT_EQ(log, (Calls{"Ewin.EWinZilraAdvanced", "Advanced.Form_Fill", "Advanced.Show",
                        "Monitor.ToBack"}));
}

TEST_F(ButtonRig, GatingWithoutTheEcgWindowDialogBeepsAndOpensTheGatingDialog) {
  FakeGate simple(log, "Simple");
  FakeGate advanced(log, "Advanced");
  DialogSlots& d = Dialogs();
  d.SimpleGate.Register(simple);
  d.AdvancedGate.Register(advanced);
  Show();
  EXPECT_TRUE(Button(cmdGating)->isEnabled());
  // The difference is taken around the click, so an earlier beep would not count.
  const int beeps = Beeps();
  Click(cmdGating);
  // The missing Ewin dialog costs one beep and its own log line; the gating dialog is still filled
  // and shown.
  EXPECT_EQ(log, (Calls{"Simple.Form_Fill", "Simple.Show", "Monitor.ToBack"}));
  EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(ButtonRig, NibpLabelsOpenTheNibpDialog) {
  FakeNibp nibp(log, "Nibp");
  Dialogs().Nibp.Register(nibp);
  Show();
  // At the second label the dialog is already visible, yet FSNinit runs again: this path does not
  // skip it for an open dialog.
  for (const QString& name : {IndexedName(LabelNIBP, 0), IndexedName(LabelNIBPdigits, 4)}) {
    SCOPED_TRACE(name);
    log.clear();
    Click(name);
    EXPECT_EQ(log, (Calls{"Nibp.FSNinit", "Nibp.BringToFront", "Monitor.ToBack"}));
  }
}

// ---------------------------------------------------------------------------------------------
// The trace windows

TEST_F(ButtonRig, EcgWindowsToggleTheGridOnTheLeftAndOpenRWaveDetectionOtherwise) {
  FakeWindow<RdetectDialog> rdetect(log, "Rdetect");
  Dialogs().Rdetect.Register(rdetect);
  Show();
  // Bound by reference, so the later checks read the current state of the grid.
  bool& grid = parts.Core().Driver.Clocks.TimeGridOn;
  const bool before = grid;
  Press(IndexedName(ECGscreen, 0), Qt::LeftButton);
  EXPECT_NE(grid, before);
  EXPECT_TRUE(log.empty());

  // The grid stays as the left click left it; the right button only opens the dialog.
  Press(IndexedName(ECGscreen, 0), Qt::RightButton);
  EXPECT_NE(grid, before);
  EXPECT_EQ(log, (Calls{"Rdetect.Show", "Rdetect.BringToFront", "Monitor.ToBack"}));

  // The second ECG window's left click does both.
  log.clear();
  Press(IndexedName(ECG2screen, 0), Qt::LeftButton);
  EXPECT_EQ(grid, before);
  EXPECT_EQ(log, (Calls{"Rdetect.Show", "Rdetect.BringToFront", "Monitor.ToBack"}));
  log.clear();
  // The middle button opens the dialog too, so it is not tied to the right button, and the grid is
  // left alone.
  Press(IndexedName(ECG2screen, 0), Qt::MiddleButton);
  EXPECT_EQ(grid, before);
  EXPECT_EQ(log, (Calls{"Rdetect.Show", "Rdetect.BringToFront", "Monitor.ToBack"}));
}

TEST_F(ButtonRig, Co2AndZilraWindowsOpenTheirDialogsOnTheRightButton) {
  FakeAbsPress absPress(log, "AbsPress");
  FakeEwin ewin(log, "Ewin");
  Dialogs().AbsPress.Register(absPress);
  Dialogs().Ewin.Register(ewin);
  form->SetVisible(FrameCapno, true);
  form->SetVisible(FrameZilra, true);
  Show();
  bool& grid = parts.Core().Driver.Clocks.TimeGridOn;
  const bool before = grid;
  // Two toggles cancel out, so the grid is back where it was. The single click on ZilraScreen
  // below then changes it, which proves that this window toggles the grid and therefore that the
  // CO2 window did as well.
  Press(CapnoScreen, Qt::LeftButton);
  Press(ZilraScreen, Qt::LeftButton);
  EXPECT_EQ(grid, before);
  Press(ZilraScreen, Qt::LeftButton);
  EXPECT_NE(grid, before);
  EXPECT_TRUE(log.empty());

  Press(CapnoScreen, Qt::RightButton);
  EXPECT_EQ(log, (Calls{"AbsPress.InitFormAbsPress", "AbsPress.Show", "AbsPress.BringToFront",
                        "Monitor.ToBack"}));
  log.clear();
  Press(ZilraScreen, Qt::RightButton);
  EXPECT_EQ(log, (Calls{"Ewin.EWinZilraSimple", "Ewin.Show", "Monitor.ToBack"}));
  log.clear();
  // Mode 2 switches the right click from the simple to the advanced call. Show is repeated
  // although the dialog is already visible.
  state.settings.EwinZilraMode = 2;
  Press(ZilraScreen, Qt::RightButton);
  EXPECT_EQ(log, (Calls{"Ewin.EWinZilraAdvanced", "Ewin.Show", "Monitor.ToBack"}));
}

TEST_F(ButtonRig, AWayInToADialogNotBuiltRefusesWithTheBeep) {
  Show();
  bool& grid = parts.Core().Driver.Clocks.TimeGridOn;
  const bool before = grid;
  Press(IndexedName(ECGscreen, 0), Qt::RightButton);
  Click(IndexedName(LabelNIBP, 2));
  EXPECT_EQ(grid, before);
  // One beep for each of the two ways in. The empty log below also shows that the screen did not
  // go to the back when there was no dialog to make room for.
  EXPECT_EQ(Beeps(), 2);
  EXPECT_TRUE(log.empty());
}

} // namespace
