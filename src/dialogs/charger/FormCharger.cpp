/*
 * Builds the charger window's widgets and joins them to ChargerLogic. Clicks and scroll moves go
 * to logic_, which answers through the private ChargerControls overrides, and these write the
 * widgets. The public service methods write the same labels, so the link and the logic share one
 * set of texts and the last writer wins. Both panels lie at the same origin and start hidden, so
 * the window is blank until the logic shows one.
 */
#include "dialogs/charger/FormCharger.h"

#include "base/Twips.h"
#include "dialogs/charger/ChargerNames.h"
#include "dialogs/charger/UpwardScrollBar.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace N = ChargerNames;

namespace {

constexpr int FormWidth = 7050;
constexpr BgrColour PanelColour = 0xC0FFC0;
constexpr int Row = 285;
constexpr int kSetup = 0;
constexpr int kStatus = 1;

// The setup panel's parameter rows.
constexpr int ParamTop = 1320;
// In twips: a button is 300 high, which leaves 30 between rows. Row 5 starts at 1320 + 5 * 330 =
// 2970 and ends at 3270.
constexpr int ParamPitch = 330;
constexpr int ScrollLeft = 3000;

// Indexed as cmdChgSet, and the same index is passed to CmdChgSetClick, so the order must not
// change on its own.
const char* const kButtonCaptions[FormCharger::kButtons] = {
    "Max V", "Hold V", "ReStart V", "Low V Limit", "Max Charging", "Min Charging",
    "Reset", "Send",   "Close",     "Close",       "Charger Setup"};
const char* const kOptionCaptions[] = {"Off", "Sealed Lead Acid (SLA)", "Li - ion"};

// A caption or a value label: its panel, its index in its array, left, top, width (twips).
struct PlacedLabel {
  // The index must lie inside its label array, because the constructor stores through it
  // unchecked. Captions 7..12 are absent from the table below since the parameter rows make them
  // as units; 17..23 are never made and stay null.
  int panel;
  int index;
  int left, top, width;
  const char* text;
};
// The setup panel's measured values in two rows; the status panel's three rows.
constexpr PlacedLabel kCaptionLabels[] = {
    {kSetup, 0, 120, 120, 360, "V+"},
    {kSetup, 1, 1260, 120, 240, "V"},
    {kSetup, 2, 1620, 120, 900, "Int. Batt"},
    {kSetup, 3, 3300, 120, 240, "V"},
    {kSetup, 4, 120, 480, 1320, "Charging Batt"},
    {kSetup, 5, 2940, 480, 240, "V"},
    {kSetup, 6, 3870, 480, 300, "mA"},
    // The first row's caption is the longest; the battery rows leave their state more room.
    {kStatus, 13, 120, 120, 3570, "Resp/IBP Module Currently Powered By:"},
    {kStatus, 14, 120, 480, 3060, "Resp/IBP Internal Battery Status:"},
    {kStatus, 15, 3720, 480, 240, "V"},
    {kStatus, 16, 120, 840, 3060, "ECG Battery Charging Status:"},
    {kStatus, 24, 3720, 840, 240, "V"},
};
// The text is null here because the loop over these entries never reads it.
constexpr PlacedLabel kValueLabels[] = {
    {kSetup, 0, 480, 120, 720, nullptr},    {kSetup, 1, 2520, 120, 720, nullptr},
    {kSetup, 2, 3600, 120, 3330, nullptr},  {kSetup, 3, 1500, 480, 600, nullptr},
    {kSetup, 4, 2160, 480, 720, nullptr},   {kSetup, 5, 3240, 480, 600, nullptr},
    {kSetup, 6, 4260, 480, 2700, nullptr},  {kStatus, 7, 3720, 120, 3210, nullptr},
    {kStatus, 8, 3240, 480, 480, nullptr},  {kStatus, 9, 3960, 480, 2970, nullptr},
    {kStatus, 10, 3240, 840, 480, nullptr}, {kStatus, 11, 3960, 840, 2970, nullptr},
};

void Boxed(QLabel* label, BgrColour back) {
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  SetFormColours(label, Bgr::Black, back);
}

} // namespace

