// The program object offscreen: a port that does not open at the live start shows the problem
// help window with the port message, and the monitor screen takes no input behind it.
#include "dialogs/problemhelp/FormFixit.h"
#include "dialogs/problemhelp/ProblemHelpNames.h"
#include "program/MonitorProgram.h"
#include "screens/launch/Form2Names.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

TEST(ProblemHelpProgramTest, APortThatDoesNotOpenShowsThePortMessage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit());
  qputenv("BELLCOURT_COM1", (folder.path() + QStringLiteral("/no-such-port")).toLocal8Bit());
  {
    MonitorProgram program;
    ASSERT_TRUE(program.Start());
    // The first start's message about the new configuration file.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        poll->stop();
        poll->deleteLater();
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll->start(20);
    QTest::mouseClick(program.Disclaimer().findChild<QPushButton*>("CmdOKtoRun"), Qt::LeftButton);
    QWidget* help = TopLevel(ProblemHelpNames::FormFixit);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());

    QTest::mouseClick(program.LaunchScreen().findChild<QPushButton*>(Form2Names::CmdToForm3),
                      Qt::LeftButton);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("How to Fix a Problem"));
    auto* line0 = help->findChild<QLabel*>(QStringLiteral("LabelFixit(0)"));
    ASSERT_NE(line0, nullptr);
    EXPECT_EQ(line0->text(), QStringLiteral(" Serial Port Setup Failed..."));
    EXPECT_FALSE(program.MonitorScreenForm().isEnabled());
    EXPECT_EQ(&*program.Core().Link.Services.Problem,
              static_cast<ProblemHelp*>(static_cast<FormFixit*>(help)));

    // Its Close ends the run: the monitor screen goes.
    QTest::mouseClick(help->findChild<QPushButton*>(ProblemHelpNames::cmdCloseFixit),
                      Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(program.MonitorScreenForm().isVisible());
  }
  qunsetenv("BELLCOURT_COM1");
  qunsetenv("BELLCOURT_PROGRAM_DIR");
}

} // namespace
