/*
 * Turns period items of SlowValue into stored ticks, 18 for every 10 ms, then runs the gate
 * encoders that depend on them. The ticks are stored first, so the encoders are handed the new
 * period, and they are stored even when no gate follows it.
 */
#include "link/GatePeriods.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"
#include "state/MonitorState.h"

#include <initializer_list>

using namespace ModuleCommands;

namespace {
// Dividing by 10.0 keeps the fraction for the rounding: 1000 ms gives 18009 / 10.0 = 1800.9 and so
// 1801.
std::int16_t RespTicks(int ms) {
  return static_cast<std::int16_t>(RoundHalfEven((ms * 18 + 9) / 10.0));
}

// Whether the gate timing of a respiratory source follows its period.
bool Follows(const Settings& s, RespSource source) {
  return (s.TinvResp == source && s.TinvOn) ||
         (s.AutoTrackSource == source && (s.AutoTrackMaxWon || s.AutoTrackDlyBon));
}

// A respiratory source's period item, and its gate commands when they follow the period.
void RespPeriod(MonitorState& state, int item, std::int16_t Settings::*ticks, RespSource source,
                std::initializer_list<Encoder> gate) {
  Settings& s = state.settings;
  s.*ticks = RespTicks(state.slow.SlowValue[static_cast<std::size_t>(item)]);
  if (Follows(s, source))
    for (Encoder encode : gate)
      encode(state);
}
} // namespace

namespace GatePeriods {

void Ecg(MonitorState& state) {
  Settings& s = state.settings;
  // The fraction is dropped here, so 1000 ms gives 1800, one tick less than RespTicks makes of it.
  s.ECGPeriodTicks = static_cast<std::int16_t>((state.slow.SlowValue[6] * 18 + 9) / 10);
  if (s.TinvOn && s.TinvECG) EncodeEcgGate(state);
}

void Resp(MonitorState& state) {
  RespPeriod(state, 47, &Settings::RespPeriodTicks, kMavo,
             {EncodeRespGateDelay, EncodeRespGateWidth, EncodeRespGateEnd});
}

void Zilra(MonitorState& state) {
  RespPeriod(state, 8, &Settings::ZilraPeriodTicks, kZilra, {EncodeZilraGate});
}

void UserResp(MonitorState& state) {
  RespPeriod(state, 45, &Settings::UserRespPeriodTicks, kUserResp,
             {EncodeUserRespGateDelay, EncodeUserRespGateWidth, EncodeUserRespGateEnd});
}

} // namespace GatePeriods
