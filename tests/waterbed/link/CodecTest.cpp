#include "waterbed/WaterBedFrame.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
  int type, value;
  std::array<std::uint8_t, 4> bytes;
};

TEST(WaterBedFrame, BuildsTheFramesOfBothDirections) {
  const FrameCase cases[] = {
      {0, 0, {0x80, 0x00, 0x00, 0x00}},      // the stop frame
      {1, 16384, {0xC1, 0x00, 0x00, 0x41}},  // value bit 14 in byte 0
      {7, 1546, {0x87, 0x0A, 0x0C, 0x1D}},   // 60 Hz, interval 1.0 s
      {0, 0x2BAD, {0x80, 0x2D, 0x57, 0x04}}, // the save order
      {1, 11686, {0x81, 0x26, 0x5B, 0x02}},  // 37 C
      {31, 32767, {0xDF, 0x7F, 0x7F, 0x5D}},
  };
  for (const auto& c : cases) {
    const WaterBedFrame f = WaterBedFrame::Build(c.type, c.value);
    EXPECT_EQ(f.Bytes, c.bytes) << c.type << " " << c.value;
    EXPECT_EQ(WaterBedFrame::ValueOf(f.Bytes[0], f.Bytes[1], f.Bytes[2]), c.value);
    EXPECT_EQ(WaterBedFrame::TypeOf(f.Bytes[0]), c.type);
  }
  EXPECT_EQ(WaterBedFrame::Build(0, kBedSaveGuard).Bytes,
            (std::array<std::uint8_t, 4>{0x80, 0x2D, 0x57, 0x04}));
  // Bit 5 of byte 0 is not examined on receipt.
  EXPECT_EQ(WaterBedFrame::TypeOf(0xA1), 1);
}

TEST(Thermistor, T180ToCountsAndBack) {
  const std::pair<int, int> toCounts[] = {{0, 3033}, {5400, 9591}, {6660, 11686}, {12600, 21480}};
  for (auto [t, n] : toCounts)
    EXPECT_EQ(T180ToCounts(static_cast<std::int16_t>(t)), n) << t;
  EXPECT_NEAR(CountsToT180(9591), 5400.27, 0.01);
  EXPECT_NEAR(CountsToT180(16384), 9367.37, 0.01);
  EXPECT_EQ(CountsToT180(0), 0.0f);
  EXPECT_NEAR(CountsToT180(1), -19183, 1.0);
  // Beyond the range the counts are held: far below 0 C and far above.
  EXPECT_EQ(T180ToCounts(-32768), 0);
  EXPECT_LE(T180ToCounts(32767), 32767);
  EXPECT_GT(CountsToT180(31885), 32767.0f); // a shorted thermistor reads out of 16 bits
  EXPECT_LT(CountsToT180(31884), 32767.5f);
}

} // namespace
