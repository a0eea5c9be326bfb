#pragma once
// What the detection dialogs' typed boxes share: the typed number as a 16-bit setting, and the
// binding of a line edit to a dialog's entry scheme with its typed length.
#include "platform/EntryScheme.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class EntryLineEdit;
class QLineEdit;

// The typed text's leading number, rounded half to even; nothing when it does not fit 16 bits,
// which every box refuses like any other number out of its range.
std::optional<std::int16_t> TypedInt16(const QString& text);

// A dialog's boxes, each a line edit run by the dialog's scheme; length 0 leaves a box unlimited.
class DetectionBoxes {
public:
  explicit DetectionBoxes(EntryScheme& scheme);
  ~DetectionBoxes();
  DetectionBoxes(const DetectionBoxes&) = delete;
  DetectionBoxes& operator=(const DetectionBoxes&) = delete;

  EntryLineEdit& Bind(QLineEdit* edit, int length, EntryRules rules);
  EntryLineEdit& operator[](int box) const { return *boxes_.at(static_cast<std::size_t>(box)); }
  // The program's write of a box, which starts no edit.
  void Write(int box, const QString& text) const;

private:
  EntryScheme& scheme_;
  std::vector<std::unique_ptr<EntryLineEdit>> boxes_;
};
