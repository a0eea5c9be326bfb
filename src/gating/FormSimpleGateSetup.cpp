#include "gating/FormSimpleGateSetup.h"

#include "base/Format.h"
#include "base/Twips.h"
#include "gating/GateModel.h"
#include "gating/GatingNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/QtColour.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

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
constexpr int kDelayLeft = 2580, kWidthLeft = 3600, kBoxWidth = 900;
constexpr int kGatesLeft = 4680;
constexpr int kCheckWidth = 300;
constexpr int kBottom = 4200;
constexpr int kSectionLeft = 7380; // beyond the hidden width
constexpr int kHelpLeft = 5220;

constexpr int kCapnoRow = 6;
constexpr int kAuxTtlRow = 4, kAuxFoRow = 5;

// The rows as they stand, top to bottom, with their captions.
struct RowFace {
  int row;
  const char* caption;
};
constexpr RowFace kRowFaces[] = {{0, "ECG"},         {3, "IBP 3 (User)"},     {10, "Pulse/PulseOx"},
                                 {4, "Aux. Input"},  {5, "FiberOptic Aux"},   {7, "Zilra (tm)"},
                                 {8, "Respiration"}, {6, "Capno. (or vent)"}, {9, "User (Resp)"}};

const char* const kInvTrespCaptions[] = {"No Resp", "Zilra (tm)", "Mavo (tm)", "User Resp"};

QString CapnoCaption(bool vent) {
  return vent ? QStringLiteral("Vent. (or capno)") : QStringLiteral("Capno. (or vent)");
}

bool IsAuxBox(int box) {
  return box == 4 || box == 5 || box == 14 || box == 15;
}

} // namespace

FormSimpleGateSetup::FormSimpleGateSetup(GatingContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), state_(context.State),
      entries_([&context] { context.Beep(); }) {
  setObjectName(N::FormSimpleGateSetup);
  setWindowTitle(QStringLiteral("Gating Setup Form"));
  Build();
  BindEntries();
  Connect();
  ShowSection(false);
}

FormSimpleGateSetup::~FormSimpleGateSetup() = default;

void FormSimpleGateSetup::Build() {
  const auto heading = [this](const char* text, int left, int top, int width) {
    MakeLabel(this, {}, left, top, width, kRow, QLatin1String(text));
  };
  heading("Signal Source", kSigLeft, 240, kSigWidth);
  heading("Pulse", kInvertLeft - 120, 120, 600);
  heading("Invert", kInvertLeft - 120, 360, 600);
  heading("Begin Delay", kDelayLeft, 360, kBoxWidth + 60);
  heading("Max. Width", kWidthLeft, 360, kBoxWidth + 60);
  heading("Gates", kGatesLeft - 120, 360, 600);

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

  QGroupBox* out =
      MakeFrame(this, N::FrameGateOut, 120, kBottom, 3720, 660, QStringLiteral("Gate Outputs"));
  CheckInvertGate = MakeCaptioned<QCheckBox>(out, N::CheckInvertGate, 120, 300, 1800, kRow,
                                             QStringLiteral("Invert Gate Output"));
  CheckFOoutInvert = MakeCaptioned<QCheckBox>(out, N::CheckFOoutInvert, 1980, 300, 1680, kRow,
                                              QStringLiteral("Invert FO Output"));
  cmdAdvanced = MakeButton(this, N::cmdAdvanced, 4050, kBottom + 180, 1275, 375,
                           QStringLiteral("Advanced..."));
  cmdInvTime = MakeButton(this, N::cmdInvTime, 5475, kBottom + 180, 1275, 375,
                          QStringLiteral("Inversion Timing"));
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
  ShowLamp(false);
}

void FormSimpleGateSetup::BindEntries() {
  for (int box = 0; box < kBoxes; ++box) {
    if (boxEntry[box] == nullptr) continue;
    EntryRules r;
    r.takes = EntryRules::Digit;
    // The first edit key in any box ends inversion timing; a paste does not.
    r.onEditStart = [this](EntryStart how) {
      if (how != EntryStart::Change) InversionTimingOff();
    };
    r.apply = [this, box](const QString& typed) { return ApplySimpleGateEntry(box, typed); };
    r.shown = [this, box] { return ShownEntry(box); };
    edits_[box] = std::make_unique<EntryLineEdit>(boxEntry[box], entries_, std::move(r));
    if (IsAuxBox(box)) boxEntry[box]->installEventFilter(this);
  }
}

