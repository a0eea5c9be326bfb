// Which gating dialog the gate settings fit, from the factory setup out.
#include "screens/monitor/GatingChoice.h"

#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fills a setup record with the factory values and unpacks it into a new state, so settings come
// out the way a real setup load would leave them. The state is returned by value, so a test can
// change it freely without touching the next one.
MonitorState Factory() {
  MonitorState state;
  SetupRecord factory{};
  FillFactorySetup(factory, state.settings);
  UnpackSetupSettings(state, factory, ProgramVersionOf(8, 4));
  return state;
}

// One row of the table below: the change is applied to fresh factory settings, and simple is the
// answer IsSimple must then give.
struct Case {
  std::string name;
  std::function<void(Settings&)> change;
  bool simple;
};

TEST(IsSimple, FactoryGatingIsSimpleAndEachAdvancedFeatureIsNot) {
  // Each row changes factory settings only, so an advanced answer can be put down to the change
  // only if the untouched setup is simple. The assert stops the test otherwise.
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
         // With the edge gate off, begin and hold must name the same sources. Both are 8 here; the
         // next row has 8 against 16 and is advanced.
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
         // The begin mask is 256 | 8 = 264. It still contains the edge bit 256, so a further begin
         // source is allowed as long as edge and hold are exactly 256.
         s.GateEdgeOn = true;
         s.GateEdgeMask = s.GateHoldMask = 256;
         s.GateBeginMask = 256 | 8;
       },
       true},
      {"edge gate whose begin mask lacks the edge",
       [](Settings& s) {
         // 8 & 256 is 0, so the gate would not begin with its edge source, and the simple dialog
         // does not fit.
         s.GateEdgeOn = true;
         s.GateEdgeMask = s.GateHoldMask = 256;
         s.GateBeginMask = 8;
       },
       false},
      {"edge gate not on the ECG gate",
       [](Settings& s) {
         // All three masks agree, but on 8 instead of the ECG bit 256. Agreement alone is not
         // enough once the edge gate is on.
         s.GateEdgeOn = true;
         s.GateEdgeMask = s.GateHoldMask = s.GateBeginMask = 8;
       },
       false},
      {"ECG edge gate with a second hold source",
       [](Settings& s) {
         // Begin and hold are equal at 264, so a mismatch cannot be the reason for the advanced
         // answer. The edge switch and edge mask stay as the factory setup has them.
         s.GateHoldMask = 256 | 8;
         s.GateBeginMask = 256 | 8;
       },
       false},
      {"BP1 gate in the end mask only", [](Settings& s) { s.GateEndMask = 1; }, false},
      // What the simple dialog shows or what does not choose the dialog.
      {"BP1 as gate-count reset source",
       [](Settings& s) {
         // Bit 1 makes the setup advanced in the begin or end mask, but it does not count in the
         // reset mask.
         s.GCResetOn = true;
         s.GCResetMask = 1;
         s.GCResetHigh = true;
       },
       true},
      {"gate count with the counter off", [](Settings& s) { s.GateCount = 50; }, true},
      {"the ECG window gate beside the ECG",
       [](Settings& s) { s.GateBeginMask = 256 | 4096; }, true},
      {"every invert, the fiber-optic aux input and the output inverts",
       [](Settings& s) {
         // Each flag is flipped from whatever the factory setup holds, so the row needs no
         // knowledge of the defaults. A single flag that mattered would turn the answer to false.
         for (bool* b : {&s.GateInvertBP1, &s.GateInvertBP2, &s.GateInvertBP3, &s.GateInvertAux,
                         &s.GateInvertFOAux, &s.GateInvertZilra, &s.GateInvertResp,
                         &s.GateInvertUserResp, &s.GateInvertPOX, &s.GateInvertCapno,
                         &s.GateAuxIsFO, &s.GateOutInvert, &s.GateFOOutInvert})
           *b = !*b;
       },
       true},
      {"inversion timing and AutoTrack on",
       [](Settings& s) {
         s.TinvOn = s.TinvECG = true;
         s.TinvResp = 2;
         s.TinvTime = 900;
         s.AutoTrackSource = 2;
         s.AutoTrackDlyBon = s.AutoTrackMaxWon = true;
       },
       true},
  };
  // The trace puts the row's name into a failure message, and EXPECT lets the remaining rows run
  // after one fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonitorState state = Factory();
    c.change(state.settings);
    EXPECT_EQ(IsSimple(state.settings), c.simple);
  }
}

// Each time the simple dialog has no box for: the IBP 1 and IBP 2 times and every end delay.
TEST(IsSimple, AnyTimeTheSimpleDialogCannotShowIsAdvanced) {
  using Time = std::int16_t Settings::*;
  // Pointers to members let one loop set a different field each round. They share one type, so a
  // field listed here must be a std::int16_t.
  const std::pair<const char*, Time> times[] = {
      {"GateDelayBP1", &Settings::GateDelayBP1},   {"GateWidthBP1", &Settings::GateWidthBP1},
      {"GateEndBP1", &Settings::GateEndBP1},       {"GateDelayBP2", &Settings::GateDelayBP2},
      {"GateWidthBP2", &Settings::GateWidthBP2},   {"GateEndBP2", &Settings::GateEndBP2},
      {"GateEndBP3", &Settings::GateEndBP3},       {"GateEndPOX", &Settings::GateEndPOX},
      {"GateEndAux", &Settings::GateEndAux},       {"GateEndZilra", &Settings::GateEndZilra},
      {"GateEndCapno", &Settings::GateEndCapno},   {"GateEndResp", &Settings::GateEndResp},
      {"GateEndUserResp", &Settings::GateEndUserResp},
  };
  for (const auto& [name, time] : times) {
    SCOPED_TRACE(name);
    MonitorState state = Factory();
    // 1 is the smallest positive time, so a check that ignored short times would fail here.
    state.settings.*time = 1;
    EXPECT_FALSE(IsSimple(state.settings));
  }
  // The begin delays and widths of the simple dialog's own rows are its to show.
  MonitorState state = Factory();
  // All of these are set together and checked once, since a single one that counted as advanced
  // would already fail the test.
  for (Time t : {&Settings::GateDelayBP3, &Settings::GateWidthBP3, &Settings::GateDelayPOX,
                 &Settings::GateDelayAux, &Settings::GateWidthZilra, &Settings::GateDelayCapno,
                 &Settings::GateWidthResp, &Settings::GateDelayUserResp})
    state.settings.*t = 90;
  EXPECT_TRUE(IsSimple(state.settings));
}

} // namespace
