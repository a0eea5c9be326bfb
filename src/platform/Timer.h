#pragma once
// Timers as the forms use them: an interval, an enabled switch and a handler. A timer runs
// only while enabled with an interval above 0; setting either restarts the count. The
// toolkit holds a timer back while its own handler runs, also through a nested event loop
// (a message box) inside it; a reentrant timer goes on firing there.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

class Timer {
public:
  virtual ~Timer() = default;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetHandler(std::function<void()> handler) = 0;
  virtual void SetReentrant(bool reentrant) = 0;
};

class QtTimer : public Timer {
public:
  QtTimer();
  ~QtTimer() override;
  void SetInterval(int ms) override;
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  void SetReentrant(bool reentrant) override;

private:
  void Restart();
  void RunHandler();
  void WatchLoopTurns();
  void OnLoopTurn();
  std::unique_ptr<QTimer> timer_;
  // Stands in for timer_ while a nested event loop runs inside the handler (reentrant only).
  std::unique_ptr<QTimer> nested_;
  int interval_ = 0;
  bool enabled_ = false;
  bool reentrant_ = false;
  bool watching_ = false;
  int depth_ = 0; // handlers running
  std::function<void()> handler_;
};

class TimerFactory {
public:
  virtual ~TimerFactory() = default;
  // name: the form's name of the timer ("TimerXmit"), for tests to find it.
  virtual std::unique_ptr<Timer> Create(const QString& name = {}) = 0;
};

class QtTimerFactory : public TimerFactory {
public:
  std::unique_ptr<Timer> Create(const QString& name = {}) override;
};
