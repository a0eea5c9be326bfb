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

void Alarms::AlarmTests(int slowId) {
  const Settings& s = state_.settings;
  if (slowId < 0 || slowId >= SlowData::WireCount) return;
  const int v = state_.slow.SlowValue[slowId];
  using B = std::uint16_t;
  switch (slowId) {
  case 5:
    TestPair<B>(AlarmBits, AlarmBit::HrHighEcg, AlarmBit::HrLowEcg, v, s.AlmHRHigh, s.AlmHRLow,
                s.AlmHRHighOn, s.AlmHRLowOn, s.AlmHRSrcECG);
    Follow(StatusMsg::HighEcgRate, AlarmBit::HrHighEcg);
    Follow(StatusMsg::LowEcgRate, AlarmBit::HrLowEcg);
    break;
  case 52:
    TestPair<B>(AlarmBits, AlarmBit::HrHighPox, AlarmBit::HrLowPox, v, s.AlmHRHigh, s.AlmHRLow,
                s.AlmHRHighOn, s.AlmHRLowOn, s.AlmHRSrcPOX);
    Follow(StatusMsg::HighSpO2Rate, AlarmBit::HrHighPox);
    Follow(StatusMsg::LowSpO2Rate, AlarmBit::HrLowPox);
    break;
  case 7:
  case 46: {
    const bool zilra = slowId == 7;
    // A source switched off clears its pair at the item's next arrival.
    TestPair<B>(AlarmBits, zilra ? B{AlarmBit::RespHighZilra} : B{AlarmBit::RespHighMavo},
                zilra ? B{AlarmBit::RespLowZilra} : B{AlarmBit::RespLowMavo}, v, s.AlmRespHigh,
                s.AlmRespLow, s.AlmRespHighOn, s.AlmRespLowOn,
                zilra ? s.AlmRespSrcZilra : s.AlmRespSrcMavo);
    Follow(StatusMsg::HighRespRate, AlarmBit::RespHighMavo | AlarmBit::RespHighZilra);
    Follow(StatusMsg::LowRespRate, AlarmBit::RespLowMavo | AlarmBit::RespLowZilra);
    break;
  }
  case 2:
    TestPair<B>(AlarmBits, AlarmBit::T1High, AlarmBit::T1Low, v, s.AlmTempHigh, s.AlmTempLow,
                s.AlmTempHighOn, s.AlmTempLowOn, s.AlmTempSrcT1);
    Follow(StatusMsg::HighTempT1, AlarmBit::T1High);
    Follow(StatusMsg::LowTempT1, AlarmBit::T1Low);
    break;
  case 51:
    TestPair<B>(AlarmBits, AlarmBit::SpO2High, AlarmBit::SpO2Low, v, s.AlmSpO2High, s.AlmSpO2Low,
                s.AlmSpO2HighOn, s.AlmSpO2LowOn, true);
    Follow(StatusMsg::HighSpO2, AlarmBit::SpO2High);
    Follow(StatusMsg::LowSpO2, AlarmBit::SpO2Low);
    break;
  case 33:
  case 32:
  case 31:
  case 30: {
    // FOT1 is item 33 down to FOT4 at item 30; each channel has a high and a low bit.
    const int channel = 33 - slowId;
    const bool source[4] = {s.AlmTempSrcFOT1, s.AlmTempSrcFOT2, s.AlmTempSrcFOT3, s.AlmTempSrcFOT4};
    using F = std::uint8_t;
    TestPair<F>(FotAlarmBits, static_cast<F>(1 << (2 * channel)),
                static_cast<F>(2 << (2 * channel)), v, s.AlmTempHigh, s.AlmTempLow, s.AlmTempHighOn,
                s.AlmTempLowOn, source[channel]);
    // Messages 25 and 26 follow in the one-second tick.
    break;
  }
  default:
    break;
  }
}

void Alarms::PressSilence() {
  AlmSilenced = true;
  AlmSilenceLeft = SilenceSeconds;
  picAlmSilence.Visible = true;
  picAlmSilence.GreyLines.clear();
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
