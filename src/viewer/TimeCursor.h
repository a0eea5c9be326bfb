#pragma once
// The time cursor, the output marks and the jumps between events, as arithmetic on sample
// indexes; DrawMarks paints the strip under the plots.
#include <QString>
#include <cstdint>
#include <vector>

class PictureBox;

namespace TimeCursor {

constexpr int PageStep = 60;
constexpr const char* EndOfTrend = "End of Trend";
constexpr const char* BeginningOfTrend = "Beginning of Trend";

struct Marks {
  int startMark;
  int stopMark;
};
// "Mark Start" and "MarkStop" at the cursor.
Marks MarkStart(Marks marks, int cursor, int lastSample);
Marks MarkStop(Marks marks, int cursor);

// The sample ">" and "<" move the cursor to: the first event after the cursor (or
// lastSample), the last event before it (or 0). eventSamples holds the sample index of
// events 1..n in file order. The result never lies outside 0..lastSample: an event
// recorded beyond the end counts as the end.
int NextEventSample(const std::vector<int16_t>& eventSamples, int cursor, int lastSample);
int PreviousEventSample(const std::vector<int16_t>& eventSamples, int cursor, int lastSample);

// The strip's colours.
constexpr uint32_t StripBack = 0x000080;    // dark red
constexpr uint32_t MarkedColour = 0x00FF00; // green
constexpr uint32_t CursorColour = 0xFFFFFF; // white

// Redraws the strip: marked range green, cursor white, over the dark red background. The
// strip's scale is lastSample + 1 units across and 0..1 down.
void DrawMarks(PictureBox& strip, Marks marks, int cursor);

} // namespace TimeCursor
