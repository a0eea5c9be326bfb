/*
 * Edits the ECG window limits, the recovery delay and the Zilra thresholds, keeping the settings
 * in device counts while the user sees microvolts and milliseconds. FormEwinSetup owns the widgets
 * and passes choices and typed texts to EwinLogic, which stores them, encodes the affected
 * commands and updates the display through EwinControls. Loading comes first and leaves both
 * setting frames hidden; Simple or Advanced then picks the wording and the frame that suits the
 * mode. Programmed writes are kept from returning as user input by writing_ in the form and
 * loading_ in the logic.
 */
#include "gating/FormEwinSetup.h"

#include "base/Format.h"
#include "gating/DetectionNames.h"
#include "link/ModuleCommands.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <functional>

namespace N = EwinNames;

namespace {

// The typed range matches the count range: 20 uV converts to 1 count and 2480 uV to 127.
constexpr int kMinLimitUv = 20;
constexpr int kMaxLimitUv = 2480;
constexpr int kMaxLimit = 127;
constexpr int kMaxRecoveryMs = 2000;
constexpr int kZeroCode = 63;
constexpr int kThresholdMode = 1;
constexpr int kTypedLength = 4;

// Window limits in counts of 625/32 uV, the recovery delay in counts of 1/1800 s.
int LimitToUv(int counts) {
  // Adding 16, half the divisor, rounds to the nearest microvolt: 127 counts give 79391 / 32 =
  // 2480.
  return static_cast<int>(IntDiv(counts * 625 + 16, 32));
}
int UvToLimit(int uv) {
  // Inverse of LimitToUv, rounded to the nearest count. A count is about 19.5 uV, so a typed value
  // may come back changed: 100 uV becomes 5 counts, which shows as 98.
  return std::min(static_cast<int>(IntDiv(uv * 64 + 625, 1250)), kMaxLimit);
}
int CountsToMs(int counts) {
  // Adds half of 18 to round: 1800 counts give 18009 / 18 = 1000 ms.
  return static_cast<int>(IntDiv(counts * 10 + 9, 18));
}
int MsToCounts(int ms) {
  // A count is shorter than a millisecond, so a whole number of milliseconds survives the round
  // trip: 5 ms becomes 9 counts, and those show as 5 again.
  return static_cast<int>(IntDiv(ms * 18 + 5, 10));
}

const char* const kAdvancedCaptions[] = {"ECG Window Set Below, Zilra Uses Default Thresholds",
                                         "Manually Set Zilra Thresholds Below, ECG Window Disabled",
                                         "Use ECG Window Signal for Zilra Input"};
// Two captions only, because the third mode is not offered in the simple presentation.
const char* const kSimpleCaptions[] = {"Zilra Uses Default Thresholds",
                                       "Manually Set Zilra Thresholds Below"};

// Twips of the form.
constexpr int FormWidth = 6360;
constexpr int FormHeight = 4680;
constexpr int Row = 285;
constexpr int FramesTop = 1200;
constexpr int FramesHeight = 3300;

} // namespace

// Turns a threshold code into signed microvolts, 625/128 uV per step away from code 63. Code 64
// gives 689 / 128 = 5, shown as "+5 uV", and code 62 gives "-5 uV".
QString EwinLogic::ThresholdText(int code) {
  if (code == kZeroCode) return QStringLiteral("0 uV");
  const std::int64_t a = static_cast<std::int64_t>(code - kZeroCode) * 625;
  // The half divisor is added away from zero, so codes at equal distance on either side of 63 show
  // the same magnitude.
  const std::int64_t uv = IntDiv(a > 0 ? a + 64 : a - 64, 128);
  return (uv > 0 ? QStringLiteral("+") : QString()) + QString::number(uv) + QStringLiteral(" uV");
}

EwinLogic::EwinLogic(MonitorState& state, EwinControls& controls)
    : state_(state), controls_(controls) {}

