/*
 * Keeps the table of status messages, each with a text, a value and a raised flag, and shows the
 * raised ones in turn in MessageBox. Other code raises and clears entries through the
 * index-checked setters, while TimerMsg judges the link, battery and sensor entries itself at each
 * firing of MessageTimer. The checks run before Rotate, so the message shown reflects the present
 * readings. CheckSensors also reports the state of the links to the problem help.
 */
#include "link/StatusMessages.h"

#include "base/Format.h"
#include "link/Services.h"
#include "platform/Timer.h"
#include "shared/TrendFormat.h"
#include "state/MonitorState.h"

#include <algorithm>

namespace {

// The position is the StatusMsg index, so the order must match those constants: entry 0 is the
// serial port, entry 18 the remaining trend time. Some texts end in a space or other lead-in
// because a value belongs to them.
const char* const kLoadTexts[StatusMsg::kCount] = {
    "Serial Port setup failed ",
    "Comm Errors -",
    "Control/Gating comm failure",
    "ECG Battery",
    "Resp Module Low Batt",
    "SnapPrint Enabled",
    "Last SnapShot Filename: ",
    "Temp Sensor Fault",
    "Temp Sensor Disconnect",
    "ECG Lead Off",
    "ECG comm failure",
    "HIGH ECG Heart Rate",
    "LOW ECG Heart Rate",
    "HIGH Respiration Rate",
    "LOW Respiration Rate",
    "HIGH Temperature T1",
    "LOW Temperature T1",
    "Last AutoEvent = ",
    "Trend Time Remaining: ",
    "IBP Cal. Factor: ",
    "PC Commands comm failure",
    "HIGH SpO2",
    "LOW SpO2",
    "HIGH SpO2 Heart Rate",
    "LOW SpO2 Heart Rate",
    "HIGH Temperature FOT",
    "LOW Temperature FOT",
    "Trend Write Failed - Disk Full? ",
};

QString Volts(double volts) {
  return FormatPicture(volts, " 0.00 V");
}

} // namespace

// Puts back texts, values and flags together, so texts changed while running, such as that of the
// ECG battery, return to their first wording.
void StatusMessages::Load() {
  for (int i = 0; i < StatusMsg::kCount; ++i) {
    StatusText[i] = QString::fromLatin1(kLoadTexts[i]);
    StatusValue[i].clear();
    StatusRaised[i] = false;
  }
  StatusValue[StatusMsg::TrendTimeRemaining] = QStringLiteral("03:00");
  StatusValue[StatusMsg::IbpCalFactor] = QStringLiteral("1.000");
  StatusIndex_ = 0;
}

void StatusMessages::Raise(int index) {
  if (Valid(index)) StatusRaised[index] = true;
}

void StatusMessages::Raise(int index, const QString& valueText) {
  if (!Valid(index)) return;
  StatusValue[index] = valueText;
  StatusRaised[index] = true;
}

// Lowers the flag only; text and value stay and can be read or raised again.
void StatusMessages::Clear(int index) {
  if (Valid(index)) StatusRaised[index] = false;
}

void StatusMessages::SetText(int index, const QString& text) {
  if (!Valid(index)) return;
  StatusText[index] = text;
  // Forgetting the last reading makes the next battery check build the charge value anew, even if
  // the voltage has not changed.
  if (index == StatusMsg::EcgBattery) LastBattShown_ = -1;
}

void StatusMessages::SetValue(int index, const QString& valueText) {
  if (Valid(index)) StatusValue[index] = valueText;
}

void StatusMessages::SetRaised(int index, bool on) {
  if (Valid(index)) StatusRaised[index] = on;
}

bool StatusMessages::Raised(int index) const {
  return Valid(index) && StatusRaised[index];
}

QString StatusMessages::Text(int index) const {
  return Valid(index) ? StatusText[index] : QString();
}

QString StatusMessages::Value(int index) const {
  return Valid(index) ? StatusValue[index] : QString();
}

// CheckSensors and Rotate read raised flags, so each check must have settled its entries before
// Rotate picks one.
void StatusMessages::TimerMsg(const MonitorState& state, const MessageTimerInputs& in,
                              ProblemHelp& help) {
  CheckFramingErrors(in);
  CheckEcgBattery(state, in);
  CheckRespBattery(state, in);
  CheckSensors(state, in, help);
  Rotate(in.TrendRecordCount);
}

