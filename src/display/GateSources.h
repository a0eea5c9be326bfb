#pragma once
// The PacketStatus bit of each gate source the two gate strips can show, indexed by
// CardioGateShown and RespGateShown (row 0 is "None").
#include <array>
#include <cstdint>

namespace GateSources {

constexpr std::array<std::int32_t, 11> kCardioMasks = {0,    0x80000,  0x100, 0x1,      0x2,  0x4,
                                                       0x20, 0x200000, 0x400, 0x100000, 0x200};
constexpr std::array<std::int32_t, 9> kRespMasks = {0,        0x800, 0x8,      0x10, 0x40,
                                                    0x200000, 0x400, 0x100000, 0x200};

// A damaged setup value shows no source rather than reading past the table.
template <std::size_t N>
constexpr std::int32_t MaskOf(const std::array<std::int32_t, N>& masks, int shown) {
  return shown >= 0 && shown < static_cast<int>(N) ? masks[static_cast<std::size_t>(shown)] : 0;
}
constexpr std::int32_t CardioMask(int cardioGateShown) {
  return MaskOf(kCardioMasks, cardioGateShown);
}
constexpr std::int32_t RespMask(int respGateShown) {
  return MaskOf(kRespMasks, respGateShown);
}

} // namespace GateSources
