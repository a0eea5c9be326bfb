/*
 * Lays out the simple gating window, joins its controls to the gating logic and shows what that
 * logic sends back. The constructor makes the controls, wraps the boxes in EntryLineEdit, connects
 * the signals and sets the narrow width last. Clicks and typed values go to logic_, which holds
 * the form as its SimpleGateControls and can update it through the private Show overrides. The
 * signal buttons and "Advanced..." reach other dialogs through the shared context, after the focus
 * has been parked on a button outside the window.
 */
#include "gating/FormSimpleGateSetup.h"

#include "base/Twips.h"
#include "gating/GateModel.h"
#include "gating/GatingNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/QtColour.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Gating {

namespace N = GatingNames;

namespace {

// Twips of the form.
constexpr int kFormHeight = 4980;
constexpr int kRow = 285;
constexpr int kFirstRow = 660;
constexpr int kRowPitch = 390;
constexpr int kSigLeft = 120, kSigWidth = 1740;
constexpr int kInvertLeft = 2100;
constexpr int kDelayLeft = 2550, kWidthLeft = 3660, kBoxWidth = 900;
constexpr int kGatesLeft = 4800;
constexpr int kCheckWidth = 300;
constexpr int kBottom = 4200;
constexpr int kSectionLeft = 7380; // beyond the hidden width
constexpr int kHelpLeft = 5220;

// The rows as they stand, top to bottom, with their captions.
struct RowFace {
  int row;
  const char* caption;
};
// The position in this list sets the place on the form, while row indexes the control arrays. Row
// 10 stands third, so its top is 660 + 2 * 390 = 1440. A row named here must have a source,
// because Build uses SimpleRowSource(row) without a null test.
constexpr RowFace kRowFaces[] = {{0, "ECG"},         {3, "IBP 3 (User)"},     {10, "Pulse/PulseOx"},
                                 {4, "Aux. Input"},  {5, "FiberOptic Aux"},   {7, "Zilra (tm)"},
                                 {8, "Respiration"}, {6, "Capno. (or vent)"}, {9, "User (Resp)"}};

const char* const kInvTrespCaptions[] = {"No Resp", "Zilra (tm)", "Mavo (tm)", "User Resp"};

// Delay and width boxes of the two auxiliary inputs, which share the same delay and width
// settings. eventFilter lists the same four numbers, so both places must change together.
bool IsAuxBox(int box) {
  return box == 4 || box == 5 || box == 14 || box == 15;
}

} // namespace

FormSimpleGateSetup::FormSimpleGateSetup(GatingContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), entries_([&context] { context.Beep(); }),
      logic_(context.State, *this, context.Screen) {
  setObjectName(N::FormSimpleGateSetup);
  setWindowTitle(QStringLiteral("Gating Setup Form"));
  // The order matters: the control pointers are null until Build has run. BindEntries would skip
  // every box as missing, and Connect and ShowSection would dereference null.
  Build();
  BindEntries();
  Connect();
  ShowSection(false);
}

// Defined here, where EntryLineEdit is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
FormSimpleGateSetup::~FormSimpleGateSetup() = default;

