#pragma once
// The monitor screen's handlers over its state, its drawers and its own controls. Labels a
// drawer models and the trace pictures are written through the driver (the screen's refresh
// pushes the models to the widgets); frames and static labels through ScreenControls.
#include "display/ScreenHandlers.h"

#include <cstdint>
#include <initializer_list>

class DisplayDriver;
struct LinkServices;
class PictureBox;
struct LabelModel;
struct MonitorState;
struct OneSecLabels;

class MonitorScreenHandlers : public ScreenHandlers {
public:
  // tickLabels: the labels the one-second tick models (NIBP time, user resp period).
  MonitorScreenHandlers(MonitorState& state, DisplayDriver& driver, ScreenControls& controls,
                        LinkServices& services, OneSecLabels& tickLabels);

  void SetGraphBackColor() override;
  void SetFrameBackColor() override;
  void SetSepFrameBackColor() override;
  void SetECGcolor() override;
  void SetBP1Color() override;
  void SetBP2Color() override;
  void SetBP3Color() override;
  void SetNIBPcolor() override;
  void SetUserBP3Color() override;
  void SetPOXcolor() override;
  void SetRespColor() override;
  void SetZilraColor() override;
  void SetUserRespColor() override;
  void SetCapnoColor() override;
  void SetT1Color() override;

  void StartPoxScaleAutomatic() override;
  void CmdIBP(int channel) override;
  void SetIbpScaleLabels() override;
  void SetIbpOffsetLabels() override;
  // reset: the displayed range is put on the new limits.
  void ComputeUserRespLimits(bool reset) override;
  void SelectMainTemperature(int slot) override;
  void HideTemperature(int slot) override;

  // The click of cmdPOXscaleAutoManual: manual and automatic scale swap, and the scale is
  // taken from what the module reports.
  void PoxScaleAutoManualClick();
  // A press on LabelTpush(slot), after the screen has gone to the back: the left button
  // alone (button 1) makes the slot the main temperature, any other hides it.
  void LabelTpushPress(int slot, int button);

private:
  // The shared part of SetBP1Color..SetBP3Color.
  void SetBPColor(int channel);
  void PlaceIbpScaleLabels(int index);
  // A trace's drawing colour with its numerics (models) and its static labels.
  void ApplyTraceColour(PictureBox* picture, std::initializer_list<LabelModel*> models,
                        std::initializer_list<const char*> labels, std::int32_t setting);

  MonitorState& state_;
  DisplayDriver& driver_;
  ScreenControls& controls_;
  LinkServices& services_;
  OneSecLabels& tickLabels_;
};
