// The program object offscreen, playing back a snapshot written here: the monitor screen's
// buttons open their dialogs, found by objectName among the program's windows.
#include "platform/widgets/PictureBox.h"
#include "program/MonitorProgram.h"
#include "screens/launch/Form2.h"
#include "screens/launch/Form2Names.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "session/recording/SnapshotFormat.h"
#include "session/setup/SetupRecord.h"
#include "state/MonitorState.h"
#include "tests/support/program/StillPlayback.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace {

using playback::OnNextModal;
using playback::WriteSnapshot;

// Gives the first top-level widget with that objectName, or nullptr when no window bears it, so
// each caller asserts the result before using it.
QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

// Every test gets its own temporary program folder holding one snapshot, Snap12.snp, in a dated
// session folder, so nothing a test writes there reaches the next one.
class PlaybackProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The variable is set here because SetUp runs before the test body constructs its
    // MonitorProgram. A fatal assertion in SetUp makes GoogleTest skip the body.
    qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
    session = folder.path() + QStringLiteral("/KOV-Data/240307");
    ASSERT_TRUE(QDir().mkpath(session));
    WriteSnapshot(session + QStringLiteral("/Snap12.snp"));
  }
  // The environment belongs to the whole process, so the variable is taken out before the
  // temporary folder is deleted with the fixture.
  void TearDown() override { qunsetenv("BELLCOURT_PROGRAM_DIR"); }

  // The disclaimer accepted, the snapshot opened and its playback started.
  void StartPlayback(MonitorProgram& program) {
    playback::StartPlayback(program, session + QStringLiteral("/Snap12.snp"));
  }

  // A missing button is reported with EXPECT, since ASSERT can't be used in a function that
  // returns a value. The callers therefore assert the pointer again before they click.
  QPushButton* Button(MonitorProgram& program, const QString& name) {
    auto* b = program.MonitorScreenForm().findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
  }

  QTemporaryDir folder;
  QString session;
};

TEST_F(PlaybackProgramTest, TheColorsButtonShowsTheColourDialog) {
  MonitorProgram program;
  StartPlayback(program);
  QPushButton* colors = Button(program, Form3Names::cmdColors);
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(colors->text(), QStringLiteral("Colors"));
  // A click on a disabled button does nothing, so this is checked first to tell a disabled button
  // from a dialog that failed to open.
  ASSERT_TRUE(colors->isEnabled());
  QTest::mouseClick(colors, Qt::LeftButton);
  QWidget* dialog = TopLevel(QStringLiteral("FormColors"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Color Setup"));

  // Red applied to the ECG traces reaches the screen's ECG window, and Get reads it back.
  const auto click = [dialog](const char* name) {
    QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseClick(w, Qt::LeftButton);
  };
  click("ColorBox(5)");
  click("CommandSetColor(1)");
  // Colours are numbers with red in the lowest byte, so pure red is 0x0000FF, which is 255.
  EXPECT_EQ(program.State().settings.ECGColor, 0x0000FF);
  auto* ecg = program.MonitorScreenForm().findChild<PictureBox*>(QStringLiteral("ECGscreen(0)"));
  ASSERT_NE(ecg, nullptr);
  EXPECT_EQ(ecg->ForeColor(), 0x0000FFu);
  // Another colour box is picked before Get, so that the 255 below has to come from reading the
  // ECG colour back and not from the first pick.
  click("ColorBox(0)");
  click("CommandGetColor(1)");
  auto* red = dialog->findChild<QLabel*>(QStringLiteral("LabelColor(1)"));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->text(), QStringLiteral("255"));
}

TEST_F(PlaybackProgramTest, TheExportButtonShowsTheExportWindow) {
  MonitorProgram program;
  StartPlayback(program);
  QPushButton* exporter = Button(program, Form3Names::CmdExport);
  ASSERT_NE(exporter, nullptr);
  EXPECT_EQ(exporter->text(), QStringLiteral("Export"));
  ASSERT_TRUE(exporter->isVisible());
  QTest::mouseClick(exporter, Qt::LeftButton);
  QWidget* dialog = TopLevel(QStringLiteral("FormExport"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(),
            QStringLiteral("Export to Text File... And, Save Setup File with Current Setup"));
  // The running replay froze where it was: the block runs from 0 to there.
  EXPECT_TRUE(program.State().session.DisplayFrozen);
  auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("boxExport(1)"));
  auto* lines = dialog->findChild<QLineEdit*>(QStringLiteral("boxExport(0)"));
  ASSERT_NE(start, nullptr);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(start->text(), QStringLiteral("0"));
  // The line count is capped at the largest 16-bit value: a read index of 500 shows 500, while
  // 40000 would show 32767.
  EXPECT_EQ(lines->text().toInt(),
            std::min(program.Core().Ring.SnapshotReadIndex, std::int32_t{32767}));
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("boxNewSnapName"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("Snap12A"));

  // "Export to File" through the toolkit's save dialog: a name typed without an extension.
  const QString out = session + QStringLiteral("/still");
  // Declared outside the callback, which fills it by reference while the save dialog is open, so
  // that it can be checked after the click.
  QString title;
  OnNextModal([out, &title](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    // This is the objectName of the name box inside Qt's own file dialog; a native system dialog
    // would have no such child.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(file, nullptr);
    file->setText(out);
    QTest::keyClick(file, Qt::Key_Return);
  });
  // The callback has to be armed before this click, because a modal dialog holds the click until
  // it is closed.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdExportFile")),
                    Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Select/Create Output Text File"));
  // The name was typed as "still", so finding still.csv shows that the extension was added.
  QFile csv(out + QStringLiteral(".csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray text = csv.readAll();
  // Still packets of phase 0: ECG -512, the BP3 and Zilra, Mavo waves at their start.
  EXPECT_TRUE(text.startsWith("0, -512, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"))
      << text.left(80).toStdString();
  // One line break for each exported packet: the text starts straight with packet 0, so no heading
  // line enters the count.
  EXPECT_EQ(text.count('\n'), lines->text().toInt());
}

} // namespace
