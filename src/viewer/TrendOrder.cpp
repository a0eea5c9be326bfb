/*
 * Rearranges the trend order and answers which positions are visible and where a move should go.
 * ReadTypedTarget and ButtonTarget turn user input into a target, which MoveTrendToPosition then
 * applies.
 */
#include "viewer/TrendOrder.h"
#include "base/Format.h"

namespace TrendOrder {

bool MoveTrendToPosition(Order& order, int selected, int target) {
  if (selected < 1 || selected > LastPosition || target < 1 || target > LastPosition) return false;
  if (target == selected) return false;
  const int16_t moving = order[selected];
  if (target < selected) {
    // Starts at the vacated place so no entry is overwritten before it has moved: from 5 to 2, the
    // entries at 4, 3 and 2 go to 5, 4 and 3.
    for (int i = selected; i > target; --i)
      order[i] = order[i - 1];
  } else {
    for (int i = selected; i < target; ++i)
      order[i] = order[i + 1];
  }
  order[target] = moving;
  return true;
}

int PositionOf(const Order& order, int trend) {
  for (int p = 0; p < Positions; ++p)
    if (order[p] == trend) return p;
  return 0;
}

Window VisiblePositions(int scrollValue) {
  const int last = scrollValue + FramesShown - 1;
  return {scrollValue, last > LastPosition ? LastPosition : last};
}

TypedTarget ReadTypedTarget(const QString& text) {
  const double number = LeadingNumber(text);
  // Compare the number itself first: a huge entry must not wrap in the rounding.
  if (number > LastPosition + 0.5) return {false, 0, QString::number(LastPosition)};
  const int n = RoundHalfEven(number);
  // 75.5 passes the test above but rounds to the even 76, so it is caught here.
  if (n > LastPosition) return {false, 0, QString::number(LastPosition)};
  if (n < 1) return {false, 0, QStringLiteral("1")};
  return {true, n, {}};
}

int ButtonTarget(int button, int selected) {
  int target = 0;
  switch (button) {
  case 1:
    target = 1;
    break;
  case 2:
    target = selected - 1;
    break;
  case 3:
    target = selected + 1;
    break;
  case 4:
    target = LastPosition;
    break;
  default:
    return 0;
  }
  return target < 1 || target > LastPosition ? 0 : target;
}

} // namespace TrendOrder
