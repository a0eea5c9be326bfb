/*
 * Decides whether the gate settings fit the simple form: output on, no counting, no end
 * conditions, and a begin mask matched by the hold mask or an ECG edge.
 */
#include "screens/monitor/GatingChoice.h"

#include "state/Settings.h"

namespace {

constexpr int kBp1Bp2Gates = 1 | 2;
constexpr int kEcgGate = 256;

} // namespace

bool IsSimple(const Settings& s) {
  for (int mask : {s.GateBeginMask, s.GateEdgeMask, s.GateHoldMask, s.GateEndMask})
    if ((mask & kBp1Bp2Gates) != 0) return false;
  if (!s.GateOutOn || s.GateCountOn || s.GateEndMask != 0) return false;
  if (s.GateEdgeOn) {
    if (s.GateEdgeMask != kEcgGate || s.GateHoldMask != kEcgGate) return false;
    // The edge mask is 256 here, so GateBeginMask must contain that bit: 256 and 260 pass, 4
    // fails.
    if ((s.GateEdgeMask & s.GateBeginMask) == 0) return false;
  } else if (s.GateBeginMask != s.GateHoldMask) {
    return false;
  }
  for (int time : {s.GateDelayBP1, s.GateWidthBP1, s.GateEndBP1, s.GateDelayBP2, s.GateWidthBP2,
                   s.GateEndBP2, s.GateEndBP3, s.GateEndPOX, s.GateEndAux, s.GateEndZilra,
                   s.GateEndCapno, s.GateEndResp, s.GateEndUserResp})
    if (time != 0) return false;
  return s.EwinZilraMode < 2;
}
