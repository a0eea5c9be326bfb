#pragma once
// The re-save of the loaded snapshot under a new name with the settings in force: the copy
// equals its source but for the count and the setup block. It is written beside the source
// as a temporary file, checked, synced and only then given its name, which must not exist;
// the source is only read.
#include "platform/FileBackend.h"
#include "session/setup/SetupRecord.h"

#include <QString>

namespace SnapReSave {

// A name the operator may type for the copy: a bare file name, without a folder, a drive,
// control characters, and not "." or "..".
bool IsBareName(const QString& name);

// Whether a file or a folder (or a dangling link) of that path exists.
bool Exists(const QString& path);

// The first of base & "A" .. base & "Z" with no file or folder folder & name & ".snp", or
// an empty text when all 26 exist.
QString ProposedName(const QString& folder, const QString& base);

// Copies source to target with the count 274 and setup's values; false when anything
// failed, and then nothing new is left behind.
bool Write(const QString& source, const QString& target, const SetupRecord& setup,
           FileBackend& files);

} // namespace SnapReSave
