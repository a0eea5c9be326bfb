/*
 * Works out the water temperature to ask for, from the user's target and the reported animal or
 * bed temperature. VRDtempUpdate stores the reports and passes those of the two selected sources
 * to the servo values; the timers of the controlled mode turn them into targets, and SendTarget
 * limits and sends the result. A third timer averages the heater outlet, the base to which bed
 * control adds its correction. Temperatures are integers in 180ths of a degree Celsius, so 6660 is
 * 37 C.
 */
#include "waterbed/BedServo.h"

#include "base/Format.h"
#include "platform/Timer.h"
#include "platform/widgets/Place.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kNames[] = {
    "T1  Thermistor (ECG)", "T2  Reserved", "FO Temp 1", "FO Temp 2", "FO Temp 3", "FO Temp 4"};
// Position is the source number and the entry its index in SourceTemp: source 2 is kept at index
// 33.
constexpr int kSlowItems[] = {2, 57, 33, 32, 31, 30};
QString Celsius(double t180, const char* pattern) {
  return FormatPicture(t180 / 180.0, pattern);
}
} // namespace

QString BedServo::SourceName(int x) {
  return QString::fromLatin1(kNames[x]);
}
int BedServo::SourceSlowItem(int x) {
  return kSlowItems[x];
}

BedServo::BedServo(BedServoPanel& panel, BedRecords& records, BedGraph& graph, TimerFactory& timers)
    : panel_(panel), records_(records), graph_(graph),
      timerTavg_(timers.Create(QStringLiteral("TimerTavg"))),
      timerBed_(timers.Create(QStringLiteral("TimerBed"))),
      timerAnimal_(timers.Create(QStringLiteral("TimerAnimal"))) {
  // The average spans 24 samples, so at 188 ms each it covers about 4.5 seconds.
  timerTavg_->SetInterval(188);
  timerTavg_->SetHandler([this] { TimerTavgTick(); });
  timerTavg_->SetEnabled(true);
  timerBed_->SetHandler([this] { TimerBedTick(); });
  timerAnimal_->SetHandler([this] { TimerAnimalTick(); });
}

BedServo::~BedServo() {
  timerTavg_->SetEnabled(false);
  StopServoTimers();
}

void BedServo::VRDtempUpdate(std::int16_t x, std::int16_t t) {
  if (x < 0 || x >= kSources) return;
  SourceTemp[static_cast<std::size_t>(kSlowItems[x])] = t;
  Reported[static_cast<std::size_t>(x)] = true;
  // Sources 2 to 5 go to data cells 9 to 12, selected or not.
  if (x >= 2) records_.BedDataRecord[static_cast<std::size_t>(x + 7)] = t;
  if (x == SelectedSource[0]) {
    panel_.SetText(IndexedName("LabelTemp", 0), Celsius(t, "##0.0"));
    graph_.GraphAccumulate(kTanimal, t);
    AnimalTempNow = t;
  }
  // Not an else: both rows may show the same source, and then one report feeds both.
  if (x == SelectedSource[1]) {
    panel_.SetText(IndexedName("LabelTemp", 1), Celsius(t, "##0.0"));
    graph_.GraphAccumulate(kTbed, t);
    BedTempNow = t;
  }
}

void BedServo::ScrollSource(int row, int button) {
  if (row < 0 || row > 1) return;
  auto& s = SelectedSource[static_cast<std::size_t>(row)];
  if (button == 1)
    s = static_cast<std::int16_t>(s >= 5 ? 0 : s + 1);
  else if (button == 2)
    s = static_cast<std::int16_t>(s <= 0 ? 5 : s - 1);
  else
    return;
  panel_.SetText(IndexedName("LabelTempSelect", row), SourceName(s));
  // Only the labels change here; the temperature the servo uses follows with the new source's next
  // report.
  panel_.SetText(IndexedName("LabelTemp", row),
                 Celsius(SourceTemp[static_cast<std::size_t>(kSlowItems[s])], "##0.00"));
}

void BedServo::StartRows() {
  // Forgets earlier reports, while the temperatures shown are still the last ones stored.
  Reported = {};
  SelectedSource = {0, 2};
  AnimalTempNow = SourceTemp[static_cast<std::size_t>(kSlowItems[0])];
  BedTempNow = SourceTemp[static_cast<std::size_t>(kSlowItems[2])];
  for (int row = 0; row < 2; ++row) {
    panel_.SetText(IndexedName("LabelTempSelect", row), SourceName(SelectedSource[row]));
    panel_.SetText(IndexedName("LabelTemp", row),
                   Celsius(row == 0 ? AnimalTempNow : BedTempNow, "##0.0"));
  }
}

void BedServo::Restart(Timer& t, std::int32_t interval) {
  t.SetEnabled(false);
  t.SetInterval(interval);
  t.SetEnabled(true);
}

void BedServo::SendTarget(double wide, const char* pattern) {
  // Limited to 16 bits before the fluid limit is applied, so the cast below cannot overflow. With
  // a limit of 7560, a request of 9000 is sent as 42 C.
  const double limited = std::min(std::clamp(wide, -32768.0, 32767.0), double(panel_.FluidLimit()));
  WaterTarget = static_cast<std::int16_t>(RoundHalfEven(limited));
  panel_.SendWaterTarget(Celsius(WaterTarget, pattern));
}

