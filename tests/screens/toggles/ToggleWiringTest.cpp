// The screen's toggles pressed and clicked with the mouse on the real monitor screen, over
// the real handlers: what the screen then shows, what the decoder plays, where the focus is.
#include "screens/monitor/ToggleWiring.h"

#include "display/MonitorScreenHandlers.h"
#include "display/ScreenToggles.h"
#include "platform/widgets/QtColour.h"
#include "screens/launch/ScreenLayout.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/link/LoggingProblemHelp.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/screens/NamePrinting.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/session/ScreenPlatform.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

using namespace Form3Names;

namespace {

// Writes down MainTempSelect each time the screen goes to the back, so a test sees that it
// went there before the press changed anything.
class BackRecordingForm3 : public Form3 {
public:
  using Form3::Form3;
  // The value is read before the call goes on to the base class, so each entry is the selection as
  // it stood when the screen was sent back. Watched is followed without a check and has to be set
  // before the first call.
  void SendMonitorToBack() override {
    Backs.push_back(Watched->MainTempSelect);
    Form3::SendMonitorToBack();
  }
  // Borrowed from the fixture, which sets it straight after building the form; this class never
  // frees it.
  const Settings* Watched = nullptr;
  std::vector<int> Backs;
};

// The fixture writes only kT1 into the settings. kFot2 is the colour slot 3 is expected to have
// without the fixture setting it.
constexpr BgrColour kT1 = 0x0080FF;
constexpr BgrColour kFot2 = 0xC0FFC0;
constexpr BgrColour kGrey = 0xC0C0C0;

// Members are destroyed in reverse order, so toggles and handlers go before parts, whose core they
// were built on. The raw form pointer refers to the form that parts built.
class ToggleWiring : public ::testing::Test, protected ScreenPlatform {
protected:
  // The settings are filled before the form is built, and the handlers and toggles are in place
  // before Load. Only then is the layout applied and the window shown, so a test body starts on a
  // finished screen.
  ToggleWiring() : ScreenPlatform(std::make_unique<LoggingBackend>()) {
    Settings& s = state.settings;
    s.T1Color = kT1;
    s.TempCelsius = true;
    // MainTempSelect is 16 plus the slot number: 16 is slot 0 (T1), and slot 3 (FOT2) gives 19.
    s.MainTempSelect = 16; // T1 chosen on the screen before, the rest hidden
    s.TempShownT1 = true;
    s.TempShownT2 = s.TempShownFOT1 = s.TempShownFOT2 = s.TempShownFOT3 = s.TempShownFOT4 = false;
    form = &parts.Build<BackRecordingForm3>();
    form->Watched = &state.settings;
    MonitorCore& core = parts.Core();
    // Set before Load and before any press, so what the screen reports ends up in problem.Items,
    // where the tests read it.
    parts.services.Problem = &problem;
    handlers = std::make_unique<MonitorScreenHandlers>(state, core.Driver, *form,
                                                       core.Link.Services, core.Link.Tick.Labels);
    form->RegisterScreenHandlers(*handlers);
    toggles = std::make_unique<ScreenToggles>(state, core.Driver);
    WireScreenToggles(*form, *handlers, *toggles);
    parts.Load();

    // One layout object is both stored in the state and applied to the form, so handlers reading
    // the state and the visible controls agree. The three IBP checks matter to the CmdIBP2 test,
    // and the sounder cases take their status bits from this layout.
    LayoutInputs in;
    in.Controls.CheckCardioGate = in.Controls.CheckRespGate = true;
    in.Controls.ECGOption = 4; // the short ECG window leaves room for the trend
    in.Controls.CheckIBP1 = in.Controls.CheckIBP2 = in.Controls.CheckIBP3 = true;
    in.Controls.CheckResp = true;
    in.Controls.CheckTall = true;
    const ScreenLayout layout = BuildScreenLayout(in);
    StoreScreenLayout(state, layout);
    form->ApplyScreenLayout(layout);
    form->ShowAndInit();
    form->RefreshScreen();
    form->activateWindow();
    // A widget has the keyboard focus only in an active window, so the focus checks would fail
    // without this wait. It is an EXPECT because a fatal assertion cannot be used in a
    // constructor; after a timeout the test body still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
  }

