// The scale, sweep-speed and gate-source handlers: index steps and their limits, the pulse-ox
// scale, the temperature axis in both units, the sweep speeds and their restarts, the gate
// source search over the enabled sources, the highlights, and what freezing leaves alone.
#include "display/ScaleHandlers.h"

#include "display/GateSourceCaptions.h"
#include "tests/display/handlers/HandlersRig.h"
#include "tests/support/platform/SoundCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The button argument is a mask, not a button number: L | R stands for both held, and 4 is used
// below as a button that is neither. Handlers that test for the left button alone must compare the
// whole mask.
constexpr int L = ScaleHandlers::kLeft;
constexpr int R = ScaleHandlers::kRight;
constexpr ScaleHandlers::Strip Cardiac = ScaleHandlers::Strip::Cardiac;
constexpr ScaleHandlers::Strip Respiratory = ScaleHandlers::Strip::Respiratory;

// Puts the scale handlers on top of the shared rig, so presses act on the same settings, driver
// and controls that the tests inspect. The real screen handlers are passed in too, which is why a
// press here ends in the same captions and positions that their own tests expect.
struct ScaleRig : HandlersRig {
  ScaleRig() {
    // Only the name matters: the sound double counts plays by file, so the error beep can be told
    // from any other sound.
    state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
    // Tests that do not care about gate sources start from this set. Those that do overwrite the
    // fields after construction, and the handlers see the change because they work on this same
    // object.
    gates.CardioGatesEnabled = GateSources::kAuxGates;
    gates.RespGatesEnabled = GateSources::kAuxGates;
  }
  // Counts from the creation of the rig, so a test with several presses checks the sum.
  int Beeps() const { return PlaysOf(sound, state.session.ErrBeepFile); }
  // A caption that was never written gives a marker text rather than an exception, so a failed
  // comparison shows plainly that the handler did not write it.
  QString Caption(const char* control) const {
    const auto it = controls.Caption.find(QLatin1String(control));
    return it == controls.Caption.end() ? QStringLiteral("<unset>") : it->second;
  }
  // A playback whose replay has reached its end.
  void StopPlayback() {
    // Both flags are needed. Without RetrocamMode the display is live, and with MonitorRunning
    // still set the replay is going on; in neither state is a stopped picture there to redraw.
    state.session.RetrocamMode = true;
    state.session.MonitorRunning = false;
  }
  // A Celsius temperature axis as the labels show it.
  void CelsiusAxis(int top, int bottom) {
    // Sets only the Celsius pair and then applies it. The last call brings the axis labels into
    // line with the settings, so a press starts from a consistent state.
    Settings& s = state.settings;
    s.TempCelsius = true;
    s.TempTopC = static_cast<std::int16_t>(top);
    s.TempBottomC = static_cast<std::int16_t>(bottom);
    driver.Temps.Trend.SetTempTrendScale();
  }
  // A sweep replay leaves the erase bar one column ahead; live it stays at 8.
  bool Replayed() const { return driver.Clocks.EraseBarLead == 1; }

  // Declared before the handlers because members are built in order of declaration and the
  // handlers are given this object when they are constructed.
  GateSourceChoice gates;
  ScaleHandlers scale{state, driver, ring, controls, handlers, gates, sound};
};

// --- index steppers ---------------------------------------------------------------------------

TEST(EcgScale, EveryLabelStepsTheOneIndexAndRewritesItsElement) {
  // Label 1 exists in both ECG strips and rewrites four captions; label 3 exists in one and
  // rewrites two. The index behind them is the same, so the second press brings 3 back to 2
  // although another label was used.
  ScaleRig rig;
  Settings& s = rig.state.settings;
  s.ECGScaleIndex = 2;
  rig.scale.EcgScalePress(1, L); // a left press on a minus label raises it too
  EXPECT_EQ(s.ECGScaleIndex, 3);
  EXPECT_EQ(rig.controls.Caption, (std::map<QString, QString>{{"LabelECGscalePlus(1)", "+1.5"},
                                                              {"LabelECGscaleMinus(1)", "-1.5"},
                                                              {"LabelECG2scalePlus(1)", "+1.5"},
                                                              {"LabelECG2scaleMinus(1)", "-1.5"}}));
  // Clears the captions of the first press. The map compared next then contains only what the
  // second press wrote.
  rig.controls.Reset();
  rig.scale.EcgScalePress(3, R);
  EXPECT_EQ(s.ECGScaleIndex, 2);
  EXPECT_EQ(rig.controls.Caption, (std::map<QString, QString>{{"LabelECGscalePlus(3)", " +1"},
                                                              {"LabelECGscaleMinus(3)", " -1"}}));
  EXPECT_EQ(rig.Beeps(), 0);
}