void FormSimpleGateSetup::Build() {
  const auto heading = [this](const char* text, int left, int top, int width) {
    MakeLabel(this, {}, left, top, width, kRow, QLatin1String(text));
  };
  heading("Signal Source", kSigLeft, 240, kSigWidth);
  heading("Pulse", kInvertLeft - 120, 120, 600);
  heading("Invert", kInvertLeft - 120, 360, 600);
  // Each heading as wide as its column, so that it ends before the next one.
  heading("Begin Delay", kDelayLeft, 360, kWidthLeft - kDelayLeft);
  heading("Max. Width", kWidthLeft, 360, kGatesLeft - 120 - kWidthLeft);
  heading("Gates", kGatesLeft - 60, 360, 600);

  // Both check boxes exist for all eleven rows, even those without a source, so Connect and
  // ShowCheck need no null test. The top of 0 is provisional.
  for (int row = 0; row < kRows; ++row) {
    CheckInvert[row] = MakePlaced<QCheckBox>(this, IndexedName(N::CheckInvert, row), kInvertLeft, 0,
                                             kCheckWidth, kRow);
    CheckBegin[row] = MakePlaced<QCheckBox>(this, IndexedName(N::CheckBegin, row), kGatesLeft, 0,
                                            kCheckWidth, kRow);
  }
  for (int k = 0; k < static_cast<int>(std::size(kRowFaces)); ++k) {
    const int row = kRowFaces[k].row;
    const int top = kFirstRow + k * kRowPitch;
    cmdSig[row] = MakeButton(this, IndexedName(N::cmdSig, row), kSigLeft, top - 30, kSigWidth,
                             kRow + 60, QLatin1String(kRowFaces[k].caption));
    MoveTwips(CheckInvert[row], kInvertLeft, top);
    MoveTwips(CheckBegin[row], kGatesLeft, top);
    // Box numbers come from the source table because they do not follow the row: row 3 has boxes 3
    // and 13, but row 10 has boxes 1 and 2.
    const GateSource* s = SimpleRowSource(row);
    for (const auto& [box, left] :
         {std::pair{s->simpleDelayBox, kDelayLeft}, std::pair{s->simpleWidthBox, kWidthLeft}}) {
      boxEntry[box] = MakeBox(this, IndexedName(N::boxEntry, box), left, top - 15, kBoxWidth,
                              kRow + 30, QStringLiteral("0"));
      boxEntry[box]->setAlignment(Qt::AlignCenter);
    }
  }
  // The ECG has no invert box; rows 1 and 2 have no source.
  for (int row : {0, 1, 2})
    CheckInvert[row]->hide();
  for (int row : {1, 2})
    CheckBegin[row]->hide();

  // The frame and "Advanced..." fill the row up to where "Inversion Timing" stands.
  QGroupBox* out =
      MakeFrame(this, N::FrameGateOut, 120, kBottom, 4110, 660, QStringLiteral("Gate Outputs"));
  CheckInvertGate = MakeCaptioned<QCheckBox>(out, N::CheckInvertGate, 90, 300, 2085, kRow,
                                             QStringLiteral("Invert Gate Output"));
  CheckFOoutInvert = MakeCaptioned<QCheckBox>(out, N::CheckFOoutInvert, 2190, 300, 1890, kRow,
                                              QStringLiteral("Invert FO Output"));
  cmdAdvanced = MakeButton(this, N::cmdAdvanced, 4260, kBottom + 180, 1185, 375,
                           QStringLiteral("Advanced..."));
  cmdInvTime = MakeButton(this, N::cmdInvTime, 5475, kBottom + 180, 1275, 375,
                          QStringLiteral("Inversion Timing"));
  {
    // Its places and widths are fixed: a smaller type keeps both captions whole.
    QFont font = cmdInvTime->font();
    // The lambda sees font by reference, so each pass measures the size just set. The widths 1275
    // and 1710 are those ShowSection gives the button; a change there must be repeated here.
    const auto fits = [&font] {
      const QFontMetrics m(font);
      return m.horizontalAdvance(QStringLiteral("Inversion Timing")) + 8 <= TwipsToPixels(1275) &&
             m.horizontalAdvance(QStringLiteral("Hide Inversion Timing")) + 8 <=
                 TwipsToPixels(1710);
    };
    // The 6 point floor ends the loop even when the captions never fit. A font sized in pixels
    // reports a point size of -1 and is left as it is.
    while (!fits() && font.pointSizeF() > 6.0)
      font.setPointSizeF(font.pointSizeF() - 0.5);
    cmdInvTime->setFont(font);
  }
  // Beyond both widths: it only takes the focus from the boxes.
  cmdDummy =
      MakeButton(this, N::cmdDummy, kShownWidth + 600, 0, 600, kRow, QStringLiteral("Dummy"));

  // The inversion timing section.
  LabelInvTime[0] = MakeLabel(this, IndexedName(N::LabelInvTime, 0), kHelpLeft, 240, 1980, kRow,
                              QStringLiteral("Inversion Timing"));
  LabelInvTime[1] = MakeLabel(this, IndexedName(N::LabelInvTime, 1), kSectionLeft, 240, 1200, kRow,
                              QStringLiteral("Apply To"));
  CheckInvTecg = MakeCaptioned<QCheckBox>(this, N::CheckInvTecg, kSectionLeft, 600, 1740, kRow,
                                          QStringLiteral("ECG"));
  // All four are made on the form itself, so Qt treats them as one exclusive group; another radio
  // button placed directly on the form would join it.
  for (int i = 0; i < 4; ++i)
    OptionInvTresp[i] =
        MakeCaptioned<QRadioButton>(this, IndexedName(N::OptionInvTresp, i), kSectionLeft,
                                    900 + i * 300, 1740, kRow, QLatin1String(kInvTrespCaptions[i]));
  LabelInvTime[2] = MakeLabel(this, IndexedName(N::LabelInvTime, 2), kSectionLeft, 2160, 1200, kRow,
                              QStringLiteral("Time (ms)"));
  boxEntry[kTimeBox] = MakeBox(this, IndexedName(N::boxEntry, kTimeBox), kSectionLeft, 2460,
                               kBoxWidth, kRow + 30, QStringLiteral("0"));
  boxEntry[kTimeBox]->setAlignment(Qt::AlignCenter);
  ShapeTinvOnOffColor =
      MakeShape(this, N::ShapeTinvOnOffColor, kSectionLeft + 1020, 2430, 780, 375);
  LabelTinvOnOff =
      MakeLabel(ShapeTinvOnOffColor, N::LabelTinvOnOff, 0, 45, 780, kRow, QStringLiteral("Off"));
  LabelTinvOnOff->setAlignment(Qt::AlignCenter);
  QFont bold = LabelTinvOnOff->font();
  bold.setBold(true);
  LabelTinvOnOff->setFont(bold);
  QPalette white = LabelTinvOnOff->palette();
  white.setColor(QPalette::WindowText, ToQColor(Bgr::White));
  LabelTinvOnOff->setPalette(white);
  cmdTinvOnOff = MakeButton(this, N::cmdTinvOnOff, kSectionLeft + 1020, 2940, 780, 375,
                            QStringLiteral("On/Off"));
  LabelTinv = MakeLabel(
      this, N::LabelTinv, kHelpLeft, 600, 1980, 3300,
      QStringLiteral("Setup Delay/Width for desired \"read\" location, then turn Inversion Timing "
                     "Mode ON, for corrected gate timing.  Inversion Timing is turned off for any "
                     "setup changes."));
  LabelTinv->setWordWrap(true);
  LabelTinv->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowMode(false);
}

