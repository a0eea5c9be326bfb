/*
 * Pins down the number formatting, rounding and parsing helpers, together with the colour and
 * twips conversions, mostly by tables of input and expected result. The cases concentrate on the
 * edges: ties, signs, overflow, empty text and malformed numbers. Two different rounding rules are
 * held apart here: FormatPicture takes ties away from zero, RoundHalfEven to the even neighbour.
 * The tests share no state and can run in any order.
 */
#include "base/Format.h"
#include "base/Colour.h"
#include "base/Twips.h"
#include <gtest/gtest.h>

namespace {

struct PictureCase {
  double value;
  const char* pattern;
  const char* expected;
};

// A 0 place always shows a digit, while a # place stays empty when it has none to show, so 0 with
// "###" gives no text at all. A value that rounds to zero loses its minus sign: -0.04 gives "0.0"
// but -0.05 gives "-0.1". More digits than places are kept, not cut off.
TEST(FormatPicture, Table) {
  const PictureCase cases[] = {
      {0, "##0", "0"},
      {0, "###", ""},
      {0, "#", ""},
      {0.4, "###", ""},
      {-0.4, "###", ""},
      {0.05, "#0.0", "0.1"},
      {-0.04, "#0.0", "0.0"},
      {-0.05, "#0.0", "-0.1"},
      {1234.5, "##0", "1235"},
      {-2.5, "#0", "-3"},
      {2.5, "#0", "3"},
      {12345, "##0", "12345"},
      {3.14159, "#0.00", "3.14"},
      {3.1, "#0.00", "3.10"},
      {12.4, "####0", "12"},
      {5.25, "0.000", "5.250"},
      {7, "0", "7"},
      {0.5, "0", "1"},
      {-7, "0", "-7"},
      {37.25, "##0.00", "37.25"},
      {104, "##0.00", "104.00"},
      {2.675, "0.00", "2.68"}, // the decimal value, not its binary neighbour
      {1.005, "0.00", "1.01"},
      {99.96, "#0.0", "100.0"},
      {9.995, "0.00", "10.00"},
      {0.5, "#.00", ".50"},
      {1.5, "##0.0#", "1.5"},
      {1.25, "##0.0#", "1.25"},
      {1.2549, "##0.0#", "1.25"},
      {123456789012.0, "###0", "123456789012"},
      {1e-9, "0.00", "0.00"},
      {-1e-9, "0.00", "0.00"},
      {5.0, "00", "05"},
      {750.0 / 100, "#0.00", "7.50"},
      {401 * 0.24952, "##0", "100"},
      {401 * 0.24952, "##0.0", "100.1"},
      {6840.0 / 180, "##0.0", "38.0"},
      {6840.0 / 100 + 32, "##0.0", "100.4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPicture(c.value, c.pattern), QString::fromLatin1(c.expected))
        << c.value << " with " << c.pattern;
}

// The 1 in "T1" is plain text, not a place, and unused # places leave no padding.
TEST(FormatPicture, CopiesTextAroundThePlaces) {
  EXPECT_EQ(FormatPicture(5, " T1 ##0"), " T1 5");
  EXPECT_EQ(FormatPicture(37.5, "##0.0 C"), "37.5 C");
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the 32-bit range
// stop at its ends.
TEST(RoundHalfEven, Table) {
  const struct {
    double in;
    int32_t out;
  } cases[] = {{170.5, 170},      {2.5, 2},           {3.5, 4},    {-2.5, -2},  {-3.5, -4},
               {0.5, 0},          {1.5, 2},           {2.4999, 2}, {2.5001, 3}, {-0.4, 0},
               {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(IntDiv, TruncatesTowardZero) {
  EXPECT_EQ(IntDiv(7, 2), 3);
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntDiv(7, -2), -3);
  EXPECT_EQ(IntDiv(-7, -2), 3);
  EXPECT_EQ(IntDiv(1733, 867), 1);
  // Division by zero yields 0. The quotient of INT64_MIN and -1 does not fit in 64 bits, so the
  // largest value stands in for it.
  EXPECT_EQ(IntDiv(5, 0), 0);
  EXPECT_EQ(IntDiv(INT64_MIN, -1), INT64_MAX);
  // (ms x 18 + 9) \ 10 of the period conversion
  EXPECT_EQ(IntDiv(100 * 18 + 9, 10), 180);
}

// Reading stops at the first character that cannot continue the number, and text without a number
// gives 0. Hex is signed by size: &HFFFF is the 16-bit -1, &H10000 is 65536, &HFFFFFFFF is the
// 32-bit -1, and nine digits give 0.
TEST(LeadingNumber, Table) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" -12.5abc", -12.5},
      {"+3", 3},
      {"&H7FFF", 32767},
      {"&HFFFF", -1},
      {"&hff", 255},
      {"&H8000", -32768},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H123456789", 0},
      {"&H", 0},
      {"&HZ", 0},
      {"abc", 0},
      {"", 0},
      {"   ", 0},
      {".5", 0.5},
      {"5.", 5},
      {"-.25x", -0.25},
      {"1.2.3", 1.2},
      {"\t42", 42},
      {"-", 0},
      {"+-3", 0},
      {"12 34", 12},
      {"007", 7},
      {"37,5", 37},
  };
  for (const auto& c : cases) {
    // Both overloads, for QString and QByteArray, must agree on each row.
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_DOUBLE_EQ(LeadingNumber(QByteArray(c.text)), c.value) << c.text;
  }
}

// The blank takes the place of the minus sign.
TEST(SignedText, LeadingBlankWhenNotNegative) {
  EXPECT_EQ(SignedText(5), " 5");
  EXPECT_EQ(SignedText(-5), "-5");
  EXPECT_EQ(SignedText(0), " 0");
  EXPECT_EQ(SignedText(int64_t{-9999}), "-9999");
  EXPECT_EQ(SignedText(2.5), " 2.5");
  EXPECT_EQ(SignedText(-0.25), "-0.25");
  EXPECT_EQ(SignedText(170.0), " 170");
}

// Red sits in the low byte and blue in the high one, so 0x80FFFF has blue 0x80. ARGB swaps the two
// and adds full alpha, which the way back drops.
TEST(Colour, BgrLayout) {
  EXPECT_EQ(MakeBgr(255, 0, 0), 0x0000FFu);
  EXPECT_EQ(MakeBgr(0, 255, 0), 0x00FF00u);
  EXPECT_EQ(MakeBgr(0x41, 0x87, 0xCB), 0xCB8741u);
  EXPECT_EQ(BgrRed(0x80FFFF), 0xFF);
  EXPECT_EQ(BgrBlue(0x80FFFF), 0x80);
  EXPECT_EQ(BgrToArgb(0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(ArgbToBgr(BgrToArgb(0x123456)), 0x123456u);
}

// Pixels are rounded to the nearest: 7 / 15 is below a half and gives 0, 8 / 15 is above and gives
// 1.
TEST(Twips, FifteenToThePixel) {
  EXPECT_EQ(TwipsToPixels(15015), 1001);
  EXPECT_EQ(TwipsToPixels(13065), 871);
  EXPECT_EQ(TwipsToPixels(7), 0);
  EXPECT_EQ(TwipsToPixels(8), 1);
  EXPECT_EQ(TwipsToPixels(-8), -1);
  EXPECT_EQ(PixelsToTwips(900), 13500);
  EXPECT_EQ(TwipsRect(1650, 75, 13065, 915), QRect(110, 5, 871, 61));
}

} // namespace
