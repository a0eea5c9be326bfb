#pragma once
// The colour dialog's user palette; the trace, screen and frame colours are setup entries
// and live in Settings. Colours are 0xBBGGRR.
#include <array>
#include <cstdint>

struct ColourSet {
  static constexpr int kUserColors = 30;
  std::array<std::int32_t, kUserColors> UserColors{};
};
