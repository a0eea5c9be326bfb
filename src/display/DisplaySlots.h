#pragma once
// The places in the per-frame driver where the other windows, the numerics and the derived
// displays run. Each slot is empty until the display that runs there registers; the driver
// runs a slot under the window condition named beside it, in the order of the frame. Finer
// conditions (which pressure channels, which slow item) are the slot's own.

class DisplayStep {
public:
  virtual ~DisplayStep() = default;
  virtual void Run() = 0;
};

struct DisplaySlots {
  DisplayStep* TestPanelReadout = nullptr; // CurrentSlowID = TestSlowID, before the sweeps

  // Cardiac pass.
  DisplayStep* EcgNumerics = nullptr;     // ECGWindow, after ECGPlot
  DisplayStep* BPplots = nullptr;         // IBPWindow
  DisplayStep* IbpNumerics = nullptr;     // IBPWindow, after BPplots
  DisplayStep* UserBP3Plot = nullptr;     // UserBP3Window
  DisplayStep* UserBP3Numerics = nullptr; // UserBP3Window
  DisplayStep* PletPlot = nullptr;        // POXWindow
  DisplayStep* PoxNumerics = nullptr;     // POXWindow

  // Respiratory pass.
  DisplayStep* RespPlot = nullptr;         // RespWindow
  DisplayStep* RespNumerics = nullptr;     // RespWindow
  DisplayStep* ZilraPlot = nullptr;        // ZilraWindow
  DisplayStep* ZilraNumerics = nullptr;    // ZilraWindow
  DisplayStep* UserRespPlot = nullptr;     // UserRespWindow
  DisplayStep* UserRespNumerics = nullptr; // UserRespWindow
  DisplayStep* PlotCO2 = nullptr;          // CapnoWindow
  DisplayStep* CapnoNumerics = nullptr;    // CapnoWindow

  DisplayStep* Ventilator = nullptr;    // VentWindow
  DisplayStep* Temperatures = nullptr;  // TempWindow
  DisplayStep* ChargerPanels = nullptr; // every frame (the panels' visibility is its test)
  DisplayStep* Nibp = nullptr;          // NIBPChannel not 0
};

inline void RunSlot(DisplayStep* step) {
  if (step) step->Run();
}
