#pragma once
// The monitor until its launch screen and monitor screen exist: the link (receive loop,
// transmit cycle, status messages, alarm tests) and the display core drawing the live ECG
// sweep with its two gate strips into one plain window, the short-message label below.
// No trend segment is opened and no file is written: the session folder comes with the
// launch screen.
#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "link/Alarms.h"
#include "link/PacketDecoder.h"
#include "link/ReceiveLoop.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "link/Transmit.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>

class AppInfo;
class Clock;
class QLabel;
class Sound;
struct MonitorState;

// What the receive loop and the decoder hand up: status messages, alarm tests, charger
// re-encoding, and the display's frame ring, per-frame step and gate-strip sources.
class InterimHooks : public StatusMessageHooks {
public:
  InterimHooks(StatusMessages& messages, MonitorState& state, Alarms& alarms)
      : StatusMessageHooks(messages), state_(state), alarms_(alarms) {}

  void AlarmTests(int slowId) override;
  void EncodeChargerCommand(std::uint8_t command) override;
  std::int32_t CardioSourceGateMask() const override;
  std::int32_t RespSourceGateMask() const override;
  void SaveWaves(const ModulePacket& packet) override;
  void DisplayPacket() override;
  // No trend segments yet: the start only starts the message rotation.
  void StartTrendSegment() override;

  // Set once the objects they name exist (they are built after the decoder).
  DisplayDriver* Driver = nullptr;
  FrameRing* Ring = nullptr;
  Timer* TimerMsg = nullptr;

private:
  MonitorState& state_;
  Alarms& alarms_;
};

class InterimMonitor {
public:
  InterimMonitor(MonitorState& state, const AppInfo& info, const Clock& clock, Sound& sound);
  ~InterimMonitor();
  InterimMonitor(const InterimMonitor&) = delete;
  InterimMonitor& operator=(const InterimMonitor&) = delete;

  // Shows the window and opens "COM1": on success the start timer, the transmit cycle and
  // the live display run; otherwise the problem help for the port is raised.
  void Start();

private:
  void BuildWindow();
  void RefreshLabel();

  MonitorState& state_;
  StatusMessages messages_;
  Alarms alarms_;
  InterimHooks hooks_;
  LinkServices services_;
  QtTimerFactory timers_;
  SerialPort port_;
  PacketDecoder decoder_;
  DisplayDriver driver_;
  ReceiveLoop loop_;
  PlaybackHooks playback_; // live only: nothing is replayed
  FrameRing ring_;
  Transmit transmit_;
  MessageTimer messageTimer_;

  QMainWindow window_;
  PictureBox* cardioStrip_ = nullptr;
  PictureBox* respStrip_ = nullptr;
  PictureBox* ecgScreen_ = nullptr;
  QLabel* messageBox_ = nullptr;
  QTimer labelRefresh_;
  unsigned shownRevision_ = ~0u;
  BgrColour shownFore_ = ~0u;
  BgrColour shownBack_ = ~0u;
};
