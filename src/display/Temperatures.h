#pragma once
// The temperature step of each frame: the six temperatures of the frame, the label of the
// slow item the frame brought, the main temperature's digits, and the trend points (the
// lowest and highest value of each temperature over 300 frames) drawn live and stored into
// the trend's rings, where a completed point swaps the trend's pictures.
#include "display/DisplaySlots.h"
#include "display/LabelModel.h"
#include "display/TempTrend.h"
#include <array>
#include <cstdint>

class PacketDecoder;
class SweepClocks;
struct DisplayFrame;
struct MonitorState;

class Temperatures : public DisplayStep {
public:
  Temperatures(MonitorState& state, const PacketDecoder& decoder, const DisplayFrame& frame,
               const SweepClocks& clocks);

  // The monitor screen's load: no values, empty rings.
  void Load();
  // Once a frame while the temperature window is shown.
  void Run() override;
  // Rewrites the unit letter, the six labels and the large digits in the current unit, then
  // sets the trend's axis (which clears its pictures).
  void ShowTemperatures();

  TempTrend Trend;

  // This frame's value of each slot in 1/180 degree C, -1 = none.
  std::array<std::int16_t, kTempSlots> TempNow{};
  std::int16_t MainTempNow = -1;

  // The point being collected.
  static constexpr int kPointFrames = 300;
  std::array<std::int16_t, kTempSlots> TempPointMin{};
  std::array<std::int16_t, kTempSlots> TempPointMax{};
  // 0 no value yet, 1 one value taken, 2 ordered.
  std::array<int, kTempSlots> TempPointState{};
  // The point's column in each picture: 0 in the shown one, 1 in the hidden one.
  std::array<int, 2> TempLiveX{0, 1};
  int TempPointCountdown = 1;

  std::array<LabelModel, kTempSlots> LabelTpush;
  LabelModel LabelBigTdigits;
  LabelModel LabelT_CF;

  static const std::array<const char*, kTempSlots> TempLabelPrefix;
  static const std::array<const char*, kTempSlots> TempNoValueText;

private:
  void TakeValues();
  void RestartPoint();
  void PointStep();
  void CompletePoint();
  void CurrentItem(int slot, bool& mainChanged);
  bool UpdatePoint(int slot);
  void DrawLive(int slot);
  QString Degrees(int v, const char* pattern) const;

  MonitorState& state_;
  const PacketDecoder& decoder_;
  const DisplayFrame& frame_;
};
