#pragma once
// A clock that tests set and advance.
#include "platform/Clock.h"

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
