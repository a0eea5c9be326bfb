#pragma once
// The trend order and the window of ten positions shown at a time, as plain functions over
// the order array so the order frame's rules are testable without a window.
#include "base/Colour.h"
#include <QString>
#include <array>
#include <cstdint>

namespace TrendOrder {

constexpr int Positions = 76; // positions 0..75; position 0 holds the time trend
constexpr int LastPosition = 75;
constexpr int FramesShown = 10;
constexpr int FrameHeightTwips = 1035;
constexpr int ViewerScrollMax = 67;
constexpr BgrColour OutputColour = MakeBgr(0, 128, 0); // green: an output column
constexpr BgrColour OtherColour = MakeBgr(128, 0, 0);  // dark red

using Order = std::array<int16_t, Positions>;

// Moves the trend at position `selected` to `target` (both 1..75), shifting those between.
// False when nothing moves (target equals selected, or either lies outside 1..75).
bool MoveTrendToPosition(Order& order, int selected, int target);

// The position at which a trend stands (0 for a trend the order does not hold).
int PositionOf(const Order& order, int trend);

// The positions shown for a scroll value: first = value, last = value + 9 but at most 75.
struct Window {
  int first;
  int last;
  bool Shows(int position) const { return position >= first && position <= last; }
};
Window VisiblePositions(int scrollValue);
inline int FrameTopTwips(int position, int scrollValue) {
  return FrameHeightTwips * (position - scrollValue);
}

// Position 0 keeps its colour; 1..trendsPerLine are output columns.
inline BgrColour PositionColour(int position, int trendsPerLine) {
  return position <= trendsPerLine ? OutputColour : OtherColour;
}

// "Move to New Position": the typed text read by its leading number and rounded half-even.
// Outside 1..75 it is refused and the text is rewritten to the nearer end.
struct TypedTarget {
  bool accepted;
  int position;      // the target when accepted
  QString rewritten; // the entry's new text when refused
};
TypedTarget ReadTypedTarget(const QString& text);

// The targets of the other move buttons (CommandReOrder index 1..4); 0 when the button
// would leave 1..75 (beep, nothing moves).
int ButtonTarget(int button, int selected);

} // namespace TrendOrder
