#pragma once
// The CO2 window along the respiratory sweep (the wave as a percentage of a full scale in
// percent CO2, mmHg or kPa) with its unit captions and CO2 numerics, and the plethysmogram
// window along the cardiac sweep.
#include "display/LabelModel.h"
#include "display/SweepWindow.h"

#include <array>

class CapnoNumerics;
class PictureBox;

// CapnoUnitsIndex.
namespace CapnoUnits {
constexpr int Percent = 0;
constexpr int MmHg = 1;
constexpr int KPa = 2;
} // namespace CapnoUnits

class CapnographWindow : public SweepTraceWindow {
public:
  // The CO2 numerics whose texts and notice the unit setter rewrites.
  CapnographWindow(const SweepWindowContext& context, CapnoNumerics& numerics)
      : SweepTraceWindow(context, false), numerics_(numerics) {}

  PictureBox* CapnoScreen = nullptr; // one unit a row: 100 at the top row, 0 at the bottom
  // Rows of grid dots: 2 at the thirds, 3 at the quarters, 4 at the fifths.
  int CapnoGridCount = 4;

  LabelModel LabelCapnoUnits;
  LabelModel LabelCapnoTop;             // the full scale
  std::array<LabelModel, 7> LabelCapno; // captions; 2 the end-tidal title, 5 its unit

  void Plot_CO2();
  void Run() override { Plot_CO2(); }
  // Captions, full scale, grid count, both CO2 numerics and the notice of a pressure unit
  // without a fresh ambient reading, for CapnoUnitsIndex (anything but mmHg and kPa becomes
  // percent) and CapnoScaleAlt.
  void SetCapnoUnits();

protected:
  PictureBox* Picture() const override { return CapnoScreen; }
  bool GeometryPerColumn() const override { return true; }
  double ClearTop() const override { return 0; }
  double ClearBottom() const override { return 102; }
  double Map(std::int32_t v) const override;
  BgrColour TraceColour(const SweepClock& clock) const override { return ForeOrHighlight(clock); }
  bool RoundWrapPoint() const override { return false; }
  int GridBit() const override;
  int GridRows(double* rows) const override;

private:
  CapnoNumerics& numerics_;
};

class PlethWindow : public SweepTraceWindow {
public:
  explicit PlethWindow(const SweepWindowContext& context) : SweepTraceWindow(context, true) {}

  PictureBox* POXscreen = nullptr; // 900 x 64 pixels

  void PletPlot();
  void Run() override { PletPlot(); }

protected:
  PictureBox* Picture() const override { return POXscreen; }
  void ReadGeometry() override;
  int Width() const override { return width_; }
  double ClearTop() const override { return 0; }
  double ClearBottom() const override { return h_ + 1; }
  double Map(std::int32_t v) const override;
  // The plethysmogram keeps its colour when a gate is highlighted.
  BgrColour TraceColour(const SweepClock& clock) const override;

private:
  int width_ = 0;
  int h_ = 0; // picture height less 1
};
