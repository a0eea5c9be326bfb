#include "link/Transmit.h"
#include "link/ModuleCommands.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/SerialPort.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/link/ServiceDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CountingPox : public IdlePox {
public:
  void TxTic() override {
    ++Calls;
    if (OnTic) OnTic();
  }
  int Calls = 0;
  std::function<void()> OnTic;
};

// Distinct, correctly summed packets in every slot, so each byte on the wire tells which
// slot it came from.
template <size_t N> std::array<uint8_t, N> Packet(std::array<uint8_t, N> p) {
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < N; ++i)
    sum += p[i];
  p[N - 1] = static_cast<uint8_t>(sum & 0x7F);
  return p;
}

void FillTables(CommandTables& t) {
  for (int k = 0; k < CommandTables::kLongSlots; ++k) {
    const auto b = static_cast<uint8_t>(k);
    t.XmitLongCmds[k] = Packet<8>({uint8_t(0x90 + k), b, 0x11, 0x22, 0x33, 0x44, b, 0});
  }
  t.XmitCmds[0] = {0xC0, 0x00, 0x00, 0x40};
  for (int k = 1; k < CommandTables::kCmdSlots; ++k) {
    const uint8_t cmd = k == CommandTables::kPcAliveSlot ? 0x81 : uint8_t(0xC0 + k);
    t.XmitCmds[k] = Packet<4>({cmd, uint8_t(k), 0x05, 0});
  }
  t.XmitBrkOutCmds[0] = {0x88, 0x00, 0x00, 0x08};
  for (int k = 1; k < CommandTables::kBrkOutSlots; ++k)
    t.XmitBrkOutCmds[k] =
        Packet<4>({uint8_t(0x88 + (k - 1) / 6), uint8_t((k - 1) % 6 + 1), uint8_t(k), 0});
}

template <size_t N> void Append(std::vector<uint8_t>& v, const std::array<uint8_t, N>& p) {
  v.insert(v.end(), p.begin(), p.end());
}

// What the cycle must send for cycles first..last-1 from the tables t.
std::vector<uint8_t> CyclesOf(const CommandTables& t, int first, int last, bool brkOut) {
  std::vector<uint8_t> v;
  for (int c = first; c < last; ++c) {
    Append(v, t.XmitLongCmds[(c + 1) % 8]);
    Append(v, t.XmitCmds[c % 54 + 1]);
    if (brkOut) Append(v, t.XmitBrkOutCmds[c % 24 + 1]);
  }
  return v;
}

class TransmitTest : public ::testing::Test {
protected:
  TransmitTest() {
    auto backend = std::make_unique<LoggingBackend>(&writes);
    backendPtr = backend.get();
    port = std::make_unique<SerialPort>(std::move(backend));
    EXPECT_TRUE(port->OpenDevice("/dev/recording").Ok());
    FillTables(state.commands);
    services.Pox.Register(pox);
    xmit = std::make_unique<Transmit>(state, messages, *port, byteReceived, services);
  }

  // Single firings as the 1-ms timer gave them: one step, its two bytes in a write of their
  // own.
  void Fire(int firings) {
    for (int i = 0; i < firings; ++i) {
      const auto bytes = xmit->Step();
      port->Write(bytes.data(), 2);
    }
  }
  void Tick(int ticks) {
    for (int i = 0; i < ticks; ++i)
      xmit->Tick();
  }
  std::vector<uint8_t> Sent() const {
    std::vector<uint8_t> all;
    for (const auto& w : writes)
      all.insert(all.end(), w.begin(), w.end());
    return all;
  }
  // What the cycle must send for cycles first..last-1, from the tables as they stand.
  std::vector<uint8_t> ExpectedCycles(int first, int last, bool brkOut) const {
    return CyclesOf(state.commands, first, last, brkOut);
  }

  MonitorState state;
  StatusMessages messages;
  std::vector<std::vector<uint8_t>> writes;
  LoggingBackend* backendPtr = nullptr;
  std::unique_ptr<SerialPort> port;
  bool byteReceived = false;
  CountingPox pox;
  LinkServices services;
  std::unique_ptr<Transmit> xmit;
};

