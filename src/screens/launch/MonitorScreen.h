#pragma once
// What the launch screen needs of the monitor screen, which implements it (the launch
// screen's tests use a fake), and what the screens ask of the program around them.
#include "screens/launch/ScreenLayout.h"

class MonitorScreen {
public:
  virtual ~MonitorScreen() = default;
  // Places, shows and hides the window frames and the parts inside them as the layout says.
  // The first call runs the screen's load (its tables and start values), once per run.
  virtual void ApplyScreenLayout(const ScreenLayout& layout) = 0;
  // Shows the screen and runs InitForm3: the live start opens the port, a playback start
  // runs the loaded snapshot from the ring's SnapshotReadIndex.
  virtual void ShowAndInit() = 0;
};

// The program's answers to the screens: the launch screen shown (the disclaimer accepted, or
// back from a playback), and the end (the application's event loop quits).
class ScreenFlow {
public:
  virtual ~ScreenFlow() = default;
  virtual void ShowLaunchScreen() = 0;
  virtual void EndProgram() = 0;
};