// Text for a box from the stored counts, used for the fill as well as after an entry. The user
// therefore sees the value as rounded to counts, not the digits typed. Box 2 reads "Auto" while
// the delay is automatic.
QString EwinLogic::Shown(int box) const {
  const Settings& s = state_.settings;
  switch (box) {
  case 0:
    return QString::number(LimitToUv(s.EwinPlusLimit));
  case 1:
    return QString::number(LimitToUv(s.EwinMinusLimit));
  case 2:
    return s.EwinRecoveryAuto ? QStringLiteral("Auto")
                              : QString::number(CountsToMs(s.EwinRecoveryDelay));
  default:
    return {};
  }
}

// Fills the controls from the settings. The loading flag silences ModeChosen and RecoveryChosen
// only; the two threshold calls run in full, so they clamp, store and encode even during a load.
void EwinLogic::Load() {
  const Settings& s = state_.settings;
  loading_ = true;
  controls_.SelectRecoveryAuto(s.EwinRecoveryAuto);
  controls_.EnableBox(2, !s.EwinRecoveryAuto);
  controls_.ShowBox(2, Shown(2));
  controls_.ShowBox(0, Shown(0));
  controls_.ShowBox(1, Shown(1));
  // The bars start at their ends, so the upper one's action cannot push a stored lower
  // threshold before the lower bar has taken it.
  upper_ = kUpperMax;
  lower_ = kLowerMin;
  // Copied beforehand because s refers to the live settings, and UpperChanged can overwrite the
  // lower threshold through LowerChanged.
  const int down = s.ZilraDnThresh;
  UpperChanged(s.ZilraUpThresh);
  LowerChanged(down);
  controls_.SelectMode(s.EwinZilraMode);
  // Which frame belongs on screen depends on the presentation, so both stay hidden until
  // ShowFrames is called.
  controls_.ShowFrames(false, false);
  loading_ = false;
}

// Mode 1 shows the threshold frame in either presentation. The other modes show the window frame
// when advanced and no frame at all when simple.
void EwinLogic::ShowFrames() {
  const bool thresholds = state_.settings.EwinZilraMode == kThresholdMode;
  controls_.ShowFrames(advanced_ && !thresholds, thresholds);
}

void EwinLogic::Advanced() {
  advanced_ = true;
  controls_.ShowPresentation(true);
  ShowFrames();
}

// Changes the presentation only; the stored mode is left as it is and nothing is encoded.
void EwinLogic::Simple() {
  advanced_ = false;
  controls_.ShowPresentation(false);
  ShowFrames();
}

void EwinLogic::ModeChosen(int mode) {
  if (loading_ || mode < 0 || mode > 2) return;
  // Stored before ShowFrames, which reads the mode back from the settings to choose the frame.
  state_.settings.EwinZilraMode = static_cast<std::int16_t>(mode);
  ShowFrames();
  ModuleCommands::EncodeRDetectSetup(state_);
  ModuleCommands::EncodeRDetectSamples(state_);
}

// Switching to automatic disables box 2 but leaves the stored delay alone, so returning to manual
// shows the earlier number again. The begin masks are encoded only for manual, where that delay
// applies.
void EwinLogic::RecoveryChosen(bool automatic) {
  if (loading_) return;
  state_.settings.EwinRecoveryAuto = automatic;
  controls_.EnableBox(2, !automatic);
  controls_.ShowBox(2, Shown(2));
  ModuleCommands::EncodeGateOptions(state_);
  if (!automatic) ModuleCommands::EncodeGateBeginMasks(state_);
}

// Stores the upper threshold and keeps it above the lower one by pushing the lower down. With
// lower at 80, moving upper to 70 sets lower to 69, where the ranges allow these codes. The mutual
// calls stop there because upper_ already holds 70. This relies on both ends of the lower range
// lying below the matching ends of the upper one, so that clamping cannot undo the push.
void EwinLogic::UpperChanged(int value) {
  const int v = std::clamp(value, kUpperMin, kUpperMax);
  state_.settings.ZilraUpThresh = static_cast<std::int16_t>(v);
  upper_ = v;
  controls_.ShowBar(EwinControls::Upper, v);
  // The push comes before the encoding below, so the samples are encoded from the adjusted pair.
  if (lower_ >= v) LowerChanged(v - 1);
  controls_.ShowBarLabel(EwinControls::Upper, ThresholdText(v));
  ModuleCommands::EncodeRDetectSamples(state_);
}

