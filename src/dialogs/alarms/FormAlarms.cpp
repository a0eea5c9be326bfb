/*
 * Moves alarm limits, enables and source choices between the settings and the dialog, and shows
 * the running silence. Button clicks reach AlarmsLogic through cmdAlmSet_Click, and the logic
 * answers through AlarmsControls, which FormAlarms implements over its widgets. Control indices
 * tie the two together: the member tables, the form's arrays and the loops must keep the same
 * order. Typed limits reach the settings only through Apply, while Quick Set and All Off write
 * them at once. The silence itself lives in Alarms, and the form polls its bar by revision number
 * while shown.
 */
#include "dialogs/alarms/FormAlarms.h"

#include "base/Format.h"
#include "dialogs/alarms/AlarmsNames.h"
#include "link/Alarms.h"
#include "platform/Sound.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>

namespace {

// The limits in box order: heart rate, SpO2, respiration, temperature, high before low.
constexpr std::int16_t Settings::*BoxVariables[AlarmsLogic::kBoxes] = {
    &Settings::AlmHRHigh,   &Settings::AlmHRLow,   &Settings::AlmSpO2High, &Settings::AlmSpO2Low,
    &Settings::AlmRespHigh, &Settings::AlmRespLow, &Settings::AlmTempHigh, &Settings::AlmTempLow};

// Indexed like CheckAlarms: 0 to 7 are the enables in box order, 8 to 11 the FOT sources, and 12
// is T1. FillForm and TakeControls pair variable and control by this index alone.
constexpr bool Settings::*CheckVariables[AlarmsLogic::kChecks] = {
    &Settings::AlmHRHighOn,    &Settings::AlmHRLowOn,     &Settings::AlmSpO2HighOn,
    &Settings::AlmSpO2LowOn,   &Settings::AlmRespHighOn,  &Settings::AlmRespLowOn,
    &Settings::AlmTempHighOn,  &Settings::AlmTempLowOn,   &Settings::AlmTempSrcFOT1,
    &Settings::AlmTempSrcFOT2, &Settings::AlmTempSrcFOT3, &Settings::AlmTempSrcFOT4,
    &Settings::AlmTempSrcT1};

// Options 0 and 1 are the heart rate's sources, 2 and 3 the respiration's.
constexpr bool Settings::*OptionVariables[AlarmsLogic::kOptions] = {
    &Settings::AlmHRSrcECG, &Settings::AlmHRSrcPOX, &Settings::AlmRespSrcMavo,
    &Settings::AlmRespSrcZilra};

// The leading entries of CheckVariables that are enables; AllOff stops here and so leaves the
// sources alone.
constexpr int kEnables = 8;
// Pair p owns boxes 2p and 2p + 1, so the temperature has boxes 6 and 7.
constexpr int kTempPair = 3;

// Apply's bounds and messages of one pair.
struct PairRules {
  // The high limit is tested against upper only, and the low limit against lower only.
  int upper, lower;
  const char* notGreater;
  const char* highBound;
  const char* lowBound;
};

// Indexed by pair. Temperature has no row because its bounds depend on the unit. The bound
// messages end in a space, as Apply appends the number.
const PairRules RatePairs[3] = {
    {650, 60, "High Heart Rate must be greater than Low Heart Rate.",
     "High Heart Rate may not be greater than ", "Low Heart Rate may not be less than "},
    {100, 30, "High SpO2 must be greater than Low SpO2.", "High SpO2 may not be greater than ",
     "Low SpO2 may not be less than "},
    {350, 20, "High Resp Rate must be greater than Low Resp Rate.",
     "High Resp Rate may not be greater than ", "Low Resp Rate may not be less than "},
};
const char* const TempNotGreater = "High Temperature T1 must be greater than Low Temperature T1.";
const char* const TempHighBound = "High Temperature T1 may not be greater than ";
const char* const TempLowBound = "Low Temperature T1 may not be less than ";

// The items whose next arrival is tested anew after a change of the limits.
constexpr int RefreshedItems[] = {5, 46, 7, 2, 52, 51, 33};

// A reading, or 0 when outside its valid range.
int Valid(int value, int low, int high) {
  // Zero can stand for "no reading" because the ranges passed in all start above zero. With the
  // range 30 to 100, 97 stays 97 and 20 becomes 0.
  return value >= low && value <= high ? value : 0;
}

// The first reading, unless it is not valid or the second source alone is chosen and valid.
int Chosen(int first, int second, bool firstSource, bool secondSource) {
  // With readings 720 and 800, the second source alone gives 800, and both or neither give 720. A
  // first reading of 0 gives the second whatever the sources are, and that may be 0 too.
  if (first == 0 || (!firstSource && secondSource && second != 0)) return second;
  return first;
}

// r x percent / 100 to the nearest integer, an exact half to even.
std::int16_t Scaled(int r, int percent) {
  // A reading of 720 gives 756 at 105 percent and 684 at 95. The largest rate accepted, 650, gives
  // 682.5 and so 682, well within 16 bits.
  return static_cast<std::int16_t>(RoundHalfEven(static_cast<double>(r) * percent / 100.0));
}

// Shown at construction and put back on closing, so a reopened dialog does not start with an old
// result.
const char* const FirstMessage = "Use Check Boxes to Enable High/Low Alarms,  Select Sources.";

// Twips.
constexpr int FormWidth = 6000;
constexpr int FormHeight = 7920;
constexpr int FrameLeft = 120;
constexpr int FrameWidth = 5760;
constexpr int FrameHeight = 1320;
// Each frame starts 1380 below the last: its height of 1320 and a gap of 60.
constexpr int FrameTop[4] = {540, 1920, 3300, 4680};
constexpr int RowTop[2] = {420, 840};
constexpr int Row = 315;
constexpr int BoxLeft = 840;
constexpr int UnitLeft = 1740;
constexpr int SourceLeft = 2640;
constexpr int EnableLeft = 5040;
// Two rows of buttons, the silence strip under the silence button.
constexpr int ButtonTop[2] = {6660, 7380};
constexpr int ButtonHeight = 420;
// Wide enough for the Quick Set caption, so the row runs nearer the edges than the frames.
constexpr int ButtonWidth = 2880;
// The columns start at 60 and 3060. The second ends at 5940, which leaves the same margin of 60 on
// the right.
constexpr int ButtonLeft[2] = {60, 60 + ButtonWidth + 120};
constexpr int StripHeight = 180;

constexpr BgrColour DarkRed = 0x0000C0;
constexpr BgrColour White = 0xFFFFFF;
constexpr BgrColour Yellow = 0x00FFFF;

} // namespace

