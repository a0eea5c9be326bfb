/*
 * Checks the cursor's arithmetic, its drawing and the values read at it. The event jumps and the
 * mark functions work on plain sample numbers, so they need no window. DrawMarks paints their
 * result on a strip whose pixels are then read back. The last test covers
 * TrendDisplay::ReadoutText, which turns one raw sample into text by trend kind.
 */
#include "viewer/TimeCursor.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "viewer/TrendDisplay.h"
#include <gtest/gtest.h>

using namespace TimeCursor;

// Both jumps look strictly past the cursor, so an event under it is not found again: with events
// at 100 and 200 and the cursor on 100, next gives 200 and previous gives 0. Repeated events at
// 100 are passed in one step. Without a further event the result is sample 0 or the last sample.
TEST(TimeCursor, EventJumps) {
  struct Case {
    std::vector<int16_t> events;
    int cursor, last;
    int next, previous;
  };
  const Case cases[] = {
      {{100, 200}, 100, 500, 200, 0},
      {{100, 200}, 150, 500, 200, 100},
      {{100, 200}, 200, 500, 500, 100}, // none after: the end
      {{100, 200}, 0, 500, 100, 0},
      {{}, 250, 500, 500, 0}, // no events: the two ends
      {{100, 100, 300}, 100, 500, 300, 0},
      {{100, 600}, 200, 500, 500, 100}, // an event beyond the end never passes it
      {{100, 600}, 500, 500, 500, 100},
      {{0, 50}, 0, 500, 50, 0},
      {{100, 200}, 500, 500, 500, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextEventSample(c.events, c.cursor, c.last), c.next) << "cursor " << c.cursor;
    EXPECT_EQ(PreviousEventSample(c.events, c.cursor, c.last), c.previous) << "cursor " << c.cursor;
  }
}

// A mark is put at the cursor, and the other mark gives way if the range would be empty or
// reversed. With marks 100 and 300, a start at 400 moves the stop to 500. A start exactly on the
// stop, at 300, also moves the stop to 500.
TEST(TimeCursor, MarksKeepStartBeforeStop) {
  struct Case {
    Marks before;
    int cursor;
    bool start; // Mark Start, else MarkStop
    Marks after;
  };
  const Case cases[] = {
      {{0, 500}, 100, true, {100, 500}},
      {{100, 300}, 400, true, {400, 500}}, // start after stop: stop to the end
      {{100, 300}, 300, true, {300, 500}},
      {{100, 300}, 200, false, {100, 200}},
      {{100, 300}, 100, false, {0, 100}}, // stop at or before start: start to 0
      {{0, 500}, 500, true, {500, 500}},  // a single sample at the end
      {{0, 500}, 0, false, {0, 0}},       // or at the start
  };
  for (const Case& c : cases) {
    // MarkStart needs the last sample, 500, as the place to send the stop; MarkStop sends the
    // start to 0 and needs no limit.
    const Marks m = c.start ? MarkStart(c.before, c.cursor, 500) : MarkStop(c.before, c.cursor);
    EXPECT_EQ(m.startMark, c.after.startMark) << c.cursor;
    EXPECT_EQ(m.stopMark, c.after.stopMark) << c.cursor;
  }
}

TEST(TimeCursor, StripShowsMarksAndCursor) {
  PictureBox strip;
  // Without a border the whole width can be drawn on: 13035 twips at 15 a pixel are 869 pixels,
  // matching the scale width set below, so pixel x stands for sample x.
  strip.SetBorder(false);
  PlaceTwips(&strip, 0, 0, 13035, 90);
  strip.SetBackColor(StripBack);
  strip.SetScaleLeft(0);
  strip.SetScaleWidth(869); // one pixel a sample
  strip.SetScaleTop(0);
  strip.SetScaleHeight(1);
  DrawMarks(strip, {100, 300}, 500);
  EXPECT_EQ(strip.Pixel(99, 3), StripBack);
  EXPECT_EQ(strip.Pixel(100, 3), MarkedColour);
  // The stop sample itself belongs to the marked range.
  EXPECT_EQ(strip.Pixel(300, 3), MarkedColour);
  EXPECT_EQ(strip.Pixel(302, 3), StripBack);
  // The strip is 90 twips or 6 pixels high, so rows 0 and 5 show that the cursor reaches from top
  // to bottom.
  EXPECT_EQ(strip.Pixel(500, 0), CursorColour);
  EXPECT_EQ(strip.Pixel(500, 5), CursorColour);
  EXPECT_EQ(strip.Pixel(502, 3), StripBack);
  // Moving the cursor clears the old one.
  DrawMarks(strip, {100, 300}, 200);
  EXPECT_EQ(strip.Pixel(500, 3), StripBack);
  // Sample 200 lies inside the marks, so the cursor must be painted over the marked colour.
  EXPECT_EQ(strip.Pixel(200, 3), CursorColour);
}

// Raw samples are converted by kind: 6750 is 6750 / 180 = 37.5 C or 32 + 67.5 = 99.5 F, and 60 for
// kind 10 is 60 / 3 - 30 = -10. Kind 8 is shown in hexadecimal, 45 as 2D. A sample of -1 gives
// dashes, but a 0 is a real value.
TEST(TimeCursor, ReadoutByKind) {
  struct Case {
    int kind;
    int16_t v;
    bool celsius;
    const char* text;
  };
  const Case cases[] = {
      {8, 45, true, "2D"},        {8, 0, true, "0"},         {9, 6750, true, "37.5"},
      {9, 6750, false, "99.5"},   {10, 450, true, "120"},    {10, 60, true, "-10"},
      {4, -1, true, "---"},       {8, -1, true, "---"},      {1, 312, true, "3.12"},
      {13, 1250, true, "10.000"}, {16, 1800, true, "1000"},  {16, 18000, true, "10000"},
      {14, 401, true, "100.1"},   {18, 7603, true, "760.3"}, {15, 3, true, "3"},
      {2, 215, true, "21.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrendDisplay::ReadoutText(c.kind, c.v, c.celsius), QString::fromLatin1(c.text))
        << c.kind << " " << c.v;
  // Kind 0 gives a null string, which QString keeps distinct from an empty one.
  EXPECT_TRUE(TrendDisplay::ReadoutText(0, 5, true).isNull());
}
