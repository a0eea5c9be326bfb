#pragma once
// The 4-byte frame of the water-bed link, the same both ways: [0x80 + type, bit 6 = value
// bit 14][value bits 0-6][value bits 7-13][7-bit sum], and the heater module's thermistor
// conversions between its counts and T180 (1/180 degree C).
#include <array>
#include <cstdint>

struct WaterBedFrame {
  std::array<std::uint8_t, 4> Bytes{};

  // type 0..31, value 0..32767 (higher bits are not carried).
  static WaterBedFrame Build(int type, int value);
  // The receiver's reading; the sum is not checked.
  static int ValueOf(int b0, int b1, int b2) { return ((b0 & 0x40) ? 0x4000 : 0) + b2 * 128 + b1; }
  static int TypeOf(int b0) { return b0 & 0x1F; }
};

// The stop frame (mode word 0, all off): 80 00 00 00.
inline constexpr std::array<std::uint8_t, 4> kBedStopFrame{0x80, 0x00, 0x00, 0x00};

// The value of the save order, which tells the module to keep its settings (sent as a type-0
// frame). The module must recognise this same value.
inline constexpr int kBedSaveGuard = 0x2BAD;

// Counts n = 32768 x 10000 / (10000 + R) of a thermistor against 10 kOhm, to T180 by the
// Steinhart-Hart equation; 0 for 0 counts. Computed in double, kept in single precision.
float CountsToT180(std::int16_t counts);
// The inverse: the counts of a temperature, rounded half to even, within 0..32767.
std::int16_t T180ToCounts(std::int16_t t180);
