/*
 * Builds the monitor window from a table of rows, ties the widgets to models held by the core, and
 * copies changed models to the widgets on a timer. Controls are found by object name in one
 * registry, so a row must be built before anything binds or wires it. Each binding remembers the
 * revision it last showed, and a refresh skips models whose revision has not moved. Setters that
 * take a name write colour, caption and visibility to a bound label's model, or else to the
 * widget, while positions go straight to the widget. A layout changes models and geometry and then
 * refreshes at once. Closing the window asks the unload query first, then ends the recording, the
 * core, the timer and the program in that order.
 */
#include "screens/monitor/Form3.h"

#include "display/SweepTables.h"
#include "platform/Timer.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "screens/monitor/DisplayFreeze.h"
#include "screens/monitor/Form3Names.h"
#include "screens/monitor/Form3Table.h"
#include "screens/monitor/TestPanelFrame.h"
#include "screens/monitor/UserPanels.h"
#include "session/setup/CaptureSetup.h"
#include "state/MonitorState.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <stdexcept>

using namespace Form3Names;

namespace {

// A twip is 1/1440 inch, so 15 to the pixel corresponds to 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;

// Integer division drops the remainder toward zero: 1500 twips give 100 pixels, and 1510 also give
// 100.
int Px(int twips) {
  return twips / kTwipsPerPixel;
}

// The widget's real class decides which setText is called. A control that is none of the three
// throws, so a wrong name in a caption call shows up at once instead of being lost.
void SetWidgetText(QWidget* w, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(text);
  else if (auto* box = qobject_cast<QLineEdit*>(w))
    box->setText(text);
  else
    throw std::logic_error("the control " + w->objectName().toStdString() + " has no caption");
}

// The text colour of labels, buttons and boxes alike, or their background.
void SetForeRoles(QPalette& p, BgrColour colour) {
  // Labels draw with WindowText, buttons with ButtonText and line edits with Text, so setting all
  // three spares callers from knowing the class.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    p.setColor(role, ToQColor(colour));
}
void SetBackRoles(QPalette& p, BgrColour colour) {
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
    p.setColor(role, ToQColor(colour));
}

// Starts from the widget's own palette, so the roles not named here keep their colours. It does
// not switch on autoFillBackground; a widget that needs that flag to paint its background must
// have it set elsewhere.
void SetWidgetColours(QWidget* w, BgrColour fore, BgrColour back) {
  QPalette palette = w->palette();
  SetForeRoles(palette, fore);
  SetBackRoles(palette, back);
  w->setPalette(palette);
}

} // namespace

// Members are initialised in the order the class declares them: Test comes before start_, which
// takes a reference to it. controls_ is declared after start_, so no control can be looked up
// while start_ is being constructed.
Form3::Form3(MonitorState& state, MonitorCore& core, DialogSlots& dialogs, ScreenFlow& flow,
             Sound& sound, SetupRecord& setupImage, int versionMajor, int versionMinor,
             QWidget* parent)
    : QWidget(parent), state_(state), setupImage_(setupImage), core_(core), flow_(flow),
      Test(state, core.Link, dialogs, sound),
      start_(state, core, *this, *this, GateChoice, Test, dialogs, versionMajor, versionMinor) {
  setObjectName(QStringLiteral("Form3"));
  resize(kWidthPixels, kHeightPixels);
  // The window rows come first because BindFrames looks their controls up by name.
  BuildRows(Form3Table::WindowRows());
  BindFrames();
  // The user channels' set-up panels and the IBP calibration entry, shown over the windows.
  BuildUserPanels(*this);
  // Built after the windows and panels: Qt stacks a later sibling above an earlier one.
  // WireButtonRows needs these rows in place.
  BuildRows(Form3Table::ButtonRows());
  WireButtonRows();
  BuildTestPanel(*this, core_, Test);
  // Registration waits until the controls are built, because calls arriving through these two
  // interfaces look controls up by name or walk the picture list.
  core_.Link.Hooks.Screen.Register(*this);
  core_.Playback.Screen.Register(*this);
  // The widgets follow their models at the screen's pace, never per frame.
  connect(&refresh_, &QTimer::timeout, this, [this] { RefreshScreen(); });
  // At 16 ms the timer fires at most about 62 times a second, so a by-name change to a modelled
  // label can take that long to appear.
  refresh_.start(kRefreshMs);
  // The first pass runs directly, so the widgets carry their models' state before the first
  // timeout.
  RefreshScreen();
}

