/*
 * Moves the output marks and the cursor along the samples of a segment and paints both on the
 * strip. The mark functions take Marks by value and return the changed copy, which the caller must
 * store before it redraws.
 */
#include "viewer/TimeCursor.h"
#include "base/Format.h"
#include "platform/widgets/PictureBox.h"

namespace TimeCursor {

Marks MarkStart(Marks marks, int cursor, int lastSample) {
  marks.startMark = cursor;
  // A start at or past the stop opens the range to the end: marks 100 and 200 with the cursor at
  // 250 and lastSample 999 give 250 to 999.
  if (marks.startMark >= marks.stopMark) marks.stopMark = lastSample;
  return marks;
}

Marks MarkStop(Marks marks, int cursor) {
  marks.stopMark = cursor;
  if (marks.startMark >= marks.stopMark) marks.startMark = 0;
  return marks;
}

int NextEventSample(const std::vector<int16_t>& eventSamples, int cursor, int lastSample) {
  const int n = static_cast<int>(eventSamples.size());
  int k = 0, pos = 0;
  while (pos <= cursor && pos < lastSample) {
    ++k;
    // k counts events from 1; k = n + 1 stands for the end, which stops the loop.
    pos = k > n ? lastSample : eventSamples[k - 1];
  }
  // An event past the end of the segment (or a damaged negative index) stays in the list
  // but never takes the cursor outside the samples.
  if (pos > lastSample) pos = lastSample;
  if (pos < 0) pos = 0;
  return pos;
}

int PreviousEventSample(const std::vector<int16_t>& eventSamples, int cursor, int lastSample) {
  const int n = static_cast<int>(eventSamples.size());
  int k = n + 1, pos = lastSample;
  while (pos >= cursor && pos > 0) {
    --k;
    pos = k <= 0 ? 0 : eventSamples[k - 1];
  }
  if (pos > lastSample) pos = lastSample;
  if (pos < 0) pos = 0;
  return pos;
}

void DrawMarks(PictureBox& strip, Marks marks, int cursor) {
  const int h = RoundHalfEven(strip.ScaleHeight());
  strip.Cls();
  strip.Box(marks.startMark, 0, marks.stopMark + 1, h, MarkedColour, true);
  strip.Box(cursor, 0, cursor + 1, h + 1, CursorColour, true);
}

} // namespace TimeCursor
