// The per-frame driver: the order and conditions of its steps, the refresh-only modes, the
// countdowns, and what it hands to the dialogs, the water bed and the gate periods.
#include "tests/support/display/DisplayRig.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Appends its name to the shared log when the driver runs its slot, so the log shows which steps
// ran and in what order. The log is held by reference and must outlive the recorder.
class Recorder : public DisplayStep {
public:
  Recorder(std::vector<std::string>& log, const char* name) : log_(log), name_(name) {}
  void Run() override { log_.push_back(name_); }

private:
  std::vector<std::string>& log_;
  const char* name_;
};

TEST(DisplaySlotsTest, ASlotRunWithNoStepThrowsNamingIt) {
  DisplaySlots empty;
  // A try block is used in place of EXPECT_THROW so that the message, which names the slot, can be
  // compared as well as the type.
  try {
    empty.Nibp.Run();
    ADD_FAILURE() << "an empty slot ran";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no NIBP numerics display step is registered");
  }
  // The driver fills its own windows' slots; the readout is the rig's stand-in for the test
  // panel's, which the first frame (slow item 0 watched) runs.
  DisplayRig rig;
  DisplaySlots& own = rig.driver.Slots;
  EXPECT_TRUE(own.TestPanelReadout.Registered());
  EXPECT_TRUE(own.Nibp.Registered());
  rig.FeedFrames(1);
  EXPECT_EQ(rig.readout.Runs, 1);
}

class DriverStepTest : public ::testing::Test {
protected:
  DriverStepTest() {
    DisplaySlots& k = rig.driver.Slots;
    // Parallel to names below: index i must mean the same step in both arrays. The loop is bounded
    // by names, so a new slot needs its name at the same position.
    DisplaySlot* steps[] = {
        &k.TestPanelReadout, &k.EcgNumerics,      &k.BPplots,       &k.IbpNumerics,
        &k.UserBP3Plot,      &k.UserBP3Numerics,  &k.PletPlot,      &k.PoxNumerics,
        &k.RespPlot,         &k.RespNumerics,     &k.ZilraPlot,     &k.ZilraNumerics,
        &k.UserRespPlot,     &k.UserRespNumerics, &k.PlotCO2,       &k.CapnoNumerics,
        &k.Ventilator,       &k.Temperatures,     &k.ChargerPanels, &k.Nibp};
    const char* names[] = {"TestPanel",  "EcgNum",   "BPplots",      "IbpNum",      "UserBP3Plot",
                           "UserBP3Num", "PletPlot", "PoxNum",       "RespPlot",    "RespNum",
                           "ZilraPlot",  "ZilraNum", "UserRespPlot", "UserRespNum", "PlotCO2",
                           "CapnoNum",   "Vent",     "Temp",         "Charger",     "Nibp"};
    for (size_t i = 0; i < std::size(names); ++i) {
      // unique_ptr keeps a Recorder at a fixed address while the vector grows, so the reference
      // passed to Register stays good.
      recorders.push_back(std::make_unique<Recorder>(log, names[i]));
      steps[i]->Register(*recorders.back());
    }
  }
  void AllWindows(bool on) {
    Settings& s = rig.state.settings;
    s.ECGWindow = s.IBPWindow = s.UserBP3Window = s.POXWindow = on;
    s.RespWindow = s.ZilraWindow = s.UserRespWindow = s.CapnoWindow = on;
    s.VentWindow = s.TempWindow = on;
    // The NIBP step has no window flag here; a channel of 0 hides it and 2 shows it.
    s.NIBPChannel = on ? 2 : 0;
  }
  std::vector<std::string> OneFrame() {
    // Clearing first makes the result this frame's steps alone, and returning a copy keeps it
    // intact over the next call.
    log.clear();
    rig.FeedFrames(1);
    return log;
  }

  DisplayRig rig;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Recorder>> recorders;
};

using Steps = std::vector<std::string>;

TEST_F(DriverStepTest, EveryShownWindowRunsInTheFramesOrder) {
  AllWindows(true);
  rig.Start();
  EXPECT_EQ(OneFrame(),
            (Steps{"TestPanel",  "EcgNum",   "BPplots",      "IbpNum",      "UserBP3Plot",
                   "UserBP3Num", "PletPlot", "PoxNum",       "RespPlot",    "RespNum",
                   "ZilraPlot",  "ZilraNum", "UserRespPlot", "UserRespNum", "PlotCO2",
                   "CapnoNum",   "Vent",     "Temp",         "Charger",     "Nibp"}));
  AllWindows(false);
  // With all windows hidden two steps remain, so neither the test panel nor the charger step
  // depends on a flag set by AllWindows.
  EXPECT_EQ(OneFrame(), (Steps{"TestPanel", "Charger"}));
  // The flags are set in the reverse of the drawing order; the expected list still has PletPlot
  // before ZilraPlot, because the driver fixes the order.
  rig.state.settings.ZilraWindow = true;
  rig.state.settings.POXWindow = true;
  EXPECT_EQ(OneFrame(),
            (Steps{"TestPanel", "PletPlot", "PoxNum", "ZilraPlot", "ZilraNum", "Charger"}));
}

