/*
 * Exercises the revision text, the comparison of a stored revision with the current one, and the
 * welcome window's use of its revision file. Each window test works in a temporary folder and
 * hands over two lambdas that count how often the viewer is shown or the program quits. Load comes
 * first: it returns true and shows the viewer when the stored revision is accepted, otherwise
 * false, and then a button or the close decides the outcome.
 */
#include "viewer/Welcome.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Welcome, RevisionText) {
  EXPECT_EQ(MakeRevisionText(6, 1), "6.01");
  EXPECT_EQ(MakeRevisionText(6, 12), "6.12");
  EXPECT_EQ(MakeRevisionText(12, 0), "12.00");
}

TEST(Welcome, RevisionRule) {
  struct Case {
    QByteArray stored;
    const char* revision;
    RevisionCheck result;
  };
  // The explicit length 4 in the last row keeps the zero byte, at which a plain literal would end;
  // the stored bytes then differ from 6.01 in their fourth place.
  const Case cases[] = {
      {"", "6.01", RevisionCheck::Nothing},
      {"6.01", "6.01", RevisionCheck::Accepted},
      {"6.01", "6.02", RevisionCheck::Different},
      {"6.0", "6.01", RevisionCheck::Accepted}, // a leading part matches every byte
      {"6.011", "6.01", RevisionCheck::Different},
      {QByteArray("6.0\0", 4), "6.01", RevisionCheck::Different},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareRevision(c.stored, QString::fromLatin1(c.revision)), c.result)
        << c.stored.toStdString() << " under " << c.revision;
}

namespace {
struct Outcomes {
  int viewerShown = 0;
  int quit = 0;
};

// The marker keeps a missing file apart from an empty one, which reads as no bytes.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
// ASSERT_TRUE leaves only this helper, so a failed open marks the test as failed but the caller
// runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
} // namespace

TEST(Welcome, RememberedRevisionSkipsTheDisclaimer) {
  QTemporaryDir dir;
  const QString rev = dir.filePath("Kestrane.rev");
  WriteAll(rev, "6.01");
  Outcomes run;
  Welcome w(
      dir.path(), "6.01", [&] { ++run.viewerShown; }, [&] { ++run.quit; });
  const QString current = QDir::currentPath();
  EXPECT_TRUE(w.Load());
  EXPECT_EQ(QDir::currentPath(), current); // the file is found by its full path
  EXPECT_EQ(run.viewerShown, 1);
  EXPECT_EQ(ReadAll(rev), "6.01");
  EXPECT_TRUE(w.Label1->text().endsWith("This release is: Kestrane  6.01"));
}

TEST(Welcome, OtherRevisionDeletesTheFileAndAcceptWritesIt) {
  QTemporaryDir dir;
  const QString rev = dir.filePath("Kestrane.rev");
  WriteAll(rev, "6.01");
  Outcomes run;
  Welcome w(
      dir.path(), "6.02", [&] { ++run.viewerShown; }, [&] { ++run.quit; });
  EXPECT_FALSE(w.Load());
  EXPECT_FALSE(QFile::exists(rev));
  EXPECT_EQ(run.viewerShown, 0);
  w.cmdAccept->click();
  EXPECT_EQ(run.viewerShown, 1);
  EXPECT_EQ(ReadAll(rev), "6.02");
}

TEST(Welcome, MissingFileIsCreatedEmptyAndRejectQuits) {
  QTemporaryDir dir;
  const QString rev = dir.filePath("Kestrane.rev");
  Outcomes run;
  Welcome w(
      dir.path(), "6.01", [&] { ++run.viewerShown; }, [&] { ++run.quit; });
  EXPECT_FALSE(w.Load());
  EXPECT_EQ(ReadAll(rev), "");
  EXPECT_EQ(w.windowTitle(), "OZRA Kestrane - Welcome");
  EXPECT_EQ(w.cmdReject->text(), "Reject (Exit)");
  w.cmdReject->click();
  EXPECT_EQ(run.quit, 1);
  EXPECT_EQ(run.viewerShown, 0);
  // Rejecting writes nothing, so the file stays empty, which the rule above reads as Nothing and
  // not as an accepted revision.
  EXPECT_EQ(ReadAll(rev), "");
}

TEST(Welcome, ClosingTheWindowEndsTheProgram) {
  QTemporaryDir dir;
  Outcomes run;
  Welcome w(
      dir.path(), "6.01", [&] { ++run.viewerShown; }, [&] { ++run.quit; });
  ASSERT_FALSE(w.Load());
  w.show();
  w.close();
  EXPECT_EQ(run.quit, 1);
  EXPECT_EQ(run.viewerShown, 0);
}
