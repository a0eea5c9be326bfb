#pragma once
// The launch screen's flow without its widgets: the session folder's name (the date, a
// letter for later runs of the day, or "TempData"), a typed folder name's check, the
// session folder made at the live start, and the PC timing check that playback needs.
#include <QDate>
#include <QString>

#include <optional>

namespace LaunchFlow {

inline constexpr char kTempData[] = "TempData";
inline constexpr char kFolderNameInvalid[] = "Folder Name Invalid";
inline constexpr char kNameAlreadyUsed[] = "Name Already Used";
inline constexpr char kCouldNotCreate[] = "Could not create data folder ";

// YYMMDD of today when nothing of that name is in dataRoot; else YYMMDD with the first free
// letter A..Z; else "TempData". Proposing "TempData" deletes nothing.
QString MakeSessionFolderName(const QString& dataRoot, const QDate& today);

enum class FolderName { Usable, Invalid, AlreadyUsed };
// One plain name: no separator, not "." or "..", no control character, at most 255 bytes
// (else Invalid); AlreadyUsed when a file or folder of that name is in dataRoot.
FolderName CheckFolderName(const QString& dataRoot, const QString& name);

// The live start's folder, made new in dataRoot. "TempData" is emptied first: its files are
// deleted inside it only, and a symbolic link is removed, never followed. Returns the text
// to show when the folder could not be made ("Could not create data folder " and its path),
// nothing when it was made.
std::optional<QString> CreateSessionFolder(const QString& dataRoot, const QString& folder);

// Deletes the entry `name` of dataRoot with all it holds, inside the data folder only: a
// symbolic link is removed, never followed. True when nothing of it is left.
bool RemoveFromDataFolder(const QString& dataRoot, const QString& name);

// The PC timing check: the link's steps in one whole wall-clock second, as Timer1 (at the
// link tick's interval) gives them, each firing the tick's steps.
struct TimingCheck {
  int TimingState = 0;
  int TimingCount = 0;
  int TimingSecond = 0;
  int TimingLastSecond = 0;

  // One firing at wall-clock second `second` (0..59). When the check ends, returns
  // FastPcTimer (more than 50 steps in the second); the caller then disables Timer1 and
  // enters the playback setup.
  std::optional<bool> Firing(int second);
};

} // namespace LaunchFlow
