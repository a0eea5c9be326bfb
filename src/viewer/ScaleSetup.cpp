/*
 * Converts between a trend's raw integers and the texts of its scale entries. FillFor formats the
 * widened data range and the stored scale with one picture per kind. ReadEntries goes the other
 * way: it parses both texts, checks them in display units, rounds them to raw units, and formats
 * those raws again so that the texts match what would be stored. FormatOf and RuleOf cover the
 * same kinds, and a kind added to one needs an entry in the other.
 */
#include "viewer/ScaleSetup.h"
#include "base/Format.h"
#include "viewer/TrendDisplay.h"
#include "viewer/TrendPlots.h"
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace ScaleSetup {

namespace {

struct KindFormat {
  const char* pattern;
  int maxLength;
};

std::optional<KindFormat> FormatOf(int kind, bool celsius) {
  switch (kind) {
  case 1:
    return KindFormat{"#0.00", 5};
  case 2:
    return KindFormat{"##0.0", 5};
  case 3:
    return KindFormat{"#0", 2};
  case 4:
  case 7:
  case 11:
    return KindFormat{"##0", 3};
  case 5:
    return KindFormat{"###0", 4};
  case 6:
    return KindFormat{"####0", 5};
  case 9:
    return celsius ? KindFormat{"#0.00", 4} : KindFormat{"##0.00", 5};
  case 10:
    return KindFormat{"##0", 3};
  case 12:
    return KindFormat{"#0.00", 5};
  case 13:
    return KindFormat{"0.000", 5};
  case 14:
    return KindFormat{"##0.0", 5};
  case 16:
    return KindFormat{"###0", 4};
  case 17:
    return KindFormat{"##0.00", 6};
  case 18:
    return KindFormat{"###0", 5};
  default:
    return std::nullopt; // 0 time, 8 flags, 15 events
  }
}

// The range the frame shows is the plot's max/min scale, but never below 0 for kind 18.
TrendPlots::Scale ShownRange(int kind, int dataMax, int dataMin) {
  TrendPlots::Scale s = TrendPlots::MaxMinScale(kind, dataMax, dataMin);
  if (kind == 18) s.bottom = std::max<int32_t>(0, s.bottom);
  return s;
}

// Blood pressure's range labels show whole tens of mmHg, rounded down.
QString PressureTens(int raw) {
  // Raw 465 is 465 / 3 - 30 = 125 mmHg; 465 / 30 gives 15, and 15 * 10 - 30 shows 120.
  return FormatPicture(static_cast<double>(IntDiv(raw, 30) * 10 - 30), "##0");
}

// "Read as a decimal number": a text that does not begin with one is refused.
std::optional<double> DecimalEntry(const QString& text) {
  // Only the start is checked: "12 x" passes, while an empty text, "-" or "." is refused.
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  return LeadingNumber(text);
}

// Limits in display units, both ends included.
struct EntryRule {
  double topLow, topHigh, bottomLow, bottomHigh;
};

std::optional<EntryRule> RuleOf(int kind, bool celsius) {
  switch (kind) {
  case 1:
    return EntryRule{0, 10.3, 0, 10};
  case 2:
    return EntryRule{0, 103, 0, 100};
  case 9:
    return celsius ? EntryRule{0, 180, 0, 180} : EntryRule{32, 359, 32, 359};
  case 10:
    return EntryRule{-30, 350, -30, 350};
  case 12:
    return EntryRule{0, 20, 0, 20};
  case 13:
    return EntryRule{5, 10, 5, 10};
  case 14:
    return EntryRule{0, 256, 0, 256};
  case 16:
    return EntryRule{0, 10000, 0, 10000};
  case 17:
    return EntryRule{0, 200, 0, 200};
  case 18:
    return EntryRule{0, 1000, 0, 1000};
  case 3:
  case 4:
  case 5:
  case 6:
  case 7:
  case 11:
    return EntryRule{0, 32000, 0, 32000};
  default:
    return std::nullopt;
  }
}

// The limits in RuleOf keep the results within 16 bits: the largest are 180 * 180 = 32400 in
// Celsius and (359 - 32) * 100 = 32700 in Fahrenheit. Both units of kind 9 meet in the same raw
// value: 37 * 180 and (98.6 - 32) * 100 are 6660.
double ToRaw(int kind, double x, bool celsius) {
  switch (kind) {
  case 1:
    return x * 100;
  case 2:
    return x * 10;
  case 9:
    return celsius ? x * 180 : (x - 32) * 100;
  case 10:
    return (x + 30) * 3;
  case 12:
    return x / 0.02;
  case 13:
    return (x - 5) / 0.004;
  case 14:
    return x / 0.24952;
  case 16:
    return x * 1.8;
  case 17:
    return x * 100;
  case 18:
    return x * 10;
  default:
    return x;
  }
}

QString RewrittenText(int kind, int raw, bool celsius) {
  const double shown = TrendDisplay::Shown(kind, raw, celsius);
  switch (kind) {
  case 1:
    return FormatPicture(shown, "#0.00");
  case 2:
    return FormatPicture(shown, "##0.0");
  case 9:
    return FormatPicture(shown, "#0.0");
  case 10:
    return FormatPicture(shown, "##0");
  case 12:
    return FormatPicture(shown, "#0.00");
  case 13:
    return FormatPicture(shown, "0.000");
  case 14:
    return FormatPicture(shown, "000.0");
  case 16:
    return FormatPicture(shown, "####0");
  case 17:
    // Decimals drop as the value grows: 5.25 stays, 12.34 becomes 12.3 and 150.4 becomes 150. The
    // limits sit just below 10 and 100 because 9.95 and up would round to the next width.
    return FormatPicture(shown, shown > 99.94 ? "##0" : shown > 9.94 ? "#0.0" : "0.00");
  case 18:
    return FormatPicture(shown, "###0");
  default:
    return FormatPicture(shown, "####0");
  }
}

} // namespace

Fill FillFor(int kind, int dataMax, int dataMin, int topRaw, int bottomRaw, bool celsius) {
  Fill fill;
  const auto format = FormatOf(kind, celsius);
  if (!format) {
    fill.refused = true;
    return fill;
  }
  const TrendPlots::Scale range = ShownRange(kind, dataMax, dataMin);
  const auto shown = [&](int raw) {
    return FormatPicture(TrendDisplay::Shown(kind, raw, celsius), format->pattern);
  };
  // Only the range labels use whole tens; the stored scale below keeps its exact value.
  if (kind == 10) {
    fill.maxText = PressureTens(range.top);
    fill.minText = PressureTens(range.bottom);
  } else {
    fill.maxText = shown(range.top);
    fill.minText = shown(range.bottom);
  }
  fill.topText = shown(topRaw);
  fill.bottomText = shown(bottomRaw);
  fill.maxLength = format->maxLength;
  return fill;
}

Entry ReadEntries(int kind, const QString& topText, const QString& bottomText, bool celsius) {
  Entry entry;
  const auto rule = RuleOf(kind, celsius);
  const auto top = DecimalEntry(topText);
  const auto bottom = DecimalEntry(bottomText);
  // Equal entries are refused too. The early returns leave the default outcome, Refused, with
  // empty texts.
  if (!rule || !top || !bottom || *bottom >= *top) return entry;
  if (*top < rule->topLow || *top > rule->topHigh || *bottom < rule->bottomLow ||
      *bottom > rule->bottomHigh)
    return entry;
  int topRaw = RoundHalfEven(ToRaw(kind, *top, celsius));
  const int bottomRaw = RoundHalfEven(ToRaw(kind, *bottom, celsius));
  // Different entries can round to one raw value: for kind 13, 7.001 and 7 both give 500, so top
  // becomes 501.
  if ((kind == 10 || kind == 12 || kind == 13) && topRaw == bottomRaw) topRaw += 1;
  // Ten raw units are one display unit here: 50.4 over 50 gives 504 and 500, and top moves to 514.
  if (kind == 18 && topRaw < bottomRaw + 10) topRaw += 10;
  entry.topRaw = topRaw;
  entry.bottomRaw = bottomRaw;
  entry.topText = RewrittenText(kind, topRaw, celsius);
  entry.bottomText = RewrittenText(kind, bottomRaw, celsius);
  // The other kinds get no such push: for kind 3, 5.4 over 5.2 rounds to 5 and 5, which is refused
  // after the rewrite.
  entry.outcome = bottomRaw >= topRaw ? Outcome::RefusedRewritten : Outcome::Accepted;
  return entry;
}

} // namespace ScaleSetup