// The timer stops first so that no refresh is started during the teardown. If EndMonitor has
// already run, this is a second core_.Stop(), so Stop has to tolerate being repeated.
Form3::~Form3() {
  refresh_.stop();
  core_.Stop();
}

// ---------------------------------------------------------------------------------------------
// Building

void Form3::BuildRows(std::span<const Form3Table::Row> rows) {
  using Form3Table::Kind;
  // Row order matters: a parent named in a row must already be registered, so its own row has to
  // come earlier.
  for (const Form3Table::Row& r : rows) {
    // An empty parent name places the control directly on the window; otherwise its position is
    // relative to the named parent.
    QWidget* parent = r.Parent.Base.isEmpty() ? this : Control(r.Parent.Text());
    const QString name = r.Control.Text();
    const QString caption = QString::fromUtf8(r.Caption);
    switch (r.Type) {
    case Kind::Frame:
      // Frames are created hidden and nothing in this loop shows them again, so a later setVisible
      // call has to.
      controls_.Add(MakeShape(parent, name, r.Left, r.Top, r.Width, r.Height))->hide();
      break;
    case Kind::Shape:
      controls_.Add(MakeShape(parent, name, r.Left, r.Top, r.Width, r.Height));
      break;
    case Kind::Label:
      MakeLabel(parent, name, r.Left, r.Top, r.Width, r.Height, caption);
      break;
    case Kind::Button:
      MakeButton(parent, name, r.Left, r.Top, r.Width, r.Height, caption);
      break;
    case Kind::Box:
      controls_.Add(MakeBox(parent, name, r.Left, r.Top, r.Width, r.Height, caption));
      break;
    case Kind::Picture: {
      PictureBox* p = controls_.Add(MakePicture(parent, name, r.Left, r.Top, r.Width, r.Height));
      // The graph colour is read once, while building; a later change of the setting must be
      // applied to the pictures separately.
      p->SetBackColor(static_cast<BgrColour>(state_.settings.GraphBackColor));
      // This list lets ClearPictures and ShowPlaybackFace reach the table's pictures without
      // knowing their names.
      pictures_.push_back(p);
      break;
    }
    }
  }
}

PictureBox* Form3::Picture(const QString& name) const {
  return controls_.Get<PictureBox>(name);
}

// Puts the label under its model's control in two ways: the refresh copies the model to the
// widget, and the by-name setters find the model through modelled_. Shown starts at all ones so
// that the first refresh sees a difference. The model is kept by address and must stay in place as
// long as the screen refreshes.
void Form3::Bind(LabelModel& model, QWidget* widget) {
  labelBindings_.push_back({&model, widget, ~0u});
  modelled_.insert(widget, &model);
}

// A message model is not entered in modelled_, so a by-name setter writes to the widget itself and
// its effect lasts until the model next changes. The two colours also start at all ones, which no
// 24-bit colour equals, so the first refresh applies them.
void Form3::Bind(const MessageLabelModel& model, QWidget* widget) {
  // A QLabel paints its palette background only with this flag on; without it the message colours
  // would not show behind the text.
  widget->setAutoFillBackground(true);
  messageBindings_.push_back({&model, widget, ~0u, ~0u, ~0u});
}

// Only visibility is modelled here, and RefreshScreen combines it with tempPlotParts_ before
// showing the picture.
void Form3::Bind(const PictureVisibility& model, QWidget* widget) {
  pictureBindings_.push_back({&model, widget, ~0u});
}

