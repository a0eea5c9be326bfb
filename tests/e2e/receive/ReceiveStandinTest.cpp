// The receive loop against the module stand-in over a pseudo-terminal, on the real event loop:
// framing counts of a clean stream and of each injected fault, the slow-data table against
// what the stand-in sent, timers while bytes flow, and a nested event loop inside a pass.
#include "link/LinkCore.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "standins/module/ModuleStandin.h"
#include "state/MonitorState.h"
#include "tests/support/link/LiveLink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool RunUntil(const std::function<bool()>& done, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > maxMs) return false;
    RunFor(5);
  }
  return true;
}

class Hooks : public LoggingHooks {
public:
  void DisplayPacket() override {
    ++Displayed;
    if (InNested) ++DisplayedInsideNested;
    if (NestNext) {
      NestNext = false;
      // What a message box does: a modal event loop inside a handler.
      InNested = true;
      QEventLoop nested;
      QTimer::singleShot(100, &nested, &QEventLoop::quit);
      nested.exec();
      InNested = false;
      NestedRan = true;
    }
  }
  void Snapping() override { ++Snaps; }
  int Displayed = 0;
  int DisplayedInsideNested = 0;
  long Snaps = 0;
  bool NestNext = false;
  bool InNested = false;
  bool NestedRan = false;
};

// The slow-data table the decoder must hold for what the module last sent of each wire ID.
void ExpectTableMatches(const SlowData& slow, const std::array<standin::SlowReport, 64>& sent) {
  auto value = [&](int id) { return sent[id].Last.b8 + 128 * sent[id].Last.b9; };
  const std::map<int, int> pairs = {{1, 67},  {10, 68}, {12, 81}, {28, 69}, {34, 76}, {35, 70},
                                    {42, 71}, {43, 72}, {48, 65}, {49, 73}, {55, 75}, {63, -1}};
  for (int id = 1; id < 64; ++id) {
    ASSERT_GT(sent[id].Count, 0u) << "wire ID " << id << " never sent";
    const int b8 = sent[id].Last.b8;
    const int b9 = sent[id].Last.b9;
    if (auto it = pairs.find(id); it != pairs.end()) {
      EXPECT_EQ(slow.SlowValue[id], b8) << id;
      if (it->second >= 0) {
        EXPECT_EQ(slow.SlowValue[it->second], b9) << id;
      }
    } else if (id == 54) {
      EXPECT_EQ(slow.SlowValue[54], b8 & 0x1F);
      EXPECT_EQ(slow.SlowValue[74], b9 * 256 + b8);
    } else if (id == 9) {
      EXPECT_EQ(slow.SlowValue[9] & 0x7F, b9); // the rest are the aux-input latches
    } else {
      EXPECT_EQ(slow.SlowValue[id], value(id)) << id;
    }
    EXPECT_EQ(slow.SlowRawWord[id], b9 * 256 + b8) << id;
  }
  // NIBP on BP1: items 77..80 from its mean (15) and period (17).
  EXPECT_EQ(slow.SlowValue[77], value(15) & 0xFF);
  EXPECT_EQ(slow.SlowValue[78], (value(15) / 256) & 0x3F);
  EXPECT_EQ(slow.SlowValue[79], value(17) & 0x7F);
  EXPECT_EQ(slow.SlowValue[80], (value(17) / 128) & 0x7F);
  EXPECT_EQ(slow.SlowValue[64], -1);
  EXPECT_EQ(slow.SlowValue[66], 0);
}

TEST(ReceiveStandin, LiveStreamFaultsTimersAndNestedLoop) {
  standin::ModuleStandin module;
  module.SetSlow(56, {0x05, 0x01}); // a fixed memory-monitor reply
  std::string error;
  ASSERT_TRUE(module.Start(&error)) << error;
  qputenv("BELLCOURT_COM1", QByteArray::fromStdString(module.DevicePath()));

  MonitorState state;
  state.settings.IBPCalFactor = 1.0f;
  state.settings.NIBPChannel = 1;
  state.session.ComPortName = QStringLiteral("COM1");
  LiveLink<Hooks> live(state);
  LinkCore& link = live.link;
  Hooks& hooks = live.hooks;
  ReceiveLoop& loop = link.Loop;

  ASSERT_TRUE(loop.OpenMonitorPort());
  state.session.LiveDisplayReady = true;
  loop.TimerStart().SetEnabled(true);
  link.Pulse.Start();
  ASSERT_TRUE(RunUntil([&] { return state.session.MonitorRunning; }, 3000));
  const std::int16_t& errors = loop.Assembler.FramingErrorCount;

  // Clean stream: only the first sync byte after the purge counts; timers keep firing.
  int ticks = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(10);
  const int shownBefore = hooks.Displayed;
  RunFor(600);
  EXPECT_EQ(errors, 1);
  EXPECT_GT(hooks.Displayed - shownBefore, 400);
  EXPECT_GT(ticks, 30);

  // Each byte fault with the framing errors the assembler counts for it: a lost byte cuts
  // one packet short; an extra or a high-bit byte costs that packet and the next sync.
  struct Fault {
    standin::FaultKind kind;
    int count;
    int errorsEach;
  };
  int expected = 1;
  for (Fault f :
       {Fault{standin::FaultKind::LostByte, 3, 1}, Fault{standin::FaultKind::ExtraByte, 2, 2},
        Fault{standin::FaultKind::HighBitData, 2, 2}}) {
    const std::uint64_t before = module.FaultCount(f.kind);
    ASSERT_TRUE(module.InjectFault(f.kind, f.count));
    ASSERT_TRUE(RunUntil([&] { return module.FaultCount(f.kind) == before + f.count; }, 1000));
    RunFor(60);
    expected += f.count * f.errorsEach;
    EXPECT_EQ(errors, expected) << standin::FaultKindName(f.kind);
  }

  // Silence: the loop keeps passing without bytes; nothing is counted.
  ASSERT_TRUE(module.InjectFault(standin::FaultKind::Silence, 1));
  RunFor(150);
  const long snapsInSilence = hooks.Snaps;
  const int shownInSilence = hooks.Displayed;
  RunFor(250);
  EXPECT_GT(hooks.Snaps - snapsInSilence, 20);
  EXPECT_LE(hooks.Displayed - shownInSilence, 2);
  RunFor(300);
  EXPECT_EQ(errors, expected);

  // Bursts of 100 ms: whole batches at once, still nothing counted, timers still run.
  ticks = 0;
  ASSERT_TRUE(module.InjectFault(standin::FaultKind::Bursts, 1));
  RunFor(1100);
  EXPECT_EQ(errors, expected);
  EXPECT_GT(ticks, 50);

  // A modal loop inside the display step: bytes keep arriving, the loop is not entered.
  const std::uint64_t refusedBefore = loop.RefusedEntries;
  hooks.NestNext = true;
  ASSERT_TRUE(RunUntil([&] { return hooks.NestedRan; }, 1000));
  EXPECT_EQ(hooks.DisplayedInsideNested, 0);
  EXPECT_GT(loop.RefusedEntries, refusedBefore);
  const int shownAfterNested = hooks.Displayed;
  RunFor(150);
  EXPECT_GT(hooks.Displayed - shownAfterNested, 50); // and it carries on afterwards
  EXPECT_EQ(errors, expected);

  module.Stop();
  RunFor(50);
  ExpectTableMatches(state.slow, module.SlowAll());
  qunsetenv("BELLCOURT_COM1");
}

} // namespace
