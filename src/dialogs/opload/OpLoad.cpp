/*
 * Lets the operator enter two gage factors per sensor and assign each sensor to an IBP channel,
 * writing both straight into the settings. Box edits reach FactorChanged, which stores the factor
 * and drops the sensor's assignment; option clicks reach OptionChosen, which moves the assignment
 * and rebuilds the channel's commands. The logic keeps a sensor on at most one channel and updates
 * the option groups through ShowOption. Load replays the stored assignments through OptionChosen,
 * so opening the dialog rebuilds those commands too.
 */
#include "dialogs/opload/OpLoad.h"

#include "base/Format.h"
#include "dialogs/opload/OpLoadNames.h"
#include "link/ModuleCommands.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace {

// Twips of the form and its rows.
constexpr int FormWidth = 7320;
constexpr int FormHeight = 3360;
constexpr int Row = 285;
constexpr int FirstSensorRow = 1080;
// Four rows from 1080 end at 1080 + 4 * 540 = 3240, which leaves 120 twips of the form's height
// below them.
constexpr int SensorRowHeight = 540;
constexpr int GF1Left = 1200;
constexpr int GF2Left = 2040;
constexpr int BoxWidth = 720;
constexpr int GroupLeft = 2940;
constexpr int OptionWidth = 1020;

constexpr int kMaxTyped = 4;

const char* const OptionCaptions[] = {"None", "IBP1", "IBP2", "IBP3"};

// Entry c - 1 is the setting that holds the sensor number plugged into channel c; 0 means no
// sensor.
constexpr std::int16_t Settings::*ChannelVariables[] = {
    &Settings::IBP1Sensor, &Settings::IBP2Sensor, &Settings::IBP3Sensor};
// Rows are sensors and columns GF1 and GF2, both counted from 0 here but from 1 in the calls.
constexpr std::int16_t Settings::*FactorVariables[][2] = {
    {&Settings::Sensor1GF1, &Settings::Sensor1GF2},
    {&Settings::Sensor2GF1, &Settings::Sensor2GF2},
    {&Settings::Sensor3GF1, &Settings::Sensor3GF2},
    {&Settings::Sensor4GF1, &Settings::Sensor4GF2}};

// Typing stops at four characters; the program's own writes (a factor from a setup) may be
// longer, which a line edit's own limit would cut.
class TypedLength : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return input.size() > kMaxTyped ? Invalid : Acceptable;
  }
};

