#include "viewer/FileNames.h"

#include <QDir>

QString InDataDir(const QString& dataDir, const QString& name) {
  return QDir(dataDir).absoluteFilePath(name);
}
