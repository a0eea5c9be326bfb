/*
 * Parses typed numbers and owns a dialog's entry boxes, where the order of the Bind calls gives
 * each box the index that operator[] and Write take.
 */
#include "gating/DetectionEntry.h"

#include "base/Format.h"
#include "platform/widgets/EntryLineEdit.h"

#include <QLineEdit>
#include <limits>

std::optional<std::int16_t> TypedInt16(const QString& text) {
  const double rounded = RoundHalfEven(LeadingNumber(text));
  // RoundHalfEven saturates at 32 bits, far beyond the 16-bit range, so the test holds.
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

DetectionBoxes::DetectionBoxes(EntryScheme& scheme) : scheme_(scheme) {}
// Defined here, where EntryLineEdit is a complete type, as unique_ptr needs that to delete the
// boxes.
DetectionBoxes::~DetectionBoxes() = default;

EntryLineEdit& DetectionBoxes::Bind(QLineEdit* edit, int length, EntryRules rules) {
  EntryTypedLength* limit = length > 0 ? new EntryTypedLength(edit, length) : nullptr;
  boxes_.push_back(std::make_unique<EntryLineEdit>(edit, scheme_, std::move(rules)));
  // Each box is held by pointer, so it stays at its address when the vector grows and the limit
  // can keep pointing to it.
  if (limit != nullptr) limit->Box = &boxes_.back()->Box();
  return *boxes_.back();
}

void DetectionBoxes::Write(int box, const QString& text) const {
  (*this)[box].Write(text);
}
