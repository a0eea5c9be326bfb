/*
 * Checks a drawing widget by the pixels it leaves in its image. The fixture gives a borderless
 * picture of 100 by 50 pixels in one back colour, the tests draw on it, and Drawn collects what
 * differs from that colour for comparison with an exact set. Coordinates go through the box's
 * scale before they reach a pixel, so the scale tests check the mapping as well as the drawing.
 * Repaints and mouse events are tested on a shown widget.
 */
#include "platform/widgets/PictureBox.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

constexpr BgrColour kBack = 0x404040;
// Colours are written blue, green, red from the high byte down, so the low byte is the red one.
constexpr BgrColour kRed = 0x0000FF;

class PictureBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Without a border the image is as large as the widget, so pixel coordinates in the tests run
    // to 99 and 49.
    pb.SetBorder(false);
    pb.resize(100, 50);
    pb.SetBackColor(kBack);
  }
  // The pixels that are not the back colour.
  std::set<std::pair<int, int>> Drawn() const {
    // The set is ordered by x and then by y, which later tests use to find the first and last
    // pixel. Anything drawn in the back colour itself would go unnoticed.
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < pb.ImageHeight(); ++y)
      for (int x = 0; x < pb.ImageWidth(); ++x)
        if (pb.Pixel(x, y) != kBack) s.insert({x, y});
    return s;
  }
  PictureBox pb;
};

using Px = std::set<std::pair<int, int>>;

TEST_F(PictureBoxTest, SizeFollowsTheWidgetLessItsBorderEvenWhileHidden) {
  EXPECT_EQ(pb.ImageWidth(), 100);
  EXPECT_EQ(pb.ImageHeight(), 50);
  EXPECT_EQ(pb.ScaleWidth(), 100);
  EXPECT_EQ(pb.ScaleHeight(), 50);
  PictureBox framed;
  // The border is on by default and takes two pixels on every side: 904 - 4 = 900 and 105 - 4 =
  // 101. The widget is never shown, so the size has to follow the resize alone.
  framed.resize(904, 105);
  EXPECT_EQ(framed.ImageWidth(), 900);
  EXPECT_EQ(framed.ImageHeight(), 101);
}

TEST_F(PictureBoxTest, PixelsReadBackAsBgr) {
  pb.PSet(3, 4, kRed);
  EXPECT_EQ(pb.Pixel(3, 4), kRed);
  // Read from the image directly as well, because Pixel could swap the channels in the same way as
  // PSet.
  EXPECT_EQ(qRed(pb.Image().pixel(3, 4)), 255);
  EXPECT_EQ(qBlue(pb.Image().pixel(3, 4)), 0);
  pb.SetForeColor(0x00FF00);
  pb.PSet(5, 5);
  EXPECT_EQ(pb.Pixel(5, 5), 0x00FF00u);
  // Outside the picture the result has all 32 bits set, which no 24-bit colour can equal.
  EXPECT_EQ(pb.Pixel(-1, 0), 0xFFFFFFFFu);
}

