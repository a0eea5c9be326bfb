/*
 * Checks the path from trend data to pixels. PlotScale picks the raw top and bottom, PlotLabels
 * and TemperatureScaleTexts put them into words, and DrawTrend draws the samples on a PictureBox.
 * Short trends are drawn sample by sample, long ones by pixel column, and flag trends as lanes of
 * bits. The drawing tests use a picture sized like the window's, and read single pixels back
 * through MapY, so they depend on the scale that DrawTrend leaves on the picture.
 */
#include "viewer/TrendPlots.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include <gtest/gtest.h>
#include <vector>

using namespace TrendPlots;

// With maxMin set the scale comes from the data limits, otherwise from the stored pair; the pair
// not in use is 0 in most rows. For kind 10, 400 and 200 widen by 30 to 430 and 170, which read
// 430 / 3 - 30 = 113 and 170 / 3 - 30 = 27, rounded.
TEST(TrendPlots, MaxMinAndTopBottomScalesWithLabels) {
  struct Case {
    int kind;
    bool maxMin;
    int dataMax, dataMin, topRaw, bottomRaw;
    int top, bottom;
    const char *topLabel, *bottomLabel;
  };
  const Case cases[] = {
      {1, true, 742, 596, 0, 0, 750, 590, "7.50", "5.90"},
      {10, true, 0, 10000, 0, 0, 990, 90, "300", "0"}, // seeds only: 0 to 300 mmHg
      {10, true, 400, 200, 0, 0, 430, 170, "113", "27"},
      {10, true, 400, 100, 0, 0, 430, 100, "113", "3"}, // bottom 90..119 is kept
      {17, false, 0, 0, 300, 0, 300, 0, "3.00", "0.00"},
      {14, false, 0, 0, 401, 0, 401, 0, "100", "0"},
      {14, true, 400, 0, 0, 0, 401, 0, "100.1", "0.0"},
      {4, true, 0, 600, 0, 0, 1, 0, "1", "0"}, // seeds with max below min: 0..1
      {4, true, 300, 300, 0, 0, 301, 299, "301", "299"},
      {16, true, 1800, 0, 0, 0, 1802, 0, "1001", "0"},
      {18, true, 7604, 7596, 0, 0, 7610, 7590, "761", "759"},
      {2, true, 210, 210, 0, 0, 220, 210, "22.0", "21.0"},
      {5, false, 0, 0, 500, 500, 500, 499, "500", "499"}, // equal stored ends still draw
      {8, true, 3, 0, 0, 0, 13, 0, "6", "0"},
  };
  for (const Case& c : cases) {
    const Scale s = PlotScale(c.kind, c.maxMin, c.dataMax, c.dataMin, c.topRaw, c.bottomRaw);
    const std::string what = "kind " + std::to_string(c.kind);
    EXPECT_EQ(s.top, c.top) << what;
    EXPECT_EQ(s.bottom, c.bottom) << what;
    // The labels depend on the mode as well as the scale: a top of 401 for kind 14 reads 100.1
    // from the data limits but 100 from a stored scale.
    const Labels l = PlotLabels(c.kind, c.maxMin, s);
    EXPECT_EQ(l.top, QString::fromLatin1(c.topLabel)) << what;
    EXPECT_EQ(l.bottom, QString::fromLatin1(c.bottomLabel)) << what;
  }
  // Temperature takes the data limits without a margin. Its labels depend on the unit and are
  // checked in the next test.
  const Scale t = PlotScale(9, true, 6840, 5040, 0, 0);
  EXPECT_EQ(t.top, 6840);
  EXPECT_EQ(t.bottom, 5040);
}

TEST(TrendPlots, TemperatureLabelsInBothUnits) {
  const TemperatureTexts c = TemperatureScaleTexts(true, 6840, 5040);
  EXPECT_EQ(c.top, "38.0");
  EXPECT_EQ(c.bottom, "28.0");
  EXPECT_EQ(c.units, QString::fromUtf8("\u00B0C"));
  EXPECT_EQ(c.cfCaption, QString::fromUtf8("\u00B0F"));
  const TemperatureTexts f = TemperatureScaleTexts(false, 6840, 5040);
  EXPECT_EQ(f.top, "100.4");
  EXPECT_EQ(f.bottom, "82.4");
  EXPECT_EQ(f.units, QString::fromUtf8("\u00B0F"));
  EXPECT_EQ(f.cfCaption, QString::fromUtf8("\u00B0C"));
}

