#pragma once
// The respiration windows along the respiratory sweep: the sensor's respiration wave, the
// ECG-derived respiration (Zilra) and the user-defined respiration channel in the operator's
// own units.
#include "display/LabelModel.h"
#include "display/SweepWindow.h"

#include <array>

class PictureBox;

// A window whose geometry is read from its picture at each restart: the wave (samples about
// 0) is drawn about the middle row, limited to the picture.
class RespGeometryWindow : public SweepTraceWindow {
protected:
  explicit RespGeometryWindow(const SweepWindowContext& context)
      : SweepTraceWindow(context, false) {}

  // v \ Divisor() below the middle row.
  virtual int Divisor() const = 0;

  void ReadGeometry() override;
  int Width() const override { return width_; }
  double ClearTop() const override { return top_; }
  double ClearBottom() const override { return bottom_; }
  double Map(std::int32_t v) const override;
  BgrColour TraceColour(const SweepClock& clock) const override { return ForeOrHighlight(clock); }
  int GridRows(double* rows) const override;

private:
  int width_ = 0;
  double top_ = 0;
  int h_ = 0; // scale height less 1
  double bottom_ = 0;
  double mid_ = 0;
};

class RespirationWindow : public RespGeometryWindow {
public:
  explicit RespirationWindow(const SweepWindowContext& context) : RespGeometryWindow(context) {}

  PictureBox* RespScreen = nullptr; // 128 units over its rows, 0 at the top edge

  void RespPlot();
  void Run() override { RespPlot(); }

protected:
  PictureBox* Picture() const override { return RespScreen; }
  int Divisor() const override { return 1; }
  int GridBit() const override;
};

class ZilraRespWindow : public RespGeometryWindow {
public:
  explicit ZilraRespWindow(const SweepWindowContext& context) : RespGeometryWindow(context) {}

  PictureBox* ZilraScreen = nullptr; // 900 x 101 pixels

  void ZilraPlot();
  void Run() override { ZilraPlot(); }

protected:
  PictureBox* Picture() const override { return ZilraScreen; }
  int Divisor() const override; // by ZilraScaleIndex, read at each drawn column
  int GridBit() const override;
};

class UserRespirationWindow : public SweepTraceWindow {
public:
  explicit UserRespirationWindow(const SweepWindowContext& context)
      : SweepTraceWindow(context, false) {}

  // Vertical scale in display units, set by SetUserRespScale.
  PictureBox* UserRespScreen = nullptr;
  LabelModel LabelUserRespTop;
  LabelModel LabelUserRespBottom;
  // Display values of the three grid dots.
  std::array<float, 3> UserRespGridLevels{};

  void UserRespPlot();
  void Run() override { UserRespPlot(); }
  // The labels, the picture's scale (the bottom edge 0.6 % of the range below the bottom
  // value) and the grid levels, from UserRespTop and UserRespBottom.
  void SetUserRespScale();

protected:
  PictureBox* Picture() const override { return UserRespScreen; }
  bool GeometryPerColumn() const override { return true; }
  double ClearTop() const override;
  double ClearBottom() const override;
  double Map(std::int32_t v) const override;
  BgrColour TraceColour(const SweepClock& clock) const override { return ForeOrHighlight(clock); }
  bool RoundWrapPoint() const override { return false; }
  int GridBit() const override;
  int GridRows(double* rows) const override;
};
