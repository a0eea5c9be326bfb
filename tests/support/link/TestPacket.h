#pragma once
// Test packets built straight from the module's packet format, independent of the code
// under test.
#include <array>
#include <cstdint>
#include <vector>

namespace testpkt {

struct Fields {
  int ecg = 0;             // -512..511
  std::int32_t status = 0; // bits 0-6, 8-14, 19-22
  int phase = 0;
  bool badE = false;
  bool badR = false;
  int pressureA = 90; // raw 0..1023
  int bp3 = 90;       // phases 0 and 2, raw 0..1023
  int word = 0;       // phase 0 CO2, phase 1 user resp (14 bits)
  int pleth = 0;      // phases 1 and 3
  int zilraByte = 63; // phase 1 b7
  int mavoByte = 63;  // phase 2 b8
  int slowId = 0;     // phase 3
  int b8 = 0;
  int b9 = 0;
};

inline std::array<std::uint8_t, 10> Build(const Fields& f) {
  std::array<std::uint8_t, 10> p{};
  const int e = f.ecg + 512;
  p[0] = static_cast<std::uint8_t>(0x80 | (e & 0x7F));
  p[1] = static_cast<std::uint8_t>(((e >> 7) & 0x07) | (((f.status >> 19) & 0x0F) << 3));
  p[2] = static_cast<std::uint8_t>(f.status & 0x7F);
  p[3] = static_cast<std::uint8_t>((f.status >> 8) & 0x7F);
  p[4] = static_cast<std::uint8_t>((f.phase & 3) | (f.badE ? 4 : 0) | (f.badR ? 8 : 0) |
                                   (((f.pressureA >> 7) & 0x07) << 4));
  p[5] = static_cast<std::uint8_t>(f.pressureA & 0x7F);
  switch (f.phase & 3) {
  case 0:
  case 2:
    p[6] = static_cast<std::uint8_t>(f.bp3 & 0x7F);
    p[7] = static_cast<std::uint8_t>(((f.bp3 >> 7) & 0x07) << 4);
    if ((f.phase & 3) == 0) {
      p[8] = static_cast<std::uint8_t>(f.word & 0x7F);
      p[9] = static_cast<std::uint8_t>((f.word >> 7) & 0x7F);
    } else {
      p[8] = static_cast<std::uint8_t>(f.mavoByte & 0x7F);
    }
    break;
  case 1:
    p[6] = static_cast<std::uint8_t>(f.pleth & 0x7F);
    p[7] = static_cast<std::uint8_t>(f.zilraByte & 0x7F);
    p[8] = static_cast<std::uint8_t>(f.word & 0x7F);
    p[9] = static_cast<std::uint8_t>((f.word >> 7) & 0x7F);
    break;
  default:
    p[6] = static_cast<std::uint8_t>(f.pleth & 0x7F);
    p[7] = static_cast<std::uint8_t>(f.slowId & 0x3F);
    p[8] = static_cast<std::uint8_t>(f.b8 & 0x7F);
    p[9] = static_cast<std::uint8_t>(f.b9 & 0x7F);
    break;
  }
  return p;
}

// A phase-3 packet carrying a slow item as its two bytes.
inline std::array<std::uint8_t, 10> Slow(int id, int b8, int b9, std::int32_t status = 0) {
  Fields f;
  f.phase = 3;
  f.slowId = id;
  f.b8 = b8;
  f.b9 = b9;
  f.status = status;
  return Build(f);
}

// A phase-3 packet carrying a 14-bit slow value.
inline std::array<std::uint8_t, 10> SlowValue(int id, int value, std::int32_t status = 0) {
  return Slow(id, value & 0x7F, (value >> 7) & 0x7F, status);
}

inline std::array<std::uint8_t, 10> Phase(int phase, std::int32_t status = 0) {
  Fields f;
  f.phase = phase;
  f.status = status;
  return Build(f);
}

inline void Append(std::vector<std::uint8_t>& out, const std::array<std::uint8_t, 10>& p) {
  out.insert(out.end(), p.begin(), p.end());
}

} // namespace testpkt
