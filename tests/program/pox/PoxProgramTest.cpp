// The pulse-oximeter dialog as the program installs it: the gating dialogs' ShowIt opens it in
// the face that the monitor screen's test mode asks for, and the link's memory-monitor calls
// reach it.
#include "dialogs/pox/PoxNames.h"
#include "program/MonitorProgram.h"
#include "state/MonitorState.h"
#include "tests/support/link/TestPacket.h"

#include <QApplication>
#include <QLabel>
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

  // The decoder hands each new reply byte of item 56 to the memory monitor: a frame of
  // address 0x114 holding 0x1234, the other three rows 0.
  const int bytes[16] = {0x14, 0x01, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0};
  int sum = 0;
  for (int index = 0; index <= 16; ++index) {
    const int byte = index < 16 ? bytes[index] : sum & 0xFF;
    if (index < 16) sum += byte;
    const int value = index * 256 + byte;
    program.Core().Link.Decoder.DecodePacket(testpkt::Slow(56, value & 0x7F, value >> 7));
  }
  QLabel* adr = form->findChild<QLabel*>(QStringLiteral("LabelPOXmonAdr(0)"));
  QLabel* data = form->findChild<QLabel*>(QStringLiteral("LabelPOXmonData(0)"));
  ASSERT_NE(adr, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(adr->text(), "114");
  EXPECT_EQ(data->text(), "4660");

  // The test panel off reshapes it into the controls.
  program.MonitorScreenForm().Test.LabelDateTimeDblClick();
  EXPECT_EQ(form->windowTitle(), "PulseOx Controls");
  EXPECT_FALSE(area->isVisible());
  EXPECT_FALSE(program.State().settings.POXTestMode);
  pox.ShowIt();
  EXPECT_EQ(form->windowTitle(), "PulseOx Controls");
}

TEST_F(PoxProgramTest, TheModuleRevisionChoosesTheThresholdBoxAndTheRespirationGate) {
  MonitorProgram program;
  PoxDialog& pox = *program.Parts().Windows.Pox;
  // The revision is read while the pulse-oximeter window is drawn.
  program.State().settings.POXWindow = true;
  struct Case {
    int revision; // item 55, low byte
    bool box0, box1, respGate;
  };
  for (const Case& c : {Case{39, false, true, false}, Case{40, true, false, false},
                        Case{41, true, false, true}, Case{39, false, true, false}}) {
    SCOPED_TRACE(c.revision);
    program.Core().Link.Decoder.DecodePacket(testpkt::Slow(55, c.revision, 0));
    program.Core().Driver.DisplayPacket();
    pox.ShowIt();
    QWidget* form = TopLevel(PoxNames::FormPOXtest);
    ASSERT_NE(form, nullptr);
    QWidget* box0 = form->findChild<QWidget*>(QStringLiteral("boxPOXgate(0)"));
    QWidget* box1 = form->findChild<QWidget*>(QStringLiteral("boxPOXgate(1)"));
    QWidget* resp = form->findChild<QWidget*>(PoxNames::CheckPOXrespGated);
    ASSERT_TRUE(box0 && box1 && resp);
    EXPECT_EQ(box0->isVisible(), c.box0);
    EXPECT_EQ(box1->isVisible(), c.box1);
    EXPECT_EQ((c.box0 ? box0 : box1)->x(), 60); // 900 twips
    EXPECT_EQ(resp->isVisible(), c.respGate);
  }
}

} // namespace
