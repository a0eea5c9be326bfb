#include "tests/waterbed/logic/LogicRig.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the panel does with a new water target: box 1 takes it, "Send Target T1" sends it.
Bytes SentFrame(LogicRig& r) {
  EXPECT_FALSE(r.panel.sent.empty());
  r.manual.BoxText[1] = r.panel.sent.back();
  r.commands.Send(6);
  r.dev.writes.clear();
  r.link.TimerXmitTick();
  Bytes all;
  for (const auto& w : r.dev.writes)
    all.insert(all.end(), w.begin(), w.end());
  return all;
}

TEST(BedServo, BedModeProportionalStepSendsTheWaterTargetAsCounts) {
  LogicRig r;
  r.port.BedComNumber = 2;
  r.link.ReopenBedPort();
  r.servo.StartRows();
  r.servo.ControlledMode = kBed;
  r.servo.VRDtempUpdate(2, 6480); // FOT1, the bed row
  r.servo.HeaterOutTemp = 6840;
  r.servo.TimerTavgTick();
  EXPECT_EQ(r.servo.HeaterOutAvg, 6840);
  r.servo.UserTarget = 6660;
  r.servo.ApplyTargetSetting();
  EXPECT_EQ(r.servo.WaterTarget, 7020);
  EXPECT_EQ(r.panel.sent.back(), "39.00");
  EXPECT_TRUE(r.Timer("TimerBed").Enabled());
  EXPECT_EQ(r.Timer("TimerBed").Interval(), 40000);
  EXPECT_EQ(SentFrame(r), (Bytes{0x81, 0x10, 0x60, 0x71}));
  EXPECT_EQ(r.graph.GraphNow[kTcmd], 7020);
  // A PID firing: the same error again, proportional only, the "#0.00" form.
  r.servo.VRDtempUpdate(2, 6300);
  r.Timer("TimerBed").Fire();
  EXPECT_EQ(r.servo.WaterTarget, 6840 + 360);
  EXPECT_EQ(r.panel.sent.back(), "40.00");
}

TEST(BedServo, AnimalStepsByTheSizeOfTheErrorEverySecondFiring) {
  const std::pair<double, const char*> cases[] = {
      {30.0, "43.00"}, {36.4, "38.00"}, {36.6, "37.80"}, {37.0, "36.20"}, {38.5, "35.00"}};
  for (const auto& [animal, water] : cases) {
    LogicRig r;
    r.servo.StartRows();
    r.servo.ControlledMode = kAnimal;
    r.servo.VRDtempUpdate(0, static_cast<std::int16_t>(animal * 180 + 0.5));
    r.servo.UserTarget = 6660;
    r.servo.ApplyTargetSetting();
    EXPECT_EQ(r.Timer("TimerAnimal").Interval(), 45000);
    r.panel.sent.clear();
    ASSERT_TRUE(r.Timer("TimerAnimal").Fire());
    ASSERT_EQ(r.panel.sent.size(), 1u);
    EXPECT_EQ(r.panel.sent.back(), water) << animal;
    r.Timer("TimerAnimal").Fire(); // the second firing only arms
    EXPECT_EQ(r.panel.sent.size(), 1u);
    r.Timer("TimerAnimal").Fire();
    EXPECT_EQ(r.panel.sent.size(), 2u);
  }
}

