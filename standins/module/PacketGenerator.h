#pragma once

#include <array>
#include <cstdint>

namespace standin {

// One module packet: b0..b9, only b0 with bit 7 set.
using Packet = std::array<uint8_t, 10>;

// Status word bits as the module sets them (bits 7 and 15-18 never).
namespace StatusBit {
inline constexpr uint32_t BP1Gate = 0x1;
inline constexpr uint32_t BP2Gate = 0x2;
inline constexpr uint32_t BP3Gate = 0x4;
inline constexpr uint32_t MavoGate = 0x8;
inline constexpr uint32_t UserRespGate = 0x10;
inline constexpr uint32_t PlethGate = 0x20;
inline constexpr uint32_t CO2Gate = 0x40;
inline constexpr uint32_t ECGGate = 0x100;
inline constexpr uint32_t FOAuxGate = 0x200;
inline constexpr uint32_t TTLAuxGate = 0x400;
inline constexpr uint32_t ZilraGate = 0x800;
inline constexpr uint32_t ECGWindow = 0x1000;
inline constexpr uint32_t Beat = 0x80000;
inline constexpr uint32_t FOAuxInput = 0x100000;
inline constexpr uint32_t TTLAuxInput = 0x200000;
inline constexpr uint32_t GateOutput = 0x400000;
} // namespace StatusBit

// The slow item as the module sends it in phase 3: b8 and b9 of the packet.
struct SlowBytes {
  uint8_t b8 = 0;
  uint8_t b9 = 0;
  uint16_t Value() const { return static_cast<uint16_t>(b8 + 128 * b9); }
  uint16_t RawPair() const { return static_cast<uint16_t>(b9 * 256 + b8); }
};

// Builds the module's packet stream, one packet per call, from the packet
// counter alone (plus the slow table and flags), so it is deterministic and
// testable without a port. Waves are sampled at the packet rate.
class PacketGenerator {
public:
  explicit PacketGenerator(double packetsPerSecond = 900.0);

  // Builds packet number PacketCount() and advances the counter.
  Packet Next();
  uint64_t PacketCount() const { return Count; }

  // Slow table: what each wire ID carries. Item 1's b9 bit 1 is the PC-alive
  // echo and is always taken from SetPcAliveEcho.
  void SetSlow(int id, SlowBytes bytes);
  void SetSlowValue(int id, uint16_t value14);
  SlowBytes Slow(int id) const;
  void SetPcAliveEcho(bool on) { PcAliveEcho = on; }
  bool PcAliveEchoOn() const { return PcAliveEcho; }
  void SetBadEData(bool on) { BadE = on; }
  void SetBadRData(bool on) { BadR = on; }

  // Rates of the generated waves; the slow rate and period items follow.
  void SetHeartRate(int bpm);
  void SetRespRate(int perMinute);
  int HeartRate() const { return HeartBpm; }
  int RespRate() const { return RespPerMin; }

  // Packets per beat and per breath at the current rates.
  int BeatPeriod() const { return BeatPackets; }
  int BreathPeriod() const { return BreathPackets; }
  // Offset of the R peak within a beat, in packets.
  static constexpr int RPeakOffset = 40;

  // The status word of packet n (for tests and the beat count).
  uint32_t StatusAt(uint64_t n) const;
  // The slow ID that phase-3 packet n carries (1..63 in rotation).
  static int SlowIdAt(uint64_t n);

private:
  void UpdateRateItems();
  int EcgAt(uint64_t n) const;
  int Ibp1At(uint64_t n) const;
  int Ibp2At(uint64_t n) const;
  int Bp3At(uint64_t n) const;
  int PlethAt(uint64_t n) const;
  double BreathFraction(uint64_t n) const;
  SlowBytes SlowFor(int id, uint64_t n) const;

  double Rate;
  uint64_t Count = 0;
  std::array<SlowBytes, 64> Table{};
  bool PcAliveEcho = false;
  bool BadE = false;
  bool BadR = false;
  bool PoxReplyFixed = false;
  int HeartBpm = 360;
  int RespPerMin = 60;
  int BeatPackets = 150;
  int BreathPackets = 900;
};

} // namespace standin
