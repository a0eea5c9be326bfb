/*
 * Feeds byte streams to the command checker and compares its log of good packets and its list of
 * discards with what each stream should give. Cases supplies the streams with their results and
 * ExpectResult judges one checker against one case; the table is run whole, cut in two at each
 * position, and byte by byte. The other tests follow what is kept between packets: the last packet
 * per command, the order of first arrivals, and what clearing forgets.
 */
#include "standins/module/CommandChecker.h"

#include <gtest/gtest.h>

#include <numeric>

using standin::CommandChecker;
using standin::DiscardReason;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes WithChecksum(Bytes b) {
  // For example C2 + 2C + 02 = 0xF0, and 0xF0 & 0x7F = 0x70. The mask keeps the sum below 0x80, so
  // it cannot look like a command byte.
  b.push_back(static_cast<uint8_t>(std::accumulate(b.begin(), b.end(), 0) & 0x7F));
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Case {
  const char* Name;
  Bytes Stream;
  std::vector<Bytes> Good;              // in order
  std::vector<DiscardReason> Discarded; // in order
};

std::vector<Case> Cases() {
  // 300 = 2 * 128 + 44, so the low 7 bits 2C come first and 02 after them.
  const Bytes c2 = {0xC2, 0x2C, 0x02, 0x70}; // 300 in the 14-bit layout
  const Bytes alive = WithChecksum({0x81, 0x01, 0x00});
  const Bytes longCmd = WithChecksum({0x93, 1, 2, 3, 4, 5, 0x7F});
  const Bytes brk = WithChecksum({0x89, 0x03, 0x40});
  const Bytes f6 = WithChecksum({0xF6, 0x63, 0x14});
  // The filler and the 0xDC packet carry a right checksum, so the command byte alone rejects them,
  // and their data bytes belong to the same discard. In the long bad packet 0x90 & 0x7F = 0x10, so
  // 0x11 is one too high.
  return {
      {"four byte", c2, {c2}, {}},
      {"pc alive", alive, {alive}, {}},
      {"long", longCmd, {longCmd}, {}},
      {"break-out", brk, {brk}, {}},
      {"last four byte command", f6, {f6}, {}},
      {"several in a row", Cat({c2, longCmd, brk, alive}), {c2, longCmd, brk, alive}, {}},
      {"bad checksum", {0xC2, 0x2C, 0x02, 0x71}, {}, {DiscardReason::BadChecksum}},
      {"bad checksum of a long one",
       {0x90, 0, 0, 0, 0, 0, 0, 0x11},
       {},
       {DiscardReason::BadChecksum}},
      {"cut short by the next", Cat({{0xC2, 0x2C}, c2}), {c2}, {DiscardReason::Truncated}},
      {"long cut short by a four byte",
       Cat({{0x90, 1, 2, 3}, c2}),
       {c2},
       {DiscardReason::Truncated}},
      {"filler is not taken",
       Cat({{0xC0, 0x00, 0x00, 0x40}, c2}),
       {c2},
       {DiscardReason::UnknownCommand}},
      {"0xDC is not taken",
       Cat({WithChecksum({0xDC, 1, 0}), c2}),
       {c2},
       {DiscardReason::UnknownCommand}},
      {"unknown high command",
       Cat({{0xFF, 0x01}, alive}),
       {alive},
       {DiscardReason::UnknownCommand}},
      {"break-out sub-command 0",
       WithChecksum({0x88, 0x00, 0x00}),
       {},
       {DiscardReason::BadSubCommand}},
      {"break-out sub-command 7",
       WithChecksum({0x8B, 0x07, 0x01}),
       {},
       {DiscardReason::BadSubCommand}},
      {"stray bytes first", Cat({{0x01, 0x02, 0x03}, c2}), {c2}, {DiscardReason::StrayBytes}},
      {"stray after a packet", Cat({c2, {0x05}, c2}), {c2, c2}, {DiscardReason::StrayBytes}},
      {"too long a packet", Cat({c2, {0x00}}), {c2}, {DiscardReason::StrayBytes}},
  };
}

void ExpectResult(const CommandChecker& c, const Case& k) {
  // Sizes are asserted first because the loops index by the expected size. Sequence counts good
  // packets from 0; a discard leaves no gap in it.
  ASSERT_EQ(c.Log().size(), k.Good.size());
  for (size_t i = 0; i < k.Good.size(); ++i) {
    EXPECT_EQ(c.Log()[i].Bytes, k.Good[i]);
    EXPECT_EQ(c.Log()[i].Sequence, i);
  }
  ASSERT_EQ(c.Discards().size(), k.Discarded.size());
  for (size_t i = 0; i < k.Discarded.size(); ++i)
    EXPECT_EQ(c.Discards()[i].Reason, k.Discarded[i])
        << standin::DiscardReasonName(c.Discards()[i].Reason);
  EXPECT_EQ(c.GoodCount(), k.Good.size());
  EXPECT_EQ(c.DiscardTotal(), k.Discarded.size());
  EXPECT_EQ(c.BytesReceived(), k.Stream.size());
}

} // namespace

