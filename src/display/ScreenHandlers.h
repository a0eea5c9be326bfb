#pragma once
// The monitor screen's handlers that its load and start-up run: the colour appliers and the
// channel, scale and temperature steps. The screen calls them through this interface in its
// start-up order; the implementation lives beside the drawers it colours and steps.
#include "base/Colour.h"

#include <QString>

// What the handlers reach of the monitor screen's own controls: frames and the labels no
// drawer models, named by objectName (an element of a control array with its index,
// "LabelECG(2)"). Modelled labels and the trace pictures are reached through the drawers.
class ScreenControls {
public:
  virtual ~ScreenControls() = default;
  virtual void SetBackColor(const QString& control, BgrColour colour) = 0;
  virtual void SetForeColor(const QString& control, BgrColour colour) = 0;
  virtual void SetVisible(const QString& control, bool visible) = 0;
  virtual void SetCaption(const QString& control, const QString& caption) = 0;
  // Position inside the control's frame, twips.
  virtual void SetTop(const QString& control, int twips) = 0;
};

class ScreenHandlers {
public:
  virtual ~ScreenHandlers() = default;

  // The colour appliers: each copies its colour setting into the controls that show it.
  virtual void SetGraphBackColor() = 0;
  virtual void SetFrameBackColor() = 0;
  virtual void SetSepFrameBackColor() = 0;
  virtual void SetECGcolor() = 0;
  virtual void SetBP1Color() = 0;
  virtual void SetBP2Color() = 0;
  virtual void SetBP3Color() = 0;
  virtual void SetNIBPcolor() = 0;
  virtual void SetUserBP3Color() = 0;
  virtual void SetPOXcolor() = 0;
  virtual void SetRespColor() = 0;
  virtual void SetZilraColor() = 0;
  virtual void SetUserRespColor() = 0;
  virtual void SetCapnoColor() = 0;
  virtual void SetT1Color() = 0;

  // The load's pulse-oximeter scale: POXManualScale set, then the auto/manual button's click
  // (which turns the scale automatic); the button and LabelPOXauto are then hidden.
  virtual void StartPoxScaleAutomatic() = 0;
  // The click of CmdIBP1..CmdIBP3 (channel 1..3).
  virtual void CmdIBP(int channel) = 0;
  virtual void SetIbpScaleLabels() = 0;
  virtual void SetIbpOffsetLabels() = 0;
  virtual void ComputeUserRespLimits(bool stepMayShrink) = 0;
  // Temperature slots 0..5: T1, T2, FOT1..FOT4.
  virtual void SelectMainTemperature(int slot) = 0;
  virtual void HideTemperature(int slot) = 0;
};
