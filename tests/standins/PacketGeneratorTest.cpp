/*
 * Pulls packets one after another from a fresh generator and decodes them with the StreamCheck
 * helpers, so the bytes are judged by the wire layout. Packet index serves as the clock: 900
 * packets make a second and the phase is the index modulo 4, which leaves a quarter of the packets
 * to carry slow items. The first tests check framing, item coverage and item ranges, the middle
 * ones measure waves and gates over several seconds, and the last ones change settings and look
 * for the effect in later packets.
 */
#include "standins/module/PacketGenerator.h"
#include "tests/standins/StreamCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace streamcheck;
using standin::PacketGenerator;

namespace {

// Copies each packet into a vector because the StreamCheck helpers take vectors. The generator
// keeps its position, so a second call on the same one continues the stream.
std::vector<std::vector<uint8_t>> Generate(PacketGenerator& g, int count) {
  std::vector<std::vector<uint8_t>> out;
  for (int i = 0; i < count; ++i) {
    const auto p = g.Next();
    out.emplace_back(p.begin(), p.end());
  }
  return out;
}

} // namespace

TEST(PacketGenerator, FramingPhasesAndUnusedBits) {
  PacketGenerator g;
  const auto packets = Generate(g, 2700);
  for (size_t n = 0; n < packets.size(); ++n) {
    const auto& p = packets[n];
    SCOPED_TRACE(n);
    ASSERT_EQ(p.size(), 10u);
    // The top bit marks the first byte of a packet. If a later byte had it set, a receiver would
    // see a new packet start there.
    EXPECT_TRUE(p[0] & 0x80);
    for (int i = 1; i < 10; ++i)
      EXPECT_FALSE(p[i] & 0x80) << "byte " << i;
    EXPECT_EQ(Phase(p), static_cast<int>(n % 4));
    // In the even phases bits 4-6 of b7 carry the high part of the BP3 input, so just the low four
    // bits have to be zero.
    if (Phase(p) == 0 || Phase(p) == 2) {
      EXPECT_EQ(p[7] & 0x0F, 0);
    }
    if (Phase(p) == 2) {
      EXPECT_EQ(p[9], 0);
    }
    // SlowId masks b7 with 0x3F, so a stray bit 6 would go unnoticed without this check.
    if (Phase(p) == 3) {
      EXPECT_EQ(p[7] & 0x40, 0);
    }
    EXPECT_EQ(p[4] & 0x0C, 0) << "bad data flags are off by default";
  }
}

TEST(PacketGenerator, EverySlowItemWithinEachSecondOfPackets) {
  PacketGenerator g;
  const auto packets = Generate(g, 3600);
  // The windows overlap, starting at 0, 150 and so on up to 2700, so coverage can't depend on
  // where a second begins. Each window holds 225 phase 3 packets for the 63 ids.
  for (size_t start = 0; start + 900 <= packets.size(); start += 150) {
    std::set<int> ids;
    for (size_t n = start; n < start + 900; ++n)
      if (Phase(packets[n]) == 3) ids.insert(SlowId(packets[n]));
    for (int id = 1; id <= 63; ++id)
      EXPECT_TRUE(ids.count(id)) << "id " << id << " from " << start;
    EXPECT_FALSE(ids.count(0));
  }
}

// What each item must look like, from its unit: pairs are checked per byte.
struct SlowRange {
  int Id;
  bool Pair;
  int Lo, Hi;   // value, or b8 for a pair
  int Lo9, Hi9; // b9 for a pair
};

