/*
 * Turns presses on the screen's labels into bounded changes of the stored settings. A handler
 * changes its setting first, often through StepIndex, then rewrites the labels, and last asks for
 * a redraw, which happens only in a stopped playback; the replay has to come after the change to
 * show it. Temperature presses take another path: they read the axis back from its labels, round
 * to a step and store the limits in both units. The gate-source presses and the enable lists share
 * the enabled masks in gates_. Several handlers do nothing while the display is frozen.
 */
#include "display/ScaleHandlers.h"

#include "base/Format.h"
#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "display/GateSourceCaptions.h"
#include "display/ScreenHandlers.h"
#include "display/ScreenLabelTables.h"
#include "display/SweepTables.h"
#include "link/ModuleCommands.h"
#include "platform/Sound.h"
#include "state/MonitorState.h"

#include <algorithm>

namespace {

constexpr int kEcgScaleTop = 5;
// Only the first two rows of the six-row caption tables can be reached by presses, +1/4 and +1/2.
constexpr int kZilraScaleTop = 1;
constexpr int kIbpScaleTop = 5;
constexpr int kCardioSweepTop = 6;
// Respiratory indexes move in steps of 2 between these limits, while the cardiac index moves by 1
// from 0.
constexpr int kRespSweepBottom = 2;
constexpr int kRespSweepTop = 20;
// Below this respiratory sweep a sweep change restarts both sweeps.
constexpr int kRespSweepNoRestart = 8;
constexpr int kPoxScaleTop = 19;
constexpr BgrColour kPoxPending = Bgr::Yellow; // the module has not taken the new scale yet

QString Text(const char* s) {
  return QString::fromLatin1(s);
}
QString Element(const char* name, int i) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
bool IsLeft(int button) {
  return (button & ScaleHandlers::kLeft) != 0;
}
bool IsRight(int button) {
  return (button & ScaleHandlers::kRight) != 0;
}

// The axis as its labels show it, whole degrees of the unit shown, with its steps (up, down)
// by the range shown.
struct ShownAxis {
  int top;
  int bottom;
  int up;
  int down;
};
// The steps depend on the range before the press and may differ by direction: 38 to 30 is a range
// of 8, so up is 5 and down is 1. The order of the fields matters, because callers unpack them by
// position.
ShownAxis AxisOf(const TempTrend& t) {
  const int top = static_cast<int>(LeadingNumber(t.LabelT_Top.Text));
  const int bottom = static_cast<int>(LeadingNumber(t.LabelT_Bottom.Text));
  const int range = top - bottom;
  if (range <= 5) return {top, bottom, 1, 1};
  if (range <= 10) return {top, bottom, 5, 1};
  if (range <= 15) return {top, bottom, 5, 5};
  if (range <= 20) return {top, bottom, 10, 5};
  return {top, bottom, 10, 10};
}
// Adding 5 before the division rounds to the nearest degree for the non-negative values used here:
// 37 gives 671 / 10 = 67, plus 32 is 99.
int CelsiusToF(int c) {
  return (c * 18 + 5) / 10 + 32;
}
// Integer division drops the fraction after the 9 is added: 99 gives 679 / 18 = 37, and 98 also
// gives 37. The lowest Fahrenheit bottom, 30, gives 0, which is the Celsius floor.
int FahrenheitToC(int f) {
  return ((f - 32) * 10 + 9) / 18;
}

// The next row of a strip whose source is enabled: after the last, or before the first,
// "None" (row 0). Always ends within the table's rows.
template <std::size_t N>
int NextGateRow(const std::array<std::int32_t, N>& masks, std::int32_t enabled, int row,
                bool forward) {
  // With four rows and only row 2 enabled, a forward press goes from 0 to 2 and the next one back
  // to 0. A stored row outside the table counts as "None".
  const int n = static_cast<int>(N);
  if (row < 0 || row >= n) row = 0;
  for (;;) {
    if (forward) {
      if (++row == n) return 0;
    } else {
      // Stepping back from row 1 ends at "None", whereas stepping back from row 0 gives -1 and
      // wraps to the last row.
      if (--row == 0) return 0;
      if (row < 0) row = n - 1;
    }
    if ((masks[static_cast<std::size_t>(row)] & enabled) != 0) return row;
  }
}

// Row 0 is left out, so list entry k stands for table row k + 1; EnabledOf relies on the same
// shift. The masks need at least as many rows as the captions, since the loop is bounded by the
// captions alone.
template <std::size_t N, std::size_t M>
std::vector<ScaleHandlers::EnableRow> EnableRowsOf(const std::array<QString, N>& captions,
                                                   const std::array<std::int32_t, M>& masks,
                                                   std::int32_t enabled) {
  std::vector<ScaleHandlers::EnableRow> rows;
  for (std::size_t r = 1; r < N; ++r)
    rows.push_back({captions[r], (masks[r] & enabled) != 0});
  return rows;
}
template <std::size_t M>
std::int32_t EnabledOf(const std::array<std::int32_t, M>& masks, const std::vector<bool>& checked) {
  // The mask is built from zero, so a row missing from a short list ends up disabled, and surplus
  // entries are ignored.
  std::int32_t enabled = 0;
  for (std::size_t r = 1; r < M && r - 1 < checked.size(); ++r)
    if (checked[r - 1]) enabled |= masks[r];
  return enabled;
}

} // namespace

