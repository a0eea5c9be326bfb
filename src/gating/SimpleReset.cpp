#include "gating/SimpleReset.h"

#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

#include <cstdint>

namespace Gating {

namespace {

constexpr std::int16_t kEcgBit = 256;
// The masks without the IBP 1 (bit 1) and IBP 2 (bit 2) gates: the two complements together.
constexpr std::int16_t kNoPressureRows = (0x7F7F - 1) & (0x7F7F - 2);

} // namespace

void ResetToClosestSimple(MonitorState& state) {
  Settings& s = state.settings;
  s.GateBeginMask &= kNoPressureRows;
  s.GateEdgeMask &= kNoPressureRows;
  s.GateHoldMask &= kNoPressureRows;

  s.GateBeginMask = static_cast<std::int16_t>(s.GateBeginMask | s.GateHoldMask | s.GateEdgeMask);
  if ((s.GateBeginMask & kEcgBit) != 0) {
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

  using namespace ModuleCommands;
  for (Encoder encode :
       {Encoder{EncodeZilraGate}, Encoder{EncodeAuxGate}, Encoder{EncodeGateBeginMasks},
        Encoder{EncodeRespGateEnd}, Encoder{EncodeUserRespGateEnd}, EncodeBP3GateEnd,
        EncodePoxGateEnd, EncodeBP1GateDelay, EncodeBP1GateWidth, EncodeBP1GateEnd,
        EncodeBP2GateDelay, EncodeBP2GateWidth, EncodeBP2GateEnd, EncodeCapnoGateEnd})
    encode(state);
}

} // namespace Gating
