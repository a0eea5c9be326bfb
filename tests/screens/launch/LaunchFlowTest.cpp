// The session folder over a scratch data folder: the default name of the day, a typed name's
// check, the folder made at the live start (TempData emptied first, links never followed),
// and the PC timing check driven by hand-made firing times.
#include "screens/launch/LaunchFlow.h"

#include "link/Transmit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace LaunchFlow;

namespace {

const QDate kToday(2024, 3, 7);

class LaunchFlowTest : public ::testing::Test {
protected:
  QTemporaryDir scratch;
  QString root;
  QString outside;

  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("KOV-Data")));
    ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("Elsewhere")));
    root = scratch.filePath(QStringLiteral("KOV-Data"));
    outside = scratch.filePath(QStringLiteral("Elsewhere"));
  }

  QString In(const QString& name) const { return QDir(root).filePath(name); }

  static void Folder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }
  static void File(const QString& path, const QByteArray& bytes = "data") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  static void Link(const QString& target, const QString& path) {
    ASSERT_TRUE(QFile::link(target, path));
  }
  static QStringList Entries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
  }
};

TEST_F(LaunchFlowTest, TheDateNameThenTheFirstFreeLetter) {
  EXPECT_EQ(MakeSessionFolderName(root, kToday), QStringLiteral("240307"));
  EXPECT_EQ(MakeSessionFolderName(root, QDate(2009, 11, 30)), QStringLiteral("091130"));

  // A file of the date's name takes it as a folder would.
  File(In(QStringLiteral("240307")));
  Folder(In(QStringLiteral("240307A")));
  Folder(In(QStringLiteral("240307B")));
  EXPECT_EQ(MakeSessionFolderName(root, kToday), QStringLiteral("240307C"));

  // So does a link that leads nowhere.
  Link(QStringLiteral("missing-target"), In(QStringLiteral("240307C")));
  EXPECT_EQ(MakeSessionFolderName(root, kToday), QStringLiteral("240307D"));

  // Another day's folders do not count.
  EXPECT_EQ(MakeSessionFolderName(root, kToday.addDays(1)), QStringLiteral("240308"));
}

TEST_F(LaunchFlowTest, AllNamesOfTheDayTakenProposeTempDataAndDeleteNothing) {
  Folder(In(QStringLiteral("240307")));
  for (char letter = 'A'; letter <= 'Y'; ++letter)
    Folder(In(QStringLiteral("240307") + QLatin1Char(letter)));
  EXPECT_EQ(MakeSessionFolderName(root, kToday), QStringLiteral("240307Z"));

  Folder(In(QStringLiteral("240307Z")));
  Folder(In(kTempData));
  File(In(QStringLiteral("TempData/Trend1.trd")));
  EXPECT_EQ(MakeSessionFolderName(root, kToday), QString::fromLatin1(kTempData));
  EXPECT_TRUE(QFileInfo::exists(In(QStringLiteral("TempData/Trend1.trd"))));
}

TEST_F(LaunchFlowTest, TypedNames) {
  Folder(In(QStringLiteral("240307")));
  File(In(QStringLiteral("notes.txt")));
  Link(QStringLiteral("missing-target"), In(QStringLiteral("dangling")));

  // 127 two-byte characters and one more byte: 255 bytes; one more two-byte one is 256.
  const QString longest = QString(127, QChar(0x00E9)) + QLatin1Char('a');
  const QString tooLong = QString(128, QChar(0x00E9));
  ASSERT_EQ(longest.toUtf8().size(), 255);

  const struct {
    QString name;
    FolderName expected;
  } cases[] = {
      {QStringLiteral("Patient 12"), FolderName::Usable},
      {QStringLiteral("Übung-β"), FolderName::Usable},
      {QStringLiteral(".hidden"), FolderName::Usable},
      {longest, FolderName::Usable},
      {tooLong, FolderName::Invalid},
      {QStringLiteral("a/b"), FolderName::Invalid},
      {QStringLiteral("a\\b"), FolderName::Invalid},
      {QStringLiteral("/abs"), FolderName::Invalid},
      {QStringLiteral(".."), FolderName::Invalid},
      {QStringLiteral("."), FolderName::Invalid},
      {QString(), FolderName::Invalid},
      {QStringLiteral("tab\there"), FolderName::Invalid},
      {QStringLiteral("line\nbreak"), FolderName::Invalid},
      {QStringLiteral("del\x7F"), FolderName::Invalid},
      {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), FolderName::Invalid},
      {QStringLiteral("c1") + QChar(0x85), FolderName::Invalid},
      {QStringLiteral("half") + QChar(0xD800), FolderName::Invalid},
      {QStringLiteral("240307"), FolderName::AlreadyUsed},
      {QStringLiteral("notes.txt"), FolderName::AlreadyUsed},
      {QStringLiteral("dangling"), FolderName::AlreadyUsed},
      {QStringLiteral("240307A"), FolderName::Usable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckFolderName(root, c.name), c.expected) << c.name.toStdString();

  // A data folder that cannot be looked into leaves no name usable.
  EXPECT_EQ(CheckFolderName(In(QStringLiteral("notes.txt")), QStringLiteral("x")),
            FolderName::Invalid);
}

