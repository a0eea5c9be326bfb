// The monitor's core as one composition: bytes from the port reach the command slots and the
// events file through the receivers it registered itself.
#include "link/ModuleCommands.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/session/RecordingRig.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

class MonitorCoreTest : public ::testing::Test, public RecordingRig {
protected:
  // The packets through the port and the receive loop, as the live run takes them.
  void Receive(const std::vector<ModulePacket>& packets) {
    for (const ModulePacket& p : packets)
      input.insert(input.end(), p.begin(), p.end());
    // A packet is taken when the next one's start byte follows it.
    const ModulePacket next = testpkt::Phase(0);
    input.insert(input.end(), next.begin(), next.end());
    for (int i = 0; i < 100 && !input.empty(); ++i)
      core.Link.Loop.RunTick();
  }
  void StartLoop() {
    ASSERT_TRUE(core.Link.Loop.OpenMonitorPort());
    state.session.MonitorRunning = true;
    core.Link.Loop.PCMon();
  }
};

TEST_F(MonitorCoreTest, StandardChargerSetAfterABoxSwitchReencodesTheChargerSlots) {
  Settings& s = state.settings;
  s.ChgAltSet = true;
  s.ChgMode = 2;
  s.ChgMaxV = 823;
  ModuleCommands::BuildAllSlots(state);
  const CommandTables before = state.commands;
  StartLoop();
  Receive({testpkt::Slow(1, 20, 0)}); // Brisel revision 20 in a standard box

  EXPECT_EQ(s.ChgMode, 0);
  EXPECT_EQ(s.ChgMaxV, 625);
  // Each charger slot holds what its encoder makes of the standard set; nothing else moved.
  MonitorState expected = state;
  const auto& map = ModuleCommands::CmdSlotMap();
  for (std::size_t i = 0; i < map.size(); ++i) {
    const std::uint8_t command = map[i].command;
    if (command >= 0xCD && command <= 0xD3) {
      map[i].encode(expected);
      EXPECT_NE(state.commands.XmitCmds[i], before.XmitCmds[i]) << int(command);
      EXPECT_EQ(state.commands.XmitCmds[i], expected.commands.XmitCmds[i]) << int(command);
    } else {
      EXPECT_EQ(state.commands.XmitCmds[i], before.XmitCmds[i]) << int(command);
    }
  }
  EXPECT_EQ(state.commands.XmitLongCmds, before.XmitLongCmds);
  EXPECT_EQ(state.commands.XmitBrkOutCmds, before.XmitBrkOutCmds);
  EXPECT_TRUE(screen.Log.contains(QStringLiteral("Caption"))); // the screen heard the box too
}

TEST_F(MonitorCoreTest, AuxInputEdgeWithAutoEventsOnWritesItsEvent) {
  Settings& s = state.settings;
  s.AEenabled = s.AEctrEnabled = true;
  s.AEstep = 1;
  s.AEendCount = 50;
  recorder.StartTrendSegment();
  StartLoop();
  Receive({testpkt::Phase(0), testpkt::Phase(1, StatusBits::TTLAuxOld), testpkt::Phase(2, 0)});
  recorder.CloseTrendSegment();
  // Numbered by the record it falls in: the segment's first second is record 0.
  EXPECT_EQ(FileBytes("Events1.evt"),
            filebytes::Tag(1) + filebytes::Event(0, " 1 AutoEvent Count =  1"));
}

TEST(MonitorCoreStartUp, EveryReceiverIsRegisteredOnce) {
  RecordingRig rig;
  auto& link = rig.core.Link;
  EXPECT_TRUE(link.Hooks.Display.Registered());
  EXPECT_TRUE(link.Hooks.Recording.Registered());
  EXPECT_TRUE(link.Hooks.Screen.Registered());
  EXPECT_TRUE(link.Tick.Hooks.Registered());
  // A second registration is refused.
  EXPECT_THROW(link.Hooks.Screen.Register(rig.screen), std::logic_error);
}

// The core's load names the first part the layers above left empty, and starts nothing.
TEST(MonitorCoreStartUp, TheLoadNamesWhatTheLayersAboveLeftEmpty) {
  CoreFakes fakes;
  SetupRecord image{};
  MonitorCore core(fakes.state, fakes.Platform(), image, QStringLiteral("/prog"), 8 * 256 + 4);
  LoggingHooks screen;
  CoreDoubles doubles;
  const auto loadError = [&core]() -> std::string {
    try {
      core.Load();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return {};
  };
  const std::pair<const char*, std::function<void()>> parts[] = {
      {"no test panel readout display step is registered",
       [&] { core.Driver.Slots.TestPanelReadout.Register(doubles.readout); }},
      {"no playback screen receiver is registered",
       [&] { core.Playback.Screen.Register(doubles); }},
      {"no monitor screen exit receiver is registered",
       [&] { core.Recorder.Exit.Register(doubles); }},
      {"no screen receiver is registered", [&] { core.Link.Hooks.Screen.Register(screen); }},
      {"no problem help receiver is registered",
       [&] { doubles.services.RegisterWith(core.Link.Services); }},
  };
  for (const auto& [error, fill] : parts) {
    EXPECT_EQ(loadError(), error);
    EXPECT_FALSE(fakes.timers.Find(QStringLiteral("TimerStart"))->Enabled());
    fill();
  }
  EXPECT_EQ(loadError(), "");
}

} // namespace
