/*
 * Turns names typed in dialogs into absolute paths and tells whether a path names one of the
 * loaded segment's two files.
 */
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

namespace {
// Canonical paths resolve links but are empty for a missing file, so unless both exist the cleaned
// absolute paths are compared as text.
bool SameEntry(const QString& a, const QString& b) {
  const QFileInfo fa(a), fb(b);
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}
} // namespace

bool IsLoadedSegmentFile(const ViewerState& state, const QString& path) {
  if (!state.SegmentLoaded || state.SegmentFolder.isEmpty()) return false;
  const QDir folder(state.SegmentFolder);
  return SameEntry(path, folder.filePath(state.TrendFileName)) ||
         SameEntry(path, folder.filePath(state.EventsFileName));
}
