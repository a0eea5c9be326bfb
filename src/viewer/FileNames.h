#pragma once
// File names as the viewer's dialogs return them: a name typed without a folder belongs to
// the working folder, and nothing depends on the process's current folder.
#include <QString>

// A typed or chosen name as an absolute path: relative names lie in dataDir.
QString InDataDir(const QString& dataDir, const QString& name);
