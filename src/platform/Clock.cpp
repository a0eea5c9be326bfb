/*
 * Reads local wall time and the milliseconds elapsed since construction.
 */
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