TEST(BedServo, AnUnreportedSourceSendsTheWantedTemperatureAndOutputsKeepTheFluidLimit) {
  LogicRig r;
  r.servo.StartRows();
  r.servo.ControlledMode = kBed;
  r.servo.HeaterOutTemp = 6840;
  r.servo.TimerTavgTick();
  r.servo.UserTarget = 6660;
  r.servo.ApplyTargetSetting(); // the bed source never reported: not 0 C
  EXPECT_EQ(r.panel.sent.back(), "37.00");
  r.Timer("TimerBed").Fire();
  EXPECT_EQ(r.panel.sent.back(), "37.00");
  EXPECT_EQ(r.servo.BedErrorSum, 0.0) << "PID state untouched";
  // The animal at 30 C would get 43 C; the fluid limit holds it at 40 C.
  r.panel.fluidLimit = 7200;
  r.servo.ControlledMode = kAnimal;
  r.servo.VRDtempUpdate(0, 5400);
  r.servo.ApplyTargetSetting();
  r.Timer("TimerAnimal").Fire();
  EXPECT_EQ(r.servo.WaterTarget, 7200);
  EXPECT_EQ(r.panel.sent.back(), "40.00");
  // Huge gains are computed wide and held.
  r.servo.ControlledMode = kBed;
  r.servo.VRDtempUpdate(2, 0);
  r.servo.BedKp = 32000;
  r.servo.BedKi = 32000;
  r.servo.ApplyTargetSetting();
  for (int i = 0; i < 5; ++i)
    r.Timer("TimerBed").Fire();
  EXPECT_EQ(r.servo.WaterTarget, 7200);
  EXPECT_LE(std::abs(r.servo.BedKi * r.servo.BedErrorSum / 100), 32767.0);
}

TEST(BedServo, ReportsRowsScrollAndTheOutletAverage) {
  LogicRig r;
  r.servo.StartRows();
  EXPECT_EQ(r.panel.Text("LabelTempSelect(0)"), "T1  Thermistor (ECG)");
  EXPECT_EQ(r.panel.Text("LabelTempSelect(1)"), "FO Temp 1");
  r.servo.VRDtempUpdate(4, 6000); // FOT3: record cell 11 only
  EXPECT_EQ(r.records.BedDataRecord[11], 6000);
  EXPECT_EQ(r.servo.BedTempNow, 0);
  r.servo.ScrollSource(1, 1);
  r.servo.ScrollSource(1, 1);
  EXPECT_EQ(r.panel.Text("LabelTempSelect(1)"), "FO Temp 3");
  EXPECT_EQ(r.panel.Text("LabelTemp(1)"), "33.33");
  r.servo.ScrollSource(0, 2); // before T1 comes FOT4
  EXPECT_EQ(r.panel.Text("LabelTempSelect(0)"), "FO Temp 4");
  EXPECT_EQ(r.panel.Text("LabelTemp(0)"), "0.00");
  r.servo.ScrollSource(0, 4); // other buttons do nothing
  EXPECT_EQ(r.servo.SelectedSource[0], 5);
  r.servo.ScrollSource(1, 1); // both rows on FOT4: one report feeds both
  r.servo.VRDtempUpdate(5, 6570);
  EXPECT_EQ(r.servo.AnimalTempNow, 6570);
  EXPECT_EQ(r.servo.BedTempNow, 6570);
  EXPECT_EQ(r.panel.Text("LabelTemp(0)"), "36.5");
  EXPECT_EQ(r.graph.GraphNow[kTanimal], 6570);
  EXPECT_EQ(r.graph.GraphNow[kTbed], 6570);
  // The outlet average: readings of 0 or below are left out; the first alone is the average.
  r.servo.HeaterOutTemp = 0;
  r.servo.TimerTavgTick();
  EXPECT_EQ(r.servo.OutHistoryIndex, 0);
  r.servo.HeaterOutTemp = 6000;
  r.servo.TimerTavgTick();
  EXPECT_EQ(r.servo.HeaterOutAvg, 6000);
  EXPECT_EQ(r.panel.Text("LabelTemp(4)"), "33.33");
  r.servo.HeaterOutTemp = 6001;
  r.servo.TimerTavgTick(); // 6000.5 rounds to the even 6000
  EXPECT_EQ(r.servo.HeaterOutAvg, 6000);
  for (int i = 0; i < 30; ++i)
    r.servo.TimerTavgTick();
  EXPECT_TRUE(r.servo.OutHistoryFull);
  EXPECT_EQ(r.servo.HeaterOutAvg, 6001);
}

} // namespace
