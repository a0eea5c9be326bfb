// The device dialogs reached from the monitor screen of the whole program, offscreen: the
// screen's own controls open them, and each form shows under its objectName.
#include "program/MonitorProgram.h"
#include "tests/support/link/TestPacket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>

namespace {

// A live monitor screen on a silent pseudo-terminal, the factory setup started.
class OpenedFormsTest : public ::testing::Test {
protected:
  // Both variables are set before the program object is built, so its constructor and Start
  // already find the test's terminal and folder. The program then runs past the disclaimer, which
  // leaves each test at the launch screen.
  void SetUp() override {
    char name[128] = {};
    // openpty fills name with the path of the slave end, which the program gets as its port. The
    // test keeps the master end and writes the module's packets there.
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    qputenv("BELLCOURT_COM1", name);
    qputenv("BELLCOURT_PROGRAM_DIR", folder_.path().toLocal8Bit());
    program_ = std::make_unique<MonitorProgram>();
    ASSERT_TRUE(program_->Start());
    // The first start's notice that a configuration file was created, taken inside its loop.
    QTimer::singleShot(0, [] {
      // With no message box active the cast gives null and nothing is clicked.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    // The click does not return while a modal box is open, so the timer that accepts the box has
    // to be queued first.
    QTest::mouseClick(Find<QPushButton>(program_->Disclaimer(), "CmdOKtoRun"), Qt::LeftButton);
  }
  // The launch screen's choice (a click on each control named), then its start.
  void StartMonitor(std::initializer_list<const char*> choices = {}) {
    // A failed ASSERT in here ends only this helper; the calling test goes on with its next line.
    Form2& launch = program_->LaunchScreen();
    for (const char* name : choices) {
      auto* b = Find<QAbstractButton>(launch, name);
      ASSERT_NE(b, nullptr);
      // Check boxes and radio buttons react only on their indicator and label, so a click in the
      // middle of a wide one can miss. A point 8 pixels from the left edge, at half height, hits
      // it.
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
      ASSERT_TRUE(b->isChecked()) << name;
    }
    QTest::mouseClick(Find<QPushButton>(launch, "CmdToForm3"), Qt::LeftButton);
    ASSERT_TRUE(program_->MonitorScreenForm().isVisible());
  }
  // The program goes first, while its terminal and variables still exist. GoogleTest calls this
  // after a failed SetUp too, when program_ can still be null; reset accepts that.
  void TearDown() override {
    program_.reset();
    qunsetenv("BELLCOURT_COM1");
    qunsetenv("BELLCOURT_PROGRAM_DIR");
    ::close(slave_);
    ::close(master_);
  }

  // The search goes through all levels of children. A missing widget is recorded as a failure
  // under its name, without ending the test, and the null is passed on.
  template <class W> static W* Find(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QWidget* Screen(const char* name) { return Find<QWidget>(program_->MonitorScreenForm(), name); }
  // The visible top-level window of that objectName, or null.
  static QWidget* Shown(const char* name) {
    // A window that exists but is hidden counts as not shown, so a null result does not mean that
    // the form was never built.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
  }

  // GoogleTest builds a new fixture for each test, so each one starts in an empty folder and meets
  // the first start's notice again.
  QTemporaryDir folder_;
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<MonitorProgram> program_;
};

TEST_F(OpenedFormsTest, ChargerShowsTheChargerForm) {
  StartMonitor();
  ASSERT_EQ(Shown("FormCharger"), nullptr);
  QWidget* charger = Screen("cmdCharger");
  ASSERT_NE(charger, nullptr);
  EXPECT_TRUE(charger->isEnabled());
  QTest::mouseClick(charger, Qt::LeftButton);
  QWidget* form = Shown("FormCharger");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "Battery Charging Monitor");
  // Opened directly, the form shows frame 1; after the test panel's setup button it shows frame 0
  // instead.
  QWidget* status = Find<QWidget>(*form, "FrameChg(1)");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
}

TEST_F(OpenedFormsTest, TheNibpLabelShowsTheNibpForm) {
  StartMonitor({"OptionNIBPch(1)"});
  ASSERT_EQ(Shown("FormSetNIBP"), nullptr);
  QWidget* label = Screen("LabelNIBP(0)");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  QTest::mouseClick(label, Qt::LeftButton);
  QWidget* form = Shown("FormSetNIBP");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "NIBP Settings and Additional Info");
}

TEST_F(OpenedFormsTest, TheCo2WindowsRightClickShowsTheAmbientPressureForm) {
  StartMonitor({"CheckCapno"});
  ASSERT_EQ(Shown("FormAbsPress"), nullptr);
  QWidget* co2 = Screen("CapnoScreen");
  ASSERT_NE(co2, nullptr);
  EXPECT_TRUE(co2->isVisible());
  QTest::mouseClick(co2, Qt::RightButton);
  QWidget* form = Shown("FormAbsPress");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "Ambient Absolute Pressure");
}

TEST_F(OpenedFormsTest, TheTestPanelPreparesTheChargerSetupThatChargerThenShows) {
  StartMonitor();
  // The double click on the date and time label brings up the test panel, where the setup button
  // becomes visible.
  QTest::mouseDClick(Screen("LabelDateTime"), Qt::LeftButton);
  auto* enable = qobject_cast<QPushButton*>(Screen("cmdTest(7)"));
  ASSERT_NE(enable, nullptr);
  ASSERT_TRUE(enable->isVisible());
  EXPECT_EQ(enable->text().toStdString(), "Enable Charger Setup");
  QTest::mouseClick(enable, Qt::LeftButton);
  EXPECT_EQ(enable->text().toStdString(), "Disable Charger Setup");
  // Prepared in the hidden window.
  EXPECT_EQ(Shown("FormCharger"), nullptr);
  QTest::mouseClick(Screen("cmdCharger"), Qt::LeftButton);
  QWidget* form = Shown("FormCharger");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Find<QWidget>(*form, "FrameChg(0)")->isVisible());
  EXPECT_FALSE(Find<QWidget>(*form, "FrameChg(1)")->isVisible());
  EXPECT_TRUE(Find<QPushButton>(*form, "cmdChgSet(10)")->isEnabled());
}

// The module's ambient pressure reaches the open dialog as the packets bring it.
TEST_F(OpenedFormsTest, TheAmbientPressureReadingFollowsTheModule) {
  StartMonitor({"CheckCapno"});
  QTest::mouseClick(Screen("CapnoScreen"), Qt::RightButton);
  QWidget* form = Shown("FormAbsPress");
  ASSERT_NE(form, nullptr);
  auto* reading = Find<QLabel>(*form, "LabelAbsPress");
  ASSERT_NE(reading, nullptr);
  testpkt::Fields f;
  f.phase = 3;
  f.slowId = 41;
  // The reading travels as two 7-bit halves in tenths: 7432 = 58 * 128 + 8, so b8 is 8 and b9 is
  // 58, and the label shows 743.2.
  f.b8 = 7432 & 0x7F;
  f.b9 = 7432 >> 7;
  const auto packet = testpkt::Build(f);
  QElapsedTimer waited;
  waited.start();
  // The packet is sent again every 50 ms for up to 5 s, since the program handles its input only
  // while qWait runs the event loop. The loop ends as soon as the label is right.
  while (reading->text() != QStringLiteral("743.2") && waited.elapsed() < 5000) {
    ASSERT_EQ(::write(master_, packet.data(), packet.size()), 10);
    QTest::qWait(50);
  }
  EXPECT_EQ(reading->text().toStdString(), "743.2");
}

} // namespace