// ---------------------------------------------------------------------------------------------
// The logic

AlarmsLogic::AlarmsLogic(MonitorState& state, Alarms& alarms, Sound& sound,
                         AlarmsControls& controls)
    : state_(state), alarms_(alarms), sound_(sound), controls_(controls) {}

// A stored step is 1/180 degree C above 0 C, which is also 1/100 degree F above 32 F. So 6660
// reads 37.0 in Celsius and 98.6 in Fahrenheit.
QString AlarmsLogic::TempText(int t180) const {
  const double degrees = state_.settings.TempCelsius ? t180 / 180.0 : t180 / 100.0 + 32;
  return FormatPicture(degrees, "##0.0");
}

void AlarmsLogic::FillForm() {
  const Settings& s = state_.settings;
  // The first six limits are shown as plain integers; only the temperatures need converting.
  for (int i = 0; i < 6; ++i)
    controls_.ShowBox(i, QString::number(s.*BoxVariables[i]));
  controls_.ShowBox(6, TempText(s.AlmTempHigh));
  controls_.ShowBox(7, TempText(s.AlmTempLow));
  controls_.ShowUnit(s.TempCelsius ? QStringLiteral("C") : QStringLiteral("F"));
  for (int i = 0; i < kChecks; ++i)
    controls_.ShowTicked(i, s.*CheckVariables[i]);
  for (int i = 0; i < kOptions; ++i)
    controls_.ShowSelected(i, s.*OptionVariables[i]);
}

void AlarmsLogic::cmdAlmSet_Click(int index) {
  switch (index) {
  case 0:
    QuickSet();
    break;
  case 1:
    Apply();
    break;
  case 2:
    Silence();
    break;
  case 3:
    controls_.Unload();
    break;
  case 4:
    AllOff();
    break;
  default:
    break;
  }
}