TEST_F(TransmitTest, CycleWithoutBreakOutBox) {
  // Five whole passes over the four-byte table: 270 cycles of 12 bytes, 6 steps each.
  Tick(5 * 324 / 10);
  const std::vector<uint8_t> sent = Sent();
  ASSERT_EQ(sent.size(), 270u * 12);
  const std::vector<uint8_t> start = {0x91, 0x01, 0x11, 0x22, 0x33, 0x44,
                                      0x01, 0x3D, 0xC1, 0x01, 0x05, 0x47};
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 12), start);
  EXPECT_EQ(sent, ExpectedCycles(0, 270, false));
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_FALSE(sent[i] >= 0x88 && sent[i] <= 0x8B) << i;
    EXPECT_NE(sent[i], 0xC0) << i;
    EXPECT_NE(sent[i], 0xDC) << i;
  }
  // One write a tick, of its ten steps.
  ASSERT_EQ(writes.size(), 162u);
  for (const auto& w : writes)
    ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(xmit->XmitState, 0);
  EXPECT_EQ(xmit->XmitCmdSlot, 54);
}

TEST_F(TransmitTest, CycleWithBreakOutBox) {
  state.settings.BrkOutEnabled = true;
  Tick(5 * 432 / 10); // 270 cycles of 16 bytes
  const std::vector<uint8_t> sent = Sent();
  ASSERT_EQ(sent.size(), 270u * 16);
  const std::vector<uint8_t> start = {0x91, 0x01, 0x11, 0x22, 0x33, 0x44, 0x01, 0x3D,
                                      0xC1, 0x01, 0x05, 0x47, 0x88, 0x01, 0x01, 0x0A};
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 16), start);
  EXPECT_EQ(sent, ExpectedCycles(0, 270, true));
  EXPECT_EQ(xmit->XmitBrkOutSlot, 6); // 270 = 11 x 24 + 6
}

TEST_F(TransmitTest, FrozenDisplaySendsTheSame) {
  state.session.DisplayFrozen = true;
  Tick(48);
  EXPECT_EQ(Sent(), ExpectedCycles(0, 80, false));
}

TEST_F(TransmitTest, PacketInFlightIsNotChangedByAnEncoder) {
  Fire(1); // 0x91 and its first data byte
  const LongCommandPacket oldLong = state.commands.XmitLongCmds[1];
  state.commands.XmitLongCmds[1] = Packet<8>({0x91, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0});
  Fire(4); // rest of the long packet, then 0xC1 and its first data byte
  const CommandPacket oldShort = state.commands.XmitCmds[1];
  state.commands.XmitCmds[1] = Packet<4>({0xC1, 0x7F, 0x7F, 0});
  Fire(1);
  std::vector<uint8_t> expected;
  Append(expected, oldLong);
  Append(expected, oldShort);
  EXPECT_EQ(Sent(), expected);

  // The next copies carry the rebuilt slots: long slot 1 after 8 cycles, four-byte slot 1
  // after 54.
  writes.clear();
  Fire(6 * 54);
  const std::vector<uint8_t> sent = Sent();
  const size_t longAt = 7 * 12, shortAt = 53 * 12 + 8;
  EXPECT_EQ(std::vector<uint8_t>(sent.begin() + longAt, sent.begin() + longAt + 8),
            std::vector<uint8_t>(state.commands.XmitLongCmds[1].begin(),
                                 state.commands.XmitLongCmds[1].end()));
  EXPECT_EQ(
      std::vector<uint8_t>(sent.begin() + shortAt, sent.begin() + shortAt + 4),
      std::vector<uint8_t>(state.commands.XmitCmds[1].begin(), state.commands.XmitCmds[1].end()));
}

TEST_F(TransmitTest, BreakOutFlagIsReadOnlyAtTheEndOfTheFourBytePacket) {
  // Set during the long packet: this cycle gets its break-out packet.
  Fire(2);
  state.settings.BrkOutEnabled = true;
  Fire(6); // the cycle's remaining 12 bytes, 16 in all
  std::vector<uint8_t> expected = ExpectedCycles(0, 1, true);
  EXPECT_EQ(Sent(), expected);

  // Cleared while a break-out packet is on its way: that packet still finishes.
  Fire(7); // the next cycle up to the break-out packet's first two bytes
  state.settings.BrkOutEnabled = false;
  Fire(1 + 6);
  expected = ExpectedCycles(0, 2, true);
  const std::vector<uint8_t> third = ExpectedCycles(2, 3, false);
  expected.insert(expected.end(), third.begin(), third.end());
  EXPECT_EQ(Sent(), expected);

  // Set after state 11 has passed: the break-out packet waits for the next cycle.
  writes.clear();
  Fire(6); // the fourth cycle: state 11 passes in its sixth firing
  state.settings.BrkOutEnabled = true;
  Fire(8);
  expected = ExpectedCycles(3, 4, false);
  std::vector<uint8_t> next;
  Append(next, state.commands.XmitLongCmds[5]);
  Append(next, state.commands.XmitCmds[5]);
  Append(next, state.commands.XmitBrkOutCmds[3]); // the third break-out packet sent
  expected.insert(expected.end(), next.begin(), next.end());
  EXPECT_EQ(Sent(), expected);
}

