/*
 * Turns decoder samples into trace heights for three respiration windows and places their grid
 * dots. Each Run hands one decoder sample to PlotSample, and the window's Map override gives the
 * height for a value. Two windows share geometry cached by ReadGeometry. The third works in
 * display units, so SetUserRespScale has to run again after its top or bottom setting changes.
 */
#include "display/RespirationWindows.h"

#include "base/Format.h"
#include "display/EcgWindow.h"
#include "display/SweepClock.h"
#include "link/PacketDecoder.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

#include <algorithm>
#include <cmath>

void RespGeometryWindow::ReadGeometry() {
  const PictureBox* p = Picture();
  // Zeroed before the test, so without a picture the width reads 0 while the other fields keep
  // their last values.
  width_ = 0;
  if (!p) return;
  width_ = static_cast<int>(std::lround(p->ScaleWidth()));
  top_ = p->ScaleTop();
  // A scale height of 128 from top 0 gives h_ 127, bottom_ 128 and, since h_ / 2 is an integer
  // division, mid_ 63.
  h_ = RoundHalfEven(p->ScaleHeight() - 1);
  bottom_ = top_ + h_ + 1;
  mid_ = top_ + h_ / 2;
}

// Positive samples go up: with mid_ 63 and divisor 1, a sample of 100 would land at -37 and is
// held at 0.
double RespGeometryWindow::Map(std::int32_t v) const {
  return std::clamp(mid_ - static_cast<double>(IntDiv(v, Divisor())), 0.0, double(h_));
}

int RespGeometryWindow::GridRows(double* rows) const {
  rows[0] = h_ / 4.0;
  rows[1] = h_ / 2.0;
  rows[2] = 3.0 * h_ / 4.0;
  return 3;
}

void RespirationWindow::RespPlot() {
  PlotSample(ctx_.Decoder.MavoSample);
}

int RespirationWindow::GridBit() const {
  return GridBit::Resp;
}

void ZilraRespWindow::ZilraPlot() {
  PlotSample(ctx_.Decoder.ZilraSample);
}

int ZilraRespWindow::Divisor() const {
  return ScaleDivisors[ScaleTableIndex(ctx_.State.settings.ZilraScaleIndex)];
}

int ZilraRespWindow::GridBit() const {
  return GridBit::Zilra;
}

void UserRespirationWindow::UserRespPlot() {
  PlotSample(ctx_.Decoder.UserRespSample);
}

double UserRespirationWindow::ClearTop() const {
  return ctx_.State.settings.UserRespTop;
}

double UserRespirationWindow::ClearBottom() const {
  // 1 % of the range below the bottom value, so the whole picture is covered.
  const Settings& s = ctx_.State.settings;
  const float t = s.UserRespTop;
  // For a range of 100 to 0 this gives -1, just past the picture's edge at -0.6.
  return t - 1.01f * (t - static_cast<float>(s.UserRespBottom));
}

double UserRespirationWindow::Map(std::int32_t v) const {
  const Settings& s = ctx_.State.settings;
  return static_cast<float>(v - s.UserRespZero) * s.UserRespUnitsPerCount;
}

int UserRespirationWindow::GridBit() const {
  return GridBit::UserResp;
}

int UserRespirationWindow::GridRows(double* rows) const {
  for (int i = 0; i < 3; ++i)
    rows[i] = UserRespGridLevels[static_cast<size_t>(i)];
  return 3;
}

void UserRespirationWindow::SetUserRespScale() {
  const Settings& s = ctx_.State.settings;
  const float t = s.UserRespTop;
  const float b = s.UserRespBottom;
  LabelUserRespTop.SetText(QString::number(s.UserRespTop));
  LabelUserRespBottom.SetText(QString::number(s.UserRespBottom));
  const float diff = t - b;
  if (UserRespScreen) {
    // The negative height makes larger values lie higher, so Map needs no flip of its own.
    UserRespScreen->SetScaleHeight(-1.006f * diff);
    UserRespScreen->SetScaleTop(t);
  }
  std::array<float, 3>& g = UserRespGridLevels;
  const bool crossesZero = (t > 0 && b < 0) || (b > 0 && t < 0);
  if (crossesZero && b != -t) {
    // A dot at 0 and either the halves of each side or the thirds of the side that is more
    // than three times the other.
    g = {t / 2, b / 2, 0.0f};
    // Top 30 with bottom -10 gives dots near 20, 10 and 0; with bottom -20 neither test holds and
    // the halves 15, -10 and 0 stay.
    const bool topThirds = t > 0 ? t >= -3 * b : -t >= 3 * b;
    const bool bottomThirds = t > 0 ? -b > 3 * t : b > -3 * t;
    if (topThirds)
      g = {0.6667f * t, 0.3333f * t, 0.0f};
    else if (bottomThirds)
      g = {0.6667f * b, 0.3333f * b, 0.0f};
  } else {
    // A symmetric range also comes here: 20 to -20 gives 10, 0 and -10.
    g = {t - 0.25f * diff, t - 0.5f * diff, t - 0.75f * diff};
  }
}