std::int16_t StoredFactor(const QString& text) {
  const std::int32_t n = RoundHalfEven(LeadingNumber(text));
  // Clamped before the cast because the setting has 16 bits: 40000 is stored as 32767, where the
  // bare cast would give -25536.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      n, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

OpLoadLogic::OpLoadLogic(MonitorState& state, OpLoadControls& controls)
    : state_(state), controls_(controls) {}

// Returns the setting itself, so assigning to the result changes the setup. The channel is not
// checked here; callers must pass 1 to 3.
std::int16_t& OpLoadLogic::ChannelSensor(int channel) {
  return state_.settings.*ChannelVariables[channel - 1];
}

// Sensor 1 to 4 and factor 1 or 2 must already hold, as they index the table unchecked.
std::int16_t& OpLoadLogic::Factor(int sensor, int factor) {
  return state_.settings.*FactorVariables[sensor - 1][factor - 1];
}

void OpLoadLogic::Load() {
  // Filling a box raises its textChanged, and without this flag FactorChanged would unassign the
  // sensors before the loop below reads them.
  filling_ = true;
  for (int k = 1; k <= kSensors; ++k)
    for (int f = 1; f <= 2; ++f)
      controls_.ShowFactor(k, f, QString::number(Factor(k, f)));
  filling_ = false;
  for (int k = 1; k <= kSensors; ++k)
    controls_.ShowOption(k, 0);
  for (int c = 1; c <= kChannels; ++c) {
    // Read afresh on each pass, because OptionChosen may have cleared a later channel. If channels
    // 1 and 2 both name sensor 3, channel 1 keeps it and channel 2 then reads 0 and is skipped.
    const int k = ChannelSensor(c);
    if (k < 1 || k > kSensors) continue;
    controls_.ShowOption(k, c);
    OptionChosen(k, c);
  }
}

void OpLoadLogic::FactorChanged(int sensor, int factor, const QString& text) {
  if (filling_ || sensor < 1 || sensor > kSensors) return;
  Factor(sensor, factor) = StoredFactor(text);
  // The group falls back to "None" along with the assignment, so the operator has to pick the
  // channel again to send the new factor.
  controls_.ShowOption(sensor, 0);
  Unassign(sensor);
}

void OpLoadLogic::OptionChosen(int sensor, int option) {
  if (sensor < 1 || sensor > kSensors || option < 0 || option > kChannels) return;
  if (option == 0) {
    Unassign(sensor);
    return;
  }
  // With sensor 1 on IBP1 and sensor 2 on IBP2, choosing IBP2 for sensor 1 sets sensor 2 to
  // "None", clears IBP1 and puts sensor 1 on IBP2. Only IBP2's commands are rebuilt.
  const int holder = ChannelSensor(option);
  if (holder >= 1 && holder <= kSensors && holder != sensor) {
    controls_.ShowOption(holder, 0);
    Unassign(holder);
  }
  // The sensor leaves the channel its group showed before; that channel's commands keep what
  // they carried, as after "None".
  for (int c = 1; c <= kChannels; ++c)
    if (c != option && ChannelSensor(c) == sensor) ChannelSensor(c) = 0;
  // Must come before Encode, which passes on nothing but the state and so needs the new assignment
  // in it.
  ChannelSensor(option) = static_cast<std::int16_t>(sensor);
  Encode(option);
}

void OpLoadLogic::Unassign(int sensor) {
  for (int c = 1; c <= kChannels; ++c)
    if (ChannelSensor(c) == sensor) ChannelSensor(c) = 0;
}

void OpLoadLogic::Encode(int channel) {
  using namespace ModuleCommands;
  switch (channel) {
  case 1:
    EncodeIbp1GageFactor1(state_);
    EncodeIbp1GageFactor2(state_);
    break;
  case 2:
    EncodeIbp2GageFactor1(state_);
    EncodeIbp2GageFactor2(state_);
    break;
  // Channel 3, as the callers pass only 1 to 3.
  default:
    EncodeIbp3GageFactor1(state_);
    EncodeIbp3GageFactor2(state_);
    break;
  }
}

OpLoad::OpLoad(MonitorState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), logic_(state, *this) {
  setObjectName(QStringLiteral("OpLoad"));
  setWindowTitle(QStringLiteral("Calvenor F O Pressure Gage Factor Loader"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());

  const auto Caption = [this](const QString& text, int left, int top, int width) {
    return MakeLabel(this, {}, left, top, width, Row, text);
  };
  MakeLabel(this, OpLoadNames::LabelInstruction, 120, 120, FormWidth - 240, 2 * Row + 60,
            QStringLiteral("Mark sensor with ID (1 - 4).  Enter gage factors for that sensor.  "
                           "Then select the IBP channel the sensor is using. "))
      ->setWordWrap(true);

  const int headings = FirstSensorRow - Row - 60;
  Caption(QStringLiteral("Sensor ID"), 120, headings, GF1Left - 180);
  Caption(QStringLiteral("GF1"), GF1Left, headings, BoxWidth);
  Caption(QStringLiteral("GF2"), GF2Left, headings, BoxWidth);

  for (int i = 0; i < OpLoadLogic::kSensors; ++i) {
    const int sensor = i + 1;
    const int top = FirstSensorRow + i * SensorRowHeight;
    Caption(QString::number(sensor), 480, top + 90, 360);

    const auto box = [this, i, top](QLatin1String name, int left) {
      // The starting text is set before textChanged is connected, so it is never stored as a
      // factor.
      QLineEdit* edit = MakeBox(this, IndexedName(name, i), left, top + 60, BoxWidth, Row + 30,
                                QStringLiteral("1000"));
      // The box is the validator's parent and deletes it.
      edit->setValidator(new TypedLength(edit));
      return edit;
    };
    TextGF1[i] = box(OpLoadNames::TextGF1, GF1Left);
    TextGF2[i] = box(OpLoadNames::TextGF2, GF2Left);
    // The sensor number is captured by value, since the loop's variable is gone when the signal
    // arrives.
    connect(TextGF1[i], &QLineEdit::textChanged, this,
            [this, sensor](const QString& text) { logic_.FactorChanged(sensor, 1, text); });
    connect(TextGF2[i], &QLineEdit::textChanged, this,
            [this, sensor](const QString& text) { logic_.FactorChanged(sensor, 2, text); });

    // Each group is its own frame, so its options exclude each other and no other group's.
    auto* frame = MakePlaced<QGroupBox>(this, OpLoadNames::FrameOpSens[i], GroupLeft, top,
                                        FormWidth - GroupLeft - 120, SensorRowHeight - 60);
    for (int option = 0; option <= OpLoadLogic::kChannels; ++option) {
      auto* b = MakePlaced<QRadioButton>(frame, IndexedName(OpLoadNames::OpSens[i], option),
                                         120 + option * OptionWidth, 90, OptionWidth - 60, Row);
      b->setText(QLatin1String(OptionCaptions[option]));
      // clicked, not toggled: choosing the option already shown still runs its choice, and the
      // program's own selections run none.
      connect(b, &QRadioButton::clicked, this,
              [this, sensor, option] { logic_.OptionChosen(sensor, option); });
      OpSens[i][option] = b;
    }
    // Shows "None" until the first load; the assignments in the settings stay as they are.
    OpSens[i][0]->setChecked(true);
  }
}

OpLoad::~OpLoad() = default;

void OpLoad::ShowOpLoad() {
  // An open dialog is only raised, so asking for it again does not refill the boxes or rebuild
  // commands.
  if (!loaded_) {
    logic_.Load();
    loaded_ = true;
  }
  show();
  raise();
  activateWindow();
}

void OpLoad::closeEvent(QCloseEvent* event) {
  event->accept();
  loaded_ = false;
  state_.session.MainToBack = true;
}

void OpLoad::ShowFactor(int sensor, int factor, const QString& text) {
  (factor == 2 ? TextGF2 : TextGF1)[sensor - 1]->setText(text);
}

void OpLoad::ShowOption(int sensor, int option) {
  // Checking one button clears the others in its frame, and as no click is raised the logic must
  // make the matching assignment itself.
  OpSens[sensor - 1][option]->setChecked(true);
}
