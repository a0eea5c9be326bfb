/*
 * Supplies gating setups with their expected outcome, and the checks that compare settings and
 * command slots after a reset. A case's change goes onto a factory state; a copy of the settings
 * is kept, the reset runs, then ExpectClosestSimple takes both settings and ExpectResetSlots the
 * command tables. The packet builders work out bytes and checksums without the program's encoders,
 * so an encoder error cannot slip into the expected values.
 */
#pragma once
// The cases of the reset to the closest simple setup: the factory setup with one change each,
// whether it fits the simple dialog before, and the masks and slots the reset leaves.
#include "screens/monitor/GatingChoice.h"
#include "state/MonitorState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>

namespace GatingTest {

// Eight bytes: the command, six data bytes, and the low seven bits of their sum. For 0x93 with 5A
// 00 34 01 00 00 the sum is 290, so the last byte is 0x22.
inline LongCommandPacket Long(std::uint8_t command, std::array<int, 6> d) {
  LongCommandPacket p{command};
  int sum = command;
  for (int i = 0; i < 6; ++i) {
    p[i + 1] = static_cast<std::uint8_t>(d[i]);
    sum += d[i];
  }
  p[7] = static_cast<std::uint8_t>(sum & 0x7F);
  return p;
}

// The value is split into seven-bit halves, low half first, so it must lie in 0 to 16383. The
// checksum covers the command and both halves.
inline CommandPacket Short(std::uint8_t command, int value) {
  const int lo = value & 0x7F;
  const int hi = (value >> 7) & 0x7F;
  return {command, static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi),
          static_cast<std::uint8_t>((command + lo + hi) & 0x7F)};
}

// Filled by position, so the order of the members matters. The two packets come last with
// defaults, which lets a case that expects zeroed times stop at edgeOn.
struct ResetCase {
  const char* name;
  std::function<void(MonitorState&)> change;
  bool simpleBefore;
  std::int16_t begin, edge, hold;
  bool edgeOn;
  // What the rebuilt slots carry beyond the zeroed times.
  LongCommandPacket zilra = Long(0x93, {0, 0, 0, 0, 0, 0});
  CommandPacket respEnd = Short(0xC4, 0);
};

// Lets a failing parameterized test print the case's name.
inline std::ostream& operator<<(std::ostream& os, const ResetCase& c) {
  return os << c.name;
}

inline const ResetCase kResetCases[] = {
    {"Factory", [](MonitorState&) {}, true, 256, 256, 256, true},
    {"GateCountResetOnIbp1",
     [](MonitorState& m) {
       m.settings.GCResetMask = 1;
       m.settings.GCResetOn = true;
     },
     true, 256, 256, 256, true},
    {"OnlyIbp2EndDelay", [](MonitorState& m) { m.settings.GateEndBP2 = 18; }, false, 256, 256, 256,
     true},
    {"ZilraEndDelay10ms",
     [](MonitorState& m) {
       // The delay and width survive the reset and only the end time is cleared: 90 is 0x5A, and
       // 180 is 0x34 + 1 * 128, which gives the expected 5A 00 34 01 with a zero last pair.
       m.settings.GateDelayZilra = 90;
       m.settings.GateWidthZilra = 180;
       m.settings.GateEndZilra = 18;
     },
     false, 256, 256, 256, true, Long(0x93, {0x5A, 0, 0x34, 0x01, 0, 0})},
    {"EcgEdgeAndHoldButNotBeginning", [](MonitorState& m) { m.settings.GateBeginMask = 4; }, false,
     260, 256, 256, true},
    {"NoEcgIbp3BeginsPulseHolds",
     [](MonitorState& m) {
       m.settings.GateEdgeOn = false;
       m.settings.GateEdgeMask = 0;
       // Without an edge source, begin and hold both end up as the union of the two masks: 4 | 32
       // = 36.
       m.settings.GateBeginMask = 4;
       m.settings.GateHoldMask = 32;
     },
     false, 36, 0, 36, false},
    {"Ibp1EdgeEcgBegins",
     [](MonitorState& m) {
       m.settings.GateEdgeMask = 1;
       m.settings.GateBeginMask = 256;
       m.settings.GateHoldMask = 1;
     },
     false, 256, 256, 256, true},
    {"Ibp2HoldsWithoutEdge",
     [](MonitorState& m) {
       m.settings.GateEdgeOn = false;
       m.settings.GateEdgeMask = 0;
       // The union is 2 | 8 | 16 = 26, but bit 2 is dropped, which leaves 24 for both masks.
       m.settings.GateBeginMask = 2 | 8;
       m.settings.GateHoldMask = 2 | 8 | 16;
     },
     false, 24, 0, 24, false},
    {"GateOutputOff", [](MonitorState& m) { m.settings.GateOutOn = false; }, false, 256, 256, 256,
     true},
    {"CountingAndEndSources",
     [](MonitorState& m) {
       m.settings.GateCountOn = true;
       m.settings.GateEndMask = 32 | 2048;
     },
     false, 256, 256, 256, true},
    {"EveryHiddenTime",
     [](MonitorState& m) {
       Settings& s = m.settings;
       // Counting up from 10 gives each field its own non-zero value, so the number in a failure
       // tells which one was not cleared: 13 would be GateWidthBP2.
       std::int16_t v = 10;
       for (std::int16_t* t :
            {&s.GateDelayBP1, &s.GateDelayBP2, &s.GateWidthBP1, &s.GateWidthBP2, &s.GateEndBP1,
             &s.GateEndBP2, &s.GateEndBP3, &s.GateEndPOX, &s.GateEndAux, &s.GateEndResp,
             &s.GateEndUserResp, &s.GateEndCapno, &s.GateEndZilra})
         *t = v++;
     },
     false, 256, 256, 256, true},
    // The encoders keep correcting: the Mavo end slot carries the corrected begin delay.
    {"InversionTimingOnMavo",
     [](MonitorState& m) {
       Settings& s = m.settings;
       // The settings keep this 90, but the expected 0xC4 packet carries 0x5E + 7 * 128 = 990,
       // which is 90 plus the 900 of TinvTime. The end time of 50 plays no part, as it is zeroed.
       s.GateDelayResp = 90;
       s.GateEndResp = 50;
       s.TinvOn = true;
       s.TinvResp = 2;
       s.TinvTime = 900;
       s.RespPeriodTicks = 1800;
     },
     false,
     256,
     256,
     256,
     true,
     Long(0x93, {0, 0, 0, 0, 0, 0}),
     {0xC4, 0x5E, 0x07, 0x29}},
};

