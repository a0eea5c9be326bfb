#pragma once
// The 10-byte packet the control and gating module sends about 900 times a second, and the
// fields that every phase carries. Framing rests on bit 7 alone: only b0 has it set.
#include <array>
#include <cstdint>

using ModulePacket = std::array<std::uint8_t, 10>;

namespace Packet {
inline constexpr int Length = 10;
inline constexpr std::uint8_t SyncBit = 0x80;

// ECG sample -512..511.
inline int Ecg(const ModulePacket& p) {
  return ((p[1] & 0x07) << 7 | (p[0] & 0x7F)) - 512;
}
// PacketStatus: bits 0-6 from b2, 8-14 from b3, 19-22 from b1 bits 3-6.
inline std::int32_t Status(const ModulePacket& p) {
  return (p[1] & 0x78) * 65536 + (p[3] & 0x7F) * 256 + (p[2] & 0x7F);
}
inline int Phase(const ModulePacket& p) {
  return p[4] & 0x03;
}
inline bool BadEData(const ModulePacket& p) {
  return (p[4] & 0x04) != 0;
}
inline bool BadRData(const ModulePacket& p) {
  return (p[4] & 0x08) != 0;
}
// Raw pressure A (IBP1 in even phases, IBP2 in odd ones), 0..1023.
inline int PressureA(const ModulePacket& p) {
  return ((p[4] >> 4) & 0x07) * 128 + (p[5] & 0x7F);
}
// Raw BP3 of the even phases, 0..1023.
inline int Bp3(const ModulePacket& p) {
  return ((p[7] >> 4) & 0x07) * 128 + (p[6] & 0x7F);
}
// b8 + 128 x b9: the 14-bit word of phases 0 and 1 and the slow value of phase 3.
inline int Word14(const ModulePacket& p) {
  return (p[8] & 0x7F) + 128 * (p[9] & 0x7F);
}
// Phase 3: the slow item's wire ID 0..63 and its raw pair b9 x 256 + b8.
inline int SlowId(const ModulePacket& p) {
  return p[7] & 0x3F;
}
inline int SlowRaw(const ModulePacket& p) {
  return (p[9] & 0x7F) * 256 + (p[8] & 0x7F);
}
} // namespace Packet

// Status bits the link itself acts on.
namespace StatusBits {
inline constexpr std::int32_t BP1Gate = 0x1;
inline constexpr std::int32_t BP2Gate = 0x2;
inline constexpr std::int32_t BP3Gate = 0x4;
inline constexpr std::int32_t MavoGate = 0x8;
inline constexpr std::int32_t UserRespGate = 0x10;
inline constexpr std::int32_t PoxGate = 0x20;
inline constexpr std::int32_t CO2Gate = 0x40;
inline constexpr std::int32_t FOAuxOld = 0x200;  // the input itself before Quomar revision 25
inline constexpr std::int32_t TTLAuxOld = 0x400; // likewise
inline constexpr std::int32_t ZilraGate = 0x800;
inline constexpr std::int32_t Beat = 0x80000;
inline constexpr std::int32_t FOAux = 0x100000;
inline constexpr std::int32_t TTLAux = 0x200000;
} // namespace StatusBits
