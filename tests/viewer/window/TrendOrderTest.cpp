/*
 * Checks how trends are rearranged among positions 1 to 75. An Order is indexed by position and
 * holds the trend shown there, and PositionOf looks the other way. ButtonTarget and
 * ReadTypedTarget each work out a target position, which MoveTrendToPosition can then apply. Index
 * 0 is no target and keeps its 0. The last test covers which positions are in view, where their
 * frames lie and how they are coloured.
 */
#include "viewer/TrendOrder.h"
#include <gtest/gtest.h>
#include <numeric>

using namespace TrendOrder;

namespace {
// Puts each trend at the position of its own number, so after a move the values show directly
// which trends were shifted.
Order Identity() {
  Order o{};
  std::iota(o.begin(), o.end(), int16_t{0});
  return o;
}
} // namespace

TEST(TrendOrder, MovesShiftTheTrendsBetween) {
  struct Case {
    int selected, target;
    bool moved;
    std::vector<int16_t> positions1to6; // trends at positions 1..6 afterwards
  };
  const Case cases[] = {
      {5, 2, true, {1, 5, 2, 3, 4, 6}},  // 2,3,4 go down to 3,4,5
      {2, 5, true, {1, 3, 4, 5, 2, 6}},  // 3,4,5 go up to 2,3,4
      {1, 1, false, {1, 2, 3, 4, 5, 6}}, // same place: beep
      {6, 1, true, {6, 1, 2, 3, 4, 5}},
      {3, 0, false, {1, 2, 3, 4, 5, 6}},  // position 0 is never a target
      {3, 76, false, {1, 2, 3, 4, 5, 6}}, // beyond the last position
  };
  for (const Case& c : cases) {
    // A fresh order for each case shows that a refused move leaves the positions as they were.
    Order o = Identity();
    EXPECT_EQ(MoveTrendToPosition(o, c.selected, c.target), c.moved)
        << c.selected << "->" << c.target;
    EXPECT_EQ(std::vector<int16_t>(o.begin() + 1, o.begin() + 7), c.positions1to6)
        << c.selected << "->" << c.target;
    // Index 0 and position 75 lie outside the moves in this table and must not change.
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[75], 75);
  }
}

// Taking trend 10 to the bottom pulls trends 11 to 75 up by one, so position 10 then holds 11 and
// position 74 holds 75.
TEST(TrendOrder, MoveToBottomKeepsAPermutation) {
  Order o = Identity();
  ASSERT_TRUE(MoveTrendToPosition(o, 10, 75));
  EXPECT_EQ(o[75], 10);
  EXPECT_EQ(o[74], 75);
  EXPECT_EQ(o[10], 11);
  EXPECT_EQ(PositionOf(o, 10), 75);
  EXPECT_EQ(PositionOf(o, 75), 74);
  EXPECT_EQ(PositionOf(o, 11), 10);
  EXPECT_EQ(PositionOf(o, 0), 0);
  // Sorting a copy back to the identity proves that no trend was lost or doubled by the shift.
  Order sorted = o;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Identity());
}

// Buttons 1 to 4 mean top, one up, one down and bottom. A step past either end gives 0, a target
// that MoveTrendToPosition refuses.
TEST(TrendOrder, ButtonTargets) {
  struct Case {
    int button, selected, target;
  };
  const Case cases[] = {
      {1, 9, 1},  {2, 9, 8}, {3, 9, 10}, {4, 9, 75}, {2, 1, 0}, // up at the top: beep
      {3, 75, 0},                                               // down at the bottom: beep
  };
  for (const Case& c : cases)
    EXPECT_EQ(ButtonTarget(c.button, c.selected), c.target) << c.button << " at " << c.selected;
}

TEST(TrendOrder, TypedTargets) {
  struct Case {
    const char* text;
    bool accepted;
    int position;
    const char* rewritten;
  };
  const Case cases[] = {
      {"12", true, 12, ""},   {"80", false, 0, "75"},   {"99999999999", false, 0, "75"},
      {"0", false, 0, "1"},   {"abc", false, 0, "1"},   {"", false, 0, "1"},
      {"-3", false, 0, "1"},  {"2.5", true, 2, ""},     {"3.5", true, 4, ""},
      {"75.4", true, 75, ""}, {"75.6", false, 0, "75"}, {"0.6", true, 1, ""},
  };
  for (const Case& c : cases) {
    const TypedTarget t = ReadTypedTarget(QString::fromLatin1(c.text));
    EXPECT_EQ(t.accepted, c.accepted) << c.text;
    // An accepted entry carries a position and a refused one its replacement text, so only the
    // field that applies is compared.
    if (c.accepted)
      EXPECT_EQ(t.position, c.position) << c.text;
    else
      EXPECT_EQ(t.rewritten, QString::fromLatin1(c.rewritten)) << c.text;
  }
}

// Ten positions are in view, counted from the first: from 65 they run to 74, so 75 is still
// hidden.
TEST(TrendOrder, VisibleWindowAndColours) {
  EXPECT_EQ(VisiblePositions(1).first, 1);
  EXPECT_EQ(VisiblePositions(1).last, 10);
  EXPECT_EQ(VisiblePositions(66).last, 75);
  EXPECT_EQ(VisiblePositions(67).last, 75); // nine positions
  EXPECT_TRUE(VisiblePositions(65).Shows(74));
  EXPECT_FALSE(VisiblePositions(65).Shows(75));
  // Frames are 1035 twips apart, and position 70 is four below the first one in view, 66.
  EXPECT_EQ(FrameTopTwips(70, 66), 4 * 1035);
  // The second argument is the last output position; that position itself still has the output
  // colour.
  EXPECT_EQ(PositionColour(12, 12), OutputColour);
  EXPECT_EQ(PositionColour(13, 12), OtherColour);
  EXPECT_EQ(PositionColour(75, 75), OutputColour);
}