TEST_F(DriverStepTest, CardiacReplayInPlaybackDrawsTheCardiacWindowsOnly) {
  AllWindows(true);
  // With this window hidden, PletPlot and PoxNum stay out of the expected list whatever the replay
  // does.
  rig.state.settings.POXWindow = false;
  rig.state.session.RetrocamMode = true;
  rig.Start();
  // Moves both sweeps off their starting column, so a clock that stands still can be told from one
  // that was reset.
  rig.FeedFrames(10);
  const int resp = rig.driver.Clocks.Resp().NextColumn;
  const int cardio = rig.driver.Clocks.Cardio().NextColumn;
  rig.state.session.CardioRefreshOnly = true;
  EXPECT_EQ(OneFrame(),
            (Steps{"TestPanel", "EcgNum", "BPplots", "IbpNum", "UserBP3Plot", "UserBP3Num"}));
  // The respiratory clock must not step during a cardiac replay, or the stopped respiratory trace
  // would lose its place.
  EXPECT_EQ(rig.driver.Clocks.Resp().NextColumn, resp);
  EXPECT_EQ(rig.driver.Clocks.Cardio().NextColumn, cardio + 2); // the 0.5 s sweep
}

TEST_F(DriverStepTest, RespiratoryReplayInPlaybackSkipsTheCardiacPassAndEndsAfterCO2) {
  AllWindows(true);
  rig.state.session.RetrocamMode = true;
  rig.state.settings.RespSweepIndex = 2;
  rig.Start();
  rig.FeedFrames(10);
  const int cardio = rig.driver.Clocks.Cardio().NextColumn;
  rig.state.session.RespRefreshOnly = true;
  // The test panel still runs, but the frame ends after the CO2 numerics: ventilator, temperature,
  // charger and NIBP are left out although their windows are on.
  EXPECT_EQ(OneFrame(), (Steps{"TestPanel", "RespPlot", "RespNum", "ZilraPlot", "ZilraNum",
                               "UserRespPlot", "UserRespNum", "PlotCO2", "CapnoNum"}));
  EXPECT_EQ(rig.driver.Clocks.Cardio().NextColumn, cardio);
}

TEST_F(DriverStepTest, RefreshFlagsMeanNothingOutsidePlayback) {
  AllWindows(true);
  rig.Start();
  rig.state.session.RespRefreshOnly = true;
  // 20 is the full list of registered steps. Without RetrocamMode the flag must not shorten a live
  // frame.
  EXPECT_EQ(OneFrame().size(), 20u);
}

