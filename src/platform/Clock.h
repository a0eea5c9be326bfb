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

class ManualClock : public Clock {
public:
  explicit ManualClock(QDateTime now = QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0)));
  QDateTime Now() const override { return now_; }
  qint64 MonotonicMs() const override { return monotonicMs_; }
  void SetNow(const QDateTime& now) { now_ = now; }
  void AdvanceMs(qint64 ms); // moves wall time and the monotonic count together

private:
  QDateTime now_;
  qint64 monotonicMs_ = 0;
};