// One row is one press. The index is reached through a function, so a single test body serves
// fields and handlers that have nothing else in common.
struct StepCase {
  // Becomes part of the test's name through the lambda at the table, so it must be unique there
  // and contain only letters, digits and underscores.
  const char* name;
  // Returns a reference, so the same accessor sets the starting value and reads the result after
  // the press.
  std::function<std::int16_t&(Settings&)> index;
  std::function<void(ScaleHandlers&, int)> press;
  // May lie outside the normal range, as a value stored in the settings can. Such rows show how a
  // press brings it back.
  int from;
  int button;
  int to;
  bool beep;
};

class IndexSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(IndexSteps, StepOrBeepAtTheLimit) {
  const StepCase& c = GetParam();
  ScaleRig rig;
  // Refers to the field inside the rig, so the value read after the press is the one the handler
  // left, not a copy from before.
  std::int16_t& index = c.index(rig.state.settings);
  index = static_cast<std::int16_t>(c.from);
  c.press(rig.scale, c.button);
  EXPECT_EQ(index, c.to);
  // Exactly one beep or none: a handler that beeped twice at a limit would fail as well.
  EXPECT_EQ(rig.Beeps(), c.beep ? 1 : 0);
}

std::int16_t& Ecg(Settings& s) {
  return s.ECGScaleIndex;
}
std::int16_t& Zilra(Settings& s) {
  return s.ZilraScaleIndex;
}
std::int16_t& Ibp(Settings& s) {
  return s.IBPScaleIndex;
}
// Label 0 stands for all ECG labels here, because they share one index; that the label makes no
// difference is checked in the ECG test above.
void PressEcg(ScaleHandlers& h, int b) {
  h.EcgScalePress(0, b);
}
void PressZilra(ScaleHandlers& h, int b) {
  h.ZilraScalePress(b);
}
void PressIbp(ScaleHandlers& h, int b) {
  h.IbpMaxPress(b);
}
std::int16_t& CSweep(Settings& s) {
  return s.CardioSweepIndex;
}
std::int16_t& RSweep(Settings& s) {
  return s.RespSweepIndex;
}
void PressCSweep(ScaleHandlers& h, int b) {
  h.SweepPress(Cardiac, b);
}
void PressRSweep(ScaleHandlers& h, int b) {
  h.SweepPress(Respiratory, b);
}

// The respiratory sweep moves by two and stays within 2 to 20. From 19 a left press would reach 21
// and is held at 20; since the value still changed there is no beep, and likewise from 3 down to
// 2. The Zilra scale differs: from a stored 3, left drops to its top of 1 with a beep, while right
// simply gives 2.
INSTANTIATE_TEST_SUITE_P(
    Scales, IndexSteps,
    ::testing::Values(StepCase{"EcgTop", Ecg, PressEcg, 5, L, 5, true},
                      StepCase{"EcgBottom", Ecg, PressEcg, 0, R, 0, true},
                      StepCase{"ZilraUp", Zilra, PressZilra, 0, L, 1, false},
                      StepCase{"ZilraTop", Zilra, PressZilra, 1, L, 1, true},
                      StepCase{"ZilraStored3Left", Zilra, PressZilra, 3, L, 1, true},
                      StepCase{"ZilraStored3Right", Zilra, PressZilra, 3, R, 2, false},
                      StepCase{"ZilraBottom", Zilra, PressZilra, 0, R, 0, true},
                      StepCase{"IbpUp", Ibp, PressIbp, 4, L, 5, false},
                      StepCase{"IbpTop", Ibp, PressIbp, 5, L, 5, true},
                      StepCase{"IbpBottom", Ibp, PressIbp, 0, R, 0, true},
                      StepCase{"CardioSweepUp", CSweep, PressCSweep, 5, L, 6, false},
                      StepCase{"CardioSweepTop", CSweep, PressCSweep, 6, L, 6, true},
                      StepCase{"CardioSweepBottom", CSweep, PressCSweep, 0, R, 0, true},
                      StepCase{"RespSweepUp", RSweep, PressRSweep, 10, L, 12, false},
                      StepCase{"RespSweepOdd19Up", RSweep, PressRSweep, 19, L, 20, false},
                      StepCase{"RespSweepOdd3Down", RSweep, PressRSweep, 3, R, 2, false},
                      StepCase{"RespSweepBottom", RSweep, PressRSweep, 2, R, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZilraScale, CaptionsFollowTheIndex) {
  ScaleRig rig;
  // Starts above the top, so the press corrects the index to 1. The captions must follow the
  // corrected index and not the stored one.
  rig.state.settings.ZilraScaleIndex = 3;
  rig.scale.ZilraScalePress(L);
  EXPECT_EQ(rig.Caption("LabelZilraPlus"), "+1/2");
  EXPECT_EQ(rig.Caption("LabelZilraMinus"), "-1/2");
}

TEST(IbpScale, FullScaleStepPlacesTheLabels) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  s.IBPZeroOffset = true;
  // Left moves the index to 3, a full scale of 200. With the zero raised the top reads 200 - 15 =
  // 185, and since the zero line moves with the scale, both lower labels must be placed again.
  s.IBPScaleIndex = 2;
  rig.scale.IbpMaxPress(L);
  EXPECT_EQ(rig.Caption("LabelIBPmax"), "185");
  EXPECT_EQ(rig.controls.Top.at(QStringLiteral("labelIBPzero")), 2188);
  EXPECT_EQ(rig.controls.Top.at(QStringLiteral("LabelIBPmin")), 2188 + 285);
}

TEST(IbpZero, ClickTogglesTheRaisedZero) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  // Index 0 has a full scale of 50, so the top reads 35 while the zero is raised. The second click
  // must restore everything, including hiding the zero label, since the same handler serves both
  // directions.
  s.IBPScaleIndex = 0;
  rig.scale.IbpZeroClick();
  EXPECT_TRUE(s.IBPZeroOffset);
  EXPECT_EQ(rig.Caption("LabelIBPmin"), "-15");
  EXPECT_EQ(rig.Caption("LabelIBPmax"), " 35");
  rig.scale.IbpZeroClick();
  EXPECT_FALSE(s.IBPZeroOffset);
  EXPECT_EQ(rig.Caption("LabelIBPmin"), "  0");
  EXPECT_EQ(rig.controls.Visible.at(QStringLiteral("labelIBPzero")), false);
}

