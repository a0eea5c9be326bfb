/*
 * Runs the charger window's status and setup panels from the module's slow values and the charger
 * settings. Setup edits a working copy, work_, holding the six parameters and then the mode; the
 * settings receive it only on Send. The first edit halts the charger by saving the mode and
 * encoding mode 0. Reset, Send and Close each end that halt and encode a mode again, so any new
 * way out must do the same. Command 10 refills the setup panel and also finishes Reset and Send.
 */
#include "dialogs/charger/ChargerLogic.h"

#include "base/Format.h"
#include "display/ChargerStatus.h"
#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

using namespace ChargerReading;

namespace {

// Panel numbers for PanelVisible and SetPanelVisible.
constexpr int kSetup = 0;
constexpr int kStatus = 1;

const QString kHaltNote = QStringLiteral(
    "Selecting or setting any item will halt charger until Send (or Reset) is clicked.  Close "
    "without Send resets to settings at entry or last Send.");
const QString kBlank = QStringLiteral("---");
const QString kNoCommText = QStringLiteral("No Communication");

// The default sets, with the texts their labels show: fixed, not computed (SLA's 500 counts
// of Max Charging compute to 124.8).
struct DefaultSet {
  // In row order: Max V, Hold V, Restart V, Low V, Max Charging, Min Charging. The help texts, the
  // parameter variables and work_ use the same order.
  std::array<std::int16_t, ChargerLogic::kParameters> counts;
  std::array<const char*, ChargerLogic::kParameters> shown;
};
constexpr DefaultSet kSlaSet{{625, 456, 350, 25, 500, 100},
                             {"7.500", "6.824", "6.400", "5.100", "125.0", "25.0"}};
constexpr DefaultSet kLiIonSet{{865, 850, 800, 200, 1023, 280},
                               {"8.460", "8.400", "8.200", "5.800", "255.3", "69.9"}};

const char* const kSlaHelp[ChargerLogic::kParameters] = {
    "Max V: SLA battery is charged at Max Charging current to this voltage.  "
    "On first pass, charger turns off and waits for voltage to settle to Restart V.  "
    "On second pass, charger converts to a 'Float Voltage' charger at Hold V.",
    "Hold V: SLA battery is 'Float Voltage' charged at this level after two "
    "high current charging cycles.  We limit to this voltage, but also to Min Charging "
    "current so voltage may be lower.",
    "ReStart V: SLA battery charging process restarts (1st pass at Max Charging current) "
    "if battery voltage drops to or below this level.",
    "Low V Limit: SLA should not show this message since Low V not used for SLA.",
    "Max Charging: SLA charge current during first two passes to Max V.",
    "Min Charging: For SLA is actually the max current allowed during Float (Hold V) mode."};

const char* const kLiIonHelp[ChargerLogic::kParameters] = {
    "Max V: Li-ion battery charging is halted if this level reached.  Should be set "
    "above V Hold, but below the battery's safety circuit trip point.",
    "Hold V: Li-ion battery is held at this level by a servo controlling charging "
    "current, until the Min Charging current is reached, and "
    "charging current is turned off.",
    "ReStart V: Li-ion battery charging process restarts "
    "if battery voltage drops to or below this level.",
    "Low V Limit: Li-ion battery is charged at Min Charging current if below this limit.",
    "Max Charging: Li-ion battery charge current if above Low V Limit and below Hold V.",
    "Min Charging: Li-ion battery charging current if below Low V Limit, AND lowest "
    "servo current allowed while at Hold V."};

constexpr std::int16_t Settings::*kParameterVariables[ChargerLogic::kParameters] = {
    &Settings::ChgMaxV, &Settings::ChgHoldV, &Settings::ChgRestartV,
    &Settings::ChgLowV, &Settings::ChgMaxI,  &Settings::ChgMinI};

// Rows 0..3 are voltages, 4 and 5 currents.
QString SettingText(int row, int counts) {
  // A voltage count is 0.004 V above a base of 5 V, so 850 shows 8.400. A current count is
  // 0.24952, so 1023 shows 255.3.
  return row > ChargerLogic::kLowVRow ? FormatPicture(counts * 0.24952, "000.0")
                                      : FormatPicture(counts * 0.004 + 5, "0.000");
}

// Holds the dialog's own-writes flag for a scope.
class OwnWrites {
public:
  // While the flag is set, OptionClick and ScrollChanged return at once, so values written by the
  // code are not taken for the user's edits. The earlier value is restored, not false, so that
  // scopes may nest.
  explicit OwnWrites(bool& flag) : flag_(flag), was_(flag) { flag = true; }
  ~OwnWrites() { flag_ = was_; }
  OwnWrites(const OwnWrites&) = delete;
  OwnWrites& operator=(const OwnWrites&) = delete;

private:
  bool& flag_;
  bool was_;
};

} // namespace

