// The gate model as the dialogs use it: the sources' table, the boxes' rules with the packets
// an accepted entry leaves behind, and the simple dialog's mask rule.
#include "gating/GateModel.h"
#include "tests/gating/GatingRig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Gating;
using GatingTest::Slot;

// Gives each test a new state with the factory setup, so packets and masks start from known
// values.
class GateModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    GatingTest::ApplyFactorySetup(state);
    state.settings.SendMonitorAddress = true;
  }
  MonitorState state;
};

// A millisecond is 1.8 counts, and both directions round: 1 ms is 1.8, so 2 counts, and 3 counts
// are 1.67 ms, so 2. A round trip need not return the same count, since 2 ms makes 4.
TEST(GateModel, ConversionsAndComplement) {
  struct Case {
    std::int32_t ms, counts;
  };
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{15, 27}, Case{2000, 3600}, Case{4000, 7200}})
    EXPECT_EQ(MsToCounts(c.ms), c.counts) << c.ms;
  for (const Case c : {Case{15, 27}, Case{1, 2}, Case{2, 3}, Case{0, 0}, Case{2000, 3600}})
    EXPECT_EQ(CountsToMs(c.counts), c.ms) << c.counts;
  // Each byte is inverted within its low seven bits, as by an exclusive or with 0x7F7F: 0x0100
  // gives 0x7E7F and 0x0004 gives 0x7F7B. The sources' bits leave out 128, so a mask fits those
  // seven-bit bytes.
  EXPECT_EQ(Complement(256), 0x7E7F);
  EXPECT_EQ(Complement(4), 0x7F7B);
}

TEST(GateModel, SourcesTable) {
  // Advanced row order, one bit each, all twelve mask bits distinct.
  const int bits[] = {256, 1, 2, 4, 1024, 512, 4096, 2048, 8, 16, 32, 64};
  // Twelve rows must leave twelve different values here; two sources sharing a bit would make the
  // set smaller.
  std::set<int> seen;
  for (int r = 0; r < kAdvancedRows; ++r) {
    EXPECT_EQ(AdvancedRowBit(r), bits[r]) << r;
    // The source's own row number must lead back to the row it was found by.
    EXPECT_EQ(AdvancedRowSource(r)->advancedRow, r);
    seen.insert(AdvancedRowBit(r));
  }
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(AdvancedRowBit(kNoneRow), 0);
  // The simple rows: 1 and 2 have no source.
  const int simple[] = {256, 0, 0, 4, 1024, 512, 64, 2048, 8, 16, 32};
  // The row numbers of the two dialogs are not interchangeable: bit 64 is row 6 here but row 11 in
  // the advanced one, and 4096 has no simple row.
  for (int r = 0; r < kSimpleRows; ++r)
    EXPECT_EQ(SimpleRowBit(r), simple[r]) << r;
  EXPECT_EQ(SimpleRowSource(1), nullptr);
  // Row 11 is one past the last simple row and also yields no source.
  EXPECT_EQ(SimpleRowSource(11), nullptr);
  // Invert settings: none for the ECG and the ECG window; the commands that carry them.
  EXPECT_EQ(AdvancedRowSource(0)->invert, nullptr);
  EXPECT_EQ(AdvancedRowSource(6)->invert, nullptr);
  EXPECT_EQ(AdvancedRowSource(1)->invertCommand, 0xC9);
  EXPECT_EQ(AdvancedRowSource(5)->invert, &Settings::GateInvertFOAux);
  EXPECT_EQ(AdvancedRowSource(8)->invertCommand, 0xC1);
  EXPECT_EQ(AdvancedRowSource(11)->invertCommand, 0xF2);
}

