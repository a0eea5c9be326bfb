/*
 * Counts the digits of a typed number first and lets LeadingNumber read the text only if the count
 * is acceptable.
 */
#include "dialogs/pox/PoxEntry.h"

#include "base/Format.h"

namespace {

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsHex(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

namespace PoxEntry {

std::optional<double> Typed(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && IsBlank(text[i]))
    ++i;
  if (i + 1 < n && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
    qsizetype digits = 0;
    for (i += 2; i < n && IsHex(text[i]); ++i)
      ++digits;
    // Leading zeros count here, so &H000000001 has nine digits and is refused.
    if (digits > 8) return std::nullopt;
  } else {
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype digits = 0;
    // Leading zeros are not counted: 000000000012 has two significant digits and passes.
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
      if (digits > 0 || text[i] != u'0') ++digits;
    if (digits > 10) return std::nullopt;
  }
  return LeadingNumber(text);
}

} // namespace PoxEntry