// The handlers keep references to everything passed in, so those objects must outlive this one.
ScaleHandlers::ScaleHandlers(MonitorState& state, DisplayDriver& driver, FrameRing& ring,
                             ScreenControls& controls, ScreenHandlers& screen,
                             GateSourceChoice& gates, Sound& sound)
    : state_(state), driver_(driver), ring_(ring), controls_(controls), screen_(screen),
      gates_(gates), sound_(sound) {}

// True only in playback mode with the monitor not running, the one state in which the redraw
// helpers act.
bool ScaleHandlers::StoppedPlayback() const {
  return state_.session.RetrocamMode && !state_.session.MonitorRunning;
}

bool ScaleHandlers::Frozen() const {
  return state_.session.DisplayFrozen;
}

void ScaleHandlers::Beep() {
  sound_.Play(state_.session.ErrBeepFile);
}

void ScaleHandlers::RedrawCardio() {
  if (StoppedPlayback()) ring_.CardioRefresh();
}

void ScaleHandlers::RedrawResp() {
  if (StoppedPlayback()) ring_.RespRefresh();
}

// The last step is cut to the limit: 19 with step 2 and limit 20 becomes 20 without a beep, and
// only the next press beeps. A stored value beyond the limit it is pressed towards is pulled back
// with a beep and still counts as a change. With neither button bit set, nothing happens.
bool ScaleHandlers::StepIndex(std::int16_t& index, int lo, int hi, int step, int button) {
  const int old = index;
  if (IsLeft(button)) {
    if (index < hi) {
      index = static_cast<std::int16_t>(std::min(index + step, hi));
    } else {
      index = static_cast<std::int16_t>(hi);
      Beep();
    }
  } else if (IsRight(button)) {
    if (index > lo) {
      index = static_cast<std::int16_t>(std::max(index - step, lo));
    } else {
      index = static_cast<std::int16_t>(lo);
      Beep();
    }
  }
  return index != old;
}

// --- scale labels -----------------------------------------------------------------------------

void ScaleHandlers::EcgScalePress(int element, int button) {
  Settings& s = state_.settings;
  const bool changed = StepIndex(s.ECGScaleIndex, 0, kEcgScaleTop, 1, button);
  // The captions are rewritten at a limit too; the index is bounded again before it is used on the
  // tables.
  const auto i = static_cast<std::size_t>(ScreenLabels::ScaleTableIndex(s.ECGScaleIndex));
  const QString plus = Text(ScreenLabels::ScalePlusText[i]);
  const QString minus = Text(ScreenLabels::ScaleMinusText[i]);
  controls_.SetCaption(Element("LabelECGscalePlus", element), plus);
  controls_.SetCaption(Element("LabelECGscaleMinus", element), minus);
  // Elements 0 and 1 have a second pair of labels that must show the same scale.
  if (element == 0 || element == 1) {
    controls_.SetCaption(Element("LabelECG2scalePlus", element), plus);
    controls_.SetCaption(Element("LabelECG2scaleMinus", element), minus);
  }
  if (changed) RedrawCardio();
}

