#include "base/Format.h"
QString FormatPicture(double, const char*) {
  return {};
}
QString FormatPicture(double value, const QString& pattern) {
  return FormatPicture(value, pattern.toLatin1().constData());
}
int32_t RoundHalfEven(double) {
  return 0;
}
int64_t IntDiv(int64_t, int64_t) {
  return 0;
}
double LeadingNumber(const QString&) {
  return 0;
}
double LeadingNumber(const QByteArray&) {
  return 0;
}
QString SignedText(double) {
  return {};
}
QString SignedText(int64_t) {
  return {};
}
