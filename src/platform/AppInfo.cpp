#include "platform/AppInfo.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

AppInfo::AppInfo(ProgramId program) : program_(program) {}
AppInfo::~AppInfo() = default;

QString AppInfo::ProgramFolder() const {
  const char* var =
      program_ == ProgramId::Monitor ? "BELLCOURT_PROGRAM_DIR" : "KESTRANE_PROGRAM_DIR";
  QString dir = qEnvironmentVariable(var);
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
  dir = QDir::cleanPath(QDir(dir).absolutePath());
  if (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
  return dir;
}

int AppInfo::Major() const {
  return program_ == ProgramId::Monitor ? 8 : 6;
}
int AppInfo::Minor() const {
  return program_ == ProgramId::Monitor ? 4 : 1;
}
QString AppInfo::ExeName() const {
  return program_ == ProgramId::Monitor ? QStringLiteral("Bellcourt") : QStringLiteral("Kestrane");
}

bool AppInfo::AnotherInstanceRunning() {
  if (lockState_ == 0) {
    const QString folder = ProgramFolder();
    lock_ = std::make_unique<QLockFile>(folder + "/" + ExeName() + ".lock");
    // Only a live copy holds the lock: one left by a copy that died is stale at once, and
    // a long-running copy's lock never ages out.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
      lockState_ = 1;
    } else if (lock_->error() == QLockFile::LockFailedError) {
      lockState_ = 2;
    } else {
      // A program folder we may not write to: the lock lives in the temporary folder,
      // named after the program folder.
      const QByteArray key =
          QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
      lock_ = std::make_unique<QLockFile>(QDir::tempPath() + "/" + ExeName() + "-" +
                                          QString::fromLatin1(key) + ".lock");
      lock_->setStaleLockTime(0);
      // When no lock can be taken at all, nothing shows another copy: let this one run.
      lockState_ = lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError ? 1 : 2;
    }
  } else if (lockState_ == 2 && lock_->tryLock(0)) {
    lockState_ = 1;
  }
  return lockState_ == 2;
}