TEST_F(TransmitTest, PoxTestMenuTicksOncePerPass) {
  state.settings.POXTestMode = true;
  const CommandPacket word = Packet<4>({0xE1, 0x2A, 0x15, 0});
  pox.OnTic = [&] { state.commands.XmitCmds[33] = word; };
  Fire(324 + 4); // first pass, then the long packet of the next cycle
  EXPECT_EQ(pox.Calls, 0);
  Fire(1); // state 8 of the second pass: the wrap
  EXPECT_EQ(pox.Calls, 1);
  Fire(324 - 5);
  EXPECT_EQ(pox.Calls, 1);
  // Slot 33 of the pass that began at the wrap carries the word TxTic left.
  const std::vector<uint8_t> sent = Sent();
  const size_t at = (54 + 32) * 12 + 8;
  EXPECT_EQ(std::vector<uint8_t>(sent.begin() + at, sent.begin() + at + 4),
            std::vector<uint8_t>(word.begin(), word.end()));
  Fire(5);
  EXPECT_EQ(pox.Calls, 2);

  state.settings.POXTestMode = false;
  Fire(3 * 324);
  EXPECT_EQ(pox.Calls, 2);
}

TEST_F(TransmitTest, NibpCountdownReencodesAtTheThirdWrap) {
  state.settings.NIBPChannel = 2;
  state.settings.NIBPInterval = 5;
  state.settings.NIBPCmdCountdown = 3;
  ModuleCommands::EncodeNibpControl(state); // the button's packet, one-shot bit 4 set
  const CommandPacket withBit = state.commands.XmitCmds[54];
  ASSERT_EQ(withBit[2] & 4, 4);

  Fire(324 + 5); // the first wrap
  EXPECT_EQ(state.settings.NIBPCmdCountdown, 2);
  EXPECT_EQ(state.commands.XmitCmds[54], withBit);
  Fire(324); // the second
  EXPECT_EQ(state.settings.NIBPCmdCountdown, 1);
  EXPECT_EQ(state.commands.XmitCmds[54], withBit);
  Fire(324); // the third: the bit goes
  EXPECT_EQ(state.settings.NIBPCmdCountdown, 0);
  const CommandPacket cleared = state.commands.XmitCmds[54];
  EXPECT_EQ(cleared[0], 0xF6);
  EXPECT_EQ(cleared[2], withBit[2] & ~4);
  EXPECT_EQ(cleared[3], (cleared[0] + cleared[1] + cleared[2]) & 0x7F);
  // And it goes out in that pass.
  writes.clear();
  Fire(324);
  const std::vector<uint8_t> sent = Sent();
  const size_t at = 53 * 12 + 8 - 10; // the pass began 10 bytes before the writes were cleared
  EXPECT_EQ(std::vector<uint8_t>(sent.begin() + at, sent.begin() + at + 4),
            std::vector<uint8_t>(cleared.begin(), cleared.end()));
  Fire(3 * 324);
  EXPECT_EQ(state.commands.XmitCmds[54], cleared); // nothing more at later wraps
}

