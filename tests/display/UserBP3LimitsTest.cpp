#include "display/UserBP3Limits.h"
#include "state/Settings.h"

#include <gtest/gtest.h>

namespace {
struct Bp3Case {
  std::int16_t countsPer, unitsPer, zero, step;
  std::int16_t bottom, top, stepAfter;
  bool cut;
};

class UserBP3LimitsTest : public ::testing::TestWithParam<Bp3Case> {};

TEST_P(UserBP3LimitsTest, LimitsAndStep) {
  const Bp3Case& c = GetParam();
  Settings s;
  s.UserBP3CountsPer = c.countsPer;
  s.UserBP3UnitsPer = c.unitsPer;
  s.UserBP3Zero = c.zero;
  s.UserBP3Step = c.step;
  EXPECT_EQ(ComputeUserBP3Limits(s), c.cut);
  EXPECT_EQ(s.UserBP3BottomLimit, c.bottom);
  EXPECT_EQ(s.UserBP3TopLimit, c.top);
  EXPECT_EQ(s.UserBP3Step, c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Scalings, UserBP3LimitsTest,
    ::testing::Values(
        // The factory scaling: 341 units wide, so a step of 200 becomes 170.5, to even 170.
        Bp3Case{3, 1, 90, 200, -30, 311, 170, true}, Bp3Case{3, 1, 90, 10, -30, 311, 10, false},
        // Exactly half the range is kept.
        Bp3Case{3, 1, 90, 170, -30, 311, 170, false}, Bp3Case{3, 1, 90, 171, -30, 311, 170, true},
        // A negative ratio: count 0 shows highest, and the range stays positive.
        Bp3Case{1, -1, 100, 10, -924, 100, 10, false},
        Bp3Case{2, -1, 100, 600, -462, 50, 256, true},
        // Units per 0: no range, so any step is cut to 1.
        Bp3Case{1, 0, 512, 5, 0, 0, 1, true},
        // Counts per 0 or less count as 1.
        Bp3Case{0, 2, 24, 10, -48, 2000, 10, false}, Bp3Case{-5, 2, 24, 10, -48, 2000, 10, false},
        // Limits beyond 16 bits saturate.
        Bp3Case{1, 9999, 0, 10, 0, 32767, 10, false},
        Bp3Case{1, -9999, 0, 10, -32768, 0, 10, false},
        Bp3Case{1, -9999, 1023, 10, -9999, 32767, 10, false}));

TEST(UserBP3Limits, RatioInSinglePrecision) {
  Settings s;
  s.UserBP3CountsPer = 3;
  s.UserBP3UnitsPer = 1;
  s.UserBP3Zero = 90;
  s.UserBP3Step = 10;
  ComputeUserBP3Limits(s);
  EXPECT_EQ(s.UserBP3UnitsPerCount, 1.0f / 3.0f);
}
} // namespace
