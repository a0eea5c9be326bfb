#include "link/Alarms.h"

#include "link/StatusMessages.h"
#include "platform/Sound.h"
#include "state/MonitorState.h"

Alarms::Alarms(const MonitorState& state, StatusMessages& messages, Sound& sound)
    : state_(state), messages_(messages), sound_(sound) {}

void Alarms::Load(const QString& programFolder) {
  AlarmBits = 0;
  FotAlarmBits = 0;
  AlmSilenced = false;
  AlmSilenceLeft = 0;
  AlarmSoundFile = programFolder + QStringLiteral("/KOValarm.wav");
  picAlmSilence = {};
}

template <typename Bits>
void Alarms::TestPair(Bits& bits, Bits highBit, Bits lowBit, int v, int high, int low, bool highOn,
                      bool lowOn, bool sourceOn) {
  // Inclusive limits, no hysteresis: every new arrival decides afresh.
  if (v >= high && highOn && sourceOn)
    bits = static_cast<Bits>(bits | highBit);
  else
    bits = static_cast<Bits>(bits & ~highBit);
  if (v <= low && lowOn && sourceOn)
    bits = static_cast<Bits>(bits | lowBit);
  else
    bits = static_cast<Bits>(bits & ~lowBit);
}

void Alarms::Follow(int message, std::uint16_t mask) {
  messages_.SetRaised(message, (AlarmBits & mask) != 0);
}

namespace {

// One limit pair of AlarmBits: the item, its bits, its limits and switches, its messages.
struct LimitPair {
  int item;
  std::uint16_t highBit, lowBit;
  std::int16_t Settings::*high;
  std::int16_t Settings::*low;
  bool Settings::*highOn;
  bool Settings::*lowOn;
  bool Settings::*source; // null: the limits have no source switch
  int highMessage, lowMessage;
};

const LimitPair LimitPairs[] = {
    {5, AlarmBit::HrHighEcg, AlarmBit::HrLowEcg, &Settings::AlmHRHigh, &Settings::AlmHRLow,
     &Settings::AlmHRHighOn, &Settings::AlmHRLowOn, &Settings::AlmHRSrcECG, StatusMsg::HighEcgRate,
     StatusMsg::LowEcgRate},
    {52, AlarmBit::HrHighPox, AlarmBit::HrLowPox, &Settings::AlmHRHigh, &Settings::AlmHRLow,
     &Settings::AlmHRHighOn, &Settings::AlmHRLowOn, &Settings::AlmHRSrcPOX, StatusMsg::HighSpO2Rate,
     StatusMsg::LowSpO2Rate},
    {7, AlarmBit::RespHighZilra, AlarmBit::RespLowZilra, &Settings::AlmRespHigh,
     &Settings::AlmRespLow, &Settings::AlmRespHighOn, &Settings::AlmRespLowOn,
     &Settings::AlmRespSrcZilra, StatusMsg::HighRespRate, StatusMsg::LowRespRate},
    {46, AlarmBit::RespHighMavo, AlarmBit::RespLowMavo, &Settings::AlmRespHigh,
     &Settings::AlmRespLow, &Settings::AlmRespHighOn, &Settings::AlmRespLowOn,
     &Settings::AlmRespSrcMavo, StatusMsg::HighRespRate, StatusMsg::LowRespRate},
    {2, AlarmBit::T1High, AlarmBit::T1Low, &Settings::AlmTempHigh, &Settings::AlmTempLow,
     &Settings::AlmTempHighOn, &Settings::AlmTempLowOn, &Settings::AlmTempSrcT1,
     StatusMsg::HighTempT1, StatusMsg::LowTempT1},
    {51, AlarmBit::SpO2High, AlarmBit::SpO2Low, &Settings::AlmSpO2High, &Settings::AlmSpO2Low,
     &Settings::AlmSpO2HighOn, &Settings::AlmSpO2LowOn, nullptr, StatusMsg::HighSpO2,
     StatusMsg::LowSpO2},
};

// The two respiration sources share their messages.
constexpr std::uint16_t RespHighBits = AlarmBit::RespHighMavo | AlarmBit::RespHighZilra;
constexpr std::uint16_t RespLowBits = AlarmBit::RespLowMavo | AlarmBit::RespLowZilra;

// FOT1 is item 33 down to FOT4 at item 30.
bool Settings::*const FotSources[4] = {&Settings::AlmTempSrcFOT1, &Settings::AlmTempSrcFOT2,
                                       &Settings::AlmTempSrcFOT3, &Settings::AlmTempSrcFOT4};

} // namespace

void Alarms::AlarmTests(int slowId) {
  const Settings& s = state_.settings;
  if (slowId < 0 || slowId >= SlowData::WireCount) return;
  const int v = state_.slow.SlowValue[slowId];
  if (slowId >= 30 && slowId <= 33) {
    // Each FO channel has a high and a low bit; messages 25 and 26 follow in the tick.
    const int channel = 33 - slowId;
    using F = std::uint8_t;
    TestPair<F>(FotAlarmBits, static_cast<F>(1 << (2 * channel)),
                static_cast<F>(2 << (2 * channel)), v, s.AlmTempHigh, s.AlmTempLow, s.AlmTempHighOn,
                s.AlmTempLowOn, s.*FotSources[channel]);
    return;
  }
  for (const LimitPair& p : LimitPairs) {
    if (p.item != slowId) continue;
    // A source switched off clears its pair at the item's next arrival.
    TestPair<std::uint16_t>(AlarmBits, p.highBit, p.lowBit, v, s.*p.high, s.*p.low, s.*p.highOn,
                            s.*p.lowOn, p.source == nullptr || s.*p.source);
    const bool resp = p.highMessage == StatusMsg::HighRespRate;
    Follow(p.highMessage, resp ? RespHighBits : p.highBit);
    Follow(p.lowMessage, resp ? RespLowBits : p.lowBit);
    return;
  }
}

void Alarms::PressSilence() {
  AlmSilenced = true;
  AlmSilenceLeft = SilenceSeconds;
  picAlmSilence.Visible = true;
  picAlmSilence.GreyLines.clear();
  ++picAlmSilence.Revision;
}

void Alarms::EndSilence() {
  AlmSilenced = false;
  picAlmSilence.Visible = false;
  ++picAlmSilence.Revision;
}

void Alarms::SilenceAndSound() {
  if (AlmSilenced) {
    // The tick that ends the silence is itself silent; the sound resumes at the next one.
    if (--AlmSilenceLeft <= 0) {
      AlmSilenced = false;
      picAlmSilence.Visible = false;
    } else {
      picAlmSilence.GreyLines.push_back(AlmSilenceLeft);
    }
    ++picAlmSilence.Revision;
    return;
  }
  if (FotAlarmBits != 0) sound_.Play(AlarmSoundFile);
  messages_.SetRaised(StatusMsg::HighTempFot, (FotAlarmBits & 0x55) != 0);
  messages_.SetRaised(StatusMsg::LowTempFot, (FotAlarmBits & 0xAA) != 0);
  // A second request replaces the first: one alarm sound a second either way.
  if ((AlarmBits & 0x3FFF) != 0) sound_.Play(AlarmSoundFile);
}