  QWidget* W(const QString& name) const { return form->Control(name); }
  // Slots count from 0: Tpush(3) looks up "LabelTpush(3)". The tests use 0 for T1, 1 for T2, 2 for
  // FOT1 and 3 for FOT2.
  QWidget* Tpush(int slot) const { return W(QStringLiteral("LabelTpush(%1)").arg(slot)); }
  QString Text(const QString& name) const { return form->Caption(name); }
  // Reads the colour from the widget's palette, not from drawn pixels, so it sees a change as soon
  // as the palette is set.
  BgrColour Back(QWidget* w) const { return FromQColor(w->palette().color(QPalette::Window)); }
  BgrColour Fore(const QString& name) const {
    return FromQColor(W(name)->palette().color(QPalette::WindowText));
  }
  // The click is delivered synchronously, then the screen is refreshed once, so captions and
  // colours can be checked right after the call.
  void Press(QWidget* w, Qt::MouseButton button) {
    QTest::mouseClick(w, button);
    form->RefreshScreen();
  }
  // Focus on another button, where a handled click must take it away from.
  void FocusElsewhere() {
    W(cmdFreeze)->setFocus();
    // A failed ASSERT leaves only this helper; the calling test goes on with the focus in the
    // wrong place.
    ASSERT_TRUE(W(cmdFreeze)->hasFocus());
  }
  bool FocusOnDummy() const { return W(cmdDummy)->hasFocus(); }
  // Takes one packet past the port and the receive loop: into the wave ring, through the decoder,
  // then to the display. The form is not refreshed here, so a test that looks at controls
  // afterwards calls RefreshScreen itself.
  void Decode(const testpkt::Fields& f) {
    MonitorCore& core = parts.Core();
    const ModulePacket p = testpkt::Build(f);
    core.Ring.SaveWaves(p);
    core.Link.Decoder.DecodePacket(p);
    core.Driver.DisplayPacket();
  }

