/*
 * Turns raw trend values into shown numbers, as a double for scale ends and as formatted text for
 * the cursor readout. Both switches hold the same conversions, so a changed factor has to be
 * changed in both.
 */
#include "viewer/TrendDisplay.h"
#include "base/Format.h"

namespace TrendDisplay {

double Shown(int kind, double v, bool celsius) {
  switch (kind) {
  case 1:
    return v / 100;
  case 2:
    return v / 10;
  case 9:
    // Raw 6660 gives 37.0 Celsius or 98.6 Fahrenheit.
    return celsius ? v / 180 : v / 100 + 32;
  case 10:
    return v / 3 - 30;
  case 12:
    return v * 0.02;
  case 13:
    return v * 0.004 + 5;
  case 14:
    return v * 0.24952;
  case 16:
    return v / 1.8;
  case 17:
    return v * 0.01;
  case 18:
    return v * 0.1;
  default:
    return v;
  }
}

QString ReadoutText(int kind, int16_t v, bool celsius) {
  // Tested before the kind, so a flag word of FFFF also reads as dashes, not as hexadecimal.
  if (v == -1) return QStringLiteral("---");
  switch (kind) {
  case 0:
    return {};
  case 1:
    return FormatPicture(v / 100.0, "#0.00");
  case 2:
    return FormatPicture(v / 10.0, "##0.0");
  case 3:
    return FormatPicture(v, "#0");
  case 4:
  case 7:
  case 11:
    return FormatPicture(v, "##0");
  case 5:
    return FormatPicture(v, "###0");
  case 6:
  case 15:
    return FormatPicture(v, "####0");
  case 8:
    // The unsigned cast keeps a negative word at four digits: -2 gives FFFE.
    return QString::number(static_cast<uint16_t>(v), 16).toUpper();
  case 9:
    return celsius ? FormatPicture(v / 180.0, "#0.0") : FormatPicture(v / 100.0 + 32, "##0.0");
  case 10:
    return FormatPicture(v / 3.0 - 30, "##0");
  case 12:
    return FormatPicture(v * 0.02, "#0.00");
  case 13:
    return FormatPicture(v * 0.004 + 5, "0.000");
  case 14:
    return FormatPicture(v * 0.24952, "##0.0");
  case 16:
    return FormatPicture(v * 10 / 18.0, "###0");
  case 17:
    return FormatPicture(v * 0.01, "##0.00");
  case 18:
    return FormatPicture(v * 0.1, "##0.0");
  default:
    return QString::number(v);
  }
}

} // namespace TrendDisplay