TEST_F(LaunchFlowTest, TheSessionFolderIsMadeNew) {
  EXPECT_EQ(CreateSessionFolder(root, QStringLiteral("240307")), std::nullopt);
  EXPECT_TRUE(QFileInfo(In(QStringLiteral("240307"))).isDir());
  EXPECT_TRUE(Entries(In(QStringLiteral("240307"))).isEmpty());
}

TEST_F(LaunchFlowTest, AFolderThatCannotBeMadeGivesTheMessage) {
  // A folder of the name that appeared after it was chosen is not taken over.
  Folder(In(QStringLiteral("240307")));
  File(In(QStringLiteral("240307/Trend1.trd")));
  EXPECT_EQ(CreateSessionFolder(root, QStringLiteral("240307")),
            QStringLiteral("Could not create data folder ") + In(QStringLiteral("240307")));
  EXPECT_TRUE(QFileInfo::exists(In(QStringLiteral("240307/Trend1.trd"))));

  const QString gone = scratch.filePath(QStringLiteral("NoSuchRoot"));
  EXPECT_EQ(CreateSessionFolder(gone, QStringLiteral("240307")),
            QStringLiteral("Could not create data folder ") + QDir(gone).filePath("240307"));

  File(In(QStringLiteral("240308")));
  EXPECT_EQ(CreateSessionFolder(root, QStringLiteral("240308")),
            QStringLiteral("Could not create data folder ") + In(QStringLiteral("240308")));

  // Nothing leaves the data folder.
  EXPECT_TRUE(CreateSessionFolder(root, QStringLiteral("../Escaped")).has_value());
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("Escaped"))));
}

TEST_F(LaunchFlowTest, TempDataIsEmptiedAndMadeAgainLinksNotFollowed) {
  File(QDir(outside).filePath(QStringLiteral("keep.txt")), "outside");
  Folder(QDir(outside).filePath(QStringLiteral("Sub")));
  File(QDir(outside).filePath(QStringLiteral("Sub/deep.txt")));

  const QString temp = In(kTempData);
  Folder(temp);
  File(QDir(temp).filePath(QStringLiteral("Trend1.trd")));
  File(QDir(temp).filePath(QStringLiteral("Events1.evt")));
  File(QDir(temp).filePath(QStringLiteral(".hidden")));
  Folder(QDir(temp).filePath(QStringLiteral("Nested/Deeper")));
  File(QDir(temp).filePath(QStringLiteral("Nested/Deeper/Snap.snp")));
  Link(QDir(outside).filePath(QStringLiteral("keep.txt")), QDir(temp).filePath("toFile"));
  Link(QDir(outside).filePath(QStringLiteral("Sub")), QDir(temp).filePath("toFolder"));

  EXPECT_EQ(CreateSessionFolder(root, QString::fromLatin1(kTempData)), std::nullopt);
  EXPECT_TRUE(QFileInfo(temp).isDir());
  EXPECT_TRUE(Entries(temp).isEmpty()) << Entries(temp).join(',').toStdString();

  QFile kept(QDir(outside).filePath(QStringLiteral("keep.txt")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("outside"));
  EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("Sub/deep.txt"))));
}

