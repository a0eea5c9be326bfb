#pragma once
// The fiber-optic pressure sensors' gage factor loader, as a right click on an IBP window
// shows it; the loader lives above the display and implements this.
class GageFactorView {
public:
  virtual ~GageFactorView() = default;
  virtual void ShowOpLoad() = 0;
};