// Takes the check boxes and source buttons but not the limit boxes, whose text must first pass
// Apply's tests.
void AlarmsLogic::TakeControls() {
  Settings& s = state_.settings;
  for (int i = 0; i < kChecks; ++i)
    s.*CheckVariables[i] = controls_.Ticked(i);
  for (int i = 0; i < kOptions; ++i)
    s.*OptionVariables[i] = controls_.Selected(i);
}

// Overwriting the stored raw word with -1 makes the next arrival count as new, so the changed
// limits are applied to it. Each action that changes limits, enables or sources ends with this
// call.
void AlarmsLogic::Refresh() {
  for (int item : RefreshedItems)
    state_.slow.SlowRawWord[item] = -1;
}

// The message replaces the one before it, so after several refusals the last one stays on view.
void AlarmsLogic::Refuse(const QString& message) {
  controls_.ShowMessage(message);
  sound_.Play(state_.session.ErrBeepFile);
}

// Sets the limits around the current readings and stores them at once, without Apply. The controls
// are taken first because the source choice decides which reading is used.
void AlarmsLogic::QuickSet() {
  TakeControls();
  Settings& s = state_.settings;
  const auto& v = state_.slow.SlowValue;
  const int rates[3] = {
      Chosen(Valid(v[5], 60, 650), Valid(v[52], 60, 650), s.AlmHRSrcECG, s.AlmHRSrcPOX),
      Valid(v[51], 30, 100),
      Chosen(Valid(v[46], 20, 350), Valid(v[7], 20, 350), s.AlmRespSrcMavo, s.AlmRespSrcZilra)};
  bool set = false;
  for (int pair = 0; pair < 3; ++pair) {
    const int r = rates[pair];
    // Without a valid reading the pair keeps its old limits and its box text.
    if (r == 0) continue;
    set = true;
    for (int k = 0; k < 2; ++k) {
      // Pair 1 gives box 2 for the high limit and box 3 for the low one.
      const int box = 2 * pair + k;
      s.*BoxVariables[box] = Scaled(r, k == 0 ? 105 : 95);
      controls_.ShowBox(box, FormatPicture(s.*BoxVariables[box], "##0"));
    }
  }
  // The valid range of 2700 to 7920 is 15.0 to 44.0 degrees C, in line with Apply's Celsius
  // bounds.
  const int t =
      Chosen(Valid(v[2], 2700, 7920), Valid(v[33], 2700, 7920), s.AlmTempSrcT1, s.AlmTempSrcFOT1);
  if (t != 0) {
    set = true;
    // The 200 steps are 2 degrees F: 6660, or 98.6 F, gives limits of 100.6 and 96.6 F.
    s.AlmTempHigh = static_cast<std::int16_t>(t + 200);
    s.AlmTempLow = static_cast<std::int16_t>(t - 200);
    controls_.ShowBox(6, TempText(s.AlmTempHigh));
    controls_.ShowBox(7, TempText(s.AlmTempLow));
  }
  controls_.ShowMessage(set ? QStringLiteral("New High/Low settings bracket valid data.")
                            : QStringLiteral("No valid data available, settings unchanged."));
  // Needed even when no reading was valid, since the enables and sources may have changed.
  Refresh();
}

