#pragma once
// A scratch folder for targets that write files. Each whole write syncs the file and its
// folder, which on a disk costs more than the code under test; in memory (/dev/shm, a tmpfs)
// it costs next to nothing, so a run tries hundreds of inputs a second.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

inline QString MemoryFolderBase() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

// The folder, made once for the run and removed at its end.
inline QTemporaryDir& MemoryFolder() {
  static QTemporaryDir dir(MemoryFolderBase() + QStringLiteral("/bc-fuzz-XXXXXX"));
  if (!dir.isValid()) __builtin_trap();
  return dir;
}
