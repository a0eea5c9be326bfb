// Which gating dialog the gate settings fit, from the factory setup out.
#include "screens/monitor/GatingChoice.h"

#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

MonitorState Factory() {
  MonitorState state;
  SetupRecord factory{};
  FillFactorySetup(factory, state.settings);
  UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
  return state;
}

struct Case {
  std::string name;
  std::function<void(Settings&)> change;
  bool simple;
};

TEST(IsSimple, FactoryGatingIsSimpleAndEachAdvancedFeatureIsNot) {
  ASSERT_TRUE(IsSimple(Factory().settings));
  const std::vector<Case> cases{
      {"BP1 gate in the begin mask", [](Settings& s) { s.GateBeginMask |= 1; }, false},
      {"BP2 gate in the hold mask", [](Settings& s) { s.GateHoldMask |= 2; }, false},
      {"BP2 gate in the edge mask", [](Settings& s) { s.GateEdgeMask |= 2; }, false},
      {"an end mask", [](Settings& s) { s.GateEndMask = 256; }, false},
      {"gate output off", [](Settings& s) { s.GateOutOn = false; }, false},
      {"gate counter on", [](Settings& s) { s.GateCountOn = true; }, false},
      {"a BP1 delay", [](Settings& s) { s.GateDelayBP1 = 1; }, false},
      {"a BP2 width", [](Settings& s) { s.GateWidthBP2 = 1; }, false},
      {"a resp end time", [](Settings& s) { s.GateEndResp = 9; }, false},
      {"a user resp end time", [](Settings& s) { s.GateEndUserResp = 9; }, false},
      {"a CO2 end time", [](Settings& s) { s.GateEndCapno = 9; }, false},
      {"Zilra from the ECG window", [](Settings& s) { s.EwinZilraMode = 2; }, false},
      {"Zilra mode 1", [](Settings& s) { s.EwinZilraMode = 1; }, true},
      {"edge gate off, begin and hold alike",
       [](Settings& s) {
         s.GateEdgeOn = false;
         s.GateBeginMask = s.GateHoldMask = 8;
       },
       true},
      {"edge gate off, begin and hold differ",
       [](Settings& s) {
         s.GateEdgeOn = false;
         s.GateBeginMask = 8;
         s.GateHoldMask = 16;
       },
       false},
      {"edge gate on the ECG gate beginning with it",
       [](Settings& s) {
         s.GateEdgeOn = true;
         s.GateEdgeMask = s.GateHoldMask = 256;
         s.GateBeginMask = 256 | 8;
       },
       true},
      {"edge gate whose begin mask lacks the edge",
       [](Settings& s) {
         s.GateEdgeOn = true;
         s.GateEdgeMask = s.GateHoldMask = 256;
         s.GateBeginMask = 8;
       },
       false},
      {"edge gate not on the ECG gate",
       [](Settings& s) {
         s.GateEdgeOn = true;
         s.GateEdgeMask = s.GateHoldMask = s.GateBeginMask = 8;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonitorState state = Factory();
    c.change(state.settings);
    EXPECT_EQ(IsSimple(state.settings), c.simple);
  }
}

} // namespace