void FormSimpleGateSetup::BindEntries() {
  for (int box = 0; box < kBoxes; ++box) {
    // Boxes 11 and 12 were never made. Their edits_ slots stay empty, so ShowBox and ShowBoxIdle
    // must not be called with those numbers.
    if (boxEntry[box] == nullptr) continue;
    EntryRules r;
    r.takes = EntryRules::Digit;
    // The first edit key in any box ends inversion timing; a paste does not.
    r.onEditStart = [this](EntryStart how) { logic_.EditStarted(how); };
    r.apply = [this, box](const QString& typed) { return logic_.Apply(box, typed); };
    r.shown = [this, box] { return logic_.Shown(box); };
    edits_[box] = std::make_unique<EntryLineEdit>(boxEntry[box], entries_, std::move(r));
    if (IsAuxBox(box)) boxEntry[box]->installEventFilter(this);
  }
}

void FormSimpleGateSetup::Connect() {
  SimpleGateLogic& l = logic_;
  for (int row = 0; row < kRows; ++row) {
    // toggled fires on every change of state, including a setChecked from the Show methods, so
    // logic_ hears of those as well as of clicks. Setting the state a box already has emits
    // nothing.
    connect(CheckBegin[row], &QCheckBox::toggled, this,
            [&l, row](bool on) { l.GatesChanged(row, on); });
    connect(CheckInvert[row], &QCheckBox::toggled, this,
            [&l, row](bool on) { l.InvertChanged(row, on); });
    if (cmdSig[row] != nullptr)
      connect(cmdSig[row], &QPushButton::clicked, this, [this, row] { SignalClick(row); });
  }
  connect(CheckInvertGate, &QCheckBox::toggled, this,
          [&l](bool on) { l.GateOutInvertChanged(on); });
  connect(CheckFOoutInvert, &QCheckBox::toggled, this, [&l](bool on) { l.FOOutInvertChanged(on); });
  connect(CheckInvTecg, &QCheckBox::toggled, this, [&l](bool on) { l.TinvEcgChanged(on); });
  for (int i = 0; i < 4; ++i)
    connect(OptionInvTresp[i], &QRadioButton::toggled, this, [&l, i](bool on) {
      // A new choice makes two buttons emit toggled, one going off and one coming on. Only the
      // second is passed on, so one change gives one call.
      if (on) l.TinvRespSelected(i);
    });
  connect(cmdAdvanced, &QPushButton::clicked, this, [this] { AdvancedClick(); });
  // cmdAdvanced doubles as the flag for the section, since ShowSection hides it when the section
  // opens. If it is hidden, the click passes false and folds the section away.
  connect(cmdInvTime, &QPushButton::clicked, this, [this] {
    FocusDummy();
    ShowSection(!cmdAdvanced->isHidden());
  });
  connect(cmdTinvOnOff, &QPushButton::clicked, this, [this] {
    // The time box loses the focus first: it shows the stored time, which the mode takes.
    FocusDummy();
    logic_.TinvOnOff(boxEntry[kTimeBox]->text());
  });
}

