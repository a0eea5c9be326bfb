// The monitor screen's dialog buttons through the program object, offscreen: each shows its
// dialog, found by its objectName among the program's windows.
#include "program/MonitorProgram.h"

#include "dialogs/sysinfo/FormSysInfo.h"

#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Hidden windows are returned as well, and null if none has the name, so callers check visibility
// themselves.
QWidget* Window(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

class DialogOpenersTest : public ::testing::Test {
protected:
  // The variable is set before a test body builds its program and cleared after that local program
  // is gone.
  DialogOpenersTest() { qputenv("BELLCOURT_PROGRAM_DIR", folder.path().toLocal8Bit()); }
  ~DialogOpenersTest() override { qunsetenv("BELLCOURT_PROGRAM_DIR"); }

  QTemporaryDir folder;
};

TEST_F(DialogOpenersTest, EachButtonShowsItsDialog) {
  struct Case {
    QLatin1String button;
    const char* caption;
    const char* dialog;
  };
  // Start is not called: building the program is enough to enable these buttons and make them
  // work.
  MonitorProgram program;
  Form3& screen = program.MonitorScreenForm();
  screen.show();
  for (const Case& c : {Case{Form3Names::cmdAlarms, "&Alarms", "FormAlarms"},
                        Case{Form3Names::CmdHeat, "Heater", "FormHeater"},
                        Case{Form3Names::cmdSysInfo, "Sys &Info", "FormSysInfo"}}) {
    SCOPED_TRACE(c.dialog);
    auto* button = screen.findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);
    // The ampersand marks the shortcut letter and is part of the text that Qt returns.
    EXPECT_EQ(button->text(), QLatin1String(c.caption));
    ASSERT_TRUE(button->isEnabled());
    // The system information dialog loads at its first use.
    QWidget* dialog = Window(QLatin1String(c.dialog));
    // A dialog not yet built and one built but hidden both pass here; the click has to make it
    // exist and show.
    EXPECT_FALSE(dialog != nullptr && dialog->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    dialog = Window(QLatin1String(c.dialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
  }
}

TEST_F(DialogOpenersTest, TheSystemInformationDialogIsTheLinksService) {
  MonitorProgram program;
  SysInfoWindow& sysInfo = program.Parts().Get<SysInfoWindow>();
  // One object stands behind both interfaces. The casts pick the matching base part, whose address
  // can differ from that of the whole object.
  EXPECT_EQ(&*program.Core().Link.Services.SysInfo, static_cast<SysInfoService*>(&sysInfo));
  EXPECT_EQ(&*program.Parts().Windows.SysInfo, static_cast<SysInfoDialog*>(&sysInfo));
  // Looking the window up, as done above, must not load it.
  EXPECT_FALSE(sysInfo.SysInfoLoaded());
}

} // namespace