// Mirror of UpperChanged: raising the lower threshold to or past the upper one pushes the upper to
// one code above it. lower_ must be set before that call, or the nested test would compare against
// the old value and push back.
void EwinLogic::LowerChanged(int value) {
  const int v = std::clamp(value, kLowerMin, kLowerMax);
  state_.settings.ZilraDnThresh = static_cast<std::int16_t>(v);
  lower_ = v;
  controls_.ShowBar(EwinControls::Lower, v);
  if (v >= upper_) UpperChanged(v + 1);
  controls_.ShowBarLabel(EwinControls::Lower, ThresholdText(v));
  ModuleCommands::EncodeRDetectSamples(state_);
}

// Checks a typed text in the user's units, then stores it in counts. A text that is no 16-bit
// integer, or is out of range, is refused before any setting or command is touched.
EntryResult EwinLogic::Apply(int box, const QString& typed) {
  Settings& s = state_.settings;
  const std::optional<std::int16_t> value = TypedInt16(typed);
  if (!value) return EntryResult::Refuse();
  const int v = *value;
  switch (box) {
  case 0:
  case 1:
    // The test is made on microvolts, because UvToLimit would quietly cap a larger number at 127
    // instead of refusing it.
    if (v < kMinLimitUv || v > kMaxLimitUv) return EntryResult::Refuse();
    (box == 0 ? s.EwinPlusLimit : s.EwinMinusLimit) = static_cast<std::int16_t>(UvToLimit(v));
    ModuleCommands::EncodeRDetectSamples(state_);
    return EntryResult::Accept();
  case 2:
    if (v < 0 || v > kMaxRecoveryMs) return EntryResult::Refuse();
    // The longest delay, 2000 ms, becomes 3600 counts and fits the 16-bit setting.
    s.EwinRecoveryDelay = static_cast<std::int16_t>(MsToCounts(v));
    ModuleCommands::EncodeGateBeginMasks(state_);
    return EntryResult::Accept();
  default:
    return EntryResult::Refuse();
  }
}

// ---------------------------------------------------------------------------------------------
// The form

FormEwinSetup::FormEwinSetup(MonitorState& state, Sound& sound)
    : DetectionForm(state, sound, N::FormEwinSetup,
                    QStringLiteral("ECG Window  and Zilra (tm) Setup Form"), FormWidth, FormHeight),
      logic_(state, *this) {
  // Build comes first because Connect needs the controls to exist. It also means that a value
  // change caused by setting a bar's range reaches no handler.
  Build();
  Connect();
}

FormEwinSetup::~FormEwinSetup() = default;

