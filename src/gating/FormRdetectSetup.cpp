/*
 * Runs the R-wave detection dialog: RdetectLogic checks and stores, FormRdetectSetup owns the
 * widgets and passes the user's actions on. A choice or typed entry reaches the logic through the
 * closures set up in Connect and Build; the logic writes state_.settings first and then has
 * ModuleCommands rebuild a command from that state. It answers through RdetectControls, which the
 * form implements, and the box texts come from the stored settings, so a typed value can come back
 * rounded. loading_ and writing_ keep the program's own writes from being taken for the user's.
 * Closing unloads the dialog, and the next Show loads it afresh.
 */
#include "gating/FormRdetectSetup.h"

#include "base/Colour.h"
#include "base/Format.h"
#include "gating/DetectionNames.h"
#include "link/ModuleCommands.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <type_traits>

namespace N = RdetectNames;

namespace {

// An order is 0, meaning the filter is off, or lies in kMinOrder to kMaxOrder; 1 to 6 are refused.
constexpr int kMinOrder = 7;
constexpr int kMaxOrder = 21;
// The order stored each time the filter is switched on, whatever order was set before it was
// switched off.
constexpr int kFilterOnOrder = 16;
// The budget of both slopes together when a peak is detected: with 8 negative samples the positive
// slope may have at most 23. An edge shape gives it all to its one slope.
constexpr int kMaxSlopeSamples = 31;
// A limit in counts, not milliseconds: 1000 ms becomes 1800 and passes, 1001 ms becomes 1802 and
// is refused.
constexpr int kMaxBlanking = 1801;
constexpr int kMaxSlopeMin = 127;
// The threshold limits are in counts too. For typed microvolts they work out as 8 to 9992, while
// the slope minima, 1 to kMaxSlopeMin counts, take 3 to 622.
constexpr int kMinThreshold = 2;
constexpr int kMaxThreshold = 2046;
constexpr int kWarnAbove8ths = 3;

// Typed lengths of boxes 0..7; box 0 takes any length.
constexpr std::array<int, RdetectLogic::kBoxes> kTypedLength{0, 4, 2, 3, 2, 3, 4, 4};
// What a disabled box shows.
const std::array<const char*, RdetectLogic::kBoxes> kDisabledText{"Off", "Auto", "0",    "0",
                                                                  "0",   "0",    "Auto", "N/A"};

// Amplitudes in counts of 625/128 uV, blanking in counts of 1/1800 s.
int CountsToUv(int counts) {
  // Adding half the divisor rounds to the nearest microvolt: 127 counts give 79439 / 128, shown as
  // 620.
  return static_cast<int>(IntDiv(counts * 625 + 64, 128));
}
// The inverse of CountsToUv, with the fraction 128/625 doubled to 256/1250 so that half the
// divisor is a whole number. A count is nearly 5 uV, so entries snap to the nearest step: 100 uV
// is stored as 20 counts and reads back as 98.
int UvToCounts(int uv) {
  return static_cast<int>(IntDiv(uv * 256 + 625, 1250));
}
int CountsToMs(int counts) {
  return static_cast<int>(IntDiv(counts * 10 + 9, 18));
}
// A count is shorter than a millisecond, so a typed value survives the round trip through
// CountsToMs: 1 ms is stored as 2 counts and reads back as 1.
int MsToCounts(int ms) {
  return static_cast<int>(IntDiv(ms * 18 + 5, 10));
}

// Twips of the form.
constexpr int FormWidth = 7080;
constexpr int FormHeight = 5640;
constexpr int Row = 285;
constexpr int BoxHeight = 315;

} // namespace

// Indexed by the number of eighths, so the order matters. The dialog looks up entries 1 to 7 only;
// Load clamps to that range and ScrollChanged rejects anything outside it.
const std::array<const char*, 8> RdetectLogic::EighthsCaptions{
    "Manual", "1/8th", "1/4th", "3/8ths", "Half", "5/8ths", "3/4ths", "7/8ths"};

// Samples are 1/1800 s apart, hence 10/18 ms each. The argument is a double, so the division keeps
// its fraction.
QString RdetectLogic::SlopeMs(double samples) {
  return FormatPicture(samples * 10 / 18, "#0.0") + QStringLiteral(" ms");
}

// Only binds the references. The controls are the form that is still being constructed, so nothing
// may be called on them here; Load does the first writes.
RdetectLogic::RdetectLogic(MonitorState& state, RdetectControls& controls)
    : state_(state), controls_(controls) {}

