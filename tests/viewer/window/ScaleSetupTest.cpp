/*
 * Runs the scale entry functions over tables of cases. ReadEntries takes the typed top and bottom
 * and gives an outcome, raw values and the texts to show again; FillFor goes the other way, from
 * raw data limits and a stored scale to texts. The trend kind selects the conversion in both
 * directions, and the Celsius flag matters to the temperature kind, 9. The tests share no state,
 * so their order is free.
 */
#include "viewer/ScaleSetup.h"
#include <gtest/gtest.h>

using namespace ScaleSetup;

// Each row is one pair of typed entries. Raw units differ by kind: for kind 10 they are (mmHg +
// 30) * 3, so 120 gives 450, -30 gives 0, and -31 would fall below zero and is refused. For kind 9
// they are hundredths of a Fahrenheit degree above 32, so 100 F gives 6800 and 38 C gives 38 * 180
// = 6840.
TEST(ScaleSetup, TopBottomEntries) {
  struct Case {
    int kind;
    bool celsius;
    const char *top, *bottom;
    Outcome outcome;
    int topRaw, bottomRaw;
    // The texts are compared for Accepted and RefusedRewritten rows, the raw values for Accepted
    // rows alone; elsewhere the zeros and empty strings only fill the row.
    const char *topText, *bottomText;
  };
  const Case cases[] = {
      {1, true, "10.30", "0", Outcome::Accepted, 1030, 0, "10.30", "0.00"},
      {1, true, "10.31", "0", Outcome::Refused, 0, 0, "", ""},
      {1, true, "10.3", "10.01", Outcome::Refused, 0, 0, "", ""},
      {10, true, "120", "-30", Outcome::Accepted, 450, 0, "120", "-30"},
      {10, true, "120", "-31", Outcome::Refused, 0, 0, "", ""},
      {10, true, "351", "0", Outcome::Refused, 0, 0, "", ""},
      {13, true, "5.001", "5.000", Outcome::Accepted, 1, 0, "5.004", "5.000"},
      {18, true, "760.3", "760", Outcome::Accepted, 7613, 7600, "761", "760"},
      {9, false, "100", "31.9", Outcome::Refused, 0, 0, "", ""},
      {9, false, "100", "90", Outcome::Accepted, 6800, 5800, "100.0", "90.0"},
      {9, true, "38", "28", Outcome::Accepted, 6840, 5040, "38.0", "28.0"},
      {2, true, "0.04", "0.01", Outcome::RefusedRewritten, 0, 0, "0.0", "0.0"},
      {14, true, "100", "12.5", Outcome::Accepted, 401, 50, "100.1", "012.5"},
      {17, true, "150", "5", Outcome::Accepted, 15000, 500, "150", "5.00"},
      {17, true, "50", "0", Outcome::Accepted, 5000, 0, "50.0", "0.00"},
      {12, true, "0.01", "0", Outcome::Accepted, 1, 0, "0.02", "0.00"}, // equal raws: top + 1
      {16, true, "1000", "0", Outcome::Accepted, 1800, 0, "1000", "0"},
      {4, true, "300", "20", Outcome::Accepted, 300, 20, "300", "20"},
      {4, true, "32001", "0", Outcome::Refused, 0, 0, "", ""},
      {4, true, "20", "20", Outcome::Refused, 0, 0, "", ""}, // bottom >= top
      {4, true, "abc", "0", Outcome::Refused, 0, 0, "", ""}, // not a number
      {4, true, "300", "", Outcome::Refused, 0, 0, "", ""},  // empty entry
  };
  for (const Case& c : cases) {
    const Entry e =
        ReadEntries(c.kind, QString::fromLatin1(c.top), QString::fromLatin1(c.bottom), c.celsius);
    const std::string what = std::to_string(c.kind) + " " + c.top + "/" + c.bottom;
    // A wrong outcome ends the whole test here, since the fields below have a meaning only under
    // the expected outcome.
    ASSERT_EQ(e.outcome, c.outcome) << what;
    if (c.outcome == Outcome::Refused) continue;
    EXPECT_EQ(e.topText, QString::fromLatin1(c.topText)) << what;
    EXPECT_EQ(e.bottomText, QString::fromLatin1(c.bottomText)) << what;
    // RefusedRewritten changes the shown texts but gives no scale to store: 0.04 over 0.01 for
    // kind 2 comes back as 0.0 over 0.0.
    if (c.outcome == Outcome::Accepted) {
      EXPECT_EQ(e.topRaw, c.topRaw) << what;
      EXPECT_EQ(e.bottomRaw, c.bottomRaw) << what;
    }
  }
}

// The data limits are widened before they become text, while the stored scale is converted as it
// is. For kind 1, 742 and 596 go outwards to 750 and 590, shown as 7.50 and 5.90; kind 4 gets one
// unit on either side; kind 9 gets no margin.
TEST(ScaleSetup, FillShowsRangeAndStoredScale) {
  struct Case {
    int kind;
    bool celsius;
    int dataMax, dataMin, topRaw, bottomRaw;
    const char *maxText, *minText, *topText, *bottomText;
    // The length depends on the unit as well as the kind: the same temperatures expect 4 in
    // Celsius and 5 in Fahrenheit.
    int maxLength;
  };
  const Case cases[] = {
      // blood pressure: the range in whole tens of mmHg, rounded down (430 -> 110)
      {10, true, 400, 200, 630, 0, "110", "20", "180", "-30", 3},
      {1, true, 742, 596, 1000, 0, "7.50", "5.90", "10.00", "0.00", 5},
      {4, true, 300, 200, 600, 0, "301", "199", "600", "0", 3},
      {4, true, 0, 600, 600, 0, "1", "0", "600", "0", 3}, // seeds only: 0..1
      {9, true, 6840, 5040, 6120, 4500, "38.00", "28.00", "34.00", "25.00", 4},
      {9, false, 6840, 5040, 6120, 4500, "100.40", "82.40", "93.20", "77.00", 5},
      {16, true, 1800, 360, 2000, 0, "1001", "199", "1111", "0", 4},
      {18, true, 7612, 7588, 7700, 0, "762", "758", "770", "0", 5},
  };
  for (const Case& c : cases) {
    const Fill f = FillFor(c.kind, c.dataMax, c.dataMin, c.topRaw, c.bottomRaw, c.celsius);
    const std::string what = "kind " + std::to_string(c.kind);
    ASSERT_FALSE(f.refused) << what;
    EXPECT_EQ(f.maxText, QString::fromLatin1(c.maxText)) << what;
    EXPECT_EQ(f.minText, QString::fromLatin1(c.minText)) << what;
    EXPECT_EQ(f.topText, QString::fromLatin1(c.topText)) << what;
    EXPECT_EQ(f.bottomText, QString::fromLatin1(c.bottomText)) << what;
    EXPECT_EQ(f.maxLength, c.maxLength) << what;
  }
}

// The numbers passed here form a valid range, 10 over 0 or 6 over 0, so the kind alone causes the
// refusal.
TEST(ScaleSetup, TimeFlagAndEventTrendsAreRefused) {
  for (int kind : {0, 8, 15})
    EXPECT_TRUE(FillFor(kind, 10, 0, 10, 0, true).refused) << kind;
  EXPECT_EQ(ReadEntries(8, "6", "0", true).outcome, Outcome::Refused);
}
