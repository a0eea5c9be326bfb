// The monitor screen as real widgets, offscreen: its controls named and placed, the layout
// applied, the load run once, the start of a live run and of a playback in their order of
// steps, and the models pushed to the widgets at the refresh.
#include "screens/monitor/Form3.h"

#include "base/Twips.h"
#include "display/MonitorScreenHandlers.h"
#include "display/ScreenLabelTables.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/QtColour.h"
#include "screens/monitor/Form3Names.h"
#include "screens/monitor/Form3Table.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/link/LoggingProblemHelp.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/screens/FakeHandlers.h"
#include "tests/support/screens/NamePrinting.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/session/ScreenPlatform.h"
#include "tests/support/session/SnapshotRig.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Form3Names;

namespace {

// Builds the whole screen on a fake platform and leaves the form unshown until Start. The
// ScreenPlatform base is constructed first, because parts takes it in its constructor. Handlers
// and problem are declared ahead of parts, so they are destroyed after the form that holds on to
// them.
class ScreenRig : public ::testing::Test, protected ScreenPlatform {
protected:
  // The flag picks the serial backend before anything else exists: LoggingBackend for a port that
  // opens, MissingBackend for one that does not. The choice cannot be changed later in a test.
  explicit ScreenRig(bool portOpens = true)
      : ScreenPlatform(portOpens ? std::make_unique<LoggingBackend>()
                                 : std::make_unique<MissingBackend>()),
        parts(*this) {
    parts.Build();
    // Set between Build and Load, so a problem reported from the load onwards lands in the logged
    // list and not in a real dialog.
    parts.services.Problem = &problem;
    parts.Load();
    // The C locale fixes the month names to English, which the expected texts such as "07 Mar
    // 2024" depend on, whatever machine runs the tests.
    Core().Link.Tick.DateLocale = QLocale::c();
  }

  // A layout pass from the launch screen's controls, applied to the settings and the screen.
  void Layout(const LayoutControls& controls, std::int16_t nibpChannel = 0) {
    // Controls not set by the test keep the defaults of LayoutInputs. The result stays in the
    // layout member, so a test can compare the widgets with the computed places.
    LayoutInputs in;
    in.Controls = controls;
    in.NIBPChannel = nibpChannel;
    layout = BuildScreenLayout(in);
    // State and form get the same computed layout. Neither step registers the screen handlers, so
    // a test whose first layout comes through here has to register them beforehand.
    StoreScreenLayout(state, layout);
    form->ApplyScreenLayout(layout);
  }
  // Brings the screen up as the program would: handlers, a first layout if none was applied, then
  // the start and one refresh. It may be called again in the same test; the first two steps are
  // then skipped and only the start and the refresh run.
  void Start() {
    // Registration has to come before the first layout, since the load that layout triggers throws
    // without handlers. Tests that register by themselves set the flag, so that this does not
    // register a second time.
    if (!handlersRegistered) {
      form->RegisterScreenHandlers(handlers);
      handlersRegistered = true;
    }
    // A test that laid out its own windows is already loaded and keeps them; the others get the
    // layout of default inputs.
    if (!form->Loaded()) form->ApplyScreenLayout(BuildScreenLayout({}));
    form->ShowAndInit();
    // The start writes into label models, and their texts reach the widgets at a refresh, so tests
    // can read the widgets straight after Start.
    form->RefreshScreen();
  }