// Gives the drawers pointers to their pictures and binds their label models to widgets of the same
// name. Controls not bound here keep the look they were built with until a setter changes them.
void Form3::BindFrames() {
  DisplayDriver& d = core_.Driver;
  MonitorNumerics& n = d.Numerics;
  OneSecLabels& tick = core_.Link.Tick.Labels;
  // The generic parameter keeps the model's own type, so overload resolution picks the right Bind
  // for it.
  const auto bind = [this](auto& model, const QString& name) { Bind(model, Control(name)); };
  const auto at = [](auto& array, int i) -> auto& {
    return array[static_cast<std::size_t>(i)];
  };

  d.CardioGateScreen = Picture(CardioGateScreen);
  d.RespGateScreen = Picture(RespGateScreen);
  bind(d.Clocks.LabelHorizGridC, LabelHorizGridC);
  bind(d.Clocks.LabelHorizGridR, LabelHorizGridR);
  for (QLatin1String white : {LabelCardioWhiteBox, LabelRespWhiteBox})
    SetWidgetColours(Control(white), Bgr::Black, Bgr::White);
  for (QLatin1String red : {LabelCardioRedBox, LabelRespRedBox})
    SetWidgetColours(Control(red), Bgr::Black, Bgr::Red);

  // One loop serves sets of different sizes: k = 0 and 1 fill everything, k = 2 has no second
  // picture, and k = 3 has just its picture and rate digits.
  for (int k = 0; k < 4; ++k) {
    at(d.Ecg.ECGscreen, k) = Picture(IndexedName(ECGscreen, k));
    if (k < 2) at(d.Ecg.ECG2screen, k) = Picture(IndexedName(ECG2screen, k));
    bind(at(n.Ecg.LabelHRdigits, k), IndexedName(LabelHRdigits, k));
    if (k < 3) bind(at(n.Ecg.LabelECGperiodDigits, k), IndexedName(LabelECGperiodDigits, k));
  }

  d.Ibp.IBPscreen = Picture(IBPscreen);
  Control(labelIBPzero)->hide();
  // One channel's digits show at a time, all at one place.
  for (int ch = 0; ch < 3; ++ch) {
    bind(at(n.Ibp.LabelIBPsys_diaDigits, ch), IndexedName(LabelIBPsys_diaDigits, ch));
    bind(at(n.Ibp.LabelIBPmeanDigits, ch), IndexedName(LabelIBPmeanDigits, ch));
    bind(at(n.Ibp.LabelIBPRateDigits, ch), IndexedName(LabelIBPRateDigits, ch));
    bind(at(n.Ibp.LabelIBPperiodDigits, ch), IndexedName(LabelIBPperiodDigits, ch));
  }

  auto* nibpBox = controls_.Get<QLineEdit>(boxNIBPtmr);
  // Two characters cap a typed number at 99.
  nibpBox->setMaxLength(2);
  SetWidgetColours(nibpBox, Bgr::Black, 0xE0E0E0);
  SetWidgetColours(Control(shapeNIBPauto), 0x0000C0, 0x0000C0);
  // This group has two sources: the first two labels are written by the link's tick, the next
  // three by the driver. Index 1 of the digits gets no model here.
  bind(tick.LabelNIBP4, IndexedName(LabelNIBP, 4));
  bind(tick.LabelNIBPdigits0, IndexedName(LabelNIBPdigits, 0));
  bind(d.Nibp.LabelNIBPdigits2, IndexedName(LabelNIBPdigits, 2));
  bind(d.Nibp.LabelNIBPdigits3, IndexedName(LabelNIBPdigits, 3));
  bind(d.Nibp.LabelNIBPdigits4, IndexedName(LabelNIBPdigits, 4));

  d.UserBP3.UserBP3Screen = Picture(UserBP3Screen);
  bind(d.UserBP3.LabelUserBP3Top, LabelUserBP3Top);
  bind(d.UserBP3.LabelUserBP3Bottom, LabelUserBP3Bottom);
  bind(d.UserBP3.LabelUserBP3, LabelUserBP3);
  bind(n.UserBP3.LabelUserBP3Digits, LabelUserBP3Digits);
  bind(d.UserBP3.LabelUserBP3units, LabelUserBP3units);
  bind(n.UserBP3.LabelUserBP3PeriodDigits, LabelUserBP3PeriodDigits);

  d.Pleth.POXscreen = Picture(POXscreen);
  bind(n.Pox.LabelPOXsig, LabelPOXsig);
  bind(n.Pox.LabelPOXRdigits, LabelPOXRdigits);
  bind(n.Pox.LabelSpO2digits, LabelSpO2digits);
  bind(n.Pox.cmdPOXscaleAutoManual, cmdPOXscaleAutoManual);
  bind(n.Pox.LabelPOXauto, LabelPOXauto);

  d.Zilra.ZilraScreen = Picture(ZilraScreen);
  bind(n.Zilra.LabelZilraRateDigits, LabelZilraRateDigits);
  bind(n.Zilra.LabelZilraPeriodDigits, LabelZilraPeriodDigits);

  d.Resp.RespScreen = Picture(RespScreen);
  bind(n.Resp.LabelRespRateDigits, LabelRespRateDigits);
  bind(n.Resp.LabelRespPeriodDigits, LabelRespPeriodDigits);
  bind(n.Resp.LabelResp_Gain, LabelResp_Gain);
  bind(n.Resp.LabelRespGain, LabelRespGain);
  bind(n.Resp.cmdRespGainAutoHold, cmdRespGainAutoHold);
  bind(n.Resp.LabelRespGainAutoHold, LabelRespGainAutoHold);

  d.Capno.CapnoScreen = Picture(CapnoScreen);
  bind(d.Capno.LabelCapnoTop, LabelCapnoTop);
  bind(d.Capno.LabelCapnoUnits, LabelCapnoUnits);
  for (int i = 0; i < 7; ++i)
    bind(at(d.Capno.LabelCapno, i), IndexedName(LabelCapno, i));
  bind(n.Capno.LabelCapno_EtCO2, LabelCapno_EtCO2);
  bind(n.Capno.LabelCapnoRateDigits, LabelCapnoRateDigits);
  bind(n.Capno.LabelCapno_InspCO2, LabelCapno_InspCO2);
  bind(n.Capno.LabelCapno_prd, LabelCapno_prd);
  bind(n.Capno.LabelUsingManualAP, LabelUsingManualAP);

  d.UserResp.UserRespScreen = Picture(UserRespScreen);
  bind(d.UserResp.LabelUserRespTop, LabelUserRespTop);
  bind(d.UserResp.LabelUserRespBottom, LabelUserRespBottom);
  bind(n.UserResp.LabelUserRespRateDigits, LabelUserRespRateDigits);
  bind(tick.LabelUserRespPeriodDigits, LabelUserRespPeriodDigits);

  VentilatorDisplay& v = d.Ventilator;
  bind(v.LabelVentRate, LabelVentRate);
  bind(v.LabelVentMV, LabelVentMV);
  bind(v.LabelVentIE, LabelVentIE);
  bind(v.LabelVentTV, LabelVentTV);
  bind(v.LabelVentFlow, LabelVentFlow);

  TempTrend& t = d.Temps.Trend;
  for (int i = 0; i < 2; ++i) {
    PictureBox* p = Picture(IndexedName(Tscreen, i));
    at(t.Tscreen, i) = p;
    // Besides being drawn on by the trend, each picture is shown or hidden through its own
    // visibility model.
    Bind(at(t.TscreenVisible, i), p);
  }
  bind(t.LabelT_Top, LabelT_Top);
  bind(t.LabelT_Bottom, LabelT_Bottom);
  for (int i = 0; i < kTempSlots; ++i)
    bind(at(d.Temps.LabelTpush, i), IndexedName(LabelTpush, i));
  bind(d.Temps.LabelBigTdigits, LabelBigTdigits);
  bind(d.Temps.LabelT_CF, LabelT_CF);

  // The message and time row.
  OneSecLabels& labels = core_.Link.Tick.Labels;
  controls_.Get<QLabel>(MessageBox)->setAlignment(Qt::AlignCenter);
  Bind(core_.Link.Messages.MessageBox, Control(MessageBox));
  bind(labels.LabelDateTime, LabelDateTime);
  bind(labels.LabelSW, LabelSW);
  // Focus moves away only when the tick reports true for the click; otherwise it stays where it
  // was.
  OnClick(LabelSW, [this] {
    if (core_.Link.Tick.LabelSWClick()) FocusDummy();
  });
  Control(ImageHeartFilled)->hide();
  Control(ImageLungFilled)->hide();
}

