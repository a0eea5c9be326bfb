#pragma once
// A file backend that refuses writes as a full disk does (ENOSPC), for a stretch of the test
// clock's time, then takes them again; refused calls are counted. Outside the stretch it is
// the system's pwrite and fdatasync.
#include "platform/Clock.h"
#include "platform/FileBackend.h"

#include <QDateTime>
#include <QString>

class RefusingFiles : public FileBackend {
public:
  explicit RefusingFiles(const Clock& clock) : clock_(clock) {}

  // Writes and syncs refused while from <= now < until; an invalid until: for good, until
  // Accept. nameEnding, when given, limits the refusal to files whose name ends with it
  // ("Events1.evt", ".evt").
  void Refuse(const QDateTime& from, const QDateTime& until = {}, const QString& nameEnding = {});
  // Every write taken again from now on.
  void Accept() { refusing_ = false; }
  bool RefusingNow(int fd) const;
  int Refused() const { return refused_; }

  int64_t WriteAt(int fd, const char* data, int64_t bytes, int64_t offset) override;
  int Sync(int fd) override;

private:
  const Clock& clock_;
  bool refusing_ = false;
  QDateTime from_;
  QDateTime until_;
  QString nameEnding_;
  int refused_ = 0;
};