  // Looks a control up by object name and widget type together, so a control of the right name but
  // another type also comes back null. The failed expectation does not stop the test; callers that
  // must not go on assert on the result themselves.
  template <typename T = QWidget> T* Find(const QString& name) const {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QString LabelText(const QString& name) const { return Find<QLabel>(name)->text(); }
  // Dereferences the lookup at once, so the timer has to exist by the time this is called. Tests
  // drive the replay by firing it by hand.
  ManualTimer& TimerXmit() { return *timers.Find(QStringLiteral("TimerXmit")); }
  MonitorCore& Core() { return parts.Core(); }
  Settings& S() { return state.settings; }

  FakeHandlers handlers;
  LoggingProblemHelp problem;
  ScreenLayout layout;
  ScreenParts parts;
  // Reference into parts, like ends and launches below, and so declared after it. It names the
  // owning pointer and not the form, so it stays right whenever parts fills that pointer.
  std::unique_ptr<Form3>& form = parts.form;
  bool handlersRegistered = false;
  int& ends = parts.flow.Ends;
  int& launches = parts.flow.Launches;
};

class Form3Test : public ScreenRig {};

// The same screen on a backend whose port cannot be opened, for the failing branch of a live
// start.
class Form3NoPortTest : public ScreenRig {
protected:
  Form3NoPortTest() : ScreenRig(false) {}
};

// Puts the session into playback before Start is called, since the start chooses between live and
// replay by this state. The port would open here too, which lets a test prove that playback leaves
// it alone.
class Form3PlaybackTest : public ScreenRig {
protected:
  Form3PlaybackTest() {
    state.session.RetrocamMode = true;
    state.session.SessionFolder = QStringLiteral("240307A");
    state.session.SnapshotFileName = QStringLiteral("Snap1.snp");
    // The trend begins on 7 March 2024 at 10:00:05. With trend record 20 below, the snapshot was
    // taken 20 seconds later, at 10:00:25, the time the replay has to end on.
    Core().Recorder.TrendStart = {24, 3, 7, 10, 0, 5};
    Core().Playback.Contents.SnapshotTrendRecord = 20;
    // One packet for each ring entry, so the replay runs through a full ring and not through
    // entries that were never written.
    for (int n = 0; n < FrameRing::kEntries; ++n)
      Core().Ring.SaveWaves(snapfix::Packet(n));
  }
  // Firings 100 ms apart until the replay stops.
  int RunToEnd() {
    // The limit of 1000 firings, 100 simulated seconds, keeps a replay that does not stop from
    // hanging the test. The count returned tells how long the replay ran; 1000 means it may not
    // have ended.
    int firings = 0;
    for (; firings < 1000 && TimerXmit().Enabled(); ++firings) {
      // The clock moves before the firing, so the timer's handler finds 100 ms gone by since the
      // last one.
      clock.AdvanceMs(100);
      TimerXmit().Fire();
    }
    return firings;
  }
};

// ---------------------------------------------------------------------------------------------
// Controls

TEST_F(Form3Test, EveryDrawerPictureIsTheNamedPictureOfItsFrame) {
  // The drawers keep plain pointers to the pictures they draw on. Comparing each pointer with the
  // widget found by name catches two that were swapped, which a test for null would miss.
  DisplayDriver& d = Core().Driver;
  const std::vector<std::pair<PictureBox*, QString>> pictures{
      {d.CardioGateScreen, CardioGateScreen},
      {d.RespGateScreen, RespGateScreen},
      {d.Ecg.ECGscreen[0], IndexedName(ECGscreen, 0)},
      {d.Ecg.ECGscreen[1], IndexedName(ECGscreen, 1)},
      {d.Ecg.ECGscreen[2], IndexedName(ECGscreen, 2)},
      {d.Ecg.ECGscreen[3], IndexedName(ECGscreen, 3)},
      {d.Ecg.ECG2screen[0], IndexedName(ECG2screen, 0)},
      {d.Ecg.ECG2screen[1], IndexedName(ECG2screen, 1)},
      {d.Ibp.IBPscreen, IBPscreen},
      {d.UserBP3.UserBP3Screen, UserBP3Screen},
      {d.Pleth.POXscreen, POXscreen},
      {d.Zilra.ZilraScreen, ZilraScreen},
      {d.Resp.RespScreen, RespScreen},
      {d.Capno.CapnoScreen, CapnoScreen},
      {d.UserResp.UserRespScreen, UserRespScreen},
      {d.Temps.Trend.Tscreen[0], IndexedName(Tscreen, 0)},
      {d.Temps.Trend.Tscreen[1], IndexedName(Tscreen, 1)}};
  for (const auto& [picture, name] : pictures) {
    SCOPED_TRACE(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, form->findChild<PictureBox*>(name));
    // The image is smaller than its control: ECGscreen(0) is placed 904 by 205 pixels and draws on
    // 900 by 201, so 4 pixels go in each direction.
    EXPECT_EQ(picture->ImageWidth(), 900);
  }
  // The rows the drawers draw over.
  EXPECT_EQ(d.Ecg.ECGscreen[0]->ImageHeight(), 201);
  EXPECT_EQ(d.Ecg.ECGscreen[3]->ImageHeight(), 101);
  EXPECT_EQ(d.Ibp.IBPscreen->ImageHeight(), 151);
  EXPECT_EQ(d.Pleth.POXscreen->ImageHeight(), 64);
  EXPECT_EQ(d.Zilra.ZilraScreen->ImageHeight(), 101);
  // A picture stands in its window's frame.
  EXPECT_EQ(d.Ibp.IBPscreen->parentWidget()->objectName(), FrameIBP);
  EXPECT_EQ(d.Ecg.ECG2screen[1]->parentWidget()->objectName(), IndexedName(FrameECG, 1));
}

// The table's rows in order: each a control of its name, kind, parent, place and caption.
TEST_F(Form3Test, EveryRowOfTheTableIsBuiltAsItSays) {
  using Form3Table::Kind;
  // Collects the names over both tables, for the check at the end that no name is used twice.
  QStringList order;
  for (std::span<const Form3Table::Row> rows : {Form3Table::WindowRows(), Form3Table::ButtonRows()})
    for (const Form3Table::Row& r : rows) {
      const QString name = r.Control.Text();
      SCOPED_TRACE(name);
      // Control throws for an unknown name, so a missing row ends the test here and the pointer
      // needs no null check.
      QWidget* w = form->Control(name);
      EXPECT_EQ(w->objectName(), name);
      // A row with an empty parent name belongs to the form itself; the others name a control that
      // has to be built before them or the lookup throws.
      EXPECT_EQ(w->parentWidget(),
                r.Parent.Base.isEmpty() ? form.get() : form->Control(r.Parent.Text()));
      // The table holds twips and the widgets pixels, at 15 twips to the pixel.
      EXPECT_EQ(w->geometry(), TwipsRect(r.Left, r.Top, r.Width, r.Height));
      // A caption the row gives stays until a label model gives the control a text of its own.
      const QString caption = QString::fromUtf8(r.Caption);
      if (!caption.isEmpty()) {
        // The text is read as a Qt property because labels, buttons and line edits have it in
        // common without sharing a base class that declares it.
        EXPECT_EQ(w->property("text").toString(), caption);
      }
      switch (r.Type) {
      case Kind::Frame:
      case Kind::Shape:
        ASSERT_NE(qobject_cast<QFrame*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QFrame*>(w)->frameShape(), QFrame::Box);
        // A window frame starts hidden until a layout shows it, while a shape does not. isHidden
        // reads the widget's own flag, so the answer holds although the form itself is not shown.
        EXPECT_EQ(w->isHidden(), r.Type == Kind::Frame);
        break;
      case Kind::Label:
        EXPECT_NE(qobject_cast<QLabel*>(w), nullptr);
        break;
      case Kind::Button:
        EXPECT_NE(qobject_cast<QPushButton*>(w), nullptr);
        break;
      case Kind::Box:
        EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr);
        break;
      case Kind::Picture:
        EXPECT_NE(qobject_cast<PictureBox*>(w), nullptr);
        break;
      }
      order.push_back(name);
    }
  // The places in pixels the screen was laid out with.
  const std::vector<std::pair<QString, QRect>> places{
      {LabelCSweepRate, {247, 20, 100, 18}},
      {IndexedName(ECGscreen, 0), {40, 4, 904, 205}},
      {boxNIBPtmr, {40, 4, 30, 20}},
      {IndexedName(LabelCapno, 5), {1167, 42, 107, 18}},
      {IndexedName(Tscreen, 1), {40, 4, 904, 55}},
      {LabelT_DegreeSign, {1094, 57, 16, 18}},
      {FrameEvent, {368, 658, 480, 56}},
      {cmdFreeze, {988, 746, 80, 25}}};
  for (const auto& [name, place] : places)
    EXPECT_EQ(form->Control(name)->geometry(), place) << name;
  EXPECT_EQ(form->Caption(LabelT_DegreeSign), QString(QChar(0xB0)));
  // Siblings stack in the table's order: the button row above the windows.
  const QObjectList& children = form->children();
  // Qt keeps child widgets in stacking order from back to front, so a lower index lies further
  // back.
  EXPECT_LT(children.indexOf(form->Control(FrameTemps)),
            children.indexOf(form->Control(FrameTrend)));
  EXPECT_LT(children.indexOf(form->Control(CmdSnapShot)),
            children.indexOf(form->Control(CmdSetUp)));
  // removeDuplicates returns how many entries it took out, so 0 means the names are unique over
  // both tables. A repeated name would make lookups by name ambiguous.
  EXPECT_EQ(order.removeDuplicates(), 0);
}

TEST_F(Form3Test, TheButtonRowCarriesItsCaptions) {
  const std::vector<std::pair<QString, const char*>> buttons{{CmdSetUp, "Set-Up"},
                                                             {CmdPrint, "&Print"},
                                                             {cmdFreeze, "Freeze"},
                                                             {CmdExport, "Export"},
                                                             {cmdCharger, "Charger"},
                                                             {cmdSysInfo, "Sys &Info"},
                                                             {cmdColors, "Colors"},
                                                             {cmdBrkOut, "BrkOut"},
                                                             {cmdAlarms, "&Alarms"},
                                                             {cmdGating, "&Gating"},
                                                             {CmdHeat, "Heater"},
                                                             {IndexedName(cmdNIBP, 0), "BP Auto"},
                                                             {IndexedName(cmdNIBP, 1), "BP Stat"},
                                                             {IndexedName(cmdNIBP, 2), "BP STOP"},
                                                             {CmdTrendMenu, "&Trend"},
                                                             {cmdEvent, "Event"},
                                                             {cmdTestView, "Test"},
                                                             {cmdDummy, "Dummy"}};
  for (const auto& [name, caption] : buttons) {
    SCOPED_TRACE(name);
    QPushButton* b = Find<QPushButton>(name);
    ASSERT_NE(b, nullptr);
    // The text keeps its ampersand, which marks the shortcut letter, so "&Print" is compared with
    // the mark in it.
    EXPECT_EQ(b->text(), QString::fromLatin1(caption));
  }
  // Print is built disabled, and the interval box takes two characters, so 99 is the largest
  // number that fits.
  EXPECT_FALSE(Find<QPushButton>(CmdPrint)->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(boxNIBPtmr)->maxLength(), 2);
}

TEST_F(Form3Test, ScreenControlsRefuseANameThatIsNoControl) {
  // The calls go through the ScreenControls interface, as the screen handlers make them. A wrong
  // name has to throw there, since a setter that ignored it would hide a misspelt control.
  ScreenControls& c = *form;
  // The base name is real but the index is not, which checks that the index counts as part of the
  // name.
  const QString wrong = IndexedName(LabelECG, 9);
  EXPECT_THROW(c.SetBackColor(wrong, 0), std::logic_error);
  EXPECT_THROW(c.SetForeColor(wrong, 0), std::logic_error);
  EXPECT_THROW(c.SetVisible(wrong, true), std::logic_error);
  EXPECT_THROW(c.SetCaption(wrong, QStringLiteral("x")), std::logic_error);
  EXPECT_THROW(c.SetTop(wrong, 15), std::logic_error);
  // This control exists, but a frame has no text to set, so the caption setter refuses it as well.
  EXPECT_THROW(c.SetCaption(FrameIBP, QStringLiteral("x")), std::logic_error);
}

TEST_F(Form3Test, ScreenControlsReachStaticLabelsDirectlyAndModelledOnesThroughTheirModel) {
  ScreenControls& c = *form;
  c.SetCaption(LabelIBPmax, QStringLiteral("150"));
  // Tops are given in twips and divided down to whole pixels: 2362 / 15 is 157.
  c.SetTop(LabelIBPmin, 2362);
  // Colours are stored blue, green, red with red in the low byte, so 0x0000FF arrives as
  // QColor(255, 0, 0).
  c.SetForeColor(LabelIBPmax, 0x0000FF);
  EXPECT_EQ(LabelText(LabelIBPmax), QStringLiteral("150"));
  EXPECT_EQ(Find(LabelIBPmin)->y(), 2362 / 15);
  EXPECT_EQ(Find(LabelIBPmax)->palette().color(QPalette::WindowText), QColor(255, 0, 0));

  // A modelled label keeps what the handlers wrote, since its model has it.
  LabelModel& hr = Core().Driver.Numerics.Ecg.LabelHRdigits[2];
  // For a label that has a model, the setter must write the model. A value written to the widget
  // alone would be out of step with the model and could be lost at a later refresh.
  c.SetCaption(IndexedName(LabelHRdigits, 2), QStringLiteral("77"));
  c.SetForeColor(IndexedName(LabelHRdigits, 2), 0x00FF00);
  EXPECT_EQ(hr.Text, QStringLiteral("77"));
  EXPECT_EQ(hr.ForeColor, 0x00FF00u);
  // The refresh pushes the model's text, which has to be the same 77 and not an older value.
  form->RefreshScreen();
  EXPECT_EQ(LabelText(IndexedName(LabelHRdigits, 2)), QStringLiteral("77"));
}

TEST_F(Form3Test, EveryDrawerLabelModelIsShownByTheControlOfItsName) {
  DisplayDriver& d = Core().Driver;
  MonitorNumerics& n = d.Numerics;
  // Pairs each model with the control that should show it. A model added to a drawer belongs here
  // too, otherwise a missing or crossed binding goes unnoticed.
  std::vector<std::pair<LabelModel*, QString>> models{
      {&d.Clocks.LabelHorizGridC, LabelHorizGridC},
      {&d.Clocks.LabelHorizGridR, LabelHorizGridR},
      {&n.UserBP3.LabelUserBP3Digits, LabelUserBP3Digits},
      {&n.UserBP3.LabelUserBP3PeriodDigits, LabelUserBP3PeriodDigits},
      {&n.Pox.LabelPOXRdigits, LabelPOXRdigits},
      {&n.Pox.LabelSpO2digits, LabelSpO2digits},
      {&n.Pox.LabelPOXsig, LabelPOXsig},
      {&n.Pox.cmdPOXscaleAutoManual, cmdPOXscaleAutoManual},
      {&n.Pox.LabelPOXauto, LabelPOXauto},
      {&n.Resp.LabelRespRateDigits, LabelRespRateDigits},
      {&n.Resp.LabelRespPeriodDigits, LabelRespPeriodDigits},
      {&n.Resp.LabelRespGain, LabelRespGain},
      {&n.Resp.cmdRespGainAutoHold, cmdRespGainAutoHold},
      {&n.Resp.LabelRespGainAutoHold, LabelRespGainAutoHold},
      {&n.Resp.LabelResp_Gain, LabelResp_Gain},
      {&n.Zilra.LabelZilraRateDigits, LabelZilraRateDigits},
      {&n.Zilra.LabelZilraPeriodDigits, LabelZilraPeriodDigits},
      {&n.UserResp.LabelUserRespRateDigits, LabelUserRespRateDigits},
      {&n.Capno.LabelCapno_EtCO2, LabelCapno_EtCO2},
      {&n.Capno.LabelCapnoRateDigits, LabelCapnoRateDigits},
      {&n.Capno.LabelCapno_InspCO2, LabelCapno_InspCO2},
      {&n.Capno.LabelCapno_prd, LabelCapno_prd},
      {&n.Capno.LabelUsingManualAP, LabelUsingManualAP},
      {&d.Ventilator.LabelVentRate, LabelVentRate},
      {&d.Ventilator.LabelVentMV, LabelVentMV},
      {&d.Ventilator.LabelVentIE, LabelVentIE},
      {&d.Ventilator.LabelVentTV, LabelVentTV},
      {&d.Ventilator.LabelVentFlow, LabelVentFlow},
      {&d.Nibp.LabelNIBPdigits2, IndexedName(LabelNIBPdigits, 2)},
      {&d.Nibp.LabelNIBPdigits3, IndexedName(LabelNIBPdigits, 3)},
      {&d.Nibp.LabelNIBPdigits4, IndexedName(LabelNIBPdigits, 4)},
      {&d.UserBP3.LabelUserBP3, LabelUserBP3},
      {&d.UserBP3.LabelUserBP3units, LabelUserBP3units},
      {&d.UserBP3.LabelUserBP3Top, LabelUserBP3Top},
      {&d.UserBP3.LabelUserBP3Bottom, LabelUserBP3Bottom},
      {&d.UserResp.LabelUserRespTop, LabelUserRespTop},
      {&d.UserResp.LabelUserRespBottom, LabelUserRespBottom},
      {&d.Capno.LabelCapnoUnits, LabelCapnoUnits},
      {&d.Capno.LabelCapnoTop, LabelCapnoTop},
      {&d.Temps.Trend.LabelT_Top, LabelT_Top},
      {&d.Temps.Trend.LabelT_Bottom, LabelT_Bottom},
      {&d.Temps.LabelBigTdigits, LabelBigTdigits},
      {&d.Temps.LabelT_CF, LabelT_CF}};
  // The indexed names are spelled out here and not made by IndexedName, so the form
  // "LabelHRdigits(2)" is checked as well.
  for (int i = 0; i < 4; ++i)
    models.emplace_back(&n.Ecg.LabelHRdigits[static_cast<std::size_t>(i)],
                        QStringLiteral("LabelHRdigits(%1)").arg(i));
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    models.emplace_back(&n.Ecg.LabelECGperiodDigits[k],
                        QStringLiteral("LabelECGperiodDigits(%1)").arg(i));
    models.emplace_back(&n.Ibp.LabelIBPsys_diaDigits[k],
                        QStringLiteral("LabelIBPsys_diaDigits(%1)").arg(i));
    models.emplace_back(&n.Ibp.LabelIBPmeanDigits[k],
                        QStringLiteral("LabelIBPmeanDigits(%1)").arg(i));
    models.emplace_back(&n.Ibp.LabelIBPRateDigits[k],
                        QStringLiteral("LabelIBPRateDigits(%1)").arg(i));
    models.emplace_back(&n.Ibp.LabelIBPperiodDigits[k],
                        QStringLiteral("LabelIBPperiodDigits(%1)").arg(i));
  }
  for (int i = 0; i < 7; ++i)
    models.emplace_back(&d.Capno.LabelCapno[static_cast<std::size_t>(i)],
                        QStringLiteral("LabelCapno(%1)").arg(i));
  for (int i = 0; i < kTempSlots; ++i)
    models.emplace_back(&d.Temps.LabelTpush[static_cast<std::size_t>(i)],
                        QStringLiteral("LabelTpush(%1)").arg(i));

