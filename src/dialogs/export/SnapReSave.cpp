/*
 * Finds a free name for a copy of a snapshot and writes that copy. Write reads the whole source
 * into memory, patches the count and the setup values there, and only then touches the target's
 * folder. It does not test the target's name itself, so IsBareName belongs before it. The closing
 * rename is what refuses a name already taken.
 */
#include "dialogs/export/SnapReSave.h"

#include "platform/AtomicFile.h"
#include "platform/RandomAccessFile.h"
#include "session/recording/SnapshotFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>

namespace SnapReSave {

bool IsBareName(const QString& name) {
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
  for (QChar c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
        c.category() == QChar::Other_Control)
      return false;
  return true;
}

bool Exists(const QString& path) {
  const QFileInfo info(path);
  // exists() follows a link and is false for a dangling one, which still occupies the name.
  return info.exists() || info.isSymLink();
}

QString ProposedName(const QString& folder, const QString& base) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // With base "run" and runA.snp on disk, the result is "runB".
    const QString name = base + QLatin1Char(letter);
    if (!Exists(folder + name + QStringLiteral(".snp"))) return name;
  }
  return {};
}

bool Write(const QString& source, const QString& target, const SetupRecord& setup,
           FileBackend& files) {
  using namespace SnapshotFormat;
  QByteArray bytes;
  {
    RandomAccessFile in;
    if (!in.Open(source, RandomAccessFile::Mode::Read)) return false;
    const std::int64_t length = in.Length();
    if (length < 0) return false;
    const std::optional<QByteArray> all = in.ReadBytes(0, length);
    if (!all) return false;
    bytes = *all;
  }
  // A short source still gets its count and setup block where they belong.
  if (bytes.size() < FileBytes) bytes.resize(static_cast<qsizetype>(FileBytes), '\0');
  // Low byte first: 274 is stored as 18, then 1.
  bytes[static_cast<qsizetype>(CountOffset)] = static_cast<char>(SetupValues & 0xFF);
  bytes[static_cast<qsizetype>(CountOffset + 1)] = static_cast<char>(SetupValues >> 8);
  for (int i = 0; i < SetupValues; ++i) {
    const auto b = EncodeSignMagnitude(setup[static_cast<std::size_t>(i)]);
    std::copy(b.begin(), b.end(),
              bytes.begin() + static_cast<qsizetype>(SetupValuesOffset + i * SetupValueBytes));
  }

  // A name of our own in the target's folder, so that the rename stays on its file system.
  QTemporaryFile reserved(QFileInfo(target).absolutePath() + QStringLiteral("/.resave-XXXXXX"));
  // The file is reopened by name below and must outlive this object, so removal after a failure is
  // left to the end of the function.
  reserved.setAutoRemove(false);
  if (!reserved.open()) return false;
  const QString temporary = reserved.fileName();
  reserved.close();

  // The block ends the writer's life before the permissions change and the rename.
  bool done = false;
  {
    RandomAccessFile out(files);
    done = out.Open(temporary, RandomAccessFile::Mode::ReadWrite) && out.WriteBytes(0, bytes) &&
           out.Length() == bytes.size() && out.Flush();
  }
  // The reserved name is the owner's alone; the copy is as readable as its source.
  if (done) QFile::setPermissions(temporary, QFileInfo(source).permissions());
  done = done && RenameWithoutReplacing(temporary, target);
  if (!done) QFile::remove(temporary);
  return done;
}

} // namespace SnapReSave