void FormSimpleGateSetup::Connect() {
  for (int row = 0; row < kRows; ++row) {
    connect(CheckBegin[row], &QCheckBox::toggled, this,
            [this, row](bool on) { GatesClick(row, on); });
    connect(CheckInvert[row], &QCheckBox::toggled, this,
            [this, row](bool on) { InvertClick(row, on); });
    if (cmdSig[row] != nullptr)
      connect(cmdSig[row], &QPushButton::clicked, this, [this, row] { SignalClick(row); });
  }
  connect(CheckInvertGate, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    state_.settings.GateOutInvert = on;
    Rebuild(state_, 0x97);
  });
  connect(CheckFOoutInvert, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    state_.settings.GateFOOutInvert = on;
    Rebuild(state_, 0x97);
  });
  connect(CheckInvTecg, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    InversionTimingOff();
    state_.settings.TinvECG = on;
  });
  for (int i = 0; i < 4; ++i)
    connect(OptionInvTresp[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (filling_ || !on) return;
      InversionTimingOff();
      state_.settings.TinvResp = static_cast<std::int16_t>(i);
    });
  connect(cmdAdvanced, &QPushButton::clicked, this, [this] { AdvancedClick(); });
  connect(cmdInvTime, &QPushButton::clicked, this, [this] { InvTimeClick(); });
  connect(cmdTinvOnOff, &QPushButton::clicked, this, [this] { TinvOnOffClick(); });
}

void FormSimpleGateSetup::Form_Fill() {
  filling_ = true;
  EntryScheme::WriteGuard editing(entries_);
  const Settings& s = state_.settings;
  cmdSig[kCapnoRow]->setText(CapnoCaption(s.GateCapnoIsVent));
  for (int row = 0; row < kRows; ++row) {
    const std::int16_t bit = SimpleRowBit(row);
    CheckBegin[row]->setChecked(bit != 0 && (s.GateBeginMask & bit) != 0);
    CheckInvert[row]->setChecked(false);
  }
  for (int box = 0; box < kTimeBox; ++box)
    if (edits_[box] && !IsAuxBox(box)) edits_[box]->Write(ShownEntry(box));
  ShowAuxRow(s.GateAuxIsFO);
  for (int row = 0; row < kRows; ++row) {
    const GateSource* src = SimpleRowSource(row);
    if (src != nullptr && src->invert != nullptr) CheckInvert[row]->setChecked(s.*src->invert);
  }
  CheckInvertGate->setChecked(s.GateOutInvert);
  CheckFOoutInvert->setChecked(s.GateFOOutInvert);
  CheckInvTecg->setChecked(s.TinvECG);
  if (s.TinvResp >= 0 && s.TinvResp < 4) OptionInvTresp[s.TinvResp]->setChecked(true);
  edits_[kTimeBox]->Write(ShownEntry(kTimeBox));
  TimeBoxBackground();
  ShowLamp(s.TinvOn);
  ShowSection(s.TinvOn);
  // The window's first focus, where it lands on showing, is no box: focus into an auxiliary
  // box would choose that input.
  FocusDummy();
  filling_ = false;
}

QString FormSimpleGateSetup::ShownEntry(int box) const {
  if (box == kTimeBox) return ShownMs(state_.settings.TinvTime);
  return ShownText(state_.settings, *SimpleBoxRule(box));
}

EntryResult FormSimpleGateSetup::ApplySimpleGateEntry(int box, const QString& typed) {
  if (box == kTimeBox) {
    if (!ApplyTyped(state_, InversionTimeRule(), typed)) return EntryResult::Refuse();
    TimeBoxBackground();
    return EntryResult::Accept();
  }
  return ApplyTyped(state_, *SimpleBoxRule(box), typed) ? EntryResult::Accept()
                                                        : EntryResult::Refuse();
}

void FormSimpleGateSetup::TimeBoxBackground() {
  // Light yellow while no inversion time is set, as a box being edited looks.
  edits_[kTimeBox]->SetLook(state_.settings.TinvTime <= 0 ? EntryLook::Editing : EntryLook::Idle);
}

bool FormSimpleGateSetup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int box : {4, 5, 14, 15})
      if (watched == boxEntry[box]) AuxFocus(box);
  return false;
}