TEST(ScaleRedraw, StoppedPlaybackReplaysTheSweepAfterAChangeOnly) {
  ScaleRig rig;
  rig.StopPlayback();
  // Index 5 is the top, so the first press only beeps. A replay is visible work on the screen and
  // must not be started when the picture would come out the same.
  rig.state.settings.ECGScaleIndex = 5;
  rig.scale.EcgScalePress(0, L); // at the limit: nothing to redraw
  EXPECT_FALSE(rig.Replayed());
  rig.scale.EcgScalePress(0, R);
  EXPECT_TRUE(rig.Replayed());
  // The replay must not leave the session in its refresh-only state, or later drawing would go on
  // in it.
  EXPECT_FALSE(rig.state.session.CardioRefreshOnly);
}

TEST(ScaleRedraw, LiveAndDuringTheReplayNothingIsReplayed) {
  // The loop covers the two states in which nothing is replayed: live display with both flags
  // false, and a playback still running with both true. The stopped playback of the previous test
  // is the remaining state of interest.
  for (bool running : {false, true}) {
    ScaleRig rig;
    rig.state.session.RetrocamMode = running;
    rig.state.session.MonitorRunning = running;
    rig.scale.ZilraScalePress(L);
    rig.scale.SweepPress(Cardiac, L);
    EXPECT_FALSE(rig.Replayed());
  }
}

// --- CO2 --------------------------------------------------------------------------------------

TEST(Capno, TopSwapsTheScaleAndUnitsStepRound) {
  // The top label switches between two scales, and the units go round three values. Four clicks
  // are made so that the step from 2 back to 0 and the first step after it are both seen.
  ScaleRig rig;
  Settings& s = rig.state.settings;
  rig.scale.CapnoTopClick();
  EXPECT_EQ(s.CapnoScaleAlt, 1);
  rig.scale.CapnoTopClick();
  EXPECT_EQ(s.CapnoScaleAlt, 0);
  std::vector<int> units;
  for (int i = 0; i < 4; ++i) {
    rig.scale.CapnoUnitsClick();
    units.push_back(s.CapnoUnitsIndex);
  }
  EXPECT_EQ(units, (std::vector<int>{1, 2, 0, 1}));
}

// --- pulse-oximeter scale ---------------------------------------------------------------------