void BedServo::ApplyTargetSetting() {
  switch (ControlledMode) {
  case kAnimal:
    Restart(*timerAnimal_, AnimalServoInterval);
    AnimalServoTarget = UserTarget;
    // Set so that the first timer tick acts and does not skip.
    AnimalStepToggle = true;
    if (!RowReported(0)) return SendTarget(UserTarget);
    // The first target shifts the outlet average by the animal's whole error: average 6840, target
    // 6660 and animal 6480 give 7020, or 39 C.
    return SendTarget(double(HeaterOutAvg) + UserTarget - AnimalTempNow);
  case kBed: {
    // Error history gathered for an old target would distort the new one, so both terms start from
    // zero.
    BedErrorSum = 0;
    BedPrevError = 0;
    BedServoTarget = UserTarget;
    Restart(*timerBed_, BedServoInterval);
    if (!RowReported(1)) return SendTarget(UserTarget);
    // The gain is in hundredths, and only the proportional part acts at once: gain 200 and an
    // error of 90 add 180, one degree.
    const double p = double(BedKp) * (double(UserTarget) - BedTempNow) / 100.0;
    return SendTarget(double(HeaterOutAvg) + RoundHalfEven(p));
  }
  default:
    return SendTarget(UserTarget);
  }
}

void BedServo::StopServoTimers() {
  timerAnimal_->SetEnabled(false);
  timerBed_->SetEnabled(false);
}

void BedServo::StartModeTimers() {
  if (ControlledMode == kAnimal) {
    Restart(*timerAnimal_, AnimalServoInterval);
    timerBed_->SetEnabled(false);
  } else if (ControlledMode == kBed) {
    timerAnimal_->SetEnabled(false);
    Restart(*timerBed_, BedServoInterval);
  } else {
    StopServoTimers();
  }
}

void BedServo::SetTargetsNotRunning() {
  // Only the stored targets change; nothing is sent and no timer is touched.
  if (ControlledMode == kAnimal) AnimalServoTarget = UserTarget;
  if (ControlledMode == kBed) BedServoTarget = UserTarget;
  WaterTarget = UserTarget;
}

void BedServo::TimerBedTick() {
  Restart(*timerBed_, BedServoInterval);
  // Returns before the error is summed, so the integral does not grow while there is no
  // measurement.
  if (!RowReported(1)) return SendTarget(UserTarget, "#0.00");
  const int e = BedServoTarget - BedTempNow;
  BedErrorSum += e;
  // The integral term never exceeds what 16 bits can carry.
  if (BedKi != 0) {
    // With BedKi 10 the bound is 327670, which adds at most 32767 after the division by 100.
    // Without it a long error would take equally long to unwind.
    const double bound = 32767.0 * 100.0 / std::abs(double(BedKi));
    BedErrorSum = std::clamp(BedErrorSum, -bound, bound);
  }
  const int d = e - BedPrevError;
  BedPrevError = static_cast<std::int16_t>(std::clamp(e, -32768, 32767));
  // Gains 200, 10 and 50 with error 90, error sum 300 and a change of 30 give 22500, so 225 units
  // or 1.25 C are added to the outlet average. Sum and change are per tick, so their effect
  // depends on BedServoInterval.
  const double sum = double(BedKp) * e + double(BedKi) * BedErrorSum + double(BedKd) * d;
  SendTarget(double(HeaterOutAvg) + RoundHalfEven(sum / 100.0), "#0.00");
}

void BedServo::TimerAnimalTick() {
  Restart(*timerAnimal_, AnimalServoInterval);
  // Only every second tick sends a target; the other just flips the toggle.
  if (!AnimalStepToggle) {
    AnimalStepToggle = true;
    return;
  }
  AnimalStepToggle = false;
  if (!RowReported(0)) return SendTarget(UserTarget);
  const int e = AnimalServoTarget - AnimalTempNow;
  const int m = std::abs(e);
  // The steps change at 5, 2, 1 and 0.5 degrees. An error of exactly 900 already takes the second
  // step, since the tests are strict.
  const std::size_t i = m > 900 ? 0 : m > 360 ? 1 : m > 180 ? 2 : m > 90 ? 3 : 4;
  const int step = AnimalStep[i];
  // The step is added to the animal target, not to the outlet average, so it does not build up
  // from tick to tick. An error of 0 steps downwards.
  SendTarget(double(AnimalServoTarget) + (e > 0 ? step : -step) + AnimalTempOffset);
}

void BedServo::TimerTavgTick() {
  const std::int16_t out = *outlet_;
  // Readings of 0 or below are left out and do not use up a slot.
  if (out <= 0) return;
  const auto slot = static_cast<std::size_t>(OutHistoryIndex);
  // Saved before it is overwritten, because the running sum must give up the value that leaves.
  const std::int32_t old = OutTempHistory[slot];
  OutTempHistory[slot] = out;
  ++OutHistoryIndex;
  double average;
  if (OutHistoryIndex >= 24) {
    OutHistoryIndex = 0;
    OutHistoryFull = true;
    // Once a lap the sum is rebuilt from the stored samples; in between it is only adjusted by the
    // difference.
    OutHistorySum = 0;
    for (auto v : OutTempHistory)
      OutHistorySum += v;
    average = OutHistorySum / 24.0;
  } else if (OutHistoryFull) {
    OutHistorySum += out - old;
    average = OutHistorySum / 24.0;
  } else {
    OutHistorySum += out;
    // Until the first lap is complete only the slots filled so far count: three samples are
    // divided by 3.
    average = double(OutHistorySum) / OutHistoryIndex;
  }
  HeaterOutAvg = static_cast<std::int16_t>(RoundHalfEven(average));
  // True at index 1, 5, 9 and so on up to 21, so the label changes on every fourth sample. After a
  // wrap the index is 0 and the remainder -1, which does not match.
  if ((OutHistoryIndex - 1) % 4 == 0)
    panel_.SetText(IndexedName("LabelTemp", 4), Celsius(HeaterOutAvg, "##0.00"));
}
