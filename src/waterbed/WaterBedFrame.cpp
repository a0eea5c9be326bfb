/*
 * Packs a type and a 15-bit value into link bytes, and converts thermistor counts to temperature
 * and back. The two conversions share their coefficients, so changing one constant alters both
 * directions together.
 */
#include "waterbed/WaterBedFrame.h"

#include "base/Format.h"

#include <cmath>

namespace {
constexpr double kA = 8.78307e-4;
constexpr double kB = 2.32044e-4;
constexpr double kC = 7.62884e-8;
constexpr double kZeroC = 49167.0; // 180 x 273.15
} // namespace

WaterBedFrame WaterBedFrame::Build(int type, int value) {
  WaterBedFrame f;
  // Type 1 with value 0x4005 gives C1 05 00 46: bit 14 travels as 0x40 in the first byte.
  const int b0 = 0x80 + (type & 0x1F) + ((value & 0x4000) ? 0x40 : 0);
  const int b1 = value & 0x7F;
  const int b2 = (value / 128) & 0x7F;
  f.Bytes = {static_cast<std::uint8_t>(b0), static_cast<std::uint8_t>(b1),
             static_cast<std::uint8_t>(b2), static_cast<std::uint8_t>((b0 + b1 + b2) & 0x7F)};
  return f;
}

float CountsToT180(std::int16_t counts) {
  const double n = counts;
  // Zero counts would divide by zero below.
  if (n == 0) return 0.0f;
  const double r = 10000.0 * (32768.0 - n) / n;
  const double x = std::log(r);
  return static_cast<float>(180.0 / (kA + kB * x + kC * x * x * x) - kZeroC);
}

std::int16_t T180ToCounts(std::int16_t t180) {
  const double t = t180 / 180.0 + 273.15;
  const double b = (kA / kC - (1.0 / kC) / t) / 2.0;
  const double q = kB / (3.0 * kC);
  const double s = std::sqrt(q * q * q + b * b);
  const double lnR = std::cbrt(s - b) - std::cbrt(s + b);
  const double n = 32768.0 * 10000.0 / (10000.0 + std::exp(lnR));
  // Extreme cold can round up to 32768, which does not fit the 16-bit result, hence the limits.
  const std::int32_t counts = RoundHalfEven(n);
  if (counts > 32767) return 32767;
  if (counts < 0) return 0;
  return static_cast<std::int16_t>(counts);
}
