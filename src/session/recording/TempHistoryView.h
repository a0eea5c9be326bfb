#pragma once
// What a snapshot reads of the five-minute temperature trend's T1 history: the trend owns
// the rings and registers this view over them.
#include <cstdint>

class TempHistoryView {
public:
  static constexpr int Columns = 1024;

  virtual ~TempHistoryView() = default;
  // The column the trend writes next, 0..1023.
  virtual int TempRingHead() const = 0;
  // T1's minimum and maximum at a column 0..1023, in 1/180 degree C; -1 = no value.
  virtual std::int16_t T1Min(int index) const = 0;
  virtual std::int16_t T1Max(int index) const = 0;
};
