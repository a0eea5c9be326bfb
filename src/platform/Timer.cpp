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

std::unique_ptr<Timer> QtTimerFactory::Create(const QString&) {
  return std::make_unique<QtTimer>();
}
