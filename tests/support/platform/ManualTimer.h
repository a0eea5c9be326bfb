#pragma once
// Timers that fire when a test says so.
#include "platform/Timer.h"

#include <QString>
#include <memory>
#include <vector>

class ManualTimer : public Timer {
public:
  explicit ManualTimer(QString name = {}) : name_(std::move(name)) {}
  void SetInterval(int ms) override { interval_ = ms; }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  void SetReentrant(bool reentrant) override { reentrant_ = reentrant; }
  const QString& Name() const { return name_; }
  // Runs the handler as a real firing would: only while enabled with an interval above 0,
  // and inside its own handler only when reentrant. Returns whether it ran.
  bool Fire();

private:
  QString name_;
  int interval_ = 0;
  bool enabled_ = false;
  bool reentrant_ = false;
  int depth_ = 0;
  std::function<void()> handler_;
};

// Keeps every timer it made alive, so tests may look at them after their users are gone;
// a user's destruction disables its timer and drops the handler.
class ManualTimerFactory : public TimerFactory {
public:
  std::unique_ptr<Timer> Create(const QString& name = {}) override;
  std::vector<ManualTimer*> Timers() const;
  ManualTimer* Find(const QString& name) const; // the last one of that name, or null

private:
  std::vector<std::shared_ptr<ManualTimer>> timers_;
};
