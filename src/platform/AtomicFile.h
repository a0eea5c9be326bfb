#pragma once
// Whole-file replacement: after a crash the old or the new file is there, never half of one;
// and a finished file put in place under a name that must not exist yet.
#include <QByteArray>
#include <QString>

// Writes contents to a temporary file beside path, syncs it, renames it over path and syncs
// the folder. On failure the old file is untouched and error (when given) says why.
bool ReplaceFileAtomically(const QString& path, const QByteArray& contents,
                           QString* error = nullptr);

// Gives the file at from the name to, in the same folder, only when no file or folder of
// that name exists, checked and renamed in one step; then syncs the folder. On failure
// nothing is renamed and error (when given) says why.
bool RenameWithoutReplacing(const QString& from, const QString& to, QString* error = nullptr);