  // Every model a text of its own, so a label bound to the wrong model shows it.
  for (std::size_t i = 0; i < models.size(); ++i) {
    models[i].first->SetText(QStringLiteral("m%1").arg(i));
    // Model i gets the colour 0x010203 times i + 1: the first has blue 1, green 2, red 3, the
    // second 2, 4, 6. Red grows fastest and reaches 255 at the 85th model, so up to there no byte
    // carries into the next and the colours stay distinct.
    models[i].first->SetForeColor(static_cast<BgrColour>(0x010203 * (i + 1)));
  }
  // These labels have a model type of their own, so they sit in a second list and are checked for
  // text alone. The prefix t keeps their texts apart from the m texts above.
  OneSecLabels& tick = Core().Link.Tick.Labels;
  const std::vector<std::pair<MessageLabelModel*, QString>> tickModels{
      {&tick.LabelDateTime, LabelDateTime},
      {&tick.LabelSW, LabelSW},
      {&tick.LabelNIBPdigits0, IndexedName(LabelNIBPdigits, 0)},
      {&tick.LabelNIBP4, IndexedName(LabelNIBP, 4)},
      {&tick.LabelUserRespPeriodDigits, LabelUserRespPeriodDigits},
      {&Core().Link.Messages.MessageBox, MessageBox}};
  for (std::size_t i = 0; i < tickModels.size(); ++i)
    tickModels[i].first->SetText(QStringLiteral("t%1").arg(i));
  form->RefreshScreen();
  for (std::size_t i = 0; i < models.size(); ++i) {
    SCOPED_TRACE(models[i].second.toStdString());
    QWidget* w = Find(models[i].second);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->property("text").toString(), QStringLiteral("m%1").arg(i));
    // The foreground role differs by widget: a label paints with the window text colour, a button
    // with the button text colour. Asking the widget for its role lets one check serve both.
    EXPECT_EQ(w->palette().color(w->foregroundRole()),
              ToQColor(static_cast<BgrColour>(0x010203 * (i + 1))));
  }
  for (std::size_t i = 0; i < tickModels.size(); ++i)
    EXPECT_EQ(LabelText(tickModels[i].second), QStringLiteral("t%1").arg(i))
        << tickModels[i].second.toStdString();
}

