#pragma once
// The sweep tables, indexed by sweep index 0..20 (index n: one column every n frames, index 0:
// two columns a frame). Setup values index them only through SweepTableIndex, so a damaged
// file can never read past the end.
#include <array>

namespace SweepTables {

constexpr int kSweepIndexCount = 21;
constexpr int kSweepColumns = 900;

constexpr std::array<const char*, kSweepIndexCount> SweepRateText = {
    "0.5 second", "1 second",  "2 second",  "3 second",  "4 second",  "5 second",  "6 second",
    "7 second",   "8 second",  "9 second",  "10 second", "11 second", "12 second", "13 second",
    "14 second",  "15 second", "16 second", "17 second", "18 second", "19 second", "20 second"};

constexpr std::array<int, kSweepIndexCount> GridPeriodFrames = {45,  45,  90,  90,  180, 180, 180,
                                                                180, 225, 225, 450, 450, 450, 900,
                                                                900, 900, 900, 900, 900, 900, 900};

constexpr std::array<const char*, kSweepIndexCount> GridStepText = {
    "0.05", "0.05", "0.1", "0.1", "0.2", "0.2", "0.2", "0.2", "0.25", "0.25", "0.5",
    "0.5",  "0.5",  "1",   "1",   "1",   "1",   "1",   "1",   "1",    "1"};

// First ring index a sweep replay runs from: one sweep's frames plus five below 32767.
constexpr std::array<int, kSweepIndexCount> RefreshStartIndex = [] {
  std::array<int, kSweepIndexCount> t{};
  t[0] = 32312;
  for (int n = 1; n < kSweepIndexCount; ++n)
    t[n] = 31862 - 900 * (n - 1);
  return t;
}();

// Any stored value brought into the tables' bounds.
constexpr int SweepTableIndex(int sweepIndex) {
  return sweepIndex < 0 ? 0 : (sweepIndex >= kSweepIndexCount ? kSweepIndexCount - 1 : sweepIndex);
}

} // namespace SweepTables
