#pragma once
// A named pipe that nobody writes to: opening it for reading waits for a writer. Should the
// code under test still wait after a few seconds, the guard opens and closes the writing end
// once, so the test fails (HadToRelease) instead of hanging.
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class UnwrittenPipe {
public:
  explicit UnwrittenPipe(const QString& path) : path_(QFile::encodeName(path)) {
    made_ = mkfifo(path_.constData(), 0600) == 0;
    if (made_) guard_ = std::thread([this] { Guard(); });
  }
  ~UnwrittenPipe() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (guard_.joinable()) guard_.join();
  }
  UnwrittenPipe(const UnwrittenPipe&) = delete;
  UnwrittenPipe& operator=(const UnwrittenPipe&) = delete;

  bool Made() const { return made_; }
  bool HadToRelease() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return released_;
  }

private:
  void Guard() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) return;
    while (!done_) {
      // Succeeds only while a reader waits in its open().
      const int fd = open(path_.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        close(fd);
        released_ = true;
        return;
      }
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
    }
  }

  QByteArray path_;
  bool made_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool released_ = false;
  std::thread guard_;
};
