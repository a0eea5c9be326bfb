/*
 * A clock for tests whose time stands still between calls.
 */
#include "tests/support/platform/ManualClock.h"

ManualClock::ManualClock(QDateTime now) : now_(std::move(now)) {}
void ManualClock::AdvanceMs(qint64 ms) {
  now_ = now_.addMSecs(ms);
  monotonicMs_ += ms;
}