  // Declared before parts, whose services keep a pointer to it, so it is destroyed after them.
  LoggingProblemHelp problem;
  ScreenParts parts{*this};
  BackRecordingForm3* form = nullptr;
  std::unique_ptr<MonitorScreenHandlers> handlers;
  std::unique_ptr<ScreenToggles> toggles;
};

// --- temperature selection ------------------------------------------------------------

TEST_F(ToggleWiring, TheLayoutShowsTheTrendAndTheStartTheChosenSlots) {
  // A condition for the tests below: the layout has to leave the trend on, not digits alone.
  ASSERT_FALSE(state.settings.TempDigitalOnly);
  EXPECT_EQ(Back(Tpush(0)), kT1);
  EXPECT_EQ(Back(Tpush(3)), kGrey);
  EXPECT_EQ(Text(LabelT_Instruct), QStringLiteral("Left Click View/Select   Right Click Hides"));
}

TEST_F(ToggleWiring, ARightPressOnTheMainSlotAsksProblemHelpAndLeavesItShown) {
  Press(Tpush(0), Qt::RightButton);
  EXPECT_EQ(problem.Items, (std::vector<int>{6}));
  EXPECT_TRUE(state.settings.TempShownT1);
  EXPECT_EQ(Back(Tpush(0)), kT1);
  // The single entry shows that the screen goes to the back even when the press is then turned
  // down.
  EXPECT_EQ(form->Backs, (std::vector<int>{16}));
}

TEST_F(ToggleWiring, ALeftPressOnAHiddenSlotShowsAndSelectsItAndTheOldMainStaysShown) {
  Press(Tpush(3), Qt::LeftButton);
  const Settings& s = state.settings;
  // The screen went to the back before the selection.
  EXPECT_EQ(form->Backs, (std::vector<int>{16}));
  // Slot 3 is now the main one, 19. T1 loses the selection but not its shown flag or its colour.
  EXPECT_EQ(s.MainTempSelect, 16 + 3);
  EXPECT_TRUE(s.TempShownFOT2);
  EXPECT_TRUE(s.TempShownT1);
  EXPECT_EQ(Back(Tpush(3)), kFot2);
  EXPECT_EQ(Back(Tpush(0)), kT1);
  EXPECT_EQ(Text(LabelT), QStringLiteral("FOT2"));
  // The caption, the digits, the degree sign and the unit letter all take the colour of the new
  // main slot.
  for (QLatin1String name : {LabelT, LabelBigTdigits, LabelT_DegreeSign, LabelT_CF})
    EXPECT_EQ(Fore(QLatin1String(name)), kFot2) << name;
  EXPECT_TRUE(problem.Items.empty());
}

// Any press but the left button alone hides a slot that is not the main one.
class HidingPress : public ToggleWiring, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(HidingPress, TurnsTheSlotGreyAndStopsDrawingIt) {
  // The slot has to be shown without being the main one, since a right press on the main slot does
  // not hide it. The first press selects slot 2 (18), the second goes back to slot 0 (16) and
  // leaves slot 2 shown.
  Press(Tpush(2), Qt::LeftButton); // FOT1 shown and main
  Press(Tpush(0), Qt::LeftButton); // T1 main again, FOT1 still shown
  ASSERT_TRUE(state.settings.TempShownFOT1);
  Press(Tpush(2), GetParam());
  EXPECT_FALSE(state.settings.TempShownFOT1);
  EXPECT_EQ(Back(Tpush(2)), kGrey);
  EXPECT_EQ(state.settings.MainTempSelect, 16);
  // One entry for each of the three presses, the hiding one included.
  EXPECT_EQ(form->Backs.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HidingPress,
                         ::testing::Values(Qt::RightButton, Qt::MiddleButton));

TEST_F(ToggleWiring, T2AsTheMainTemperatureShowsNoValue) {
  // Only the slot's own value is set. After the press on slot 0 the big digits show it as 37.5,
  // although that slot was the main one already.
  parts.Core().Driver.Temps.TempNow[0] = 6750;
  Press(Tpush(0), Qt::LeftButton);
  EXPECT_EQ(Text(LabelBigTdigits), QStringLiteral("37.5"));
  Press(Tpush(1), Qt::LeftButton);
  // The dashes replace the 37.5 of the press before, so a value left over from T1 would be
  // noticed.
  EXPECT_EQ(Text(LabelBigTdigits), QStringLiteral("---"));
  EXPECT_EQ(Text(LabelT), QStringLiteral("T2"));
  EXPECT_EQ(Fore(LabelBigTdigits), 0x0000FFu);
}

// --- the unit ---------------------------------------------------------------------------

class UnitClick : public ToggleWiring, public ::testing::WithParamInterface<QLatin1String> {};

// Runs once for each of the four labels of the main temperature; a left click on any of them swaps
// the unit.
TEST_P(UnitClick, SwapsCelsiusAndFahrenheit) {
  Temperatures& t = parts.Core().Driver.Temps;
  // Both values are set because two places are checked: the slot label with two decimals and the
  // big digits with one. 6750 reads 37.50 in Celsius, and 37.5 * 9 / 5 + 32 gives the 99.50 in
  // Fahrenheit.
  t.TempNow[0] = 6750;
  t.MainTempNow = 6750;
  QWidget* w = W(GetParam());
  Press(w, Qt::LeftButton);
  EXPECT_FALSE(state.settings.TempCelsius);
  EXPECT_EQ(Text(LabelT_CF), QStringLiteral("F"));
  EXPECT_EQ(Text(IndexedName(LabelTpush, 0)), QStringLiteral(" T1  99.50"));
  EXPECT_EQ(Text(LabelBigTdigits), QStringLiteral("99.5"));
  // Pressed while Fahrenheit is on, so a right button that also swapped would bring Celsius back
  // and fail the next line.
  Press(w, Qt::RightButton); // no click
  EXPECT_FALSE(state.settings.TempCelsius);
  Press(w, Qt::LeftButton);
  EXPECT_TRUE(state.settings.TempCelsius);
  EXPECT_EQ(Text(LabelT_CF), QStringLiteral("C"));
  EXPECT_EQ(Text(IndexedName(LabelTpush, 0)), QStringLiteral(" T1  37.50"));
  EXPECT_EQ(Text(LabelBigTdigits), QStringLiteral("37.5"));
}

INSTANTIATE_TEST_SUITE_P(Labels, UnitClick,
                         ::testing::Values(LabelT, LabelT_CF, LabelT_DegreeSign, LabelBigTdigits));

// --- sounders ---------------------------------------------------------------------------

struct SounderCase {
  QLatin1String image;
  std::int32_t gate; // the status bit of a beat or a breath in this layout
  const char* file;
};

class Sounder : public ToggleWiring, public ::testing::WithParamInterface<SounderCase> {};

TEST_P(Sounder, SwitchesWhatTheDecoderPlays) {
  const SounderCase& c = GetParam();
  // A beat or breath is a change of the status bit, so a packet with default fields comes before
  // the one with the bit set. That also drops the bit left by the previous event, and each call
  // makes a new edge.
  auto event = [&] {
    testpkt::Fields f;
    Decode(f);
    f.status = c.gate;
    Decode(f);
  };
  auto played = [&] {
    int n = 0;
    // Counts only requests for this case's file, so other sounds do not disturb the result.
    for (const SoundRequest& r : sound.Requests())
      n += r.file == QLatin1String(c.file) ? 1 : 0;
    return n;
  };
  QWidget* image = W(QLatin1String(c.image));
  EXPECT_TRUE(image->isVisible());
  event();
  // The sounder starts switched off, though its image is already visible to be clicked.
  EXPECT_EQ(played(), 0);
  Press(image, Qt::LeftButton);
  event();
  EXPECT_EQ(played(), 2); // the one held back when the sound was off, then this one
  Press(image, Qt::LeftButton);
  event();
  event();
  // Switched off again, two further events leave the count at 2.
  EXPECT_EQ(played(), 2);
}

// The image name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Images, Sounder,
                         ::testing::Values(SounderCase{ImageCSounder, 0x80000, "/prog/KOVbeep.wav"},
                                           SounderCase{ImageRSounder, 0x8, "/prog/KOVrBeep.wav"}),
                         [](const auto& info) { return std::string(info.param.image.data()); });

// --- buttons and the date ---------------------------------------------------------------

TEST_F(ToggleWiring, GainHoldWhereTheModuleSupportsIt) {
  Settings& s = state.settings;
  s.GateInvertResp = true;
  s.RespSource = 0;
  // Item 49 reports a respiration module of revision 16.
  testpkt::Fields f;
  f.phase = 3;
  f.slowId = 49;
  f.b9 = 16;
  Decode(f);
  // Decoding changes the settings only; the button's visibility is checked after this refresh.
  form->RefreshScreen();
  ASSERT_TRUE(s.RespGainHoldAvailable);
  QWidget* button = W(cmdRespGainAutoHold);
  ASSERT_TRUE(button->isVisible());
  using Slot = std::array<std::uint8_t, 4>;
  EXPECT_EQ(state.commands.XmitCmds[1], (Slot{0xC1, 0x01, 0x00, 0x42}));
  FocusElsewhere();
  Press(button, Qt::LeftButton);
  EXPECT_TRUE(FocusOnDummy());
  // Hold raises the second byte by 8, from 0x01 to 0x09, and the last byte by the same amount,
  // from 0x42 to 0x4A. The second press has to restore the first bytes exactly.
  EXPECT_EQ(state.commands.XmitCmds[1], (Slot{0xC1, 0x09, 0x00, 0x4A}));
  EXPECT_EQ(Text(LabelRespGainAutoHold), QStringLiteral("Hold"));
  Press(button, Qt::LeftButton);
  EXPECT_EQ(state.commands.XmitCmds[1], (Slot{0xC1, 0x01, 0x00, 0x42}));
  EXPECT_EQ(Text(LabelRespGainAutoHold), QStringLiteral("Auto"));
}

TEST_F(ToggleWiring, CmdIBP2HidesItselfAndShowsTheOtherButtonsAndItsDigits) {
  QWidget* cmd2 = W(CmdIBP2);
  ASSERT_TRUE(cmd2->isVisible());
  FocusElsewhere();
  Press(cmd2, Qt::LeftButton);
  EXPECT_TRUE(FocusOnDummy());
  EXPECT_EQ(state.settings.IBPDigitsChannel, 2);
  EXPECT_FALSE(cmd2->isVisible());
  EXPECT_TRUE(W(CmdIBP1)->isVisible());
  EXPECT_TRUE(W(CmdIBP3)->isVisible());
  // These label arrays count from 0 and the channel from 1, so for channel 2 only element 1 may be
  // visible.
  for (QLatin1String array :
       {LabelIBPsys_diaDigits, LabelIBPmeanDigits, LabelIBPRateDigits, LabelIBPperiodDigits})
    for (int e = 0; e < 3; ++e)
      EXPECT_EQ(W(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(e))->isVisible(), e == 1)
          << array << e;
  EXPECT_EQ(Fore(LabelIBP), static_cast<BgrColour>(state.settings.BP2Color));
}

TEST_F(ToggleWiring, AClickOnTheDateOnlyTakesTheFocus) {
  FocusElsewhere();
  // A copy, not a reference, which would compare the settings with themselves after the press.
  const Settings before = state.settings;
  Press(W(LabelDateTime), Qt::LeftButton);
  EXPECT_TRUE(FocusOnDummy());
  // Unlike a press on a temperature slot, this one does not send the screen to the back.
  EXPECT_EQ(form->Backs.size(), 0u);
  EXPECT_EQ(state.settings.MainTempSelect, before.MainTempSelect);
  EXPECT_EQ(state.settings.TempCelsius, before.TempCelsius);
}

TEST_F(ToggleWiring, AClickOnTheStopwatchTakesTheFocusUnlessASinglePlaybackRunIgnoresIt) {
  FocusElsewhere();
  Press(W(LabelSW), Qt::LeftButton);
  EXPECT_TRUE(FocusOnDummy());
  EXPECT_EQ(Text(LabelSW), QStringLiteral("00:00"));

  // Playback without the loop is the single run, in which the click is ignored. The 3 minutes are
  // a marker that a reset would overwrite.
  state.session.RetrocamMode = true;
  parts.Core().Link.Tick.PlaybackLoop = false;
  parts.Core().Link.Tick.StopwatchMinutes = 3;
  // The first click left the focus on the dummy button, so it has to move away again before the
  // test can show that this click does not take it.
  FocusElsewhere();
  Press(W(LabelSW), Qt::LeftButton);
  EXPECT_FALSE(FocusOnDummy());
  EXPECT_EQ(parts.Core().Link.Tick.StopwatchMinutes, 3);

  // A looping run resets it like live.
  parts.Core().Link.Tick.PlaybackLoop = true;
  Press(W(LabelSW), Qt::LeftButton);
  EXPECT_TRUE(FocusOnDummy());
  // A reset leaves the minute counter at 59, not 0, which tells it apart from the 3 set above.
  EXPECT_EQ(parts.Core().Link.Tick.StopwatchMinutes, 59);
}

} // namespace
