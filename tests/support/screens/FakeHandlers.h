/*
 * Stands in for the screen's handlers by appending one text entry per call to a single list and
 * doing nothing else. As the handlers share that list, a test can check the order in which
 * different ones ran as well as how often.
 */
#pragma once
// The monitor screen's handlers as a recording, for the tests of what runs them.
#include "display/ScreenHandlers.h"

#include <algorithm>
#include <string>
#include <vector>

// Records every handler call by name, with its argument.
class FakeHandlers : public ScreenHandlers {
public:
  // Nothing here empties the list, so a test interested only in later calls has to clear it first.
  std::vector<std::string> Calls;
  // Compares whole entries, so an argument is part of the name: after CmdIBP(2),
  // Count("CmdIBP(2)") gives 1 and Count("CmdIBP") gives 0.
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), name));
  }

  void SetGraphBackColor() override { Calls.push_back("SetGraphBackColor"); }
  void SetFrameBackColor() override { Calls.push_back("SetFrameBackColor"); }
  void SetSepFrameBackColor() override { Calls.push_back("SetSepFrameBackColor"); }
  void SetECGcolor() override { Calls.push_back("SetECGcolor"); }
  void SetBP1Color() override { Calls.push_back("SetBP1Color"); }
  void SetBP2Color() override { Calls.push_back("SetBP2Color"); }
  void SetBP3Color() override { Calls.push_back("SetBP3Color"); }
  void SetNIBPcolor() override { Calls.push_back("SetNIBPcolor"); }
  void SetUserBP3Color() override { Calls.push_back("SetUserBP3Color"); }
  void SetPOXcolor() override { Calls.push_back("SetPOXcolor"); }
  void SetRespColor() override { Calls.push_back("SetRespColor"); }
  void SetZilraColor() override { Calls.push_back("SetZilraColor"); }
  void SetUserRespColor() override { Calls.push_back("SetUserRespColor"); }
  void SetCapnoColor() override { Calls.push_back("SetCapnoColor"); }
  void SetT1Color() override { Calls.push_back("SetT1Color"); }
  void StartPoxScaleAutomatic() override { Calls.push_back("StartPoxScaleAutomatic"); }
  void CmdIBP(int channel) override { Calls.push_back("CmdIBP(" + std::to_string(channel) + ")"); }
  void SetIbpScaleLabels() override { Calls.push_back("SetIbpScaleLabels"); }
  void SetIbpOffsetLabels() override { Calls.push_back("SetIbpOffsetLabels"); }
  void ComputeUserRespLimits(bool stepMayShrink) override {
    // The flag becomes a digit, so true leaves "ComputeUserRespLimits(1)". The std::string is
    // needed because two character pointers cannot be added.
    Calls.push_back(std::string("ComputeUserRespLimits(") + (stepMayShrink ? "1" : "0") + ")");
  }
  void SelectMainTemperature(int slot) override {
    Calls.push_back("SelectMainTemperature(" + std::to_string(slot) + ")");
  }
  void HideTemperature(int slot) override {
    // The slot is written as received, with no range check, so a negative one shows up as
    // "HideTemperature(-1)".
    Calls.push_back("HideTemperature(" + std::to_string(slot) + ")");
  }
};
