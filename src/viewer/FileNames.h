#pragma once
// File names as the viewer's dialogs return them: a name typed without a folder belongs to
// the working folder, and nothing depends on the process's current folder.
#include "viewer/ViewerState.h"

#include <QString>

// A typed or chosen name as an absolute path: relative names lie in dataDir.
QString InDataDir(const QString& dataDir, const QString& name);

// The save dialogs' default extension ("txt", "cfg"): a name typed without an extension of
// its own gets it.
QString WithDefaultExtension(const QString& name, const QString& extension);

// Whether a path names the loaded segment's trend or events file, under any spelling. The
// viewer only reads those: no output or setup may replace them.
bool IsLoadedSegmentFile(const ViewerState& state, const QString& path);