void ScaleHandlers::ZilraScalePress(int button) {
  Settings& s = state_.settings;
  const bool changed = StepIndex(s.ZilraScaleIndex, 0, kZilraScaleTop, 1, button);
  const auto i = static_cast<std::size_t>(ScreenLabels::ScaleTableIndex(s.ZilraScaleIndex));
  controls_.SetCaption(QStringLiteral("LabelZilraPlus"), Text(ScreenLabels::ScalePlusText[i]));
  controls_.SetCaption(QStringLiteral("LabelZilraMinus"), Text(ScreenLabels::ScaleMinusText[i]));
  if (changed) RedrawResp();
}

void ScaleHandlers::IbpMaxPress(int button) {
  const bool changed = StepIndex(state_.settings.IBPScaleIndex, 0, kIbpScaleTop, 1, button);
  screen_.SetIbpScaleLabels();
  if (changed) RedrawCardio();
}

void ScaleHandlers::IbpZeroClick() {
  if (Frozen()) return;
  Settings& s = state_.settings;
  s.IBPZeroOffset = !s.IBPZeroOffset;
  screen_.SetIbpOffsetLabels();
  RedrawCardio();
}

void ScaleHandlers::CapnoTopClick() {
  Settings& s = state_.settings;
  // Any value other than 0 goes back to 0, so the setting switches between two states.
  s.CapnoScaleAlt = s.CapnoScaleAlt == 0 ? 1 : 0;
  driver_.Capno.SetCapnoUnits();
}

void ScaleHandlers::CapnoUnitsClick() {
  ++state_.settings.CapnoUnitsIndex;
  driver_.Capno.SetCapnoUnits();
}

void ScaleHandlers::PoxScalePress(int button) {
  Settings& s = state_.settings;
  if (!s.POXManualScale) return;
  int scale = s.POXScale;
  if (button == kLeft) {
    if (scale >= kPoxScaleTop) {
      scale = kPoxScaleTop;
      Beep();
    } else {
      ++scale;
    }
  } else {
    if (scale <= ScreenLabels::kPoxLowestScale) {
      scale = ScreenLabels::kPoxLowestScale;
      Beep();
    } else {
      --scale;
    }
  }
  LabelModel& label = driver_.Numerics.Pox.LabelPOXsig;
  label.SetText(QString::number(scale));
  // White means that the chosen scale already equals the value held in slow value 54; yellow stays
  // until a later update finds them equal.
  label.SetBackColor(scale == state_.slow.SlowValue[54] ? Bgr::White : kPoxPending);
  // A press at a limit leaves the stored scale alone and encodes nothing. The new scale is stored
  // before the encoder is handed the state; in test mode it is stored but not encoded.
  if (scale != s.POXScale) {
    s.POXScale = static_cast<std::int16_t>(scale);
    if (!s.POXTestMode) ModuleCommands::EncodePoxControl(state_);
  }
}

// --- temperature axis -------------------------------------------------------------------------

void ScaleHandlers::TempTopPress(int button) {
  if (Frozen()) return;
  // The axis comes from the label texts, so the step works in whole degrees of the unit on show.
  const auto [top, bottom, up, down] = AxisOf(driver_.Temps.Trend);
  const int ceiling = state_.settings.TempCelsius ? 70 : 160;
  if (IsLeft(button)) {
    if (top == ceiling)
      Beep();
    else
      ApplyTempTop(std::min((top + up) / up * up, ceiling));
  } else if (IsRight(button)) {
    // Top and bottom stay at least one degree apart. With 45 over 30 the range is 15 and both
    // steps are 5, so a right press gives 40.
    if (top == bottom + 1)
      Beep();
    else
      ApplyTempTop(std::max((top - down) / down * down, bottom + 1));
  }
  AfterTempStep();
}