QString RdetectLogic::Shown(int box) const {
  if (box < 0 || box >= kBoxes) return {};
  // A disabled box shows its fixed text instead of the setting. The setting itself is untouched
  // and appears again when the box is enabled.
  if (!enabled_[static_cast<std::size_t>(box)])
    return QLatin1String(kDisabledText[static_cast<std::size_t>(box)]);
  const Settings& s = state_.settings;
  switch (box) {
  case 0:
    return QString::number(s.ECGhpOrder);
  case 1:
    return QString::number(CountsToMs(s.ECGmanRefrac));
  case 2:
    return QString::number(s.ECGpSamples);
  case 3:
    return QString::number(CountsToUv(s.ECGpMin));
  case 4:
    return QString::number(s.ECGnSamples);
  case 5:
    return QString::number(CountsToUv(s.ECGnMin));
  case 6:
    return QString::number(CountsToUv(s.ECGmanThresh));
  default:
    return QString::number(CountsToUv(s.ECGmaxThresh));
  }
}

// The flag has to be set before Shown is called, because Shown chooses between the setting and the
// disabled text by it. Callers likewise store a changed setting before calling this. The box
// number is not checked and must be 0 to 7.
void RdetectLogic::Show(int box, bool enabled) {
  enabled_[static_cast<std::size_t>(box)] = enabled;
  controls_.EnableBox(box, enabled);
  controls_.ShowBox(box, Shown(box));
}

// An edge shape leaves just its own slope editable: FallingEdge disables the positive boxes 2 and
// 3, RisingEdge the negative boxes 4 and 5. Both peak shapes keep all four enabled.
void RdetectLogic::ShowSlopeBoxes() {
  const int shape = state_.settings.ECGshape;
  Show(2, shape != FallingEdge);
  Show(3, shape != FallingEdge);
  Show(4, shape != RisingEdge);
  Show(5, shape != RisingEdge);
}

// Also hides the manual warning. The automatic one appears from 4 eighths upwards; exactly 3/8ths
// does not raise it.
void RdetectLogic::ShowAutoWarning() {
  controls_.ShowWarnings(false, state_.settings.ECGrefrac8ths > kWarnAbove8ths);
}

void RdetectLogic::Load() {
  Settings& s = state_.settings;
  state_.session.RdetectOpen = true;
  // While this is set the filter, blanking, scroll and threshold handlers return at once.
  // Otherwise selecting the filter option could store kFilterOnOrder over a stored order of, say,
  // 12.
  loading_ = true;
  filterOn_ = s.ECGhpOrder != 0;
  controls_.SelectFilter(filterOn_);
  Show(0, filterOn_);
  Show(7, true);
  // The bar holds 1..7 whatever a setup stored.
  const int eighths = std::clamp<int>(s.ECGrefrac8ths, 1, 7);
  // Bar and caption get the clamped value, so a stored 0 appears as "1/8th". The setting keeps
  // what it held until the user moves the bar.
  controls_.ShowScroll(eighths);
  controls_.ShowEighths(QLatin1String(EighthsCaptions[static_cast<std::size_t>(eighths)]));
  controls_.SelectAutoBlanking(s.ECGautoRefrac);
  Show(1, !s.ECGautoRefrac);
  controls_.EnableEighths(s.ECGautoRefrac);
  if (s.ECGautoRefrac)
    ShowAutoWarning();
  else
    controls_.ShowWarnings(true, false);
  controls_.SelectAutoThreshold(s.ECGautoThresh);
  Show(6, !s.ECGautoThresh);
  // Deselected and selected again, so that the shape's action fills boxes 2 to 5 and rebuilds
  // both commands once.
  const int shape = s.ECGshape;
  // The controls' writes run no handler, so the shape action is called directly, and ShapeChosen
  // does not test loading_ for this reason. A stored shape outside the enum selects no option and
  // rebuilds no command; only the boxes are filled.
  if (shape >= NegPeak && shape <= RisingEdge) {
    controls_.SelectShape(shape, false);
    controls_.SelectShape(shape, true);
    ShapeChosen(shape);
  } else {
    ShowSlopeBoxes();
  }
  loading_ = false;
}

void RdetectLogic::Unload() {
  state_.session.RdetectOpen = false;
  state_.session.MainToBack = true;
}

