#pragma once
// Work the receive loop and the decoder hand to other parts of the monitor: the display,
// recording, alarms, status messages, auto events and the command encoders. The base class
// does nothing; the monitor screen derives from it and forwards to the parts that exist.
#include "link/ModulePacket.h"

#include <QString>
#include <cstdint>

class DecoderHooks {
public:
  virtual ~DecoderHooks() = default;

  // Decoder.
  // Alarm tests of a new slow item 2, 5, 7, 30..33, 46, 51 or 52 (value in SlowValue[id]).
  virtual void AlarmTests(int slowId) {}
  // An active edge of the auto-event input.
  virtual void AutoEvent() {}
  // Re-encode one of the charger commands 0xCD..0xD3 after the box switch changed it.
  virtual void EncodeChargerCommand(std::uint8_t command) {}
  // The monitor screen's caption (box switch; never called in playback).
  virtual void SetMonitorCaption(const QString& caption) {}
  // The status bits shown on the cardiac and respiratory gate strips (SourceGateMask of the
  // two sweep clocks); the heart and lung symbols follow them when no window decides.
  virtual std::int32_t CardioSourceGateMask() const { return 0; }
  virtual std::int32_t RespSourceGateMask() const { return 0; }

  // Status messages (index 0..26) and the short message label MessageBox.
  virtual void SetStatusMessageText(int index, const QString& text) {}
  virtual void SetStatusMessageValue(int index, const QString& value) {}
  virtual void RaiseStatusMessage(int index) {}
  virtual void ClearStatusMessage(int index) {}
  virtual void ShowMessage(const QString& text) {}

  // Receive loop: per accepted packet (while LiveDisplayReady), then per pass.
  virtual void SaveWaves(const ModulePacket& packet) {}
  virtual void DisplayPacket() {}
  virtual void Snapping() {}
  // Called once a pass while the trend ring's TrendRowDue is set.
  virtual void Trending() {}
  // Send the monitor screen behind the other windows (MainToBack).
  virtual void SendMonitorToBack() {}
  // Start timer: open trend segment 1 (which starts the one-second tick and TimerMsg).
  virtual void StartTrendSegment() {}
};