TEST_F(Form3Test, TheRefreshPushesOnlyWhatChangedByRevision) {
  LabelModel& rate = Core().Driver.Numerics.Resp.LabelRespRateDigits;
  QLabel* label = Find<QLabel>(LabelRespRateDigits);
  rate.SetText(QStringLiteral("42"));
  EXPECT_NE(label->text(), QStringLiteral("42")); // nothing per frame
  form->RefreshScreen();
  EXPECT_EQ(label->text(), QStringLiteral("42"));
  // Writes to the widget behind the model's back. Since the model's revision has not moved, the
  // next refresh must leave this text alone, which proves that unchanged models are skipped.
  label->setText(QStringLiteral("stale"));
  form->RefreshScreen();
  EXPECT_EQ(label->text(), QStringLiteral("stale"));
  rate.SetText(QStringLiteral("42")); // a rewrite of the same text is pushed again
  form->RefreshScreen();
  EXPECT_EQ(label->text(), QStringLiteral("42"));

  // The message label, the tick's labels, the heart flag and the trend menu.
  Core().Link.Messages.MessageBox.SetText(QStringLiteral("ECG Lead Off"));
  Core().Link.Tick.Labels.LabelSW.SetText(QStringLiteral("01:02"));
  // A plain flag with no revision; the refresh has to read it as it stands.
  Core().Link.Decoder.ImageHeartFilledVisible = true;
  TrendMenuModel& menu = Core().Recorder.Menu;
  menu.Visible = true;
  menu.LabelTrend = QStringLiteral("Trend 1");
  // The menu's fields are written directly, so the revision is raised by hand to tell the refresh
  // that they changed.
  ++menu.Revision;
  EventFrameModel& event = Core().Events.FrameEvent;
  event.Visible = true;
  event.LabelEventNum = QStringLiteral("3");
  event.SetComment(QStringLiteral("dose"));
  // isVisible is true only when the parents are shown as well, so the form has to be shown before
  // the checks below.
  form->show();
  form->RefreshScreen();
  EXPECT_EQ(LabelText(MessageBox), QStringLiteral("ECG Lead Off"));
  EXPECT_EQ(LabelText(LabelSW), QStringLiteral("01:02"));
  EXPECT_TRUE(Find(ImageHeartFilled)->isVisible());
  // Its flag was left alone, so this one must stay hidden while the heart beside it appears.
  EXPECT_FALSE(Find(ImageLungFilled)->isVisible());
  EXPECT_TRUE(Find(FrameTrend)->isVisible());
  EXPECT_EQ(LabelText(LabelTrend), QStringLiteral("Trend 1"));
  EXPECT_TRUE(Find(FrameEvent)->isVisible());
  EXPECT_EQ(LabelText(LabelEventNum), QStringLiteral("3"));
  QLineEdit* comment = Find<QLineEdit>(boxEventComment);
  EXPECT_EQ(comment->text(), QStringLiteral("dose"));
  // What the operator types goes back into the model.
  comment->setFocus();
  // Setting the text left the cursor at its end, so the typed characters are appended: "dose"
  // becomes "dose 2".
  QTest::keyClicks(comment, QStringLiteral(" 2"));
  EXPECT_EQ(event.Comment, QStringLiteral("dose 2"));
}

// ---------------------------------------------------------------------------------------------
// Layout and load

TEST_F(Form3Test, TheLayoutPlacesTheFramesAndRunsTheLoadOnce) {
  form->RegisterScreenHandlers(handlers);
  handlersRegistered = true;
  // Five windows are asked for here: two gate strips, one ECG, respiration and temperature. The
  // same five have to appear in the back order further down.
  LayoutControls c;
  c.CheckCardioGate = true;
  c.ECGOption = 2; // full height, single
  c.CheckRespGate = true;
  c.CheckResp = true;
  c.CheckT1 = true;
  Layout(c);
  // The load makes this handler call, so its count tells how often the load ran.
  EXPECT_EQ(handlers.Count("StartPoxScaleAutomatic"), 1);
  for (int i = 0; i < LayoutFrameCount; ++i) {
    const auto frame = static_cast<LayoutFrame>(i);
    const FramePlace& place = layout.Frame(frame);
    QWidget* f = Find(LayoutFrameName(frame));
    SCOPED_TRACE(LayoutFrameName(frame).toStdString());
    // isVisibleTo answers whether the frame would be seen if the form were shown, so the form can
    // stay hidden here.
    EXPECT_EQ(f->isVisibleTo(form.get()), place.Visible);
    // Each window spans the full width from the left edge; the layout decides its top and height.
    // Hidden frames are checked too, so the layout must place those as well.
    EXPECT_EQ(f->geometry(), QRect(0, place.Top, Form3::kWidthPixels, place.Height));
  }
  EXPECT_EQ(Find(IndexedName(FrameECG, 2))->y(), 38);
  // The temperature window is 87 pixels high and grew by 146, which is 2190 twips. The plots below
  // grow by the same amount, from 55 to 201 pixels, and the time legend moves from 1020 to 3210
  // twips, pixel 214.
  EXPECT_EQ(Find(FrameTemps)->height(), 87 + 146);
  // The temperature plots grew with the window, their labels moved down.
  EXPECT_EQ(Core().Driver.Temps.Trend.Tscreen[0]->height(), 3015 / 15);
  EXPECT_EQ(Find(LabelT_TimeLegend)->y(), (1020 + 2190) / 15);

  // Each frame behind the one above it, all behind the screen's other controls.
  const QObjectList& order = form->children(); // back to front
  // A control's index among the form's children stands for its depth: a larger index is nearer to
  // the viewer.
  auto z = [&](const QString& name) { return order.indexOf(Find(name)); };
  const std::vector<LayoutFrame>& back = layout.BackOrder;
  ASSERT_EQ(back.size(), 5u);
  // BackOrder begins with the frontmost window, so each later entry must have a smaller index than
  // the one before it.
  for (std::size_t i = 1; i < back.size(); ++i)
    EXPECT_LT(z(LayoutFrameName(back[i])), z(LayoutFrameName(back[i - 1])));
  // The first entry is the frontmost of the windows, so if it lies behind the message label and
  // the button, the others do too.
  EXPECT_LT(z(LayoutFrameName(back.front())), z(MessageBox));
  EXPECT_LT(z(LayoutFrameName(back.front())), z(CmdSnapShot));

  // Another pass lays the screen out again, without another load.
  c.CheckT1 = false;
  c.ECGOption = 4;
  Layout(c);
  // Still 1 after the second pass: the load belongs to the first layout and must not repeat when
  // the windows change.
  EXPECT_EQ(handlers.Count("StartPoxScaleAutomatic"), 1);
  // Windows that the new choice leaves out must be hidden again, not just left where they were;
  // ECG window 3 then takes the place at row 38.
  EXPECT_FALSE(Find(FrameTemps)->isVisibleTo(form.get()));
  EXPECT_FALSE(Find(IndexedName(FrameECG, 2))->isVisibleTo(form.get()));
  EXPECT_EQ(Find(IndexedName(FrameECG, 3))->geometry(), QRect(0, 38, Form3::kWidthPixels, 127));
}

TEST_F(Form3Test, TheLayoutSetsTheChannelButtonsTheShortCapnographAndTheDigitsOnlyTemperatures) {
  form->RegisterScreenHandlers(handlers);
  handlersRegistered = true;
  LayoutControls c;
  c.CheckCardioGate = true;
  c.ECGOption = 1; // 429
  c.CheckIBP2 = true;
  c.CheckRespGate = true;
  c.CheckCapno = true;
  c.CheckShortCapno = true;
  c.CheckTall = true;
  Layout(c);
  form->show();
  form->RefreshScreen();
  // Only channel 2 was chosen for the IBP window, so its button and label show and channel 1's
  // button does not.
  EXPECT_FALSE(Find(CmdIBP1)->isVisible());
  EXPECT_TRUE(Find(CmdIBP2)->isVisible());
  EXPECT_TRUE(Find(LabelIBP2)->isVisible());
  EXPECT_FALSE(Find(IndexedName(LabelIBPmeanDigits, 1))->isVisible());
  EXPECT_FALSE(Find(IndexedName(LabelCapno, 4))->isVisible());
  EXPECT_FALSE(Find(LabelCapno_prd)->isVisible());
  EXPECT_TRUE(Find(IndexedName(LabelCapno, 2))->isVisible());
  // Asserted because the remaining checks hold for this form of the temperature window alone, the
  // one without plots.
  ASSERT_TRUE(layout.TempDigitalOnly);
  EXPECT_EQ(Find(FrameTemps)->height(), 28);
  EXPECT_FALSE(Find(IndexedName(Tscreen, 0))->isVisible());
  EXPECT_FALSE(Find(IndexedName(Tscreen, 1))->isVisible());
  EXPECT_FALSE(Find(LabelBigTdigits)->isVisible());
  EXPECT_FALSE(Find(LabelT_Top)->isVisible());
  EXPECT_TRUE(Find(IndexedName(LabelTpush, 0))->isVisible());
  // The digit labels move up to fit the 28 pixel window: 150 twips is row 10, 60 twips is row 4.
  EXPECT_EQ(Find(IndexedName(LabelTpush, 3))->y(), 150 / 15);
  EXPECT_EQ(Find(LabelT_CF)->y(), 60 / 15);
}

