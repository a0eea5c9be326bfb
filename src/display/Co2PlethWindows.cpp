/*
 * Scales CO2 and plethysmogram samples to picture rows for the sweep windows and switches the CO2
 * display between units. The Plot methods pass the decoder's current sample to the inherited
 * PlotSample, and the overrides supply the scaling, grid and colour. SetCapnoUnits and Map read
 * the same unit and scale settings, so the captions and grid count hold for the wave only if
 * SetCapnoUnits runs after either setting changes.
 */
#include "display/Co2PlethWindows.h"

#include "base/Format.h"
#include "display/CapnoText.h"
#include "display/Numerics.h"
#include "display/SweepClock.h"
#include "link/PacketDecoder.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

#include <algorithm>
#include <cmath>

void CapnographWindow::Plot_CO2() {
  PlotSample(ctx_.Decoder.CO2Sample);
}

double CapnographWindow::Map(std::int32_t v) const {
  const Settings& s = ctx_.State.settings;
  const bool alt = s.CapnoScaleAlt != 0;
  // Widened to 64 bits before multiplying, so the product of gas and pressure cannot overflow 32
  // bits.
  const std::int64_t gas = static_cast<std::int64_t>(v) * s.AbsPress;
  // Percent of the full scale: 10 % or 6 %, 80 or 50 mmHg, 10 or 6 kPa.
  switch (s.CapnoUnitsIndex) {
  case CapnoUnits::MmHg:
    // The divisor is one percent of full scale and the addend half of it, for rounding. At 5.00 %
    // (500) and 760.0 mmHg (7600) gas is 3800000, and (3800000 + 40000) / 80000 gives row 48, for
    // 38 of 80 mmHg.
    return static_cast<float>(alt ? IntDiv(gas + 25000, 50000) : IntDiv(gas + 40000, 80000));
  case CapnoUnits::KPa:
    return static_cast<float>(alt ? IntDiv(gas + 22502, 45004) : IntDiv(gas + 37503, 75006));
  default:
    return static_cast<float>(alt ? IntDiv(v + 3, 6) : IntDiv(v + 5, 10));
  }
}

int CapnographWindow::GridBit() const {
  return GridBit::CO2;
}

// The rows are percentages of full scale, as Map returns. The counts chosen in SetCapnoUnits put
// the dots on round values: every 20 of 80 mmHg, 10 of 50 mmHg, and 2 of 10 or 6 in kPa and
// percent.
int CapnographWindow::GridRows(double* rows) const {
  static constexpr double kThirds[] = {33, 67};
  static constexpr double kQuarters[] = {25, 50, 75};
  static constexpr double kFifths[] = {20, 40, 60, 80};
  const double* from = CapnoGridCount == 2 ? kThirds : CapnoGridCount == 3 ? kQuarters : kFifths;
  const int count = CapnoGridCount == 2 ? 2 : CapnoGridCount == 3 ? 3 : 4;
  std::copy(from, from + count, rows);
  return count;
}

void CapnographWindow::SetCapnoUnits() {
  Settings& s = ctx_.State.settings;
  const bool alt = s.CapnoScaleAlt != 0;
  QString units, unit, top;
  LabelModel& notice = numerics_.LabelUsingManualAP;
  if (s.CapnoUnitsIndex == CapnoUnits::MmHg || s.CapnoUnitsIndex == CapnoUnits::KPa) {
    // The pressure units depend on AbsPress, so the notice appears when that reading is not valid;
    // percent needs no pressure and hides it.
    if (!s.AbsPressValid) notice.SetVisible(true);
  } else {
    s.CapnoUnitsIndex = CapnoUnits::Percent; // the caption's click steps past kPa back to percent
    notice.SetVisible(false);
  }
  switch (s.CapnoUnitsIndex) {
  case CapnoUnits::MmHg:
    units = QStringLiteral(" mm Hg");
    unit = QStringLiteral("mmHg");
    top = alt ? QStringLiteral("50") : QStringLiteral("80");
    CapnoGridCount = alt ? 4 : 3;
    break;
  case CapnoUnits::KPa:
    units = unit = QStringLiteral("kPa");
    top = alt ? QStringLiteral("6") : QStringLiteral("10");
    CapnoGridCount = alt ? 2 : 4;
    break;
  default:
    units = QStringLiteral(" % CO2");
    unit = QStringLiteral("%");
    top = alt ? QStringLiteral("6") : QStringLiteral("10");
    CapnoGridCount = alt ? 2 : 4;
    break;
  }
  LabelCapnoUnits.SetText(units);
  LabelCapno[5].SetText(unit);
  LabelCapno[2].SetText(QStringLiteral("EtCO2 ") + unit);
  LabelCapnoTop.SetText(top);
  // Both numerics are rewritten from the stored items, so they change unit along with the captions
  // instead of at the next arrival of items 36 and 37.
  const SlowData& slow = ctx_.State.slow;
  numerics_.LabelCapno_EtCO2.SetText(
      CapnoValueText(slow.SlowValue[36], s.CapnoUnitsIndex, s.AbsPress));
  numerics_.LabelCapno_InspCO2.SetText(
      CapnoValueText(slow.SlowValue[37], s.CapnoUnitsIndex, s.AbsPress));
}

void PlethWindow::PletPlot() {
  PlotSample(ctx_.Decoder.PlethSample / 2);
}

void PlethWindow::ReadGeometry() {
  const PictureBox* p = POXscreen;
  width_ = 0;
  // Without a picture the width stays 0 and the old height is kept.
  if (!p) return;
  width_ = static_cast<int>(std::lround(p->ScaleWidth()));
  h_ = RoundHalfEven(p->ScaleHeight() - 1);
}

double PlethWindow::Map(std::int32_t v) const {
  // Row 0 is the top, so the value is flipped: with 64 rows h_ is 63, a value of 0 lands on row
  // 63, and values above 63 flatten along the top row.
  return std::max(0, h_ - v);
}

BgrColour PlethWindow::TraceColour(const SweepClock&) const {
  return BgrColour(ctx_.State.settings.POXColor);
}