ChargerLogic::ChargerLogic(MonitorState& state, ChargerStatus& status, const bool& badRData,
                           ChargerControls& controls)
    : state_(state), status_(status), badRData_(badRData), controls_(controls) {}

// Chooses the captions by module revision, 1 to 6 being the Resp/IBP wording, then shows the
// window.
void ChargerLogic::InitChargerForm() {
  const int revision = state_.slow.SlowValue[63];
  const bool resp = revision >= 1 && revision <= 6;
  controls_.SetCaption(13, resp ? QStringLiteral("Resp/IBP Module Currently Powered By:")
                                : QStringLiteral("IBP Module Currently Powered By:"));
  controls_.SetCaption(14, resp ? QStringLiteral("Resp/IBP Internal Battery Status:")
                                : QStringLiteral("IBP Internal Battery Status:"));
  controls_.SetCaption(16, resp ? QStringLiteral("External Battery Charging Status:")
                                : QStringLiteral("Dunmel Battery Charging Status:"));
  // A setup panel open on its own is left alone, which keeps its edits. Otherwise the status panel
  // is filled and shown.
  if (!controls_.PanelVisible(kSetup) || controls_.PanelVisible(kStatus)) {
    FillStatusPanel();
    controls_.SetPanelVisible(kStatus, true);
    controls_.SetWindowHeight(kStatusHeight);
  }
  // A setup panel prepared while the window was hidden (the test panel) is shown too.
  controls_.ShowInFront();
}

// Has three outcomes, recorded in ChgPanelState: no communication, option not detected, or values.
// Communication is tested first, before any stored value is used.
void ChargerLogic::FillStatusPanel() {
  const auto& v = state_.slow.SlowValue;
  if (badRData_) {
    status_.ChgPanelState = kNoCommunication;
    controls_.SetValue(7, kNoCommText);
    controls_.SetValue(8, kBlank);
    controls_.SetValue(9, kNoCommText);
    controls_.SetValue(10, kBlank);
    controls_.SetValue(11, kNoCommText);
    return;
  }
  if (!Present(state_.slow)) {
    status_.ChgPanelState = kNotDetected;
    controls_.SetValue(7, QStringLiteral("Ext. +12V Assumed"));
    controls_.SetValue(8, kBlank);
    controls_.SetValue(9, QStringLiteral("Battery Option Not Detected"));
    controls_.SetValue(10, kBlank);
    controls_.SetValue(11, QStringLiteral("Charger Option Not Detected"));
    return;
  }
  status_.ChgPanelState = kValues;
  // The supply runs the module when it is more than 0.2 V above the internal battery.
  if (v[58] * 0.02 > v[59] * 0.004 + 5.2) {
    // For example, v[58] at 600 is 12.0 V and v[59] at 625 is 7.5 V, or 7.7 V with the margin, so
    // the external supply is shown.
    controls_.SetValue(7, QStringLiteral("External +12v Power Supply"));
    controls_.SetValue(9, status_.IntBattStatusText[InternalState(v[62])]);
  } else {
    controls_.SetValue(7, QStringLiteral("Internal Battery"));
    controls_.SetValue(9, QStringLiteral("In Use (discharging)"));
  }
  controls_.SetValue(8, VoltageText(v[59]));
  controls_.SetValue(10, VoltageText(v[60]));
  controls_.SetValue(11, status_.ExtBattStatusText[ExternalState(v[62])]);
}

// Only the first call of a halt acts. A second would save mode 0 as the mode to go back to, and
// the charger would then stay off.
void ChargerLogic::Halt() {
  Settings& s = state_.settings;
  if (s.ChgHalted) return;
  s.ChgHalted = true;
  s.ChgSavedMode = s.ChgMode;
  s.ChgMode = 0;
  ModuleCommands::EncodeChgMode(state_);
}

// Any option but 1 gets the Li-ion text. The index must be a parameter row, 0 to 5.
QString ChargerLogic::HelpText(int index) const {
  return QString::fromLatin1(controls_.SelectedOption() == 1 ? kSlaHelp[index] : kLiIonHelp[index]);
}

void ChargerLogic::ShowRows(bool visible) {
  for (int row = 0; row < kParameters; ++row)
    controls_.SetRowVisible(row, visible);
}