void RdetectLogic::FilterChosen(bool on) {
  if (loading_) return;
  filterOn_ = on;
  // Stored before Show, which reads the order back for box 0: switching on shows 16, switching off
  // stores 0 and shows "Off".
  state_.settings.ECGhpOrder = static_cast<std::int16_t>(on ? kFilterOnOrder : 0);
  Show(0, on);
  ModuleCommands::EncodeRDetectSetup(state_);
}

// Manual blanking shows its warning whatever the period is, while the automatic warning depends on
// the chosen eighths. The eighths setting is kept during manual blanking and applies again on
// return to automatic.
void RdetectLogic::BlankingChosen(bool automatic) {
  if (loading_) return;
  state_.settings.ECGautoRefrac = automatic;
  Show(1, !automatic);
  controls_.EnableEighths(automatic);
  if (automatic)
    ShowAutoWarning();
  else
    controls_.ShowWarnings(true, false);
  ModuleCommands::EncodeRDetectSetup(state_);
}

void RdetectLogic::ScrollChanged(int value) {
  if (loading_ || value < 1 || value > 7) return;
  Settings& s = state_.settings;
  s.ECGrefrac8ths = static_cast<std::int16_t>(value);
  controls_.ShowEighths(QLatin1String(EighthsCaptions[static_cast<std::size_t>(value)]));
  // The bar can also be moved under manual blanking. The value is then stored, but the manual
  // warning must stay as it is.
  if (s.ECGautoRefrac) ShowAutoWarning();
  ModuleCommands::EncodeRDetectSetup(state_);
}

void RdetectLogic::ThresholdChosen(bool automatic) {
  if (loading_) return;
  state_.settings.ECGautoThresh = automatic;
  Show(6, !automatic);
  Show(7, automatic);
  ModuleCommands::EncodeRDetectSetup(state_);
}

// Rebuilds both commands after the shape is stored. Unlike the other choices it also works during
// Load, which relies on it to fill boxes 2 to 5.
void RdetectLogic::ShapeChosen(int shape) {
  if (shape < NegPeak || shape > RisingEdge) return;
  state_.settings.ECGshape = static_cast<std::int16_t>(shape);
  ShowSlopeBoxes();
  ModuleCommands::EncodeRDetectSetup(state_);
  ModuleCommands::EncodeRDetectSamples(state_);
}

// Follows the text as it is typed, before Apply has judged it, so the label can show the duration
// of an entry that is later refused. A disabled box's "0" gives "0.0 ms".
void RdetectLogic::BoxTextChanged(int box, const QString& text) {
  if (box != 2 && box != 4) return;
  controls_.ShowSlopeLabel(box == 2 ? 0 : 1, SlopeMs(LeadingNumber(text)));
}

// Converts the entry to the setting's own unit, checks the range there, stores it and rebuilds the
// command. Text that is not a 16-bit number, a value out of range or an unknown box is refused,
// with settings and commands unchanged.
EntryResult RdetectLogic::Apply(int box, const QString& typed) {
  Settings& s = state_.settings;
  const std::optional<std::int16_t> typedValue = TypedInt16(typed);
  bool accepted = false;
  if (typedValue) {
    const int v = *typedValue;
    // A slope's samples: under the edge that uses this slope alone the other one gives way.
    const auto slope = [&](std::uint8_t& own, std::uint8_t& other, bool alone) {
      // With a peak shape the other slope is never shortened; the entry is refused instead. If one
      // slope holds all 31 samples, the other accepts nothing until the first is lowered.
      if (v < 1 || v > (alone ? kMaxSlopeSamples : kMaxSlopeSamples - other)) return false;
      // With 8 samples on the unused slope, an entry of 28 cuts that slope to 3, which keeps the
      // sum at 31. Its box needs no refresh, being disabled and showing "0" under this shape.
      if (alone && v + other > kMaxSlopeSamples)
        other = static_cast<std::uint8_t>(kMaxSlopeSamples - v);
      own = static_cast<std::uint8_t>(v);
      ModuleCommands::EncodeRDetectSamples(state_);
      return true;
    };
    const auto amplitude = [&](auto& setting, int low, int high, void (*encode)(MonitorState&)) {
      // The range is tested on the rounded count, so the stored value is within its limits however
      // the typed microvolts rounded.
      const int counts = UvToCounts(v);
      if (counts < low || counts > high) return false;
      setting = static_cast<std::remove_reference_t<decltype(setting)>>(counts);
      encode(state_);
      return true;
    };
    switch (box) {
    case 0:
      if (v == 0 || (v >= kMinOrder && v <= kMaxOrder)) {
        s.ECGhpOrder = static_cast<std::int16_t>(v);
        ModuleCommands::EncodeRDetectSetup(state_);
        accepted = true;
      }
      break;
    case 1: {
      const int counts = MsToCounts(v);
      if (counts >= 1 && counts <= kMaxBlanking) {
        s.ECGmanRefrac = static_cast<std::int16_t>(counts);
        ModuleCommands::EncodeEcgGate(state_);
        accepted = true;
      }
      break;
    }
    case 2:
      accepted = slope(s.ECGpSamples, s.ECGnSamples, s.ECGshape == RisingEdge);
      break;
    case 3:
      accepted = amplitude(s.ECGpMin, 1, kMaxSlopeMin, &ModuleCommands::EncodeRDetectSamples);
      break;
    case 4:
      accepted = slope(s.ECGnSamples, s.ECGpSamples, s.ECGshape == FallingEdge);
      break;
    case 5:
      accepted = amplitude(s.ECGnMin, 1, kMaxSlopeMin, &ModuleCommands::EncodeRDetectSamples);
      break;
    case 6:
      accepted = amplitude(s.ECGmanThresh, kMinThreshold, kMaxThreshold,
                           &ModuleCommands::EncodeRDetectSetup);
      break;
    case 7:
      accepted = amplitude(s.ECGmaxThresh, kMinThreshold, kMaxThreshold,
                           &ModuleCommands::EncodeRDetectSetup);
      break;
    default:
      break;
    }
  }
  // An accepted entry clears the red left by an earlier refusal.
  if (box == 2 || box == 4) controls_.SetSlopeLabelRed(box == 2 ? 0 : 1, !accepted);
  return accepted ? EntryResult::Accept() : EntryResult::Refuse();
}

