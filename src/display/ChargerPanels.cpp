/*
 * Writes charger readings into the labels of the charger dialog, one pass a frame for a panel that
 * is visible. A pass first settles which of three states applies: no communication, no charger, or
 * measured values. Entering a state rewrites the whole panel, while staying in the values state
 * rewrites just the labels fed by the frame's slow item. Status.ChgPanelState remembers the last
 * state and serves both panels, so it must match what the labels hold.
 */
#include "display/ChargerPanels.h"

#include "base/Format.h"
#include "link/Services.h"
#include "state/MonitorState.h"

using namespace ChargerReading;

namespace {
const QString kBlank = QStringLiteral("---");
const QString kNoCommText = QStringLiteral("No Communication");
} // namespace

void ChargerPanels::Run() {
  ChargerService& dialog = *c_.Services.Charger;
  if (dialog.FrameChgVisible(0)) SetupPanel();
  if (dialog.FrameChgVisible(1)) StatusPanel();
}

void ChargerPanels::Write(int index, const QString& text) {
  c_.Services.Charger->SetLabelSetChgVal(index, text);
}

void ChargerPanels::SetupPanel() {
  if (c_.BadRData() || !Present(c_.State.slow)) {
    // Lost communication is tested ahead of the charger's presence, because the stored items say
    // nothing new while the data is bad.
    SetupStateTexts(c_.BadRData() ? kNoCommunication : kNotDetected);
    return;
  }
  if (Status.ChgPanelState != kValues) {
    Status.ChgPanelState = kValues;
    // Label 6 has no entry of its own: index 3 writes it together with the chemistry.
    for (int index : {0, 1, 2, 4, 5, 3})
      SetupValue(index);
    return;
  }
  switch (c_.SlowId()) {
  case 58:
    SetupValue(0);
    break;
  case 59:
    SetupValue(1);
    break;
  case 60:
    SetupValue(4);
    break;
  case 61:
    SetupValue(5);
    break;
  // Item 62 packs the internal state, the chemistry and the external state, so one arrival
  // refreshes labels 2, 3 and 6.
  case 62:
    SetupValue(2);
    SetupValue(3);
    break;
  default:
    break;
  }
}

// Label 3 (the chemistry) also writes label 6, the external charge state it reads in.
void ChargerPanels::SetupValue(int index) {
  // For example 274 is 256 + 16 + 2: internal state 1 ("Max Charging"), chemistry 1 (SLA) and
  // external state 2 ("Max Charging" in the SLA table).
  const int s62 = c_.Value(62);
  switch (index) {
  case 0: // V+, 0.02 V a count
    Write(0, FormatPicture(c_.Value(58) * 0.02, "#0.00"));
    break;
  case 1:
    Write(1, VoltageText(c_.Value(59)));
    break;
  case 2:
    Write(2, Status.IntChgStateText[InternalState(s62)]);
    break;
  case 4:
    Write(4, VoltageText(c_.Value(60)));
    break;
  case 5: // charging current, quarter mA
    Write(5, FormatPicture(c_.Value(61) / 4.0, "##0.0"));
    break;
  default: {
    const int external = ExternalState(s62);
    switch (Chemistry(s62)) {
    case 1:
      Write(3, QStringLiteral("SLA"));
      Write(6, Status.SLAChgStateText[external]);
      break;
    case 2:
      Write(3, QStringLiteral("Li-Ion"));
      Write(6, Status.LiIonChgStateText[external]);
      break;
    // Without a known chemistry no text table applies, so the external state is shown as a number,
    // except 0, which reads "Reset" in both chemistry tables too.
    default:
      Write(3, Chemistry(s62) == 0 ? QStringLiteral("??") : QStringLiteral("Err"));
      Write(6, external == 0 ? QStringLiteral("Reset")
                             : QStringLiteral("State ") + FormatPicture(external, "0"));
      break;
    }
    break;
  }
  }
}

void ChargerPanels::SetupStateTexts(std::int16_t state) {
  // The texts are fixed for a state, so one write on entry is enough.
  if (Status.ChgPanelState == state) return;
  Status.ChgPanelState = state;
  const bool noCommunication = state == kNoCommunication;
  Write(0, kBlank);
  Write(1, noCommunication ? kBlank : QStringLiteral("---0"));
  Write(2, noCommunication ? kNoCommText : QStringLiteral("Battery Option Not Detected"));
  Write(3, QStringLiteral("???"));
  Write(4, kBlank);
  Write(5, QStringLiteral("--"));
  Write(6, noCommunication ? kNoCommText : QStringLiteral("Charger Option Not Detected"));
}

void ChargerPanels::StatusPanel() {
  if (c_.BadRData()) {
    if (Status.ChgPanelState == kNoCommunication) return;
    Status.ChgPanelState = kNoCommunication;
    Write(7, kNoCommText);
    Write(8, kBlank);
    Write(9, kNoCommText);
    Write(10, kBlank);
    Write(11, kNoCommText);
    return;
  }
  if (!Present(c_.State.slow)) {
    if (Status.ChgPanelState == kNotDetected) return;
    Status.ChgPanelState = kNotDetected;
    Write(7, QStringLiteral("Ext. +12V Assumed"));
    Write(8, kBlank);
    Write(9, QStringLiteral("No Charger Detected"));
    Write(10, kBlank);
    Write(11, QStringLiteral("No Charger Detected"));
    return;
  }
  const int s62 = c_.Value(62);
  // Items arrive one at a time, so on entry all labels are filled from the stored values instead
  // of waiting for each item to come round.
  if (Status.ChgPanelState != kValues) {
    Status.ChgPanelState = kValues;
    PowerSource();
    Write(8, VoltageText(c_.Value(59)));
    Write(10, VoltageText(c_.Value(60)));
    Write(11, Status.ExtBattStatusText[ExternalState(s62)]);
    return;
  }
  switch (c_.SlowId()) {
  case 58:
    PowerSource();
    break;
  // The battery voltage is one side of the comparison in PowerSource, so its arrival can change
  // the supply in use as well as label 8.
  case 59:
    Write(8, VoltageText(c_.Value(59)));
    PowerSource();
    break;
  case 60:
    Write(10, VoltageText(c_.Value(60)));
    break;
  case 62:
    // The internal battery state appears in label 9, which PowerSource writes.
    PowerSource();
    Write(11, Status.ExtBattStatusText[ExternalState(s62)]);
    break;
  default:
    break;
  }
}

// The supply runs the module when it is more than 0.2 V above the internal battery.
void ChargerPanels::PowerSource() {
  // The 5.2 is the 5 V offset of VoltageText plus the 0.2 V margin. With item 59 at 500 the
  // battery is at 7.0 V and the threshold is 7.2 V: 361 counts of item 58 (7.22 V) select the
  // external supply, 359 (7.18 V) the battery.
  const bool external = c_.Value(58) * 0.02 > c_.Value(59) * 0.004 + 5.2;
  Write(7, external ? QStringLiteral("External +12v Power Supply")
                    : QStringLiteral("Internal Battery"));
  // The charge state is shown just while the external supply runs the module; otherwise the
  // battery is discharging whatever item 62 reports.
  Write(9, external ? Status.IntBattStatusText[InternalState(c_.Value(62))]
                    : QStringLiteral("In Use (discharging)"));
}
