/*
 * Checks the trend catalogue's kinds, names, units and seed ranges against tables written out
 * here, and the text form of flag values. The lookups take a plain trend number and need no
 * segment loaded. Numbers outside 0 to 75 are asked for as well.
 */
#include "viewer/Catalogue.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

TEST(Catalogue, KindsByTheKindTable) {
  // The kind table lists the trends of every kind; together they are all 76.
  const std::map<int, std::set<int>> kinds = {
      {0, {0}},
      {1, {3, 4, 36, 37}},
      {2, {38}},
      {3, {54, 70}},
      {4, {5, 7, 16, 21, 26, 39, 44, 46, 48, 52, 65}},
      {5, {6, 8, 17, 22, 27, 40, 45, 47, 53}},
      {6, {35, 55, 56, 62}},
      {7, {1, 10, 12, 43, 63, 68, 69, 71, 72, 73, 75}},
      {8, {9, 28, 34, 42, 49, 66, 67, 74}},
      {9, {2, 30, 31, 32, 33, 57}},
      {10, {13, 14, 15, 18, 19, 20, 23, 24, 25}},
      {11, {51}},
      {12, {58}},
      {13, {59, 60}},
      {14, {61}},
      {15, {64}},
      {16, {11, 29}},
      {17, {50}},
      {18, {41}},
  };
  // A trend listed under two kinds would fail one comparison, so a full count also proves that
  // none is left out.
  int count = 0;
  for (const auto& [kind, trends] : kinds)
    for (int k : trends) {
      EXPECT_EQ(TrendKinds(k), kind) << "trend " << k;
      ++count;
    }
  EXPECT_EQ(count, TrendCount);
}

TEST(Catalogue, NamesUnitsAndSeeds) {
  EXPECT_EQ(TrendNames(0), "Time");
  EXPECT_EQ(TrendUnits(0), "Seconds");
  EXPECT_EQ(TrendNames(42), "Capno / Vent");
  EXPECT_EQ(TrendNames(67), "Brisel");
  EXPECT_EQ(TrendUnits(67), "Flags");
  EXPECT_EQ(TrendUnits(1), "Rev");
  EXPECT_EQ(TrendUnits(51), "% Sat");
  EXPECT_EQ(TrendUnits(48), "");
  EXPECT_EQ(TrendUnits(64), "");
  for (int k : TemperatureTrends) {
    // The literal is split because a hex escape runs on: "\xB0C" would take the C as a third
    // digit.
    EXPECT_EQ(TrendUnits(k), QByteArray("\xB0"
                                        "C"))
        << k;
    EXPECT_EQ(TrendKinds(k), KindTemperature);
  }
  EXPECT_EQ(TrendUnitText(2), QString::fromUtf8("\u00B0C"));
  EXPECT_EQ(TemperatureUnit(false), QByteArray("\xB0"
                                               "F"));
  const auto& c = TrendCatalogue();
  // A maximum seeded below the minimum lets the first valid sample set both ends.
  EXPECT_EQ(c[5].SeedMax, 0);
  EXPECT_EQ(c[5].SeedMin, 600);
  EXPECT_EQ(c[41].SeedMax, 7600);
  EXPECT_EQ(c[63].SeedMax, 6);
  EXPECT_EQ(c[70].SeedMax, 3);
  // One past the last trend and one before the first give empty text.
  EXPECT_EQ(TrendNames(76), "");
  EXPECT_EQ(TrendNames(-1), "");
}

TEST(FlagText, SevenBitsInQuotes) {
  // Only the low seven bits count: 0x85 loses bit 7 and reads as 5.
  const std::pair<int, const char*> cases[] = {
      {0, "\"000 0000\""},  {5, "\"000 0101\""}, {127, "\"111 1111\""}, {0x85, "\"000 0101\""},
      {64, "\"100 0000\""}, {8, "\"000 1000\""}, {-1, "\"111 1111\""}};
  for (const auto& [v, text] : cases)
    EXPECT_EQ(FlagText(v), QByteArray(text)) << v;
}