// Tests each pair of typed limits and stores those that pass. The success message goes up first so
// that any refusal replaces it. Enables and sources are taken whatever happens to the limits.
void AlarmsLogic::Apply() {
  controls_.ShowMessage(QStringLiteral("New settings applied."));
  TakeControls();
  Settings& s = state_.settings;
  const bool celsius = s.TempCelsius;
  // Entries are judged as typed, before any conversion: a number beyond 16 bits is refused by
  // its bound, never wrapped into range.
  std::int32_t entry[kBoxes];
  // Entries become whole numbers, temperatures included: 98.6 is taken as 99, and an exact half
  // such as 100.5 goes to the even 100.
  for (int i = 0; i < kBoxes; ++i)
    entry[i] = RoundHalfEven(LeadingNumber(controls_.BoxText(i)));
  for (int pair = 0; pair < 4; ++pair) {
    const std::int32_t high = entry[2 * pair], low = entry[2 * pair + 1];
    const bool temp = pair == kTempPair;
    // RatePairs is read only for pairs 0 to 2; the temperature's rules are made here for the unit
    // in use.
    const PairRules rules = temp ? PairRules{celsius ? 44 : 111, celsius ? 15 : 60, TempNotGreater,
                                             TempHighBound, TempLowBound}
                                 : RatePairs[pair];
    const QString unit = temp ? QLatin1String(celsius ? "degrees C" : "degrees F") : QString();
    // Equal limits are refused too. Neither limit of the pair is stored, and the remaining pairs
    // are still tested.
    if (low >= high) {
      Refuse(QLatin1String(rules.notGreater));
      continue;
    }
    // Converts back to the stored steps: 38 C becomes 6840, and 100 F becomes 6800. Rates are
    // stored as they are.
    const auto stored = [&](std::int32_t e) {
      if (!temp) return static_cast<std::int16_t>(e);
      return static_cast<std::int16_t>(celsius ? e * 180 : (e - 32) * 100);
    };
    // Each limit is judged on its own from here. A heart rate entry of 700 over 70 has its high
    // limit refused and its low limit stored.
    if (high > rules.upper)
      Refuse(QLatin1String(rules.highBound) + FormatPicture(rules.upper, "##0") + unit);
    else
      s.*BoxVariables[2 * pair] = stored(high);
    if (low < rules.lower)
      Refuse(QLatin1String(rules.lowBound) + FormatPicture(rules.lower, "##0") + unit);
    else
      s.*BoxVariables[2 * pair + 1] = stored(low);
  }
  Refresh();
}

// Clears the enables in both the controls and the settings, so it works without Apply. Limits and
// sources stay as they were.
void AlarmsLogic::AllOff() {
  for (int i = 0; i < kEnables; ++i) {
    controls_.ShowTicked(i, false);
    state_.settings.*CheckVariables[i] = false;
  }
  Refresh();
}

// The alarms' own state decides the direction, so a silence started elsewhere is ended here as
// well. PressSilence must come before the control is told, because the form draws the bar from the
// alarms' state at that moment.
void AlarmsLogic::Silence() {
  if (alarms_.AlmSilenced) {
    alarms_.EndSilence();
    controls_.SilencePressed(false);
  } else {
    alarms_.PressSilence();
    controls_.SilencePressed(true);
  }
}

// ---------------------------------------------------------------------------------------------
// The form

