/*
 * Keeps the advanced gating dialog and the stored gate settings in step. Form_Fill writes the
 * settings out to the controls; the change handlers go the other way, storing the new value first
 * and then calling Rebuild for the command slots concerned. A write to a control can run its
 * handler, so filling_ marks the fill and holds back the option, pair and invert handlers and the
 * begin boxes, but not the hold and end boxes. The auxiliary timing has two rows of boxes with one
 * in use, so ShowAuxRow writes those boxes instead of the general box loop.
 */
#include "gating/AdvancedGateLogic.h"

#include "gating/GateModel.h"
#include "gating/SimpleReset.h"
#include "state/MonitorState.h"

#include <array>
#include <cstdint>

namespace Gating {

namespace {

// The auxiliary rows' boxes: begin delay, maximum width, end delay.
std::array<int, 3> AuxBoxes(bool fiberOptic) {
  const GateSource& s = Sources()[fiberOptic ? 5 : 4];
  return {s.advancedDelayBox, s.advancedWidthBox, s.advancedEndBox};
}

bool In(const std::array<int, 3>& boxes, int box) {
  for (int b : boxes)
    if (b == box) return true;
  return false;
}

// Returns a reference into the settings, so CheckChanged edits the mask in place. End leaves the
// switch for the final return, so every path yields a mask.
std::int16_t& MaskOf(Settings& s, AdvancedColumn column) {
  switch (column) {
  case AdvancedColumn::Begin:
    return s.GateBeginMask;
  case AdvancedColumn::Hold:
    return s.GateHoldMask;
  case AdvancedColumn::End:
    break;
  }
  return s.GateEndMask;
}

} // namespace

AdvancedGateLogic::AdvancedGateLogic(MonitorState& state, AdvancedGateControls& controls)
    : state_(state), controls_(controls) {}

QString AdvancedGateLogic::CapnoCaption(bool vent) {
  return vent ? QStringLiteral("Vent. (or capno)") : QStringLiteral("Capno. (or vent)");
}

void AdvancedGateLogic::Form_Fill() {
  const Settings& s = state_.settings;
  filling_ = true;
  controls_.ShowCapnoCaption(CapnoCaption(s.GateCapnoIsVent));
  if (!s.GateEdgeOn) controls_.ShowOption(AdvancedGroup::Edge, kNoneRow, true);
  if (!s.GCResetOn) controls_.ShowOption(AdvancedGroup::GCReset, kNoneRow, true);
  for (int row = 0; row < kAdvancedRows; ++row) {
    const std::int16_t bit = AdvancedRowBit(row);
    controls_.ShowCheck(AdvancedColumn::Begin, row, (s.GateBeginMask & bit) != 0);
    // The handler may run during the fill, but it writes back the very bit shown here, so the mask
    // keeps its value and only the slot is rebuilt. The end boxes work the same way.
    controls_.ShowCheck(AdvancedColumn::Hold, row, (s.GateHoldMask & bit) != 0);
    controls_.ShowCheck(AdvancedColumn::End, row, (s.GateEndMask & bit) != 0);
    for (auto [group, mask] : {std::pair{AdvancedGroup::Edge, s.GateEdgeMask},
                               std::pair{AdvancedGroup::GCReset, s.GCResetMask}}) {
      const bool in = (mask & bit) != 0;
      // With only row 3's bit in the mask, None goes off when the loop reaches row 3, just before
      // that row's option goes on.
      if (in) controls_.ShowOption(group, kNoneRow, false);
      controls_.ShowOption(group, row, in);
    }
    // Cleared for each row first; a later pass sets those whose source has an invert setting that
    // is on.
    controls_.ShowInvert(row, false);
  }
  // Boxes without a rule keep this 0, as the next loop skips them.
  for (int box = 0; box < kBoxes; ++box)
    controls_.ShowBox(box, QStringLiteral("0"));
  for (int box = 0; box < kBoxes; ++box) {
    const std::optional<BoxRule> rule = AdvancedBoxRule(box);
    // The count and both auxiliary rows are left to CountText and ShowAuxRow, since their text
    // depends on a switch as well as on the stored number.
    if (!rule || box == kCountBox || In(AuxBoxes(false), box) || In(AuxBoxes(true), box)) continue;
    controls_.ShowBox(box, ShownText(s, *rule));
  }
  ShowAuxRow(s.GateAuxIsFO);
  for (int row = 0; row < kAdvancedRows; ++row) {
    const GateSource& source = Sources()[static_cast<std::size_t>(row)];
    if (source.invert != nullptr && s.*source.invert) controls_.ShowInvert(row, true);
  }
  controls_.ShowOutputInverts(s.GateOutInvert, s.GateFOOutInvert);
  controls_.ShowPair(AdvancedPair::GateOn, s.GateOutOn);
  controls_.ShowPair(AdvancedPair::GateCountOn, s.GateCountOn);
  controls_.ShowBox(kCountBox, CountText());
  controls_.ShowPair(AdvancedPair::GCResetHigh, s.GCResetHigh);
  filling_ = false;
}

// The row in use shows the auxiliary timing as stored (ms), the other row is empty.
void AdvancedGateLogic::ShowAuxRow(bool fiberOptic) {
  const Settings& s = state_.settings;
  for (int box : AuxBoxes(!fiberOptic))
    controls_.ShowBox(box, QString());
  for (int box : AuxBoxes(fiberOptic))
    controls_.ShowBox(box, ShownText(s, *AdvancedBoxRule(box)));
}

QString AdvancedGateLogic::CountText() const {
  const Settings& s = state_.settings;
  return s.GateCountOn ? QString::number(s.GateCount) : QStringLiteral("Off");
}

EntryResult AdvancedGateLogic::Apply(int box, const QString& typed) {
  // The hidden boxes store nothing.
  const std::optional<BoxRule> rule = AdvancedBoxRule(box);
  if (!rule) return EntryResult::Accept();
  return ApplyTyped(state_, *rule, typed) ? EntryResult::Accept() : EntryResult::Refuse();
}

std::optional<QString> AdvancedGateLogic::Shown(int box) const {
  const std::optional<BoxRule> rule = AdvancedBoxRule(box);
  if (!rule) return std::nullopt;
  if (box == kCountBox) return CountText();
  return ShownText(state_.settings, *rule);
}

void AdvancedGateLogic::BoxFocused(int box) {
  Settings& s = state_.settings;
  // This is the row not in use: with GateAuxIsFO false it is the source 5 row, and focus in one of
  // its boxes moves the shown times there and sets the flag. Focus in any other box returns
  // without a rebuild.
  const bool fiberOptic = !s.GateAuxIsFO;
  if (!In(AuxBoxes(fiberOptic), box)) return;
  ShowAuxRow(fiberOptic);
  s.GateAuxIsFO = fiberOptic;
  Rebuild(state_, 0x97);
}

void AdvancedGateLogic::CheckChanged(AdvancedColumn column, int row, bool checked) {
  if (row < 0 || row >= kAdvancedRows) return;
  // The hold and end boxes act while filling too: a box the fill changes rebuilds 0x96.
  if (column == AdvancedColumn::Begin && filling_) return;
  std::int16_t& mask = MaskOf(state_.settings, column);
  const std::int16_t bit = AdvancedRowBit(row);
  // Only this row's bit changes: mask 5 with bit 4 becomes 1 when unchecked and stays 5 when
  // checked.
  mask = static_cast<std::int16_t>(checked ? (mask | bit) : (mask & Complement(bit)));
  Rebuild(state_, column == AdvancedColumn::Begin ? 0x95 : 0x96);
}

void AdvancedGateLogic::InvertChanged(int row, bool checked) {
  if (filling_ || row < 0 || row >= kAdvancedRows) return;
  const GateSource& source = Sources()[static_cast<std::size_t>(row)];
  // A source without an invert member has nothing to store, and the null member pointer must not
  // be dereferenced below.
  if (source.invert == nullptr) return;
  state_.settings.*source.invert = checked;
  Rebuild(state_, source.invertCommand);
}

void AdvancedGateLogic::OptionSelected(AdvancedGroup group, int index) {
  if (filling_ || index < 0 || index > kNoneRow) return;
  Settings& s = state_.settings;
  const bool none = index == kNoneRow;
  // A group holds one source at a time, so the mask is replaced by this single bit, not merged
  // with it; None stores 0 and turns the group off.
  const std::int16_t bit = none ? std::int16_t{0} : AdvancedRowBit(index);
  if (group == AdvancedGroup::Edge) {
    s.GateEdgeMask = bit;
    s.GateEdgeOn = !none;
    Rebuild(state_, {0x95, 0x97});
  } else {
    s.GCResetMask = bit;
    s.GCResetOn = !none;
    Rebuild(state_, {0x96, 0x97});
  }
}

void AdvancedGateLogic::PairSelected(AdvancedPair pair, bool first) {
  if (filling_) return;
  Settings& s = state_.settings;
  switch (pair) {
  case AdvancedPair::GateOn:
    s.GateOutOn = first;
    break;
  case AdvancedPair::GateCountOn:
    s.GateCountOn = first;
    // The box shows either the number or "Off", so it is rewritten once the switch is stored.
    controls_.ShowBox(kCountBox, CountText());
    break;
  case AdvancedPair::GCResetHigh:
    s.GCResetHigh = first;
    break;
  }
  Rebuild(state_, 0x97);
}

void AdvancedGateLogic::GateOutInvertChanged(bool checked) {
  if (filling_) return;
  state_.settings.GateOutInvert = checked;
  Rebuild(state_, 0x97);
}

void AdvancedGateLogic::FOOutInvertChanged(bool checked) {
  if (filling_) return;
  state_.settings.GateFOOutInvert = checked;
  Rebuild(state_, 0x97);
}

void AdvancedGateLogic::SwapCapnoVent() {
  Settings& s = state_.settings;
  s.GateCapnoIsVent = !s.GateCapnoIsVent;
  controls_.ShowCapnoCaption(CapnoCaption(s.GateCapnoIsVent));
  Rebuild(state_, 0xF2);
}

void AdvancedGateLogic::SimpleReset() {
  // The controls go first: clearing a ticked box runs CheckChanged, so the bits of rows 1 and 2
  // have left the begin and hold masks before the reset starts. The end boxes are not touched
  // here.
  for (int row : {1, 2}) {
    controls_.ShowCheck(AdvancedColumn::Begin, row, false);
    controls_.ShowCheck(AdvancedColumn::Hold, row, false);
    controls_.ShowOption(AdvancedGroup::Edge, row, false);
  }
  Gating::ResetToClosestSimple(state_);
}

void AdvancedGateLogic::SendMasksAndOptions() {
  Rebuild(state_, {0x96, 0x97});
}

} // namespace Gating
