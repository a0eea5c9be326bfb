/*
 * Runs the heater dialog: one of six temperature sources is shown at a time, and its setpoint,
 * mode and maximum heat are edited in the settings and sent to the module. HeaterLogic holds the
 * rules and the index of the source shown; FormHeater holds the widgets, passes their events to
 * the logic and carries out its Show calls. The two meet in the shared MonitorState, where a value
 * is stored before its command is encoded. InitHeatForm has to run at each opening, since it picks
 * the view and fills the widgets from the settings.
 */
#include "dialogs/heater/FormHeater.h"

#include "base/Format.h"
#include "dialogs/heater/HeaterNames.h"
#include "link/ModuleCommands.h"
#include "platform/Sound.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/Mouse.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdint>

namespace {

// Pointers to members, so that the same code can read and write the settings of whichever source
// shown_ selects.
struct HeatSource {
  const char* name;
  std::int16_t Settings::*setpoint;
  std::int16_t Settings::*mode;
  std::int16_t Settings::*max;
};

// The position is the source number: it is stored in HeatCtrlSource, selects the command in
// ModeCommand and SetpointCommand, and indexes ControllingCaptions. The orders must stay in step.
const HeatSource Sources[HeaterLogic::kSources] = {
    {"T1  Thermistor (ECG)", &Settings::HeatSetpointT1, &Settings::HeatModeT1,
     &Settings::HeatMaxT1},
    {"T2  Reserved", &Settings::HeatSetpointT2, &Settings::HeatModeT2, &Settings::HeatMaxT2},
    {"FO Temp 1", &Settings::HeatSetpointFOT1, &Settings::HeatModeFOT1, &Settings::HeatMaxFOT1},
    {"FO Temp 2", &Settings::HeatSetpointFOT2, &Settings::HeatModeFOT2, &Settings::HeatMaxFOT2},
    {"FO Temp 3", &Settings::HeatSetpointFOT3, &Settings::HeatModeFOT3, &Settings::HeatMaxFOT3},
    {"FO Temp 4", &Settings::HeatSetpointFOT4, &Settings::HeatModeFOT4, &Settings::HeatMaxFOT4},
};

const char* const ControllingCaptions[HeaterLogic::kSources] = {
    "T1 Thermistor Controls the Heater", "T2 Unavailable, Select Another Source",
    "FO Temp 1 Controls the Heater",     "FO Temp 2 Controls the Heater",
    "FO Temp 3 Controls the Heater",     "FO Temp 4 Controls the Heater"};

// Indexed by the stored mode. Mode 1 is the one the simple view stands for.
const char* const ModeCaptions[4] = {"On/Off Control", "On/Off with PWM Max Heat",
                                     "On, manually set PWM", "PID Control"};

// The items of the six temperatures the water-bed panel takes over.
constexpr int WaterBedItems[] = {2, 57, 33, 32, 31, 30};

// Setpoints are stored as 180 steps per degree C above 0 C, which equals 100 per degree F above 32
// F; 90 * 180 = 16200.
constexpr std::int16_t MaxSetpoint = 16200; // 90 C

// Twips.
constexpr int FormWidth = 6000;
constexpr int FormHeight = 2940;
constexpr int Row = 285;
constexpr int TslctTop[2] = {255, 345}; // a choice offered, the controlling source shown
// Four rows 300 apart end at 1160 + 900 + 285 = 2345, clear of the buttons at 2460.
constexpr int OptionTop = 1160;
constexpr int ScrollWidth = 2400;
// Left and top. In the simple view the percentage (2040 + 720 wide = 2760) stands beside the bar
// at 2790; in the advanced view it stands above the bar, right of the options, which end at 2940.
constexpr int SimpleScroll[2] = {2790, 1190};
constexpr int SimpleLabel[2] = {2040, 1190};
constexpr int AdvancedScroll[2] = {2970, 1880};
constexpr int AdvancedLabel[2] = {2970, 1580};
constexpr int ButtonTop = 2460;
constexpr int ButtonWidth = 1800;

constexpr BgrColour Orange = 0x0080FF;
constexpr BgrColour WindowBack = 0xFFFFFF;

// The setpoint box's edit shows its hint while it lasts.
class SetpointEntry : public EntryLineEdit {
public:
  SetpointEntry(QLineEdit* edit, EntryScheme& scheme, EntryRules rules, QLabel* hint)
      : EntryLineEdit(edit, scheme, std::move(rules)), hint_(hint) {}
  void SetLook(EntryLook look) override {
    EntryLineEdit::SetLook(look);
    hint_->setVisible(look == EntryLook::Editing);
  }

private:
  QLabel* hint_;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The logic

HeaterLogic::HeaterLogic(MonitorState& state, DialogSlots& dialogs, HeaterControls& controls)
    : state_(state), dialogs_(dialogs), controls_(controls) {}

// A stored source out of range reads as T1, so the result can index the tables. The setting itself
// is left as it is.
int HeaterLogic::Controlling() const {
  const int c = state_.settings.HeatCtrlSource;
  return c >= 0 && c < kSources ? c : 0;
}

// The scale does not start at zero: 0 gives 7/127, shown as 5.5%, and 30 gives 127/127, shown as
// 100.0%.
QString HeaterLogic::MaxHeatText(int value) {
  return FormatPicture(100.0 * (4 * value + 7) / 127, "##0.0") + QLatin1Char('%');
}

// A T1 change goes out in 0x97 too: the address first, then the tick switches to the heater.
void HeaterLogic::ModeCommand(int source) {
  using namespace ModuleCommands;
  // The encoders are handed only the state, so the mode or maximum must already be stored when
  // this runs.
  switch (source) {
  case 0:
    state_.settings.SendMonitorAddress = true;
    EncodeGateOptions(state_);
    EncodeHeatMode0(state_);
    break;
  case 2:
    EncodeHeatMode2(state_);
    break;
  case 3:
    EncodeHeatMode3(state_);
    break;
  case 4:
    EncodeHeatMode4(state_);
    break;
  case 5:
    EncodeHeatMode5(state_);
    break;
  default: // T2 has no heater command
    break;
  }
}

// As with ModeCommand, the setpoint must be stored first; source 1 sends nothing.
void HeaterLogic::SetpointCommand(int source) {
  using namespace ModuleCommands;
  switch (source) {
  case 0:
    state_.settings.SendMonitorAddress = true;
    EncodeGateOptions(state_);
    EncodeHeatSetpoint0(state_);
    break;
  case 2:
    EncodeHeatSetpoint2(state_);
    break;
  case 3:
    EncodeHeatSetpoint3(state_);
    break;
  case 4:
    EncodeHeatSetpoint4(state_);
    break;
  case 5:
    EncodeHeatSetpoint5(state_);
    break;
  default:
    break;
  }
}

// The simple view is chosen only if all six modes are 1. This is decided before ShowHeat can lower
// a mode, so a PID setting lowered to 1 during this opening still brings up the advanced view.
void HeaterLogic::InitHeatForm() {
  simple_ = true;
  for (const HeatSource& s : Sources)
    simple_ = simple_ && state_.settings.*s.mode == 1;
  controls_.ShowView(simple_);
  shown_ = Controlling();
  ShowHeat();
}

QString HeaterLogic::SetpointText() const {
  const std::int16_t t = state_.settings.*Sources[shown_].setpoint;
  // A stored 6660 shows as 37.0 in Celsius and as 98.6 in Fahrenheit.
  return FormatPicture(state_.settings.TempCelsius ? t / 180.0 : t / 100.0 + 32, "##0.0");
}

// Redraws everything for the source shown. This is more than display: once the revision is known,
// or for an FO source, the mode goes through OptionHeatMode_Click, which stores it and sends it if
// the source is the controlling one.
void HeaterLogic::ShowHeat() {
  Settings& s = state_.settings;
  const HeatSource& source = Sources[shown_];
  controls_.ShowControlling(shown_ == Controlling());
  controls_.ShowCtrlTemp(QLatin1String(ControllingCaptions[Controlling()]));
  controls_.ShowSourceName(QLatin1String(source.name));
  const int revision = state_.slow.SlowValue[68];
  int mode = s.*source.mode;
  // T1 and T2 modes the module cannot run are lowered; before the module has reported its
  // revision nothing is lowered, stored or sent, so an early opening keeps a PID setting.
  const bool lowered = shown_ <= 1;
  const bool unknown = lowered && revision == 0;
  if (lowered && !unknown) {
    // A stored mode 3 becomes 1 at revision 27, becomes 2 at revision 28 and stays 3 from revision
    // 29 on.
    if (revision < 28 && mode > 1) mode = 1;
    if (revision < 29 && mode > 2) mode = 2;
  }
  controls_.ShowSetpoint(SetpointText(), s.TempCelsius ? QStringLiteral("C") : QStringLiteral("F"));
  controls_.ShowMode(mode);
  controls_.ShowModesAllowed(revision > 27, revision > 28);
  // The maximum heat controls follow the same rule as in OptionHeatMode_Click, but without its
  // store and command.
  if (unknown)
    controls_.EnableMaxHeat(mode == 1 || mode == 2);
  else
    OptionHeatMode_Click(mode);
  const int max = s.*source.max;
  // Moving the bar runs HScrollMaxHeat_Change, which writes to the source in shown_; shown_ must
  // therefore be set before this method is called.
  controls_.ShowMaxHeat(max);
  // Needed besides the bar's own signal, which does not come when the bar already stands at this
  // value.
  controls_.ShowMaxHeatText(MaxHeatText(max));
}

// Button 1 steps forward and button 2 back, both wrapping. Adding kSources - 1 instead of
// subtracting 1 keeps the remainder from going negative: from source 0 back is 5 % 6 = 5.
void HeaterLogic::LabelTempSelect_MouseDown(int button) {
  if (button == 1)
    shown_ = (shown_ + 1) % kSources;
  else if (button == 2)
    shown_ = (shown_ + kSources - 1) % kSources;
  else
    return;
  ShowHeat();
}

void HeaterLogic::cmdTempSelect_Click() {
  // The focus leaves the button first, because ShowControlling(true) hides it.
  controls_.FocusDummy();
  if (shown_ == Controlling()) return;
  // Stored ahead of the encoders below, which learn the new source from the state.
  state_.settings.HeatCtrlSource = static_cast<std::int16_t>(shown_);
  controls_.ShowControlling(true);
  controls_.ShowCtrlTemp(QLatin1String(ControllingCaptions[shown_]));
  // Every mode command again, so that only the new source carries the controlling flag.
  using namespace ModuleCommands;
  EncodeHeatMode2(state_);
  EncodeHeatMode3(state_);
  EncodeHeatMode4(state_);
  EncodeHeatMode5(state_);
  EncodeHeatMode0(state_);
}

// Reached from the operator's click and from ShowHeat. A stored mode outside 0 to 3 is neither
// kept as a new value nor sent. For a source that is not controlling the mode is only stored;
// cmdTempSelect_Click sends it once that source is selected.
void HeaterLogic::OptionHeatMode_Click(int index) {
  if (index < 0 || index > 3) return;
  controls_.EnableMaxHeat(index == 1 || index == 2);
  state_.settings.*Sources[shown_].mode = static_cast<std::int16_t>(index);
  if (shown_ == Controlling()) ModeCommand(shown_);
}

// The maximum goes out with the mode command, and unlike a mode change it does so even when the
// source shown is not the controlling one.
void HeaterLogic::HScrollMaxHeat_Change(int value) {
  controls_.ShowMaxHeatText(MaxHeatText(value));
  state_.settings.*Sources[shown_].max = static_cast<std::int16_t>(value);
  ModeCommand(shown_);
}

void HeaterLogic::cmdHeatAdvanced_Click() {
  controls_.FocusDummy();
  // Going to the advanced view changes no setting, since the modes are all valid there as they
  // stand.
  if (simple_) {
    simple_ = false;
    controls_.ShowView(false);
    return;
  }
  // The way back is not symmetrical: every source is forced to mode 1 and the commands are sent
  // again, so modes chosen in the advanced view are lost.
  simple_ = true;
  controls_.ShowView(true);
  Settings& s = state_.settings;
  for (const HeatSource& source : Sources)
    s.*source.mode = 1;
  using namespace ModuleCommands;
  s.SendMonitorAddress = true;
  EncodeGateOptions(state_);
  EncodeHeatMode0(state_);
  EncodeHeatMode2(state_);
  EncodeHeatMode3(state_);
  EncodeHeatMode4(state_);
  EncodeHeatMode5(state_);
  ShowHeat();
}

void HeaterLogic::cmdVRD_Click() {
  controls_.FocusDummy();
  // The button's enabled state dates from the last InitHeatForm; this test is what protects the
  // uses of the slot below.
  if (!dialogs_.Vrd.Registered()) return;
  dialogs_.Vrd->FormVRDinit();
  controls_.HideDialog();
  for (int item : WaterBedItems)
    state_.slow.SlowRawWord[item] = -1;
  dialogs_.Vrd->BringToFront();
  // Set here as well because HideDialog hides the window without passing through closeEvent.
  state_.session.MainToBack = true;
}

// A value out of range is not refused: it is replaced by the nearer limit, stored and sent, with a
// beep. The limits are the same in both units, as 194 F is (194 - 32) * 100 = 16200. The box is
// rewritten from the stored value, so the operator sees what was really taken.
EntryResult HeaterLogic::ApplyHeaterSetpoint(const QString& typed) {
  Settings& s = state_.settings;
  const auto v = static_cast<float>(LeadingNumber(typed));
  const float low = s.TempCelsius ? 0.0f : 32.0f;
  const float high = s.TempCelsius ? 90.0f : 194.0f;
  // Stays 0 for an entry below the range, which is 0 C or 32 F.
  std::int16_t t = 0;
  bool beep = false;
  if (v < low) {
    beep = true;
  } else if (v > high) {
    t = MaxSetpoint;
    beep = true;
  } else {
    // Rounded, not cut: 98.6 has no exact float, and (98.6 - 32) * 100 could otherwise end as 6659
    // instead of 6660.
    t = static_cast<std::int16_t>(RoundHalfEven(s.TempCelsius ? v * 180.0f : (v - 32.0f) * 100.0f));
  }
  s.*Sources[shown_].setpoint = t;
  SetpointCommand(shown_);
  return EntryResult::Rewrite(SetpointText(), beep);
}

// ---------------------------------------------------------------------------------------------
// The form

FormHeater::FormHeater(MonitorState& state, Sound& sound, DialogSlots& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(dialogs), logic_(state, dialogs, *this),
      entries_([&state, &sound] { sound.Play(state.session.ErrBeepFile); }) {
  namespace N = HeaterNames;
  setObjectName(N::FormHeater);
  setWindowTitle(QStringLiteral("Heater Control Temperature Setpoint"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  // Freezes the size just set by PlaceTwips, so it has to follow that call.
  setFixedSize(size());
  SetFormColours(this, 0x000000, Orange);

  QFont bold = font();
  bold.setBold(true);
  LabelHeatCtrlTemp = MakeLabel(this, N::LabelHeatCtrlTemp, 120, 60, FormWidth - 240, Row);
  LabelHeatCtrlTemp->setFont(bold);
  LabelHeatCtrlTemp->setAlignment(Qt::AlignCenter);

  LabelTempSelect = MakeLabel(this, N::LabelTempSelect, 2340, 420, 2100, Row + 30);
  LabelTempSelect->setFrameShape(QFrame::Box);
  LabelTempSelect->setAlignment(Qt::AlignCenter);
  SetFormColours(LabelTempSelect, 0x000000, WindowBack);
  OnPress(LabelTempSelect, [this](int button) { logic_.LabelTempSelect_MouseDown(button); });
  LabelTslct = MakeLabel(this, N::LabelTslct, 120, TslctTop[1], 2200, Row,
                         QStringLiteral("Scroll by Right/Left Click"));
  cmdTempSelect = MakeButton(this, N::cmdTempSelect, 120, 540, 1860, Row + 30,
                             QStringLiteral("Select Control Temp."));
  connect(cmdTempSelect, &QPushButton::clicked, this, [this] { logic_.cmdTempSelect_Click(); });

  BoxHeatTemp = MakeBox(this, N::BoxHeatTemp, 4500, 420, 780, Row + 30, QStringLiteral("0.0"));
  BoxHeatTemp->setAlignment(Qt::AlignCenter);
  MakeLabel(this, {}, 5310, 360, 120, Row, QStringLiteral("o"));
  LabelHeatTempCF = MakeLabel(this, N::LabelHeatTempCF, 5430, 420, 300, Row, QStringLiteral("C"));
  LabelHeatSend =
      MakeLabel(this, N::LabelHeatSend, 120, 840, FormWidth - 240, Row,
                QStringLiteral("  Key ENTER to send new value.      Key ESC (escape) to cancel."));
  LabelHeatSend->hide();

  EntryRules rules;
  rules.takes = EntryRules::DigitOrPoint;
  rules.apply = [this](const QString& typed) { return logic_.ApplyHeaterSetpoint(typed); };
  rules.shown = [this] { return logic_.SetpointText(); };
  BoxHeatTemp->setMaxLength(5);
  // Made after LabelHeatSend, whose pointer it keeps for the hint.
  setpoint_ =
      std::make_unique<SetpointEntry>(BoxHeatTemp, entries_, std::move(rules), LabelHeatSend);

  // m is at once the widget's index, its caption's index and the mode value handed to the logic.
  for (int m = 0; m < 4; ++m) {
    OptionHeatMode[m] =
        MakeCaptioned<QRadioButton>(this, IndexedName(N::OptionHeatMode, m), 120,
                                    OptionTop + m * 300, 2820, Row, QLatin1String(ModeCaptions[m]));
    // The clicked signal does not fire on setChecked, so ShowMode can set an option without
    // running the logic again.
    connect(OptionHeatMode[m], &QRadioButton::clicked, this,
            [this, m] { logic_.OptionHeatMode_Click(m); });
  }
  // Above the percentage and the bar: beside them the caption would not fit.
  LabelMax_Heat = MakeLabel(this, N::LabelMax_Heat, SimpleLabel[0], SimpleLabel[1] - Row - 15, 2400,
                            Row, QStringLiteral("Maximum Heat Output"));
  HScrollMaxHeat = MakePlaced<QScrollBar>(this, N::HScrollMaxHeat, SimpleScroll[0], SimpleScroll[1],
                                          ScrollWidth, Row);
  HScrollMaxHeat->setOrientation(Qt::Horizontal);
  HScrollMaxHeat->setRange(0, HeaterLogic::kMaxHeat);
  // valueChanged, in contrast, reports the operator's moves and ShowMaxHeat's setValue alike.
  connect(HScrollMaxHeat, &QScrollBar::valueChanged, this,
          [this](int v) { logic_.HScrollMaxHeat_Change(v); });
  // Starts with the text for 0, the bar's first position.
  LabelMaxHeat = MakeLabel(this, N::LabelMaxHeat, SimpleLabel[0], SimpleLabel[1], 720, Row,
                           HeaterLogic::MaxHeatText(0));
  PicSimpleHeaterMsg = MakeLabel(this, N::PicSimpleHeaterMsg, 120, 1560, FormWidth - 240, 780,
                                 QStringLiteral("The heater runs On/Off with its PWM limited to "
                                                "the maximum heat output above.  Advanced "
                                                "offers the other heating modes."));
  PicSimpleHeaterMsg->setWordWrap(true);
  PicSimpleHeaterMsg->setFrameShape(QFrame::Box);

  cmdHeatAdvanced = MakeButton(this, N::cmdHeatAdvanced, 120, ButtonTop, ButtonWidth, 360,
                               QStringLiteral("Advanced"));
  cmdVRD =
      MakeButton(this, N::cmdVRD, 2100, ButtonTop, ButtonWidth, 360, QStringLiteral("Water Bed"));
  cmdHeatClose =
      MakeButton(this, N::cmdHeatClose, 4080, ButtonTop, ButtonWidth, 360, QStringLiteral("Hide"));
  // A tiny button behind its siblings that only serves to take the focus away from the button just
  // clicked.
  cmdHeatDummy = MakeButton(this, N::cmdHeatDummy, 0, 0, 15, 15, {});
  cmdHeatDummy->lower();
  connect(cmdHeatAdvanced, &QPushButton::clicked, this, [this] { logic_.cmdHeatAdvanced_Click(); });
  connect(cmdVRD, &QPushButton::clicked, this, [this] { logic_.cmdVRD_Click(); });
  // The Hide button takes the same way out as the window's own close control, through closeEvent.
  connect(cmdHeatClose, &QPushButton::clicked, this, [this] { close(); });
}

FormHeater::~FormHeater() = default;

void FormHeater::InitHeatForm() {
  // Looked up at each opening, as the water-bed dialog may be registered after this form is built.
  cmdVRD->setEnabled(dialogs_.Vrd.Registered());
  logic_.InitHeatForm();
  Show();
}

void FormHeater::Show() {
  show();
}

void FormHeater::BringToFront() {
  raise();
  activateWindow();
}

void FormHeater::closeEvent(QCloseEvent* event) {
  event->accept();
  HideDialog();
  state_.session.MainToBack = true;
}

void FormHeater::HideDialog() {
  // An edit left open ends with the dialog.
  if (entries_.EntryEditing()) setpoint_->Box().FocusLost();
  hide();
}

void FormHeater::ShowCtrlTemp(const QString& caption) {
  LabelHeatCtrlTemp->setText(caption);
}

void FormHeater::ShowSourceName(const QString& name) {
  LabelTempSelect->setText(name);
}

void FormHeater::ShowControlling(bool controlling) {
  SetFormColours(LabelTempSelect, 0x000000, controlling ? WindowBack : Bgr::LightYellow);
  cmdTempSelect->setVisible(!controlling);
  // With the button visible the hint moves up to 255 and ends at 255 + 285 = 540, exactly where
  // the button begins; without it the hint can sit lower.
  MoveTwips(LabelTslct, 120, TslctTop[controlling ? 1 : 0]);
}

void FormHeater::ShowSetpoint(const QString& text, const QString& unit) {
  LabelHeatTempCF->setText(unit);
  setpoint_->Box().FocusLost(); // the edit ended, the idle look
  setpoint_->Write(text);
}

void FormHeater::ShowMode(int mode) {
  // Any other mode leaves the options as they were.
  if (mode >= 0 && mode < 4) OptionHeatMode[mode]->setChecked(true);
}

void FormHeater::ShowModesAllowed(bool mode2, bool mode3) {
  // Kept so that ShowView can work out the visible options again without asking for the revision.
  mode2_ = mode2;
  mode3_ = mode3;
  ShowOptions();
}

// The simple view hides every option; the advanced one those the module can run.
void FormHeater::ShowOptions() {
  OptionHeatMode[0]->setVisible(!simpleView_);
  OptionHeatMode[1]->setVisible(!simpleView_);
  OptionHeatMode[2]->setVisible(!simpleView_ && mode2_);
  OptionHeatMode[3]->setVisible(!simpleView_ && mode3_);
}

void FormHeater::EnableMaxHeat(bool enabled) {
  LabelMaxHeat->setEnabled(enabled);
  HScrollMaxHeat->setEnabled(enabled);
}

void FormHeater::ShowMaxHeat(int value) {
  // The bar limits the value to its range; if that moves it, the limited value is what reaches the
  // logic.
  HScrollMaxHeat->setValue(value);
}

void FormHeater::ShowMaxHeatText(const QString& text) {
  LabelMaxHeat->setText(text);
}

void FormHeater::ShowView(bool simple) {
  simpleView_ = simple;
  PicSimpleHeaterMsg->setVisible(simple);
  LabelMax_Heat->setVisible(simple);
  const int* scroll = simple ? SimpleScroll : AdvancedScroll;
  const int* label = simple ? SimpleLabel : AdvancedLabel;
  MoveTwips(HScrollMaxHeat, scroll[0], scroll[1]);
  MoveTwips(LabelMaxHeat, label[0], label[1]);
  cmdHeatAdvanced->setText(simple ? QStringLiteral("Advanced") : QStringLiteral("Simple"));
  // Must come after simpleView_ is set, because the visibility of the options depends on it.
  ShowOptions();
}

void FormHeater::FocusDummy() {
  cmdHeatDummy->setFocus();
}