// ---------------------------------------------------------------------------------------------
// The form

FormRdetectSetup::FormRdetectSetup(MonitorState& state, Sound& sound)
    : DetectionForm(state, sound, N::FormRdetectSetup, QStringLiteral("ECG:  R-Detect Setup"),
                    FormWidth, FormHeight),
      logic_(state, *this) {
  // Build comes first because Connect needs the widgets, and because setting the bar's range to
  // 1..7 moves its value off 0. With the signal already connected, that move would be stored as
  // the user's choice.
  Build();
  Connect();
}

FormRdetectSetup::~FormRdetectSetup() = default;

void FormRdetectSetup::Build() {
  const auto box = [this](QWidget* parent, int index, int left, int top, int width) {
    QLineEdit* edit = MakeBox(parent, IndexedName(N::boxEntry, index), left, top, width, BoxHeight);
    edit->setAlignment(Qt::AlignCenter);
    boxEntry[static_cast<std::size_t>(index)] = edit;
  };
  // Qt makes radio buttons with the same parent exclude one another, so each group of options
  // needs its own frame as parent.
  const auto option = [](QWidget* parent, const QString& name, int left, int top, int width,
                         const char* caption) {
    return MakeCaptioned<QRadioButton>(parent, name, left, top, width, Row, QLatin1String(caption));
  };

  QGroupBox* filter = MakeFrame(this, N::FrameECGhp, 120, 120, 2880, 1020, "High Pass Filter");
  OptionECGhpOn = option(filter, N::OptionECGhpOn, 120, 300, 900, "On");
  OptionECGhpOff = option(filter, N::OptionECGhpOff, 120, 630, 900, "Off");
  MakeLabel(filter, {}, 1260, 300, 1200, Row, QStringLiteral("Order"));
  box(filter, 0, 1260, 600, 900);

  QGroupBox* blanking =
      MakeFrame(this, N::FrameECGrefrac, 3120, 120, 3840, 1500, "R-Detect Blanking Period");
  OptionAutoECGrefrac = option(blanking, N::OptionAutoECGrefrac, 120, 300, 900, "Auto");
  HScrollECGrefrac8ths =
      MakePlaced<QScrollBar>(blanking, N::HScrollECGrefrac8ths, 1080, 300, 1440, Row);
  HScrollECGrefrac8ths->setOrientation(Qt::Horizontal);
  HScrollECGrefrac8ths->setRange(1, 7);
  HScrollECGrefrac8ths->setSingleStep(1);
  HScrollECGrefrac8ths->setPageStep(1);
  LabelECGrefrac8ths = MakeLabel(blanking, N::LabelECGrefrac8ths, 2640, 300, 1080, Row);
  LabelECGrefrac8ths->setFrameShape(QFrame::Box);
  LabelECGrefrac8ths->setAlignment(Qt::AlignCenter);
  MakeLabel(blanking, {}, 2640, 600, 1080, Row, QStringLiteral("R-R Period"));
  OptionManualECGrefrac = option(blanking, N::OptionManualECGrefrac, 120, 1020, 1080, "Manual");
  box(blanking, 1, 1230, 1005, 720);
  MakeLabel(blanking, {}, 2040, 1020, 1320, Row, QStringLiteral("milliseconds"));

  QGroupBox* shape =
      MakeFrame(this, N::FrameECGshape, 120, 1740, 6840, 1860, "Wave Feature Detection");
  const char* const shapes[] = {"Neg Peak", "Falling Edge", "Pos Peak", "Rising Edge"};
  // The index k is passed on as the RdetectLogic::Shape value, so the captions must stay in the
  // order of that enum.
  for (int k = 0; k < 4; ++k)
    OptionECGshape[static_cast<std::size_t>(k)] =
        option(shape, IndexedName(N::OptionECGshape, k), 120 + k * 1680, 300, 1560, shapes[k]);
  // One slope's row: the sample count goes in box samplesBox and the minimum in the next one,
  // giving boxes 2 and 3, then 4 and 5.
  const auto slopeRow = [&](int top, const char* caption, int samplesBox, const QString& msName) {
    MakeLabel(shape, {}, 120, top + 15, 1440, Row, QLatin1String(caption));
    box(shape, samplesBox, 1560, top, 480);
    MakeLabel(shape, {}, 2160, top + 15, 1020, Row, QStringLiteral("Samples ="));
    QLabel* ms = MakeLabel(shape, msName, 3180, top + 15, 960, Row);
    box(shape, samplesBox + 1, 4200, top, 600);
    MakeLabel(shape, {}, 4920, top + 15, 1320, Row, QStringLiteral("uV minimum"));
    return ms;
  };
  LabelECGpms = slopeRow(840, "Positive Slope:", 2, N::LabelECGpms);
  LabelECGnms = slopeRow(1320, "Negative Slope:", 4, N::LabelECGnms);

  QGroupBox* thresh =
      MakeFrame(this, N::FrameECGthresh, 120, 3720, 6840, 1080, "Detection Threshold");
  OptionECGautoThresh = option(thresh, N::OptionECGautoThresh, 120, 300, 1080, "Auto");
  OptionECGmanThresh = option(thresh, N::OptionECGmanThresh, 120, 660, 1080, "Manual");
  box(thresh, 6, 1320, 645, 720);
  MakeLabel(thresh, {}, 2160, 660, 600, Row, QStringLiteral("uV"));
  box(thresh, 7, 3240, 285, 720);
  MakeLabel(thresh, {}, 4080, 300, 1560, Row, QStringLiteral("uV Maximum"));

  // Both warnings occupy the same place on the form, which works because the logic never asks for
  // both at once.
  const auto warning = [this](const QString& name, const char* text) {
    QLabel* l = MakeLabel(this, name, 120, 4920, 6840, 600, QLatin1String(text));
    l->setWordWrap(true);
    SetFormColours(l, Bgr::Black, Bgr::LightYellow);
    l->hide();
    return l;
  };
  LabelRdtkManWarn =
      warning(N::LabelRdtkManWarn, "Warning:  Rate increases with Manual Blanking set "
                                   "close to R-R period may cause missed QRS detection.");
  LabelRdtkAutoWarn =
      warning(N::LabelRdtkAutoWarn, "Warning:  Auto Blanking > 3/8ths may prevent "
                                    "locking onto rate or tracking sudden rate changes.");

  // Bind is given no box number, while ShowBox writes by number, so the boxes are bound in the
  // order 0 to 7.
  for (int b = 0; b < RdetectLogic::kBoxes; ++b) {
    EntryRules r;
    r.takes = EntryRules::Digit;
    r.apply = [this, b](const QString& typed) { return logic_.Apply(b, typed); };
    r.shown = [this, b] { return logic_.Shown(b); };
    boxes_.Bind(boxEntry[static_cast<std::size_t>(b)], kTypedLength[static_cast<std::size_t>(b)],
                std::move(r));
  }
}