// A rule ties a box number to the setting it edits, the range allowed, the unit it is stored in
// and the command to rebuild. Times are limited in milliseconds as typed, before any conversion to
// counts, so 4000 is the limit for Millis and Counts boxes alike.
TEST(GateModel, BoxRules) {
  struct Case {
    int box;
    bool advanced;
    // A pointer to member, so one rule can serve whichever state it is applied to.
    std::int16_t Settings::*setting;
    std::int32_t minimum, maximum;
    TimeUnit unit;
    std::uint8_t command;
  };
  using S = Settings;
  const Case cases[] = {
      {0, false, &S::GateDelayECG, 0, 2000, TimeUnit::Counts, 0x92},
      {10, false, &S::GateWidthECG, 1, 2000, TimeUnit::Counts, 0x92},
      {3, false, &S::GateDelayBP3, 0, 2000, TimeUnit::Counts, 0xCA},
      {13, false, &S::GateWidthBP3, 2, 2000, TimeUnit::Counts, 0xCB},
      {1, false, &S::GateDelayPOX, 0, 2000, TimeUnit::Counts, 0xDE},
      {2, false, &S::GateWidthPOX, 0, 2000, TimeUnit::Counts, 0xDF},
      {4, false, &S::GateDelayAux, 0, 4000, TimeUnit::Millis, 0x94},
      {15, false, &S::GateWidthAux, 0, 4000, TimeUnit::Millis, 0x94},
      {7, false, &S::GateDelayZilra, 0, 4000, TimeUnit::Counts, 0x93},
      {17, false, &S::GateWidthZilra, 0, 4000, TimeUnit::Counts, 0x93},
      {8, false, &S::GateDelayResp, 0, 4000, TimeUnit::Counts, 0xC2},
      {18, false, &S::GateWidthResp, 0, 4000, TimeUnit::Counts, 0xC3},
      {9, false, &S::GateDelayUserResp, 0, 4000, TimeUnit::Counts, 0xC5},
      {19, false, &S::GateWidthUserResp, 0, 4000, TimeUnit::Counts, 0xC6},
      {6, false, &S::GateDelayCapno, 0, 4000, TimeUnit::Counts, 0xF3},
      {16, false, &S::GateWidthCapno, 0, 4000, TimeUnit::Counts, 0xF4},
      {11, true, &S::GateWidthBP1, 2, 2000, TimeUnit::Counts, 0xE4},
      {22, true, &S::GateEndBP2, 0, 2000, TimeUnit::Counts, 0xEA},
      {33, true, &S::GateEndPOX, 0, 2000, TimeUnit::Counts, 0xE0},
      {25, true, &S::GateEndAux, 0, 4000, TimeUnit::Millis, 0x94},
      {27, true, &S::GateEndZilra, 0, 4000, TimeUnit::Counts, 0x93},
      {36, true, &S::GateEndCapno, 0, 4000, TimeUnit::Counts, 0xF5},
      {30, true, &S::GateCount, 1, 127, TimeUnit::Plain, 0x97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + (c.advanced ? " advanced" : " simple"));
    const auto rule = c.advanced ? AdvancedBoxRule(c.box) : SimpleBoxRule(c.box);
    // The rule is read through the optional below, so a box without one must end the test here.
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->setting, c.setting);
    EXPECT_EQ(rule->minimum, c.minimum);
    EXPECT_EQ(rule->maximum, c.maximum);
    EXPECT_EQ(rule->unit, c.unit);
    EXPECT_EQ(rule->command, c.command);
  }
  // Hidden and unknown boxes hold nothing.
  for (int box : {6, 16, 20, 26, 37})
    EXPECT_FALSE(AdvancedBoxRule(box).has_value()) << box;
  for (int box : {11, 12, 20, 21})
    EXPECT_FALSE(SimpleBoxRule(box).has_value()) << box;
}

// Typed entries through the simple dialog's rules: accepted values and the packets they leave,
// refused ones leaving setting and slot as they were.
TEST_F(GateModelTest, TypedEntriesAndTheirPackets) {
  struct Case {
    int box;
    const char* typed;
    bool accepted;
    std::uint8_t command;
    const char* slot; // after the entry
  };
  // Values go out as seven-bit halves, low one first. In box 8, 4000 ms is 7200 counts, 56 * 128 +
  // 32, hence 20 38; box 4 stores plain milliseconds, so 4000 goes out as 20 1F. Empty text reads
  // as 0, which box 2 accepts but box 10, with a minimum of 1, refuses.
  const Case cases[] = {
      {10, "0", false, 0x92, "92 10 01 00 00 1B 00 3E"},
      {10, "", false, 0x92, "92 10 01 00 00 1B 00 3E"},
      {10, "1", true, 0x92, "92 10 01 00 00 02 00 25"},
      {10, "15", true, 0x92, "92 10 01 00 00 1B 00 3E"},
      {0, "2001", false, 0x92, "92 10 01 00 00 1B 00 3E"},
      {0, "2000", true, 0x92, "92 10 01 10 1C 1B 00 6A"},
      {4, "4001", false, 0x94, "94 00 00 00 00 00 00 14"},
      {4, "4000", true, 0x94, "94 20 1F 00 00 00 00 53"},
      {13, "1", false, 0xCB, "CB 00 00 4B"},
      {13, "2", true, 0xCB, "CB 04 00 4F"},
      {8, "4000", true, 0xC2, "C2 20 38 1A"},
      {2, "", true, 0xDF, "DF 00 00 5F"},
      {6, "99999", false, 0xF3, "F3 00 00 73"},
      {3, "2.5", true, 0xCA, "CA 04 00 4E"}, // 2 ms, the half to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " \"" + c.typed + "\"");
    // A new state for each row, so that an accepted entry cannot change the slot expected by the
    // next.
    MonitorState fresh;
    GatingTest::ApplyFactorySetup(fresh);
    // A copy taken before the entry, to show that a refusal left the setting alone.
    const Settings before = fresh.settings;
    EXPECT_EQ(ApplyTyped(fresh, *SimpleBoxRule(c.box), QString::fromLatin1(c.typed)), c.accepted);
    EXPECT_EQ(Slot(fresh, c.command), c.slot);
    if (!c.accepted) {
      EXPECT_EQ(fresh.settings.*SimpleBoxRule(c.box)->setting,
                before.*SimpleBoxRule(c.box)->setting);
    }
  }
}