void FormEwinSetup::Build() {
  for (int k = 0; k < 3; ++k)
    OptionEwinZilra[static_cast<std::size_t>(k)] =
        MakeCaptioned<QRadioButton>(this, IndexedName(N::OptionEwinZilra, k), 120, 120 + k * 330,
                                    FormWidth - 240, Row, QLatin1String(kAdvancedCaptions[k]));

  // The index given here is the box number the logic uses: 0 for the positive limit, 1 for the
  // negative limit, 2 for the recovery delay.
  const auto box = [this](QWidget* parent, int index, int left, int top) {
    QLineEdit* edit = MakeBox(parent, IndexedName(N::boxEntry, index), left, top, 720, 315);
    edit->setAlignment(Qt::AlignCenter);
    boxEntry[static_cast<std::size_t>(index)] = edit;
  };
  FrameEWinSetup = MakeFrame(this, N::FrameEWinSetup, 120, FramesTop, FormWidth - 240, FramesHeight,
                             QStringLiteral("ECG Window Setup"));
  MakeLabel(FrameEWinSetup, {}, 120, 375, 2400, Row, QStringLiteral("Window Positive Limit"));
  box(FrameEWinSetup, 0, 2640, 360);
  MakeLabel(FrameEWinSetup, {}, 3480, 375, 600, Row, QStringLiteral("uV"));
  MakeLabel(FrameEWinSetup, {}, 120, 855, 2400, Row, QStringLiteral("Window Negative Limit"));
  box(FrameEWinSetup, 1, 2640, 840);
  MakeLabel(FrameEWinSetup, {}, 3480, 855, 600, Row, QStringLiteral("uV"));
  // Nested in the window frame, so it hides along with it. As a separate parent it also keeps Auto
  // and Manual from excluding the three mode buttons.
  FrameEwinTime = MakeFrame(FrameEWinSetup, N::FrameEwinTime, 120, 1380, FormWidth - 480, 1200,
                            QStringLiteral("Recovery Delay Time"));
  OptionEwinAuto = MakeCaptioned<QRadioButton>(FrameEwinTime, N::OptionEwinAuto, 120, 330, 1200,
                                               Row, QStringLiteral("Auto"));
  OptionEwinManual = MakeCaptioned<QRadioButton>(FrameEwinTime, N::OptionEwinManual, 120, 720, 1200,
                                                 Row, QStringLiteral("Manual"));
  box(FrameEwinTime, 2, 1440, 705);
  MakeLabel(FrameEwinTime, {}, 2280, 720, 1400, Row, QStringLiteral("milliseconds"));

  // Covers the same area as the window frame, so at most one of the two may be visible.
  FrameZilraThresh = MakeFrame(this, N::FrameZilraThresh, 120, FramesTop, FormWidth - 240,
                               FramesHeight, QStringLiteral("Zilra Detection Thresholds"));
  // The value label is handed back through the reference parameter, because the logic rewrites its
  // text whenever the bar moves.
  const auto bar = [this](const QString& name, const QString& labelName, const char* caption,
                          int left, int low, int high, QLabel*& label) {
    MakeLabel(FrameZilraThresh, {}, left - 600, 300, 1800, Row, QLatin1String(caption))
        ->setAlignment(Qt::AlignCenter);
    label = MakeLabel(FrameZilraThresh, labelName, left - 600, 600, 1800, Row);
    label->setAlignment(Qt::AlignCenter);
    auto* b = MakePlaced<QScrollBar>(FrameZilraThresh, name, left, 960, 600, 2160);
    b->setOrientation(Qt::Vertical);
    // The highest code at the top.
    b->setInvertedAppearance(true);
    b->setInvertedControls(true);
    b->setRange(low, high);
    b->setSingleStep(1);
    b->setPageStep(10);
    return b;
  };
  VScrollZilraUp = bar(N::VScrollZilraUp, N::LabelZilraUp, "Upper Threshold", 1200,
                       EwinLogic::kUpperMin, EwinLogic::kUpperMax, LabelZilraUp);
  VScrollZilraDn = bar(N::VScrollZilraDn, N::LabelZilraDn, "Lower Threshold", 4200,
                       EwinLogic::kLowerMin, EwinLogic::kLowerMax, LabelZilraDn);
  MakeLabel(FrameZilraThresh, {}, 2400, 960, 1200, Row, QStringLiteral("+300uV"))
      ->setAlignment(Qt::AlignCenter);
  MakeLabel(FrameZilraThresh, {}, 2400, 2835, 1200, Row, QStringLiteral("-300uV"))
      ->setAlignment(Qt::AlignCenter);
  FrameEWinSetup->hide();
  FrameZilraThresh->hide();

  for (int b = 0; b < EwinLogic::kBoxes; ++b) {
    EntryRules r;
    // Digits alone are enough, since the negative limit is entered as a magnitude. Four characters
    // cover the largest values, 2480 and 2000.
    r.takes = EntryRules::Digit;
    r.apply = [this, b](const QString& typed) { return logic_.Apply(b, typed); };
    r.shown = [this, b] { return logic_.Shown(b); };
    boxes_.Bind(boxEntry[static_cast<std::size_t>(b)], kTypedLength, std::move(r));
  }
}