FormAlarms::FormAlarms(MonitorState& state, Alarms& alarms, Sound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), alarms_(alarms),
      logic_(state, alarms, sound, *this) {
  namespace N = AlarmsNames;
  setObjectName(N::FormAlarms);
  setWindowTitle(QStringLiteral("OT2"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());
  SetFormColours(this, White, DarkRed);

  // Made apart from the other buttons because it sits above the frames, but it shares their index
  // range and click handler.
  cmdAlmSet[4] = MakeButton(this, IndexedName(N::cmdAlmSet, 4), FrameLeft, 120, ButtonWidth, 360,
                            QStringLiteral("All Off"));

  struct FrameRows {
    QLatin1String name;
    const char* title;
    const char* unit; // null: the temperature's degree sign and unit labels
  };
  const FrameRows frames[4] = {{N::Frame1, "Heart Rate", "bpm"},
                               {N::Frame2, "Oxygen Saturation", "%"},
                               {N::Frame3, "Respiration Rate", "rpm"},
                               {N::Frame4, "Temperature", nullptr}};
  QGroupBox* frame[4] = {};
  for (int f = 0; f < 4; ++f) {
    frame[f] = MakeFrame(this, frames[f].name, FrameLeft, FrameTop[f], FrameWidth, FrameHeight, {});
    QFont bold = font();
    bold.setBold(true);
    MakeLabel(frame[f], {}, 120, 60, frames[f].unit ? 2400 : 1440, Row,
              QLatin1String(frames[f].title))
        ->setFont(bold);
    for (int k = 0; k < 2; ++k) {
      // The same index as in BoxVariables: frame 1, row 1 is box 3, the low SpO2 limit.
      const int i = 2 * f + k;
      MakeLabel(frame[f], {}, 120, RowTop[k], 660, Row,
                k == 0 ? QStringLiteral("High") : QStringLiteral("Low"));
      QLineEdit* box = MakeBox(frame[f], IndexedName(N::boxAlarms, i), BoxLeft, RowTop[k], 780, Row,
                               frames[f].unit ? QStringLiteral("888") : QStringLiteral("888.8"));
      // Room for three digits, or for a temperature such as 100.4.
      box->setMaxLength(frames[f].unit ? 3 : 5);
      box->setAlignment(Qt::AlignCenter);
      box->setFont(bold);
      boxAlarms[i] = box;
      if (frames[f].unit) {
        MakeLabel(frame[f], {}, UnitLeft, RowTop[k], 600, Row, QLatin1String(frames[f].unit));
      } else {
        // A letter o raised by 60 twips serves as the degree sign. The unit letter beside it is
        // kept in units_ so that ShowUnit can change it.
        MakeLabel(frame[f], {}, UnitLeft, RowTop[k] - 60, 120, Row, QStringLiteral("o"));
        units_[k] = MakeLabel(frame[f], IndexedName(N::LabelAlarms, k == 0 ? 17 : 19),
                              UnitLeft + 150, RowTop[k], 300, Row, QStringLiteral("C"));
      }
      CheckAlarms[i] = MakeCaptioned<QCheckBox>(frame[f], IndexedName(N::CheckAlarms, i),
                                                EnableLeft, RowTop[k], 540, Row, {});
    }
  }
  // Each pair of source buttons lies in its own frame, so each pair is a group of its own.
  const char* const optionCaptions[4] = {"ECG ", "Pulse Ox", "Mavo[tm] ", "Zilra[tm]"};
  // Qt makes radio buttons exclusive among siblings of one parent, so the parent chosen here forms
  // the groups.
  for (int o = 0; o < AlarmsLogic::kOptions; ++o) {
    QGroupBox* parent = frame[o < 2 ? 0 : 2];
    AlmOption[o] =
        MakeCaptioned<QRadioButton>(parent, IndexedName(N::AlmOption, o), SourceLeft, RowTop[o % 2],
                                    1500, Row, QLatin1String(optionCaptions[o]));
  }
  // The temperature sources: T1 (12), then FOT1 to FOT4 (8 to 11), on the title's row.
  const int sourceOrder[5] = {12, 8, 9, 10, 11};
  // Caption k belongs to check box sourceOrder[k]. The last, FOT4, starts at 4830 and ends at
  // 5700, just inside the frame's 5760.
  const char* const sourceCaptions[5] = {"T1", "FOT1", "FOT2", "FOT3", "FOT4"};
  // T1 is narrower than the FOT captions, which take the rest of the row.
  for (int k = 0; k < 5; ++k)
    CheckAlarms[sourceOrder[k]] =
        MakeCaptioned<QCheckBox>(frame[kTempPair], IndexedName(N::CheckAlarms, sourceOrder[k]),
                                 k == 0 ? 1620 : 2220 + (k - 1) * 870, 60, k == 0 ? 600 : 870, Row,
                                 QLatin1String(sourceCaptions[k]));

  LabelAlmSetMsg = MakeLabel(this, N::LabelAlmSetMsg, FrameLeft, 6060, FrameWidth, 480,
                             QLatin1String(FirstMessage));
  LabelAlmSetMsg->setWordWrap(true);
  LabelAlmSetMsg->setAlignment(Qt::AlignCenter);

  const char* const captions[4] = {"Quick Set 5% and 2 Degrees F", "Apply",
                                   "   2 Minute      Alarm Silence", "Close"};
  // Quick Set and the silence above, Apply and Close below.
  const int row[4] = {0, 1, 0, 1};
  const int column[4] = {0, 0, 1, 1};
  for (int b = 0; b < 4; ++b)
    cmdAlmSet[b] =
        MakeButton(this, IndexedName(N::cmdAlmSet, b), ButtonLeft[column[b]], ButtonTop[row[b]],
                   ButtonWidth, ButtonHeight, QLatin1String(captions[b]));
  // Must follow the creation of all five buttons, the first of which was made at the top.
  for (int b = 0; b < 5; ++b)
    connect(cmdAlmSet[b], &QPushButton::clicked, this, [this, b] { logic_.cmdAlmSet_Click(b); });

  // Starts 30 below the silence button, at 7110, and ends at 7290, clear of the lower row at 7380.
  picAlmSilence = MakePicture(this, N::picAlmSilence, ButtonLeft[1],
                              ButtonTop[0] + ButtonHeight + 30, ButtonWidth, StripHeight);
  picAlmSilence->SetBorder(false);
  // Drawing uses a scale of 120 by 60 units, so line positions do not depend on the strip's pixel
  // size.
  picAlmSilence->SetScaleLeft(0);
  picAlmSilence->SetScaleWidth(120);
  picAlmSilence->SetScaleTop(0);
  picAlmSilence->SetScaleHeight(60);
  picAlmSilence->SetBackColor(AlarmSilenceBarModel::GreyColour);
  picAlmSilence->hide();

  MakeButton(this, N::cmdDummy, 0, 0, 15, 15, {})->hide();

  connect(&refresh_, &QTimer::timeout, this, [this] { SyncSilenceStrip(); });
}

FormAlarms::~FormAlarms() = default;

// The controls are filled before the window is shown, so old entries are not seen. Text typed but
// not applied is overwritten here.
void FormAlarms::FillForm() {
  logic_.FillForm();
  Show();
  BringToFront();
}

void FormAlarms::Show() {
  show();
}

void FormAlarms::BringToFront() {
  raise();
  activateWindow();
}

// The window stops following the silence, but the silence itself is not ended.
void FormAlarms::closeEvent(QCloseEvent* event) {
  event->accept();
  LabelAlmSetMsg->setText(QLatin1String(FirstMessage));
  stripFollows_ = false;
  picAlmSilence->hide();
  state_.session.MainToBack = true;
}

// Polling runs only while the window is shown; hideEvent stops it.
void FormAlarms::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh_.start(kRefreshMs);
}