TEST(PoxScale, ManualFromTheReportedScaleEncodesSlot33) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  // Item 54 stays at 5 for the whole test, as if the module had not yet answered. The label colour
  // compares the chosen scale with this value.
  rig.state.slow.SlowValue[54] = 5;
  s.POXManualScale = false;
  // Switches to manual, taking over the reported 5. Presses on the scale digit have no effect
  // until this has been done.
  rig.handlers.PoxScaleAutoManualClick();
  EXPECT_EQ(rig.state.commands.XmitCmds[33], (std::array<std::uint8_t, 4>{0xE1, 0x05, 0x7E, 0x64}));

  const LabelModel& label = rig.driver.Numerics.Pox.LabelPOXsig;
  rig.scale.PoxScalePress(L);
  EXPECT_EQ(s.POXScale, 6);
  EXPECT_EQ(label.Text, "6");
  EXPECT_EQ(label.BackColor, Bgr::Yellow); // not taken by the module yet
  EXPECT_EQ(rig.state.commands.XmitCmds[33][1], 0x06);
  // Back to 5, which equals the reported value, so the label turns white without any new report.
  rig.scale.PoxScalePress(R);
  EXPECT_EQ(label.Text, "5");
  // The colour has to be worked out again on each press; otherwise the yellow of the previous step
  // would remain.
  EXPECT_EQ(label.BackColor, Bgr::White);
  EXPECT_EQ(rig.state.commands.XmitCmds[33][1], 0x05);
  EXPECT_EQ(rig.Beeps(), 0);
}

TEST(PoxScale, LimitsBeepAndTestModeLeavesTheSlot) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  s.POXManualScale = true;
  // 19 is the highest manual scale and 1 the lowest. Each is tried once from its limit, which
  // accounts for the two beeps counted below.
  s.POXScale = 19;
  rig.scale.PoxScalePress(L);
  EXPECT_EQ(s.POXScale, 19);
  s.POXScale = 1;
  rig.scale.PoxScalePress(4); // any button but the left alone lowers it
  EXPECT_EQ(s.POXScale, 1);
  EXPECT_EQ(rig.Beeps(), 2);

  s.POXTestMode = true;
  // Taken after the two refused presses, so the comparison covers only the press made in test
  // mode. That press still moves the scale from 1 to 2, but the slot keeps its bytes.
  const auto before = rig.state.commands.XmitCmds[33];
  rig.scale.PoxScalePress(L);
  EXPECT_EQ(s.POXScale, 2);
  EXPECT_EQ(rig.state.commands.XmitCmds[33], before);
}

// Under automatic scaling a press is ignored rather than refused: no step and no beep.
TEST(PoxScale, AutomaticScaleIgnoresPresses) {
  ScaleRig rig;
  rig.state.settings.POXManualScale = false;
  rig.state.settings.POXScale = 4;
  rig.scale.PoxScalePress(L);
  EXPECT_EQ(rig.state.settings.POXScale, 4);
  EXPECT_EQ(rig.Beeps(), 0);
}

// --- temperature axis -------------------------------------------------------------------------

struct TempCase {
  const char* name;
  bool celsius;
  int topC, topF, bottomC, bottomF;
  // Chooses the handler: the label of the upper end or that of the lower end.
  bool topLabel;
  int button;
  // The end that was not pressed must come out unchanged in both units. It may hold a pair that is
  // no exact conversion, as in the rows with 19 and 80.
  int wantTopC, wantTopF, wantBottomC, wantBottomF;
  bool beep;
};

class TempAxis : public ::testing::TestWithParam<TempCase> {};

TEST_P(TempAxis, StepsAndTheOtherUnitFollows) {
  const TempCase& c = GetParam();
  ScaleRig rig;
  Settings& s = rig.state.settings;
  s.TempCelsius = c.celsius;
  s.TempTopC = static_cast<std::int16_t>(c.topC);
  s.TempTopF = static_cast<std::int16_t>(c.topF);
  s.TempBottomC = static_cast<std::int16_t>(c.bottomC);
  s.TempBottomF = static_cast<std::int16_t>(c.bottomF);
  // Applies the starting values first, so the press works on an axis and labels that already agree
  // with the settings.
  rig.driver.Temps.Trend.SetTempTrendScale();
  if (c.topLabel)
    rig.scale.TempTopPress(c.button);
  else
    rig.scale.TempBottomPress(c.button);
  EXPECT_EQ(s.TempTopC, c.wantTopC);
  EXPECT_EQ(s.TempTopF, c.wantTopF);
  EXPECT_EQ(s.TempBottomC, c.wantBottomC);
  EXPECT_EQ(s.TempBottomF, c.wantBottomF);
  EXPECT_EQ(rig.Beeps(), c.beep ? 1 : 0);
  const TempTrend& t = rig.driver.Temps.Trend;
  // The labels show the unit in use, also after a refused press.
  EXPECT_EQ(t.LabelT_Top.Text, QString::number(c.celsius ? c.wantTopC : c.wantTopF));
  EXPECT_EQ(t.LabelT_Bottom.Text, QString::number(c.celsius ? c.wantBottomC : c.wantBottomF));
}