namespace {

constexpr int W = 867;
constexpr BgrColour Ink = 0x000000;

// A mini-trend picture as the window builds it: 13065 x 915 twips with its border, which
// leaves 867 x 57 pixels to draw in.
struct Plot {
  PictureBox picture;
  Plot(int lastSample) {
    PlaceTwips(&picture, 0, 0, 13065, 915);
    picture.SetBackColor(0xFFFFFF);
    picture.SetForeColor(Ink);
    picture.SetScaleLeft(0);
    // The horizontal scale must be set for the same last sample and width that are later passed to
    // DrawTrend, or samples would land on other pixels.
    picture.SetScaleWidth(HorizontalUnits(lastSample, W));
  }
  bool Inked(int x, int y) const { return picture.Pixel(x, y) == Ink; }
};

// Samples are numbered from 0, so a trend ending at lastSample holds one more value than that.
std::vector<int16_t> Flat(int lastSample, int16_t v) {
  return std::vector<int16_t>(lastSample + 1, v);
}

} // namespace

// Column mode begins when the last sample reaches 2 * 867 = 1734. Below that the scale has one
// unit a sample, 1734 units for samples 0 to 1733; from there on it has one unit a pixel column.
TEST(TrendPlots, ModeSwitchesAtTwiceThePlotWidth) {
  EXPECT_FALSE(ColumnMode(1733, W));
  EXPECT_TRUE(ColumnMode(1734, W));
  EXPECT_EQ(HorizontalUnits(1733, W), 1734);
  EXPECT_EQ(HorizontalUnits(1734, W), 867);
  EXPECT_EQ(ColumnBoundary(1, 1734, W), 2);
  // The last boundary falls exactly on the last sample, so the columns cover the trend to its end.
  EXPECT_EQ(ColumnBoundary(W, 32766, W), 32766);
}

// Draws the same one-sample spike on both sides of the mode switch, where the trends differ in
// length by a single sample.
TEST(TrendPlots, SampleModeAgainstColumnModeOnASpike) {
  const Scale scale{50, 0};
  // Sample mode, 1733: samples 999, 1000, 1001 are joined by lines at pixels 500..501.
  {
    Plot p(1733);
    // The pixel numbers below hold only for this width: 13065 twips are 871 pixels, less 4 for the
    // border.
    ASSERT_EQ(p.picture.ImageWidth(), W);
    auto data = Flat(1733, 10);
    data[1000] = 40;
    DrawTrend(p.picture, 4, scale, {data.data(), 1}, 1733, W);
    // Level 25 lies between the flat 10 and the spike's 40, so ink there can come only from the
    // lines joining them.
    const int mid = p.picture.MapY(25);
    EXPECT_FALSE(p.Inked(499, mid));
    // Sample 1000 of 1734 units falls on pixel 1000 * 867 / 1734 = 500.
    EXPECT_TRUE(p.Inked(500, mid));
    EXPECT_TRUE(p.Inked(500, p.picture.MapY(40)));
  }
  // Column mode, 1734: sample 1000 closes column 500 (x 499) and opens column 501 (x 500).
  {
    Plot p(1734);
    auto data = Flat(1734, 10);
    data[1000] = 40;
    DrawTrend(p.picture, 4, scale, {data.data(), 1}, 1734, W);
    const int mid = p.picture.MapY(25);
    EXPECT_TRUE(p.Inked(499, mid));
    EXPECT_TRUE(p.Inked(500, mid));
    EXPECT_FALSE(p.Inked(501, mid));
    EXPECT_FALSE(p.Inked(498, mid));
    // Exactly W columns: every pixel column holds the flat level.
    const int flat = p.picture.MapY(10);
    for (int x = 0; x < W; ++x)
      ASSERT_TRUE(p.Inked(x, flat)) << x;
  }
}

