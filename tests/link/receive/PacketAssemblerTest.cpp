// Framing: which packets are accepted and how the errors are counted.
#include "link/PacketAssembler.h"
#include "tests/support/link/TestPacket.h"

#include <gtest/gtest.h>

namespace {

// A set top bit marks the start of a packet, so data bytes have to stay below 0x80.
constexpr std::uint8_t S = 0x80; // a sync byte (ECG bits 0)
constexpr std::uint8_t D = 0x11; // a data byte

// A whole packet is a sync byte and nine data bytes. The data counts up from 0x11, so with the
// sizes used here it does not reach the sync range.
std::vector<std::uint8_t> Packet(int dataBytes, std::uint8_t sync = S) {
  std::vector<std::uint8_t> out{sync};
  for (int i = 0; i < dataBytes; ++i)
    out.push_back(static_cast<std::uint8_t>(D + i));
  return out;
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Feed {
  int accepted = 0;
  int errors = 0;
  std::vector<ModulePacket> packets;
};

// A true result from Take means that the packet before this byte is complete, so CurrentPacket is
// copied at once, before further bytes are taken. The errors are the assembler's total at the end,
// not a difference.
Feed FeedBytes(PacketAssembler& a, const std::vector<std::uint8_t>& bytes) {
  Feed f;
  for (std::uint8_t b : bytes) {
    if (a.Take(b)) {
      ++f.accepted;
      f.packets.push_back(a.CurrentPacket);
    }
  }
  f.errors = a.FramingErrorCount;
  return f;
}

// A sync byte that does not follow exactly ten bytes counts one error, including the first one,
// which follows none. An eleventh byte counts as well: the extra-byte stream has the first sync,
// the surplus byte and the sync after it, 3 in all.
struct FramingCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  int accepted;
  int errors;
};

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, AcceptsAndCountsAsTheLoopDoes) {
  PacketAssembler a;
  const Feed f = FeedBytes(a, GetParam().bytes);
  EXPECT_EQ(f.accepted, GetParam().accepted);
  EXPECT_EQ(f.errors, GetParam().errors);
}

// Each stream ends with a sync byte so that the last whole packet is taken.
INSTANTIATE_TEST_SUITE_P(
    Streams, Framing,
    ::testing::Values(FramingCase{"CleanStreamCountsOnlyTheFirstSync",
                                  Join({Packet(9), Packet(9), Packet(9), {S}}), 3, 1},
                      FramingCase{"BytesBeforeTheFirstSyncAreDroppedUncounted",
                                  Join({{D, D, 0x7F, 0x00}, Packet(9), Packet(9), {S}}), 2, 1},
                      FramingCase{"MissingByteLosesOnePacketAndCountsOne",
                                  Join({Packet(9), Packet(8), Packet(9), {S}}), 2, 2},
                      FramingCase{"ExtraByteLosesOnePacketAndCountsTwo",
                                  Join({Packet(9), Packet(10), Packet(9), {S}}), 2, 3},
                      FramingCase{"HighBitDataByteLosesTwoPacketsAndCountsTwo",
                                  // Packet 2 corrupted at byte 5: a false packet starts there.
                                  Join({Packet(9), Packet(4), {0x90, D, D, D, D}, Packet(9), {S}}),
                                  2, 3},
                      FramingCase{"TwoSyncsInARow", Join({Packet(9), {S}, Packet(9), {S}}), 2, 2},
                      FramingCase{"NoSyncAtAll", {D, D, D, D, D, D, D, D, D, D, D, D}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The two packets differ in content, so bytes mixed between them would show. The last sync is
// needed to release the second one.
TEST(PacketAssembler, AcceptedPacketIsTheTenBytesAsReceived) {
  PacketAssembler a;
  const auto p1 = testpkt::SlowValue(5, 360);
  const auto p2 = testpkt::Phase(1, 0x1234);
  std::vector<std::uint8_t> bytes;
  testpkt::Append(bytes, p1);
  testpkt::Append(bytes, p2);
  bytes.push_back(S);
  const Feed f = FeedBytes(a, bytes);
  ASSERT_EQ(f.packets.size(), 2u);
  EXPECT_EQ(f.packets[0], p1);
  EXPECT_EQ(f.packets[1], p2);
}

// Ten bytes alone are not enough, as an eleventh data byte could still follow. The sync that
// confirms the packet is already byte 1 of the next, hence the count of 1.
TEST(PacketAssembler, PacketIsProcessedWhenTheNextSyncArrives) {
  PacketAssembler a;
  const auto p = testpkt::Phase(2);
  for (std::uint8_t b : p)
    EXPECT_FALSE(a.Take(b));
  EXPECT_EQ(a.RxByteCount, 10);
  EXPECT_TRUE(a.Take(S));
  EXPECT_EQ(a.RxByteCount, 1);
  EXPECT_TRUE(a.ByteReceived);
}

// The count goes from the top of a signed 16-bit value to 0, not to a negative number. The second
// sync follows a single byte, so it counts again.
TEST(PacketAssembler, ErrorCountWrapsFrom32767ToZero) {
  PacketAssembler a;
  a.FramingErrorCount = 32767;
  a.Take(S); // the first sync counts
  EXPECT_EQ(a.FramingErrorCount, 0);
  a.Take(S);
  EXPECT_EQ(a.FramingErrorCount, 1);
}

// The restart comes in the middle of a packet. Afterwards stray bytes are dropped uncounted and
// the first sync counts one error, just as with a new assembler.
TEST(PacketAssembler, ResynchronisesAfterRestart) {
  PacketAssembler a;
  FeedBytes(a, Join({Packet(9), Packet(5)}));
  a.Restart();
  a.FramingErrorCount = 0;
  const Feed f = FeedBytes(a, Join({{D, D}, Packet(9), Packet(9), {S}}));
  EXPECT_EQ(f.accepted, 2);
  EXPECT_EQ(f.errors, 1);
}

} // namespace
