/*
 * Maps both ends of the 0 to 1024 count range through (count - zero) * ratio, stores them as the
 * channel's limits, then holds the range step against them.
 */
#include "display/UserBP3Limits.h"

#include "base/Format.h"
#include "state/Settings.h"

#include <algorithm>
#include <cstdint>

namespace {
std::int16_t To16(float value) {
  const std::int32_t v = RoundHalfEven(static_cast<double>(value));
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}
} // namespace

bool ComputeUserBP3Limits(Settings& s) {
  const std::int16_t countsPer = s.UserBP3CountsPer > 0 ? s.UserBP3CountsPer : 1;
  const float ratio = static_cast<float>(s.UserBP3UnitsPer) / static_cast<float>(countsPer);
  s.UserBP3UnitsPerCount = ratio;
  const float zero = static_cast<float>(s.UserBP3Zero);
  if (ratio < 0.0f) {
    // A falling scale: count 0 shows highest, so the top limit stays above the bottom one.
    s.UserBP3TopLimit = To16(-zero * ratio);
    s.UserBP3BottomLimit = To16((1024.0f - zero) * ratio);
  } else {
    s.UserBP3BottomLimit = To16(-zero * ratio);
    s.UserBP3TopLimit = To16((1024.0f - zero) * ratio);
  }
  // With zero 0, 200 units per 1024 counts give limits 0 and 200, so half is 100: a step of 100
  // stays, 150 becomes 100.
  const double half = (static_cast<double>(s.UserBP3TopLimit) - s.UserBP3BottomLimit) / 2.0;
  if (s.UserBP3Step <= half) return false;
  // A range of 1 halves to 0.5, which rounds to the even 0, hence the floor of 1.
  const std::int32_t cut = RoundHalfEven(half);
  s.UserBP3Step = static_cast<std::int16_t>(cut == 0 ? 1 : cut);
  return true;
}