void Form3::WireButtonRows() {
  // The trend menu and the event comment, above the button row.
  for (int i = 0; i < 3; ++i)
    connect(controls_.Get<QPushButton>(IndexedName(CmdTrend, i)), &QPushButton::clicked, this,
            [this, i] {
              // The recorder changes its menu model first; the direct refresh after it shows the
              // result without waiting for the timer.
              core_.Recorder.CmdTrendClick(i);
              RefreshTrendMenu();
            });
  auto* comment = controls_.Get<QLineEdit>(boxEventComment);
  comment->setMaxLength(EventFrameModel::CommentMaxLength);
  connect(controls_.Get<QPushButton>(cmdEventSave), &QPushButton::clicked, this, [this] {
    core_.Events.CmdEventSaveClick();
    RefreshEventFrame();
  });
  // textEdited fires for typing but not for setText, so the text RefreshEventFrame writes into the
  // box does not come back here. Marking the revision as shown skips the rest of the model for
  // that revision too, so SetComment must change nothing else that has to be displayed.
  connect(comment, &QLineEdit::textEdited, this, [this](const QString& text) {
    EventFrameModel& m = core_.Events.FrameEvent;
    m.SetComment(text);
    eventFrameShown_ = m.Revision; // what the box shows already
  });

  controls_.Get<QPushButton>(cmdDummy)->setFlat(true);
  // The playback's buttons take the first slots; the rest move right by one button at the first
  // playback start.
  for (QLatin1String name : {CmdSetUp, CmdReRun, CmdExport})
    Control(name)->hide();
  // Enabled by the test panel and test mode.
  Control(CmdPrint)->setEnabled(false);
  Control(cmdTestView)->setEnabled(false);

  // The handlers below that move focus here do so before their work. A button left with the focus
  // would be pressed again by the space bar.
  QWidget* dummy = Control(cmdDummy);
  connect(controls_.Get<QPushButton>(CmdSnapShot), &QPushButton::clicked, this, [this, dummy] {
    dummy->setFocus();
    core_.Snapshots.CmdSnapShotClick();
  });
  connect(controls_.Get<QPushButton>(CmdTrendMenu), &QPushButton::clicked, this, [this, dummy] {
    dummy->setFocus();
    core_.Recorder.CmdTrendMenuClick();
    RefreshTrendMenu();
  });
  // The handler receives the mouse button, and the recorder of events is told only whether it was
  // the left one.
  OnPress(cmdEvent, [this, dummy](int button) {
    dummy->setFocus();
    core_.Events.CmdEventMouseDown(button == MouseButtonValue(Qt::LeftButton));
    RefreshEventFrame();
  });
  connect(controls_.Get<QPushButton>(CmdSetUp), &QPushButton::clicked, this, [this, dummy] {
    dummy->setFocus();
    // The thaw comes before the return, which captures the settings and hides the window.
    if (state_.session.DisplayFrozen) Thaw();
    ReturnToSetupScreen();
  });
  OnPress(CmdReRun, [this](int button) { core_.Playback.CmdReRun(button == 1); });
}