// A step is converted and rounded: 90 F is 32.2 C and is stored as 32. At a limit nothing is
// recomputed, so 70 C keeps its odd partner of 150 F. From 71 C a left press brings the top down
// to 70, which is a change and gives no beep. In CTopLeftKeepsFAbove, 22 C would be 72 F, but the
// lower end is at 80 F, so 81 is stored.
INSTANTIATE_TEST_SUITE_P(
    Axis, TempAxis,
    ::testing::Values(
        TempCase{"CTopLeft", true, 40, 104, 20, 68, true, L, 50, 122, 20, 68, false},
        TempCase{"CBottomRight", true, 40, 104, 20, 68, false, R, 40, 104, 15, 59, false},
        TempCase{"CTopRight", true, 40, 104, 20, 68, true, R, 35, 95, 20, 68, false},
        TempCase{"CTopAtCeiling", true, 70, 150, 20, 68, true, L, 70, 150, 20, 68, true},
        TempCase{"CTopAboveCeilingFromF", true, 71, 160, 20, 68, true, L, 70, 158, 20, 68, false},
        TempCase{"FTopRight", false, 40, 104, 20, 68, true, R, 32, 90, 20, 68, false},
        TempCase{"FBottomRight", false, 40, 104, 20, 68, false, R, 40, 104, 16, 60, false},
        TempCase{"FBottomAtFloor", false, 40, 104, 0, 30, false, R, 40, 104, 0, 30, true},
        TempCase{"CBottomLeftUnderTop", true, 22, 72, 20, 68, false, L, 22, 72, 21, 70, false},
        TempCase{"CTopRightAtBottom", true, 21, 70, 20, 68, true, R, 21, 70, 20, 68, true},
        // The other unit is kept above (below) the other end of its own axis.
        TempCase{"CTopLeftKeepsFAbove", true, 21, 70, 19, 80, true, L, 22, 81, 19, 80, false},
        TempCase{"FBottomLeftKeepsCBelow", false, 10, 104, 20, 68, false, L, 10, 104, 9, 70,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TempAxis, FrozenDoesNothing) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  // Wide enough for both presses to succeed if the display were not frozen: the same presses
  // change 40 and 20 in the table above.
  rig.CelsiusAxis(40, 20);
  rig.state.session.DisplayFrozen = true;
  rig.scale.TempTopPress(L);
  rig.scale.TempBottomPress(R);
  EXPECT_EQ(s.TempTopC, 40);
  EXPECT_EQ(s.TempBottomC, 20);
}

// This differs from the sweep scales, which redraw only after a change: the trend is drawn again
// even when the press was refused. The live run of the loop shows that the redraw belongs to the
// stopped playback and not to the press itself.
TEST(TempAxis, StoppedPlaybackRedrawsTheTrendEvenAtALimit) {
  for (bool stopped : {false, true}) {
    ScaleRig rig;
    Settings& s = rig.state.settings;
    // The trend window is open and not limited to digits, so there is a trend picture to redraw.
    s.TempWindow = true;
    s.TempDigitalOnly = false;
    rig.CelsiusAxis(70, 20);
    if (stopped) rig.StopPlayback();
    const TempTrend& t = rig.driver.Temps.Trend;
    // The revision number is copied before the press. Afterwards the picture index is read afresh,
    // because a redraw can bring the other of the two pictures into view.
    const unsigned shown = t.TscreenVisible[t.TempBackPicture & 1].Revision;
    rig.scale.TempTopPress(L); // at the ceiling
    EXPECT_EQ(rig.Beeps(), 1);
    // The redraw brings the picture it drew into view.
    EXPECT_EQ(t.TscreenVisible[t.TempBackPicture & 1].Revision != shown, stopped);
  }
}

// --- sweep speed ------------------------------------------------------------------------------

TEST(SweepSpeed, CardiacChangeWithALongRespSweepGoesOnFromItsColumn) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  // A respiratory sweep of 10 seconds counts as long, so the cardiac change must not disturb it.
  // The next test repeats the press with 6, where both sweeps start over.
  s.CardioSweepIndex = 2;
  s.RespSweepIndex = 10;
  rig.Start();
  rig.FeedFrames(60);
  // The redraw begun by the start must be finished. Otherwise the zero expected after the press
  // could not show that the press itself began none.
  ASSERT_EQ(rig.driver.Frame.RedrawCountdown, 0);
  const int cardio = rig.driver.Clocks.Cardio().NextColumn;
  const int resp = rig.driver.Clocks.Resp().NextColumn;
  // From column 0 a sweep that restarted could not be told from one that went on, so the test
  // stops here if nothing has been drawn yet.
  ASSERT_GT(cardio, 0);
  rig.scale.SweepPress(Cardiac, L);
  EXPECT_EQ(s.CardioSweepIndex, 3);
  EXPECT_EQ(rig.driver.Frame.RedrawCountdown, 0);
  rig.FeedFrames(3);
  // At three frames a column it has moved on by one at most, never back to the start.
  EXPECT_GE(rig.driver.Clocks.Cardio().NextColumn, cardio);
  EXPECT_LE(rig.driver.Clocks.Cardio().NextColumn, cardio + 1);
  EXPECT_GE(rig.driver.Clocks.Resp().NextColumn, resp);
  EXPECT_EQ(rig.Caption("LabelCSweepRate"), "3 second");
  EXPECT_EQ(rig.driver.Clocks.LabelHorizGridC.Text, "0.1 second per grid line");
}

