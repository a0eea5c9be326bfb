#pragma once
// The mini-trend plots: each trend's scale by its kind (data range or stored top and
// bottom), its scale labels, and the drawing in sample mode (a line through every sample)
// or column mode (one low-to-high stroke per pixel column; flags as seven bit lanes).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

class PictureBox;

namespace TrendPlots {

constexpr int FlagLanes = 7;

struct Scale {
  int32_t top;
  int32_t bottom;
};

// The vertical scale of a trend (flags, kind 8, always the lanes' 13..0). maxMinMode: `UseMaxMin`
// set, by the data range; else by the stored raws. A scale whose top equals its bottom gets bottom
// = top - 1, so it still draws.
Scale PlotScale(int kind, bool maxMinMode, int dataMax, int dataMin, int topRaw, int bottomRaw);
constexpr Scale FlagScale{13, 0};

// Where the max/min scale starts: the data range widened by one each way, never empty.
Scale WidenedRange(int dataMax, int dataMin);
// The max/min scale by kind before the empty-scale fix (the scale setup shows it too).
Scale MaxMinScale(int kind, int dataMax, int dataMin);
// The blood-pressure range of the max/min scale (0 to 300 mmHg when nothing valid).
Scale PressureRange(int dataMax, int dataMin);

// The top and bottom label texts for the kind (not kind 9: see TemperatureTexts).
struct Labels {
  QString top;
  QString bottom;
};
Labels PlotLabels(int kind, bool maxMinMode, Scale scale);

// The labels of the six temperature trends (Catalogue's TemperatureTrends).
struct TemperatureTexts {
  QString cfCaption; // the unit a press of "C/F" switches to
  QString units;
  QString top;
  QString bottom;
};
TemperatureTexts TemperatureScaleTexts(bool celsius, int top, int bottom);
QString DegreeText(char unit); // degree sign + "C" or "F"

// Column mode when the segment has at least two samples for every column.
inline bool ColumnMode(int lastSample, int plotPixels) {
  return lastSample >= 2 * plotPixels;
}
// Horizontal units of a picture: one a sample, or one a pixel column.
inline int HorizontalUnits(int lastSample, int plotPixels) {
  return ColumnMode(lastSample, plotPixels) ? plotPixels : lastSample + 1;
}
// The sample that closes column c (1..W) in column mode.
inline int ColumnBoundary(int column, int lastSample, int plotPixels) {
  return static_cast<int>(static_cast<int64_t>(column) * lastSample / plotPixels);
}

// Samples of one trend: sample i is at data[i * stride], i = 0..lastSample.
struct Samples {
  const int16_t* data;
  std::ptrdiff_t stride;
  int16_t operator[](int i) const { return data[i * stride]; }
};

// Sets the picture's vertical scale and draws the trend in its foreground colour (the
// picture's horizontal scale is set at load). progress(i) is called at every 500th sample.
void DrawTrend(PictureBox& picture, int kind, Scale scale, Samples samples, int lastSample,
               int plotPixels, const std::function<void(int)>& progress = {});

} // namespace TrendPlots
