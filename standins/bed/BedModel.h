#pragma once
// The heater module's behaviour as the PC sees it: the 16 settings the command types set,
// the save order (type 0 carrying the guard value, kept apart from the mode word), a
// deterministic thermal model stepped a reply at a time, and the replies in rotation.
#include <array>
#include <cstdint>
#include <utility>

namespace standin {

// The save order's value; the PC must send this same one.
constexpr int BedSaveGuard = 0x2BAD;

class BedModel {
public:
  BedModel();

  // A frame from the PC. False for a type the module has no setting for (16..31).
  bool Take(int type, int value);
  // Advances the water by dt seconds.
  void Step(double dt);
  // The next reply (type, value): the flow command every other reply, the rest in turn.
  std::pair<int, int> NextReply();

  const std::array<int, 16>& Settings() const { return Settings_; }
  const std::array<int, 16>& Saved() const { return Saved_; }
  uint64_t SaveOrders() const { return SaveOrders_; }
  double OutletC() const { return Out_; }
  double InletC() const { return In_; }
  int Pwm() const { return Pwm_; }
  int Flow() const { return Flow_; }
  // The next n outlet and inlet replies read as a shorted thermistor (>= 31885 counts). Counted
  // by those replies alone: they come once in some 46 replies, and a short that ended unseen
  // would be no fault at all.
  void ShortThermistor(int readings) { Shorted_ = readings; }

  static constexpr double AmbientC = 22.0;

private:
  int ReplyValue(int type);
  std::array<int, 16> Settings_{};
  std::array<int, 16> Saved_{};
  uint64_t SaveOrders_ = 0;
  double Out_ = AmbientC;
  double In_ = AmbientC;
  int Pwm_ = 0;
  int Flow_ = 0;
  int Turn_ = 0;
  int Shorted_ = 0;
};

} // namespace standin
