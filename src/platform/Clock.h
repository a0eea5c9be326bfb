#pragma once
// Wall time and a monotonic millisecond count, behind one interface so tests set time.
#include <QDateTime>
#include <QElapsedTimer>

class Clock {
public:
  virtual ~Clock() = default;
  virtual QDateTime Now() const = 0;      // local wall time
  virtual qint64 MonotonicMs() const = 0; // never goes back
};

class SystemClock : public Clock {
public:
  SystemClock();
  QDateTime Now() const override;
  qint64 MonotonicMs() const override;

private:
  QElapsedTimer elapsed_;
};
