#include "display/GatePeriods.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

namespace {
std::int16_t RespTicks(int ms) {
  return static_cast<std::int16_t>(RoundHalfEven((ms * 18 + 9) / 10.0));
}

// Resp sources: 1 Zilra, 2 respiration, 3 user respiration.
bool Follows(const Settings& s, int source) {
  return (s.TinvResp == source && s.TinvOn) ||
         (s.AutoTrackSource == source && (s.AutoTrackMaxWon || s.AutoTrackDlyBon));
}
} // namespace

using namespace ModuleCommands;

namespace GatePeriods {

void Ecg(MonitorState& state) {
  Settings& s = state.settings;
  s.ECGPeriodTicks = static_cast<std::int16_t>((state.slow.SlowValue[6] * 18 + 9) / 10);
  if (s.TinvOn && s.TinvECG) EncodeEcgGate(state);
}

void Resp(MonitorState& state) {
  Settings& s = state.settings;
  s.RespPeriodTicks = RespTicks(state.slow.SlowValue[47]);
  if (Follows(s, 2)) {
    EncodeRespGateDelay(state);
    EncodeRespGateWidth(state);
    EncodeRespGateEnd(state);
  }
}

void Zilra(MonitorState& state) {
  Settings& s = state.settings;
  s.ZilraPeriodTicks = RespTicks(state.slow.SlowValue[8]);
  if (Follows(s, 1)) EncodeZilraGate(state);
}

void UserResp(MonitorState& state) {
  Settings& s = state.settings;
  s.UserRespPeriodTicks = RespTicks(state.slow.SlowValue[45]);
  if (Follows(s, 3)) {
    EncodeUserRespGateDelay(state);
    EncodeUserRespGateWidth(state);
    EncodeUserRespGateEnd(state);
  }
}

} // namespace GatePeriods