TEST(SweepSpeed, CardiacChangeWithAShortRespSweepRestartsBoth) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  s.CardioSweepIndex = 2;
  s.RespSweepIndex = 6;
  rig.Start();
  rig.FeedFrames(60);
  rig.scale.SweepPress(Cardiac, L);
  // The restart is delayed: the press only sets the countdown, and the sweeps begin again once
  // five frames have run it down.
  EXPECT_EQ(rig.driver.Frame.RedrawCountdown, 5);
  rig.FeedFrames(5);
  // One column is tolerated, since the frame that ends the countdown may already draw.
  EXPECT_LE(rig.driver.Clocks.Cardio().NextColumn, 1);
  EXPECT_LE(rig.driver.Clocks.Resp().NextColumn, 1);
}

TEST(SweepSpeed, AtTheLimitBeepsAndStillRewritesTheSweep) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  // The index is at its top, so it cannot change. All the same, the rate caption, the grid caption
  // and the grid timing are written again.
  s.RespSweepIndex = 20;
  rig.driver.Frame.RedrawCountdown = 0;
  SweepClock& clock = rig.driver.Clocks.Resp();
  // Values that do not belong to a 20-second sweep, so it can be seen that the press replaces
  // them: the period becomes 900 and the countdown 1.
  clock.GridPeriod = 45;
  clock.GridCountdown = 30;
  rig.scale.SweepPress(Respiratory, L);
  EXPECT_EQ(s.RespSweepIndex, 20);
  EXPECT_EQ(rig.Beeps(), 1);
  EXPECT_EQ(rig.Caption("LabelRSweepRate"), "20 second");
  EXPECT_EQ(rig.driver.Clocks.LabelHorizGridR.Text, "1 second per grid line");
  EXPECT_EQ(clock.GridPeriod, 900);
  EXPECT_EQ(clock.GridCountdown, 1);
  // Rewriting the timing at the limit does not restart the sweep, unlike a real change with a
  // short respiratory sweep.
  EXPECT_EQ(rig.driver.Frame.RedrawCountdown, 0);
}

// --- gate source ------------------------------------------------------------------------------

struct GateCase {
  const char* name;
  bool cardio;
  // One bit per source. A bit that belongs to no listed source, such as 0x1000, must not stop the
  // search.
  std::int32_t enabled;
  // The row to start from; row 0 is None.
  int shown;
  int button;
  std::vector<const char*> captions; // after each press
  // Must be as long as captions, since the loop runs over the captions and uses the same index
  // here.
  std::vector<std::int32_t> masks;
};

class GateSource : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateSource, SearchesTheEnabledSources) {
  const GateCase& c = GetParam();
  ScaleRig rig;
  Settings& s = rig.state.settings;
  (c.cardio ? rig.gates.CardioGatesEnabled : rig.gates.RespGatesEnabled) = c.enabled;
  (c.cardio ? s.CardioGateShown : s.RespGateShown) = static_cast<std::int16_t>(c.shown);
  // A reference, so each round sees the mask that the latest press wrote.
  const SweepClock& clock = c.cardio ? rig.driver.Clocks.Cardio() : rig.driver.Clocks.Resp();
  for (std::size_t i = 0; i < c.captions.size(); ++i) {
    rig.scale.GateSourcePress(c.cardio ? Cardiac : Respiratory, c.button);
    EXPECT_EQ(rig.Caption(c.cardio ? "LabelCardioGateSource" : "LabelRespGateSource"),
              c.captions[i])
        << i;
    // The caption is for the user and the mask is what the clock uses; checking both after every
    // press shows that they name the same source.
    EXPECT_EQ(clock.SourceGateMask, c.masks[i]) << i;
  }
}