void FormSimpleGateSetup::Form_Fill() {
  // The guard lives to the end of the method, so it covers the focus move as well as the writes
  // made during the fill.
  EntryScheme::WriteGuard editing(entries_);
  logic_.Form_Fill();
  // The window's first focus, where it lands on showing, is no box: focus into an auxiliary
  // box would choose that input.
  FocusDummy();
}

void FormSimpleGateSetup::ShowCheck(SimpleColumn column, int row, bool checked) {
  (column == SimpleColumn::Gates ? CheckBegin : CheckInvert)[row]->setChecked(checked);
}

void FormSimpleGateSetup::ShowOutputInverts(bool gate, bool fiberOptic) {
  CheckInvertGate->setChecked(gate);
  CheckFOoutInvert->setChecked(fiberOptic);
}

void FormSimpleGateSetup::ShowBox(int box, const QString& text) {
  edits_[box]->Write(text);
}

void FormSimpleGateSetup::ShowBoxIdle(int box) {
  edits_[box]->SetLook(EntryLook::Idle);
}

void FormSimpleGateSetup::ShowTimeBackground(bool lightYellow) {
  // Light yellow as a box being edited looks.
  edits_[kTimeBox]->SetLook(lightYellow ? EntryLook::Editing : EntryLook::Idle);
}

void FormSimpleGateSetup::ShowInversionApply(bool ecg, int resp) {
  CheckInvTecg->setChecked(ecg);
  // A resp outside 0..3 leaves the radio buttons as they stand.
  if (resp >= 0 && resp < 4) OptionInvTresp[resp]->setChecked(true);
}

void FormSimpleGateSetup::ShowCapnoCaption(const QString& caption) {
  cmdSig[SimpleGateLogic::kCapnoRow]->setText(caption);
}

