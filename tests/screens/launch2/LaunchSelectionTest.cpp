// The trace selection clicked on the launch screen: the layout handed to the monitor screen
// and the budget labels, the digits-only temperature window, and the start buttons refusing a
// selection over 714 pixels.
#include "tests/support/screens/LaunchRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Click = QAbstractButton* (*)(Form2&);

// A click on a check box toggles it, so a case lists only what differs from the factory selection:
// CheckResp switches the respiration window off in "Over", and "Nothing" unticks the boxes that
// start ticked.
struct BudgetCase {
  const char* name;
  std::vector<Click> clicks; // from the factory selection of a fresh load
  const char* used;
  const char* left;
  bool warning;
  int tempsHeight; // FrameTemps in the layout the monitor screen was given
};

class LaunchBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(LaunchBudgetTest, LabelsAndLayout) {
  LaunchRig rig;
  rig.LoadAndShowSetups();
  Form2& f = *rig.form;
  for (Click click : GetParam().clicks)
    QTest::mouseClick(click(f), Qt::LeftButton);
  EXPECT_EQ(f.LabelMaxPixelsDigits->text(), "714");
  EXPECT_EQ(f.LabelPixelsUsedDigits->text(), GetParam().used);
  EXPECT_EQ(f.LabelPixelsLeftDigits->text(), GetParam().left);
  // In Qt isVisible is true only when the ancestors are visible too, so the warning can be seen
  // here only because the form was shown before the clicks. The text below is compared even in the
  // cases where the label stays hidden.
  EXPECT_EQ(f.LabelTooManyPixels->isVisible(), GetParam().warning);
  EXPECT_EQ(f.LabelTooManyPixels->text(),
            "Too many vertical pixels used.  Select fewer traces or shorter ECG or Capnograph "
            "options");
  // Calling back() on an empty vector is undefined, so the test stops here if no layout arrived.
  // The last layout is the one that belongs to the final click.
  ASSERT_FALSE(rig.screen.Layouts.empty());
  EXPECT_EQ(rig.screen.Layouts.back().Frame(LayoutFrame::FrameTemps).Height,
            GetParam().tempsHeight);
  // Changing the selection must reuse the loaded monitor screen, however many clicks came before.
  EXPECT_EQ(rig.screen.Loads, 1);
  EXPECT_EQ(f.LabelSelectedSetup->text(), GetParam().clicks.empty() ? "Default" : "Unsaved");
}

// Factory adds up to 38 + 222 + 38 + 116 + 80 = 494, leaving 220. The temperature frame starts at
// 87 and takes up spare pixels, but at most 146 of them, hence 233. ShortCapno leaves only 104,
// which fits under that cap, so the frame is 87 + 104 = 191.
INSTANTIATE_TEST_SUITE_P(
    Selections, LaunchBudgetTest,
    ::testing::Values(
        // Gate strip, full-height single ECG, respiration strip and window, T1.
        BudgetCase{"Factory", {}, "494", "220", false, 233},
        BudgetCase{"Nothing",
                   {[](Form2& f) -> QAbstractButton* { return f.CheckCardioGate; },
                    [](Form2& f) -> QAbstractButton* { return f.ECGoption[0]; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckRespGate; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckResp; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckT1; }},
                   "0",
                   "714",
                   false,
                   87},
        // 38 + 429 + 194 + 40 + 91 + 38 + 24, and the temperatures as digits (21).
        BudgetCase{"Over",
                   {[](Form2& f) -> QAbstractButton* { return f.ECGoption[1]; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckIBP1; },
                    [](Form2& f) -> QAbstractButton* { return f.OptionNIBPch[1]; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckPOX; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckResp; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckVent; }},
                   "875",
                   "-161",
                   true,
                   28},
        // The short capnograph: 494 + 116.
        BudgetCase{"ShortCapno",
                   {[](Form2& f) -> QAbstractButton* { return f.CheckShortCapno; },
                    [](Form2& f) -> QAbstractButton* { return f.CheckCapno; }},
                   "610",
                   "104",
                   false,
                   191}),
    [](const auto& info) { return std::string(info.param.name); });