// ---------------------------------------------------------------------------------------------
// Controls by name

void Form3::FocusDummy() {
  Control(cmdDummy)->setFocus();
}

// There are three routes. A modelled label is changed through its model, because a colour put on
// its widget would be overwritten at the model's next revision. A picture takes the colour itself,
// and any other widget gets it through its palette.
void Form3::SetBackColor(const QString& control, BgrColour colour) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetBackColor(colour);
  if (auto* p = qobject_cast<PictureBox*>(w)) return p->SetBackColor(colour);
  // Plain labels and frames let their parent show through unless this flag is on, so the palette
  // change alone might not be seen.
  w->setAutoFillBackground(true);
  QPalette palette = w->palette();
  SetBackRoles(palette, colour);
  w->setPalette(palette);
}

// Takes the same three routes as SetBackColor, but text needs no background fill.
void Form3::SetForeColor(const QString& control, BgrColour colour) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetForeColor(colour);
  if (auto* p = qobject_cast<PictureBox*>(w)) return p->SetForeColor(colour);
  QPalette palette = w->palette();
  SetForeRoles(palette, colour);
  w->setPalette(palette);
}

// Pictures with a visibility model are not in modelled_, so this changes their widget directly and
// holds until that model's next revision.
void Form3::SetVisible(const QString& control, bool visible) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetVisible(visible);
  w->setVisible(visible);
}

void Form3::SetCaption(const QString& control, const QString& caption) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetText(caption);
  SetWidgetText(w, caption);
}

// Moves the widget vertically and keeps its x, even for a modelled label. RefreshScreen does not
// write positions, so the new place stays.
void Form3::SetTop(const QString& control, int twips) {
  QWidget* w = Control(control);
  w->move(w->x(), Px(twips));
}

