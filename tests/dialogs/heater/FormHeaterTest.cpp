// The heater dialog as the operator meets it: real labels, box, options and scroll bar over
// the factory setup, with the heater commands they leave in the command tables.
#include "dialogs/heater/FormHeater.h"
#include "dialogs/heater/HeaterNames.h"
#include "platform/widgets/Place.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "tests/support/link/TickRig.h"
#include "tests/support/platform/TextFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace N = HeaterNames;
using Bytes = std::vector<int>;

const QString Beep = QStringLiteral("/prog/KOVerrBeep.wav");

// The XmitCmds slot of each 4-byte heater command.
int SlotOf(int command) {
  // 0xD4 to 0xDB give slots 20 to 27; 47 and 48 are likewise the distances of 0xEF and 0xF0 from
  // 0xC0.
  return command == 0xEF ? 47 : command == 0xF0 ? 48 : command - 0xC0;
}

// A water-bed panel that writes its calls into the test's log, in order; the log has to outlive
// it. Visible stays false, so the heater dialog meets a panel that isn't open yet.
class WaterBed : public WaterBedPanel {
public:
  explicit WaterBed(std::vector<std::string>& log) : log_(log) {}
  bool Visible() const override { return false; }
  void Show() override { log_.push_back("Show"); }
  void BringToFront() override { log_.push_back("BringToFront"); }
  void FormVRDinit() override { log_.push_back("FormVRDinit"); }

private:
  std::vector<std::string>& log_;
};

// Runs the real dialog over TickRig, whose state, sound and tick it uses. The factory settings are
// filled in after the dialog is built, so a test changes what it needs and then calls InitHeatForm
// to show it.
class FormHeaterTest : public ::testing::Test, public TickRig {
public:
  FormHeaterTest() {
    SetupRecord r{};
    FillFactorySetup(r, state.settings);
    UnpackSetupSettings(state, r, ProgramVersionOf(8, 4));
    state.session.ErrBeepFile = Beep;
  }

  Bytes Cmd(int command) const {
    const auto& p = state.commands.XmitCmds[SlotOf(command)];
    return Bytes(p.begin(), p.end());
  }
  Bytes Long97() const {
    const auto& p = state.commands.XmitLongCmds[7];
    return Bytes(p.begin(), p.end());
  }
  // Every heater command slot, to tell which ones a step rebuilt.
  std::vector<Bytes> HeaterSlots() const {
    // The ten 4-byte commands take places 0 to 9 and 0x97 takes place 10; the setpoint test relies
    // on these positions.
    std::vector<Bytes> all;
    for (int c : {0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xEF, 0xF0})
      all.push_back(Cmd(c));
    all.push_back(Long97());
    return all;
  }
  // A zeroed slot makes a rebuilt one visible, even when a step builds the same bytes as before.
  void ClearHeaterSlots() {
    for (int c : {0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xEF, 0xF0})
      state.commands.XmitCmds[SlotOf(c)] = {};
    state.commands.XmitLongCmds[7] = {};
  }
  int Beeps() const {
    int n = 0;
    for (const SoundRequest& r : sound.Requests())
      n += r.file == Beep;
    return n;
  }
  QLineEdit* Box() { return dialog.BoxHeatTemp; }
  void Enter(const QString& typed) {
    QTest::keyClicks(Box(), typed);
    QTest::keyClick(Box(), Qt::Key_Return);
  }
  // Shows source s with left clicks on the source label.
  void ShowSource(int s) {
    // Left clicks go forward through the six sources and wrap round, so s must be 0 to 5 or the
    // loop doesn't end.
    while (dialog.Logic().ShownSource() != s)
      QTest::mouseClick(dialog.LabelTempSelect, Qt::LeftButton);
  }
  std::vector<bool> OptionsVisible() {
    std::vector<bool> v;
    for (QRadioButton* o : dialog.OptionHeatMode)
      v.push_back(o->isVisibleTo(&dialog));
    return v;
  }
  // On the button's circle: a click beyond its caption is no click.
  void ClickOption(int mode) {
    QRadioButton* o = dialog.OptionHeatMode[mode];
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
  }
  void Advanced() {
    // The button switches between the two views, so it is pressed just when the simple one is up.
    if (dialog.Logic().HeaterSimpleMode())
      QTest::mouseClick(dialog.cmdHeatAdvanced, Qt::LeftButton);
  }

