#pragma once
// The slow-data table. SlowValue: 0..63 by wire ID, 64..81 the derived items, -1 = no value
// yet. SlowRawWord: the last raw pair processed per wire ID (-1 forces the next arrival to
// be processed as new). The trend ring is filled from the same items.
#include "state/TrendRing.h"

#include <array>
#include <cstdint>

struct SlowData {
  static constexpr int ValueCount = 82;
  static constexpr int WireCount = 64;

  SlowData() { Load(); }

  // The start values of the monitor screen's load.
  void Load() {
    SlowValue.fill(-1);
    for (int i : {0,  1,  9,  10, 12, 28, 34, 35, 42, 43, 49, 55, 56,
                  62, 63, 66, 67, 68, 69, 70, 71, 72, 73, 74, 76})
      SlowValue[i] = 0;
    SlowRawWord.fill(-1);
    CurrentSlowID = 0;
    TestSlowID = 0;
    Trend.Seed(SlowValue);
  }

  std::array<std::int16_t, ValueCount> SlowValue{};
  std::array<std::int16_t, WireCount> SlowRawWord{};
  // Wire ID of the slow item the display shows for the current frame; 0 = none.
  std::int16_t CurrentSlowID = 0;
  // The item watched on the test panel (processed as new at every arrival); 0 = none.
  std::int16_t TestSlowID = 0;
  TrendRing Trend;
};
