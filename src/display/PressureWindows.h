#pragma once
// The pressure windows along the cardiac sweep: the IBP window with up to three invasive
// pressures on one mmHg scale (3 counts a mmHg, 90 counts for 0 mmHg, or the zero raised by
// 15 mmHg), and the user BP3 window with the BP3 input in the operator's own units.
#include "display/LabelModel.h"
#include "display/SweepWindow.h"

#include <array>
#include <span>

class PictureBox;

class IbpWindow : public DisplayStep {
public:
  explicit IbpWindow(const SweepWindowContext& context) : ctx_(context) {}

  PictureBox* IBPscreen = nullptr; // 900 x 151 pixels

  // Once a frame while the window is shown; b1, b2, b3 the latest IBP1, IBP2 and BP3 samples.
  void BPplots(int b1, int b2, int b3);
  void Run() override;

  std::array<TraceAcc, 3> Acc; // BP1, BP2, BP3
  SweepColumnState Column;

private:
  const SweepWindowContext ctx_;
};

// The pressure levels (mmHg) of the IBP window's grid dots at a scale index, with the zero at
// the bottom or raised (the raised zero has its own line instead of a dot).
std::span<const int> IbpGridLevels(int scaleIndex, bool raisedZero);

class UserPressureWindow : public SweepTraceWindow {
public:
  explicit UserPressureWindow(const SweepWindowContext& context)
      : SweepTraceWindow(context, true) {}

  // Vertical scale in display units, set by SetUserBP3Scale.
  PictureBox* UserBP3Screen = nullptr;
  LabelModel LabelUserBP3; // title
  LabelModel LabelUserBP3units;
  LabelModel LabelUserBP3Top;
  LabelModel LabelUserBP3Bottom;

  void UserBP3Plot();
  void Run() override { UserBP3Plot(); }
  // The labels, and the picture's scale rounded out to the step beyond the ADC range's ends.
  void SetUserBP3Scale();

protected:
  PictureBox* Picture() const override { return UserBP3Screen; }
  void ReadGeometry() override;
  bool GeometryPerColumn() const override { return true; }
  int Width() const override { return width_; }
  double ClearTop() const override { return top_; }
  double ClearBottom() const override { return extendedBottom_; }
  double Map(std::int32_t v) const override;
  BgrColour TraceColour(const SweepClock& clock) const override { return ForeOrHighlight(clock); }
  int GridBit() const override;
  int GridRows(double* rows) const override;

private:
  int width_ = 0;
  double top_ = 0;
  double height_ = 0;
  double extendedBottom_ = 0; // 2 % of the range beyond the bottom edge
};