// N ticks write the bytes of 10N single firings, in N writes of 20, with the wrap actions
// at the same bytes: the NIBP countdown set to 3 clears slot 54's one-shot bit at the third
// wrap, and the stream carries the bit up to that pass and not after.
TEST_F(TransmitTest, TicksWriteTheBytesOfTenSingleFiringsEach) {
  for (const bool brkOut : {false, true}) {
    SCOPED_TRACE(brkOut ? "break-out box" : "no break-out box");
    auto Prepare = [brkOut](MonitorState& st) {
      FillTables(st.commands);
      st.settings.BrkOutEnabled = brkOut;
      st.settings.NIBPChannel = 2;
      st.settings.NIBPInterval = 5;
      st.settings.NIBPCmdCountdown = 3;
      ModuleCommands::EncodeNibpControl(st); // the button's packet, one-shot bit set
    };
    MonitorState ticked;
    Prepare(ticked);
    MonitorState fired = ticked;
    const CommandTables before = ticked.commands;
    ASSERT_EQ(before.XmitCmds[54][2] & 4, 4);

    std::vector<std::vector<uint8_t>> tickWrites, fireWrites;
    SerialPort tickPort(std::make_unique<LoggingBackend>(&tickWrites));
    SerialPort firePort(std::make_unique<LoggingBackend>(&fireWrites));
    ASSERT_TRUE(tickPort.OpenDevice("/dev/ticks").Ok());
    ASSERT_TRUE(firePort.OpenDevice("/dev/firings").Ok());
    Transmit byTicks(ticked, messages, tickPort, byteReceived, services);
    Transmit byFirings(fired, messages, firePort, byteReceived, services);

    // Four passes and 34 cycles; most ticks end inside a packet.
    const int cycles = 4 * 54 + 34;
    const int steps = cycles * (brkOut ? 8 : 6);
    ASSERT_EQ(steps % 10, 0);
    for (int i = 0; i < steps / 10; ++i)
      byTicks.Tick();
    for (int i = 0; i < steps; ++i) {
      const auto bytes = byFirings.Step();
      firePort.Write(bytes.data(), 2);
    }

    ASSERT_EQ(tickWrites.size(), static_cast<size_t>(steps / 10));
    for (const auto& w : tickWrites)
      ASSERT_EQ(w.size(), 20u);
    std::vector<uint8_t> viaTicks, viaFirings;
    for (const auto& w : tickWrites)
      viaTicks.insert(viaTicks.end(), w.begin(), w.end());
    for (const auto& w : fireWrites)
      viaFirings.insert(viaFirings.end(), w.begin(), w.end());
    EXPECT_EQ(viaTicks, viaFirings);
    EXPECT_EQ(ticked.settings.NIBPCmdCountdown, 0);
    EXPECT_EQ(ticked.commands.XmitCmds, fired.commands.XmitCmds);
    EXPECT_EQ(byTicks.XmitState, byFirings.XmitState);
    EXPECT_EQ(byTicks.XmitCmdSlot, byFirings.XmitCmdSlot);

    // The stream itself: three passes with the bit, then the rebuilt slot 54.
    const CommandTables& after = ticked.commands;
    ASSERT_EQ(after.XmitCmds[54][2], before.XmitCmds[54][2] & ~4);
    std::vector<uint8_t> expected = CyclesOf(before, 0, 3 * 54, brkOut);
    const std::vector<uint8_t> rest = CyclesOf(after, 3 * 54, cycles, brkOut);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(viaTicks, expected);
  }
}

TEST_F(TransmitTest, LinkWatchReportsEachTickWithoutAByte) {
  using StatusMsg::ControlGatingComm;
  // Nothing read yet: raised at the first tick.
  Tick(1);
  EXPECT_TRUE(messages.Raised(ControlGatingComm));
  const struct {
    bool byte;
    bool raised;
  } ticks[] = {{true, false}, {false, true}, {false, true}, {true, false},
               {true, false}, {false, true}, {true, false}};
  int n = 0;
  for (const auto& t : ticks) {
    SCOPED_TRACE(n++);
    byteReceived = t.byte;
    Tick(1);
    EXPECT_EQ(messages.Raised(ControlGatingComm), t.raised);
    EXPECT_FALSE(byteReceived);
  }
  EXPECT_EQ(writes.size(), 8u) << "the watch never holds back the cycle";
}

TEST_F(TransmitTest, FailedWritesAreIgnoredAndTheCycleGoesOn) {
  backendPtr->Failing = true;
  Tick(1); // 20 bytes: a cycle and 8 bytes
  EXPECT_EQ(xmit->XmitState, 8);
  EXPECT_EQ(xmit->XmitCmdSlot, 1);
  port->Close(); // after the exit sequence closed the port the timer still fires
  Tick(2);       // 60 bytes: five cycles
  EXPECT_EQ(xmit->XmitState, 0);
  EXPECT_EQ(xmit->XmitCmdSlot, 5);
  EXPECT_TRUE(writes.empty());
}

} // namespace
