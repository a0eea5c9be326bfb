#pragma once
// The places in the per-frame driver where the other windows, the numerics and the derived
// displays run. The driver registers its own windows; the test panel's readout is the
// monitor screen's. The driver runs a slot under the window condition named beside it, in the
// order of the frame; finer conditions (which pressure channels, which slow item) are the
// slot's own. A slot that runs with no step registered throws, naming itself.
#include <stdexcept>
#include <string>

class DisplayStep {
public:
  virtual ~DisplayStep() = default;
  virtual void Run() = 0;
};

// One slot: the step registered last runs (a test puts its own in place of the driver's
// window). The step must outlive its runs.
class DisplaySlot {
public:
  explicit DisplaySlot(const char* name) : name_(name) {}
  DisplaySlot(const DisplaySlot&) = delete;
  DisplaySlot& operator=(const DisplaySlot&) = delete;

  void Register(DisplayStep& step) { step_ = &step; }
  bool Registered() const { return step_ != nullptr; }
  void Run() const {
    if (step_ == nullptr)
      throw std::logic_error(std::string("no ") + name_ + " display step is registered");
    step_->Run();
  }

private:
  const char* name_;
  DisplayStep* step_ = nullptr;
};

struct DisplaySlots {
  DisplaySlot TestPanelReadout{"test panel readout"}; // CurrentSlowID = TestSlowID, first

  // Cardiac pass.
  DisplaySlot EcgNumerics{"ECG numerics"};            // ECGWindow, after ECGPlot
  DisplaySlot BPplots{"IBP window"};                  // IBPWindow
  DisplaySlot IbpNumerics{"IBP numerics"};            // IBPWindow, after BPplots
  DisplaySlot UserBP3Plot{"user BP3 window"};         // UserBP3Window
  DisplaySlot UserBP3Numerics{"user BP3 numerics"};   // UserBP3Window
  DisplaySlot PletPlot{"plethysmogram window"};       // POXWindow
  DisplaySlot PoxNumerics{"pulse-oximeter numerics"}; // POXWindow

  // Respiratory pass.
  DisplaySlot RespPlot{"respiration window"};                // RespWindow
  DisplaySlot RespNumerics{"respiration numerics"};          // RespWindow
  DisplaySlot ZilraPlot{"Zilra window"};                     // ZilraWindow
  DisplaySlot ZilraNumerics{"Zilra numerics"};               // ZilraWindow
  DisplaySlot UserRespPlot{"user respiration window"};       // UserRespWindow
  DisplaySlot UserRespNumerics{"user respiration numerics"}; // UserRespWindow
  DisplaySlot PlotCO2{"CO2 window"};                         // CapnoWindow
  DisplaySlot CapnoNumerics{"CO2 numerics"};                 // CapnoWindow

  DisplaySlot Ventilator{"ventilator readout"}; // VentWindow
  DisplaySlot Temperatures{"temperatures"};     // TempWindow
  DisplaySlot ChargerPanels{"charger panels"};  // every frame (the panels' visibility is its test)
  DisplaySlot Nibp{"NIBP numerics"};            // NIBPChannel not 0
};
