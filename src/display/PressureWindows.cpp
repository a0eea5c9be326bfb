/*
 * Draws the IBP and user BP3 traces along the cardiac sweep. IbpWindow gathers each sample into a
 * minimum and maximum per trace, and when the sweep yields new columns it clears them, draws the
 * traces and adds the grid dots. UserPressureWindow leaves that sequence to SweepTraceWindow and
 * supplies geometry, value mapping and grid rows. Its geometry is read back from the picture, so
 * SetUserBP3Scale has to set the scale before the trace can be placed correctly.
 */
#include "display/PressureWindows.h"

#include "base/CodePage.h"
#include "base/Format.h"
#include "display/DisplayFrame.h"
#include "display/SweepClock.h"
#include "link/PacketDecoder.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIbpScales = 6;
constexpr int kZeroCount = 90;       // counts at 0 mmHg
constexpr int kRaisedZeroCount = 45; // counts at the bottom row with the zero raised 15 mmHg

int PictureSize(double scaleExtent) {
  return static_cast<int>(std::lround(scaleExtent));
}

} // namespace

std::span<const int> IbpGridLevels(int scaleIndex, bool raisedZero) {
  static constexpr int kBottom0[] = {10, 20, 30, 40};
  static constexpr int kRaised0[] = {-10, 10, 20, 30};
  static constexpr int kSteps20[] = {20, 40, 60, 80};
  static constexpr int kSteps50[] = {50, 100, 150, 200, 250};
  const int i = std::clamp(scaleIndex, 0, kIbpScales - 1);
  // The raised scale runs from -15 to 35 mmHg on a 151-pixel picture, so it has no 40 level; 0 is
  // left out because it gets a line.
  if (i == 0) return raisedZero ? std::span<const int>(kRaised0) : std::span<const int>(kBottom0);
  if (i == 1) return kSteps20;
  // 150 to 300 mmHg full scale: steps of 50 below it.
  return std::span<const int>(kSteps50, static_cast<size_t>(i));
}

void IbpWindow::Run() {
  const PacketDecoder& d = ctx_.Decoder;
  BPplots(d.IBP1Sample, d.IBP2Sample, d.BP3Sample);
}

void IbpWindow::BPplots(int b1, int b2, int b3) {
  const Settings& s = ctx_.State.settings;
  const int sample[3] = {b1, b2, b3};
  // While a redraw is pending nothing is drawn, and the traces restart from the current samples so
  // that no older values reach the new picture.
  if (ctx_.Frame.RedrawCountdown > 0) {
    for (int i = 0; i < 3; ++i)
      Acc[i].Restart(sample[i]);
    Column.Restart();
    return;
  }
  const bool shown[3] = {s.BP1InIBPWindow, s.BP2InIBPWindow, s.BP3InIBPWindow};
  // A column's first sample goes into every pair, so a trace switched on later starts from
  // its own last value.
  for (int i = 0; i < 3; ++i)
    if (Column.TraceAccState == 0 || shown[i]) Acc[i].Accumulate(Column.TraceAccState, sample[i]);
  // The state advances only after all three traces have used it for this sample.
  Column.Advance();
  int prev = 0;
  if (!Column.TakeColumns(ctx_.Frame.CardioSweepColumn, prev)) return;

  PictureBox* p = IBPscreen;
  // A missing picture counts as width 0; the code below the empty-span return uses the pointer
  // without another test.
  const int width = p ? PictureSize(p->ScaleWidth()) : 0;
  const ColumnSpan span = MakeColumnSpan(prev, ctx_.Frame.CardioSweepColumn, width);
  if (span.Count == 0) {
    for (int i = 0; i < 3; ++i)
      if (shown[i]) Acc[i].Restart(sample[i]);
    return;
  }
  const int h = RoundHalfEven(p->ScaleHeight() - 1);
  // k is the counts per pixel row: index 0 gives 1, or 3 rows per mmHg, and index 5 gives 6, or 2
  // mmHg per row.
  const int k = std::clamp<int>(s.IBPScaleIndex, 0, kIbpScales - 1) + 1;
  const bool raised = s.IBPZeroOffset;
  const int zero = raised ? kRaisedZeroCount : kZeroCount;
  SweepClocks& clocks = ctx_.Clocks;
  SweepClock& clock = clocks.Cardio();

  // Clearing comes first, since the zero line, traces and dots all go into these same columns.
  ClearSweepColumns(*p, span, 0, h + 1, clocks.EraseBarLead, BgrColour(s.GraphBackColor),
                    BgrColour(s.EraseBarColor));
  if (clocks.TimeGridOn && raised) {
    const double y0 = RoundHalfEven(h - 45.0 / k);
    DrawSweepTrace(*p, span, y0, y0, true, Bgr::White);
  }
  const bool highlight = clock.TraceHighlighted();
  const std::int32_t colour[3] = {s.BP1Color, s.BP2Color, s.BP3Color};
  // With h = 150, k = 3 and the normal zero, 450 counts (120 mmHg) lie 120 rows up, at row 30.
  // Values off the scale stay on the edge row.
  auto row = [&](std::int32_t v) { return std::clamp<int>(h - IntDiv(v - zero, k), 0, h); };
  for (int i = 2; i >= 0; --i) { // BP1 on top
    if (!shown[i]) continue;
    DrawSweepTrace(*p, span, row(Acc[i].TraceAccMin), row(Acc[i].TraceAccMax), true,
                   highlight ? GateHighlightColor : BgrColour(colour[i]));
    Acc[i].Restart(sample[i]);
  }

  // Five rows are enough because IbpGridLevels returns at most five levels.
  double rows[5];
  int count = 0;
  for (int level : IbpGridLevels(s.IBPScaleIndex, raised))
    rows[count++] = (h + 1) - (3.0 * level + (raised ? kRaisedZeroCount : 0)) / k;
  SweepGridDots(*p, clocks, clock, GridBit::IBP, rows, count);
}