// Brings the form to a selection that needs 875 of 714 pixels, so that the tests can try what is
// refused and how the selection gets back under the limit. NIBP sits on channel 2 and the trace on
// channel 1, because the two exclude each other on one channel.
class LaunchOverBudgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    rig.LoadAndShowSetups();
    Form2& f = *rig.form;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             f.ECGoption[1], f.CheckIBP1, f.OptionNIBPch[1], f.CheckPOX, f.CheckResp, f.CheckVent})
      QTest::mouseClick(b, Qt::LeftButton);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a selection
    // that fits by mistake.
    ASSERT_EQ(f.PixelsUsed, 875);
    // Drops sound requests made so far, so that Beeps() counts only what the test itself causes.
    rig.sound.ClearRequests();
  }
  LaunchRig rig;
};

TEST_F(LaunchOverBudgetTest, TemperaturesShrinkToDigits) {
  // The other traces take 854, so the temperatures are charged at 21 instead of 80 even though
  // that does not bring the total under 714.
  const ScreenLayout& l = rig.screen.Layouts.back();
  EXPECT_TRUE(l.TempDigitalOnly);
  EXPECT_TRUE(rig.state.settings.TempDigitalOnly);
  EXPECT_EQ(rig.form->CheckT1->text(), "Temperature T1        Digital Only                 21");
  EXPECT_EQ(rig.state.settings.NIBPChannel, 2);
  EXPECT_TRUE(rig.state.settings.VentWindow);
  EXPECT_FALSE(rig.state.settings.RespWindow);
}

TEST_F(LaunchOverBudgetTest, LiveStartOnlyBeeps) {
  rig.form->CmdToForm3->click();
  EXPECT_EQ(rig.Beeps(), 1);
  EXPECT_EQ(rig.screen.Starts, 0);
  EXPECT_TRUE(rig.state.session.SessionPath.isEmpty());
  EXPECT_TRUE(rig.form->isVisible());
  EXPECT_TRUE(rig.state.session.LaunchScreenIsMain);
  // With an empty SessionFolder the path is the data root itself, which may well exist. The second
  // operand keeps that from counting as a created session folder.
  EXPECT_FALSE(QDir(rig.DataRoot() + rig.state.session.SessionFolder).exists() &&
               !rig.state.session.SessionFolder.isEmpty());
}

TEST_F(LaunchOverBudgetTest, PlaybackStartBeepsAndSaysWhy) {
  // Messages from the setup must not count towards the two expected below, one for each playback
  // button.
  rig.dialogs.Clear();
  rig.form->cmdRunRetrocamer[0]->click();
  rig.form->cmdRunRetrocamer[1]->click();
  EXPECT_EQ(rig.Beeps(), 2);
  EXPECT_EQ(rig.Messages().size(), 2);
  EXPECT_EQ(rig.screen.Starts, 0);
}

// Fewer traces: digits only while the full window would overflow, then the window again.
TEST_F(LaunchOverBudgetTest, FewerTracesFitAgain) {
  Form2& f = *rig.form;
  QTest::mouseClick(f.CheckIBP1, Qt::LeftButton);
  EXPECT_EQ(f.LabelPixelsUsedDigits->text(), "681");
  EXPECT_EQ(f.LabelPixelsLeftDigits->text(), "33");
  EXPECT_FALSE(f.LabelTooManyPixels->isVisible());
  EXPECT_EQ(f.CheckT1->text(), "Temperature T1        Digital Only                 21");
  // Without this trace the others take 569, and 569 + 80 = 649 fits, so the full window returns
  // and grows by the 65 pixels left. One step earlier 660 + 80 = 740 was still too much, hence the
  // 21.
  QTest::mouseClick(f.CheckPOX, Qt::LeftButton);
  EXPECT_EQ(f.LabelPixelsUsedDigits->text(), "649");
  EXPECT_EQ(f.CheckT1->text(), "Temperature T1                                           80");
  EXPECT_EQ(rig.screen.Layouts.back().Frame(LayoutFrame::FrameTemps).Height, 87 + 65);
}

} // namespace
