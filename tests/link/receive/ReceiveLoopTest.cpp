// The module port's open with its messages, the start timer, and the receive loop's passes.
#include "link/ReceiveLoop.h"
#include "link/PacketDecoder.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/link/FakeDevice.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/link/TickRig.h"
#include "tests/support/platform/ManualTimer.h"

#include <gtest/gtest.h>

namespace {

class ReceiveLoopTest : public ::testing::Test, protected FakeDeviceHolder, public TickRig {
protected:
  ReceiveLoopTest() : TickRig(std::make_unique<FakeDevice>(device)) {
    services.WaterBed = &waterBed;
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  }

  ManualTimer& Timer(const char* name) { return *timers.Find(QString::fromLatin1(name)); }

  // Opens the port and runs the start timer to its third firing.
  void Start() {
    ASSERT_TRUE(loop.OpenMonitorPort());
    state.session.LiveDisplayReady = true;
    loop.TimerStart().SetEnabled(true);
    for (int i = 0; i < 3; ++i)
      Timer("TimerStart").Fire();
    ASSERT_TRUE(state.session.MonitorRunning);
  }

  void Queue(const ModulePacket& p) { device.input.insert(device.input.end(), p.begin(), p.end()); }
  // The receive part of one link tick.
  void Tick() { loop.RunTick(); }

  // What the open showed in the message label: the last text and how many writes.
  void ExpectMessageBox(const QString& text, unsigned writes) const {
    EXPECT_EQ(messages.MessageBox.Text, text);
    EXPECT_EQ(messages.MessageBox.Revision - revisionBefore, writes);
  }