// XmitCmds slots of the reset's four-byte commands.
inline constexpr int kResetCmdSlots[] = {4, 7, 12, 32, 35, 36, 37, 40, 41, 42, 53};

// The settings the reset leaves from before: the case's masks, output on, counting off, the
// times the simple dialog has no box for zeroed, and what it shows or ignores kept.
inline void ExpectClosestSimple(const ResetCase& c, const Settings& before, const Settings& s) {
  // The before argument has to be a copy taken ahead of the reset; a reference to the live
  // settings would make the comparisons with it pass whatever happened.
  EXPECT_EQ(s.GateBeginMask, c.begin);
  EXPECT_EQ(s.GateEdgeMask, c.edge);
  EXPECT_EQ(s.GateHoldMask, c.hold);
  EXPECT_EQ(s.GateEdgeOn, c.edgeOn);
  EXPECT_EQ(s.GateEndMask, 0);
  EXPECT_TRUE(s.GateOutOn);
  EXPECT_FALSE(s.GateCountOn);
  for (std::int16_t t : {s.GateDelayBP1, s.GateDelayBP2, s.GateWidthBP1, s.GateWidthBP2,
                         s.GateEndBP1, s.GateEndBP2, s.GateEndBP3, s.GateEndPOX, s.GateEndAux,
                         s.GateEndResp, s.GateEndUserResp, s.GateEndCapno, s.GateEndZilra})
    EXPECT_EQ(t, 0);
  EXPECT_EQ(s.GCResetMask, before.GCResetMask);
  EXPECT_EQ(s.GCResetOn, before.GCResetOn);
  EXPECT_EQ(s.GateDelayZilra, before.GateDelayZilra);
  EXPECT_EQ(s.GateWidthZilra, before.GateWidthZilra);
  EXPECT_EQ(s.GateDelayResp, before.GateDelayResp);
  EXPECT_EQ(s.TinvOn, before.TinvOn);
  EXPECT_TRUE(IsSimple(s));
}

// The reset's fourteen slots: 0x93, 0x94, 0x95 and the eleven four-byte commands.
inline void ExpectResetSlots(const ResetCase& c, const CommandTables& t) {
  EXPECT_EQ(t.XmitLongCmds[3], c.zilra);
  EXPECT_EQ(t.XmitLongCmds[4], Long(0x94, {0, 0, 0, 0, 0, 0}));
  // Masks are split at bit 8, not bit 7 as times are, and bit 7 is not sent: a begin mask of 260
  // becomes 0x04 0x01.
  EXPECT_EQ(t.XmitLongCmds[5], Long(0x95, {0, 0, c.edge & 0x7F, (c.edge >> 8) & 0x7F,
                                           c.begin & 0x7F, (c.begin >> 8) & 0x7F}));
  EXPECT_EQ(t.XmitCmds[4], c.respEnd);
  for (int slot : kResetCmdSlots) {
    // Slot 4 was compared with the case's own packet above, since it is not zero in every case.
    // The other slots carry command 0xC0 + slot with a zero value.
    if (slot != 4) {
      EXPECT_EQ(t.XmitCmds[slot], Short(static_cast<std::uint8_t>(0xC0 + slot), 0)) << slot;
    }
  }
}

} // namespace GatingTest
