/*
 * Encodes and reassembles the module's 4-byte frames and converts thermistor counts to degrees and
 * back. Only a first byte has bit 7 set, and the assembler relies on that to find its place again
 * after lost or stray bytes.
 */
#include "standins/bed/BedCodec.h"

#include <cmath>

namespace standin {
namespace {
constexpr double A = 8.78307e-4;
constexpr double B = 2.32044e-4;
constexpr double C = 7.62884e-8;
constexpr double Kelvin = 273.15;
} // namespace

BedFrameBytes EncodeBedFrame(int type, int value) {
  const uint8_t lo = static_cast<uint8_t>(value & 0x7F);
  const uint8_t hi = static_cast<uint8_t>((value >> 7) & 0x7F);
  // Shifting by 8 brings value bit 14 down to bit 6, the 0x40 flag; Take shifts it back up.
  const uint8_t first = static_cast<uint8_t>(0x80 | (type & 0x1F) | ((value >> 8) & 0x40));
  return {first, lo, hi, static_cast<uint8_t>((first + lo + hi) & 0x7F)};
}

std::optional<BedFrame> BedFrameAssembler::Take(uint8_t byte) {
  if (byte & 0x80) {
    // Have_ counts the bytes of the frame cut off here, 0 when the last one was complete.
    Dropped_ += static_cast<uint64_t>(Have_);
    Cells_[0] = byte;
    Have_ = 1;
    return std::nullopt;
  }
  if (Have_ == 0) {
    ++Dropped_;
    return std::nullopt;
  }
  // Have_ is 1 to 3 here, so the index stays inside the four cells.
  Cells_[static_cast<size_t>(Have_++)] = byte;
  if (Have_ < 4) return std::nullopt;
  Have_ = 0;
  BedFrame f;
  f.Bytes = Cells_;
  f.Type = Cells_[0] & 0x1F;
  f.Value = ((Cells_[0] & 0x40) << 8) | (Cells_[2] << 7) | Cells_[1];
  f.SumOk = ((Cells_[0] + Cells_[1] + Cells_[2]) & 0x7F) == Cells_[3];
  if (!f.SumOk) ++BadSums_;
  return f;
}

double CountsToCelsius(int counts) {
  // Either end would break the formula: 0 divides by zero and 32768 takes the logarithm of zero.
  // Both give absolute zero instead.
  if (counts <= 0 || counts >= 32768) return -Kelvin;
  const double r = 10000.0 * (32768.0 - counts) / counts;
  const double l = std::log(r);
  return 1.0 / (A + B * l + C * l * l * l) - Kelvin;
}

int CelsiusToCounts(double celsius) {
  // Steinhart-Hart solved for ln R (Cardano), then the divider.
  const double inv = 1.0 / (celsius + Kelvin);
  const double y = (A - inv) / (2.0 * C);
  const double x = std::sqrt(std::pow(B / (3.0 * C), 3) + y * y);
  const double l = std::cbrt(x - y) - std::cbrt(x + y);
  const double n = 32768.0 * 10000.0 / (10000.0 + std::exp(l));
  const long r = std::lround(n);
  return r < 0 ? 0 : (r > 32767 ? 32767 : static_cast<int>(r));
}

} // namespace standin
