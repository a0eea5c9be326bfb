#include "platform/Clock.h"

SystemClock::SystemClock() {
  elapsed_.start();
}
QDateTime SystemClock::Now() const {
  return QDateTime::currentDateTime();
}
qint64 SystemClock::MonotonicMs() const {
  return elapsed_.elapsed();
}

ManualClock::ManualClock(QDateTime now) : now_(std::move(now)) {}
void ManualClock::AdvanceMs(qint64 ms) {
  now_ = now_.addMSecs(ms);
  monotonicMs_ += ms;
}