TEST_F(DriverStepTest, CountdownsFallOncePerFrameToZero) {
  rig.Start();
  rig.driver.Frame.TempTrendResetCountdown = 5;
  std::vector<int> redraw, temp;
  // Five frames bring a count of 5 down to 0; the sixth shows that it stays there and does not go
  // negative.
  for (int i = 0; i < 6; ++i) {
    rig.FeedFrames(1);
    redraw.push_back(rig.driver.Frame.RedrawCountdown);
    temp.push_back(rig.driver.Frame.TempTrendResetCountdown);
  }
  EXPECT_EQ(redraw, (std::vector<int>{4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(temp, (std::vector<int>{4, 3, 2, 1, 0, 0}));
}

// Records the source number and temperature of each update. The active switch lets a test turn the
// water bed off without removing the service.
class LoggingWaterBed : public IdleWaterBed {
public:
  bool WaterBedActive() const override { return active; }
  void VRDtempUpdate(std::int16_t x, std::int16_t t) override { calls.push_back({x, t}); }
  bool active = true;
  std::vector<std::pair<int, int>> calls;
};

class LoggingSysInfo : public IdleSysInfo {
public:
  bool SysInfoLoaded() const override { return loaded; }
  // The index arrives by reference, so this copies it and leaves the driver's value unchanged.
  void Update(std::int16_t& slowIndex) override { ids.push_back(slowIndex); }
  bool loaded = true;
  std::vector<int> ids;
};

class DriverServicesTest : public ::testing::Test {
protected:
  DriverServicesTest() {
    // The services hold plain pointers to fixture members. The addresses are taken in the
    // constructor body, when both members already exist.
    rig.services.WaterBed = &bed;
    rig.services.SysInfo = &sysInfo;
    rig.Start();
    rig.FeedFrames(3); // phases 0..2; the next fed frame is phase 3
  }
  // A phase-3 frame with the item, then the frames of phases 0, 1 and 2.
  void FeedItem(int id, int value) {
    PacketSpec p;
    rig.Feed(p.SlowItem(id, value).Build());
    for (int phase = 0; phase < 3; ++phase) {
      PacketSpec q;
      q.Phase = phase;
      rig.Feed(q.Build());
    }
  }
  DisplayRig rig;
  LoggingWaterBed bed;
  LoggingSysInfo sysInfo;
};

TEST_F(DriverServicesTest, NewTemperatureItemReachesTheWaterBedOnItsFourFrames) {
  FeedItem(2, 6660);
  using Calls = std::vector<std::pair<int, int>>;
  // Calls(4, {...}) is the count constructor: four equal pairs, one for each of the phases 3, 0, 1
  // and 2. Item 2 is source 0.
  EXPECT_EQ(bed.calls, (Calls(4, {0, 6660})));
  bed.calls.clear();
  FeedItem(2, 6660); // unchanged repeat
  EXPECT_TRUE(bed.calls.empty());
  // Slow item ID and the source number it must arrive under. The numbers do not follow the order
  // of the IDs, so the mapping is checked pair by pair.
  const std::pair<int, int> sources[] = {{57, 1}, {33, 2}, {32, 3}, {31, 4}, {30, 5}};
  for (auto [id, source] : sources) {
    bed.calls.clear();
    // Adding the ID gives each item its own value: item 57 must arrive as source 1 with 7057, and
    // a mixed-up item would show in the value too.
    FeedItem(id, 7000 + id);
    EXPECT_EQ(bed.calls, (Calls(4, {source, 7000 + id}))) << "item " << id;
  }
  bed.calls.clear();
  FeedItem(5, 80); // not a temperature
  EXPECT_TRUE(bed.calls.empty());
  bed.active = false;
  // 6000 differs from the earlier 6660 and so is a new item; the inactive water bed alone holds it
  // back.
  FeedItem(2, 6000);
  EXPECT_TRUE(bed.calls.empty());
}

TEST_F(DriverServicesTest, SystemInformationGetsEveryFramesSlowIdWhileLoaded) {
  // Drops whatever the three frames fed by the constructor logged.
  sysInfo.ids.clear();
  FeedItem(3, 512);
  FeedItem(3, 512);
  // The second call repeats the value 512, so it is no new item and its four frames report ID 0.
  EXPECT_EQ(sysInfo.ids, (std::vector<int>{3, 3, 3, 3, 0, 0, 0, 0}));
  sysInfo.loaded = false;
  sysInfo.ids.clear();
  FeedItem(4, 20);
  EXPECT_TRUE(sysInfo.ids.empty());
}

// The conversion and the re-encoding are the link's; the driver hands each item over.
TEST_F(DriverServicesTest, EachPeriodItemReachesItsPeriod) {
  struct Case {
    int id;
    // A pointer to member lets one loop read a different settings field for each item.
    std::int16_t Settings::*ticks;
    int expected;
  };
  Settings& s = rig.state.settings;
  // A period is followed only while its window is shown, so all four are opened first.
  s.ECGWindow = s.RespWindow = s.ZilraWindow = s.UserRespWindow = true;
  // The same item value of 1000 gives 1800 ticks for the ECG period but 1801 for the other three,
  // so the expected numbers are not interchangeable.
  for (const Case& c :
       {Case{6, &Settings::ECGPeriodTicks, 1800}, Case{47, &Settings::RespPeriodTicks, 1801},
        Case{8, &Settings::ZilraPeriodTicks, 1801},
        Case{45, &Settings::UserRespPeriodTicks, 1801}}) {
    FeedItem(c.id, 1000);
    EXPECT_EQ(s.*c.ticks, c.expected) << "item " << c.id;
  }
}

TEST_F(DriverServicesTest, PeriodFollowsOnlyWhileItsWindowIsShownAndModeAllows) {
  Settings& s = rig.state.settings;
  FeedItem(6, 1000);
  EXPECT_EQ(s.ECGPeriodTicks, 0); // ECG window hidden
  s.UserRespWindow = true;
  // The window is now open, so this mode is the one thing left that can keep the ticks at 0.
  s.UserRespSlowDisplay = 1; // live-value mode skips item 45
  FeedItem(45, 1000);
  EXPECT_EQ(s.UserRespPeriodTicks, 0);
}

} // namespace
