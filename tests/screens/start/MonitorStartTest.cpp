// The monitor screen's start as plain logic over a fake of the screen's controls: what a
// live start opens and starts, what a refused port leaves, and what a playback start asks
// of the widgets.
#include "screens/monitor/MonitorStart.h"

#include "link/StatusMessages.h"
#include "tests/support/link/LoggingProblemHelp.h"
#include "tests/support/screens/StartRig.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

TEST(MonitorStartTest, ARefusedPortRaisesProblemHelpItem1AndStartsNothing) {
  StartRig rig(false);
  LoggingProblemHelp problem;
  rig.doubles.services.Problem = &problem;
  rig.Load();
  rig.start.InitForm3();
  EXPECT_EQ(problem.Items, std::vector<int>{1});
  EXPECT_TRUE(rig.core.Link.Messages.Raised(StatusMsg::SerialPort));
  EXPECT_EQ(rig.timers.Log, Log{});
  EXPECT_FALSE(rig.state.session.LiveDisplayReady);
  // The setup was applied before the port was tried.
  EXPECT_EQ(rig.handlers.Calls.front(), "StartPoxScaleAutomatic");
  EXPECT_EQ(rig.handlers.Count("SetGraphBackColor"), 1);
}

TEST(MonitorStartTest, AGoodStartEnablesTheStartTimerThenTheTransmitCycle) {
  StartRig rig(true);
  LoggingProblemHelp problem;
  rig.doubles.services.Problem = &problem;
  rig.Load();
  rig.start.InitForm3();
  EXPECT_EQ(rig.timers.Log, (Log{"TimerStart on", "TimerXmit on"}));
  EXPECT_TRUE(rig.state.session.LiveDisplayReady);
  EXPECT_TRUE(problem.Items.empty());
  EXPECT_EQ(rig.screen.Caption, QStringLiteral("KOV PC Monitor 8.04") +
                                    QString(MonitorStart::kCaptionBlanks, QLatin1Char(' ')) +
                                    QStringLiteral("Calvenor"));
  EXPECT_EQ(rig.startScreen.Moves + rig.startScreen.Faces, 0);
}

TEST(MonitorStartTest, APlaybackMovesTheButtonsOnceAndStartsNoLinkTimer) {
  StartRig rig(true);
  rig.Load();
  rig.state.session.RetrocamMode = true;
  rig.state.session.SessionFolder = QStringLiteral("240307A");
  rig.state.session.SnapshotFileName = QStringLiteral("Snap1.snp");
  rig.start.InitForm3();
  rig.start.InitForm3();
  EXPECT_EQ(rig.startScreen.Moves, 1);
  EXPECT_EQ(rig.startScreen.Faces, 2);
  EXPECT_TRUE(rig.test.SnapPrintOn);
  EXPECT_EQ(rig.screen.Caption, QStringLiteral("Retrocam 8.04  240307A/Snap1.snp"));
  // The replay paces the transmit timer; the start timer and the port stay off.
  EXPECT_EQ(std::count(rig.timers.Log.begin(), rig.timers.Log.end(), "TimerStart on"), 0);
  EXPECT_FALSE(rig.core.Link.Loop.PortHandleExists);
  // The screen's load ran once, at the first start.
  EXPECT_EQ(rig.handlers.Count("StartPoxScaleAutomatic"), 1);
}

TEST(MonitorStartTest, ANeverChosenMainTemperatureLeavesT1AloneAndHidesTheInstruction) {
  struct Case {
    std::int16_t mainTempSelect;
    bool instructionHidden;
  };
  for (const Case& c : {Case{3, true}, Case{16 + 1, false}}) {
    SCOPED_TRACE(c.mainTempSelect);
    StartRig rig(true);
    rig.Load();
    Settings& s = rig.state.settings;
    s.MainTempSelect = c.mainTempSelect;
    s.TempShownT1 = false;
    s.TempShownT2 = true;
    rig.start.InitForm3();
    const auto hidden = rig.controls.Visible.find(QStringLiteral("LabelT_Instruct"));
    EXPECT_EQ(hidden != rig.controls.Visible.end() && !hidden->second, c.instructionHidden);
    EXPECT_EQ(s.TempShownT1, c.instructionHidden);
    EXPECT_EQ(rig.handlers.Calls.back(),
              "SelectMainTemperature(" + std::to_string(c.instructionHidden ? 0 : 1) + ")");
  }
}

} // namespace
