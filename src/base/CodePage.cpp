#include "base/CodePage.h"
#include <QList>

namespace {
// Bytes 0x80..0x9F; the rest of the code page is the same as Latin-1. The five unassigned
// bytes keep their own value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int ToByte(uint u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return '?';
}
} // namespace

QChar Cp1252ToChar(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return QChar(kHigh[byte - 0x80]);
  return QChar(static_cast<char16_t>(byte));
}

QString Cp1252ToText(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes)
    out += Cp1252ToChar(static_cast<unsigned char>(c));
  return out;
}

char CharToCp1252(QChar c) {
  return static_cast<char>(ToByte(c.unicode()));
}

QByteArray TextToCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  // By code point, so a character outside the basic plane is one '?', not two.
  for (uint u : text.toUcs4())
    out += static_cast<char>(ToByte(u));
  return out;
}
