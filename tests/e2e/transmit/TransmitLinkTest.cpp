// The link's tick on the real event loop, with the factory setup applied, writing the
// transmit cycle into the module stand-in over a pseudo-terminal while its receive loop reads
// what the stand-in sends.
#include "link/ModuleCommands.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "standins/module/ModuleStandin.h"
#include "state/MonitorState.h"
#include "tests/support/link/LiveLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <size_t N> Bytes ToBytes(const std::array<uint8_t, N>& p) {
  return Bytes(p.begin(), p.end());
}

struct RunResult {
  std::vector<standin::ReceivedCommand> log;
  uint64_t discards = 0;
  uint64_t bytesWritten = 0;
  uint64_t bytesReceived = 0;
  bool linkFailureRaised = true;
  std::map<int, Bytes> last; // command x 256 + sub-command -> last good packet, or empty
};

// Applies the factory setup, then runs the link for runMs or more on the event loop against the
// stand-in, its receive loop reading what the stand-in sends so the link watch sees a live
// module.
RunResult RunScheduler(MonitorState& state, bool brkOut, int runMs) {
  SetupRecord record{};
  FillFactorySetup(record, state.settings);
  UnpackSetupSettings(state, record, ProgramVersionOf(8, 4));
  state.settings.BrkOutEnabled = brkOut;
  ModuleCommands::BuildAllSlots(state);

  standin::ModuleStandin module;
  std::string error;
  EXPECT_TRUE(module.Start(&error)) << error;

  LiveLink<> live(state);
  LinkCore& link = live.link;
  EXPECT_TRUE(live.port.OpenDevice(QString::fromStdString(module.DevicePath())).Ok());
  state.session.MonitorRunning = true;
  link.Loop.PCMon();
  // At least runMs, and on a loaded machine (where the timer fires less often) on until the
  // ticks cover 64 whole cycles, so the checks below see a full pass of every table. The run
  // ends after a tick whose link watch found the stand-in's bytes: on a loaded machine one
  // tick may find none, and the next clears the message again.
  constexpr uint64_t kMinTicks = 64 * 8 / Transmit::kStepsPerTick + 1;
  uint64_t ticks = 0;
  QEventLoop loop;
  QElapsedTimer running;
  link.Pulse.TimerXmit().SetHandler([&] {
    link.Pulse.Fire();
    ++ticks;
    const bool enough = running.elapsed() >= runMs && ticks >= kMinTicks;
    if ((enough && !link.Messages.Raised(StatusMsg::ControlGatingComm)) ||
        running.elapsed() >= 20000) {
      link.Pulse.TimerXmit().SetEnabled(false);
      loop.quit();
    }
  });
  running.start();
  link.Pulse.Start();
  loop.exec();
  link.Pulse.TimerXmit().SetEnabled(false);

  RunResult r;
  r.linkFailureRaised = link.Messages.Raised(StatusMsg::ControlGatingComm);
  r.bytesWritten = ticks * 2 * Transmit::kStepsPerTick;
  ::testing::Test::RecordProperty("ticks", static_cast<int>(ticks));
  // Let the port's output queue drain and the stand-in read the rest.
  QElapsedTimer wait;
  wait.start();
  while (module.CommandBytesReceived() < r.bytesWritten && wait.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  r.bytesReceived = module.CommandBytesReceived();
  r.log = module.CommandLog();
  r.discards = module.CommandDiscardTotal();
  auto keep = [&](uint8_t command, uint8_t sub) {
    r.last[command * 256 + sub] = module.LastCommand(command, sub).value_or(Bytes{});
  };
  for (int k = 0; k < CommandTables::kLongSlots; ++k)
    keep(state.commands.XmitLongCmds[k][0], 0);
  for (int k = 1; k < CommandTables::kCmdSlots; ++k)
    keep(state.commands.XmitCmds[k][0], 0);
  for (int k = 1; k < CommandTables::kBrkOutSlots; ++k)
    keep(state.commands.XmitBrkOutCmds[k][0], state.commands.XmitBrkOutCmds[k][1]);
  keep(0xC0, 0);
  keep(0xDC, 0);
  module.Stop();
  return r;
}

// The packet the cycle sends as its packet number i.
Bytes ExpectedPacket(const CommandTables& t, size_t i, bool brkOut) {
  const size_t perCycle = brkOut ? 3 : 2;
  const size_t cycle = i / perCycle;
  switch (i % perCycle) {
  case 0:
    return ToBytes(t.XmitLongCmds[(cycle + 1) % 8]);
  case 1:
    return ToBytes(t.XmitCmds[cycle % 54 + 1]);
  default:
    return ToBytes(t.XmitBrkOutCmds[cycle % 24 + 1]);
  }
}

void CheckRun(const MonitorState& state, const RunResult& r, bool brkOut) {
  const CommandTables& t = state.commands;
  EXPECT_EQ(r.bytesReceived, r.bytesWritten);
  EXPECT_EQ(r.discards, 0u);
  EXPECT_FALSE(r.linkFailureRaised);

  // Whole cycles in the 16-state order: 0x91 first, then 0xC1, then 0x88 0x01.
  const size_t perCycle = brkOut ? 3 : 2;
  ASSERT_GE(r.log.size(), 60 * perCycle) << "fewer than a full pass of the four-byte table";
  EXPECT_EQ(r.log[0].Bytes[0], 0x91);
  EXPECT_EQ(r.log[1].Bytes[0], 0xC1);
  if (brkOut) {
    EXPECT_EQ(r.log[2].Bytes[0], 0x88);
    EXPECT_EQ(r.log[2].Bytes[1], 0x01);
  }
  size_t mismatches = 0;
  for (size_t i = 0; i < r.log.size(); ++i) {
    const Bytes& p = r.log[i].Bytes;
    EXPECT_EQ(r.log[i].Sequence, i);
    if (p != ExpectedPacket(t, i, brkOut) && ++mismatches < 5)
      ADD_FAILURE() << "packet " << i << " is not its slot's table entry";
    EXPECT_NE(p[0], 0xC0);
    EXPECT_NE(p[0], 0xDC);
    bool allZero = true;
    for (uint8_t b : p)
      allZero = allZero && b == 0;
    EXPECT_FALSE(allZero);
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_TRUE(r.last.at(0xC0 * 256).empty());
  EXPECT_TRUE(r.last.at(0xDC * 256).empty());
  // A packet cut off by the end of the run is all the stand-in may lack.
  EXPECT_LT(
      r.bytesWritten -
          [&] {
            uint64_t n = 0;
            for (const auto& c : r.log)
              n += c.Bytes.size();
            return n;
          }(),
      16u);

  // The stand-in's last good packet of every command is its slot's table entry.
  for (int k = 0; k < CommandTables::kLongSlots; ++k)
    EXPECT_EQ(r.last.at(ToBytes(t.XmitLongCmds[k])[0] * 256), ToBytes(t.XmitLongCmds[k])) << k;
  for (int k = 1; k < CommandTables::kCmdSlots; ++k)
    EXPECT_EQ(r.last.at(t.XmitCmds[k][0] * 256), ToBytes(t.XmitCmds[k])) << k;
  for (int k = 1; k < CommandTables::kBrkOutSlots; ++k) {
    const int key = t.XmitBrkOutCmds[k][0] * 256 + t.XmitBrkOutCmds[k][1];
    const Bytes expected = brkOut ? ToBytes(t.XmitBrkOutCmds[k]) : Bytes{};
    EXPECT_EQ(r.last.at(key), expected) << k;
  }
}

TEST(TransmitLink, FactorySetupReachesTheModuleInCycleOrder) {
  MonitorState state;
  const RunResult r = RunScheduler(state, false, 2000);
  CheckRun(state, r, false);
}

TEST(TransmitLink, BreakOutBoxPacketsJoinEveryCycle) {
  MonitorState state;
  const RunResult r = RunScheduler(state, true, 1000);
  CheckRun(state, r, true);
}

} // namespace