void StatusMessages::CheckFramingErrors(const MessageTimerInputs& in) {
  // With the programmer's test panel available every single error is worth seeing.
  const int threshold = in.TestPanelAvailable ? 0 : 30;
  // The limit itself is still accepted: 30 errors clear the message and 31 raise it, while with
  // the test panel 1 is enough.
  if (in.FramingErrors > threshold)
    Raise(StatusMsg::CommErrors, FormatPicture(in.FramingErrors, " ####0"));
  else
    Clear(StatusMsg::CommErrors);
}

// Readings are in hundredths of a volt. A lab system shows the message only below 5.50 V;
// otherwise it stays raised and switches between a charge percentage and a low-battery voltage at
// 5.80 V.
void StatusMessages::CheckEcgBattery(const MonitorState& state, const MessageTimerInputs& in) {
  const auto& slow = state.slow.SlowValue;
  if (in.BadEData || slow[10] == 0) {
    Clear(StatusMsg::EcgBattery);
    return;
  }
  const int v = slow[3];
  if (v == -1) return; // no reading yet is not a low battery
  if (in.LabSystem) {
    if (v < 550) {
      Raise(StatusMsg::EcgBattery, Volts(v / 100.0));
      // The value now holds a voltage, so the remembered reading no longer matches what is shown.
      LastBattShown_ = -1;
    } else {
      Clear(StatusMsg::EcgBattery);
    }
    return;
  }
  Raise(StatusMsg::EcgBattery);
  if (v > 580) {
    StatusText[StatusMsg::EcgBattery] = QStringLiteral("ECG Batt,");
    // The percentage is rebuilt only when the reading changes; LastBattShown_ must therefore be
    // reset wherever the value is overwritten here.
    if (v != LastBattShown_) {
      // Maps 5.70 V to 0 and 6.50 V to 100 percent; the 40 is half the divisor and rounds to
      // nearest. For 610 this is (4000 + 40) / 80 = 50, and anything above 650 is held at 100.
      const int charge = std::min(100, ((v - 570) * 100 + 40) / 80);
      StatusValue[StatusMsg::EcgBattery] = FormatPicture(charge, " ##0") + " % Charge";
      LastBattShown_ = v;
    }
  } else {
    StatusText[StatusMsg::EcgBattery] = QStringLiteral("ECG LOW Batt ");
    StatusValue[StatusMsg::EcgBattery] = Volts(v / 100.0);
    // Forget the charge shown, so a recovered battery shows its charge again.
    LastBattShown_ = -1;
  }
}

void StatusMessages::CheckRespBattery(const MonitorState& state, const MessageTimerInputs& in) {
  const auto& slow = state.slow.SlowValue;
  if (slow[63] == 0) return; // no charger: the message stays as it is
  const int vPlus = slow[58];
  const int internal = slow[59];
  if (in.BadRData) {
    Clear(StatusMsg::RespLowBatt);
    return;
  }
  // A reading of -1 means none has arrived, so the message keeps its last state.
  if (vPlus == -1) return;
  if (vPlus >= 450) {
    Clear(StatusMsg::RespLowBatt);
    return;
  }
  // The limit of 625 counts equals 7.5 V: 500 counts show as 500 * 0.004 + 5 = 7.00 V. At or above
  // the limit, or without a reading, an earlier warning is left standing.
  if (internal != -1 && internal < 625) Raise(StatusMsg::RespLowBatt, Volts(internal * 0.004 + 5));
}