// Left searches upwards and right downwards, round the end, and None is a stop even though it has
// no bit. From row 2, the ECG gate, left finds Aux, then None, then ECG again; right finds None
// first. With nothing enabled the search has to end at None instead of going round for ever. A
// shown row of 50 is outside the list, yet the search still arrives at the one enabled source.
INSTANTIATE_TEST_SUITE_P(
    Sources, GateSource,
    ::testing::Values(GateCase{"EcgAndAuxLeft",
                               true,
                               0x100 | 0x400,
                               2,
                               L,
                               {"Aux Input Gate", "None", "ECG Gate"},
                               {0x400, 0, 0x100}},
                      GateCase{"EcgAndAuxRight",
                               true,
                               0x100 | 0x400,
                               2,
                               R,
                               {"None", "Aux Input Gate", "ECG Gate"},
                               {0, 0x400, 0x100}},
                      GateCase{"NothingLeft", true, 0, 0, L, {"None", "None"}, {0, 0}},
                      GateCase{"NothingRight", true, 0, 0, R, {"None"}, {0}},
                      GateCase{"OnlyUnmatchedBit", true, 0x1000, 0, R, {"None"}, {0}},
                      GateCase{"RespLeft",
                               false,
                               0x800 | 0x8 | 0x200,
                               0,
                               L,
                               {"Zilra Gate", "Respiration Gate", "FO Aux Input Gate", "None"},
                               {0x800, 0x8, 0x200, 0}},
                      GateCase{"RespRightFromNone",
                               false,
                               0x800 | 0x8,
                               0,
                               R,
                               {"Respiration Gate", "Zilra Gate", "None"},
                               {0x8, 0x800, 0}},
                      GateCase{"DamagedShown", true, 0x100, 50, L, {"ECG Gate"}, {0x100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GateSourceShown, TheShownRowIsStoredAndTheCaptionNamesTheUserChannel) {
  ScaleRig rig;
  // The text is replaced at run time, as a user channel can be renamed. The label must take it
  // from this list and not from a fixed table.
  rig.gates.CardioCaptions[5] = QStringLiteral("User (BP3) Gate");
  // Only the source of row 5 is enabled, so one left press from None has to pass over the rows
  // before it.
  rig.gates.CardioGatesEnabled = 0x4;
  rig.scale.GateSourcePress(Cardiac, L);
  EXPECT_EQ(rig.state.settings.CardioGateShown, 5);
  EXPECT_EQ(rig.Caption("LabelCardioGateSource"), "User (BP3) Gate");
}

TEST(EnableRows, ListTheSourcesAfterNoneAndAcceptTakesTheChecked) {
  ScaleRig rig;
  // The row for None is left out of the dialog, so entry 0 belongs to shown row 1, and the ECG
  // gate, shown row 2, is entry 1.
  rig.gates.CardioGatesEnabled = 0x100 | 0x400;
  const auto rows = rig.scale.CardioEnableRows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].Caption, "R Detect + Blanking Time");
  EXPECT_FALSE(rows[0].Checked);
  EXPECT_TRUE(rows[1].Checked);  // ECG Gate
  EXPECT_TRUE(rows[7].Checked);  // Aux Input Gate
  EXPECT_FALSE(rows[9].Checked); // FO Aux Input Gate
  // One flag per row, in the order of the rows; the respiratory list has 8 rows and needs a vector
  // of that length.
  std::vector<bool> checked(10, false);
  checked[6] = true; // Aux Input Signal
  checked[0] = true;
  rig.scale.AcceptCardioEnable(checked);
  // The checked rows replace the old set and are not added to it: the two bits enabled at the
  // start are gone.
  EXPECT_EQ(rig.gates.CardioGatesEnabled, 0x200000 | 0x80000);
  rig.scale.AcceptRespEnable(std::vector<bool>(8, false));
  // No row checked is a valid answer and leaves the search with None only.
  EXPECT_EQ(rig.gates.RespGatesEnabled, 0);
  EXPECT_EQ(rig.scale.RespEnableRows().size(), 8u);
}

// --- highlights and the grid ------------------------------------------------------------------

TEST(Highlight, BoxesAndClockFlags) {
  // The white box stands for the output gate and the red box for the source gate. At most one is
  // highlighted, so each change also has to give the other box its own colour back and clear its
  // flag.
  ScaleRig rig;
  using H = ScaleHandlers::Highlight;
  const SweepClock& k = rig.driver.Clocks.Resp();
  rig.scale.SetHighlight(Respiratory, H::Output);
  EXPECT_TRUE(k.OutputGateHighlight);
  EXPECT_FALSE(k.SourceGateHighlight);
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelRespWhiteBox")), GateHighlightColor);
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelRespRedBox")), Bgr::Red);
  rig.scale.SetHighlight(Respiratory, H::Source);
  EXPECT_FALSE(k.OutputGateHighlight);
  EXPECT_TRUE(k.SourceGateHighlight);
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelRespWhiteBox")), Bgr::White);
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelRespRedBox")), GateHighlightColor);
  // The highlight is set first so that None has something to undo; on a fresh clock the last
  // checks would hold without it.
  rig.scale.SetHighlight(Cardiac, H::Source);
  rig.scale.SetHighlight(Cardiac, H::None);
  EXPECT_FALSE(rig.driver.Clocks.Cardio().SourceGateHighlight);
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelCardioRedBox")), Bgr::Red);
  EXPECT_EQ(rig.controls.Back.at(QStringLiteral("LabelCardioWhiteBox")), Bgr::White);
}

TEST(TimeGrid, TemperatureClickAndLeftAloneOnRespiration) {
  ScaleRig rig;
  SweepClocks& c = rig.driver.Clocks;
  // A known start, because each accepted click only toggles the flag.
  c.TimeGridOn = false;
  rig.scale.TimeGridClick();
  EXPECT_TRUE(c.TimeGridOn);
  rig.scale.RespScreenPress(R);
  // Both buttons together contain the left bit but are not the left button alone, so the grid must
  // stay on.
  rig.scale.RespScreenPress(L | R);
  EXPECT_TRUE(c.TimeGridOn);
  rig.scale.RespScreenPress(L);
  EXPECT_FALSE(c.TimeGridOn);
  // The caption for the grid spacing goes away with the grid it describes.
  EXPECT_FALSE(c.LabelHorizGridR.Visible);
}

// --- freezing ---------------------------------------------------------------------------------

TEST(Frozen, ScalesActSweepsSourcesZeroAndAxisDoNot) {
  ScaleRig rig;
  Settings& s = rig.state.settings;
  // The setup gives every refused press below something it could have done: room on the axis,
  // sweeps within their limits and an enabled gate source. An unchanged value can then only come
  // from the freeze.
  rig.CelsiusAxis(40, 20);
  s.POXManualScale = true;
  s.POXScale = 3;
  s.CardioSweepIndex = 2;
  s.RespSweepIndex = 10;
  rig.gates.CardioGatesEnabled = 0x100;
  rig.state.session.DisplayFrozen = true;
  // The setup may have written captions of its own. After the reset, the check at the end sees
  // only what the presses wrote.
  rig.controls.Reset();

  rig.scale.EcgScalePress(0, L);
  rig.scale.ZilraScalePress(L);
  rig.scale.IbpMaxPress(L);
  rig.scale.CapnoTopClick();
  rig.scale.PoxScalePress(L);
  // The indexes start at 0, so one left press makes each of them 1. These scales may be changed
  // while the picture stands still.
  EXPECT_EQ(s.ECGScaleIndex, 1);
  EXPECT_EQ(s.ZilraScaleIndex, 1);
  EXPECT_EQ(s.IBPScaleIndex, 1);
  EXPECT_EQ(s.CapnoScaleAlt, 1);
  EXPECT_EQ(s.POXScale, 4);

  // From here on each press has to be dropped before it changes a setting or a caption.
  rig.scale.IbpZeroClick();
  rig.scale.TempTopPress(L);
  rig.scale.SweepPress(Cardiac, L);
  rig.scale.SweepPress(Respiratory, R);
  rig.scale.GateSourcePress(Cardiac, L);
  EXPECT_FALSE(s.IBPZeroOffset);
  EXPECT_EQ(s.TempTopC, 40);
  EXPECT_EQ(s.CardioSweepIndex, 2);
  EXPECT_EQ(s.RespSweepIndex, 10);
  EXPECT_EQ(s.CardioGateShown, 0);
  // LabelIBPmin can be in this list although IbpMaxPress was accepted: with the zero at the
  // bottom, a change of full scale writes only LabelIBPmax.
  for (const char* untouched :
       {"LabelIBPmin", "LabelCSweepRate", "LabelRSweepRate", "LabelCardioGateSource"})
    EXPECT_EQ(rig.controls.Caption.count(QLatin1String(untouched)), 0u) << untouched;
}

} // namespace