// logic_ receives *this before any widget exists, so the ChargerLogic constructor must not call
// the controls: their pointers are still null. The state, status and badRData are held by
// reference, so they must outlive the dialog, and changes to them are seen without another call.
FormCharger::FormCharger(MonitorState& state, ChargerStatus& status, const bool& badRData,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), ChargerTableService(status), state_(state),
      logic_(state, status, badRData, *this) {
  setObjectName(N::FormCharger);
  setWindowTitle(QStringLiteral("Battery Charging Monitor"));
  SetWindowHeight(ChargerLogic::kSetupHeight);

  // Without the explicit hide, showing the window would show both panels, one over the other. Each
  // has the full setup height; a lower window simply cuts off the rest.
  for (int panel : {kSetup, kStatus}) {
    auto* frame = MakePlaced<QWidget>(this, IndexedName(N::FrameChg, panel), 0, 0, FormWidth,
                                      ChargerLogic::kSetupHeight);
    SetFormColours(frame, Bgr::Black, PanelColour);
    frame->hide();
    FrameChg[panel] = frame;
  }
  QWidget* setup = FrameChg[kSetup];
  QWidget* statusPanel = FrameChg[kStatus];
  for (const PlacedLabel& c : kCaptionLabels)
    LabelSetChg[c.index] = MakeLabel(FrameChg[c.panel], IndexedName(N::LabelSetChg, c.index),
                                     c.left, c.top, c.width, Row, QString::fromLatin1(c.text));
  for (const PlacedLabel& v : kValueLabels)
    LabelSetChgVal[v.index] = MakeLabel(FrameChg[v.panel], IndexedName(N::LabelSetChgVal, v.index),
                                        v.left, v.top, v.width, Row);

  constexpr int kOptionLeft[] = {120, 1320, 4200};
  constexpr int kOptionWidth[] = {1080, 2760, 1500};
  for (int i = 0; i < 3; ++i) {
    OptionChg[i] =
        MakeCaptioned<QRadioButton>(setup, IndexedName(N::OptionChg, i), kOptionLeft[i], 900,
                                    kOptionWidth[i], Row, QString::fromLatin1(kOptionCaptions[i]));
    // clicked, not toggled: the dialog's own selections run no handler.
    connect(OptionChg[i], &QRadioButton::clicked, this, [this, i] { logic_.OptionClick(i); });
  }

  // Rows 0..3 are voltages with three decimals, rows 4 and 5 currents in mA with one. The unit
  // label of row 5, for example, is LabelSetChg(12).
  for (int row = 0; row < ChargerLogic::kParameters; ++row) {
    const int top = ParamTop + row * ParamPitch;
    cmdChgSet[row] = MakeButton(setup, IndexedName(N::cmdChgSet, row), 120, top, 1380,
                                ParamPitch - 30, QString::fromLatin1(kButtonCaptions[row]));
    LabelChgSetting[row] =
        MakeLabel(setup, IndexedName(N::LabelChgSetting, row), 1620, top, 840, ParamPitch - 30,
                  row > ChargerLogic::kLowVRow ? QStringLiteral("000.0") : QStringLiteral("0.000"));
    Boxed(LabelChgSetting[row], Bgr::White);
    LabelSetChg[7 + row] =
        MakeLabel(setup, IndexedName(N::LabelSetChg, 7 + row), 2520, top + 15, 420, Row,
                  row > ChargerLogic::kLowVRow ? QStringLiteral("mA") : QStringLiteral("V"));
  }
  // 1023 at the top: moving the bar up raises the value.
  VScrollChgSet = MakePlaced<UpwardScrollBar>(setup, N::VScrollChgSet, ScrollLeft, ParamTop, 255,
                                              ChargerLogic::kParameters * ParamPitch - 30);
  // The range is set before the signal is connected, so building the bar never reaches the logic.
  // Its height, 6 * 330 - 30 = 1950, ends it level with the last row at 3270.
  VScrollChgSet->setRange(0, 1023);
  VScrollChgSet->setSingleStep(1);
  VScrollChgSet->setPageStep(10);
  VScrollChgSet->hide();
  connect(VScrollChgSet, &QScrollBar::valueChanged, this,
          [this](int v) { logic_.ScrollChanged(v); });

  LabelSetChgMsg = MakeLabel(
      setup, N::LabelSetChgMsg, 3420, ParamTop, 3510, 1500,
      QStringLiteral("Selecting or setting any item will halt charger until Send (or Reset) is "
                     "clicked.  Close without Send resets to settings at entry or last Send."));
  LabelSetChgMsg->setWordWrap(true);
  Boxed(LabelSetChgMsg, Bgr::LightYellow);
  // Comes after Boxed, which centres the text and would undo this alignment.
  LabelSetChgMsg->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // Lefts are 3420, 4620 and 5820; the last button ends at 6930, flush with the message box above.
  for (int i = 6; i <= 8; ++i)
    cmdChgSet[i] = MakeButton(setup, IndexedName(N::cmdChgSet, i), 3420 + (i - 6) * 1200, 3000,
                              1110, 375, QString::fromLatin1(kButtonCaptions[i]));

  // The status panel's two buttons.
  cmdChgSet[9] = MakeButton(statusPanel, IndexedName(N::cmdChgSet, 9), 3720, 1200, 1380, 345,
                            QString::fromLatin1(kButtonCaptions[9]));
  cmdChgSet[10] = MakeButton(statusPanel, IndexedName(N::cmdChgSet, 10), 5220, 1200, 1710, 345,
                             QString::fromLatin1(kButtonCaptions[10]));
  // Starts disabled and is enabled through SetCmdChgSetEnabled. This stops only the user's click:
  // a direct cmdChgSet_Click(10) still reaches the logic.
  cmdChgSet[10]->setEnabled(false);

  for (int i = 0; i < kButtons; ++i)
    connect(cmdChgSet[i], &QPushButton::clicked, this,
            [this, i] { cmdChgSet_Click(static_cast<std::int16_t>(i)); });
}

