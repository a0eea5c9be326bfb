#pragma once
// Numbers typed into the pulse-oximeter dialog's boxes.
#include <QString>
#include <optional>

namespace PoxEntry {

// The text's leading number as LeadingNumber reads it, or nothing when that number is too long
// for 32 bits (more than 8 hexadecimal or 10 significant decimal digits): LeadingNumber reads
// such a text as 0, which a box must refuse rather than take.
std::optional<double> Typed(const QString& text);

} // namespace PoxEntry
