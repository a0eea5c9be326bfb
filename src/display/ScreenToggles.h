#pragma once
// The monitor screen's switches that change what is shown rather than how a trace is scaled:
// the temperature unit, the beat and breath sounds and the respiration gain Auto/Hold. The
// temperature selection and the IBP digits channel are MonitorScreenHandlers' own.
class DisplayDriver;
struct MonitorState;

class ScreenToggles {
public:
  ScreenToggles(MonitorState& state, DisplayDriver& driver);

  // Celsius and Fahrenheit swap: every temperature label and the axis are rewritten (which
  // clears the trend); with no frames flowing the trend is redrawn at once, otherwise it
  // comes back with the next picture swap.
  void ToggleTempUnits();
  // The decoder plays the beat and the breath sound only while these are on.
  void ImageCSounderClick();
  void ImageRSounderClick();
  // The respiration module's gain held or automatic; slot 1 is rebuilt for the next cycle.
  void CmdRespGainAutoHoldClick();

private:
  MonitorState& state_;
  DisplayDriver& driver_;
};
