// In playback the packet replay runs the one-second tick every 900 packets.
#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "tests/support/link/TickRig.h"

#include <gtest/gtest.h>

namespace {

// Base classes are built before members, so the state, decoder and tick from TickRig exist when
// driver and ring bind to them. The driver is declared before the ring, which takes it by
// reference.
class ReplayTickTest : public ::testing::Test, public TickRig {
protected:
  ReplayTickTest()
      : driver(state, decoder, services, tick), ring(state, link.Loop.Assembler, decoder, driver, tick) {
    state.session.RetrocamMode = true;
    tick.SetPlaybackClock({24, 3, 7, 13, 5, 9});
  }
  void Replay(int packets) {
    for (int i = 0; i < packets; ++i) {
      ring.RunPacket();
      // The caller moves the read index on after each packet, and the mask wraps it round the
      // ring.
      ring.SnapshotReadIndex = (ring.SnapshotReadIndex + 1) & FrameRing::kMask;
    }
  }

  DisplayDriver driver;
  FrameRing ring;
};

TEST_F(ReplayTickTest, OneTickEveryNineHundredPackets) {
  Replay(899);
  EXPECT_EQ(tick.TrendRecordCount, 0);
  Replay(1);
  EXPECT_EQ(tick.TrendRecordCount, 1);
  EXPECT_EQ(tick.Labels.LabelDateTime.Text, QStringLiteral("07 Mar 2024  13:05:10"));
  // Two more ticks take the clock from 13:05:10 to 13:05:12.
  Replay(1800);
  EXPECT_EQ(tick.TrendRecordCount, 3);
  EXPECT_EQ(tick.Labels.LabelDateTime.Text, QStringLiteral("07 Mar 2024  13:05:12"));
  EXPECT_FALSE(state.slow.Trend.TrendRowDue); // no recording in playback
  EXPECT_FALSE(Timer1Sec().Enabled());
}

TEST_F(ReplayTickTest, SweepRefreshesDoNotTick) {
  // One packet short of a tick, so a refresh that counted as a packet would show.
  Replay(899);
  ring.CardioRefresh();
  ring.RespRefresh();
  EXPECT_EQ(tick.TrendRecordCount, 0);
}

} // namespace
