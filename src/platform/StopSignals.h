#pragma once
// Logout, shutdown and Ctrl+C (SIGTERM, SIGHUP, SIGINT) brought into the event loop: the
// handler only writes the signal's number into a pipe, and a notifier on the pipe's other end
// runs the stop from the loop, between two handlers, never inside one.
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class StopSignals {
public:
  // One object at a time; it takes the three signals and gives them back when destroyed.
  explicit StopSignals(std::function<void(int signal)> stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // False when the pipe or a handler could not be set up: the signals keep their old action.
  bool Installed() const { return installed_; }

private:
  void Drain();

  std::function<void(int)> stop_;
  int pipe_[2] = {-1, -1};
  bool installed_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};