void FormAlarms::hideEvent(QHideEvent* event) {
  refresh_.stop();
  QWidget::hideEvent(event);
}

QString FormAlarms::BoxText(int box) const {
  return boxAlarms[box]->text();
}
void FormAlarms::ShowBox(int box, const QString& text) {
  boxAlarms[box]->setText(text);
}
bool FormAlarms::Ticked(int check) const {
  return CheckAlarms[check]->checkState() == Qt::Checked;
}
void FormAlarms::ShowTicked(int check, bool ticked) {
  CheckAlarms[check]->setChecked(ticked);
}
bool FormAlarms::Selected(int option) const {
  return AlmOption[option]->isChecked();
}
void FormAlarms::ShowSelected(int option, bool selected) {
  // A pair may have neither button selected, which an exclusive group does not allow.
  QRadioButton* b = AlmOption[option];
  // While a button is exclusive, Qt ignores an attempt to clear the checked one, so exclusivity is
  // lifted for the write. FillForm writes every option, which leaves no old choice behind.
  b->setAutoExclusive(false);
  b->setChecked(selected);
  b->setAutoExclusive(true);
}
void FormAlarms::ShowUnit(const QString& unit) {
  for (QLabel* l : units_)
    l->setText(unit);
}
void FormAlarms::ShowMessage(const QString& text) {
  LabelAlmSetMsg->setText(text);
}

void FormAlarms::SilencePressed(bool started) {
  stripFollows_ = started;
  if (!started) {
    picAlmSilence->hide();
    return;
  }
  // Noting the revision drawn here keeps the next poll from drawing the same state again.
  stripShown_ = alarms_.picAlmSilence.Revision;
  DrawStrip();
  picAlmSilence->show();
}

void FormAlarms::Unload() {
  close();
}

// Does nothing until the bar's revision changes. When the bar has gone, following ends too, so a
// later silence shows here only after a new press in this dialog.
void FormAlarms::SyncSilenceStrip() {
  const AlarmSilenceBarModel& bar = alarms_.picAlmSilence;
  if (!stripFollows_ || bar.Revision == stripShown_) return;
  stripShown_ = bar.Revision;
  if (!bar.Visible) {
    stripFollows_ = false;
    picAlmSilence->hide();
    return;
  }
  DrawStrip();
}

// The yellow bar with the grey lines the tick has drawn over its right end since.
void FormAlarms::DrawStrip() {
  // The whole strip is redrawn each time, so grey lines from an earlier silence cannot remain.
  picAlmSilence->Cls();
  picAlmSilence->Box(0, 0, 119, 59, Yellow, true);
  for (int x : alarms_.picAlmSilence.GreyLines)
    picAlmSilence->Line(x, 0, x, 60, AlarmSilenceBarModel::GreyColour);
}
