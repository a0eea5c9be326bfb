#pragma once
// The monitor screen's 28 rotating status messages, the message label they rotate into, and
// the message timer's checks of the link, the batteries and the ECG and temperature sensors.
#include "base/Colour.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

struct LinkServices;
class ProblemHelp;
class Timer;
class TimerFactory;
struct MonitorState;

// Indexes of the status table, by what each message reports.
namespace StatusMsg {
enum Index : int {
  SerialPort = 0,           // "Serial Port setup failed " / "Serial Port Not Available"
  CommErrors = 1,           // "Comm Errors -"
  ControlGatingComm = 2,    // "Control/Gating comm failure"
  EcgBattery = 3,           // "ECG Battery" and its variants
  RespLowBatt = 4,          // "Resp Module Low Batt"
  SnapPrint = 5,            // "SnapPrint Enabled"
  LastSnapshot = 6,         // "Last SnapShot Filename: "
  TempSensorFault = 7,      // "Temp Sensor Fault"
  TempSensorDisconnect = 8, // "Temp Sensor Disconnect"
  EcgLeadOff = 9,           // "ECG Lead Off"
  EcgComm = 10,             // "ECG comm failure"
  HighEcgRate = 11,
  LowEcgRate = 12,
  HighRespRate = 13,
  LowRespRate = 14,
  HighTempT1 = 15,
  LowTempT1 = 16,
  LastAutoEvent = 17,      // "Last AutoEvent = "
  TrendTimeRemaining = 18, // "Trend Time Remaining: "
  IbpCalFactor = 19,       // "IBP Cal. Factor: "
  PcCommandsComm = 20,     // "PC Commands comm failure"
  HighSpO2 = 21,
  LowSpO2 = 22,
  HighSpO2Rate = 23,
  LowSpO2Rate = 24,
  HighTempFot = 25,
  LowTempFot = 26,
  TrendWriteFailed = 27, // "Trend Write Failed - Disk Full? ": trend records or events wait
};
inline constexpr int kCount = 28;
} // namespace StatusMsg

// Light model of the monitor screen's message label: the screen's refresh pushes it to the
// widget when Revision has moved. Colours are 0xBBGGRR.
struct MessageLabelModel {
  QString Text = QStringLiteral("Idle");
  BgrColour ForeColor = 0x000000;
  BgrColour BackColor = 0xFFFFFF;
  unsigned Revision = 0; // moves on every write, so a refresh sees rewrites too

  void SetText(const QString& text) {
    Text = text;
    ++Revision;
  }
};

// What one message-timer firing reads besides the settings and the slow-data table.
struct MessageTimerInputs {
  int FramingErrors = 0;           // FramingErrorCount, taken (and zeroed) by the caller
  bool TestPanelAvailable = false; // cmdTestView enabled
  bool BadEData = true;
  bool BadRData = true;
  bool LabSystem = false;
  bool ExtendedWindows = false;
  int TrendRecordCount = 0; // seconds of the open trend segment, for message 18
};

class StatusMessages {
public:
  StatusMessages() { Load(); }

  // Texts and values as the monitor screen's load sets them; every flag clear.
  void Load();

  void Raise(int index);
  void Raise(int index, const QString& valueText);
  void Clear(int index);
  // Writing message 3's text (the box switch: "ECG Battery" or "ECG/T LOW Vpwr,") makes the
  // next firing rebuild its value whatever the battery reads.
  void SetText(int index, const QString& text);
  void SetValue(int index, const QString& valueText);
  // Raised when on, cleared when off.
  void SetRaised(int index, bool on);

  bool Raised(int index) const;
  QString Text(int index) const;
  QString Value(int index) const;
  // The message as the rotation shows it: its text immediately followed by its value.
  QString Shown(int index) const { return Text(index) + Value(index); }

  // One TimerMsg firing: framing errors, ECG battery, resp battery, the ECG and temperature
  // sensors with their problem help, then the rotation.
  void TimerMsg(const MonitorState& state, const MessageTimerInputs& in, ProblemHelp& help);

  // The rotation alone: advance to the next raised message and show it, or "OK".
  void Rotate(int trendRecordCount);

  int StatusIndex() const { return StatusIndex_; }
  int LastBattShown() const { return LastBattShown_; }

  MessageLabelModel MessageBox;

private:
  static bool Valid(int index) { return index >= 0 && index < StatusMsg::kCount; }
  void CheckFramingErrors(const MessageTimerInputs& in);
  void CheckEcgBattery(const MonitorState& state, const MessageTimerInputs& in);
  void CheckRespBattery(const MonitorState& state, const MessageTimerInputs& in);
  void CheckSensors(const MonitorState& state, const MessageTimerInputs& in, ProblemHelp& help);

  std::array<QString, StatusMsg::kCount> StatusText;
  std::array<QString, StatusMsg::kCount> StatusValue;
  std::array<bool, StatusMsg::kCount> StatusRaised{};
  int StatusIndex_ = 0;
  int LastBattShown_ = 0;
};

// TimerMsg, the 2-second message timer: disabled until the first trend segment starts it.
// inputs gathers a firing's readings (and takes the framing-error count).
class MessageTimer {
public:
  MessageTimer(StatusMessages& messages, const MonitorState& state, LinkServices& services,
               TimerFactory& timers, std::function<MessageTimerInputs()> inputs);
  ~MessageTimer();
  MessageTimer(const MessageTimer&) = delete;
  MessageTimer& operator=(const MessageTimer&) = delete;

  Timer& TimerMsg() { return *timer_; }

private:
  std::unique_ptr<Timer> timer_;
};
