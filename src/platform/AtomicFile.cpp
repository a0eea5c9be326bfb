#include "platform/AtomicFile.h"
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The rename is only durable once the folder's entry is on the disk.
void SyncFolderOf(const QString& path) {
  const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

} // namespace

bool ReplaceFileAtomically(const QString& path, const QByteArray& contents, QString* error) {
  QSaveFile f(path);
  // The folder is synced below; a copy next to the target is the only safe fallback.
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  if (f.write(contents) != contents.size() || !f.flush() || ::fsync(f.handle()) != 0) {
    if (error) *error = f.errorString();
    f.cancelWriting();
    return false;
  }
  if (!f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool RenameWithoutReplacing(const QString& from, const QString& to, QString* error) {
  const QByteArray a = QFile::encodeName(from);
  const QByteArray b = QFile::encodeName(to);
  int rc = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
  // A file system without the flag: a second name fails as well when the target exists,
  // then the first name goes.
  if (rc != 0 && errno == EINVAL) {
    rc = ::link(a.constData(), b.constData());
    if (rc == 0) ::unlink(a.constData());
  }
  if (rc != 0) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  SyncFolderOf(to);
  return true;
}
