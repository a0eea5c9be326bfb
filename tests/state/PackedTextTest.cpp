// Texts packed four 8-bit characters to a 32-bit setting.
#include "state/PackedText.h"
#include "state/Settings.h"

#include <gtest/gtest.h>

namespace {

// The first character goes into the lowest byte, so "User" has 0x55 for U at the bottom and 0x72
// for r at the top. Missing characters leave zero bytes.
TEST(PackedText, PackChars4) {
  const std::pair<QByteArray, std::int32_t> cases[] = {
      {"User", 0x72657355},
      {"cnts", 0x73746E63},
      {"R", 82},
      {"", 0},
      {"abcdef", 0x64636261}, // characters after the fourth are ignored
      {QByteArray("ab\0d", 4), 0x64006261},
      {"abc\xE9", static_cast<std::int32_t>(0xE9636261u)}, // bit 31 set: negative
  };
  for (const auto& [text, packed] : cases)
    EXPECT_EQ(PackChars4(text), packed) << text.data();
}

// The first word's characters come before the second's, each read from the low byte up.
TEST(PackedText, UnpackChars) {
  struct Case {
    std::int32_t first, second;
    QByteArray text;
  };
  const Case cases[] = {
      {0x72657355, 82, "UserR"},
      {0, 0, ""},
      {0x00410042, 0, "BA"}, // a zero byte is skipped, it does not end the text
      {0, 0x43, "C"},
      {static_cast<std::int32_t>(0xE9636261u), 0, "abc\xE9"},
      {0x64636261, 0x68676665, "abcdefgh"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnpackChars(c.first, c.second), c.text);
}

TEST(PackedText, SetupName) {
  // Six words hold 24 characters. The 15 of the first name fill three words and three bytes of the
  // fourth.
  Settings s;
  PackSetupName("Factory Default", s);
  EXPECT_EQ(s.SetupNameWord1, 0x74636146);
  EXPECT_EQ(s.SetupNameWord2, 0x2079726F);
  EXPECT_EQ(s.SetupNameWord3, 0x61666544);
  EXPECT_EQ(s.SetupNameWord4, 0x746C75);
  EXPECT_EQ(s.SetupNameWord5, 0);
  EXPECT_EQ(s.SetupNameWord6, 0);
  EXPECT_EQ(UnpackSetupName(s), QByteArray("Factory Default"));
  // Thirty characters are cut to the 24 that fit.
  PackSetupName("123456789012345678901234567890", s);
  EXPECT_EQ(UnpackSetupName(s), QByteArray("123456789012345678901234"));
  PackSetupName("", s);
  EXPECT_EQ(s.SetupNameWord1, 0);
  EXPECT_EQ(UnpackSetupName(s), QByteArray());
}

TEST(PackedText, SetPackedText) {
  QByteArray stored = "User";
  std::int32_t first = 0x72657355, second = 0;
  // An unchanged text returns false and leaves both words alone.
  EXPECT_FALSE(SetPackedText("User", stored, first, second)); // the caller beeps
  EXPECT_EQ(first, 0x72657355);
  EXPECT_EQ(second, 0);

  // Case counts: "user" is a new text.
  EXPECT_TRUE(SetPackedText("user", stored, first, second));
  EXPECT_EQ(first, 0x72657375);

  // The stored text keeps all ten characters, while the two words take just the first eight.
  EXPECT_TRUE(SetPackedText("Pressure12", stored, first, second));
  EXPECT_EQ(stored, QByteArray("Pressure12"));
  EXPECT_EQ(first, PackChars4("Pres"));
  EXPECT_EQ(second, PackChars4("sure"));
  EXPECT_EQ(UnpackChars(first, second), QByteArray("Pressure"));

  // Clearing the text counts as a change and zeroes both words, so nothing of the longer text
  // remains.
  EXPECT_TRUE(SetPackedText("", stored, first, second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

} // namespace
