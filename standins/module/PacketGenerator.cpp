#include "standins/module/PacketGenerator.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

constexpr double Pi = 3.14159265358979323846;

double Bump(double x, double centre, double width, double height) {
  const double d = (x - centre) / width;
  return height * std::exp(-0.5 * d * d);
}

// Arterial pulse shape over one beat, 0..1: a quick upstroke, then a decay
// with a dicrotic notch.
double PulseShape(double t) {
  double s;
  if (t < 0.12)
    s = std::sin(0.5 * Pi * t / 0.12);
  else
    s = std::exp(-(t - 0.12) / 0.35) + Bump(t, 0.36, 0.03, 0.08);
  return std::clamp((s - 0.08) / 0.92, 0.0, 1.0);
}

// IBP counts: 3 per mmHg, 90 for 0 mmHg.
int Counts(double mmHg) {
  return static_cast<int>(std::lround(mmHg * 3.0 + 90.0));
}

int Clamp10(int v) {
  return std::clamp(v, 0, 1023);
}

// What each wire ID carries by default: b8 and b9. Rate and period items are
// filled from the wave rates.
constexpr std::array<SlowBytes, 64> MakeDefaults() {
  std::array<SlowBytes, 64> t{};
  auto value = [&t](int id, int v) {
    t[id].b8 = static_cast<uint8_t>(v & 0x7F);
    t[id].b9 = static_cast<uint8_t>((v >> 7) & 0x7F);
  };
  auto pair = [&t](int id, int lo, int hi) {
    t[id].b8 = static_cast<uint8_t>(lo & 0x7F);
    t[id].b9 = static_cast<uint8_t>(hi & 0x7F);
  };
  pair(1, 20, 0);   // Brisel revision; flags
  value(2, 6660);   // T1 37.0 C
  value(3, 780);    // ECG battery 7.80 V
  value(4, 12);     // ECG offset 0.12 V
  pair(9, 0, 0x10); // ECG flags: 50 Hz mains
  pair(10, 22, 30); // ECG module revision; Quomar revision
  pair(12, 12, 0);  // Sarnith revision; NIBP status
  value(13, 450);   // BP1 120/80, mean 93
  value(14, 330);
  value(15, 370);
  value(18, 180); // BP2 30/10, mean 17
  value(19, 120);
  value(20, 141);
  value(23, 165); // BP3 25/5, mean 12
  value(24, 105);
  value(25, 126);
  pair(28, 0, 14); // BP flags; Caldo revision
  value(30, 6570); // FOT4..FOT1
  value(31, 6610);
  value(32, 6650);
  value(33, 6700);
  pair(34, 0x0F, 11); // FO temperature flags; FO module revision
  pair(35, 9, 4);     // Gorran revision; four FO channels
  value(36, 450);     // end-tidal CO2 4.50 %
  value(37, 10);      // inspired CO2 0.10 %
  value(38, 21);      // FiO2
  value(41, 7600);    // ambient pressure 760.0 mmHg
  pair(42, 0, 7);     // CO2 flags; Ulbrek revision
  pair(43, 15, 5);    // CO2 module revision; ventilator revision
  pair(48, 3, 2);     // Mavo gain step; user resp gain
  pair(49, 0, 21);    // resp flags; resp module revision
  value(50, 200);     // tidal volume 2.00 ml
  value(51, 97);      // SpO2
  pair(54, 20, 0);    // pleth signal strength; pulse-ox flags
  pair(55, 45, 8);    // Kelvo revision; Yastro revision
  value(57, 6620);    // T2
  value(58, 600);     // V+ 12.0 V
  value(59, 600);     // internal battery 7.4 V
  value(60, 1900);    // external battery 12.6 V
  value(61, 120);     // charger PWM current
  value(62, 0x112);   // ext charge state 2, SLA, internal state 1
  pair(63, 6, 0);     // Persk revision
  return t;
}

} // namespace

PacketGenerator::PacketGenerator(double packetsPerSecond)
    : Rate(packetsPerSecond > 0 ? packetsPerSecond : 900.0), Table(MakeDefaults()) {
  UpdateRateItems();
}

void PacketGenerator::SetSlow(int id, SlowBytes bytes) {
  if (id < 0 || id > 63) return;
  Table[id] = {static_cast<uint8_t>(bytes.b8 & 0x7F), static_cast<uint8_t>(bytes.b9 & 0x7F)};
  if (id == 56) PoxReplyFixed = true;
}

void PacketGenerator::SetSlowValue(int id, uint16_t value14) {
  SetSlow(id, {static_cast<uint8_t>(value14 & 0x7F), static_cast<uint8_t>((value14 >> 7) & 0x7F)});
}

SlowBytes PacketGenerator::Slow(int id) const {
  if (id < 0 || id > 63) return {};
  return SlowFor(id, Count);
}

