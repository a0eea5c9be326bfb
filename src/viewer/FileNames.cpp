#include "viewer/FileNames.h"

#include <QDir>
#include <QFileInfo>

QString InDataDir(const QString& dataDir, const QString& name) {
  return QDir(dataDir).absoluteFilePath(name);
}

QString WithDefaultExtension(const QString& name, const QString& extension) {
  if (!QFileInfo(name).suffix().isEmpty()) return name;
  return name + QLatin1Char('.') + extension;
}
