#pragma once
// What a waveform window along a sweep reads besides its picture, and the one-trace window
// that runs the column scheme on the cardiac or the respiratory clock once a frame.
#include "display/DisplaySlots.h"
#include "display/SweepColumn.h"

#include <cstdint>

class PacketDecoder;
class SweepClocks;
struct DisplayFrame;
struct MonitorState;
struct SweepClock;

struct SweepWindowContext {
  MonitorState& State;
  const PacketDecoder& Decoder; // the frame's samples
  SweepClocks& Clocks;
  const DisplayFrame& Frame; // countdown and the clocks' columns after this frame's advance
};

class SweepTraceWindow : public SweepColumnWindow, public DisplayStep {
protected:
  SweepTraceWindow(const SweepWindowContext& context, bool cardiac)
      : ctx_(context), cardiac_(cardiac) {}

  // One frame of the scheme with sample s on this window's clock.
  void PlotSample(std::int32_t s);
  // The picture's drawing colour, or GateHighlightColor while the clock's highlight rule holds.
  BgrColour ForeOrHighlight(const SweepClock& clock) const;

  const SweepWindowContext ctx_;

private:
  bool cardiac_;
};
