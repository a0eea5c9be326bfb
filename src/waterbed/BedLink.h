#pragma once
// The water-bed link as the panel runs it: received bytes assembled into reply frames (only
// while the link is up), the service display's byte line, the reply decoder with its change
// filter, the command queue that a 50-ms timer sends one frame a tick from, the 200-ms link
// supervision and the port's reopen. Widget-free: what the panel shows goes out by control
// name through BedLinkPanel.
#include "waterbed/BedPort.h"
#include "waterbed/BedRecords.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class Timer;
class TimerFactory;

// What the link needs of the panel.
class BedLinkPanel {
public:
  virtual ~BedLinkPanel() = default;
  virtual void SetText(const QString& control, const QString& text) = 0;
  virtual bool FrameTestVisible() const = 0;
  virtual bool FrameSettingsVisible() const = 0;
  // Moves the focus to cmdVRDdummy when the panel is visible.
  virtual void FocusDummy() = 0;
  // Presses "All Off" (cmdVRD(1)).
  virtual void PressAllOff() = 0;
  // Writes the port number as record 2 of the configuration file; false when it cannot.
  virtual bool SaveComNumber(int n) = 0;
};

// BedLinkState.
enum BedLinkStates : std::int16_t {
  kLinkLost = 0,
  kLinkPortOpen = 1,
  kLinkStarting = 2,
  kLinkWaiting = 3,
  kLinkOk = 4,
};

class BedLink {
public:
  static constexpr int kCommands = 17; // 0..15 the frame types, 16 the save order
  static constexpr int kSaveOrder = 16;
  static constexpr int kReplyTypes = 32;

  BedLink(BedPort& port, BedRecords& records, BedGraph& graph, BedLinkPanel& panel,
          TimerFactory& timers);
  ~BedLink();
  BedLink(const BedLink&) = delete;
  BedLink& operator=(const BedLink&) = delete;

  // Reads at most one byte and hands it to ProcessVRDbyte; true when one was read.
  bool BedPortPoll();
  // Handles BedRxData (nothing while the link state is 0) and clears BedRxReady.
  void ProcessVRDbyte();
  void DecodeBedReply();
  void AppendRxByte();
  void ClearRxLine();

  // Stores command k's value and marks it pending, last changed; nothing is written now.
  void Queue(int k, int value);
  void NextPendingCommand();
  void TimerXmitTick(); // at most one frame
  void TimerStateTick();
  // Closes and reopens the port with BedComNumber, records the number, shows the stage.
  void ReopenBedPort();
  // The shut-down's last words: purge, the stop frame sent out and its answer awaited
  // (each at most 100 ms), then the close.
  void SendStopFrameAndClose();

  Timer& TimerXmit() { return *timerXmit_; }
  Timer& TimerState() { return *timerState_; }
  BedPort& Port() { return port_; }

  std::array<std::int16_t, kReplyTypes> BedReplyValue{};
  std::array<std::int32_t, 4> BedRxFrame{-1, -1, -1, -1};
  std::int16_t BedLinkState = kLinkLost;
  bool BedRxSeen = false;
  bool RxLineSync = false;
  bool RxLineFrozen = false;
  QString RxLineText;
  int RxLineCount = 0;
  std::int16_t HeaterOutTemp = 0;
  std::int16_t HeaterInTemp = 0;

  std::array<std::int16_t, kCommands> BedCmdValue{};
  std::uint32_t BedCmdPending = 0;
  std::int16_t BedLastChanged = -1;
  std::int16_t TxRoundRobin = 0;

  // The port stage messages, index = BedPortError.
  static QString PortMessage(int stage);

private:
  void ByteLine(std::uint8_t byte);
  void Show(const QString& control, const QString& text) { panel_.SetText(control, text); }
  void Show(const QString& control, int index, const QString& text);

  BedPort& port_;
  BedRecords& records_;
  BedGraph& graph_;
  BedLinkPanel& panel_;
  std::unique_ptr<Timer> timerXmit_;
  std::unique_ptr<Timer> timerState_;
};
