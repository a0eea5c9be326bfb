#pragma once
// The producers of host commands that the operator drives: the mode word (the mode buttons,
// the data output options, the tail exponent), the service frame's Send buttons with their
// limits, the Monitor "Send" and the save order. Each stores its value in the queue; the
// transmit timer sends it.
#include "waterbed/BedRecords.h"
#include "waterbed/BedSettings.h"

#include <QString>
#include <cstdint>

class BedLink;

class BedCommands {
public:
  BedCommands(BedView& view, BedLink& link, BedSettings& settings, BedManualState& manual,
              BedGraph& graph);

  // bits 0-2 the mode bits, 3 the PWM bits, 4-6 the second priority, 8-10 the tail exponent.
  static int ModeWord(int modeBits, bool pwmBits, int priority, int tailExp);
  void BuildModeWord();
  // Mode buttons cmdVRD(1..4): All Off, Normal On, Manual Flow, Manual PWM (the caption of the
  // start/stop button and the mode frames follow).
  void Mode(int button);
  // cmdVRD(6..21): the box's number, limited, shown again and queued.
  void Send(int button);
  // The Monitor "Send": 0..1024 only.
  void MonitorSend(const QString& text);
  void SaveOrder();
  void ShowFlowTotals();
  // A new text typed into boxVRDset(i) (kept for the next Send).
  void BoxChange(int i, const QString& text);

  std::int16_t BedModeBits = 0;
  bool HeaterRunning = false;
  bool SendPwmBits = false;
  std::int16_t BedReplyPriority = 0;
  std::int16_t FlowTailExp = 2;
  int ServiceLayout = 0; // layout 2 shows the mode frames
  // Called by "All Off": the servo timers stop.
  std::function<void()> StopServoTimers;

private:
  void ShowBox(int i, const QString& text);
  void ShowModeFrames(int shown, bool exclusive);

  BedView& view_;
  BedLink& link_;
  BedSettings& settings_;
  BedManualState& manual_;
  BedGraph& graph_;
};
