// The pulse-oximeter dialog as the program installs it: the gating dialogs' ShowIt opens it in
// the face that the monitor screen's test mode asks for, and the link's memory-monitor calls
// reach it.
#include "dialogs/pox/PoxNames.h"
#include "program/MonitorProgram.h"
#include "state/MonitorState.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

class PoxProgramTest : public ::testing::Test {
protected:
  PoxProgramTest() { qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit()); }
  ~PoxProgramTest() override { qunsetenv("BELLCOURT_PROGRAM_DIR"); }
  QTemporaryDir folder;
};

TEST_F(PoxProgramTest, ShowItWithTheTestPanelOnShowsTheTestMenu) {
  MonitorProgram program;
  PoxDialog& pox = *program.Parts().Windows.Pox;
  EXPECT_EQ(static_cast<PoxService*>(&*program.Core().Link.Services.Pox),
            dynamic_cast<PoxService*>(&pox));

  program.MonitorScreenForm().Test.LabelDateTimeDblClick();
  pox.ShowIt();
  QWidget* form = TopLevel(PoxNames::FormPOXtest);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Test Menu for POX");
  EXPECT_TRUE(program.State().settings.POXTestMode);
  QWidget* area = form->findChild<QWidget*>(PoxNames::FramePOXtest);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isVisible());

  // The test panel off reshapes it into the controls.
  program.MonitorScreenForm().Test.LabelDateTimeDblClick();
  EXPECT_EQ(form->windowTitle(), "PulseOx Controls");
  EXPECT_FALSE(area->isVisible());
  EXPECT_FALSE(program.State().settings.POXTestMode);
  pox.ShowIt();
  EXPECT_EQ(form->windowTitle(), "PulseOx Controls");
}

} // namespace
