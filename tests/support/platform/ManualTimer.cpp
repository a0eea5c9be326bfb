/*
 * Splits each timer in two: the user gets a handle, while the factory keeps the shared ManualTimer
 * behind it. Settings made through the handle land in the shared timer, which a test finds by name
 * and fires; no real time is involved.
 */
#include "tests/support/platform/ManualTimer.h"

bool ManualTimer::Fire() {
  if (!enabled_ || interval_ <= 0 || !handler_) return false;
  if (depth_ > 0 && !reentrant_) return false;
  auto h = handler_; // the handler may replace itself
  // Counts the handlers now running: a Fire from inside the handler sees 1 and returns false
  // unless the timer is reentrant.
  ++depth_;
  h();
  --depth_;
  return true;
}

namespace {
// The user's end of a manual timer; the factory keeps the timer itself.
class ManualTimerHandle : public Timer {
public:
  explicit ManualTimerHandle(std::shared_ptr<ManualTimer> t) : t_(std::move(t)) {}
  ~ManualTimerHandle() override {
    // The factory keeps the timer alive, so without this a later Fire could run a handler whose
    // user is gone.
    t_->SetEnabled(false);
    t_->SetHandler(nullptr);
  }
  void SetInterval(int ms) override { t_->SetInterval(ms); }
  int Interval() const override { return t_->Interval(); }
  void SetEnabled(bool enabled) override { t_->SetEnabled(enabled); }
  bool Enabled() const override { return t_->Enabled(); }
  void SetHandler(std::function<void()> handler) override { t_->SetHandler(std::move(handler)); }
  void SetReentrant(bool reentrant) override { t_->SetReentrant(reentrant); }

private:
  std::shared_ptr<ManualTimer> t_;
};
} // namespace

std::unique_ptr<Timer> ManualTimerFactory::Create(const QString& name) {
  auto t = std::make_shared<ManualTimer>(name);
  timers_.push_back(t);
  return std::make_unique<ManualTimerHandle>(t);
}
std::vector<ManualTimer*> ManualTimerFactory::Timers() const {
  // Borrowed pointers, in order of creation; the factory keeps owning the timers.
  std::vector<ManualTimer*> out;
  for (const auto& t : timers_)
    out.push_back(t.get());
  return out;
}
ManualTimer* ManualTimerFactory::Find(const QString& name) const {
  for (auto it = timers_.rbegin(); it != timers_.rend(); ++it)
    if ((*it)->Name() == name) return it->get();
  return nullptr;
}