void PacketGenerator::SetHeartRate(int bpm) {
  HeartBpm = std::clamp(bpm, 20, 900);
  UpdateRateItems();
}

void PacketGenerator::SetRespRate(int perMinute) {
  RespPerMin = std::clamp(perMinute, 5, 300);
  UpdateRateItems();
}

void PacketGenerator::UpdateRateItems() {
  BeatPackets = std::max(RPeakOffset + 60, static_cast<int>(std::lround(Rate * 60.0 / HeartBpm)));
  BreathPackets = std::max(40, static_cast<int>(std::lround(Rate * 60.0 / RespPerMin)));
  const int rrMs = static_cast<int>(std::lround(60000.0 / HeartBpm));
  const int breathMs = static_cast<int>(std::lround(60000.0 / RespPerMin));
  for (int id : {5, 16, 21, 26, 52})
    SetSlowValue(id, static_cast<uint16_t>(HeartBpm));
  for (int id : {6, 17, 22, 27, 53})
    SetSlowValue(id, static_cast<uint16_t>(rrMs));
  for (int id : {7, 39, 44, 46})
    SetSlowValue(id, static_cast<uint16_t>(RespPerMin));
  for (int id : {8, 40, 45, 47})
    SetSlowValue(id, static_cast<uint16_t>(breathMs));
  // Ventilator period and inspiration time in counts of 1/1800 s.
  SetSlowValue(11, static_cast<uint16_t>(std::lround(108000.0 / RespPerMin)));
  SetSlowValue(29, static_cast<uint16_t>(std::lround(0.4 * 108000.0 / RespPerMin)));
}

int PacketGenerator::SlowIdAt(uint64_t n) {
  return static_cast<int>((n / 4) % 63) + 1;
}

double PacketGenerator::BreathFraction(uint64_t n) const {
  return static_cast<double>(n % static_cast<uint64_t>(BreathPackets)) / BreathPackets;
}

// Lung volume over a breath, 0..1: inspiration in the first 40 %, then a
// passive expiration.
static double LungVolume(double f) {
  if (f < 0.4) return 0.5 * (1.0 - std::cos(Pi * f / 0.4));
  return std::exp(-(f - 0.4) / 0.12);
}

int PacketGenerator::EcgAt(uint64_t n) const {
  const double p = static_cast<double>(n % static_cast<uint64_t>(BeatPackets));
  const double r = RPeakOffset;
  double v = Bump(p, r - 22, 4.0, 45.0)   // P
             + Bump(p, r - 3, 1.0, -40.0) // Q
             + Bump(p, r, 1.2, 400.0)     // R
             + Bump(p, r + 3, 1.2, -90.0) // S
             + Bump(p, r + 35, 9.0, 80.0) // T
             + 15.0 * (LungVolume(BreathFraction(n)) - 0.5);
  return std::clamp(static_cast<int>(std::lround(v)), -512, 511);
}

static double BeatFraction(uint64_t n, int beatPackets, int delay) {
  const auto period = static_cast<uint64_t>(beatPackets);
  const uint64_t p = (n + period - static_cast<uint64_t>(delay) % period) % period;
  return static_cast<double>(p) / beatPackets;
}

int PacketGenerator::Ibp1At(uint64_t n) const {
  const double s = PulseShape(BeatFraction(n, BeatPackets, RPeakOffset + 8));
  return Clamp10(Counts(80.0 + 40.0 * s));
}

int PacketGenerator::Ibp2At(uint64_t n) const {
  const double s = PulseShape(BeatFraction(n, BeatPackets, RPeakOffset + 10));
  return Clamp10(Counts(10.0 + 20.0 * s));
}

int PacketGenerator::Bp3At(uint64_t n) const {
  const double s = PulseShape(BeatFraction(n, BeatPackets, RPeakOffset + 12));
  return Clamp10(Counts(5.0 + 20.0 * s));
}

int PacketGenerator::PlethAt(uint64_t n) const {
  const double s = PulseShape(BeatFraction(n, BeatPackets, RPeakOffset + 20));
  return std::clamp(static_cast<int>(std::lround(20.0 + 90.0 * s)), 0, 127);
}