TEST_F(Form3Test, NoLoadWithoutTheScreenHandlers) {
  EXPECT_THROW(form->ApplyScreenLayout(BuildScreenLayout({})), std::logic_error);
  // A load that was refused must not count as done, or a later layout with handlers registered
  // would skip it.
  EXPECT_FALSE(form->Loaded());
}

// ---------------------------------------------------------------------------------------------
// The start

TEST_F(Form3Test, TheLiveCaptionNamesTheVersionAndTheMaker) {
  Start();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("KOV PC Monitor 8.04") + QString(199, QChar(' ')) +
                                     QStringLiteral("Calvenor"));
  // The decoder's box switch replaces it.
  static_cast<ScreenReceiver&>(*form).SetMonitorCaption(QStringLiteral("Lab"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Lab"));
}

TEST_F(Form3PlaybackTest, ThePlaybackCaptionNamesTheSnapshot) {
  Start();
  // Folder and file name come from the session state the fixture set, joined by a slash after two
  // spaces.
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Retrocam 8.04  240307A/Snap1.snp"));
}

TEST_F(Form3Test, TheStartRunsTheHandlersInItsOrder) {
  // Both the window and channel 1 in it have to be on for the channel steps to appear in the
  // expected list, with CmdIBP(1) following from the digits channel.
  S().IBPWindow = true;
  S().BP1InIBPWindow = true;
  S().IBPDigitsChannel = 1;
  S().MainTempSelect = 0;
  Start();
  // The first entry comes from the load inside the default layout; the rest are the start's own
  // calls. The comparison is exact, so a step added, dropped or moved in the start has to be
  // changed here too.
  const std::vector<std::string> expected{"StartPoxScaleAutomatic",
                                          "SetGraphBackColor",
                                          "SetFrameBackColor",
                                          "SetSepFrameBackColor",
                                          "SetECGcolor",
                                          "SetBP1Color",
                                          "SetBP2Color",
                                          "SetBP3Color",
                                          "CmdIBP(1)",
                                          "SetIbpScaleLabels",
                                          "SetIbpOffsetLabels",
                                          "SetUserBP3Color",
                                          "SetNIBPcolor",
                                          "SetPOXcolor",
                                          "SetZilraColor",
                                          "SetRespColor",
                                          "SetCapnoColor",
                                          "SetUserRespColor",
                                          "ComputeUserRespLimits(0)",
                                          "SelectMainTemperature(0)"};
  EXPECT_EQ(handlers.Calls, expected);
}

TEST_F(Form3Test, WithoutTheIbpWindowNoChannelStepRuns) {
  // This one flag takes out the colour, channel and label steps together; all three channels are
  // checked so that none runs in place of another.
  S().IBPWindow = false;
  Start();
  for (const char* call : {"SetBP1Color", "CmdIBP(1)", "CmdIBP(2)", "CmdIBP(3)",
                           "SetIbpScaleLabels", "SetIbpOffsetLabels"})
    EXPECT_EQ(handlers.Count(call), 0) << call;
}

// One combination of windows and the two gate masks it should give. The setup is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct GateCase {
  const char* name;
  void (*setup)(Settings&);
  std::int32_t cardio;
  std::int32_t resp;
};

TEST_F(Form3Test, TheEnabledGateSourcesFollowTheWindowsShown) {
  // Each mask contains 0x600, even with no window shown, and the windows add bits to it. BP2 and
  // user BP3 turn the cardio mask into 0x606, while Zilra mode 2 adds 0x1000 to both masks.
  const std::vector<GateCase> cases{
      {"none", [](Settings&) {}, 0x600, 0x600},
      {"ECG, BP1 and pleth",
       [](Settings& s) {
         s.ECGWindow = true;
         s.BP1InIBPWindow = true;
         s.POXWindow = true;
       },
       0x80721, 0x600},
      {"Zilra and capnograph",
       [](Settings& s) {
         s.ZilraWindow = true;
         s.CapnoWindow = true;
       },
       0x600, 0xE40},
      {"BP2, user BP3, respiration, user resp and ventilator",
       [](Settings& s) {
         s.BP2InIBPWindow = true;
         s.UserBP3Window = true;
         s.RespWindow = true;
         s.UserRespWindow = true;
         s.VentWindow = true;
       },
       0x606, 0x658},
      {"BP3 and the ECG window's Zilra mode 2",
       [](Settings& s) {
         s.BP3InIBPWindow = true;
         s.EwinZilraMode = 2;
       },
       0x1604, 0x1600},
  };
  form->RegisterScreenHandlers(handlers);
  handlersRegistered = true;
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one form and one state, so each begins with the window flags cleared;
    // otherwise the windows of the case before would still add their bits.
    for (bool* flag :
         {&S().ECGWindow, &S().BP1InIBPWindow, &S().BP2InIBPWindow, &S().BP3InIBPWindow,
          &S().UserBP3Window, &S().POXWindow, &S().ZilraWindow, &S().RespWindow,
          &S().UserRespWindow, &S().CapnoWindow, &S().VentWindow, &S().IBPWindow})
      *flag = false;
    S().EwinZilraMode = 0;
    c.setup(S());
    // A repeated start has to work the masks out afresh. A bit kept from the previous case would
    // show as a wrong value here.
    Start();
    EXPECT_EQ(form->GateChoice.CardioGatesEnabled, c.cardio);
    EXPECT_EQ(form->GateChoice.RespGatesEnabled, c.resp);
  }
}

TEST_F(Form3Test, TheStripsShowTheirSourcesSweepsAndGridAndTheClocksStartClear) {
  S().CardioGateShown = 5;
  S().UserBP3Window = true;
  S().CardioSweepIndex = 2;
  S().RespGateShown = 2;
  S().RespSweepIndex = 10;
  S().ECGScaleIndex = 3;
  S().ZilraScaleIndex = 1;
  // Dirties both sweep clocks, so the checks at the end prove that the start reset them and not
  // that they were clear from the beginning.
  Core().Driver.Clocks.Cardio().OutputGateHighlight = true;
  Core().Driver.Clocks.Resp().NextColumn = 300;
  Start();
  EXPECT_EQ(LabelText(LabelCardioGateSource), QStringLiteral("User (BP3) Gate"));
  EXPECT_EQ(LabelText(LabelCSweepRate), QStringLiteral("2 second"));
  EXPECT_EQ(LabelText(LabelHorizGridC), QStringLiteral("0.1 second per grid line"));
  EXPECT_EQ(LabelText(LabelRespGateSource), QStringLiteral("Respiration Gate"));
  EXPECT_EQ(LabelText(LabelRSweepRate), QStringLiteral("10 second"));
  EXPECT_EQ(LabelText(LabelHorizGridR), QStringLiteral("0.5 second per grid line"));
  // One scale index serves all the ECG labels: index 3 gives +1.5 and -1.5 in both sets, sampled
  // here at several positions.
  for (const QString& name : {IndexedName(LabelECGscalePlus, 0), IndexedName(LabelECGscalePlus, 3),
                              IndexedName(LabelECG2scalePlus, 1)})
    EXPECT_EQ(LabelText(name), QStringLiteral("+1.5")) << name;
  for (const QString& name :
       {IndexedName(LabelECGscaleMinus, 2), IndexedName(LabelECG2scaleMinus, 0)})
    EXPECT_EQ(LabelText(name), QStringLiteral("-1.5")) << name;
  EXPECT_EQ(LabelText(LabelZilraPlus), QStringLiteral("+1/2"));
  EXPECT_EQ(LabelText(LabelZilraMinus), QStringLiteral("-1/2"));

  const SweepClock& cardio = Core().Driver.Clocks.Cardio();
  EXPECT_FALSE(cardio.OutputGateHighlight);
  // Follows from the shown source: user BP3, source 5, gives bit 0x4, and respiration, source 2,
  // gives 0x8 on the other clock.
  EXPECT_EQ(cardio.SourceGateMask, 0x4);
  EXPECT_EQ(cardio.GridPeriod, 90);
  EXPECT_EQ(Core().Driver.Clocks.Resp().NextColumn, 0);
  EXPECT_EQ(Core().Driver.Clocks.Resp().SourceGateMask, 0x8);
  EXPECT_TRUE(Core().Driver.Clocks.TimeGridOn);
  EXPECT_TRUE(Core().Driver.Clocks.LabelHorizGridC.Visible);
}

