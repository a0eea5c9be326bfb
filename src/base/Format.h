#pragma once
// Number formats and conversions the forms share: picture strings, rounding, typed-text
// reading and the sign-position text form of numbers.
#include <QByteArray>
#include <QString>
#include <cstdint>

// Formats value by a picture string: '0' a digit always shown, '#' a digit shown only when
// significant, '.' the decimal point. The value is rounded to the pattern's decimals (a half
// away from zero), integer digits beyond the pattern are shown, a pattern of only '#' shows
// nothing for 0, there is never a "-0" and the decimal separator is always '.'. Characters
// other than '0', '#' and '.' are copied as they stand.
QString FormatPicture(double value, const char* pattern);
QString FormatPicture(double value, const QString& pattern);

// Nearest whole number, an exact half going to the even neighbour (170.5 -> 170, 2.5 -> 2,
// 3.5 -> 4). Values beyond the 32-bit range saturate; NaN gives 0.
int32_t RoundHalfEven(double value);

// a \ b: integer division truncating toward zero. Division by 0 gives 0 (never a trap), and
// the one overflowing quotient (minimum / -1) saturates.
int64_t IntDiv(int64_t a, int64_t b);

// The leading number of a typed text: optional blanks, an optional sign, digits, optionally
// "." and digits ("." is always the decimal point). "&H" followed by hexadecimal digits reads
// as hexadecimal: up to 4 digits a signed 16-bit value ("&HFFFF" = -1), 5 to 8 digits a
// signed 32-bit value. A text that does not begin with a number reads 0.
double LeadingNumber(const QString& text);
double LeadingNumber(const QByteArray& text);

// A number as text with a leading blank in the sign position when it is not negative
// (5 -> " 5", -5 -> "-5", 2.5 -> " 2.5"). Whole values have no decimal point.
QString SignedText(double value);
QString SignedText(int64_t value);
inline QString SignedText(int value) {
  return SignedText(static_cast<int64_t>(value));
}
