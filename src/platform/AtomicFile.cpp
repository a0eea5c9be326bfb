#include "platform/AtomicFile.h"
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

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
  // The rename is only durable once the folder's entry is on the disk.
  const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