void StatusMessages::CheckSensors(const MonitorState& state, const MessageTimerInputs& in,
                                  ProblemHelp& help) {
  const Settings& s = state.settings;
  const auto& slow = state.slow.SlowValue;
  // With neither the ECG window nor a T1 plot open, these four messages are dropped and the
  // problem help is not called at all.
  if (!(s.ECGWindow || (s.TempWindow && s.TempShownT1))) {
    Clear(StatusMsg::EcgComm);
    Clear(StatusMsg::EcgLeadOff);
    Clear(StatusMsg::TempSensorFault);
    Clear(StatusMsg::TempSensorDisconnect);
    return;
  }
  if (!in.BadEData && slow[10] != 0) {
    const int flags = slow[9];
    Clear(StatusMsg::EcgComm);
    SetRaised(StatusMsg::EcgLeadOff, (flags & 4) != 0);
    // One sensor state at a time: a fault and a disconnect never stand together, and
    // neither outlives T1 leaving the plot.
    const bool fault = s.TempShownT1 && (flags & 1) != 0;
    // The fault bit wins: flags of 3 raise the fault alone, flags of 2 the disconnect.
    const bool disconnect = s.TempShownT1 && !fault && (flags & 2) != 0;
    SetRaised(StatusMsg::TempSensorFault, fault);
    SetRaised(StatusMsg::TempSensorDisconnect, disconnect);
  } else {
    // Without the module link the ECG link cannot be judged on its own.
    SetRaised(StatusMsg::EcgComm, !Raised(StatusMsg::ControlGatingComm));
    Clear(StatusMsg::EcgLeadOff);
    Clear(StatusMsg::TempSensorFault);
    Clear(StatusMsg::TempSensorDisconnect);
  }

  // Read after the ECG entries are settled, since the help items follow the raised flags. With the
  // control link down, items 2 and 5 go out and the respiration part below is skipped.
  const bool linkDown = Raised(StatusMsg::ControlGatingComm);
  help.Fixit(linkDown ? 2 : 3);
  help.Fixit(Raised(StatusMsg::EcgComm) ? 4 : 5);
  if (linkDown) return;
  if (!in.BadRData)
    help.Fixit(10);
  else if (slow[1] > 15)
    help.Fixit(in.ExtendedWindows ? 8 : 9);
  else if (!in.LabSystem) {
    if (in.ExtendedWindows || s.RespWindow) help.Fixit(7);
  } else if (in.ExtendedWindows) {
    help.Fixit(8);
  }
}

// The search starts behind the message shown last and comes back to it at the final step, so a
// lone raised message is shown again at every firing. With nothing raised the box reads OK.
void StatusMessages::Rotate(int trendRecordCount) {
  const int start = StatusIndex_;
  for (int n = 0; n < StatusMsg::kCount; ++n) {
    StatusIndex_ = (StatusIndex_ + 1) % StatusMsg::kCount;
    if (StatusRaised[StatusIndex_]) break;
  }
  if (!StatusRaised[StatusIndex_]) {
    StatusIndex_ = start;
    MessageBox.SetText(QStringLiteral("OK"));
    return;
  }
  if (StatusIndex_ == StatusMsg::TrendTimeRemaining) {
    // Message 18 counts down what is left of the segment.
    const int left =
        std::clamp(TrendFormat::MaxDataRecords - trendRecordCount, 0, TrendFormat::MaxDataRecords);
    // Counts one record as one second and drops the odd seconds: 5430 left gives 01:30. The clamp
    // keeps a count beyond the maximum at 00:00.
    StatusValue[StatusIndex_] =
        FormatPicture(left / 3600, "00") + ":" + FormatPicture(left % 3600 / 60, "00");
  }
  MessageBox.SetText(Shown(StatusIndex_));
}

// The handler holds references to messages, state and services, so these must outlive the timer.
// It starts disabled, and an empty inputs function yields default inputs.
MessageTimer::MessageTimer(StatusMessages& messages, const MonitorState& state,
                           LinkServices& services, TimerFactory& timers,
                           std::function<MessageTimerInputs()> inputs)
    : timer_(timers.Create(QStringLiteral("TimerMsg"))) {
  timer_->SetInterval(2000);
  timer_->SetEnabled(false);
  // The problem-help object is looked up at each firing: the dialogs layer registers it
  // after the link is built.
  timer_->SetHandler([&messages, &state, &services, inputs = std::move(inputs)] {
    messages.TimerMsg(state, inputs ? inputs() : MessageTimerInputs{}, *services.Problem);
  });
}

// Drops the handler, and with it the captured references and the inputs function.
MessageTimer::~MessageTimer() {
  timer_->SetHandler({});
}