void FormSimpleGateSetup::AuxFocus(int box) {
  const bool fiberOptic = box == 5 || box == 15;
  if (fiberOptic == state_.settings.GateAuxIsFO) return;
  ShowAuxRow(fiberOptic);
  state_.settings.GateAuxIsFO = fiberOptic;
  Rebuild(state_, 0x97);
}

void FormSimpleGateSetup::ShowAuxRow(bool fiberOptic) {
  const Settings& s = state_.settings;
  const int delay = fiberOptic ? 5 : 4;
  const int other = fiberOptic ? 4 : 5;
  for (int box : {other, other + 10}) {
    edits_[box]->SetLook(EntryLook::Idle);
    edits_[box]->Write(QString());
  }
  edits_[delay]->Write(QString::number(s.GateDelayAux));
  edits_[delay + 10]->Write(QString::number(s.GateWidthAux));
}

void FormSimpleGateSetup::GatesClick(int row, bool checked) {
  if (filling_) return;
  InversionTimingOff();
  SimpleGatesChecked(state_, row, checked);
}

void FormSimpleGateSetup::InvertClick(int row, bool checked) {
  if (filling_) return;
  const GateSource* s = SimpleRowSource(row);
  if (s == nullptr || s->invert == nullptr) return;
  InversionTimingOff();
  state_.settings.*s->invert = checked;
  Rebuild(state_, s->invertCommand);
}

void FormSimpleGateSetup::SignalClick(int row) {
  FocusDummy();
  DialogSlots& d = context_.Windows;
  switch (row) {
  case 0:
    context_.Reach(d.Rdetect, [](RdetectDialog& r) { r.Show(); });
    break;
  case kCapnoRow: {
    Settings& s = state_.settings;
    s.GateCapnoIsVent = !s.GateCapnoIsVent;
    cmdSig[kCapnoRow]->setText(CapnoCaption(s.GateCapnoIsVent));
    context_.Screen.SetUpCV();
    Rebuild(state_, 0xF2);
    break;
  }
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

void FormSimpleGateSetup::InvTimeClick() {
  FocusDummy();
  ShowSection(!cmdAdvanced->isHidden());
}

void FormSimpleGateSetup::TinvOnOffClick() {
  FocusDummy();
  Settings& s = state_.settings;
  // The box has lost the focus: it shows the stored time, which is what the mode uses.
  const std::int32_t counts =
      RoundHalfEven(LeadingNumber(boxEntry[kTimeBox]->text()) * 18 + 5) / 10;
  using Limit = std::numeric_limits<std::int16_t>;
  if (counts >= Limit::min() && counts <= Limit::max())
    s.TinvTime = static_cast<std::int16_t>(counts);
  edits_[kTimeBox]->Write(ShownMs(s.TinvTime));
  if (s.TinvTime < 1) s.TinvOn = true;
  if (s.TinvOn) {
    InversionTimingOff();
  } else {
    s.TinvOn = true;
    edits_[kTimeBox]->SetLook(EntryLook::Idle);
    ShowLamp(true);
    cmdInvTime->hide();
  }
  Rebuild(state_, kInversionCommands);
}

void FormSimpleGateSetup::InversionTimingOff() {
  state_.settings.TinvOn = false;
  ShowLamp(false);
  cmdInvTime->show();
  Rebuild(state_, kInversionCommands);
}

void FormSimpleGateSetup::ShowLamp(bool on) {
  LabelTinvOnOff->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
  QPalette p = ShapeTinvOnOffColor->palette();
  p.setColor(QPalette::Window, ToQColor(on ? Bgr::Green : Bgr::Red));
  ShapeTinvOnOffColor->setPalette(p);
}

void FormSimpleGateSetup::ShowSection(bool shown) {
  setFixedSize(TwipsToPixels(shown ? kShownWidth : kHiddenWidth), TwipsToPixels(kFormHeight));
  for (QWidget* w : {static_cast<QWidget*>(LabelInvTime[0]), static_cast<QWidget*>(LabelInvTime[1]),
                     static_cast<QWidget*>(LabelTinv), static_cast<QWidget*>(CheckInvTecg)})
    w->setVisible(shown);
  for (QRadioButton* o : OptionInvTresp)
    o->setVisible(shown);
  cmdAdvanced->setVisible(!shown);
  if (shown) {
    PlaceTwips(cmdInvTime, 4050, kBottom + 180, 1710, 375);
    cmdInvTime->setText(QStringLiteral("Hide Inversion Timing"));
    cmdInvTime->setVisible(!state_.settings.TinvOn);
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