// The model is asked first because its text may be newer than the widget's until the next refresh.
// A model without text falls back to the widget's text property, and a widget lacking that
// property yields an empty string.
QString Form3::Caption(const QString& control) const {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr); m != nullptr && m->HasText) return m->Text;
  return w->property("text").toString();
}

// ---------------------------------------------------------------------------------------------
// The screen receiver

void Form3::SetMonitorCaption(const QString& caption) {
  setWindowTitle(caption);
}

void Form3::SendMonitorToBack() {
  lower();
}

void Form3::RegisterScreenHandlers(ScreenHandlers& handlers) {
  start_.Handlers.Register(handlers);
}

// ---------------------------------------------------------------------------------------------
// Refresh

void Form3::RefreshScreen() {
  // Several changes between two passes cost one update: if a revision goes from 7 to 10, the
  // widget takes the state at 10 and the steps between are not drawn.
  for (ModelBinding& b : labelBindings_) {
    if (b.Model->Revision == b.Shown) continue;
    b.Shown = b.Model->Revision;
    // A model without text leaves the caption from the row table in place.
    if (b.Model->HasText) SetWidgetText(b.Widget, b.Model->Text);
    if (b.Model->HasBackColor) {
      SetWidgetColours(b.Widget, b.Model->ForeColor, b.Model->BackColor);
    } else {
      // Without a background in the model only the text roles are replaced, so a background set
      // earlier survives.
      QPalette palette = b.Widget->palette();
      SetForeRoles(palette, b.Model->ForeColor);
      b.Widget->setPalette(palette);
    }
    b.Widget->setVisible(b.Model->Visible);
  }
  for (MessageBinding& b : messageBindings_) {
    if (b.Model->Revision != b.Shown) {
      b.Shown = b.Model->Revision;
      SetWidgetText(b.Widget, b.Model->Text);
    }
    // The colours carry no revision of their own: compare them.
    if (b.Model->ForeColor != b.Fore || b.Model->BackColor != b.Back) {
      b.Fore = b.Model->ForeColor;
      b.Back = b.Model->BackColor;
      SetWidgetColours(b.Widget, b.Fore, b.Back);
    }
  }
  for (PictureBinding& b : pictureBindings_) {
    if (b.Model->Revision == b.Shown) continue;
    b.Shown = b.Model->Revision;
    // Both conditions must hold: a picture whose model says visible still stays hidden while the
    // layout leaves out the temperature plot.
    b.Widget->setVisible(b.Model->Visible && tempPlotParts_);
  }
  const PacketDecoder& decoder = core_.Link.Decoder;
  // The flag becomes 0 or 1 so that the starting value of -1 differs from both and the first pass
  // sets the widget either way.
  if (int heart = decoder.ImageHeartFilledVisible ? 1 : 0; heart != heartShown_) {
    heartShown_ = heart;
    Control(ImageHeartFilled)->setVisible(heart != 0);
  }
  if (int lung = decoder.ImageLungFilledVisible ? 1 : 0; lung != lungShown_) {
    lungShown_ = lung;
    Control(ImageLungFilled)->setVisible(lung != 0);
  }
  const SnapShotButtonModel& snap = core_.Snapshots.CmdSnapShot;
  if (snap.Revision != snapButtonShown_) {
    snapButtonShown_ = snap.Revision;
    Control(CmdSnapShot)->setEnabled(snap.Enabled);
  }
  RefreshTrendMenu();
  RefreshEventFrame();
}

// Called from the timer and right after clicks; the revision test makes the extra calls cheap.
void Form3::RefreshTrendMenu() {
  const TrendMenuModel& m = core_.Recorder.Menu;
  if (m.Revision == trendMenuShown_) return;
  trendMenuShown_ = m.Revision;
  SetWidgetText(Control(LabelTrend), m.LabelTrend);
  for (int i = 0; i < 3; ++i) {
    QWidget* b = Control(IndexedName(CmdTrend, i));
    SetWidgetText(b, m.CmdTrendCaption[static_cast<std::size_t>(i)]);
    b->setEnabled(m.CmdTrendEnabled[static_cast<std::size_t>(i)]);
  }
  Control(FrameTrend)->setVisible(m.Visible);
  // Raised on each change while visible, so that the menu is not covered by controls sharing its
  // parent.
  if (m.Visible) Control(FrameTrend)->raise();
}