// Tells logic_ when the focus enters an auxiliary box, whether by mouse, key or code. Returning
// false lets the event go on, so the box still takes the focus.
bool FormSimpleGateSetup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int box : {4, 5, 14, 15})
      if (watched == boxEntry[box]) logic_.BoxFocused(box);
  return false;
}

// Parks the focus first, so a box being edited loses it before another dialog opens. A row without
// a case does only that and the final SendMonitorToBack.
void FormSimpleGateSetup::SignalClick(int row) {
  FocusDummy();
  DialogSlots& d = context_.Windows;
  switch (row) {
  case 0:
    context_.Reach(d.Rdetect, [](RdetectDialog& r) { r.Show(); });
    break;
  case SimpleGateLogic::kCapnoRow:
    logic_.ToggleCapno();
    break;
  // Two dialogs are called for here. An empty Ewin slot only gives the beep, and AutoTrack is
  // still shown.
  case 7:
    context_.Reach(d.Ewin, [](EwinDialog& e) {
      e.EWinZilraSimple();
      e.Show();
    });
    context_.AutoTrack.ShowAutoTrack();
    break;
  case 8:
  case 9:
    context_.AutoTrack.ShowAutoTrack();
    break;
  case 10:
    context_.Reach(d.Pox, [](PoxDialog& p) { p.ShowIt(); });
    break;
  default:
    break;
  }
  context_.Screen.SendMonitorToBack();
}

// The form hides before the advanced one is filled and shown, so the two do not stand on the
// screen together. With an empty AdvancedGate slot there is a beep and this form still closes.
void FormSimpleGateSetup::AdvancedClick() {
  FocusDummy();
  DialogSlots& d = context_.Windows;
  context_.Reach(d.Ewin, [](EwinDialog& e) { e.EWinZilraAdvanced(); });
  hide();
  context_.Reach(d.AdvancedGate, [](GateSetupDialog& g) {
    g.Form_Fill();
    g.Show();
  });
  // The unload: the window destroys this form once the handler has returned.
  close();
}

// While the mode is on, cmdInvTime is hidden, so no click on it can fold the section away.
void FormSimpleGateSetup::ShowMode(bool on) {
  LabelTinvOnOff->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
  QPalette p = ShapeTinvOnOffColor->palette();
  p.setColor(QPalette::Window, ToQColor(on ? Bgr::Green : Bgr::Red));
  ShapeTinvOnOffColor->setPalette(p);
  cmdInvTime->setVisible(!on);
}

void FormSimpleGateSetup::ShowSection(bool shown) {
  setFixedSize(TwipsToPixels(shown ? kShownWidth : kHiddenWidth), TwipsToPixels(kFormHeight));
  // Only part of the section is switched here. The time box, its label, the coloured frame and the
  // On/Off button start at 7380 twips or further right, beyond the closed width of 7275, so the
  // narrow window cuts them off.
  for (QWidget* w : {static_cast<QWidget*>(LabelInvTime[0]), static_cast<QWidget*>(LabelInvTime[1]),
                     static_cast<QWidget*>(LabelTinv), static_cast<QWidget*>(CheckInvTecg)})
    w->setVisible(shown);
  for (QRadioButton* o : OptionInvTresp)
    o->setVisible(shown);
  cmdAdvanced->setVisible(!shown);
  if (shown) {
    // The wider button takes over the space of cmdAdvanced, hidden while the section is open: 4050
    // to 5760 covers its 4260 to 5445.
    PlaceTwips(cmdInvTime, 4050, kBottom + 180, 1710, 375);
    cmdInvTime->setText(QStringLiteral("Hide Inversion Timing"));
    cmdInvTime->setVisible(!context_.State.settings.TinvOn);
  } else {
    PlaceTwips(cmdInvTime, 5475, kBottom + 180, 1275, 375);
    cmdInvTime->setText(QStringLiteral("Inversion Timing"));
    cmdInvTime->setVisible(true);
  }
}

void FormSimpleGateSetup::FocusDummy() {
  cmdDummy->setFocus();
}

} // namespace Gating