// The first column ends at boundary 1 * 1734 / 867 = 2, so a spike in sample 2 must already show
// at pixel 0.
TEST(TrendPlots, FirstColumnClosesAtSampleTwo) {
  Plot p(1734);
  auto data = Flat(1734, 10);
  data[2] = 40;
  DrawTrend(p.picture, 4, {50, 0}, {data.data(), 1}, 1734, W);
  const int mid = p.picture.MapY(25);
  EXPECT_TRUE(p.Inked(0, mid));
  EXPECT_TRUE(p.Inked(1, mid)); // sample 2 also opens the second column
  EXPECT_FALSE(p.Inked(2, mid));
}

TEST(TrendPlots, FlagLanesInSampleMode) {
  Plot p(99);
  const auto data = Flat(99, 5); // bits 0 and 2
  DrawTrend(p.picture, 8, FlagScale, {data.data(), 1}, 99, W);
  // The flag scale runs from 13 at the top down to 0, hence the negative height; higher bits lie
  // higher in the picture.
  EXPECT_EQ(p.picture.ScaleTop(), 13);
  EXPECT_EQ(p.picture.ScaleHeight(), -13);
  for (int x : {0, 400, 850}) {
    for (int b = 0; b < FlagLanes; ++b) {
      const bool set = b == 0 || b == 2;
      // Lane b starts at level 2 * b, and half a unit above that is inside the band drawn for a
      // set bit. A clear bit leaves this level empty and has only its base line.
      EXPECT_EQ(p.Inked(x, p.picture.MapY(2 * b + 0.5)), set) << "lane " << b << " x " << x;
      if (!set) {
        EXPECT_TRUE(p.Inked(x, p.picture.MapY(2 * b))) << "base line " << b << " x " << x;
      }
    }
  }
}

// A column shows every bit that occurs in its samples. Here 1 and 4 alternate, so each ordinary
// column shows bits 0 and 2 although no single sample has both.
TEST(TrendPlots, FlagLanesInColumnModeOrTheColumn) {
  Plot p(1734);
  std::vector<int16_t> data(1735);
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = i % 2 ? 1 : 4; // each column ORs one 1 and one 4
  // The -1 counts as a bit pattern here, not as a missing value.
  data[1000] = -1;           // closes column 500 (x 499) with every bit set
  DrawTrend(p.picture, 8, FlagScale, {data.data(), 1}, 1734, W);
  for (int b = 0; b < FlagLanes; ++b) {
    const bool set = b == 0 || b == 2;
    EXPECT_EQ(p.Inked(10, p.picture.MapY(2 * b + 0.5)), set) << "lane " << b;
    EXPECT_TRUE(p.Inked(10, p.picture.MapY(2 * b)) || set) << "point of lane " << b;
    EXPECT_TRUE(p.Inked(499, p.picture.MapY(2 * b + 0.5))) << "lane " << b << " at -1";
    // Unlike the line trends, a flag column does not take over the sample that closed the one
    // before it: pixel 500 combines samples 1001 and 1002 only, and the extra bits are gone.
    EXPECT_EQ(p.Inked(500, p.picture.MapY(2 * b + 0.5)), set) << "lane " << b << " after -1";
  }
}

// DrawTrend must clear the picture itself, since the caller does nothing between the two drawings;
// otherwise the trace at 10 would remain under the one at 40.
TEST(TrendPlots, RedrawLeavesOneTrace) {
  Plot p(99);
  auto data = Flat(99, 10);
  DrawTrend(p.picture, 4, {50, 0}, {data.data(), 1}, 99, W);
  data = Flat(99, 40);
  DrawTrend(p.picture, 4, {50, 0}, {data.data(), 1}, 99, W);
  EXPECT_FALSE(p.Inked(300, p.picture.MapY(10)));
  EXPECT_TRUE(p.Inked(300, p.picture.MapY(40)));
}

// Progress is reported at whole multiples of 500, neither at sample 0 nor at the end, so a trend
// of 1200 gives two calls. The trend is below 1734, so this covers sample mode.
TEST(TrendPlots, ProgressEvery500Samples) {
  Plot p(1200);
  const auto data = Flat(1200, 10);
  std::vector<int> reported;
  DrawTrend(p.picture, 4, {50, 0}, {data.data(), 1}, 1200, W,
            [&](int i) { reported.push_back(i); });
  EXPECT_EQ(reported, (std::vector<int>{500, 1000}));
}