uint32_t PacketGenerator::StatusAt(uint64_t n) const {
  const int p = static_cast<int>(n % static_cast<uint64_t>(BeatPackets));
  const double f = BreathFraction(n);
  auto in = [p](int from, int length) { return p >= from && p < from + length; };
  uint32_t s = 0;
  const int r = RPeakOffset;
  if (in(r, 18)) s |= StatusBit::Beat; // R detect plus 20 ms blanking
  if (in(r - 12, 24)) s |= StatusBit::ECGWindow;
  const bool ecgGate = in(r + 9, 27);
  if (ecgGate) s |= StatusBit::ECGGate;
  if (in(r + 15, 30)) s |= StatusBit::BP1Gate;
  if (in(r + 17, 30)) s |= StatusBit::BP2Gate;
  if (in(r + 19, 30)) s |= StatusBit::BP3Gate;
  if (in(r + 25, 30)) s |= StatusBit::PlethGate;
  // Respiratory gates open at end-expiration.
  const bool respGate = f >= 0.7 && f < 0.95;
  if (respGate)
    s |= StatusBit::MavoGate | StatusBit::ZilraGate | StatusBit::UserRespGate | StatusBit::CO2Gate;
  if (ecgGate && respGate) s |= StatusBit::GateOutput;
  // A 50 ms pulse on the TTL aux input every 2 s, and its gate just after.
  const auto aux = static_cast<uint64_t>(std::lround(Rate * 2.0));
  const auto pulse = static_cast<uint64_t>(std::lround(Rate * 0.05));
  const uint64_t a = n % aux;
  if (a < pulse) s |= StatusBit::TTLAuxInput;
  if (a >= 9 && a < pulse + 9) s |= StatusBit::TTLAuxGate;
  return s;
}

SlowBytes PacketGenerator::SlowFor(int id, uint64_t n) const {
  SlowBytes b = Table[id];
  if (id == 1) b.b9 = static_cast<uint8_t>((b.b9 & ~0x02) | (PcAliveEcho ? 0x02 : 0));
  if (id == 56 && !PoxReplyFixed) {
    // The pulse-ox memory monitor reply: 16 data bytes, then their sum.
    const auto index = static_cast<int>((n / (4 * 63)) % 17);
    int byte = 0;
    if (index < 16) {
      byte = (index * 16 + 3) & 0xFF;
    } else {
      for (int i = 0; i < 16; ++i)
        byte += (i * 16 + 3) & 0xFF;
      byte &= 0xFF;
    }
    const int v = index * 256 + byte;
    b = {static_cast<uint8_t>(v & 0x7F), static_cast<uint8_t>((v >> 7) & 0x7F)};
  }
  return b;
}

Packet PacketGenerator::Next() {
  const uint64_t n = Count++;
  const int phase = static_cast<int>(n & 3);
  const int ecg = EcgAt(n) + 512;
  const uint32_t status = StatusAt(n);
  const int pressureA = (phase & 1) ? Ibp2At(n) : Ibp1At(n);

  Packet p{};
  p[0] = static_cast<uint8_t>(0x80 | (ecg & 0x7F));
  p[1] = static_cast<uint8_t>(((ecg >> 7) & 0x07) | (((status >> 19) & 0x0F) << 3));
  p[2] = static_cast<uint8_t>(status & 0x7F);
  p[3] = static_cast<uint8_t>((status >> 8) & 0x7F);
  p[4] = static_cast<uint8_t>(phase | (BadE ? 0x04 : 0) | (BadR ? 0x08 : 0) |
                              (((pressureA >> 7) & 0x07) << 4));
  p[5] = static_cast<uint8_t>(pressureA & 0x7F);

  const double v = LungVolume(BreathFraction(n));
  switch (phase) {
  case 0:
  case 2: {
    const int bp3 = Bp3At(n);
    p[6] = static_cast<uint8_t>(bp3 & 0x7F);
    p[7] = static_cast<uint8_t>(((bp3 >> 7) & 0x07) << 4);
    if (phase == 0) {
      // Capnogram: falls at inspiration, rises to a plateau in expiration.
      const double f = BreathFraction(n);
      double co2 = f < 0.4 ? 4500.0 * std::exp(-f / 0.01)
                           : 4500.0 * (1.0 - std::exp(-(f - 0.4) / 0.03)) + 300.0 * (f - 0.4);
      const int c = std::clamp(static_cast<int>(std::lround(co2)), 0, 16383);
      p[8] = static_cast<uint8_t>(c & 0x7F);
      p[9] = static_cast<uint8_t>((c >> 7) & 0x7F);
    } else {
      p[8] = static_cast<uint8_t>(
          std::clamp(static_cast<int>(std::lround(63 + 50 * (v - 0.5))), 0, 127));
      p[9] = 0;
    }
    break;
  }
  case 1: {
    p[6] = static_cast<uint8_t>(PlethAt(n));
    p[7] = static_cast<uint8_t>(
        std::clamp(static_cast<int>(std::lround(63 + 30 * (v - 0.5))), 0, 127));
    const int u = std::clamp(static_cast<int>(std::lround(8192 + 3000 * (v - 0.5))), 0, 16383);
    p[8] = static_cast<uint8_t>(u & 0x7F);
    p[9] = static_cast<uint8_t>((u >> 7) & 0x7F);
    break;
  }
  default: {
    const int id = SlowIdAt(n);
    const SlowBytes s = SlowFor(id, n);
    p[6] = static_cast<uint8_t>(PlethAt(n));
    p[7] = static_cast<uint8_t>(id);
    p[8] = s.b8;
    p[9] = s.b9;
    break;
  }
  }
  return p;
}

} // namespace standin