TEST(PacketGenerator, SlowItemsArePlausibleInTheirOwnForm) {
  // Limits in raw counts: 180 to a degree, so 30 to 42 degrees is 5400 to 7560, and pressures at 3
  // counts a unit above an offset of 90, so 20 is 150 and 250 is 840.
  const int T30 = 30 * 180, T42 = 42 * 180;
  const int P20 = 90 + 3 * 20, P250 = 90 + 3 * 250, P0 = 90, P60 = 90 + 3 * 60;
  const std::vector<SlowRange> table = {
      {1, true, 10, 127, 0, 3},      {2, false, T30, T42, 0, 0},
      {3, false, 300, 1500, 0, 0},   {4, false, 0, 500, 0, 0},
      {5, false, 200, 700, 0, 0},    {6, false, 85, 300, 0, 0},
      {7, false, 20, 200, 0, 0},     {8, false, 300, 3000, 0, 0},
      {9, true, 0, 127, 0, 0x1F},    {10, true, 1, 127, 25, 127},
      {11, false, 540, 5400, 0, 0},  {12, true, 1, 127, 0, 0x1F},
      {13, false, P20, P250, 0, 0},  {14, false, P20, P250, 0, 0},
      {15, false, P20, P250, 0, 0},  {16, false, 200, 700, 0, 0},
      {17, false, 85, 300, 0, 0},    {18, false, P0, P60, 0, 0},
      {19, false, P0, P60, 0, 0},    {20, false, P0, P60, 0, 0},
      {21, false, 200, 700, 0, 0},   {22, false, 85, 300, 0, 0},
      {23, false, P0, P60, 0, 0},    {24, false, P0, P60, 0, 0},
      {25, false, P0, P60, 0, 0},    {26, false, 200, 700, 0, 0},
      {27, false, 85, 300, 0, 0},    {28, true, 0, 127, 1, 127},
      {29, false, 100, 3600, 0, 0},  {30, false, T30, T42, 0, 0},
      {31, false, T30, T42, 0, 0},   {32, false, T30, T42, 0, 0},
      {33, false, T30, T42, 0, 0},   {34, true, 0, 127, 1, 127},
      {35, true, 1, 127, 0, 4},      {36, false, 0, 1500, 0, 0},
      {37, false, 0, 1500, 0, 0},    {38, false, 0, 100, 0, 0},
      {39, false, 20, 200, 0, 0},    {40, false, 300, 3000, 0, 0},
      {41, false, 5501, 8799, 0, 0}, {42, true, 0, 127, 1, 127},
      {43, true, 1, 127, 1, 127},    {44, false, 20, 200, 0, 0},
      {45, false, 300, 3000, 0, 0},  {46, false, 20, 200, 0, 0},
      {47, false, 300, 3000, 0, 0},  {48, true, 0, 7, 0, 127},
      {49, true, 0, 127, 1, 127},    {50, false, 1, 10000, 0, 0},
      {51, false, 50, 100, 0, 0},    {52, false, 200, 700, 0, 0},
      {53, false, 85, 300, 0, 0},    {54, true, 0, 31, 0, 127},
      {55, true, 1, 127, 1, 127},    {56, false, 0, 16 * 256 + 255, 0, 0},
      {57, false, T30, T42, 0, 0},   {58, false, 250, 1000, 0, 0},
      {59, false, 0, 2500, 0, 0},    {60, false, 0, 2500, 0, 0},
      {61, false, 0, 16383, 0, 0},   {62, false, 0, 0x7FF, 0, 0},
      {63, true, 1, 127, 0, 127},
  };
  ASSERT_EQ(table.size(), 63u);
  PacketGenerator g;
  const auto packets = Generate(g, 900);
  // A later packet replaces an earlier one of the same id, so the checks below see the newest
  // value.
  std::map<int, std::vector<uint8_t>> last;
  for (const auto& p : packets)
    if (Phase(p) == 3) last[SlowId(p)] = p;
  for (const auto& r : table) {
    SCOPED_TRACE(r.Id);
    // Must stop the test here: the lookup below would insert an empty vector for a missing id, and
    // reading its bytes would run past the end.
    ASSERT_TRUE(last.count(r.Id));
    const auto& p = last[r.Id];
    if (r.Pair) {
      EXPECT_GE(p[8], r.Lo);
      EXPECT_LE(p[8], r.Hi);
      EXPECT_GE(p[9], r.Lo9);
      EXPECT_LE(p[9], r.Hi9);
    } else {
      EXPECT_GE(SlowValue(p), r.Lo);
      EXPECT_LE(SlowValue(p), r.Hi);
    }
  }
  // Pressures in their order, and the charger reports a battery chemistry.
  for (int base : {13, 18, 23}) {
    // The item two above the base lies between the other two, for example 13 > 15 > 14.
    EXPECT_GT(SlowValue(last[base]), SlowValue(last[base + 2]));
    EXPECT_GT(SlowValue(last[base + 2]), SlowValue(last[base + 1]));
  }
  // Bits 4 and 5 of item 62 hold the chemistry; 0 and 3 are rejected.
  const int chemistry = (SlowValue(last[62]) >> 4) & 3;
  EXPECT_TRUE(chemistry == 1 || chemistry == 2);
}

TEST(PacketGenerator, BeatBitRisesOnEachRWave) {
  PacketGenerator g;
  const int count = 9000; // ten seconds
  const auto packets = Generate(g, count);
  // Holds the packet indexes at which the beat bit goes from clear to set. The scan starts at 1
  // because an edge needs a previous packet.
  std::vector<int> edges;
  for (int n = 1; n < count; ++n)
    if ((Status(packets[n]) & BeatBit) && !(Status(packets[n - 1]) & BeatBit)) edges.push_back(n);
  // 360 beats/min for ten seconds.
  EXPECT_NEAR(static_cast<int>(edges.size()), 60, 1);
  int rate = 0;
  for (const auto& p : packets)
    if (Phase(p) == 3 && SlowId(p) == 5) rate = SlowValue(p);
  for (size_t i = 1; i < edges.size(); ++i) {
    const int interval = edges[i] - edges[i - 1];
    // At 360 beats/min the interval is 150 packets, since 54000 / 150 = 360. One packet more or
    // less gives about 357.6 or 362.4, which the tolerance of 3 accepts; two packets would fail.
    EXPECT_NEAR(900.0 * 60 / interval, rate, 3.0) << "beat interval and item 5 agree";
    // The R peak is the tallest ECG sample of the beat and the edge sits on it.
    int peak = edges[i - 1];
    // Searches half an interval to either side of the edge, which keeps the neighbouring beats'
    // peaks out. The first beat's window can reach below packet 0, hence the test on n. An equal
    // sample doesn't move the peak, so ties stay on the edge.
    for (int n = edges[i - 1] - interval / 2; n < edges[i - 1] + interval / 2; ++n)
      if (n >= 0 && Ecg(packets[n]) > Ecg(packets[peak])) peak = n;
    EXPECT_EQ(peak, edges[i - 1]);
    EXPECT_GT(Ecg(packets[peak]), 250);
  }
}