void ScaleHandlers::TempBottomPress(int button) {
  if (Frozen()) return;
  const auto [top, bottom, up, down] = AxisOf(driver_.Temps.Trend);
  const int floor = state_.settings.TempCelsius ? 0 : 30;
  if (IsLeft(button)) {
    if (top == bottom + 1)
      Beep();
    else
      ApplyTempBottom(std::min((bottom + up) / up * up, top - 1));
  } else if (IsRight(button)) {
    if (bottom == floor) {
      Beep();
    } else {
      // A bottom between multiples of the step stops at the next lower one.
      int c = bottom / down * down;
      // With a step of 5, a bottom of 32 first drops to 30, and a bottom of 30, already a
      // multiple, goes on to 25.
      if (c == bottom) c = (bottom - down) / down * down;
      ApplyTempBottom(std::max(c, floor));
    }
  }
  AfterTempStep();
}

void ScaleHandlers::ApplyTempTop(int top) {
  Settings& s = state_.settings;
  if (s.TempCelsius) {
    s.TempTopC = static_cast<std::int16_t>(top);
    // Both units are stored, so switching units finds a matching axis. Rounding can make the
    // converted limits meet: a Fahrenheit top of 99 converts to 37, and if the Celsius bottom is
    // also 37 the Celsius top becomes 38.
    s.TempTopF = static_cast<std::int16_t>(std::max(CelsiusToF(top), s.TempBottomF + 1));
  } else {
    s.TempTopF = static_cast<std::int16_t>(top);
    s.TempTopC = static_cast<std::int16_t>(std::max(FahrenheitToC(top), s.TempBottomC + 1));
  }
  driver_.Temps.Trend.SetTempTrendScale();
}

void ScaleHandlers::ApplyTempBottom(int bottom) {
  Settings& s = state_.settings;
  if (s.TempCelsius) {
    s.TempBottomC = static_cast<std::int16_t>(bottom);
    // The mirror of the top's rule: the converted bottom gives way and stays at least one degree
    // below the other unit's top.
    s.TempBottomF = static_cast<std::int16_t>(std::min(CelsiusToF(bottom), s.TempTopF - 1));
  } else {
    s.TempBottomF = static_cast<std::int16_t>(bottom);
    s.TempBottomC = static_cast<std::int16_t>(std::min(FahrenheitToC(bottom), s.TempTopC - 1));
  }
  driver_.Temps.Trend.SetTempTrendScale();
}

// Runs after each press that was not blocked by the freeze, including one at a limit, and always
// after the new scale has been applied.
void ScaleHandlers::AfterTempStep() {
  if (StoppedPlayback()) driver_.Temps.Trend.TempRefresh();
}

// --- sweep speed ------------------------------------------------------------------------------

void ScaleHandlers::SweepPress(Strip strip, int button) {
  if (Frozen()) return;
  const bool cardio = strip == Strip::Cardiac;
  Settings& s = state_.settings;
  const bool changed =
      cardio ? StepIndex(s.CardioSweepIndex, 0, kCardioSweepTop, 1, button)
             : StepIndex(s.RespSweepIndex, kRespSweepBottom, kRespSweepTop, 2, button);
  // The restart test reads the index already stored: going from 8 to 6 restarts the sweeps, going
  // from 6 to 8 does not. A cardiac change is tested against the respiratory index as well.
  if (changed) RestartRedrawOnSweep();
  // Rewritten even at a limit: the grid's next tick falls due at once.
  ShowSweep(cardio);
  if (cardio)
    RedrawCardio();
  else
    RedrawResp();
}

void ScaleHandlers::ShowSweep(bool cardio) {
  const Settings& s = state_.settings;
  const int index = cardio ? s.CardioSweepIndex : s.RespSweepIndex;
  // Only the table lookups use the bounded index; the clock is given the stored one.
  const auto i = static_cast<std::size_t>(SweepTables::SweepTableIndex(index));
  SweepClocks& clocks = driver_.Clocks;
  controls_.SetCaption(cardio ? QStringLiteral("LabelCSweepRate")
                              : QStringLiteral("LabelRSweepRate"),
                       Text(SweepTables::SweepRateText[i]));
  (cardio ? clocks.LabelHorizGridC : clocks.LabelHorizGridR)
      .SetText(Text(SweepTables::GridStepText[i]) + QStringLiteral(" second per grid line"));
  (cardio ? clocks.Cardio() : clocks.Resp()).SetSweepIndex(index);
}

