/*
 * Converts slow values from milliseconds to gate ticks, 18 for every 10 ms, and stores them as the
 * sources' periods. The gate commands are encoded again only where the source's timing follows its
 * period, and after the new period is stored.
 */
#include "display/GatePeriods.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

namespace {
// 1000 ms gives 18009 / 10 = 1800.9, rounded to 1801; the integer division in Ecg makes 1800 of
// the same value.
std::int16_t RespTicks(int ms) {
  return static_cast<std::int16_t>(RoundHalfEven((ms * 18 + 9) / 10.0));
}

// Whether the gate timing of a respiratory source follows its period.
bool Follows(const Settings& s, ModuleCommands::RespSource source) {
  // Either the TinvResp choice or auto tracking with at least one of its two switches on makes a
  // source follow.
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
  if (Follows(s, kMavo)) {
    EncodeRespGateDelay(state);
    EncodeRespGateWidth(state);
    EncodeRespGateEnd(state);
  }
}

void Zilra(MonitorState& state) {
  Settings& s = state.settings;
  s.ZilraPeriodTicks = RespTicks(state.slow.SlowValue[8]);
  if (Follows(s, kZilra)) EncodeZilraGate(state);
}

void UserResp(MonitorState& state) {
  Settings& s = state.settings;
  s.UserRespPeriodTicks = RespTicks(state.slow.SlowValue[45]);
  if (Follows(s, kUserResp)) {
    EncodeUserRespGateDelay(state);
    EncodeUserRespGateWidth(state);
    EncodeUserRespGateEnd(state);
  }
}

} // namespace GatePeriods
