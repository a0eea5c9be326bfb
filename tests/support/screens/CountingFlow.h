#pragma once
// The program's answers to the screens, counted: the launch screen shown again and the end.
#include "screens/launch/MonitorScreen.h"

#include <functional>

class CountingFlow : public ScreenFlow {
public:
  void ShowLaunchScreen() override { ++Launches; }
  void EndProgram() override {
    ++Ends;
    if (OnEnd) OnEnd();
  }
  int Launches = 0;
  int Ends = 0;
  std::function<void()> OnEnd;
};
