#pragma once
// What the receive loop and the decoder hand up to the layers above the link, split by who
// receives it: the display, the recording and the monitor screen. Each receiver is
// registered once at start-up; none has a do-nothing default, so a composition that forgets
// one fails loudly instead of dropping work.
#include "link/ModulePacket.h"
#include "link/ReceiverSlot.h"

#include <QString>
#include <cstdint>

// The trace display: the frame ring, the per-frame display step and the gate sources the
// two strips show.
class DisplayReceiver {
public:
  virtual ~DisplayReceiver() = default;
  // Per accepted packet while LiveDisplayReady.
  virtual void SaveWaves(const ModulePacket& packet) = 0;
  virtual void DisplayPacket() = 0;
  // SourceGateMask of the two sweep clocks: the heart and lung symbols follow them when no
  // window decides.
  virtual std::int32_t CardioSourceGateMask() const = 0;
  virtual std::int32_t RespSourceGateMask() const = 0;
};

// The snapshot writer, the trend recorder and the events.
class RecordingReceiver {
public:
  virtual ~RecordingReceiver() = default;
  // Once a pass: one snapshot step.
  virtual void Snapping() = 0;
  // Once a pass while the trend ring's TrendRowDue is set: one word of the due row.
  virtual void Trending() = 0;
  // Start timer: open trend segment 1 (which starts the one-second tick and TimerMsg).
  virtual void StartTrendSegment() = 0;
  // An active edge of the auto-event input.
  virtual void AutoEvent() = 0;
};

// The monitor screen.
class ScreenReceiver {
public:
  virtual ~ScreenReceiver() = default;
  // The caption after a box switch (never called in playback).
  virtual void SetMonitorCaption(const QString& caption) = 0;
  // Send the monitor screen behind the other windows (MainToBack).
  virtual void SendMonitorToBack() = 0;
};

// The receivers of the decoder and the receive loop.
struct DecoderHooks {
  ReceiverSlot<DisplayReceiver> Display{"display"};
  ReceiverSlot<RecordingReceiver> Recording{"recording"};
  ReceiverSlot<ScreenReceiver> Screen{"screen"};

  void RequireAll() const { RequireRegistered(Display, Recording, Screen); }
};
