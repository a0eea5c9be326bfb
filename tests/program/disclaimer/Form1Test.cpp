// The disclaimer over a scratch program folder: what it reads and writes of "PC-KOV.cfg", the
// screens it leads to, and the second copy that touches nothing.
#include "program/Form1.h"

#include "platform/AppInfo.h"
#include "platform/widgets/Dialogs.h"
#include "program/Form1Names.h"
#include "session/setup/ConfigStore.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/screens/CountingFlow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives the same empty array as an empty one, so a test that cares
  // about existence must check it separately.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertions return from this helper only; a failed write marks the test as failed but the
// caller carries on.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// A whole file as version major.minor writes it.
QByteArray FileOfVersion(int major, int minor) {
  MonitorState state;
  ScriptedDialogs dialogs;
  // The image is taken straight from the store below, so the folder passed here need not exist.
  ConfigStore store(state, dialogs, QStringLiteral("/nowhere"), major, minor);
  store.ResetToFactory();
  return store.ConfigImage();
}

struct DisclaimerRig {
  explicit DisclaimerRig(int major = 8, int minor = 4)
      : config(state, dialogs, folder.path(), major, minor) {
    // Set before AppInfo and the form are built, and cleared by the destructor. Two rigs alive at
    // once would therefore disturb each other, which is why tests needing several give each its
    // own scope.
    qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
    info = std::make_unique<AppInfo>(ProgramId::Monitor);
    form =
        std::make_unique<Form1>(state, config, *info, flow, dialogs, folder.path(), major, minor);
  }
  ~DisclaimerRig() { qunsetenv("BELLCOURT_PROGRAM_DIR"); }

  QString ConfigPath() const { return folder.filePath(QStringLiteral("PC-KOV.cfg")); }
  QStringList Messages() const {
    QStringList texts;
    for (const ScriptedDialogs::Call& c : dialogs.Calls())
      if (c.kind == ScriptedDialogs::Kind::Message) texts << c.text;
    return texts;
  }

  // Declaration order matters: config is built from folder, state and dialogs, and form holds on
  // to what stands above it. Destruction runs in reverse, so the form goes before the flow and the
  // folder is removed last.
  QTemporaryDir folder;
  MonitorState state;
  ScriptedDialogs dialogs;
  ConfigStore config;
  std::unique_ptr<AppInfo> info;
  CountingFlow flow;
  std::unique_ptr<Form1> form;
  // References into flow, so they read the current counts and must be declared after it.
  const int& launches = flow.Launches;
  const int& ends = flow.Ends;
};

