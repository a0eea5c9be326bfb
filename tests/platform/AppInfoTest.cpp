/*
 * Checks the identity each program reports, the folder it works from and the lock that shows a
 * second copy that another is running. An environment variable overrides the folder, so the lock
 * tests point it at a temporary directory. Several AppInfo objects in one process stand for
 * separate running copies, and the one holding the lock keeps it until it is destroyed.
 */
#include "platform/AppInfo.h"
#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets a variable for one scope and then unsets it, so a value from before the guard is not
// restored. Only the pointer to the name is kept, so the name must outlive the guard, as a string
// literal does.
struct EnvGuard {
  explicit EnvGuard(const char* name, const QByteArray& value) : name_(name) {
    qputenv(name, value);
  }
  ~EnvGuard() { qunsetenv(name_); }
  const char* name_;
};

TEST(AppInfo, VersionsAndNames) {
  AppInfo monitor(ProgramId::Monitor), viewer(ProgramId::Viewer);
  EXPECT_EQ(monitor.Major(), 8);
  EXPECT_EQ(monitor.Minor(), 4);
  EXPECT_EQ(viewer.Major(), 6);
  EXPECT_EQ(viewer.Minor(), 1);
  EXPECT_EQ(monitor.ExeName(), "Bellcourt");
  EXPECT_EQ(viewer.ExeName(), "Kestrane");
}

TEST(AppInfo, ProgramFolderIsTheExecutablesUnlessOverridden) {
  qunsetenv("BELLCOURT_PROGRAM_DIR");
  qunsetenv("KESTRANE_PROGRAM_DIR");
  EXPECT_EQ(AppInfo(ProgramId::Monitor).ProgramFolder(), QCoreApplication::applicationDirPath());
  QTemporaryDir a, b;
  // The trailing slash must not survive: the folder is expected back as plain a.path().
  EnvGuard ga("BELLCOURT_PROGRAM_DIR", (a.path() + "/").toLocal8Bit());
  EnvGuard gb("KESTRANE_PROGRAM_DIR", b.path().toLocal8Bit());
  EXPECT_EQ(AppInfo(ProgramId::Monitor).ProgramFolder(), a.path());
  EXPECT_EQ(AppInfo(ProgramId::Viewer).ProgramFolder(), b.path());
}

TEST(AppInfo, SecondInstanceSeesTheLockUntilTheFirstEnds) {
  QTemporaryDir dir;
  EnvGuard g("BELLCOURT_PROGRAM_DIR", dir.path().toLocal8Bit());
  auto first = std::make_unique<AppInfo>(ProgramId::Monitor);
  EXPECT_FALSE(first->AnotherInstanceRunning());
  EXPECT_FALSE(first->AnotherInstanceRunning()) << "its own lock is not another instance";
  AppInfo second(ProgramId::Monitor);
  EXPECT_TRUE(second.AnotherInstanceRunning());
  AppInfo viewer(ProgramId::Viewer);
  {
    EnvGuard gv("KESTRANE_PROGRAM_DIR", dir.path().toLocal8Bit());
    EXPECT_FALSE(viewer.AnotherInstanceRunning()) << "the viewer has a lock of its own";
  }
  first.reset();
  EXPECT_FALSE(second.AnotherInstanceRunning());
}

TEST(AppInfo, AFolderWithoutWriteAccessStillFindsTheOtherCopy) {
  // A folder that cannot hold a lock file (it does not exist) stands for a read-only one.
  QTemporaryDir dir;
  EnvGuard g("BELLCOURT_PROGRAM_DIR", dir.filePath("gone").toLocal8Bit());
  AppInfo first(ProgramId::Monitor), second(ProgramId::Monitor);
  EXPECT_FALSE(first.AnotherInstanceRunning());
  EXPECT_TRUE(second.AnotherInstanceRunning());
}

TEST(AppInfo, ALockLeftByACopyThatDiedIsStale) {
  QTemporaryDir dir;
  EnvGuard g("BELLCOURT_PROGRAM_DIR", dir.path().toLocal8Bit());
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Reaping the child releases its process id, so the lock written below names a process that has
  // ended.
  waitpid(child, nullptr, 0);
  QFile lock(dir.filePath("Bellcourt.lock"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(QByteArray::number(child) + "\nBellcourt\n" + QSysInfo::machineHostName().toUtf8() +
             "\n");
  lock.close();
  AppInfo app(ProgramId::Monitor);
  EXPECT_FALSE(app.AnotherInstanceRunning());
}

} // namespace
