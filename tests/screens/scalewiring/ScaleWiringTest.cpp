// Presses and clicks on the real monitor screen's labels, offscreen, reach the scale, sweep
// and gate-source handlers; the gate enable frames open on a strip's double click and close
// with or without their choice.
#include "screens/monitor/ScaleWiring.h"

#include "display/MonitorScreenHandlers.h"
#include "display/ScaleHandlers.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/QtColour.h"
#include "screens/launch/ScreenLayout.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/screens/NamePrinting.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/session/ScreenPlatform.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>

using namespace Form3Names;

namespace {

// Joins the real screen, the screen and scale handlers and the wiring between them. The scale
// handlers are given the form's own GateChoice, so what the enable frames store can be read
// through the form. They are also built from the screen handlers, so the two are created in that
// order and, as members, destroyed in reverse.
class ScaleWiringTest : public ::testing::Test, protected ScreenPlatform {
protected:
  ScaleWiringTest() : ScreenPlatform(std::make_unique<LoggingBackend>()) {
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
    parts.Build();
    MonitorCore& core = parts.Core();
    screen = std::make_unique<MonitorScreenHandlers>(state, core.Driver, *form, core.Link.Services,
                                                     core.Link.Tick.Labels);
    form->RegisterScreenHandlers(*screen);
    scale = std::make_unique<ScaleHandlers>(state, core.Driver, core.Ring, *form, *screen,
                                            form->GateChoice, sound);
    WireScaleHandlers(*form, *scale, *screen);
    parts.Load();
    form->show();
    // No layout is applied here, so the frames that hold the pressed labels are shown by hand.
    for (const QString& frame :
         std::initializer_list<QString>{FrameCardioSweepGate, FrameRespSweepGate,
                                        IndexedName(FrameECG, 0), FrameTemps, FrameResp})
      form->Control(frame)->show();
  }

  QWidget* W(const QString& name) const { return form->Control(name); }
  // A point of a frame where none of its controls lies.
  static QPoint Bare(QWidget* frame) {
    // childAt finds visible children only. The scan starts two pixels in, so a point it finds is
    // never (0, 0), which QTest would replace by the widget's centre.
    for (int y = 2; y < frame->height() - 2; ++y)
      for (int x = 2; x < frame->width() - 2; ++x)
        if (frame->childAt(x, y) == nullptr) return {x, y};
    ADD_FAILURE() << "no bare point";
    return {};
  }
  // Reads the colour assigned through the palette, not painted pixels, so no repaint has to come
  // first.
  QColor Back(const QString& name) const {
    return W(name)->palette().color(W(name)->backgroundRole());
  }