void ScaleHandlers::RestartRedrawOnSweep() {
  if (state_.settings.RespSweepIndex < kRespSweepNoRestart) driver_.Frame.RedrawCountdown = 5;
}

// --- gate source ------------------------------------------------------------------------------

void ScaleHandlers::GateSourcePress(Strip strip, int button) {
  if (Frozen()) return;
  const bool cardio = strip == Strip::Cardiac;
  // Without a left or right bit the press ends here, before any label or mask is touched.
  if (!IsLeft(button) && !IsRight(button)) return;
  Settings& s = state_.settings;
  const bool forward = IsLeft(button);
  if (cardio) {
    const int row = NextGateRow(GateSources::kCardioMasks, gates_.CardioGatesEnabled,
                                s.CardioGateShown, forward);
    s.CardioGateShown = static_cast<std::int16_t>(row);
    // The clock's mask has to change before the redraw, or the replay would still show the
    // previous source.
    driver_.Clocks.Cardio().SourceGateMask = GateSources::CardioMask(row);
    controls_.SetCaption(QStringLiteral("LabelCardioGateSource"), gates_.CardioCaption(row));
    RedrawCardio();
  } else {
    const int row =
        NextGateRow(GateSources::kRespMasks, gates_.RespGatesEnabled, s.RespGateShown, forward);
    s.RespGateShown = static_cast<std::int16_t>(row);
    driver_.Clocks.Resp().SourceGateMask = GateSources::RespMask(row);
    controls_.SetCaption(QStringLiteral("LabelRespGateSource"), gates_.RespCaption(row));
    RedrawResp();
  }
}

std::vector<ScaleHandlers::EnableRow> ScaleHandlers::CardioEnableRows() const {
  return EnableRowsOf(gates_.CardioCaptions, GateSources::kCardioMasks, gates_.CardioGatesEnabled);
}

std::vector<ScaleHandlers::EnableRow> ScaleHandlers::RespEnableRows() const {
  return EnableRowsOf(gates_.RespCaptions, GateSources::kRespMasks, gates_.RespGatesEnabled);
}

// Only the enabled set changes. The source on show and the clock's mask stay as they are until the
// next press on the strip's label, even if that source was just disabled.
void ScaleHandlers::AcceptCardioEnable(const std::vector<bool>& checked) {
  gates_.CardioGatesEnabled = EnabledOf(GateSources::kCardioMasks, checked);
}

void ScaleHandlers::AcceptRespEnable(const std::vector<bool>& checked) {
  gates_.RespGatesEnabled = EnabledOf(GateSources::kRespMasks, checked);
}

// --- highlights and the grid ------------------------------------------------------------------

void ScaleHandlers::SetHighlight(Strip strip, Highlight h) {
  const bool cardio = strip == Strip::Cardiac;
  SweepClock& clock = cardio ? driver_.Clocks.Cardio() : driver_.Clocks.Resp();
  // Both flags are set from one value, so at most one is on for a strip, and None clears both. The
  // box that is not chosen gets its own colour back, white or red.
  clock.OutputGateHighlight = h == Highlight::Output;
  clock.SourceGateHighlight = h == Highlight::Source;
  controls_.SetBackColor(cardio ? QStringLiteral("LabelCardioWhiteBox")
                                : QStringLiteral("LabelRespWhiteBox"),
                         h == Highlight::Output ? GateHighlightColor : Bgr::White);
  controls_.SetBackColor(cardio ? QStringLiteral("LabelCardioRedBox")
                                : QStringLiteral("LabelRespRedBox"),
                         h == Highlight::Source ? GateHighlightColor : Bgr::Red);
}

void ScaleHandlers::TimeGridClick() {
  driver_.Clocks.ToggleTimeGrid();
}

void ScaleHandlers::RespScreenPress(int button) {
  if (button == kLeft) driver_.Clocks.ToggleTimeGrid();
}