  DialogSlots dialogs;
  FormHeater dialog{state, sound, dialogs};
};

TEST_F(FormHeaterTest, InitHeatFormShowsTheControllingSourceInTheSimpleView) {
  dialog.InitHeatForm();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.objectName(), QStringLiteral("FormHeater"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Heater Control Temperature Setpoint"));
  EXPECT_EQ(dialog.LabelHeatCtrlTemp->text(), QStringLiteral("T1 Thermistor Controls the Heater"));
  EXPECT_EQ(dialog.LabelTempSelect->text(), QStringLiteral("T1  Thermistor (ECG)"));
  EXPECT_FALSE(dialog.cmdTempSelect->isVisible());
  // The label moves with the select button: it is at 345 / 15 = 23 while the shown source controls
  // the heater and the button is hidden, and at 255 / 15 = 17 when the button is there.
  EXPECT_EQ(dialog.LabelTslct->y(), 345 / 15);
  EXPECT_EQ(Box()->text(), QStringLiteral("0.0"));
  EXPECT_EQ(dialog.LabelHeatTempCF->text(), QStringLiteral("C"));
  EXPECT_EQ(dialog.LabelMaxHeat->text(), QStringLiteral("5.5%"));
  EXPECT_FALSE(dialog.LabelHeatSend->isVisible());
  // All six modes 1: the simple view.
  EXPECT_TRUE(dialog.Logic().HeaterSimpleMode());
  EXPECT_EQ(dialog.cmdHeatAdvanced->text(), QStringLiteral("Advanced"));
  EXPECT_TRUE(dialog.PicSimpleHeaterMsg->isVisible());
  EXPECT_TRUE(dialog.LabelMax_Heat->isVisible());
  EXPECT_EQ(OptionsVisible(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(dialog.HScrollMaxHeat->pos(), QPoint(2790 / 15, 1190 / 15));
  EXPECT_EQ(dialog.cmdVRD->text(), QStringLiteral("Water Bed"));
  EXPECT_FALSE(dialog.cmdVRD->isEnabled()); // no water-bed panel in this program
  EXPECT_EQ(dialog.cmdHeatClose->text(), QStringLiteral("Hide"));

  // Another source shown offers itself as the controlling one.
  QTest::mouseClick(dialog.LabelTempSelect, Qt::RightButton);
  EXPECT_EQ(dialog.LabelTempSelect->text(), QStringLiteral("FO Temp 4"));
  EXPECT_TRUE(dialog.cmdTempSelect->isVisible());
  EXPECT_EQ(dialog.LabelTslct->y(), 255 / 15);
  QTest::mouseClick(dialog.LabelTempSelect, Qt::LeftButton);
  QTest::mouseClick(dialog.LabelTempSelect, Qt::LeftButton);
  EXPECT_EQ(dialog.LabelTempSelect->text(), QStringLiteral("T2  Reserved"));
  QTest::mouseClick(dialog.LabelTempSelect, Qt::MiddleButton);
  EXPECT_EQ(dialog.Logic().ShownSource(), 1);
}

// Every caption and text shows whole, in both views, for every source and while editing.
TEST_F(FormHeaterTest, EveryTextShowsWhole) {
  // SlowValue[68] holds the module revision. 30 admits all four modes, so the advanced view is
  // measured with its full set of options.
  state.slow.SlowValue[68] = 30;
  dialog.InitHeatForm();
  const auto whole = [this](const std::string& step) {
    EXPECT_EQ(CutTexts(dialog), std::vector<std::string>{}) << step;
  };
  whole("simple view");
  dialog.HScrollMaxHeat->setValue(30);
  whole("simple view, 100.0%");
  QTest::mouseClick(dialog.cmdHeatAdvanced, Qt::LeftButton);
  for (int s = 0; s < 6; ++s) {
    ShowSource(s);
    whole("advanced view, source " + std::to_string(s));
    QTest::mouseClick(dialog.cmdTempSelect, Qt::LeftButton);
    whole("advanced view, controlling " + std::to_string(s));
  }
  QTest::keyClicks(Box(), QStringLiteral("3"));
  whole("editing");
}

struct SetpointCase {
  const char* name;
  int source;
  bool celsius;
  const char* typed;
  int command; // 0: none
  Bytes bytes;
  const char* shown;
  std::int16_t stored;
  bool beep;
};

TEST_F(FormHeaterTest, TheSetpointIsClampedRoundedAndSentForItsSource) {
  // A setpoint is stored as 180 per degree C, from 0 to 16200 (0 to 90 C, 32 to 194 F), so 37.5
  // gives 6750. The command holds its code, the low and the high seven bits, and the low seven
  // bits of their sum: 6750 = 52 * 128 + 94 gives 0x5E and 0x34, and 0xDA + 0x5E + 0x34 = 364
  // leaves 0x6C. A value out of range is cut and beeps. 32.005 F comes to 0.5, which rounds to the
  // even 0 without a beep.
  const std::vector<SetpointCase> cases = {
      {"FOT1 37.5 C", 2, true, "37.5", 0xDA, {0xDA, 0x5E, 0x34, 0x6C}, "37.5", 6750, false},
      {"FOT1 98.6 F", 2, false, "98.6", 0xDA, {0xDA, 0x04, 0x34, 0x12}, "98.6", 6660, false},
      {"T1 95 C", 0, true, "95", 0xEF, {0xEF, 0x48, 0x7E, 0x35}, "90.0", 16200, true},
      {"T1 below 0 cannot be typed; 0 C", 0, true, "0", 0xEF, {0xEF, 0, 0, 0x6F}, "0.0", 0, false},
      {"F 20", 2, false, "20", 0xDA, {0xDA, 0, 0, 0x5A}, "32.0", 0, true},
      {"F 200", 2, false, "200", 0xDA, {0xDA, 0x48, 0x7E, 0x20}, "194.0", 16200, true},
      {"FOT2", 3, true, "40", 0xD8, {0xD8, 0x20, 0x38, 0x30}, "40.0", 7200, false},
      {"FOT3", 4, true, "40", 0xD6, {0xD6, 0x20, 0x38, 0x2E}, "40.0", 7200, false},
      {"FOT4", 5, true, "40", 0xD4, {0xD4, 0x20, 0x38, 0x2C}, "40.0", 7200, false},
      {"T2 only stores", 1, true, "30", 0, {}, "30.0", 5400, false},
      {"halves to even", 2, false, "32.005", 0xDA, {0xDA, 0, 0, 0x5A}, "32.0", 0, false},
  };
  for (const SetpointCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.settings.TempCelsius = c.celsius;
    dialog.InitHeatForm();
    ShowSource(c.source);
    // Cleared after the source is shown, so that what is found in the slots comes from the entry
    // alone.
    ClearHeaterSlots();
    std::vector<Bytes> before = HeaterSlots();
    const int beeps = Beeps();
    Enter(QLatin1String(c.typed));
    EXPECT_EQ(Box()->text(), QLatin1String(c.shown));
    // Ordered by source number, so c.source picks the field that the entry has to reach.
    const std::int16_t* stored[6] = {
        &state.settings.HeatSetpointT1,   &state.settings.HeatSetpointT2,
        &state.settings.HeatSetpointFOT1, &state.settings.HeatSetpointFOT2,
        &state.settings.HeatSetpointFOT3, &state.settings.HeatSetpointFOT4};
    EXPECT_EQ(*stored[c.source], c.stored);
    EXPECT_EQ(Beeps() - beeps, c.beep ? 1 : 0);
    std::vector<Bytes> after = HeaterSlots();
    if (c.command != 0) {
      EXPECT_EQ(Cmd(c.command), c.bytes);
    }
    // Only the source's own setpoint command (and 0x97 for T1) was rebuilt.
    for (size_t i = 0; i < after.size(); ++i) {
      // A slot counts as the source's own when it holds the expected bytes. Even 0 C can't be
      // taken for a cleared slot, as its code and checksum aren't 0. T2 sends nothing, so for it
      // all eleven slots must be unchanged.
      const bool own = c.command != 0 && i < 10 && after[i] == c.bytes;
      const bool long97 = i == 10 && c.source == 0;
      if (!own && !long97) {
        EXPECT_EQ(after[i], before[i]) << i;
      }
    }
    dialog.close();
  }
}

TEST_F(FormHeaterTest, AT1SetpointSendsTheAddressFirstAndTheHeaterPayloadAtTheNextTick) {
  dialog.InitHeatForm();
  state.settings.SendMonitorAddress = false;
  Enter(QStringLiteral("37.5"));
  EXPECT_EQ(Cmd(0xEF), (Bytes{0xEF, 0x5E, 0x34, 0x01}));
  EXPECT_TRUE(state.settings.SendMonitorAddress);
  // The long command carries the address at first; the next one-second pass rebuilds it with the
  // setpoint, the 0x5E and 0x34 also found in 0xEF. Its last byte is the low seven bits of the sum
  // of the others: 197 leaves 0x45, then 330 leaves 0x4A.
  EXPECT_EQ(Long97(), (Bytes{0x97, 0x18, 0x03, 0x01, 0x00, 0x02, 0x10, 0x45}));
  tick.OneSecProcess();
  EXPECT_EQ(Long97(), (Bytes{0x97, 0x18, 0x03, 0x01, 0x05, 0x5E, 0x34, 0x4A}));
}

TEST_F(FormHeaterTest, TheSetpointBoxFollowsTheEntryScheme) {
  state.settings.HeatSetpointT1 = 6660;
  dialog.InitHeatForm();
  EXPECT_EQ(Box()->text(), QStringLiteral("37.0"));
  // The first digit replaces the whole text; the hint shows while the edit lasts.
  QTest::keyClicks(Box(), QStringLiteral("4"));
  EXPECT_EQ(Box()->text(), QStringLiteral("4"));
  EXPECT_TRUE(dialog.LabelHeatSend->isVisible());
  EXPECT_EQ(dialog.LabelHeatSend->text(),
            QStringLiteral("  Key ENTER to send new value.      Key ESC (escape) to cancel."));
  QTest::keyClick(Box(), Qt::Key_A); // refused with the beep
  EXPECT_EQ(Box()->text(), QStringLiteral("4"));
  EXPECT_EQ(Beeps(), 1);
  QTest::keyClick(Box(), Qt::Key_Escape);
  EXPECT_EQ(Box()->text(), QStringLiteral("37.0"));
  EXPECT_FALSE(dialog.LabelHeatSend->isVisible());
  EXPECT_EQ(state.settings.HeatSetpointT1, 6660);
  QTest::keyClick(Box(), Qt::Key_Return); // Enter without an edit only beeps
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(state.settings.HeatSetpointT1, 6660);
  // Backspace starts an edit that keeps the text; an emptied box gives 0 without a beep.
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(Box(), Qt::Key_Backspace);
  // The four presses have removed the characters of "37.0" one by one; had the first cleared the
  // box as a digit does, the edit wouldn't have kept the text.
  EXPECT_EQ(Box()->text(), QString());
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(state.settings.HeatSetpointT1, 0);
  EXPECT_EQ(Box()->text(), QStringLiteral("0.0"));
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(Cmd(0xEF), (Bytes{0xEF, 0, 0, 0x6F}));
  // An edit left when another source is shown ends with the shown source's setpoint.
  QTest::keyClicks(Box(), QStringLiteral("55"));
  // Changing the source drops the typed 55. The Return that follows meets no edit, so it just
  // beeps and T2 keeps its 0.
  QTest::mouseClick(dialog.LabelTempSelect, Qt::LeftButton);
  EXPECT_FALSE(dialog.LabelHeatSend->isVisible());
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(state.settings.HeatSetpointT2, 0);
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(FormHeaterTest, MaximumHeatIsShownAsAPercentageAndSentWhateverControls) {
  state.slow.SlowValue[68] = 30;
  dialog.InitHeatForm();
  Advanced();
  state.settings.SendMonitorAddress = false;
  // The second byte is 4 * position + 7 and the label shows it as a share of 127: 30 gives 127 and
  // 100.0%, 29 gives 123 and 96.9%, 0 gives 7 and 5.5%. The third byte is the mode, plus 4 for the
  // controlling source, here 1 + 4 = 5.
  dialog.HScrollMaxHeat->setValue(30);
  EXPECT_EQ(dialog.LabelMaxHeat->text(), QStringLiteral("100.0%"));
  EXPECT_EQ(Cmd(0xF0), (Bytes{0xF0, 0x7F, 0x05, 0x74}));
  EXPECT_EQ(state.settings.HeatMaxT1, 30);
  EXPECT_TRUE(state.settings.SendMonitorAddress);
  dialog.HScrollMaxHeat->setValue(29);
  EXPECT_EQ(dialog.LabelMaxHeat->text(), QStringLiteral("96.9%"));
  dialog.HScrollMaxHeat->setValue(0);
  EXPECT_EQ(dialog.LabelMaxHeat->text(), QStringLiteral("5.5%"));
  // Modes 0 and 3 have no maximum to set.
  for (int mode = 0; mode < 4; ++mode) {
    ClickOption(mode);
    EXPECT_EQ(dialog.HScrollMaxHeat->isEnabled(), mode == 1 || mode == 2) << mode;
    EXPECT_EQ(state.settings.HeatModeT1, mode);
    EXPECT_EQ(Cmd(0xF0)[2], mode + 4) << mode; // the controlling flag
  }
  // FOT3 and FOT4 do not control the heater, yet their maximum goes out at once.
  ShowSource(4);
  ClearHeaterSlots();
  dialog.HScrollMaxHeat->setValue(10);
  // Position 10 gives 4 * 10 + 7 = 47. The third byte is the plain mode 1, without the 4, as T1
  // still controls the heater.
  EXPECT_EQ(Cmd(0xD7), (Bytes{0xD7, 47, 1, (0xD7 + 47 + 1) & 0x7F}));
  ShowSource(5);
  dialog.HScrollMaxHeat->setValue(2);
  EXPECT_EQ(Cmd(0xD5), (Bytes{0xD5, 15, 1, (0xD5 + 15 + 1) & 0x7F}));
  EXPECT_EQ(state.settings.HeatMaxFOT3, 10);
  EXPECT_EQ(state.settings.HeatMaxFOT4, 2);
  // A mode for a source that does not control is only stored.
  ClearHeaterSlots();
  const std::vector<Bytes> before = HeaterSlots();
  ClickOption(0);
  EXPECT_EQ(state.settings.HeatModeFOT4, 0);
  EXPECT_EQ(HeaterSlots(), before);
}

struct RevisionCase {
  int revision;
  int storedMode;
  int shownMode;
  std::vector<bool> visible;
};

TEST_F(FormHeaterTest, T1ModesBeyondTheModuleRevisionAreLowered) {
  // Mode 2 needs revision 28 and mode 3 needs revision 29. A stored mode above that falls to the
  // highest one on offer, so 3 becomes 2 on 28 and 1 on 27; a lower one such as 0 is kept.
  const std::vector<RevisionCase> cases = {
      {28, 3, 2, {true, true, true, false}},  {27, 3, 1, {true, true, false, false}},
      {27, 2, 1, {true, true, false, false}}, {29, 3, 3, {true, true, true, true}},
      {28, 0, 0, {true, true, true, false}},
  };
  for (const RevisionCase& c : cases) {
    // Puts revision and stored mode in one number for the failure text: 283 is revision 28 with
    // mode 3.
    SCOPED_TRACE(c.revision * 10 + c.storedMode);
    state.slow.SlowValue[68] = static_cast<std::int16_t>(c.revision);
    state.settings.HeatModeT1 = static_cast<std::int16_t>(c.storedMode);
    ClearHeaterSlots();
    dialog.InitHeatForm();
    // The view is advanced even on revision 27, where T1 ends at mode 1 like the other sources, so
    // the lowered mode isn't what decides it.
    EXPECT_FALSE(dialog.Logic().HeaterSimpleMode());
    EXPECT_TRUE(dialog.OptionHeatMode[c.shownMode]->isChecked());
    EXPECT_EQ(state.settings.HeatModeT1, c.shownMode);
    EXPECT_EQ(OptionsVisible(), c.visible);
    EXPECT_EQ(Cmd(0xF0)[2], c.shownMode + 4);
    dialog.close();
  }
}

TEST_F(FormHeaterTest, BeforeTheRevisionIsKnownTheStoredModeIsKeptAndNotSent) {
  // SlowValue[68] isn't set in this test, so no revision is there to lower the mode by.
  state.settings.HeatModeT1 = 3;
  state.settings.HeatModeT2 = 2;
  ClearHeaterSlots();
  dialog.InitHeatForm();
  EXPECT_TRUE(dialog.OptionHeatMode[3]->isChecked());
  EXPECT_EQ(state.settings.HeatModeT1, 3);
  // Still zero after ClearHeaterSlots, so opening the dialog built no mode command for T1.
  EXPECT_EQ(Cmd(0xF0), (Bytes{0, 0, 0, 0}));
  // Mode 3 has no maximum to set, and the stored mode decides this even without a revision; T2
  // with mode 2 has its scroll bar enabled below.
  EXPECT_FALSE(dialog.HScrollMaxHeat->isEnabled());
  ShowSource(1);
  EXPECT_TRUE(dialog.OptionHeatMode[2]->isChecked());
  EXPECT_EQ(state.settings.HeatModeT2, 2);
  EXPECT_TRUE(dialog.HScrollMaxHeat->isEnabled());
}

TEST_F(FormHeaterTest, SelectControlTempMovesTheFlagToTheShownSource) {
  dialog.InitHeatForm();
  ShowSource(1);
  ClearHeaterSlots();
  QTest::mouseClick(dialog.cmdTempSelect, Qt::LeftButton);
  EXPECT_EQ(state.settings.HeatCtrlSource, 1);
  EXPECT_EQ(dialog.LabelHeatCtrlTemp->text(),
            QStringLiteral("T2 Unavailable, Select Another Source"));
  EXPECT_FALSE(dialog.cmdTempSelect->isVisible());
  EXPECT_EQ(dialog.LabelTslct->y(), 345 / 15);
  // No source carries the flag.
  EXPECT_EQ(Cmd(0xDB), (Bytes{0xDB, 0x07, 0x01, 0x63}));
  EXPECT_EQ(Cmd(0xD9), (Bytes{0xD9, 0x07, 0x01, 0x61}));
  EXPECT_EQ(Cmd(0xD7), (Bytes{0xD7, 0x07, 0x01, 0x5F}));
  EXPECT_EQ(Cmd(0xD5), (Bytes{0xD5, 0x07, 0x01, 0x5D}));
  EXPECT_EQ(Cmd(0xF0), (Bytes{0xF0, 0x07, 0x01, 0x78}));
  EXPECT_EQ(Long97(), (Bytes(8, 0)));

  ShowSource(3);
  QTest::mouseClick(dialog.cmdTempSelect, Qt::LeftButton);
  EXPECT_EQ(dialog.LabelHeatCtrlTemp->text(), QStringLiteral("FO Temp 2 Controls the Heater"));
  EXPECT_EQ(Cmd(0xD9), (Bytes{0xD9, 0x07, 0x05, 0x65}));
  EXPECT_EQ(Cmd(0xF0), (Bytes{0xF0, 0x07, 0x01, 0x78}));
  // Opening again shows the controlling source.
  dialog.close();
  dialog.InitHeatForm();
  EXPECT_EQ(dialog.LabelTempSelect->text(), QStringLiteral("FO Temp 2"));
}

TEST_F(FormHeaterTest, SimpleSetsEveryModeToOneAndRebuildsTheModeCommands) {
  // Mode 3 needs revision 29 or above to be kept. Together with the 0 for FOT2 it makes the dialog
  // open in the advanced view.
  state.slow.SlowValue[68] = 30;
  state.settings.HeatModeFOT2 = 0;
  state.settings.HeatModeT1 = 3;
  dialog.InitHeatForm();
  EXPECT_FALSE(dialog.Logic().HeaterSimpleMode());
  EXPECT_EQ(dialog.cmdHeatAdvanced->text(), QStringLiteral("Simple"));
  EXPECT_EQ(OptionsVisible(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(dialog.PicSimpleHeaterMsg->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.HScrollMaxHeat->pos(), QPoint(2970 / 15, 1880 / 15));
  EXPECT_EQ(dialog.LabelMaxHeat->pos(), QPoint(2970 / 15, 1580 / 15));
  ClearHeaterSlots();
  state.settings.SendMonitorAddress = false;
  QTest::mouseClick(dialog.cmdHeatAdvanced, Qt::LeftButton);
  const Settings& s = state.settings;
  for (std::int16_t m :
       {s.HeatModeT1, s.HeatModeT2, s.HeatModeFOT1, s.HeatModeFOT2, s.HeatModeFOT3, s.HeatModeFOT4})
    EXPECT_EQ(m, 1);
  // T1 keeps control, so its third byte is 1 + 4 = 5, while the other four commands have the bare
  // mode 1. Sources whose mode was 1 before get their command rebuilt as well.
  EXPECT_EQ(Cmd(0xF0), (Bytes{0xF0, 0x07, 0x05, 0x7C}));
  EXPECT_EQ(Cmd(0xD9), (Bytes{0xD9, 0x07, 0x01, 0x61}));
  EXPECT_EQ(Cmd(0xDB)[2], 1);
  EXPECT_EQ(Cmd(0xD7)[2], 1);
  EXPECT_EQ(Cmd(0xD5)[2], 1);
  EXPECT_EQ(Long97()[0], 0x97);
  EXPECT_TRUE(dialog.OptionHeatMode[1]->isChecked());
  EXPECT_EQ(dialog.cmdHeatAdvanced->text(), QStringLiteral("Advanced"));
  EXPECT_EQ(OptionsVisible(), (std::vector<bool>{false, false, false, false}));
  // Back to the advanced view changes nothing else.
  ClearHeaterSlots();
  QTest::mouseClick(dialog.cmdHeatAdvanced, Qt::LeftButton);
  EXPECT_EQ(dialog.cmdHeatAdvanced->text(), QStringLiteral("Simple"));
  EXPECT_EQ(Cmd(0xF0), (Bytes{0, 0, 0, 0}));
}

TEST_F(FormHeaterTest, WaterBedHandsOverToThePanelAndHideUnloads) {
  std::vector<std::string> log;
  WaterBed bed(log);
  // The panel has to be registered before InitHeatForm, which enables the water-bed button when it
  // finds one.
  dialogs.Vrd.Register(bed);
  dialog.InitHeatForm();
  ASSERT_TRUE(dialog.cmdVRD->isEnabled());
  // 77 marks words left alone. The hand-over writes -1 to six items, 2, 30 to 33 and 57, and must
  // not touch the other 58.
  state.slow.SlowRawWord.fill(77);
  state.session.MainToBack = false;
  QTest::mouseClick(dialog.cmdVRD, Qt::LeftButton);
  // The dialog prepares the panel first and then raises it; Show isn't called on this path.
  EXPECT_EQ(log, (std::vector<std::string>{"FormVRDinit", "BringToFront"}));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(state.session.MainToBack);
  for (int item = 0; item < 64; ++item) {
    const bool bedItem =
        item == 2 || item == 57 || item == 33 || item == 32 || item == 31 || item == 30;
    ASSERT_EQ(state.slow.SlowRawWord[item], bedItem ? -1 : 77) << item;
  }

  dialog.InitHeatForm();
  // The water-bed click left this true, so it is set back to show that Hide sets it as well.
  state.session.MainToBack = false;
  QTest::mouseClick(dialog.cmdHeatClose, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(state.session.MainToBack);
}

TEST_F(FormHeaterTest, EveryTextFitsItsControl) {
  const std::vector<std::string> none;
  dialog.InitHeatForm();
  EXPECT_EQ(CutTexts(dialog), none) << "simple";
  // The two views place and show different controls, so each is measured on its own.
  Advanced();
  EXPECT_EQ(CutTexts(dialog), none) << "advanced";
}

} // namespace
