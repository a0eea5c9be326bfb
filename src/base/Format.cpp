/*
 * Number and text conversions that keep no state between calls. A picture format works on decimal
 * digits held as text: ToDecimal splits the value into digits and a point position, RoundDecimal
 * rounds that string by hand, and FormatPicture then pads or trims the two halves to the pattern
 * and puts the sign back. Reading goes the other way: LeadingNumber gathers the leading characters
 * that form a number and converts only those. Out-of-range and undefined cases are settled before
 * any cast or division.
 */
#include "base/Format.h"
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// |value| as decimal digits with the position of the decimal point: value = 0.digits x
// 10^point. Fifteen significant digits, as a double holds reliably, so 2.675 is 2.675 and
// not 2.67499999...
struct Decimal {
  std::string digits;
  int point = 0;
};

// The sign is dropped here; FormatPicture adds it again. 2.675 prints as "2.67500000000000e+00",
// which gives the digits 267500000000000 and point 1. Copying only digits skips whatever decimal
// separator the C locale prints.
Decimal ToDecimal(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  Decimal d;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  const int exp = *p == 'e' ? std::atoi(p + 1) : 0;
  d.point = exp + 1;
  return d;
}

// Rounds to `decimals` places, a half away from zero; returns the integer digits (no leading
// zeros, empty for 0) and exactly `decimals` fraction digits.
void RoundDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart) {
  // Digit at index i has weight 10^(point - 1 - i); keep indexes < point + decimals.
  const int keep = d.point + decimals;
  std::string kept;
  if (keep > 0) {
    kept = d.digits.substr(0, static_cast<size_t>(keep));
    while (static_cast<int>(kept.size()) < keep)
      kept.push_back('0');
  }
  // keep may be 0 and still round up: 0.06 to one decimal keeps nothing, but its first digit 6
  // makes the last place 1. A negative keep means the value is below a tenth of the last place, so
  // it becomes 0.
  const bool roundUp = keep >= 0 && keep < static_cast<int>(d.digits.size()) &&
                       d.digits[static_cast<size_t>(keep)] >= '5';
  // kept holds the digits of value x 10^decimals, as a whole number.
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[static_cast<size_t>(i)] == '9') {
        kept[static_cast<size_t>(i)] = '0';
      } else {
        ++kept[static_cast<size_t>(i)];
        break;
      }
    }
    // The carry ran past the first digit: 9.99 to one decimal goes from "99" to "00" to "100",
    // that is 10.0.
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  // 0.05 to two decimals keeps only "5" and needs "05"; without the zeros the split below would
  // start before the string.
  while (static_cast<int>(kept.size()) < decimals)
    kept.insert(kept.begin(), '0');
  intPart = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
  fracPart = kept.substr(kept.size() - static_cast<size_t>(decimals));
  const size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

bool IsPlace(char c) {
  return c == '0' || c == '#';
}

} // namespace

QString FormatPicture(double value, const char* pattern) {
  if (!pattern || std::isnan(value)) return {};
  const std::string pat(pattern);
  const size_t first = pat.find_first_of("0#.");
  if (first == std::string::npos) return QString::fromLatin1(pattern);
  const size_t last = pat.find_last_of("0#.");
  const std::string prefix = pat.substr(0, first), suffix = pat.substr(last + 1);
  const std::string body = pat.substr(first, last - first + 1);

  const size_t dot = body.find('.');
  const std::string intPat = body.substr(0, dot);
  const std::string fracPat = dot == std::string::npos ? std::string() : body.substr(dot + 1);
  // Integer digits always shown: from the first '0' to the point.
  int minInt = 0;
  {
    // "##0.0" asks for at least one integer digit, "0##" for three.
    const size_t z = intPat.find('0');
    if (z != std::string::npos)
      for (size_t i = z; i < intPat.size(); ++i)
        minInt += IsPlace(intPat[i]) ? 1 : 0;
  }
  int maxFrac = 0, minFrac = 0;
  // The last '0' sets the minimum, so a '#' before it is shown too: "0.0#" gives one to two
  // decimals, "0.#0" exactly two.
  for (size_t i = 0; i < fracPat.size(); ++i) {
    if (!IsPlace(fracPat[i])) continue;
    ++maxFrac;
    if (fracPat[i] == '0') minFrac = maxFrac;
  }

  std::string intDigits, fracDigits;
  if (std::isinf(value)) {
    intDigits = "Infinity";
  } else {
    RoundDecimal(ToDecimal(value), maxFrac, intDigits, fracDigits);
  }
  // Tested on the rounded digits and before the padding adds zeros, so that -0.04 under "0.0"
  // comes out as "0.0" with no minus.
  const bool zero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
  while (static_cast<int>(intDigits.size()) < minInt)
    intDigits.insert(intDigits.begin(), '0');
  while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0')
    fracDigits.pop_back();

  std::string out = prefix;
  if (value < 0 && !zero) out += '-';
  out += intDigits;
  // The point stays even when every fraction digit was trimmed: 3 under "0.##" is "3.".
  if (dot != std::string::npos) out += '.' + fracDigits;
  out += suffix;
  return QString::fromLatin1(out.c_str());
}

QString FormatPicture(double value, const QString& pattern) {
  return FormatPicture(value, pattern.toLatin1().constData());
}

int32_t RoundHalfEven(double value) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it and for
  // values outside the range.
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value); // the default rounding mode: half to even
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

int64_t IntDiv(int64_t a, int64_t b) {
  if (b == 0) return 0;
  if (b == -1 && a == std::numeric_limits<int64_t>::min())
    return std::numeric_limits<int64_t>::max();
  return a / b; // C++ division truncates toward zero
}

namespace {

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

} // namespace

double LeadingNumber(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && IsBlank(text[i].unicode()))
    ++i;
  if (i + 1 < n && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
    i += 2;
    uint64_t v = 0;
    int digits = 0;
    for (; i < n && HexValue(text[i].unicode()) >= 0; ++i, ++digits)
      v = (v << 4) | static_cast<uint64_t>(HexValue(text[i].unicode()));
    if (digits == 0 || digits > 8) return 0; // more does not fit any setting
    // The number of digits typed, not the value, picks the width: "&HFFFF" is -1, but "&H0FFFF"
    // has five digits and is 65535.
    if (digits <= 4) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  QString clean;
  if (i < n && (text[i] == '+' || text[i] == '-')) clean += text[i++];
  bool any = false;
  // isDigit also accepts digits of other scripts, hence the ASCII limit. Reading stops at the
  // first other character, so an exponent is not read: "1e5" gives 1.
  for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i, any = true)
    clean += text[i];
  if (i < n && text[i] == '.') {
    clean += '.';
    for (++i; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i, any = true)
      clean += text[i];
  }
  // A lone sign or point has no digit and reads 0, while ".5" and "5." both count as numbers.
  if (!any) return 0;
  if (clean.endsWith('.')) clean.chop(1);
  bool ok = false;
  const double v = clean.toDouble(&ok); // always '.' as the point, whatever the locale
  return ok ? v : 0;
}

double LeadingNumber(const QByteArray& text) {
  return LeadingNumber(QString::fromLatin1(text));
}

QString SignedText(int64_t value) {
  return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString SignedText(double value) {
  if (std::isnan(value)) return QStringLiteral(" NaN");
  // Below this limit a double holds whole numbers exactly and the cast fits. Larger values and
  // infinities take the general form with 15 significant digits; -0.0 becomes " 0".
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
    return SignedText(static_cast<int64_t>(value));
  QString s = QString::number(std::fabs(value), 'g', 15);
  return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + s;
}