TEST_F(Form3Test, TheCapnographGateIsNamedForTheVentilator) {
  struct Case {
    bool vent;
    int shown;
    const char* label;
    const char* entry;
  };
  form->RegisterScreenHandlers(handlers);
  handlersRegistered = true;
  // The label depends on the source shown, the table entry on the ventilator setting alone. In the
  // second case the source is respiration, so the label names that while entry 4 already reads
  // "Vent. Gate".
  for (const Case& c :
       {Case{true, 4, "Vent. Gate", "Vent. Gate"}, Case{true, 2, "Respiration Gate", "Vent. Gate"},
        Case{false, 4, "CO2 Gate", "CO2 Gate"}}) {
    SCOPED_TRACE(c.label);
    S().GateCapnoIsVent = c.vent;
    S().RespGateShown = static_cast<std::int16_t>(c.shown);
    Start();
    EXPECT_EQ(LabelText(LabelRespGateSource), QString::fromLatin1(c.label));
    EXPECT_EQ(form->GateChoice.RespCaptions[4], QString::fromLatin1(c.entry));
  }
  // The gating dialogs' change: only the table entry while another source is shown.
  S().RespGateShown = 1;
  Start();
  // The last case left the setting false, so entry 4 read "CO2 Gate" until SetUpCV below is
  // called. The label has to stay at "Zilra Gate", since source 1 is the one shown.
  S().GateCapnoIsVent = true;
  form->SetUpCV();
  EXPECT_EQ(form->GateChoice.RespCaptions[4], QStringLiteral("Vent. Gate"));
  EXPECT_EQ(form->Caption(LabelRespGateSource), QStringLiteral("Zilra Gate"));
}

TEST_F(Form3Test, TheIbpDigitsMoveToAChannelTheWindowShows) {
  struct Case {
    int from;
    bool bp1, bp2, bp3;
    int to;
  };
  form->RegisterScreenHandlers(handlers);
  handlersRegistered = true;
  // From channel 1 with only BP3 in the window, the digits go to 3. A channel that is in the
  // window stays, as in the fourth case, where 2 is kept although 1 is shown as well.
  for (const Case& c : {Case{1, false, false, true, 3}, Case{3, false, true, false, 2},
                        Case{2, true, false, false, 1}, Case{2, true, true, true, 2},
                        Case{3, true, false, true, 3}}) {
    // Packs both channels into one number for the failure message: 13 stands for a move from 1 to
    // 3.
    SCOPED_TRACE(c.from * 10 + c.to);
    S().IBPWindow = true;
    S().BP1InIBPWindow = c.bp1;
    S().BP2InIBPWindow = c.bp2;
    S().BP3InIBPWindow = c.bp3;
    S().IBPDigitsChannel = static_cast<std::int16_t>(c.from);
    // The log runs on over the starts, so it is emptied for the count below to cover this start
    // alone.
    handlers.Calls.clear();
    Start();
    EXPECT_EQ(S().IBPDigitsChannel, c.to);
    EXPECT_EQ(handlers.Count("CmdIBP(" + std::to_string(c.to) + ")"), 1);
  }
}

TEST_F(Form3Test, AnIbpCalibrationFactorOtherThanOneIsReported) {
  form->RegisterScreenHandlers(handlers);
  handlersRegistered = true;
  S().IBPCalFactor = 1.0f;
  Start();
  // The value is stored even at exactly one, with three decimals, but the message is not raised;
  // raising it takes a factor that differs.
  EXPECT_FALSE(Core().Link.Messages.Raised(StatusMsg::IbpCalFactor));
  EXPECT_EQ(Core().Link.Messages.Value(StatusMsg::IbpCalFactor), QStringLiteral("1.000"));
  S().IBPCalFactor = 0.999f;
  Start();
  EXPECT_TRUE(Core().Link.Messages.Raised(StatusMsg::IbpCalFactor));
  EXPECT_EQ(Core().Link.Messages.Value(StatusMsg::IbpCalFactor), QStringLiteral("0.999"));
}

TEST_F(Form3Test, ASetupThatNeverChoseATemperatureShowsT1Alone) {
  // 12 does not contain the 16 that a chosen set carries, as 16 | 2 does in the next test. The
  // start then ignores the shown flags given here and falls back to slot 0.
  S().MainTempSelect = 12;
  S().TempShownT2 = true;
  S().TempShownFOT3 = true;
  S().TempShownT1 = false;
  form->show();
  Start();
  EXPECT_EQ(S().MainTempSelect, 0);
  EXPECT_TRUE(S().TempShownT1);
  EXPECT_FALSE(S().TempShownT2);
  EXPECT_FALSE(S().TempShownFOT3);
  EXPECT_FALSE(Find(LabelT_Instruct)->isVisibleTo(form.get()));
  // The other temperatures are switched off in the settings directly, without a handler call for
  // each.
  EXPECT_EQ(handlers.Count("HideTemperature(1)"), 0);
  EXPECT_EQ(handlers.Calls.back(), "SelectMainTemperature(0)");
}

TEST_F(Form3Test, AChosenTemperatureSetSelectsTheShownAndHidesTheRest) {
  // The 16 marks a chosen set and the 2 names the main slot. Of the six slots, 1 (T2) and 2 (FOT1)
  // are set as shown.
  S().MainTempSelect = 16 | 2;
  S().TempShownT1 = false;
  S().TempShownT2 = true;
  S().TempShownFOT1 = true;
  S().TempShownFOT2 = S().TempShownFOT3 = S().TempShownFOT4 = false;
  Start();
  // The last seven calls are two selections for the shown slots, four hides for the others, and a
  // final selection. That last call repeats slot 2 so that the main temperature is the one
  // selected in the end.
  const std::vector<std::string> tail(handlers.Calls.end() - 7, handlers.Calls.end());
  const std::vector<std::string> expected{"SelectMainTemperature(1)", "SelectMainTemperature(2)",
                                          "HideTemperature(0)",       "HideTemperature(3)",
                                          "HideTemperature(4)",       "HideTemperature(5)",
                                          "SelectMainTemperature(2)"};
  EXPECT_EQ(tail, expected);
  // The fake handlers record calls without acting on them, so this shows that the start itself
  // leaves the stored choice as it was.
  EXPECT_EQ(S().MainTempSelect, 18);
}

TEST_F(Form3Test, TheStartShowsTheSetupsTextsAndThaws) {
  S().NIBPInterval = 37;
  // The setup stores its texts in a single-byte encoding. Byte 0xB5 has to come out as the micro
  // sign U+00B5; read as UTF-8 it would not be a valid character.
  S().UserRespTitleText = QByteArray("Flow\xB5");
  S().UserRespUnitsText = QByteArray("l/m");
  S().AbsPress = 7000;
  state.session.DisplayFrozen = true;
  // A count left over from before must become the marker for no reading yet, or the screen would
  // show the age of a reading this run did not take.
  Core().Link.Tick.NIBPSecondsSinceReading = 5;
  Start();
  EXPECT_EQ(Find<QLineEdit>(boxNIBPtmr)->text(), QStringLiteral("37"));
  EXPECT_EQ(LabelText(LabelUserResp), QString::fromUtf8("Flow\u00B5"));
  EXPECT_EQ(LabelText(LabelUserRespUnits), QStringLiteral("l/m"));
  // The start replaces the loaded 7000 with 7600.
  EXPECT_EQ(S().AbsPress, 7600);
  EXPECT_FALSE(state.session.DisplayFrozen);
  EXPECT_EQ(Core().Link.Tick.NIBPSecondsSinceReading, OneSecTick::NoNibpReading);
}

TEST_F(Form3Test, TheLiveStartOpensThePortAndStartsTheTimers) {
  Start();
  // Set once the port is open, together with both timers. The failing port test below checks that
  // the same three stay off.
  EXPECT_TRUE(state.session.LiveDisplayReady);
  EXPECT_TRUE(TimerXmit().Enabled());
  EXPECT_TRUE(timers.Find(QStringLiteral("TimerStart"))->Enabled());
  EXPECT_TRUE(problem.Items.empty());
  // A live run offers the snapshot button and hides Set-Up; playback does the opposite.
  EXPECT_TRUE(Find(CmdSnapShot)->isVisible());
  EXPECT_FALSE(Find(CmdSetUp)->isVisible());
}