TEST_F(PictureBoxTest, LinesLeaveOutTheirEndPoint) {
  pb.Line(10, 10, 14, 10, kRed);
  EXPECT_EQ(Drawn(), (Px{{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
  pb.Cls();
  pb.Line(5, 3, 5, 0, kRed); // upward
  EXPECT_EQ(Drawn(), (Px{{5, 3}, {5, 2}, {5, 1}}));
  pb.Cls();
  pb.Line(0, 0, 3, 3, kRed);
  EXPECT_EQ(Drawn(), (Px{{0, 0}, {1, 1}, {2, 2}}));
  pb.Cls();
  // The exact rows for columns 0 to 3 are 0, 0.5, 1 and 1.5. Halves go up, which gives 0, 1, 1, 2,
  // and the end point (4, 2) is left out.
  pb.Line(0, 0, 4, 2, kRed); // shallow: one pixel per column, the nearest row
  EXPECT_EQ(Drawn(), (Px{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
  pb.Cls();
  pb.Line(7, 7, 7, 7, kRed);
  EXPECT_TRUE(Drawn().empty()) << "a line of no length draws nothing";
  // A line then a point at its end: the scheme the sweep drawers use.
  pb.Line(20, 10, 20, 12, kRed);
  pb.PSet(20, 12, kRed);
  EXPECT_EQ(Drawn(), (Px{{20, 10}, {20, 11}, {20, 12}}));
}

TEST_F(PictureBoxTest, VerticalScaleMapsAndRoundsHalfUp) {
  // 50 rows for 0..100 with the larger values higher up.
  pb.SetScaleTop(100);
  // The row is (100 - y) * 50 / 100, rounded with halves going up. So 99 gives 0.5 and row 1,
  // 99.01 gives 0.495 and row 0, and 51 gives 24.5 and row 25.
  pb.SetScaleHeight(-100);
  EXPECT_EQ(pb.ScaleWidth(), 100) << "the horizontal axis stays in pixels";
  const struct {
    double y;
    int row;
  } cases[] = {{100, 0}, {0, 50}, {50, 25}, {99, 1}, {99.01, 0}, {98.99, 1}, {51, 25}, {52, 24}};
  for (const auto& c : cases)
    EXPECT_EQ(pb.MapY(c.y), c.row) << c.y;
  pb.PSet(10, 50, kRed);
  EXPECT_EQ(pb.Pixel(10, 25), kRed);
  pb.PSet(10, 0, kRed); // row 50 lies outside
  EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(PictureBoxTest, HorizontalScale) {
  pb.SetScaleLeft(0);
  pb.SetScaleWidth(200); // two units a pixel
  EXPECT_EQ(pb.MapX(2), 1);
  EXPECT_EQ(pb.MapX(1), 1); // 0.5 rounds up
  EXPECT_EQ(pb.MapX(0.9), 0);
  EXPECT_EQ(pb.MapY(7), 7) << "the vertical axis stays in pixels";
  // The 8 maps to pixel 4, which is the end point and so not drawn; columns 0 to 3 remain.
  pb.Line(0, 5, 8, 5, kRed);
  EXPECT_EQ(Drawn(), (Px{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
  pb.SetScaleLeft(899);
  // A negative width puts the largest value, 899, at the left edge.
  pb.SetScaleWidth(-900); // the temperature trend runs right to left
  EXPECT_EQ(pb.MapX(899), 0);
}

TEST_F(PictureBoxTest, ScaleHeightZeroDrawsNothing) {
  // A height of zero leaves nothing to divide by when mapping, so each draw call must do nothing.
  // Giving a usable height again is enough to resume.
  pb.SetScaleHeight(0);
  EXPECT_FALSE(pb.CanDraw());
  pb.PSet(1, 1, kRed);
  pb.Line(0, 0, 10, 10, kRed);
  pb.Box(0, 0, 10, 10, kRed, true);
  EXPECT_TRUE(Drawn().empty());
  pb.SetScaleHeight(50);
  pb.PSet(1, 1, kRed);
  EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(PictureBoxTest, LevelAndUprightLinesClipAtEveryEdge) {
  struct Case {
    double x1, y1, x2, y2;
    int count; // pixels drawn
    std::pair<int, int> first, last;
  };
  // The first and last pixels are in the order of the set, not of drawing, so a line drawn upward
  // lists its top pixel first. Going from 120 to 95 leaves 99 down to 96, four pixels, because 95
  // is the end point.
  const Case cases[] = {
      {5, -10, 5, 80, 50, {5, 0}, {5, 49}}, // down through the whole height
      {5, 80, 5, -10, 50, {5, 0}, {5, 49}}, // up through it: the end point is off
      {5, 49, 5, 40, 9, {5, 41}, {5, 49}},  // up from the bottom row
      {-5, 7, 3, 7, 3, {0, 7}, {2, 7}},     // rightward from off the left edge
      {120, 7, 95, 7, 4, {96, 7}, {99, 7}}, // leftward from off the right edge
      {99, 0, 99, 2, 2, {99, 0}, {99, 1}},  // the last column
  };
  for (const Case& c : cases) {
    pb.Cls();
    pb.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    const Px d = Drawn();
    ASSERT_EQ(d.size(), size_t(c.count)) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    EXPECT_EQ(*d.begin(), c.first);
    EXPECT_EQ(*d.rbegin(), c.last);
  }
  // Lines just outside each of the four edges: one column to the left, one to the right, one row
  // below and one row above.
  for (const Case& off : {Case{-1, 0, -1, 50, 0, {}, {}}, Case{100, 0, 100, 50, 0, {}, {}},
                          Case{0, 50, 100, 50, 0, {}, {}}, Case{0, -1, 100, -1, 0, {}, {}}}) {
    pb.Cls();
    pb.Line(off.x1, off.y1, off.x2, off.y2, kRed);
    EXPECT_TRUE(Drawn().empty()) << off.x1 << "," << off.y1;
  }
}

TEST_F(PictureBoxTest, ClipsSilently) {
  pb.PSet(-1, 5, kRed);
  pb.PSet(100, 5, kRed);
  // Far more than an int can hold, so the value must be limited or rejected before it is converted
  // to a row.
  pb.PSet(5, 1e300, kRed);
  EXPECT_TRUE(Drawn().empty());
  // The diagonal passes through (0, 0) and leaves at the bottom edge, so the height of 50 limits
  // it and not the width.
  pb.Line(-1000, -1000, 1000, 1000, kRed);
  Px diag;
  for (int i = 0; i < 50; ++i)
    diag.insert({i, i});
  EXPECT_EQ(Drawn(), diag);
  pb.Cls();
  // Stepping through every pixel of this length would take far too long, so the line must be cut
  // to the picture before it is drawn.
  pb.Line(-1e12, 20, 1e12, 20, kRed); // far beyond: clipped, and quickly
  EXPECT_EQ(Drawn().size(), 100u);
  pb.Box(-50, -50, 2, 1, kRed, true);
  EXPECT_EQ(pb.Pixel(0, 0), kRed);
}

TEST_F(PictureBoxTest, BoxesIncludeBothCorners) {
  // The corners come in reverse order and must be sorted; both belong to the box, which gives 4 by
  // 3 pixels.
  pb.Box(5, 4, 2, 2, kRed, true);
  Px filled;
  for (int x = 2; x <= 5; ++x)
    for (int y = 2; y <= 4; ++y)
      filled.insert({x, y});
  const Px got = Drawn();
  EXPECT_EQ(got, filled);
  pb.Cls();
  pb.Box(2, 2, 5, 4, kRed, false);
  Px outline = filled;
  // Only (3, 3) and (4, 3) lie inside the frame, so taking them out leaves the outline.
  outline.erase({3, 3});
  outline.erase({4, 3});
  EXPECT_EQ(Drawn(), outline);
}

TEST_F(PictureBoxTest, ClsAndBackColour) {
  pb.PSet(1, 1, kRed);
  pb.Cls();
  EXPECT_TRUE(Drawn().empty());
  pb.PSet(1, 1, kRed);
  pb.SetBackColor(0xFFFFFF);
  EXPECT_EQ(pb.Pixel(1, 1), 0xFFFFFFu) << "a new back colour clears the picture";
  EXPECT_EQ(pb.Pixel(99, 49), 0xFFFFFFu);
}

TEST_F(PictureBoxTest, DrawingSurvivesResizeAndHiding) {
  pb.PSet(3, 3, kRed);
  pb.resize(200, 80);
  EXPECT_EQ(pb.ImageWidth(), 200);
  EXPECT_EQ(pb.Pixel(3, 3), kRed);
  // This point lies outside the old 100 by 50 picture; the area gained by growing is filled with
  // the back colour.
  EXPECT_EQ(pb.Pixel(150, 70), kBack);
  pb.show();
  pb.hide();
  EXPECT_EQ(pb.Pixel(3, 3), kRed);
}

TEST_F(PictureBoxTest, RepaintsAreCoalesced) {
  pb.show();
  // Counted after show, so that only repaints caused by the drawing are compared.
  const int before = pb.RepaintsIssued();
  for (int i = 0; i < 1000; ++i)
    pb.PSet(i % 100, i % 50, kRed);
  EXPECT_EQ(pb.RepaintsIssued(), before) << "no repaint per draw call";
  ASSERT_TRUE(QTest::qWaitFor([&] { return pb.RepaintsIssued() > before; }, 1000));
  // The first wait ends with the first repaint. This one leaves time for a second, which must not
  // come for the same batch of drawing.
  QTest::qWait(40);
  EXPECT_EQ(pb.RepaintsIssued(), before + 1);
  QTest::qWait(40);
  EXPECT_EQ(pb.RepaintsIssued(), before + 1) << "nothing new drawn, nothing repainted";
}

TEST_F(PictureBoxTest, MouseEventsInScaleUnits) {
  pb.SetScaleTop(100);
  pb.SetScaleHeight(-100);
  pb.show();
  QSignalSpy down(&pb, &PictureBox::MouseDown);
  QSignalSpy click(&pb, &PictureBox::Click);
  QTest::mouseClick(&pb, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
  ASSERT_EQ(down.count(), 1);
  // The signal carries button, shift state, x and y. The right button is 2 and Shift is 1; x stays
  // in pixels, while row 20 becomes 100 - 20 * 100 / 50 = 60.
  EXPECT_EQ(down[0][0].toInt(), 2);
  EXPECT_EQ(down[0][1].toInt(), 1);
  EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 10);
  EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 60);
  EXPECT_EQ(click.count(), 0) << "a right click is no Click";
  QTest::mouseClick(&pb, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(click.count(), 1);
}

} // namespace