void UserPressureWindow::UserBP3Plot() {
  PlotSample(ctx_.Decoder.UserBP3Sample);
}

void UserPressureWindow::ReadGeometry() {
  const PictureBox* p = UserBP3Screen;
  width_ = 0;
  if (!p) return;
  width_ = PictureSize(p->ScaleWidth());
  top_ = p->ScaleTop();
  height_ = p->ScaleHeight();
  // The height is negative when values grow upward, so this goes below the bottom: top 210 and
  // height -220 give -14.
  extendedBottom_ = RoundHalfEven(top_ + height_ + height_ / 50);
}

double UserPressureWindow::Map(std::int32_t v) const {
  const Settings& s = ctx_.State.settings;
  const float units = static_cast<float>(v - s.UserBP3Zero) * s.UserBP3UnitsPerCount;
  const double y = RoundHalfEven(units);
  // The result is in display units, not pixels. The top is normally the larger number, and
  // std::clamp needs its lower bound first.
  return std::clamp(y, std::min(top_, extendedBottom_), std::max(top_, extendedBottom_));
}

int UserPressureWindow::GridBit() const {
  // Lookup of a name before :: ignores functions, so this is the GridBit scope and not this
  // method.
  return GridBit::UserBP3;
}

int UserPressureWindow::GridRows(double* rows) const {
  rows[0] = top_ + height_ / 4;
  rows[1] = top_ + height_ / 2;
  rows[2] = top_ + 3 * height_ / 4;
  return 3;
}

void UserPressureWindow::SetUserBP3Scale() {
  const Settings& s = ctx_.State.settings;
  LabelUserBP3.SetText(Cp1252ToText(s.UserBP3TitleText));
  LabelUserBP3units.SetText(Cp1252ToText(s.UserBP3UnitsText));
  // A step below 1 would otherwise divide by zero or reverse the rounding.
  const int step = std::max<int>(s.UserBP3Step, 1);
  int top = (s.UserBP3TopLimit / step + 1) * step; // the next multiple strictly above
  const int bottomSteps = s.UserBP3BottomLimit / step;
  // Integer division truncates toward zero, so a negative limit needs one more step down: -30 with
  // step 20 gives -40, while 30 gives 20.
  const int bottom = (s.UserBP3BottomLimit < 0 ? bottomSteps - 1 : bottomSteps) * step;
  // Equal ends would give the picture a scale height of zero.
  if (top == bottom) ++top;
  LabelUserBP3Top.SetText(QString::number(top));
  LabelUserBP3Bottom.SetText(QString::number(bottom));
  if (UserBP3Screen) {
    UserBP3Screen->SetScaleTop(top);
    // With the top above the bottom this is negative, which makes larger values plot higher: 250
    // and -50 give -300.
    UserBP3Screen->SetScaleHeight(bottom - top);
  }
}