TEST(Form1Test, TheWindowAsTheOperatorMeetsIt) {
  DisclaimerRig rig;
  EXPECT_EQ(rig.form->windowTitle(), QStringLiteral("Welcome - KOV PC Monitor"));
  // Both divisions are exact, giving 793 by 522 pixels.
  EXPECT_EQ(rig.form->size(), QSize(11895 / 15, 7830 / 15));
  EXPECT_EQ(rig.form->palette().color(QPalette::Window), QColor(0x80, 0, 0));
  EXPECT_FALSE(rig.form->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(rig.form->windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(rig.form->CmdOKtoRun->text(), QStringLiteral("      Accept       (Go to Setup)"));
  EXPECT_EQ(rig.form->CmdExit->text(), QStringLiteral("     Reject       (Exit)"));
  EXPECT_DOUBLE_EQ(rig.form->CmdOKtoRun->font().pointSizeF(), 13.5);
  EXPECT_DOUBLE_EQ(rig.form->CmdExit->font().pointSizeF(), 13.5);
  EXPECT_DOUBLE_EQ(rig.form->Label1->font().pointSizeF(), 18);
  EXPECT_TRUE(rig.form->Label1->wordWrap());
  EXPECT_EQ(rig.form->Label1->palette().color(QPalette::Window), QColor(Qt::white));
  // Looking the controls up by name proves that their object names match the constants, which
  // other tests rely on to find them.
  EXPECT_EQ(rig.form->findChild<QPushButton*>(Form1Names::CmdOKtoRun), rig.form->CmdOKtoRun);
  EXPECT_EQ(rig.form->findChild<QPushButton*>(Form1Names::CmdExit), rig.form->CmdExit);
  EXPECT_EQ(rig.form->findChild<QLabel*>(Form1Names::Label1), rig.form->Label1);
}

TEST(Form1Test, TheVersionEndsTheTextWithTwoDigitsOfMinor) {
  // The minor number is padded to two digits, which keeps 8.04 and 8.10 distinct.
  EXPECT_EQ(DisclaimerVersionText(8, 4), QStringLiteral("8.04"));
  EXPECT_EQ(DisclaimerVersionText(8, 10), QStringLiteral("8.10"));
  EXPECT_EQ(DisclaimerVersionText(12, 0), QStringLiteral("12.00"));
  for (const int minor : {4, 10}) {
    DisclaimerRig rig(8, minor);
    ASSERT_TRUE(rig.form->Load());
    EXPECT_TRUE(rig.form->Label1->text().endsWith(QStringLiteral("This release is: PC-KOV  ") +
                                                  DisclaimerVersionText(8, minor)))
        << rig.form->Label1->text().toStdString();
    // The number is major times 100 plus minor: 8.04 gives 804 and 8.10 gives 810.
    EXPECT_EQ(rig.form->VersionNumber, 800 + minor);
  }
}

TEST(Form1Test, AnEmptyFolderGetsAnEmptyFileAndAcceptStoresNothing) {
  DisclaimerRig rig;
  ASSERT_TRUE(rig.form->Load());
  EXPECT_EQ(rig.state.session.ErrBeepFile, rig.folder.path() + QStringLiteral("/KOVerrBeep.wav"));
  ASSERT_TRUE(QFile::exists(rig.ConfigPath()));
  // Load creates the missing file but puts nothing in it, and Accept below leaves it at zero
  // bytes.
  EXPECT_EQ(QFile(rig.ConfigPath()).size(), 0);
  EXPECT_TRUE(rig.form->isVisible());
  EXPECT_FALSE(rig.form->ConfigHeldOpen);
  EXPECT_EQ(rig.launches, 0);

  QTest::mouseClick(rig.form->CmdOKtoRun, Qt::LeftButton);
  EXPECT_EQ(QFile(rig.ConfigPath()).size(), 0);
  EXPECT_EQ(rig.launches, 1);
  EXPECT_EQ(rig.ends, 0);
  EXPECT_FALSE(rig.form->isVisible());
  EXPECT_TRUE(rig.Messages().isEmpty());
}

TEST(Form1Test, AnEarlierVersionIsShownAcceptStoresThisOneRejectStoresNothing) {
  const QByteArray earlier = FileOfVersion(8, 3);
  // The version sits in bytes 28 to 31, low byte first: 803 is 0x0323, stored as 23 03 00 00. The
  // explicit length keeps the zero bytes in the array.
  ASSERT_EQ(earlier.mid(28, 4), QByteArray("\x23\x03\x00\x00", 4));
  {
    DisclaimerRig rig;
    Write(rig.ConfigPath(), earlier);
    ASSERT_TRUE(rig.form->Load());
    EXPECT_TRUE(rig.form->isVisible());
    EXPECT_TRUE(rig.form->ConfigHeldOpen);
    EXPECT_EQ(rig.form->RecordedVersion, 803);
    QTest::mouseClick(rig.form->CmdOKtoRun, Qt::LeftButton);
    const QByteArray after = Bytes(rig.ConfigPath());
    ASSERT_EQ(after.size(), earlier.size());
    EXPECT_EQ(after.mid(28, 4), QByteArray("\x24\x03\x00\x00", 4));
    // Cutting out the four version bytes shows that Accept changed nothing else in the file.
    EXPECT_EQ(after.left(28) + after.mid(32), earlier.left(28) + earlier.mid(32));
    EXPECT_EQ(rig.launches, 1);
    EXPECT_EQ(rig.ends, 0);
  }
  {
    DisclaimerRig rig;
    Write(rig.ConfigPath(), earlier);
    ASSERT_TRUE(rig.form->Load());
    EXPECT_TRUE(rig.form->isVisible());
    QTest::mouseClick(rig.form->CmdExit, Qt::LeftButton);
    EXPECT_EQ(Bytes(rig.ConfigPath()), earlier);
    EXPECT_EQ(rig.launches, 0);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_FALSE(rig.form->isVisible());
  }
}

TEST(Form1Test, ThisVersionAcceptedBeforeSkipsTheDisclaimer) {
  DisclaimerRig rig;
  const QByteArray accepted = FileOfVersion(8, 4);
  Write(rig.ConfigPath(), accepted);
  ASSERT_TRUE(rig.form->Load());
  EXPECT_FALSE(rig.form->isVisible());
  // The launch comes from Load itself, as no button is pressed here.
  EXPECT_EQ(rig.launches, 1);
  EXPECT_EQ(rig.ends, 0);
  EXPECT_EQ(Bytes(rig.ConfigPath()), accepted);
}

// Up to 1200 bytes the file is the launch screen's to repair: shown, nothing stored.
TEST(Form1Test, AFileOf1200BytesOrFewerIsShownAndLeftAsItIs) {
  const QByteArray earlier = FileOfVersion(8, 3);
  const QByteArray accepted = FileOfVersion(8, 4);
  struct Case {
    QByteArray file;
    // Whether Accept writes the current version into the file.
    bool stored;
  };
  // The limit is tested from both sides: 1200 bytes stay untouched and 1201 are updated. The
  // 32-byte case ends exactly after the version field, so a complete version alone is not enough.
  const Case cases[] = {
      {earlier.left(1200), false},
      {accepted.left(1200), false}, // even this version's own record 8
      {earlier.left(32), false},
      {earlier.left(1201), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.size());
    DisclaimerRig rig;
    Write(rig.ConfigPath(), c.file);
    ASSERT_TRUE(rig.form->Load());
    EXPECT_TRUE(rig.form->isVisible());
    EXPECT_EQ(rig.launches, 0);
    rig.form->CmdOKtoRun->click();
    EXPECT_EQ(rig.launches, 1);
    QByteArray expected = c.file;
    // Only the version field may differ, now 804, or 0x0324.
    if (c.stored) expected.replace(28, 4, QByteArray("\x24\x03\x00\x00", 4));
    EXPECT_EQ(Bytes(rig.ConfigPath()), expected);
  }
}

TEST(Form1Test, ASecondCopyIsToldAndEndsTouchingNoFile) {
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    DisclaimerRig rig;
    AppInfo first(ProgramId::Monitor);
    // The rig already holds an AppInfo, yet this one is told it is alone: asking, not
    // constructing, is what counts. Asking before Load makes the rig's form the second copy.
    ASSERT_FALSE(first.AnotherInstanceRunning());
    const QByteArray earlier = FileOfVersion(8, 3);
    if (withFile) Write(rig.ConfigPath(), earlier);
    // Listed after the first copy has asked, so that only what Load adds or removes can show up as
    // a difference.
    const QStringList before = QDir(rig.folder.path()).entryList(QDir::Files | QDir::Hidden);

    EXPECT_FALSE(rig.form->Load());
    EXPECT_EQ(rig.Messages(),
              QStringList{
                  QStringLiteral("Only one instance of PC-KOV is allowed.  This will be closed.")});
    EXPECT_EQ(rig.ends, 1);
    EXPECT_EQ(rig.launches, 0);
    EXPECT_FALSE(rig.form->isVisible());
    EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files | QDir::Hidden), before);
    // The listing shows that no file was created, not even the empty one a first start makes;
    // comparing bytes also rules out a change to an existing file.
    if (withFile) {
      EXPECT_EQ(Bytes(rig.ConfigPath()), earlier);
    }
  }
}

} // namespace
