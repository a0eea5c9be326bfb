// One firing of TimerXmit over the whole link on a fake device: what it reads, what the link
// watch makes of it, and what it writes.
#include "link/LinkTick.h"
#include "link/ModuleCommands.h"
#include "tests/support/link/FakeDevice.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/link/TickRig.h"
#include "tests/support/platform/ManualTimer.h"

#include <gtest/gtest.h>

namespace {

class LinkTickTest : public ::testing::Test, protected FakeDeviceHolder, public TickRig {
protected:
  LinkTickTest() : TickRig(std::make_unique<FakeDevice>(device)) {
    services.WaterBed = &waterBed;
    ModuleCommands::BuildAllSlots(state);
  }

  ManualTimer& Timer(const char* name) { return *timers.Find(QString::fromLatin1(name)); }
  ManualTimer& TimerXmit() { return Timer("TimerXmit"); }

  // The live start: the port, the start timer and the tick; the loop runs from the start
  // timer's third firing on.
  void StartLive() {
    ASSERT_TRUE(link.Loop.OpenMonitorPort());
    state.session.LiveDisplayReady = true;
    link.Loop.TimerStart().SetEnabled(true);
    link.Pulse.Start();
  }
  void EnterLoop() {
    for (int i = 0; i < 3; ++i)
      Timer("TimerStart").Fire();
    ASSERT_TRUE(state.session.MonitorRunning);
  }
  void Queue(const ModulePacket& p) { device.input.insert(device.input.end(), p.begin(), p.end()); }
  bool CommFailure() const { return messages.Raised(StatusMsg::ControlGatingComm); }

  LoggingWaterBed waterBed;
};

TEST_F(LinkTickTest, TimerXmitIsTheTenMillisecondTickAndWaitsForTheStart) {
  EXPECT_EQ(TimerXmit().Interval(), LinkTick::kIntervalMs);
  EXPECT_EQ(LinkTick::kIntervalMs, 10);
  EXPECT_FALSE(TimerXmit().Fire()) << "disabled until the start-up enables it";
  EXPECT_TRUE(device.writes.empty());
  StartLive();
  EXPECT_TRUE(TimerXmit().Enabled());
}

TEST_F(LinkTickTest, BeforeTheLoopRunsATickOnlySendsAndReportsTheSilentLink) {
  StartLive();
  Queue(testpkt::Phase(0));
  ASSERT_TRUE(TimerXmit().Fire());
  EXPECT_EQ(link.Loop.Passes, 0u);
  EXPECT_EQ(device.input.size(), 10u);
  EXPECT_TRUE(CommFailure());
  ASSERT_EQ(device.writes.size(), 1u);
  // The cycle from its start: long slot 1, then the four-byte slot 1.
  const std::vector<std::uint8_t>& w = device.writes[0];
  ASSERT_EQ(w.size(), 20u);
  const auto& long1 = state.commands.XmitLongCmds[1];
  const auto& short1 = state.commands.XmitCmds[1];
  EXPECT_EQ(std::vector<std::uint8_t>(w.begin(), w.begin() + 8),
            std::vector<std::uint8_t>(long1.begin(), long1.end()));
  EXPECT_EQ(std::vector<std::uint8_t>(w.begin() + 8, w.begin() + 12),
            std::vector<std::uint8_t>(short1.begin(), short1.end()));
}

TEST_F(LinkTickTest, ASilentTickRaisesTheCommFailureAndATickWithAByteClearsIt) {
  StartLive();
  EnterLoop();
  struct Step {
    int bytes; // queued before the tick
    bool raised;
  };
  // The watch sees the bytes its own tick read.
  const Step steps[] = {{10, false}, {0, true},   {0, true}, {1, false},
                        {0, true},   {25, false}, {3, false}};
  int n = 0;
  std::uint64_t passes = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    for (int i = 0; i < s.bytes; ++i)
      device.input.push_back(static_cast<std::uint8_t>(i == 0 ? 0x80 : 0x01));
    ASSERT_TRUE(TimerXmit().Fire());
    EXPECT_EQ(CommFailure(), s.raised);
    EXPECT_TRUE(device.input.empty());
    // One pass a byte, at least IdlePasses.
    EXPECT_EQ(link.Loop.Passes - passes,
              static_cast<std::uint64_t>(std::max(s.bytes + 1, ReceiveLoop::IdlePasses)));
    passes = link.Loop.Passes;
  }
  ASSERT_EQ(device.writes.size(), std::size(steps));
  for (const auto& w : device.writes)
    EXPECT_EQ(w.size(), 20u);
}

TEST_F(LinkTickTest, APacketTakenInATickIsDecodedBeforeTheTickSends) {
  StartLive();
  EnterLoop();
  state.slow.SlowValue[5] = 0;
  Queue(testpkt::SlowValue(5, 300));
  Queue(testpkt::Phase(0));
  ASSERT_TRUE(TimerXmit().Fire());
  EXPECT_EQ(state.slow.SlowValue[5], 300);
  EXPECT_EQ(hooks.DisplayCount, 1);
  EXPECT_EQ(device.writes.size(), 1u);
}

TEST_F(LinkTickTest, InPlaybackATickOnlyPacesTheReplay) {
  state.session.RetrocamMode = true;
  int paced = 0;
  link.Pulse.SetPlaybackPacer([&] { ++paced; });
  link.Pulse.Start();
  state.session.MonitorRunning = true; // as the playback start sets it
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(TimerXmit().Fire());
  EXPECT_EQ(paced, 10);
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(link.Loop.Passes, 0u);
  EXPECT_EQ(link.Xmit.XmitState, 0);
  EXPECT_FALSE(CommFailure());
}

} // namespace
