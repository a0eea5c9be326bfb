#include "standins/bed/BedModel.h"

#include "standins/bed/BedCodec.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {
// What follows the flow command in the rotation: temperatures and drive, then every echo.
constexpr int Rotation[] = {23, 24, 21, 22, 19, 0,  1,  2,  3,  4,  5, 6,
                            7,  8,  9,  10, 11, 12, 13, 14, 15, 25, 26};
constexpr int ShortedCounts = 32000;
constexpr double HeatTau = 8.0;  // s, heater on: the water follows its target
constexpr double CoolTau = 60.0; // s, heater off: back to the room
} // namespace

BedModel::BedModel() {
  // The module's own power-up values.
  Settings_ = {0,     CelsiusToCounts(30.0),
               452,   1752,
               1187,  0,
               100,   1596,
               5500,  451,
               17246, 451,
               17246, 3383,
               53,    6633};
  Saved_ = Settings_;
}

bool BedModel::Take(int type, int value) {
  if (type == 0 && value == BedSaveGuard) { // the save order, never a mode word
    Saved_ = Settings_;
    ++SaveOrders_;
    return true;
  }
  if (type < 0 || type > 15) return false;
  Settings_[static_cast<size_t>(type)] = value;
  return true;
}

void BedModel::Step(double dt) {
  const int mode = Settings_[0] & 7;
  const bool on = (mode & 1) != 0;
  const double target = std::clamp(CountsToCelsius(Settings_[1]), 0.0, 70.0);
  const double goal = on ? target : AmbientC;
  const double tau = on ? HeatTau : CoolTau;
  Out_ += (goal - Out_) * (1.0 - std::exp(-dt / tau));
  In_ = AmbientC + (Out_ - AmbientC) * 0.9;
  const double need = std::clamp((target - Out_) / 5.0, 0.0, 1.0);
  Pwm_ = (mode & 4) ? Settings_[5] : on ? static_cast<int>(std::lround(1024 * need)) : 0;
  const int lo = Settings_[2], hi = Settings_[3];
  Flow_ = (mode & 2) ? Settings_[4] : on ? lo + static_cast<int>(std::lround((hi - lo) * need)) : 0;
}

int BedModel::ReplyValue(int type) {
  switch (type) {
  case 19:
    return 0;
  case 20:
    return std::clamp(Flow_, 0, 32767);
  case 21:
    return std::clamp(Pwm_, 0, 1024);
  case 22: // the word at the monitor address
    return (Settings_[6] * 7 + 11) & 0x7FFF;
  case 23:
  case 24:
    if (Shorted_ > 0) {
      --Shorted_;
      return ShortedCounts;
    }
    return CelsiusToCounts(type == 23 ? Out_ : In_);
  case 25:
    return 0x0102;
  case 26:
    return 0x0304;
  default:
    return type >= 0 && type <= 15 ? Settings_[static_cast<size_t>(type)] : 0;
  }
}

std::pair<int, int> BedModel::NextReply() {
  int type = 20;
  if (Turn_ % 2 == 1) {
    constexpr int n = static_cast<int>(sizeof Rotation / sizeof Rotation[0]);
    type = Rotation[(Turn_ / 2) % n];
  }
  ++Turn_;
  return {type, ReplyValue(type)};
}

} // namespace standin
