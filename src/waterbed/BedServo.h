#pragma once
// The water target: the step servo on the animal's temperature (acting every second firing
// of TimerAnimal), the PID servo on the bed's (every firing of TimerBed), or the wanted fluid
// temperature itself; the monitor's temperature reports with the two rows' source choice; the
// heater outlet's average over its last 24 readings (TimerTavg). Every new water target goes
// out the one way the operator's own does ("Send Target T1").
#include "waterbed/BedRecords.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class Timer;
class TimerFactory;

class BedServoPanel {
public:
  virtual ~BedServoPanel() = default;
  virtual void SetText(const QString& control, const QString& text) = 0;
  // boxVRDset(1) takes the text, then "Send Target T1" is pressed.
  virtual void SendWaterTarget(const QString& boxText) = 0;
  // The fluid row's safety limit (MaxFluidTemp), which holds every servo output.
  virtual std::int16_t FluidLimit() const = 0;
};

enum BedControlled : std::int16_t { kAnimal = 0, kBed = 1, kFluid = 2 };

class BedServo {
public:
  static constexpr int kSources = 6;
  BedServo(BedServoPanel& panel, BedRecords& records, BedGraph& graph, TimerFactory& timers);
  ~BedServo();
  BedServo(const BedServo&) = delete;
  BedServo& operator=(const BedServo&) = delete;

  static QString SourceName(int x);
  static int SourceSlowItem(int x);

  // x: 0..5 = T1, T2, FOT1..FOT4; t in T180.
  void VRDtempUpdate(std::int16_t x, std::int16_t t);
  // button: MouseButtonValue (1 left: next source, 2 right: previous).
  void ScrollSource(int row, int button);
  // The start: rows 0 (T1) and 2 (FOT1), their last reported temperatures, and no source
  // counts as reported (a new start waits for new reports).
  void StartRows();
  void ApplyTargetSetting();
  void StopServoTimers();
  // The mode switch's servo part (the panel's target "Update" runs before it while running).
  void StartModeTimers();
  void SetTargetsNotRunning();
  void TimerTavgTick();
  void TimerBedTick();
  void TimerAnimalTick();

  // Where the outlet temperature is read (the reply decoder's), HeaterOutTemp until set.
  void SetOutletSource(const std::int16_t& outlet) { outlet_ = &outlet; }

  Timer& TimerTavg() { return *timerTavg_; }
  Timer& TimerBed() { return *timerBed_; }
  Timer& TimerAnimal() { return *timerAnimal_; }

  std::int16_t ControlledMode = kFluid;
  std::int16_t UserTarget = 0;
  std::int16_t WaterTarget = 0;
  std::int16_t AnimalServoTarget = 0;
  std::int16_t BedServoTarget = 0;
  std::int16_t AnimalTempNow = 0;
  std::int16_t BedTempNow = 0;
  std::array<std::int16_t, 2> SelectedSource{0, 2};
  std::array<std::int16_t, 65> SourceTemp{};
  std::array<bool, kSources> Reported{}; // since the panel's start
  std::int16_t HeaterOutTemp = 0;        // the outlet, unless another source is set
  std::array<std::int32_t, 24> OutTempHistory{};
  std::int16_t OutHistoryIndex = 0;
  std::int32_t OutHistorySum = 0;
  bool OutHistoryFull = false;
  std::int16_t HeaterOutAvg = 0;
  float BedKp = 100, BedKi = 0, BedKd = 0;
  double BedErrorSum = 0;
  std::int16_t BedPrevError = 0;
  std::int32_t BedServoInterval = 40000;
  std::array<std::int16_t, 5> AnimalStep{1080, 720, 360, 180, 144};
  std::int16_t AnimalTempOffset = 0;
  bool AnimalStepToggle = false;
  std::int32_t AnimalServoInterval = 45000;

private:
  // Holds a wide result to 16 bits and to the fluid limit, then sends it.
  void SendTarget(double wide, const char* pattern = "##0.00");
  bool RowReported(int row) const {
    return Reported[static_cast<std::size_t>(SelectedSource[static_cast<std::size_t>(row)])];
  }
  void Restart(Timer& t, std::int32_t interval);

  const std::int16_t* outlet_ = &HeaterOutTemp;
  BedServoPanel& panel_;
  BedRecords& records_;
  BedGraph& graph_;
  std::unique_ptr<Timer> timerTavg_;
  std::unique_ptr<Timer> timerBed_;
  std::unique_ptr<Timer> timerAnimal_;
};