void ChargerLogic::ShowWorkSettings() {
  for (int row = 0; row < kParameters; ++row)
    controls_.SetSetting(row, SettingText(row, work_[row]));
}

// The encoders are given only the state, so Send must store the parameters in the settings before
// this call.
void ChargerLogic::EncodeParameters() {
  using namespace ModuleCommands;
  EncodeChgMaxV(state_);
  EncodeChgHoldV(state_);
  EncodeChgRestartV(state_);
  EncodeChgLowV(state_);
  EncodeChgMaxI(state_);
  EncodeChgMinI(state_);
}

// Indices 0 to 5 pick a parameter for the scroll bar, 6 to 9 are the panel buttons, and 10 fills
// and opens the setup panel. Others do nothing.
void ChargerLogic::CmdChgSetClick(int index) {
  Settings& s = state_.settings;
  if (index >= 0 && index < kParameters) {
    Halt();
    controls_.SetScrollVisible(true);
    selItem_ = index;
    {
      // Moving the scroll bar to the row's value must not come back through ScrollChanged as an
      // edit.
      OwnWrites writes(filling_);
      controls_.SetScrollValue(work_[index]);
    }
    controls_.SetMessage(HelpText(index));
    return;
  }
  switch (index) {
  case 6: // Reset
    // Without a halt nothing has been edited, so there is nothing to take back.
    if (!s.ChgHalted) return;
    s.ChgMode = s.ChgSavedMode;
    ModuleCommands::EncodeChgMode(state_);
    controls_.SetPanelVisible(kSetup, false);
    // Cleared before the refill, which would otherwise restore the saved mode once more.
    s.ChgHalted = false;
    CmdChgSetClick(10);
    return;
  case 7: // Send
    for (int row = 0; row < kParameters; ++row)
      s.*kParameterVariables[row] = work_[row];
    // The mode comes from the working copy, where OptionClick put the chosen battery type, and not
    // from the mode saved by Halt.
    s.ChgMode = work_[kParameters];
    EncodeParameters();
    ModuleCommands::EncodeChgMode(state_);
    controls_.SetPanelVisible(kSetup, false);
    // Must be cleared before the refill, which would otherwise replace the mode just sent with the
    // saved one.
    s.ChgHalted = false;
    CmdChgSetClick(10);
    return;
  case 8: // Close of the setup panel
    // The edits lie only in work_, so restoring the mode is enough to drop them.
    if (s.ChgHalted) {
      s.ChgHalted = false;
      s.ChgMode = s.ChgSavedMode;
      ModuleCommands::EncodeChgMode(state_);
    }
    controls_.SetPanelVisible(kSetup, false);
    return;
  case 9: // Close of the status panel
    controls_.SetPanelVisible(kStatus, false);
    return;
  case 10:
    break;
  default:
    return;
  }

  // "Charger Setup": the working copy refilled from the settings in force.
  OwnWrites writes(filling_);
  // A halt of this dialog ends here with the saved mode, else the charger would stay off;
  // the automatic set's halt is the one-second tick's to end.
  if (s.ChgHalted && !s.ChgAutoSetPending) {
    s.ChgMode = s.ChgSavedMode;
    ModuleCommands::EncodeChgMode(state_);
  }
  s.ChgHalted = false;
  s.ChgSavedMode = s.ChgMode;
  controls_.SetScrollVisible(false);
  for (int row = 0; row < kParameters; ++row)
    work_[row] = s.*kParameterVariables[row];
  // The mode takes the slot after the last parameter.
  work_[kParameters] = s.ChgMode;
  ShowWorkSettings();
  ShowRows(true);
  // Bit 0 means SLA and bit 1 Li-ion. Bit 0 is tested first, so a mode with both set shows as SLA.
  if ((s.ChgMode & 1) != 0) {
    // The flag is still held here; otherwise setting the option could run OptionClick, which halts
    // the charger and loads the defaults.
    controls_.SetOption(1);
    // Must follow ShowRows, which has just shown this row; SLA does not use Low V.
    controls_.SetRowVisible(kLowVRow, false);
    controls_.SetMessage(QStringLiteral("SLA battery.  ") + kHaltNote);
  } else if ((s.ChgMode & 2) != 0) {
    controls_.SetOption(2);
    controls_.SetMessage(QStringLiteral("Li-ion battery.  ") + kHaltNote);
  } else {
    controls_.SetOption(0);
    ShowRows(false);
    controls_.SetMessage(QStringLiteral("Select Battery Type."));
  }
  FillMeasuredValues();
  controls_.SetPanelVisible(kStatus, false);
  controls_.SetPanelVisible(kSetup, true);
  controls_.SetWindowHeight(kSetupHeight);
}

