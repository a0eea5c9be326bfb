#pragma once
// The heater module's side of the water-bed frame: [0x80 + type (+0x40 for value bit 14)]
// [value bits 0-6][value bits 7-13][7-bit sum of the three], and its thermistor counts.
#include <array>
#include <cstdint>
#include <optional>

namespace standin {

using BedFrameBytes = std::array<uint8_t, 4>;

struct BedFrame {
  int Type = 0;  // 0..31
  int Value = 0; // 0..32767
  BedFrameBytes Bytes{};
  bool SumOk = true;
};

BedFrameBytes EncodeBedFrame(int type, int value);

// Assembles frames as the PC does: a start byte (bit 7) always begins a frame and drops a
// partial one; data bytes with no frame begun are dropped; the fourth byte ends the frame.
// Frames with a wrong sum are returned marked, and counted.
class BedFrameAssembler {
public:
  std::optional<BedFrame> Take(uint8_t byte);
  uint64_t BadSums() const { return BadSums_; }
  uint64_t DroppedBytes() const { return Dropped_; } // stray data bytes and cut frames' bytes

private:
  BedFrameBytes Cells_{};
  int Have_ = 0;
  uint64_t BadSums_ = 0;
  uint64_t Dropped_ = 0;
};

// Counts n = 32768 x 10000 / (10000 + R) of a 10-kOhm thermistor against 10 kOhm, and back,
// in degrees C (Steinhart-Hart, the module's coefficients).
double CountsToCelsius(int counts);
int CelsiusToCounts(double celsius);

} // namespace standin