FormCharger::~FormCharger() = default;

void FormCharger::Show() {
  show();
}

void FormCharger::BringToFront() {
  raise();
  activateWindow();
}

void FormCharger::InitChargerForm() {
  logic_.InitChargerForm();
}

void FormCharger::cmdChgSet_Click(std::int16_t index) {
  logic_.CmdChgSetClick(index);
}

bool FormCharger::CmdChgSetEnabled(std::int16_t index) const {
  return index >= 0 && index < kButtons && cmdChgSet[index]->isEnabled();
}

void FormCharger::SetCmdChgSetEnabled(std::int16_t index, bool enabled) {
  if (index >= 0 && index < kButtons) cmdChgSet[index]->setEnabled(enabled);
}

// Returns null for an index out of range and also for the gap 17..23, so callers must test the
// result; a write to such a caption is then ignored.
QLabel* FormCharger::Caption(int index) const {
  return index >= 0 && index < kCaptions ? LabelSetChg[index] : nullptr;
}

void FormCharger::SetLabelSetChgCaption(int index, const QString& caption) {
  SetCaption(index, caption);
}

void FormCharger::SetLabelSetChgVisible(int index, bool visible) {
  if (QLabel* l = Caption(index)) l->setVisible(visible);
}

void FormCharger::SetLabelSetChgValVisible(int index, bool visible) {
  if (index >= 0 && index < kValues) LabelSetChgVal[index]->setVisible(visible);
}

void FormCharger::SetLabelSetChgVal(int index, const QString& text) {
  SetValue(index, text);
}

// A panel's own visibility, as the driver asks it: also while the window is hidden.
bool FormCharger::FrameChgVisible(int index) const {
  return PanelVisible(index);
}

void FormCharger::HideFrameChg(int index) {
  SetPanelVisible(index, false);
}

// Runs for the close box and for close(), but not for a plain hide(). The logic goes first so that
// a halt is ended before the window disappears; accepting the event then hides the window, and the
// object lives on for the next opening.
void FormCharger::closeEvent(QCloseEvent* event) {
  logic_.WindowClosing();
  state_.session.MainToBack = true;
  event->accept();
}

bool FormCharger::PanelVisible(int panel) const {
  return (panel == kSetup || panel == kStatus) && !FrameChg[panel]->isHidden();
}

void FormCharger::SetPanelVisible(int panel, bool visible) {
  if (panel == kSetup || panel == kStatus) FrameChg[panel]->setVisible(visible);
}

// A fixed size keeps the user from resizing the window, so its height changes only here.
void FormCharger::SetWindowHeight(int twips) {
  setFixedSize(TwipsToPixels(FormWidth), TwipsToPixels(twips));
}

void FormCharger::ShowInFront() {
  show();
  BringToFront();
}

// Button, value and unit of a row change together; the unit sits at 7 + row in the captions.
void FormCharger::SetRowVisible(int row, bool visible) {
  if (row < 0 || row >= ChargerLogic::kParameters) return;
  cmdChgSet[row]->setVisible(visible);
  LabelChgSetting[row]->setVisible(visible);
  LabelSetChg[7 + row]->setVisible(visible);
}

void FormCharger::SetScrollVisible(bool visible) {
  VScrollChgSet->setVisible(visible);
}

// A changed value emits valueChanged, so ScrollChanged runs before this returns. The bar limits
// the value to 0..1023.
void FormCharger::SetScrollValue(int value) {
  VScrollChgSet->setValue(value);
}

// The three buttons share a parent and exclude each other, so checking one clears the others.
void FormCharger::SetOption(int index) {
  if (index >= 0 && index < 3) OptionChg[index]->setChecked(true);
}

// Gives -1 while nothing is checked, as after construction.
int FormCharger::SelectedOption() const {
  for (int i = 0; i < 3; ++i)
    if (OptionChg[i]->isChecked()) return i;
  return -1;
}

void FormCharger::SetSetting(int row, const QString& text) {
  if (row >= 0 && row < ChargerLogic::kParameters) LabelChgSetting[row]->setText(text);
}

void FormCharger::SetMessage(const QString& text) {
  LabelSetChgMsg->setText(text);
}

void FormCharger::SetCaption(int index, const QString& text) {
  if (QLabel* l = Caption(index)) l->setText(text);
}

void FormCharger::SetValue(int index, const QString& text) {
  if (index >= 0 && index < kValues) LabelSetChgVal[index]->setText(text);
}
