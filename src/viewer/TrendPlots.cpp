/*
 * Chooses a vertical scale for a trend, writes the texts for its ends and draws its samples.
 * PlotScale picks between the stored raws and MaxMinScale, which starts from WidenedRange and
 * adjusts by kind; its result serves both PlotLabels and DrawTrend. Scales stay in raw units until
 * a label is formatted. DrawTrend picks one of two drawing loops by the number of samples per
 * pixel column, and both report through Progress.
 */
#include "viewer/TrendPlots.h"
#include "base/Format.h"
#include "platform/widgets/PictureBox.h"
#include "viewer/TrendDisplay.h"
#include <algorithm>

namespace TrendPlots {

Scale WidenedRange(int dataMax, int dataMin) {
  int top = dataMax + 1;
  // Only a positive minimum is lowered: 5 to 10 becomes 4 to 11, while 0 to 10 becomes 0 to 11.
  int bottom = dataMin > 0 ? dataMin - 1 : dataMin;
  if (bottom == top) ++top;
  if (bottom > top) {
    bottom = 0;
    top = 1;
  }
  return {top, bottom};
}

Scale PressureRange(int dataMax, int dataMin) {
  int top = dataMax, bottom = dataMin;
  // Falls back to 90 and 990, which Shown turns into 0 and 300.
  if (top < bottom || top < 0 || bottom < 0) {
    bottom = 90;
    top = 990;
  }
  // A bottom of 90 to 119 stays, since 30 less would fall below 90, the raw value shown as 0; 150
  // becomes 120.
  if (bottom < 90 || bottom > 119) bottom = std::max(0, bottom - 30);
  top = std::min(990, top + 30);
  return {top, bottom};
}

Scale MaxMinScale(int kind, int dataMax, int dataMin) {
  Scale s = WidenedRange(dataMax, dataMin);
  switch (kind) {
  case 1:
  case 2:
    // Goes up to the next ten even from an exact one: a maximum of 970 or 973 gives 980.
    s.top = (IntDiv(dataMax, 10) + 1) * 10;
    s.bottom = std::max<int32_t>(0, IntDiv(dataMin, 10) * 10);
    if (s.bottom >= s.top) s.top = s.bottom + 10;
    break;
  case 16:
    s.top += 1;
    if (s.bottom > 0) s.bottom -= 1;
    break;
  case 9:
    s = {dataMax, dataMin};
    if (s.top == s.bottom) s.top += 1;
    break;
  case 10:
    s = PressureRange(dataMax, dataMin);
    break;
  case 18:
    s.top = (IntDiv(dataMax, 10) + 1) * 10;
    s.bottom = IntDiv(dataMin, 10) * 10;
    break;
  default:
    break;
  }
  return s;
}

Scale PlotScale(int kind, bool maxMinMode, int dataMax, int dataMin, int topRaw, int bottomRaw) {
  if (kind == TrendDisplay::FlagKind) return FlagScale;
  Scale s = maxMinMode ? MaxMinScale(kind, dataMax, dataMin) : Scale{topRaw, bottomRaw};
  // Equal ends would give the picture a scale height of 0.
  if (s.top == s.bottom) s.bottom = s.top - 1;
  return s;
}

Labels PlotLabels(int kind, bool maxMinMode, Scale scale) {
  const char* pattern = "####0";
  switch (kind) {
  case 1:
    pattern = "#0.00";
    break;
  case 2:
    pattern = "##0.0";
    break;
  case 3:
    pattern = maxMinMode ? "#0" : "####0";
    break;
  case 4:
  case 7:
  case 11:
    pattern = maxMinMode ? "##0" : "####0";
    break;
  case 5:
  case 15:
    pattern = maxMinMode ? "###0" : "####0";
    break;
  case 10:
    pattern = "##0";
    break;
  case 12:
    pattern = "#0.00";
    break;
  case 13:
    pattern = "0.000";
    break;
  case 14:
    pattern = maxMinMode ? "##0.0" : "##0";
    break;
  case 17:
    pattern = "##0.00";
    break;
  case 18:
    pattern = "###0";
    break;
  default:
    break;
  }
  // The flag scale's top of 13 is no label; the texts name the bits of the outer lanes, 6 and 0.
  if (kind == TrendDisplay::FlagKind) return {QStringLiteral("6"), QStringLiteral("0")};
  return {FormatPicture(TrendDisplay::Shown(kind, scale.top, true), pattern),
          FormatPicture(TrendDisplay::Shown(kind, scale.bottom, true), pattern)};
}

QString DegreeText(char unit) {
  return QString(QChar(0xB0)) + QChar::fromLatin1(unit);
}

TemperatureTexts TemperatureScaleTexts(bool celsius, int top, int bottom) {
  const double t = TrendDisplay::Shown(TrendDisplay::TemperatureKind, top, celsius);
  const double b = TrendDisplay::Shown(TrendDisplay::TemperatureKind, bottom, celsius);
  return {DegreeText(celsius ? 'F' : 'C'), DegreeText(celsius ? 'C' : 'F'),
          FormatPicture(t, "##0.0"), FormatPicture(b, "##0.0")};
}

namespace {

constexpr int ProgressEvery = 500;

class Progress {
public:
  explicit Progress(const std::function<void(int)>& report) : report_(report) {}
  void Count(int sample) {
    if (++counter_ >= ProgressEvery) {
      counter_ = 0;
      if (report_) report_(sample);
    }
  }

private:
  // Only a reference: the function passed to DrawTrend has to outlive this object.
  const std::function<void(int)>& report_;
  int counter_ = 0;
};

void DrawSampleMode(PictureBox& p, int kind, Samples v, int last, Progress& progress) {
  if (kind == TrendDisplay::FlagKind) {
    for (int i = 0; i <= last; ++i) {
      const int word = v[i];
      // Lane b covers 2b to 2b + 1, which leaves a gap of one unit; bit 6 ends at 13, the scale's
      // top.
      for (int b = 0; b < FlagLanes; ++b) {
        if (word & (1 << b))
          p.Box(i, 2 * b, i + 1, 2 * b + 1, p.ForeColor(), true);
        else
          p.Line(i, 2 * b, i + 1, 2 * b);
      }
      progress.Count(i);
    }
    return;
  }
  // The loop below draws nothing for a single sample, so this point is what shows it.
  p.PSet(0, v[0]);
  int previous = v[0];
  for (int i = 1; i <= last; ++i) {
    p.Line(i - 1, previous, i, v[i]);
    previous = v[i];
    progress.Count(i);
  }
  p.PSet(last, v[last]);
}

void DrawColumnMode(PictureBox& p, int kind, Samples v, int last, int width, Progress& progress) {
  const bool flags = kind == TrendDisplay::FlagKind;
  int column = 1;
  // With last 1000 and width 400 the columns close at samples 2, 5, 7, 10 and so on, the final one
  // at 1000.
  int boundary = ColumnBoundary(1, last, width);
  int32_t accumulator = 0;
  int32_t low = v[0], high = v[0];
  for (int i = 1; i <= last; ++i) {
    const int32_t value = v[i];
    if (flags) {
      accumulator |= value;
    } else if (value < low) {
      low = value;
    } else if (value > high) {
      high = value;
    }
    if (i >= boundary) {
      const int x = column - 1;
      if (flags) {
        for (int b = 0; b < FlagLanes; ++b) {
          if (accumulator & (1 << b))
            p.Line(x, 2 * b, x, 2 * b + 1);
          else
            p.PSet(x, 2 * b);
        }
        accumulator = 0;
      } else {
        p.Line(x, low, x, high);
        p.PSet(x, high);
        // The next column starts from this sample, so neighbouring strokes share a value and the
        // curve has no gap.
        low = high = value;
      }
      if (column != width) ++column;
      boundary = ColumnBoundary(column, last, width);
    }
    progress.Count(i);
  }
}

} // namespace

void DrawTrend(PictureBox& picture, int kind, Scale scale, Samples samples, int lastSample,
               int plotPixels, const std::function<void(int)>& progress) {
  picture.Cls();
  picture.SetScaleTop(scale.top);
  // Negative when top is the larger value, so larger samples are drawn higher up.
  picture.SetScaleHeight(scale.bottom - scale.top);
  // Both loops read sample 0, and ColumnBoundary divides by plotPixels.
  if (lastSample < 0 || plotPixels < 1) return;
  Progress counter(progress);
  if (ColumnMode(lastSample, plotPixels))
    DrawColumnMode(picture, kind, samples, lastSample, plotPixels, counter);
  else
    DrawSampleMode(picture, kind, samples, lastSample, counter);
}

} // namespace TrendPlots