TEST_F(LaunchFlowTest, TempDataAsALinkIsReplacedByAFolder) {
  File(QDir(outside).filePath(QStringLiteral("keep.txt")));
  const QString temp = In(kTempData);
  Link(outside, temp);

  EXPECT_EQ(CreateSessionFolder(root, QString::fromLatin1(kTempData)), std::nullopt);
  const QFileInfo made(temp);
  EXPECT_TRUE(made.isDir());
  EXPECT_FALSE(made.isSymLink());
  EXPECT_TRUE(Entries(temp).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("keep.txt"))));
}

// Firings `rate` a second from `startMs` of wall-clock time (ms since a minute began, so
// the seconds wrap at 60) until the check ends.
struct FiringRun {
  std::optional<bool> FastPcTimer;
  int Count = 0;
  int Firings = 0;
};
FiringRun Fire(int rate, std::int64_t startMs) {
  TimingCheck check;
  FiringRun run;
  for (std::int64_t k = 0; k < 10 * rate && !run.FastPcTimer; ++k) {
    const std::int64_t t = startMs + k * 1000 / rate;
    run.FastPcTimer = check.Firing(static_cast<int>((t / 1000) % 60));
    ++run.Firings;
  }
  run.Count = check.TimingCount;
  return run;
}

// Each firing stands for the link tick's steps: fast above 50 steps, that is 5 firings.
TEST(TimingCheck, FastOnlyAboveFiftyStepsInOneWholeSecond) {
  constexpr int kSteps = Transmit::kStepsPerTick;
  const struct {
    int rate;
    std::int64_t startMs;
    bool fast;
  } cases[] = {
      {64, 12700, true}, {5, 12700, false},  {6, 59500, true},
      {5, 400, false},   {100, 33999, true}, {1, 5000, false},
  };
  for (const auto& c : cases) {
    const FiringRun run = Fire(c.rate, c.startMs);
    ASSERT_TRUE(run.FastPcTimer.has_value()) << c.rate;
    EXPECT_EQ(*run.FastPcTimer, c.fast) << c.rate;
    // The firings of one second, the one that sees the next second begin among them.
    EXPECT_EQ(run.Count, c.rate * kSteps) << c.rate;
  }
}

TEST(TimingCheck, ThePartialFirstSecondDoesNotCount) {
  TimingCheck check;
  // Many firings late in second 12, as when the timer starts in a burst.
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(check.Firing(12), std::nullopt);
  EXPECT_EQ(check.TimingState, 1);
  EXPECT_EQ(check.TimingCount, 0);

  // Then 4 a second from second 13 on.
  std::optional<bool> result;
  int firings = 0;
  for (int k = 0; k < 100 && !result; ++k, ++firings)
    result = check.Firing(13 + k / 4);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
  EXPECT_EQ(check.TimingCount, 4 * Transmit::kStepsPerTick);
  EXPECT_EQ(firings, 5); // the whole second 13 and the first firing of second 14
}

TEST(TimingCheck, TheStates) {
  TimingCheck check;
  EXPECT_EQ(check.Firing(7), std::nullopt);
  EXPECT_EQ(check.TimingState, 1);
  EXPECT_EQ(check.TimingLastSecond, 7);
  EXPECT_EQ(check.Firing(7), std::nullopt);
  EXPECT_EQ(check.TimingState, 1);
  EXPECT_EQ(check.Firing(8), std::nullopt);
  EXPECT_EQ(check.TimingState, 2);
  EXPECT_EQ(check.TimingLastSecond, 8);
  EXPECT_EQ(check.TimingCount, 0);
  EXPECT_EQ(check.Firing(8), std::nullopt);
  EXPECT_EQ(check.TimingCount, Transmit::kStepsPerTick);
  EXPECT_EQ(check.Firing(9), false);
  EXPECT_EQ(check.TimingCount, 2 * Transmit::kStepsPerTick);
  EXPECT_EQ(check.TimingSecond, 9);
}

} // namespace