TEST(PacketGenerator, RespirationAtSixtyPerMinuteWithGates) {
  PacketGenerator g;
  const auto packets = Generate(g, 5400); // six seconds
  // Mavo wave (phase 2, b8 with 63 for zero) crosses zero upward once a breath.
  int crossings = 0, prev = 1000;
  int gateEdges = 0;
  bool prevGate = false;
  for (const auto& p : packets) {
    const bool gate = Status(p) & 0x8;
    if (gate && !prevGate) ++gateEdges;
    prevGate = gate;
    // The gate bit is in every packet but the wave only in phase 2, so the gate has to be tracked
    // before the others are skipped.
    if (Phase(p) != 2) continue;
    const int mavo = p[8] - 63;
    if (prev < 0 && mavo >= 0) ++crossings;
    prev = mavo;
  }
  EXPECT_NEAR(crossings, 6, 1);
  EXPECT_NEAR(gateEdges, 6, 1);
  // The capnogram and the pressures move.
  int co2Lo = 1 << 20, co2Hi = -1, ibpLo = 1 << 20, ibpHi = -1;
  for (const auto& p : packets) {
    // The 14-bit word in b8 and b9 is CO2 in phase 0; other phases put different data there.
    if (Phase(p) == 0) {
      co2Lo = std::min(co2Lo, SlowValue(p));
      co2Hi = std::max(co2Hi, SlowValue(p));
      ibpLo = std::min(ibpLo, PressureA(p));
      ibpHi = std::max(ibpHi, PressureA(p));
    }
  }
  EXPECT_GT(co2Hi - co2Lo, 2000);
  // 120 and 80 become 450 and 330 counts, and the tolerance of 6 counts is 2 pressure units.
  EXPECT_NEAR(ibpHi, 90 + 3 * 120, 6);
  EXPECT_NEAR(ibpLo, 90 + 3 * 80, 6);
}

TEST(PacketGenerator, EchoAndBoxFlagsInItemOne) {
  PacketGenerator g;
  g.SetSlow(1, {20, 1});
  // Reads on until the next packet carrying item 1, so each call reflects the flags set just
  // before it. It would loop forever if the item stopped coming.
  auto itemOne = [&g] {
    for (;;) {
      const auto p = g.Next();
      if ((p[4] & 3) == 3 && (p[7] & 0x3F) == 1) return std::vector<uint8_t>(p.begin(), p.end());
    }
  };
  EXPECT_EQ(itemOne()[9], 1);
  g.SetPcAliveEcho(true);
  // Bit 0 comes from the override and bit 1 from the echo, so 1 and 2 combine to 3.
  EXPECT_EQ(itemOne()[9], 3);
  g.SetSlow(1, {20, 0}); // an override keeps the echo
  EXPECT_EQ(itemOne()[9], 2);
  g.SetPcAliveEcho(false);
  EXPECT_EQ(itemOne()[9], 0);
  EXPECT_EQ(itemOne()[8], 20);
}

TEST(PacketGenerator, BadDataFlagsAndOverrides) {
  PacketGenerator g;
  g.SetBadEData(true);
  g.SetBadRData(true);
  // The largest 14-bit value, 127 + 128 * 127, fills both bytes with 0x7F. It lies far outside the
  // item's normal range, so seeing it proves the override took effect.
  g.SetSlowValue(41, 16383);
  g.SetHeartRate(300);
  // The period is in packets: 54000 / 300 = 180.
  EXPECT_EQ(g.BeatPeriod(), 180);
  bool seen = false;
  for (int i = 0; i < 900; ++i) {
    const auto p = g.Next();
    EXPECT_EQ(p[4] & 0x0C, 0x0C);
    if ((p[4] & 3) == 3 && (p[7] & 0x3F) == 41) {
      EXPECT_EQ(p[8], 0x7F);
      EXPECT_EQ(p[9], 0x7F);
      seen = true;
    }
    if ((p[4] & 3) == 3 && (p[7] & 0x3F) == 5) {
      EXPECT_EQ(p[8] + 128 * p[9], 300);
    }
  }
  // Without this the test would pass even if item 41 never came up in the loop.
  EXPECT_TRUE(seen);
}