void Form3::RefreshEventFrame() {
  const EventFrameModel& m = core_.Events.FrameEvent;
  if (m.Revision == eventFrameShown_) return;
  eventFrameShown_ = m.Revision;
  // The unchecked cast relies on this name being a QLineEdit, which WireButtonRows has already
  // required through its typed lookup.
  auto* box = static_cast<QLineEdit*>(Control(boxEventComment));
  // setText moves the cursor to the end and clears the undo history, so it is skipped when the
  // text is already the same.
  if (box->text() != m.Comment) box->setText(m.Comment);
  SetWidgetText(Control(LabelEventNum), m.LabelEventNum);
  QWidget* frame = Control(FrameEvent);
  frame->setVisible(m.Visible);
  if (m.Visible) frame->raise();
  // Focus is given after the frame has been shown, because a hidden box cannot take keyboard
  // input.
  if (m.Visible && m.CommentFocus) box->setFocus();
}

void Form3::ClearPictures() {
  for (PictureBox* p : pictures_)
    p->Cls();
}

// ---------------------------------------------------------------------------------------------
// Layout

void Form3::ApplyScreenLayout(const ScreenLayout& layout) {
  // The load has to come before the layout is applied, so that the layout has the last word on
  // places and visibility.
  if (!start_.Loaded()) start_.Load();
  for (int i = 0; i < LayoutFrameCount; ++i) {
    const FramePlace& place = layout.Frames[static_cast<std::size_t>(i)];
    QWidget* f = Control(LayoutFrameName(static_cast<LayoutFrame>(i)));
    // Top and Height are pixels here, unlike the temperature values further down, which are twips
    // and go through Px or SetTop.
    f->setGeometry(0, place.Top, kWidthPixels, place.Height);
    f->setVisible(place.Visible);
  }
  // Each frame in turn to the back, so every window lies behind the one above it in their
  // overlap, and all of them behind the screen's other controls.
  for (LayoutFrame f : layout.BackOrder)
    Control(LayoutFrameName(f))->lower();

  MonitorNumerics& n = core_.Driver.Numerics;
  for (int ch = 0; ch < 3; ++ch) {
    const auto i = static_cast<std::size_t>(ch);
    // Control names count channels from 1 while the arrays count from 0, so index 0 belongs to
    // CmdIBP1.
    const QString number = QString::number(ch + 1);
    Control(QStringLiteral("CmdIBP") + number)->setVisible(layout.CmdIBPVisible[i]);
    Control(LabelIBP + number)->setVisible(layout.CmdIBPVisible[i]);
    // Every channel's digits are hidden, and nothing in this function shows one of them again;
    // that is left to the code that selects a channel.
    n.Ibp.LabelIBPsys_diaDigits[i].SetVisible(false);
    n.Ibp.LabelIBPmeanDigits[i].SetVisible(false);
    n.Ibp.LabelIBPRateDigits[i].SetVisible(false);
    n.Ibp.LabelIBPperiodDigits[i].SetVisible(false);
  }

  CapnographWindow& capno = core_.Driver.Capno;
  // Only labels 3 to 5 belong to the optional bottom row; 0 to 2 and 6 are left alone.
  for (int i = 3; i <= 5; ++i)
    capno.LabelCapno[static_cast<std::size_t>(i)].SetVisible(layout.CapnoBottomRowVisible);
  n.Capno.LabelCapno_InspCO2.SetVisible(layout.CapnoBottomRowVisible);
  n.Capno.LabelCapno_prd.SetVisible(layout.CapnoBottomRowVisible);

  // When the layout does not set these readouts, their earlier captions and visibility stay.
  if (layout.UserRespReadoutsSet) {
    SetCaption(LabelUserRespRateUnits, layout.LabelUserRespRateUnits);
    Control(LabelUserRespPeriodDigits)->setVisible(layout.LabelUserRespPeriodDigitsVisible);
    if (layout.LabelUserResp_msVisible) SetCaption(LabelUserResp_ms, layout.LabelUserResp_ms);
    Control(LabelUserResp_ms)->setVisible(layout.LabelUserResp_msVisible);
  }

  // The temperature window: its plot parts, its selector labels and where they stand.
  Temperatures& temps = core_.Driver.Temps;
  tempPlotParts_ = layout.TempPlotPartsVisible;
  // tempPlotParts_ has no revision of its own, so the shown values are reset to force a new
  // decision. With a model at revision 4 and Shown also 4, the refresh would otherwise skip the
  // picture and leave it on screen after the plot was taken away.
  for (PictureBinding& b : pictureBindings_)
    b.Shown = ~0u;
  for (int i = 0; i < 2; ++i) {
    QWidget* p = Control(IndexedName(Tscreen, i));
    // The height is in twips and the width is kept: 3000 twips give 200 pixels.
    p->resize(p->width(), Px(layout.TscreenHeight));
  }
  temps.Trend.LabelT_Top.SetVisible(layout.TempPlotPartsVisible);
  temps.Trend.LabelT_Bottom.SetVisible(layout.TempPlotPartsVisible);
  temps.LabelBigTdigits.SetVisible(layout.TempPlotPartsVisible);
  Control(LabelT_TimeLegend)->setVisible(layout.TempPlotPartsVisible);
  Control(LabelT)->setVisible(layout.TempPlotPartsVisible);
  for (int i = 0; i < kTempSlots; ++i) {
    temps.LabelTpush[static_cast<std::size_t>(i)].SetVisible(
        layout.LabelTpushVisible[static_cast<std::size_t>(i)]);
    SetTop(IndexedName(LabelTpush, i), layout.LabelTpushTop);
  }
  SetTop(LabelT_TimeLegend, layout.LabelT_TimeLegendTop);
  SetTop(LabelT_Instruct, layout.LabelT_InstructTop);
  SetTop(LabelT_Bottom, layout.LabelT_BottomTop);
  SetTop(LabelT_DegreeSign, layout.LabelT_DegreeSignTop);
  SetTop(LabelT_CF, layout.LabelT_CFTop);
  // The SetVisible calls above reached only the models, so this pass makes the labels match the
  // new geometry now rather than at the next timeout.
  RefreshScreen();
}