void FormEwinSetup::Connect() {
  for (int k = 0; k < 3; ++k)
    OnChosen(OptionEwinZilra[static_cast<std::size_t>(k)], [this, k] { logic_.ModeChosen(k); });
  OnChosen(OptionEwinAuto, [this] { logic_.RecoveryChosen(true); });
  OnChosen(OptionEwinManual, [this] { logic_.RecoveryChosen(false); });
  connect(VScrollZilraUp, &QScrollBar::valueChanged, this, [this](int v) {
    // ShowBar moves the bar from inside UpperChanged, which emits valueChanged again; writing_
    // keeps that from re-entering the logic.
    if (!writing_) logic_.UpperChanged(v);
  });
  connect(VScrollZilraDn, &QScrollBar::valueChanged, this, [this](int v) {
    if (!writing_) logic_.LowerChanged(v);
  });
}

// Fills the form once per opening. While it stays loaded, later calls leave the controls and any
// edit in progress alone.
void FormEwinSetup::LoadIfNeeded() {
  if (loaded_) return;
  ForgetEdits(EwinLogic::kBoxes);
  logic_.Load();
  loaded_ = true;
}

bool FormEwinSetup::Visible() const {
  return isVisible();
}

void FormEwinSetup::Show() {
  LoadIfNeeded();
  show();
}

void FormEwinSetup::BringToFront() {
  raise();
  activateWindow();
}

void FormEwinSetup::EWinZilraSimple() {
  // Loading has to come first, because it ends by hiding both frames and would undo what Simple
  // shows.
  LoadIfNeeded();
  logic_.Simple();
}

void FormEwinSetup::EWinZilraAdvanced() {
  LoadIfNeeded();
  logic_.Advanced();
}

void FormEwinSetup::SelectEwinZilra(std::int16_t k) {
  if (k < 0 || k > 2) return;
  LoadIfNeeded();
  // Selecting the button from code runs no handler, so ModeChosen is called explicitly to store
  // the mode, switch the frame and encode.
  SelectMode(k);
  logic_.ModeChosen(k);
}

void FormEwinSetup::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!loaded_) return;
  // The next call that needs the form will load it afresh from the settings.
  loaded_ = false;
  state_.session.MainToBack = true;
}

void FormEwinSetup::ShowBox(int box, const QString& text) {
  boxes_.Write(box, text);
}

void FormEwinSetup::EnableBox(int box, bool enabled) {
  boxEntry[static_cast<std::size_t>(box)]->setEnabled(enabled);
}

void FormEwinSetup::SelectRecoveryAuto(bool automatic) {
  Writing([&] { (automatic ? OptionEwinAuto : OptionEwinManual)->setChecked(true); });
}

void FormEwinSetup::SelectMode(int mode) {
  // A stored mode outside the three buttons must not index the array; the buttons then keep their
  // state.
  if (mode < 0 || mode > 2) return;
  Writing([&] { OptionEwinZilra[static_cast<std::size_t>(mode)]->setChecked(true); });
}

void FormEwinSetup::ShowBar(Bar bar, int value) {
  Writing([&] { (bar == Upper ? VScrollZilraUp : VScrollZilraDn)->setValue(value); });
}

void FormEwinSetup::ShowBarLabel(Bar bar, const QString& text) {
  (bar == Upper ? LabelZilraUp : LabelZilraDn)->setText(text);
}

void FormEwinSetup::ShowFrames(bool window, bool thresholds) {
  FrameEWinSetup->setVisible(window);
  FrameZilraThresh->setVisible(thresholds);
}

// Rewords the form for the simple or advanced presentation. The third mode's button is only hidden
// or shown, never selected or cleared here.
void FormEwinSetup::ShowPresentation(bool advanced) {
  OptionEwinZilra[2]->setVisible(advanced);
  const char* const* captions = advanced ? kAdvancedCaptions : kSimpleCaptions;
  // Stops at two because kSimpleCaptions has just two entries; the third button keeps the caption
  // given in Build.
  for (int k = 0; k < 2; ++k)
    OptionEwinZilra[static_cast<std::size_t>(k)]->setText(QLatin1String(captions[k]));
  setWindowTitle(advanced ? QStringLiteral("ECG Window  and Zilra (tm) Setup Form")
                          : QStringLiteral("Zilra (tm) Setup Form"));
}
