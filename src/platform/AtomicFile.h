#pragma once
// Whole-file replacement: after a crash the old or the new file is there, never half of one.
#include <QByteArray>
#include <QString>

// Writes contents to a temporary file beside path, syncs it, renames it over path and syncs
// the folder. On failure the old file is untouched and error (when given) says why.
bool ReplaceFileAtomically(const QString& path, const QByteArray& contents,
                           QString* error = nullptr);