// The limit applies after conversion: 18204 ms is 32767.2 counts and rounds to 32767, the largest
// 16-bit value, while 18205 ms gives 32769 and is refused with the old value kept.
TEST_F(GateModelTest, InversionTimeTakesEveryCountThatFits16Bits) {
  const BoxRule rule = InversionTimeRule();
  EXPECT_TRUE(ApplyTyped(state, rule, QStringLiteral("500")));
  EXPECT_EQ(state.settings.TinvTime, 900);
  EXPECT_TRUE(ApplyTyped(state, rule, QStringLiteral("18204")));
  EXPECT_EQ(state.settings.TinvTime, 32767);
  EXPECT_FALSE(ApplyTyped(state, rule, QStringLiteral("18205")));
  EXPECT_EQ(state.settings.TinvTime, 32767);
  EXPECT_TRUE(ApplyTyped(state, rule, QStringLiteral("0")));
  EXPECT_EQ(state.settings.TinvTime, 0);
  // The factory width of 27 counts is shown as 15 ms.
  EXPECT_EQ(ShownText(state.settings, *SimpleBoxRule(10)), "15");
  state.settings.GateDelayAux = 37;
  // Box 5 shows the Aux delay, which is kept in milliseconds and so appears unchanged; converted
  // from counts, 37 would read 21.
  EXPECT_EQ(ShownText(state.settings, *SimpleBoxRule(5)), "37");
}

// While the ECG (row 0, bit 256) is checked it is the only hold source, whatever else begins the
// gate. Without it the hold mask follows the begin mask and the edge is off.
TEST_F(GateModelTest, SimpleGatesMaskRule) {
  Settings& s = state.settings;
  // Kept as text before the first change, to prove that adding a source beside the ECG leaves the
  // hold packet alone.
  const std::string hold = Slot(state, 0x96);
  SimpleGatesChecked(state, 3, true);
  // The begin mask 260 is 256 + 4 and fills the two bytes before the checksum, low one first: 04
  // 01. Masks split at eight bits, unlike the delays.
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 01 04 01 1B");
  EXPECT_EQ(Slot(state, 0x96), hold);
  EXPECT_EQ(s.GateBeginMask, 260);
  EXPECT_EQ(s.GateHoldMask, 256);
  SimpleGatesChecked(state, 0, false);
  EXPECT_EQ(Slot(state, 0x95), "95 00 00 00 00 04 00 19");
  // With the ECG gone, the hold mask takes over the remaining begin source, bit 4.
  EXPECT_EQ(Slot(state, 0x96), "96 04 00 00 00 00 00 1A");
  EXPECT_EQ(Slot(state, 0x97), "97 08 03 01 00 02 10 35");
  EXPECT_FALSE(s.GateEdgeOn);
  EXPECT_EQ(s.GateEndMask, 0);
  SimpleGatesChecked(state, 3, false);
  SimpleGatesChecked(state, 10, true);
  SimpleGatesChecked(state, 3, true);
  // Row 10 is bit 32 and row 3 is bit 4, so both masks come to 36, whatever the order of checking.
  EXPECT_EQ(s.GateBeginMask, 36);
  EXPECT_EQ(s.GateHoldMask, 36);
  // The ECG back: the edge and the only hold source again.
  s.GateEndMask = 8;
  SimpleGatesChecked(state, 0, true);
  // 256 joins the 36 already there, so the other sources stay in the begin mask while the hold
  // mask drops them.
  EXPECT_EQ(s.GateBeginMask, 292);
  EXPECT_EQ(s.GateHoldMask, 256);
  EXPECT_EQ(s.GateEdgeMask, 256);
  EXPECT_TRUE(s.GateEdgeOn);
}

} // namespace
