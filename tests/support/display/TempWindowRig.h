#pragma once
// The temperature window of a display rig: the 40/20 C (104/68 F) axis, T1 shown in its
// colour, and both trend pictures on the graph back colour.
#include "tests/support/display/DisplayRig.h"

inline void SetUpTempWindow(DisplayRig& rig, std::unique_ptr<PictureBox> (&pic)[2], BgrColour t1,
                            int rows) {
  Settings& s = rig.state.settings;
  s.TempWindow = true;
  s.TempCelsius = true;
  s.TempTopC = 40;
  s.TempBottomC = 20;
  s.TempTopF = 104;
  s.TempBottomF = 68;
  s.T1Color = static_cast<std::int32_t>(t1);
  s.TempShownT1 = true;
  for (int p = 0; p < 2; ++p) {
    pic[p] = DisplayRig::MakePicture(rows);
    pic[p]->SetBackColor(RigColour::GraphBack);
    rig.driver.Temps.Trend.Tscreen[p] = pic[p].get();
  }
}
