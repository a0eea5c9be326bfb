// The detection dialogs as a user reaches them on a live monitor screen: an empty program
// folder, the module stand-in program as COM1, the disclaimer accepted and the live start
// clicked; then the right clicks on the ECG, Zilra and Event controls and the BrkOut button.
#include "program/MonitorProgram.h"

#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/Form3Names.h"
#include "state/MonitorState.h"
#include "tests/support/program/StandinProgram.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <iostream>

namespace {

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

bool Shows(const char* name) {
  QWidget* w = TopLevel(name);
  return w != nullptr && w->isVisible();
}

void RightClick(QWidget* w) {
  QTest::mousePress(w, Qt::RightButton, {}, QPoint(10, 10));
  QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(10, 10));
}

// The R-wave markers in the ECG picture: white strokes across the trace, which the trace
// never is, taller than the time grid's ticks.
int Marks(PictureBox* p) {
  int marks = 0;
  for (int x = 0; x < p->ImageWidth(); ++x) {
    int white = 0;
    for (int y = 0; y < p->ImageHeight(); ++y)
      white += p->Pixel(x, y) == Bgr::White;
    marks += white >= 20;
  }
  return marks;
}

using DetectionProgramTest = StandinProgram;

TEST_F(DetectionProgramTest, TheScreensWaysInOpenTheDetectionDialogs) {
  MonitorProgram program;
  ASSERT_TRUE(program.Start());
  // The first start's message about the new configuration file.
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll->start();
  QTest::mouseClick(program.Disclaimer().findChild<QPushButton*>("CmdOKtoRun"), Qt::LeftButton);
  QTest::mouseClick(program.LaunchScreen().findChild<QPushButton*>("CmdToForm3"), Qt::LeftButton);
  Form3& screen = program.MonitorScreenForm();
  MonitorState& state = program.State();
  ASSERT_TRUE(WaitFor([&] { return state.session.LiveDisplayReady; }, 10000));

  auto* ecg = screen.findChild<PictureBox*>(IndexedName(Form3Names::ECGscreen, 2));
  ASSERT_NE(ecg, nullptr);
  ASSERT_TRUE(ecg->isVisible());
  QTest::qWait(1000);
  EXPECT_EQ(Marks(ecg), 0);
  RightClick(ecg);
  EXPECT_TRUE(Shows("FormRdetectSetup"));
  EXPECT_TRUE(state.session.RdetectOpen);
  EXPECT_TRUE(WaitFor([&] { return Marks(ecg) > 0; }, 3000));
  TopLevel("FormRdetectSetup")->close();
  EXPECT_FALSE(state.session.RdetectOpen);
  EXPECT_TRUE(WaitFor([&] { return Marks(ecg) == 0; }, 10000)); // the sweep wipes the last
  QTest::qWait(500);
  EXPECT_EQ(Marks(ecg), 0);

  RightClick(screen.findChild<QWidget*>(Form3Names::ZilraScreen));
  EXPECT_TRUE(Shows("FormEwinSetup"));
  // The factory setup is a simple one.
  EXPECT_EQ(TopLevel("FormEwinSetup")->windowTitle(), QStringLiteral("Zilra (tm) Setup Form"));

  auto* event = screen.findChild<QPushButton*>(Form3Names::cmdEvent);
  ASSERT_NE(event, nullptr);
  RightClick(event);
  EXPECT_TRUE(Shows("FormAutoEvents"));
  EXPECT_EQ(program.Core().Events.EventCount, 0);

  auto* brkOut = screen.findChild<QPushButton*>(Form3Names::cmdBrkOut);
  ASSERT_NE(brkOut, nullptr);
  EXPECT_EQ(brkOut->text(), QStringLiteral("BrkOut"));
  ASSERT_TRUE(brkOut->isEnabled());
  QTest::mouseClick(brkOut, Qt::LeftButton);
  EXPECT_TRUE(Shows("FormBrkOut"));
}

} // namespace