void FormRdetectSetup::Connect() {
  OnChosen(OptionECGhpOn, [this] { logic_.FilterChosen(true); });
  OnChosen(OptionECGhpOff, [this] { logic_.FilterChosen(false); });
  OnChosen(OptionAutoECGrefrac, [this] { logic_.BlankingChosen(true); });
  OnChosen(OptionManualECGrefrac, [this] { logic_.BlankingChosen(false); });
  OnChosen(OptionECGautoThresh, [this] { logic_.ThresholdChosen(true); });
  OnChosen(OptionECGmanThresh, [this] { logic_.ThresholdChosen(false); });
  for (int k = 0; k < 4; ++k)
    OnChosen(OptionECGshape[static_cast<std::size_t>(k)], [this, k] { logic_.ShapeChosen(k); });
  // The bar signals program writes as well as the user's; writing_ filters out those made by
  // ShowScroll.
  connect(HScrollECGrefrac8ths, &QScrollBar::valueChanged, this, [this](int value) {
    if (!writing_) logic_.ScrollChanged(value);
  });
  // There is deliberately no writing_ test here: the millisecond labels must follow the program's
  // writes too, or they would stay stale after Load or a change of shape.
  for (int b : {2, 4})
    connect(boxEntry[static_cast<std::size_t>(b)], &QLineEdit::textChanged, this,
            [this, b](const QString& text) { logic_.BoxTextChanged(b, text); });
}

