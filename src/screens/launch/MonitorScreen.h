#pragma once
// What the launch screen needs of the monitor screen. The monitor screen implements it; the
// launch screen's tests use a fake over a real MonitorCore.
#include "screens/launch/ScreenLayout.h"

class MonitorCore;

class MonitorScreen {
public:
  virtual ~MonitorScreen() = default;
  // The monitor's core the screen owns: state, link, drawers, recorder, snapshots, playback.
  virtual MonitorCore& Core() = 0;
  // Places, shows and hides the window frames and the parts inside them as the layout says.
  // The first call runs the screen's load (its tables and start values), once per run.
  virtual void ApplyScreenLayout(const ScreenLayout& layout) = 0;
  // Shows the screen and runs InitForm3: the live start opens the port, a playback start
  // runs the loaded snapshot from the ring's SnapshotReadIndex.
  virtual void ShowAndInit() = 0;
};
