#pragma once
// How a raw trend value is shown on screen, by its kind: the plot labels, the scale setup
// and the cursor readout share these conversions (the output file has rules of its own).
#include "viewer/Catalogue.h"
#include <QString>
#include <cstdint>

namespace TrendDisplay {

// The shown value of raw v for the kind; kind 9 in Celsius or Fahrenheit. Kinds without a
// conversion (0, 3..8, 11, 15) give v.
double Shown(int kind, double v, bool celsius);

// The cursor readout of trend value v: "---" for -1; kind 8 in upper-case hexadecimal.
// Kind 0 has no readout (returns a null text: the label is left as it is).
QString ReadoutText(int kind, int16_t v, bool celsius);

constexpr int TemperatureKind = KindTemperature;
constexpr int FlagKind = KindFlags;
constexpr int EventKind = KindEvent;

} // namespace TrendDisplay
