#include "base/CodePage.h"
#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b)
    all.append(static_cast<char>(b));
  const QString text = Cp1252ToText(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(TextToCp1252(text), all);
}

TEST(CodePage, HighCharacters) {
  EXPECT_EQ(Cp1252ToChar(0x80), QChar(0x20AC)); // euro sign
  EXPECT_EQ(Cp1252ToChar(0x99), QChar(0x2122)); // trade mark
  EXPECT_EQ(Cp1252ToChar(176), QChar(0x00B0));  // degree sign
  EXPECT_EQ(Cp1252ToChar(0xE9), QChar(0x00E9));
  EXPECT_EQ(TextToCp1252(QString::fromUtf8("\xC2\xB0"
                                           "C")),
            QByteArray("\xB0"
                       "C"));
  EXPECT_EQ(TextToCp1252(QString::fromUtf8("\xE2\x80\x94")), QByteArray("\x97"));
}

TEST(CodePage, WhatItCannotHoldBecomesQuestionMark) {
  // Greek alpha, a character outside the basic plane (one '?', not two), a C1 control that
  // the code page uses for a printable character.
  EXPECT_EQ(TextToCp1252(QString::fromUtf8("a\xCE\xB1"
                                           "b")),
            QByteArray("a?b"));
  EXPECT_EQ(TextToCp1252(QString::fromUtf8("\xF0\x9F\x98\x80!")), QByteArray("?!"));
  EXPECT_EQ(TextToCp1252(QString(QChar(0x0080))), QByteArray("?"));
  EXPECT_EQ(CharToCp1252(QChar(0x4E2D)), '?');
}

} // namespace