TEST(CommandChecker, CasesWholeAndSplitAtEveryByte) {
  for (const auto& k : Cases()) {
    SCOPED_TRACE(k.Name);
    CommandChecker whole;
    whole.Feed(k.Stream.data(), k.Stream.size());
    ExpectResult(whole, k);
    // The PC writes two bytes per transmit tick: the split must not matter.
    for (size_t cut = 1; cut < k.Stream.size(); ++cut) {
      // A run cut in two must not become two discards: 01 | 02 03 is still one StrayBytes entry.
      CommandChecker split;
      split.Feed(k.Stream.data(), cut);
      split.Feed(k.Stream.data() + cut, k.Stream.size() - cut);
      ExpectResult(split, k);
    }
    CommandChecker single;
    for (uint8_t b : k.Stream)
      single.Feed(&b, 1);
    ExpectResult(single, k);
  }
}

TEST(CommandChecker, KeepsLastPacketPerCommandAndBreakOutSubCommand) {
  CommandChecker c;
  const Bytes a = WithChecksum({0xC2, 0x01, 0x00});
  const Bytes b = WithChecksum({0xC2, 0x02, 0x00});
  const Bytes brk1 = WithChecksum({0x88, 0x01, 0x05});
  const Bytes brk2 = WithChecksum({0x88, 0x02, 0x06});
  const Bytes bad = {0xC2, 0x03, 0x00, 0x00};
  for (const auto& p : {a, brk1, b, brk2, bad})
    c.Feed(p.data(), p.size());
  EXPECT_EQ(c.Last(0xC2), b) << "a bad packet does not replace the last good one";
  EXPECT_EQ(c.Last(0x88, 1), brk1);
  EXPECT_EQ(c.Last(0x88, 2), brk2);
  EXPECT_FALSE(c.Last(0x88, 3));
  EXPECT_FALSE(c.Last(0xC3));
  // The key is the command in the high byte and the sub-command, or 0, in the low one. The second
  // C2 packet adds no entry.
  const std::vector<uint16_t> first = {0xC200, 0x8801, 0x8802};
  EXPECT_EQ(c.FirstArrivals(), first);
  ASSERT_EQ(c.Discards().size(), 1u);
  EXPECT_EQ(c.Discards()[0].Bytes, bad);
  // Four good packets of 4 bytes come first, so the bad one starts at 16.
  EXPECT_EQ(c.Discards()[0].Offset, 16u);
}

TEST(CommandChecker, UnknownCommandKeepsItsBytesAndClearForgets) {
  CommandChecker c;
  const Bytes s = {0xA0, 0x11, 0x22, 0x33};
  c.Feed(s.data(), s.size());
  // The three data bytes are kept with the unknown command, not listed as a second, stray discard.
  ASSERT_EQ(c.Discards().size(), 1u);
  EXPECT_EQ(c.Discards()[0].Bytes, s);
  EXPECT_EQ(c.DiscardCount(DiscardReason::UnknownCommand), 1u);
  c.ClearLogs();
  EXPECT_EQ(c.DiscardTotal(), 0u);
  EXPECT_TRUE(c.Discards().empty());
  // After clearing, the checker has to accept the next packet, here a long one of 8 bytes with its
  // checksum.
  const Bytes good = WithChecksum({0x97, 0, 0, 0, 0, 0, 0});
  c.Feed(good.data(), good.size());
  EXPECT_EQ(c.Last(0x97), good);
}
