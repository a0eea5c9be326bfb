#pragma once
// The ventilator and NIBP readouts: slow items that need more than a format. Each is a step
// in the driver's slots and acts on the frame's slow item.
#include "display/LabelModel.h"
#include "display/Numerics.h"

// Rate, minute volume, I:E ratio and flow from the breath period (item 11), the tidal volume
// (item 50, 0.01 ml) and the inspiration time (item 29), while the ventilator window is shown.
class VentilatorDisplay : public DisplayStep {
public:
  explicit VentilatorDisplay(const NumericsContext& c) : c_(c) {}
  void Run() override;

  LabelModel LabelVentRate;
  LabelModel LabelVentMV;
  LabelModel LabelVentIE;
  LabelModel LabelVentTV;
  LabelModel LabelVentFlow;

  // Kept between frames. Periods in counts of 1/1800 s, the rate in breaths a minute, the
  // volume in ml, the flow in ml a minute.
  float VentPeriod = 0;
  float VentRate = 0;
  float VentInspTime = 0;
  float VentTidalVolume = 0;
  float VentIERatio = 0;
  float VentFlow = 0;

private:
  void BreathPeriod(int v);
  void TidalVolume(int v);
  void InspirationTime(int v);
  QString IERatioText();
  QString MinuteVolumeText() const;
  QString FlowText();
  NumericsContext c_;
};

// The NIBP numerics of the channel that carries the NIBP system, the NIBP dialog's updates,
// and the restart of the seconds since the last reading when a reading completes.
class NibpDisplay : public DisplayStep {
public:
  explicit NibpDisplay(const NumericsContext& c) : c_(c) {}
  void Run() override;

  // Elements 2 to 4 of the NIBP digits; element 0 (the time since the reading) is the tick's.
  LabelModel LabelNIBPdigits2; // systolic/diastolic
  LabelModel LabelNIBPdigits3; // mean
  LabelModel LabelNIBPdigits4; // rate
  bool NIBPBusy = false;

private:
  void Pressures(int systolicId);
  void Status();
  NumericsContext c_;
};