bool FormRdetectSetup::Visible() const {
  return isVisible();
}

// Loads just once per opening. Calling it on a dialog that is already loaded shows the window
// again without rereading the settings or rebuilding commands.
void FormRdetectSetup::Show() {
  if (!loaded_) {
    ForgetEdits(RdetectLogic::kBoxes);
    // A refused slope entry's red went with the closed dialog.
    SetSlopeLabelRed(0, false);
    SetSlopeLabelRed(1, false);
    logic_.Load();
    loaded_ = true;
  }
  show();
}

void FormRdetectSetup::BringToFront() {
  raise();
  activateWindow();
}

void FormRdetectSetup::closeEvent(QCloseEvent* event) {
  event->accept();
  // A close without a load leaves the session flags alone, so Unload runs once for each Load.
  if (!loaded_) return;
  loaded_ = false;
  logic_.Unload();
}

void FormRdetectSetup::ShowBox(int box, const QString& text) {
  boxes_.Write(box, text);
}

void FormRdetectSetup::EnableBox(int box, bool enabled) {
  boxEntry[static_cast<std::size_t>(box)]->setEnabled(enabled);
}

void FormRdetectSetup::SelectFilter(bool on) {
  // Checking one option clears its partner in the same frame, so only the chosen one is written.
  // Writing marks the change as the program's own.
  Writing([&] { (on ? OptionECGhpOn : OptionECGhpOff)->setChecked(true); });
}

void FormRdetectSetup::SelectAutoBlanking(bool automatic) {
  Writing([&] { (automatic ? OptionAutoECGrefrac : OptionManualECGrefrac)->setChecked(true); });
}

void FormRdetectSetup::SelectAutoThreshold(bool automatic) {
  Writing([&] { (automatic ? OptionECGautoThresh : OptionECGmanThresh)->setChecked(true); });
}

void FormRdetectSetup::SelectShape(int shape, bool selected) {
  // An option of a group cannot be cleared alone; selecting it again is what counts.
  if (!selected) return;
  Writing([&] { OptionECGshape[static_cast<std::size_t>(shape)]->setChecked(true); });
}

void FormRdetectSetup::ShowScroll(int value) {
  Writing([&] { HScrollECGrefrac8ths->setValue(value); });
}

void FormRdetectSetup::ShowEighths(const QString& caption) {
  LabelECGrefrac8ths->setText(caption);
}

void FormRdetectSetup::EnableEighths(bool enabled) {
  LabelECGrefrac8ths->setEnabled(enabled);
}

void FormRdetectSetup::ShowWarnings(bool manual, bool automatic) {
  LabelRdtkManWarn->setVisible(manual);
  LabelRdtkAutoWarn->setVisible(automatic);
}

void FormRdetectSetup::ShowSlopeLabel(int row, const QString& text) {
  (row == 0 ? LabelECGpms : LabelECGnms)->setText(text);
}

void FormRdetectSetup::SetSlopeLabelRed(int row, bool red) {
  QLabel* label = row == 0 ? LabelECGpms : LabelECGnms;
  QPalette p = label->palette();
  // The normal colour is taken from the form's palette, since the label's own may already be red.
  p.setColor(QPalette::WindowText,
             red ? ToQColor(Bgr::Red) : palette().color(QPalette::WindowText));
  label->setPalette(p);
}
