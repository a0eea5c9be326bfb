/*
 * Decides at each write or sync, from the test clock and the file's present name, whether to fail
 * with ENOSPC or pass the call to the system.
 */
#include "tests/support/platform/RefusingFiles.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace {

// The name the descriptor's file has now, from the process's descriptor table.
QString NameOf(int fd) {
  char target[4096];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  // readlink adds no terminating zero, so the length it returns sets the end of the name. On
  // failure the name is empty and matches no given ending.
  const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
  return n > 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(n))) : QString();
}

} // namespace

void RefusingFiles::Refuse(const QDateTime& from, const QDateTime& until,
                           const QString& nameEnding) {
  // A new call replaces the earlier stretch and ending, but the count of refusals runs on.
  refusing_ = true;
  from_ = from;
  until_ = until;
  nameEnding_ = nameEnding;
}

bool RefusingFiles::RefusingNow(int fd) const {
  if (!refusing_) return false;
  const QDateTime now = clock_.Now();
  if (now < from_ || (until_.isValid() && now >= until_)) return false;
  // A removed file's name ends in " (deleted)".
  return nameEnding_.isEmpty() ||
         NameOf(fd).remove(QStringLiteral(" (deleted)")).endsWith(nameEnding_);
}

int64_t RefusingFiles::WriteAt(int fd, const char* data, int64_t bytes, int64_t offset) {
  if (RefusingNow(fd)) {
    ++refused_;
    // Callers see what a failing pwrite gives: -1 with the reason in errno, and nothing written.
    errno = ENOSPC;
    return -1;
  }
  return ::pwrite(fd, data, static_cast<size_t>(bytes), offset);
}

int RefusingFiles::Sync(int fd) {
  if (RefusingNow(fd)) {
    ++refused_;
    errno = ENOSPC;
    return -1;
  }
  return ::fdatasync(fd);
}
