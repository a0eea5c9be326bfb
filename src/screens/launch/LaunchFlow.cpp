#include "screens/launch/LaunchFlow.h"

#include "link/Transmit.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace LaunchFlow {

namespace {

constexpr int kMaxNameBytes = 255;

QString PathOf(const QString& dataRoot, const QString& name) {
  return QDir(dataRoot).filePath(name);
}

// Any entry by that name, a dangling link too, takes the name. Nothing when the look-up
// itself fails for another reason than a missing entry.
std::optional<bool> Exists(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return true;
  if (errno == ENOENT) return false;
  return std::nullopt;
}

// A name that stays one entry of the data folder: no way out of it and nothing the file
// system would read as something else.
bool IsPlainName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\')) return false;
    if (c.category() == QChar::Other_Control) return false;
  }
  const QByteArray bytes = name.toUtf8();
  // A lone surrogate has no UTF-8 form; the folder made would not carry the typed name.
  if (QString::fromUtf8(bytes) != name) return false;
  return bytes.size() <= kMaxNameBytes;
}

// Deletes the entry `name` of the open folder `parent`, a folder with all it holds. A link
// is removed as a link; openat with O_NOFOLLOW keeps a folder swapped for a link meanwhile
// from leading the deletion elsewhere.
bool RemoveEntry(int parent, const char* name) {
  struct stat st {};
  if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;

  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  std::vector<std::string> entries;
  while (const dirent* e = ::readdir(dir)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") entries.push_back(n);
  }
  bool ok = true;
  for (const std::string& n : entries)
    ok = RemoveEntry(fd, n.c_str()) && ok;
  ::closedir(dir);
  return ok && ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

} // namespace

bool RemoveFromDataFolder(const QString& dataRoot, const QString& name) {
  const int root =
      ::open(QFile::encodeName(dataRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return false;
  const bool removed = RemoveEntry(root, QFile::encodeName(name).constData());
  ::close(root);
  return removed;
}

QString MakeSessionFolderName(const QString& dataRoot, const QDate& today) {
  const QString date = today.toString(QStringLiteral("yyMMdd"));
  if (Exists(PathOf(dataRoot, date)) == false) return date;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const QString name = date + QLatin1Char(letter);
    if (Exists(PathOf(dataRoot, name)) == false) return name;
  }
  return QString::fromLatin1(kTempData);
}

FolderName CheckFolderName(const QString& dataRoot, const QString& name) {
  if (!IsPlainName(name)) return FolderName::Invalid;
  const std::optional<bool> exists = Exists(PathOf(dataRoot, name));
  if (!exists) return FolderName::Invalid;
  return *exists ? FolderName::AlreadyUsed : FolderName::Usable;
}

std::optional<QString> CreateSessionFolder(const QString& dataRoot, const QString& folder) {
  const QString path = PathOf(dataRoot, folder);
  const QString failed = QString::fromLatin1(kCouldNotCreate) + path;
  if (!IsPlainName(folder)) return failed;
  if (folder == QLatin1String(kTempData)) // whatever is left of an earlier TempData session goes
    RemoveFromDataFolder(dataRoot, QLatin1String(kTempData));
  if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) return failed;
  return std::nullopt;
}

std::optional<bool> TimingCheck::Firing(int second) {
  switch (TimingState) {
  case 0:
    TimingCount = 0;
    TimingLastSecond = second;
    TimingState = 1;
    break;
  case 1:
    // Waits for a second to begin, so that the count covers a whole one.
    TimingSecond = second;
    if (TimingSecond != TimingLastSecond) TimingState = 2;
    TimingLastSecond = TimingSecond;
    break;
  default:
    TimingCount += Transmit::kStepsPerTick;
    TimingSecond = second;
    if (TimingSecond != TimingLastSecond) return TimingCount > 50;
    break;
  }
  return std::nullopt;
}

} // namespace LaunchFlow
