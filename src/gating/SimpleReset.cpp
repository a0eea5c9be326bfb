/*
 * Folds the gate masks in a fixed order: the pressure bits leave first, the remaining masks merge
 * into the begin mask, and edge and hold are then derived from it. Rebuild comes last so that the
 * commands follow the finished settings.
 */
#include "gating/SimpleReset.h"

#include "gating/GateModel.h"
#include "state/MonitorState.h"

#include <cstdint>

namespace Gating {

void ResetToClosestSimple(MonitorState& state) {
  Settings& s = state.settings;
  constexpr std::int16_t kNoPressureRows = Complement(kBp1Bit) & Complement(kBp2Bit);
  s.GateBeginMask &= kNoPressureRows;
  s.GateEdgeMask &= kNoPressureRows;
  s.GateHoldMask &= kNoPressureRows;

  s.GateBeginMask = static_cast<std::int16_t>(s.GateBeginMask | s.GateHoldMask | s.GateEdgeMask);
  if ((s.GateBeginMask & kEcgBit) != 0) {
    // Other sources that held keep just their begin bit here, which the merge above has already
    // given them.
    s.GateEdgeMask = kEcgBit;
    s.GateHoldMask = kEcgBit;
    s.GateEdgeOn = true;
  } else {
    s.GateEdgeMask = 0;
    s.GateHoldMask = s.GateBeginMask;
    s.GateEdgeOn = false;
  }
  s.GateEndMask = 0;
  s.GateOutOn = true;
  s.GateCountOn = false;

  for (std::int16_t* time :
       {&s.GateDelayBP1, &s.GateDelayBP2, &s.GateWidthBP1, &s.GateWidthBP2, &s.GateEndBP1,
        &s.GateEndBP2, &s.GateEndBP3, &s.GateEndPOX, &s.GateEndAux, &s.GateEndResp,
        &s.GateEndUserResp, &s.GateEndCapno, &s.GateEndZilra})
    *time = 0;

  Rebuild(state, kSimpleResetCommands);
}

} // namespace Gating