TEST_F(Form3NoPortTest, APortThatCannotOpenRaisesTheProblemHelpAndStartsNothing) {
  Start();
  // The problem help is called once, with item 1, and the status message is raised besides it.
  EXPECT_EQ(problem.Items, std::vector<int>{1});
  EXPECT_TRUE(Core().Link.Messages.Raised(StatusMsg::SerialPort));
  EXPECT_FALSE(state.session.LiveDisplayReady);
  EXPECT_FALSE(TimerXmit().Enabled());
  EXPECT_FALSE(timers.Find(QStringLiteral("TimerStart"))->Enabled());
}

TEST_F(Form3Test, TheSnapshotButtonStartsASnapshotAndStandsDisabledWhileItIsWritten) {
  QTemporaryDir dir;
  // Snapshots are written to the session path, so it points to a temporary folder that is removed
  // with the test.
  Core().Recorder.SessionPath = dir.path();
  Start();
  QPushButton* snap = Find<QPushButton>(CmdSnapShot);
  snap->click();
  EXPECT_TRUE(Core().Snapshots.Writing());
  // The message is in its model as soon as the click returns. The button changes at the next
  // refresh, so the refresh has to come before the two checks below.
  EXPECT_EQ(Core().Link.Messages.MessageBox.Text, QStringLiteral("SnapShot In Process (Snap1)"));
  form->RefreshScreen();
  EXPECT_FALSE(snap->isEnabled());
  EXPECT_EQ(LabelText(MessageBox), QStringLiteral("SnapShot In Process (Snap1)"));
}

// The two buttons' models carry only their visibility: the refresh shows and hides them and
// leaves their captions.
TEST_F(Form3Test, AModelWithNoTextLeavesItsControlsCaption) {
  RespNumerics& resp = Core().Driver.Numerics.Resp;
  // Changing the visibility makes the refresh handle this model although its text was never
  // written. The empty text must not be pushed then, or it would wipe the caption the table gave.
  resp.cmdRespGainAutoHold.SetVisible(true);
  Core().Driver.Numerics.Pox.cmdPOXscaleAutoManual.SetVisible(true);
  form->RefreshScreen();
  EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdRespGainAutoHold"))->text(),
            QStringLiteral("Auto"));
  EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdPOXscaleAutoManual"))->text(),
            QStringLiteral("Scale"));
  EXPECT_EQ(form->Caption(QStringLiteral("cmdPOXscaleAutoManual")), QStringLiteral("Scale"));
  EXPECT_EQ(LabelText(QStringLiteral("LabelRespGainAutoHold")), QStringLiteral("Auto"));
  // A text once written is the model's, an empty one too.
  resp.LabelRespGainAutoHold.SetText(QString());
  // The refresh has to tell a text that was never written from one that was written as empty: the
  // first keeps the caption, the second clears it.
  form->RefreshScreen();
  EXPECT_EQ(LabelText(QStringLiteral("LabelRespGainAutoHold")), QString());
}

TEST_F(Form3Test, AClickOnTheStopwatchResetsIt) {
  Start();
  Core().Link.Tick.StopwatchMinutes = 12;
  Core().Link.Tick.Labels.LabelSW.SetText(QStringLiteral("12:34"));
  form->RefreshScreen();
  // The click writes the label's model and the minute counter, so the new text is seen after the
  // next refresh without waiting for a tick.
  QTest::mouseClick(Find(LabelSW), Qt::LeftButton);
  EXPECT_EQ(Core().Link.Tick.StopwatchMinutes, 59); // the next tick rolls it to 00:00
  form->RefreshScreen();
  EXPECT_EQ(LabelText(LabelSW), QStringLiteral("00:00"));
}

TEST_F(Form3Test, TheScreensOwnHandlersFindEveryControlTheyName) {
  // The real handlers run here in place of the fakes. Since the control setters throw on an
  // unknown name, a misspelt control in a handler makes one of the calls below fail.
  MonitorScreenHandlers real(state, Core().Driver, *form, Core().Link.Services,
                             Core().Link.Tick.Labels);
  form->RegisterScreenHandlers(real);
  handlersRegistered = true;
  LayoutControls c;
  // Many windows are switched on together, so that the handlers' branches for them are entered and
  // the controls they name are looked up.
  c.CheckCardioGate = c.CheckRespGate = true;
  c.ECGOption = 1;
  c.CheckIBP1 = c.CheckIBP2 = c.CheckIBP3 = true;
  c.CheckPOX = c.CheckZilra = c.CheckResp = c.CheckCapno = c.CheckUserResp = c.CheckVent = true;
  c.CheckTall = true;
  Layout(c, 1);
  S().IBPZeroOffset = true;
  S().MainTempSelect = 16 | 1;
  S().TempShownT2 = true;
  // A damaged user resp scaling, which the limits repair in the panel's boxes.
  S().UserRespStep = 0;
  S().UserRespUnitsPer = 0;
  S().UserRespCountsPer = 0;
  EXPECT_NO_THROW(Start());
  // The boxes show the repaired scaling: this one reads 1, where the damaged settings held zeros.
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("numEntry(7)"))->text(), QStringLiteral("1"));
  for (int nibp = 0; nibp <= 3; ++nibp) {
    S().NIBPChannel = static_cast<std::int16_t>(nibp);
    EXPECT_NO_THROW(real.SetNIBPcolor());
  }
  S().IBPZeroOffset = false;
  // The loop ends with scale index 5, which the check of the upper IBP label at the end relies on.
  for (int scale = 0; scale < 6; ++scale) {
    S().IBPScaleIndex = static_cast<std::int16_t>(scale);
    EXPECT_NO_THROW(real.SetIbpScaleLabels());
    EXPECT_NO_THROW(real.SetIbpOffsetLabels());
  }
  // Channels count from 1, while the temperature slots below count from 0.
  for (int ch = 1; ch <= 3; ++ch)
    EXPECT_NO_THROW(real.CmdIBP(ch));
  for (int slot = 0; slot < kTempSlots; ++slot)
    EXPECT_NO_THROW(real.SelectMainTemperature(slot));
  EXPECT_NO_THROW(real.SetT1Color());
  form->RefreshScreen();
  // Entry 5 belongs to the last scale of the loop above. With the zero offset switched off, the
  // lower end reads 0, padded with two spaces.
  EXPECT_EQ(LabelText(LabelIBPmax), QString::fromLatin1(ScreenLabels::IBPMaxText[5]));
  EXPECT_EQ(LabelText(LabelIBPmin), QStringLiteral("  0"));
}

// ---------------------------------------------------------------------------------------------
// Playback

TEST_F(Form3PlaybackTest, TheFirstStartRearrangesTheButtonsAndALaterOneLeavesThem) {
  // Read before the first start, because that start moves the buttons and the old places cannot be
  // found afterwards.
  const int printBefore = Find(CmdPrint)->x();
  const int eventWidth = Find(cmdEvent)->width();
  Start();
  for (QLatin1String name : {CmdSnapShot, CmdTrendMenu, cmdEvent})
    EXPECT_FALSE(Find(QString::fromLatin1(name))->isVisible()) << name;
  for (QLatin1String name : {CmdSetUp, CmdReRun, CmdExport})
    EXPECT_TRUE(Find(QString::fromLatin1(name))->isVisible()) << name;
  std::vector<int> moved;
  for (QLatin1String name : {CmdPrint, cmdGating, cmdSysInfo, cmdBrkOut, cmdColors, cmdTestView,
                             CmdHeat, cmdCharger, cmdAlarms, cmdFreeze})
    moved.push_back(Find(QString::fromLatin1(name))->x());
  // The print button moves right by the width of the event button, which playback hides.
  EXPECT_EQ(moved.front(), printBefore + eventWidth);
  EXPECT_TRUE(form->SnapPrintOn);
  EXPECT_TRUE(Core().Driver.Ecg.ECGscreen[0]->AutoRedraw());

  Find<QPushButton>(CmdSetUp)->click();
  EXPECT_EQ(launches, 1);
  EXPECT_FALSE(form->isVisible());
  // The second start must not shift the buttons again; without a guard, Print would stand another
  // button width further right.
  Start();
  std::vector<int> again;
  for (QLatin1String name : {CmdPrint, cmdGating, cmdSysInfo, cmdBrkOut, cmdColors, cmdTestView,
                             CmdHeat, cmdCharger, cmdAlarms, cmdFreeze})
    again.push_back(Find(QString::fromLatin1(name))->x());
  EXPECT_EQ(again, moved);
}