// ---------------------------------------------------------------------------------------------
// Load and start

void Form3::ShowAndInit() {
  // The window is already shown while the start runs.
  show();
  InitForm3();
}

void Form3::InitForm3() {
  start_.InitForm3();
  RefreshScreen();
}

void Form3::SetUpCV() {
  start_.SetUpCV();
}

void Form3::ShowPlaybackFace() {
  ShowTestPanel(*this, Test);
  for (PictureBox* p : pictures_)
    p->SetAutoRedraw(true);
}

// The shift is relative to where the buttons stand, so a second call would push the row further
// right; it must run once. With a button 80 pixels wide, one at x = 240 goes to 320.
void Form3::MovePlaybackButtons() {
  for (QLatin1String name : {CmdSnapShot, CmdTrendMenu, cmdEvent})
    Control(name)->hide();
  for (QLatin1String name : {CmdSetUp, CmdReRun, CmdExport})
    Control(name)->show();
  // cmdEvent is already hidden, but a hidden widget keeps its size, so its width can still be
  // read.
  const int shift = Control(cmdEvent)->width();
  for (QLatin1String name : {CmdPrint, cmdGating, cmdSysInfo, cmdBrkOut, cmdColors, cmdTestView,
                             CmdHeat, cmdCharger, cmdAlarms, cmdFreeze}) {
    QWidget* b = Control(name);
    b->move(b->x() + shift, b->y());
  }
}

void Form3::Thaw() {
  ThawDisplay(state_, core_.Link, *this);
}

// Unlike EndMonitor, this stops neither the core nor the refresh timer, so the same window can be
// shown again.
void Form3::ReturnToSetupScreen() {
  // What the operator changed on the monitor screen is kept.
  CaptureSetup(state_.settings, setupImage_);
  hide();
  flow_.ShowLaunchScreen();
}

// Ignoring the event keeps the window open. The query needs a registered receiver by the time the
// user can close the window.
void Form3::closeEvent(QCloseEvent* event) {
  if (!Unload->QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  EndMonitor();
}

// A direct call ends the program without asking the unload query. The open trend segment is closed
// before the core stops, and EndProgram comes last, when recording, core and timer have finished
// and the window is hidden.
void Form3::EndMonitor() {
  if (core_.Recorder.TrendFileOpen()) core_.Recorder.CloseTrendSegment();
  core_.Link.Services.WaterBed->MonitorExit();
  core_.Stop();
  refresh_.stop();
  hide();
  flow_.EndProgram();
}
