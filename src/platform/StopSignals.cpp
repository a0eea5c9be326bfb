/*
 * Turns three termination signals into one callback run from the event loop. The handler can only
 * reach plain globals, so the constructor publishes the pipe's write end there before it installs
 * the handlers, and the destructor undoes this in reverse.
 */
#include "platform/StopSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
// The pipe's write end for the handler; -1 while no object holds the signals.
volatile sig_atomic_t gWriteEnd = -1;
std::array<struct sigaction, kSignals.size()> gPrevious{};

// Uses only write, which is allowed in a signal handler, and restores errno for the code it
// interrupted.
extern "C" void OnStopSignal(int signal) {
  const int saved = errno;
  const int fd = gWriteEnd;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a stop; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved;
}

// Neither end may block: the handler would hang on a full pipe, and Drain on an empty one.
bool NonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
         ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

StopSignals::StopSignals(std::function<void(int signal)> stop) : stop_(std::move(stop)) {
  if (gWriteEnd >= 0 || ::pipe(pipe_) != 0) return;
  if (!NonBlocking(pipe_[0]) || !NonBlocking(pipe_[1])) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
  gWriteEnd = pipe_[1];
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (::sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
      // Puts back the handlers already replaced, so it is all three signals or none.
      for (std::size_t j = 0; j < i; ++j)
        ::sigaction(kSignals[j], &gPrevious[j], nullptr);
      gWriteEnd = -1;
      return;
    }
  }
  installed_ = true;
}

StopSignals::~StopSignals() {
  // An object that installed nothing must not clear gWriteEnd, which may belong to another.
  if (installed_) {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteEnd = -1;
  }
  notifier_.reset();
  for (int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

void StopSignals::Drain() {
  unsigned char bytes[16];
  ssize_t n = 0;
  // Signal numbers are above 0, so 0 means nothing was read. After SIGTERM and then SIGINT, stop_
  // runs once, with SIGINT.
  int last = 0;
  while ((n = ::read(pipe_[0], bytes, sizeof bytes)) > 0)
    last = bytes[n - 1];
  // Several signals in a row are one stop.
  if (last != 0 && stop_) stop_(last);
}