  ScreenParts parts{*this};
  std::unique_ptr<Form3>& form = parts.form;
  std::unique_ptr<MonitorScreenHandlers> screen;
  std::unique_ptr<ScaleHandlers> scale;
};

TEST_F(ScaleWiringTest, PressesOnTheLabelsReachTheirHandlers) {
  Settings& s = state.settings;
  s.CardioSweepIndex = 2;
  s.RespSweepIndex = 10;
  s.ECGScaleIndex = 1;
  // A left press moves the sweep up one index, 2 to 3, and a right press on the minus label lowers
  // the ECG scale, 1 to 0. The label texts are read after RefreshScreen.
  QTest::mousePress(W(LabelCSweepRate), Qt::LeftButton);
  QTest::mousePress(W(IndexedName(LabelECGscaleMinus, 0)), Qt::RightButton);
  form->RefreshScreen();
  EXPECT_EQ(s.CardioSweepIndex, 3);
  EXPECT_EQ(s.ECGScaleIndex, 0);
  EXPECT_EQ(static_cast<QLabel*>(W(LabelCSweepRate))->text(), "3 second");
  EXPECT_EQ(static_cast<QLabel*>(W(LabelHorizGridC))->text(), "0.1 second per grid line");
  EXPECT_EQ(static_cast<QLabel*>(W(IndexedName(LabelECG2scalePlus, 0)))->text(), "+1/4");

  SweepClocks& clocks = parts.Core().Driver.Clocks;
  clocks.TimeGridOn = false;
  QTest::mouseClick(W(IndexedName(Tscreen, 0)), Qt::LeftButton);
  EXPECT_TRUE(clocks.TimeGridOn);
  // Only the left button toggles the grid here, so the right press has to leave it on.
  QTest::mousePress(W(RespScreen), Qt::RightButton);
  EXPECT_TRUE(clocks.TimeGridOn);
  QTest::mousePress(W(RespScreen), Qt::LeftButton);
  EXPECT_FALSE(clocks.TimeGridOn);

  // The 5 reappears as the packet's second byte. The slot is 0xE1 - 0xC0 = 33, and the last byte
  // is the low seven bits of 0xE1 + 0x05 + 0x7E = 0x164, which is 0x64.
  state.slow.SlowValue[54] = 5;
  s.POXManualScale = false;
  QTest::mouseClick(static_cast<QPushButton*>(W(cmdPOXscaleAutoManual)), Qt::LeftButton);
  EXPECT_TRUE(s.POXManualScale);
  EXPECT_EQ(state.commands.XmitCmds[33], (std::array<std::uint8_t, 4>{0xE1, 0x05, 0x7E, 0x64}));
}

TEST_F(ScaleWiringTest, AHighlightBoxClickIsNoClickOfItsStrip) {
  const SweepClock& k = parts.Core().Driver.Clocks.Cardio();
  // Qt hands a mouse event that a label does not accept on to its parent. A click on the strip
  // clears the highlight, so a click passed on from the box would undo itself at once. The last
  // click, on a bare point of the strip, shows that clearing.
  QTest::mouseClick(W(LabelCardioWhiteBox), Qt::LeftButton);
  EXPECT_TRUE(k.OutputGateHighlight);
  EXPECT_EQ(Back(LabelCardioWhiteBox), ToQColor(GateHighlightColor));
  QTest::mouseClick(W(LabelCardioGateSource), Qt::LeftButton);
  EXPECT_TRUE(k.OutputGateHighlight);
  QWidget* strip = W(FrameCardioSweepGate);
  QTest::mouseClick(strip, Qt::LeftButton, {}, Bare(strip));
  EXPECT_FALSE(k.OutputGateHighlight);
  EXPECT_EQ(Back(LabelCardioWhiteBox), ToQColor(Bgr::White));
}

TEST_F(ScaleWiringTest, EveryStartClearsTheHighlightBoxes) {
  QTest::mouseClick(W(LabelCardioWhiteBox), Qt::LeftButton);
  QTest::mouseClick(W(LabelRespRedBox), Qt::LeftButton);
  // Applying a layout and then calling ShowAndInit is the start sequence. It has to clear the
  // highlights both in the clocks and on the boxes, each box going back to its own colour, white
  // or red.
  form->ApplyScreenLayout(BuildScreenLayout({}));
  form->ShowAndInit();
  EXPECT_FALSE(parts.Core().Driver.Clocks.Cardio().OutputGateHighlight);
  EXPECT_FALSE(parts.Core().Driver.Clocks.Resp().SourceGateHighlight);
  EXPECT_EQ(Back(LabelCardioWhiteBox), ToQColor(Bgr::White));
  EXPECT_EQ(Back(LabelRespRedBox), ToQColor(Bgr::Red));
}

TEST_F(ScaleWiringTest, DoubleClickOpensTheEnableFrameAndAcceptTakesTheChecks) {
  // The boxes do not follow bit order: 0x100 is box 1, 0x200 is box 9 and 0x400 is box 7.
  form->GateChoice.CardioGatesEnabled = 0x100 | 0x400;
  QWidget* strip = W(FrameCardioSweepGate);
  QTest::mouseDClick(strip, Qt::LeftButton, {}, Bare(strip));
  QWidget* frame = W(FrameCGateEnable);
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->property("title").toString(), "Cardio Rate Gates");
  auto box = [&](int i) {
    return static_cast<QCheckBox*>(form->Control(QStringLiteral("CheckCGateEnable(%1)").arg(i)));
  };
  EXPECT_EQ(box(0)->text(), "R Detect + Blanking Time");
  EXPECT_TRUE(box(1)->isChecked());
  EXPECT_TRUE(box(7)->isChecked());
  EXPECT_FALSE(box(9)->isChecked());
  box(1)->setChecked(false);
  box(9)->setChecked(true);
  // Button 1 closes the frame without taking the checks, so the choice stays 0x500.
  QTest::mouseClick(static_cast<QPushButton*>(W(IndexedName(cmdCgateEnable, 1))), Qt::LeftButton);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(form->GateChoice.CardioGatesEnabled, 0x100 | 0x400);

  QTest::mouseDClick(strip, Qt::LeftButton, {}, Bare(strip));
  EXPECT_TRUE(box(1)->isChecked()); // refilled from what is enabled
  box(1)->setChecked(false);
  box(9)->setChecked(true);
  // Button 0 accepts: 0x100 is dropped and 0x200 added, so 0x500 becomes 0x600.
  QTest::mouseClick(static_cast<QPushButton*>(W(IndexedName(cmdCgateEnable, 0))), Qt::LeftButton);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(form->GateChoice.CardioGatesEnabled, 0x400 | 0x200);

  QWidget* resp = W(FrameRespSweepGate);
  QTest::mouseDClick(resp, Qt::LeftButton, {}, Bare(resp));
  EXPECT_TRUE(W(FrameRGateEnable)->isVisible());
  EXPECT_EQ(W(FrameRGateEnable)->property("title").toString(), "Respiration Rate Gates");
  EXPECT_EQ(static_cast<QCheckBox*>(W(IndexedName(CheckRGateEnable, 0)))->text(), "Zilra Gate");
}

} // namespace