// Fills the setup panel's measured values, with the same three outcomes as the status panel.
void ChargerLogic::FillMeasuredValues() {
  const auto& v = state_.slow.SlowValue;
  const bool noCommunication = badRData_;
  if (noCommunication || !Present(state_.slow)) {
    status_.ChgPanelState = noCommunication ? kNoCommunication : kNotDetected;
    controls_.SetValue(0, noCommunication ? kBlank : QStringLiteral("Ext."));
    controls_.SetValue(1, kBlank);
    controls_.SetValue(2, noCommunication ? kNoCommText
                                          : QStringLiteral("Battery Option Not Detected"));
    controls_.SetValue(3, QStringLiteral("???"));
    controls_.SetValue(4, kBlank);
    controls_.SetValue(5, QStringLiteral("--"));
    controls_.SetValue(6, noCommunication ? kNoCommText
                                          : QStringLiteral("Charger Option Not Detected"));
    return;
  }
  status_.ChgPanelState = kValues;
  const int s62 = v[62];
  // Steps of 0.02 V: 600 shows 12.00.
  controls_.SetValue(0, FormatPicture(v[58] * 0.02, "#0.00"));
  controls_.SetValue(1, VoltageText(v[59]));
  controls_.SetValue(2, status_.IntChgStateText[InternalState(s62)]);
  controls_.SetValue(4, VoltageText(v[60]));
  // Quarter units: 100 shows 25.0.
  controls_.SetValue(5, FormatPicture(v[61] / 4.0, "##0.0"));
  const int state = ExternalState(s62);
  switch (Chemistry(s62)) {
  case 1:
    controls_.SetValue(3, QStringLiteral("SLA"));
    controls_.SetValue(6, status_.SLAChgStateText[state]);
    break;
  case 2:
    controls_.SetValue(3, QStringLiteral("Li-Ion"));
    controls_.SetValue(6, status_.LiIonChgStateText[state]);
    break;
  default:
    // Without a known chemistry no table of state texts applies, so the state is shown by number,
    // or as Reset for 0.
    controls_.SetValue(3, Chemistry(s62) == 0 ? QStringLiteral("??") : QStringLiteral("Err"));
    controls_.SetValue(6, state == 0 ? QStringLiteral("Reset")
                                     : QStringLiteral("State ") + FormatPicture(state, "0"));
    break;
  }
}

// Loads the defaults of a battery type into the working copy only. The charger is halted at once,
// but the settings' parameters wait for Send.
void ChargerLogic::OptionClick(int index) {
  if (filling_ || index < 0 || index > 2) return;
  Halt();
  controls_.SetScrollVisible(false);
  if (index == 0) {
    ShowRows(false);
    controls_.SetMessage(QStringLiteral("Select Battery Chemistry."));
    // Only the mode is cleared; the six counts stay in work_ though their rows are hidden.
    work_[kParameters] = 0;
    return;
  }
  const DefaultSet& set = index == 1 ? kSlaSet : kLiIonSet;
  controls_.SetMessage(
      (index == 1 ? QStringLiteral("SLA defaults.  ") : QStringLiteral("Li-Ion defaults.  ")) +
      kHaltNote);
  for (int row = 0; row < kParameters; ++row) {
    work_[row] = set.counts[row];
    controls_.SetSetting(row, QString::fromLatin1(set.shown[row]));
  }
  // The option number is also the mode value: 1 for SLA, 2 for Li-ion.
  work_[kParameters] = static_cast<std::int16_t>(index);
  ShowRows(true);
  if (index == 1) controls_.SetRowVisible(kLowVRow, false);
}

void ChargerLogic::ScrollChanged(int value) {
  if (filling_) return;
  // Changes the row last picked through CmdChgSetClick, in the working copy only.
  work_[selItem_] = static_cast<std::int16_t>(value);
  controls_.SetSetting(selItem_, SettingText(selItem_, value));
}

// Closing the window during a halt goes through the setup panel's Close, so the charger gets its
// mode back. Hiding both panels makes the next InitChargerForm start with the status panel.
void ChargerLogic::WindowClosing() {
  if (state_.settings.ChgHalted) CmdChgSetClick(8);
  controls_.SetPanelVisible(kSetup, false);
  controls_.SetPanelVisible(kStatus, false);
}
