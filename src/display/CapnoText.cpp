#include "display/CapnoText.h"

#include "base/Format.h"

QString CapnoValueText(int value, int unitsIndex, std::int32_t absPress) {
  if (value < 0) return QStringLiteral("---");
  const std::int64_t v = value;
  switch (unitsIndex) {
  case 1: // the integer quotient rounds to 0.1 mmHg
    return FormatPicture(IntDiv(v * absPress + 5000, 10000) / 10.0, "#0.0");
  case 2: // and to 0.01 kPa (7500.6 x 0.1 mmHg to the kPa)
    return FormatPicture(IntDiv(v * absPress * 10 + 37503, 75006) / 100.0, "#0.00");
  default:
    return FormatPicture(v / 100.0, "#0.00");
  }
}
