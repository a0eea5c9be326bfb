#include "platform/Timer.h"
#include <QAbstractEventDispatcher>
#include <QTimer>

QtTimer::QtTimer() : timer_(std::make_unique<QTimer>()) {
  // The link's tick keeps a steady rhythm; a coarse timer may slip by 5 % a firing.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { RunHandler(); });
}
QtTimer::~QtTimer() = default;

void QtTimer::RunHandler() {
  if (!handler_) return;
  auto h = handler_; // the handler may replace itself
  ++depth_;
  h();
  if (--depth_ == 0 && nested_) nested_->stop();
}

void QtTimer::SetReentrant(bool reentrant) {
  reentrant_ = reentrant;
  if (reentrant_ && !nested_) {
    nested_ = std::make_unique<QTimer>();
    nested_->setTimerType(Qt::PreciseTimer);
    QObject::connect(nested_.get(), &QTimer::timeout, [this] { RunHandler(); });
  }
  WatchLoopTurns();
}

void QtTimer::WatchLoopTurns() {
  // Every turn of an event loop says so; one that turns while the handler runs is nested in
  // it. Costs nothing like a timer's start and stop at every firing.
  if (!reentrant_ || watching_) return;
  QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
  if (d == nullptr) return; // no event loop yet: watched from the first start
  watching_ = true;
  QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, nested_.get(),
                   [this] { OnLoopTurn(); });
  QObject::connect(d, &QAbstractEventDispatcher::awake, nested_.get(), [this] { OnLoopTurn(); });
}

void QtTimer::OnLoopTurn() {
  if (depth_ > 0 && enabled_ && interval_ > 0 && reentrant_ && !nested_->isActive())
    nested_->start(interval_);
}

void QtTimer::SetInterval(int ms) {
  interval_ = ms;
  Restart();
}
void QtTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}
void QtTimer::Restart() {
  if (enabled_ && interval_ > 0) {
    WatchLoopTurns();
    timer_->start(interval_);
  } else {
    timer_->stop();
    if (nested_) nested_->stop();
  }
}

bool ManualTimer::Fire() {
  if (!enabled_ || interval_ <= 0 || !handler_) return false;
  if (depth_ > 0 && !reentrant_) return false;
  auto h = handler_; // the handler may replace itself
  ++depth_;
  h();
  --depth_;
  return true;
}

std::unique_ptr<Timer> QtTimerFactory::Create(const QString&) {
  return std::make_unique<QtTimer>();
}

namespace {
// The user's end of a manual timer; the factory keeps the timer itself.
class ManualTimerHandle : public Timer {
public:
  explicit ManualTimerHandle(std::shared_ptr<ManualTimer> t) : t_(std::move(t)) {}
  ~ManualTimerHandle() override {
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
