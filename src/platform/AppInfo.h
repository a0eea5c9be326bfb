#pragma once
// What the program knows of itself: its folder, its version and whether another copy runs.
#include <QString>
#include <memory>

class QLockFile;

enum class ProgramId { Monitor, Viewer };

class AppInfo {
public:
  explicit AppInfo(ProgramId program);
  ~AppInfo();

  // The executable's folder, without a trailing separator; BELLCOURT_PROGRAM_DIR (monitor)
  // or KESTRANE_PROGRAM_DIR (viewer) overrides it.
  QString ProgramFolder() const;
  int Major() const;       // monitor 8, viewer 6
  int Minor() const;       // monitor 4, viewer 1
  QString ExeName() const; // "Bellcourt" or "Kestrane"

  // True when another running copy of this program holds the program folder's lock. The
  // first call takes the lock for this copy when it is free; it is held until destruction.
  bool AnotherInstanceRunning();

private:
  ProgramId program_;
  std::unique_ptr<QLockFile> lock_;
  int lockState_ = 0; // 0 not tried, 1 held, 2 held by another
};
