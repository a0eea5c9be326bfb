/*
 * Carries a change in the simple gating dialog into the settings and from there, through Rebuild,
 * into the command slots. Form_Fill goes the other way and copies the settings to the controls;
 * filling_ is set meanwhile, so the check and option handlers return instead of storing what they
 * are shown. Changes to the row gates, the row inverts and the inversion choices first call
 * InversionTimingOff, so the mode has to be switched on again with TinvOnOff. The output inverts
 * and the capnograph swap leave it running.
 */
#include "gating/SimpleGateLogic.h"

#include "base/Format.h"
#include "gating/GateModel.h"

#include <limits>

namespace Gating {

namespace {

QString CapnoCaption(bool vent) {
  return vent ? QStringLiteral("Vent. (or capno)") : QStringLiteral("Capno. (or vent)");
}

} // namespace

SimpleGateLogic::SimpleGateLogic(MonitorState& state, SimpleGateControls& controls,
                                 GatingScreen& screen)
    : state_(state), controls_(controls), screen_(screen) {}

void SimpleGateLogic::Form_Fill() {
  filling_ = true;
  const Settings& s = state_.settings;
  controls_.ShowCapnoCaption(CapnoCaption(s.GateCapnoIsVent));
  for (int row = 0; row < kSimpleRows; ++row) {
    const std::int16_t bit = SimpleRowBit(row);
    controls_.ShowCheck(SimpleColumn::Gates, row, bit != 0 && (s.GateBeginMask & bit) != 0);
    // Rows without an invert setting stay unchecked; the last loop sets the others from their
    // source's field.
    controls_.ShowCheck(SimpleColumn::Invert, row, false);
  }
  for (const GateSource& src : Sources()) {
    if (src.simpleRow == kNone || src.unit == TimeUnit::Millis) continue;
    controls_.ShowBox(src.simpleDelayBox, Shown(src.simpleDelayBox));
    controls_.ShowBox(src.simpleWidthBox, Shown(src.simpleWidthBox));
  }
  ShowAuxRow(s.GateAuxIsFO);
  for (int row = 0; row < kSimpleRows; ++row) {
    const GateSource* src = SimpleRowSource(row);
    if (src != nullptr && src->invert != nullptr)
      controls_.ShowCheck(SimpleColumn::Invert, row, s.*src->invert);
  }
  controls_.ShowOutputInverts(s.GateOutInvert, s.GateFOOutInvert);
  controls_.ShowInversionApply(s.TinvECG, s.TinvResp);
  controls_.ShowBox(kTimeBox, Shown(kTimeBox));
  controls_.ShowTimeBackground(s.TinvTime <= 0);
  controls_.ShowMode(s.TinvOn);
  controls_.ShowSection(s.TinvOn);
  filling_ = false;
}

QString SimpleGateLogic::Shown(int box) const {
  if (box == kTimeBox) return ShownMs(state_.settings.TinvTime);
  const auto rule = SimpleBoxRule(box);
  return rule ? ShownText(state_.settings, *rule) : QString();
}

EntryResult SimpleGateLogic::Apply(int box, const QString& typed) {
  if (box == kTimeBox) {
    if (!ApplyTyped(state_, InversionTimeRule(), typed)) return EntryResult::Refuse();
    controls_.ShowTimeBackground(state_.settings.TinvTime <= 0);
    return EntryResult::Accept();
  }
  const auto rule = SimpleBoxRule(box);
  // A box without a rule is refused just like a text that ApplyTyped turns down.
  return rule && ApplyTyped(state_, *rule, typed) ? EntryResult::Accept() : EntryResult::Refuse();
}

void SimpleGateLogic::EditStarted(EntryStart how) {
  if (how != EntryStart::Change) InversionTimingOff();
}

void SimpleGateLogic::BoxFocused(int box) {
  const bool ttl = box == 4 || box == 14;
  const bool fiberOptic = box == 5 || box == 15;
  // With GateAuxIsFO false, focus on box 15 passes this test and swaps the rows, while focus on
  // box 4 or 14 returns because that row is already in use.
  if (!(ttl || fiberOptic) || fiberOptic == state_.settings.GateAuxIsFO) return;
  ShowAuxRow(fiberOptic);
  state_.settings.GateAuxIsFO = fiberOptic;
  Rebuild(state_, 0x97);
}

// Boxes 4 and 14 share one stored delay and width with boxes 5 and 15, so the pair not in use is
// emptied. The width box is the delay box plus 10.
void SimpleGateLogic::ShowAuxRow(bool fiberOptic) {
  const Settings& s = state_.settings;
  const int delay = fiberOptic ? 5 : 4;
  const int other = fiberOptic ? 4 : 5;
  for (int box : {other, other + 10}) {
    controls_.ShowBoxIdle(box);
    controls_.ShowBox(box, QString());
  }
  controls_.ShowBox(delay, QString::number(s.GateDelayAux));
  controls_.ShowBox(delay + 10, QString::number(s.GateWidthAux));
}

void SimpleGateLogic::GatesChanged(int row, bool checked) {
  if (filling_ || SimpleRowBit(row) == 0) return;
  InversionTimingOff();
  SimpleGatesChecked(state_, row, checked);
}

void SimpleGateLogic::InvertChanged(int row, bool checked) {
  const GateSource* s = SimpleRowSource(row);
  if (filling_ || s == nullptr || s->invert == nullptr) return;
  InversionTimingOff();
  // The source names both the setting to write and the command to rebuild, so one handler serves
  // every row that can be inverted.
  state_.settings.*s->invert = checked;
  Rebuild(state_, s->invertCommand);
}

void SimpleGateLogic::GateOutInvertChanged(bool checked) {
  if (filling_) return;
  state_.settings.GateOutInvert = checked;
  Rebuild(state_, 0x97);
}

void SimpleGateLogic::FOOutInvertChanged(bool checked) {
  if (filling_) return;
  state_.settings.GateFOOutInvert = checked;
  Rebuild(state_, 0x97);
}

void SimpleGateLogic::TinvEcgChanged(bool checked) {
  if (filling_) return;
  InversionTimingOff();
  state_.settings.TinvECG = checked;
}

void SimpleGateLogic::TinvRespSelected(int index) {
  if (filling_) return;
  InversionTimingOff();
  // The index is stored unchanged and GatePeriods compares it with the RespSource values, so the
  // option buttons must keep the order of those values.
  state_.settings.TinvResp = static_cast<std::int16_t>(index);
}

void SimpleGateLogic::ToggleCapno() {
  Settings& s = state_.settings;
  // The flag flips first, so that the caption and the rebuilt command both follow the new choice.
  s.GateCapnoIsVent = !s.GateCapnoIsVent;
  controls_.ShowCapnoCaption(CapnoCaption(s.GateCapnoIsVent));
  screen_.SetUpCV();
  Rebuild(state_, 0xF2);
}

void SimpleGateLogic::TinvOnOff(const QString& timeText) {
  Settings& s = state_.settings;
  // Converts ms to counts, 18 for every 10 ms: "100" gives 1805 and, after the division by 10, 180
  // counts.
  const std::int32_t counts = RoundHalfEven(LeadingNumber(timeText) * 18 + 5) / 10;
  // A count beyond 16 bits keeps the stored time; the box shows it again.
  using Limit = std::numeric_limits<std::int16_t>;
  if (counts >= Limit::min() && counts <= Limit::max())
    s.TinvTime = static_cast<std::int16_t>(counts);
  controls_.ShowBox(kTimeBox, ShownMs(s.TinvTime));
  // Without a time the mode cannot go on: the step below switches it off.
  if (s.TinvTime < 1) s.TinvOn = true;
  if (s.TinvOn) {
    InversionTimingOff();
  } else {
    s.TinvOn = true;
    controls_.ShowTimeBackground(false);
    controls_.ShowMode(true);
  }
  // Runs after either branch, so a newly stored time and the new mode go into the commands
  // together.
  Rebuild(state_, kInversionCommands);
}

// Clears the mode before Rebuild, which works from the settings. It does not ask whether the mode
// was on, so a call with the mode already off rebuilds the commands too.
void SimpleGateLogic::InversionTimingOff() {
  state_.settings.TinvOn = false;
  controls_.ShowMode(false);
  Rebuild(state_, kInversionCommands);
}

} // namespace Gating