TEST_F(Form3PlaybackTest, AStartUnlocksTheChargerDialogsSetup) {
  // Stands in for the charger dialog and reports a failure for each call that would show or
  // initialise it. Of its buttons it tracks number 10 alone, which starts locked.
  class Charger : public ChargerDialog {
  public:
    bool Visible() const override { return false; }
    // The start shows nothing of the dialog.
    void Show() override { ADD_FAILURE() << "Show"; }
    void BringToFront() override { ADD_FAILURE() << "BringToFront"; }
    void InitChargerForm() override { ADD_FAILURE() << "InitChargerForm"; }
    void cmdChgSet_Click(std::int16_t) override { ADD_FAILURE() << "cmdChgSet_Click"; }
    bool CmdChgSetEnabled(std::int16_t index) const override { return index == 10 && setup; }
    void SetCmdChgSetEnabled(std::int16_t index, bool enabled) override {
      if (index == 10) setup = enabled;
    }
    bool setup = false;
  } charger;
  // Registered before the start, since the start reaches the dialog through this slot.
  parts.dialogs.Charger.Register(charger);
  Start();
  EXPECT_TRUE(charger.CmdChgSetEnabled(10));
}

TEST_F(Form3PlaybackTest, AStartReplaysTheRingToItsEndAndShowsThePressTime) {
  // Index 0 is the beginning of the ring, so the whole recording is replayed.
  Core().Ring.SnapshotReadIndex = 0;
  Core().Link.Tick.PlaybackLoop = true; // a start is always a single run
  Start();
  EXPECT_TRUE(state.session.MonitorRunning);
  EXPECT_FALSE(Core().Link.Tick.PlaybackLoop);
  // The replay opens 36 seconds before the time of the snapshot: 10:00:25 less 36 seconds is
  // 09:59:49.
  EXPECT_EQ(LabelText(LabelDateTime), QStringLiteral("07 Mar 2024  09:59:49"));
  EXPECT_EQ(LabelText(LabelSW), QStringLiteral("00.00"));
  // More than 300 firings are over 30 simulated seconds, which fits the 36 seconds between the
  // first and last time shown. A replay that stopped early would fail here.
  EXPECT_GT(RunToEnd(), 300);
  EXPECT_FALSE(state.session.MonitorRunning);
  EXPECT_FALSE(TimerXmit().Enabled());
  form->RefreshScreen();
  // The end time is the trend's start plus its record number in seconds: 10:00:05 and 20 make
  // 10:00:25.
  EXPECT_EQ(LabelText(LabelDateTime), QStringLiteral("07 Mar 2024  10:00:25"));
  // Nothing opened the port.
  EXPECT_FALSE(state.session.LiveDisplayReady);
  EXPECT_FALSE(timers.Find(QStringLiteral("TimerStart"))->Enabled());
}

TEST_F(Form3PlaybackTest, ReRunReplaysFromTheStartOnceOrInALoop) {
  Core().Ring.SnapshotReadIndex = 32567; // Quick View
  Start();
  RunToEnd();
  // The first replay has to be over, so that the running state checked below comes from the
  // button.
  ASSERT_FALSE(state.session.MonitorRunning);
  QWidget* rerun = Find(CmdReRun);
  // The right button starts a loop and the left one a single run. Presses are sent and not clicks,
  // because the handler needs to know which mouse button it was.
  QTest::mousePress(rerun, Qt::RightButton);
  EXPECT_TRUE(Core().Link.Tick.PlaybackLoop);
  // The button goes back to the beginning of the ring, whatever index the first start was given.
  EXPECT_EQ(Core().Ring.SnapshotReadIndex, 0);
  EXPECT_TRUE(state.session.MonitorRunning);
  QTest::mousePress(rerun, Qt::LeftButton);
  EXPECT_FALSE(Core().Link.Tick.PlaybackLoop);
}

TEST_F(Form3PlaybackTest, TheReplayStartClearsEveryPicture) {
  Start();
  RunToEnd();
  PictureBox* ecg = Core().Driver.Ecg.ECGscreen[0];
  // Leaves a mark in a colour of its own; if the new replay clears the picture, the pixel takes
  // the graph's background colour.
  ecg->PSet(10, 10, 0x123456);
  Core().Playback.RunDisplay();
  EXPECT_EQ(ecg->Pixel(10, 10), static_cast<BgrColour>(S().GraphBackColor));
}

TEST_F(Form3PlaybackTest, SetUpThawsCapturesTheSettingsAndShowsTheLaunchScreen) {
  Start();
  state.session.DisplayFrozen = true;
  // Changed after the start, so the value 4 in the setup image below can only come from a capture
  // made by the click.
  S().ECGScaleIndex = 4;
  Find<QPushButton>(CmdSetUp)->click();
  EXPECT_FALSE(state.session.DisplayFrozen);
  EXPECT_EQ(Core().Link.Messages.MessageBox.Text, QStringLiteral("OK"));
  // The ECG scale index has its place at byte 16 of the image.
  EXPECT_EQ(setupImage[16], 4);
  EXPECT_EQ(launches, 1);
  EXPECT_FALSE(form->isVisible());
  // The replay goes on until the next start restarts it.
  EXPECT_TRUE(TimerXmit().Enabled());
}

// ---------------------------------------------------------------------------------------------
// Closing

TEST_F(Form3Test, ClosingTheWindowClosesTheTrendSegmentAndEndsTheProgram) {
  QTemporaryDir dir;
  Core().Recorder.SessionPath = dir.path();
  Start();
  Core().Recorder.StartTrendSegment();
  // Asserted first, since the check after closing would mean nothing had the file not been open.
  ASSERT_TRUE(Core().Recorder.TrendFileOpen());
  form->close();
  EXPECT_FALSE(Core().Recorder.TrendFileOpen());
  // The close goes through the program flow, which counts the end here and does not quit the test
  // run.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(TimerXmit().Enabled());
}

// The screen's controls take the toolkit's mouse mapping by name: presses with the button's
// value, clicks on the frame itself rather than on a control inside it.
TEST_F(Form3Test, TheScreenMapsTheMouseByControlName) {
  form->show();
  std::vector<std::string> seen;
  const QString label = LabelCSweepRate;
  form->OnPress(label, [&](int button) { seen.push_back("press " + std::to_string(button)); });
  form->OnClick(label, [&] { seen.push_back("click"); });
  form->OnDoubleClick(label, [&] { seen.push_back("double"); });
  QWidget* w = form->Control(label);
  // A left click gives a press with value 1 and then a click, a right click a press with value 2
  // and no click. The double click adds its own entry and neither of the others.
  QTest::mouseClick(w, Qt::LeftButton);
  QTest::mouseClick(w, Qt::RightButton);
  QTest::mouseDClick(w, Qt::LeftButton);
  EXPECT_EQ(seen, (std::vector<std::string>{"press 1", "click", "press 2", "double"}));

  int frameClicks = 0;
  form->OnClick(FrameTemps, [&] { ++frameClicks; });
  QWidget* inside = form->Control(LabelT_CF);
  // Window frames are built hidden, so the frame is shown first for its label to receive the
  // mouse.
  inside->parentWidget()->show();
  QTest::mouseClick(inside, Qt::LeftButton);
  EXPECT_EQ(frameClicks, 0);
  // Makes sure that the point clicked next is bare frame. With a control there, the click would
  // not be one on the frame.
  ASSERT_EQ(inside->parentWidget()->childAt(1, 1), nullptr);
  QTest::mouseClick(inside->parentWidget(), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(frameClicks, 1);

  int clicks = 0;
  // A push button takes the same mapping as a label, so handlers can be attached by name whatever
  // kind of control it is.
  form->OnClick(cmdFreeze, [&] { ++clicks; });
  QTest::mouseClick(form->Control(cmdFreeze), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // A wrong name throws when the handler is attached, so the mistake shows at once and not as a
  // control that does nothing.
  EXPECT_THROW(form->OnClick(QStringLiteral("NoSuchControl"), [] {}), std::logic_error);
  EXPECT_THROW(form->OnPress(QStringLiteral("NoSuchControl"), [](int) {}), std::logic_error);
  EXPECT_THROW(form->Control(QStringLiteral("NoSuchControl")), std::logic_error);
}

} // namespace