  LoggingWaterBed waterBed;
  ReceiveLoop& loop = link.Loop;
  unsigned revisionBefore = messages.MessageBox.Revision;
};

TEST_F(ReceiveLoopTest, OpenSucceeds) {
  state.session.ComPortName = QStringLiteral("COM3");
  qputenv("BELLCOURT_COM3", "/dev/fake-module");
  EXPECT_TRUE(loop.OpenMonitorPort());
  qunsetenv("BELLCOURT_COM3");
  EXPECT_EQ(device.openedPath, "/dev/fake-module");
  EXPECT_TRUE(port.IsOpen());
  ExpectMessageBox("No Errors", 1);
  EXPECT_FALSE(messages.Raised(StatusMsg::SerialPort));
  EXPECT_TRUE(hooks.Log.isEmpty());
  EXPECT_TRUE(loop.PortHandleExists);
}

TEST_F(ReceiveLoopTest, PortNotAvailable) {
  device.openOk = false;
  EXPECT_FALSE(loop.OpenMonitorPort());
  ExpectMessageBox("Serial Port Not Available", 2);
  EXPECT_EQ(messages.Text(StatusMsg::SerialPort), "Serial Port Not Available");
  EXPECT_TRUE(messages.Raised(StatusMsg::SerialPort));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(loop.PortHandleExists);
}

TEST_F(ReceiveLoopTest, EachSetupFailureHasItsNumber) {
  for (int step = 1; step <= 5; ++step) {
    messages.Clear(StatusMsg::SerialPort);
    revisionBefore = messages.MessageBox.Revision;
    device.failStep = step;
    EXPECT_FALSE(loop.OpenMonitorPort());
    const QString n = QString::number(step);
    ExpectMessageBox("Serial Port Setup Failed (Error " + n + ")", 2);
    EXPECT_EQ(messages.Value(StatusMsg::SerialPort), "(Error " + n + ")");
    EXPECT_TRUE(messages.Raised(StatusMsg::SerialPort));
    EXPECT_TRUE(device.closed);
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST_F(ReceiveLoopTest, StartTimerEntersTheLoopOnItsThirdFiring) {
  ASSERT_TRUE(loop.OpenMonitorPort());
  EXPECT_EQ(loop.TimerStart().Interval(), 500);
  loop.TimerStart().SetEnabled(true);
  Queue(testpkt::Phase(0)); // stale bytes, discarded by the purge
  Timer("TimerStart").Fire();
  Timer("TimerStart").Fire();
  EXPECT_FALSE(state.session.MonitorRunning);
  EXPECT_EQ(device.purges, 0);
  EXPECT_TRUE(sound.Requests().empty());
  Timer("TimerStart").Fire();
  EXPECT_EQ(device.purges, 1);
  EXPECT_EQ(device.fullPurges, 0); // commands on their way out stay
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, "/prog/KOVerrBeep.wav");
  EXPECT_EQ(sound.Requests()[0].kind, SoundKind::Replace);
  EXPECT_EQ(hooks.Log, QStringList({"StartTrendSegment"}));
  EXPECT_FALSE(loop.TimerStart().Enabled());
  EXPECT_TRUE(state.session.MonitorRunning);
  EXPECT_TRUE(device.input.empty());
  Tick(); // the ticks now run the passes
  EXPECT_EQ(loop.Passes, static_cast<std::uint64_t>(ReceiveLoop::IdlePasses));
}

TEST_F(ReceiveLoopTest, NoPassesBeforeTheLoopRuns) {
  ASSERT_TRUE(loop.OpenMonitorPort());
  Queue(testpkt::Phase(0));
  Tick();
  EXPECT_EQ(loop.Passes, 0u);
  EXPECT_EQ(device.input.size(), 10u) << "nothing is read before the loop runs";
  EXPECT_EQ(device.reads, 0);
}

TEST_F(ReceiveLoopTest, AcceptedPacketsAreStoredDecodedAndDrawnByTheDisplayFlags) {
  struct Case {
    bool ready;
    bool frozen;
    int saved;
    int drawn;
  };
  // Before LiveDisplayReady a packet is only decoded; frozen, it is stored but not drawn.
  for (Case c : {Case{true, false, 1, 1}, Case{false, false, 0, 0}, Case{true, true, 1, 0},
                 Case{false, true, 0, 0}}) {
    Start();
    state.session.LiveDisplayReady = c.ready;
    state.session.DisplayFrozen = c.frozen;
    hooks.SaveWavesCount = hooks.DisplayCount = 0;
    state.slow.SlowRawWord[5] = -1;
    state.slow.SlowValue[5] = 0;
    loop.Assembler.FramingErrorCount = 0;
    const auto p = testpkt::SlowValue(5, 300);
    Queue(p);
    Queue(testpkt::Phase(0));
    Tick();
    EXPECT_EQ(state.slow.SlowValue[5], 300);
    EXPECT_EQ(hooks.SaveWavesCount, c.saved);
    EXPECT_EQ(hooks.DisplayCount, c.drawn);
    if (c.saved) {
      EXPECT_EQ(hooks.LastSaved, p);
    }
    EXPECT_EQ(loop.Assembler.FramingErrorCount, 1); // the first sync byte after the start
    EXPECT_TRUE(loop.Assembler.ByteReceived);
    loop.Stop();
    loop.TimerStart().SetEnabled(false);
    loop.StartTickCount = 0;
  }
}

TEST_F(ReceiveLoopTest, EveryPassDoesItsSteps) {
  Start();
  for (int i = 0; i < 5; ++i)
    Queue(testpkt::Phase(i & 3));
  Tick(); // 50 bytes: one pass each, then passes without a byte up to the tick's least
  EXPECT_EQ(loop.Passes, static_cast<std::uint64_t>(ReceiveLoop::IdlePasses));
  EXPECT_EQ(hooks.SnappingCount, ReceiveLoop::IdlePasses);
  EXPECT_EQ(hooks.TrendingCount, 0);
  EXPECT_EQ(waterBed.Polls, 0);
  EXPECT_EQ(hooks.DisplayCount, 4);
  EXPECT_TRUE(device.input.empty());
}

TEST_F(ReceiveLoopTest, BytesComeOneAPassInOrderAcrossShortReads) {
  Start();
  device.maxRead = 7; // less than a packet a read
  device.reads = 0;
  std::vector<ModulePacket> sent;
  for (int i = 0; i < 6; ++i) {
    sent.push_back(testpkt::SlowValue(5 + i, 100 * i));
    Queue(sent.back());
  }
  std::vector<ModulePacket> shown;
  hooks.OnDisplay = [&] { shown.push_back(loop.Assembler.CurrentPacket); };
  Tick();
  EXPECT_EQ(loop.Passes, static_cast<std::uint64_t>(ReceiveLoop::IdlePasses));
  sent.pop_back(); // its end comes with the next sync byte
  EXPECT_EQ(shown, sent);
  // The tick reads all the device holds: 9 reads for 60 bytes, then the one that found
  // nothing; the passes read nothing.
  EXPECT_EQ(device.reads, 10);
}

TEST_F(ReceiveLoopTest, IdleBatchKeepsTheStepsGoingWithoutBytes) {
  Start();
  Tick();
  EXPECT_EQ(loop.Passes, static_cast<std::uint64_t>(ReceiveLoop::IdlePasses));
  EXPECT_EQ(hooks.SnappingCount, ReceiveLoop::IdlePasses);
  EXPECT_EQ(hooks.DisplayCount, 0);
}

TEST_F(ReceiveLoopTest, TrendStepOnlyWhileARowIsDue) {
  Start();
  state.slow.Trend.TrendRowDue = true;
  int words = 0;
  hooks.OnTrending = [&] {
    if (++words == 64) state.slow.Trend.TrendRowDue = false;
  };
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(hooks.TrendingCount, 64);
}

TEST_F(ReceiveLoopTest, WaterBedIsPolledEveryPassWhileActive) {
  Start();
  waterBed.Active = true;
  Tick();
  EXPECT_EQ(waterBed.Polls, ReceiveLoop::IdlePasses);
  waterBed.Active = false;
  Tick();
  EXPECT_EQ(waterBed.Polls, ReceiveLoop::IdlePasses);
}

TEST_F(ReceiveLoopTest, BedBytesKeepTheTicksPassesGoingOverASilentModuleLine) {
  Start();
  waterBed.Active = true;
  waterBed.Pending = 150;
  Tick();
  EXPECT_EQ(waterBed.Pending, 0);
  EXPECT_EQ(waterBed.Polls, 151);
}

TEST_F(ReceiveLoopTest, MainToBackSendsTheScreenBackOnce) {
  Start();
  state.session.MainToBack = true;
  Tick();
  EXPECT_EQ(hooks.ToBackCount, 1);
  EXPECT_FALSE(state.session.MainToBack);
}

TEST_F(ReceiveLoopTest, ATickInsideAPassIsRefused) {
  Start();
  // A handler inside the display step spins a nested event loop in which the link's tick
  // fires: the loop must not run again inside the decode, and the commands still go out.
  int depth = 0;
  int maxDepth = 0;
  hooks.OnDisplay = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    Tick();
    EXPECT_TRUE(Timer("TimerXmit").Fire()) << "reentrant";
    --depth;
  };
  for (int i = 0; i < 3; ++i)
    Queue(testpkt::Phase(i));
  link.Pulse.Start();
  ASSERT_TRUE(Timer("TimerXmit").Fire());
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(hooks.DisplayCount, 2);
  EXPECT_EQ(loop.RefusedEntries, 4u);
  EXPECT_TRUE(device.input.empty());
  // Two ticks inside the nested loops, then the outer one's.
  ASSERT_EQ(device.writes.size(), 3u);
  for (const auto& w : device.writes)
    EXPECT_EQ(w.size(), 20u);
}

TEST_F(ReceiveLoopTest, StopLeavesTheLoop) {
  Start();
  loop.Stop();
  EXPECT_FALSE(state.session.MonitorRunning);
  Queue(testpkt::Phase(0));
  Tick();
  EXPECT_EQ(loop.Passes, 0u);
  EXPECT_EQ(device.input.size(), 10u);
}

TEST_F(ReceiveLoopTest, ClosedPortReadsNothing) {
  Start();
  loop.CloseSerial();
  Queue(testpkt::Phase(0));
  Queue(testpkt::Phase(1));
  Tick();
  EXPECT_EQ(loop.Passes, static_cast<std::uint64_t>(ReceiveLoop::IdlePasses));
  EXPECT_FALSE(loop.Assembler.ByteReceived);
  EXPECT_EQ(device.input.size(), 20u);
}

} // namespace
