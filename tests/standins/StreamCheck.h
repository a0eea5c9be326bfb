#pragma once
// A small checker of the module's packet stream, written from the packet
// format alone (it shares nothing with the stand-in's own packet code).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace streamcheck {

// The bytes from one sync byte up to the next (a good packet has 10).
struct Segment {
  size_t Offset = 0;
  std::vector<uint8_t> Bytes;
};

struct Split {
  std::vector<uint8_t> Leading;  // bytes before the first sync byte
  std::vector<Segment> Segments; // complete segments only (the capture's tail is left out)
};

inline Split SplitStream(const std::vector<uint8_t>& bytes) {
  Split s;
  size_t i = 0;
  while (i < bytes.size() && !(bytes[i] & 0x80))
    s.Leading.push_back(bytes[i++]);
  while (i < bytes.size()) {
    size_t j = i + 1;
    while (j < bytes.size() && !(bytes[j] & 0x80))
      ++j;
    if (j == bytes.size()) break; // not known to be complete
    s.Segments.push_back(
        {i, {bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(j)}});
    i = j;
  }
  return s;
}

inline int Phase(const std::vector<uint8_t>& p) {
  return p[4] & 3;
}
inline int SlowId(const std::vector<uint8_t>& p) {
  return p[7] & 0x3F;
}
inline int SlowValue(const std::vector<uint8_t>& p) {
  return p[8] + 128 * p[9];
}
inline uint32_t Status(const std::vector<uint8_t>& p) {
  return (static_cast<uint32_t>(p[1] & 0x78) << 16) | (static_cast<uint32_t>(p[3]) << 8) | p[2];
}
inline int Ecg(const std::vector<uint8_t>& p) {
  return (p[1] & 7) * 128 + (p[0] & 0x7F) - 512;
}
inline int PressureA(const std::vector<uint8_t>& p) {
  return ((p[4] >> 4) & 7) * 128 + p[5];
}
inline int RawBp3(const std::vector<uint8_t>& p) {
  return ((p[7] >> 4) & 7) * 128 + p[6];
}

constexpr uint32_t BeatBit = 0x80000;

} // namespace streamcheck
