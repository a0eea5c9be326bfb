#include "platform/AppInfo.h"
#include <QCoreApplication>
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
    lock_ = std::make_unique<QLockFile>(ProgramFolder() + "/" + ExeName() + ".lock");
    // A lock left by a copy that died is stale at once (its process is gone).
    lock_->setStaleLockTime(0);
    lockState_ = lock_->tryLock(0) ? 1 : 2;
  } else if (lockState_ == 2 && lock_->tryLock(0)) {
    lockState_ = 1;
  }
  return lockState_ == 2;
}
