// The launch screen's typed boxes driven by keys: limits with the error beep, the user BP3
// limits and their step, the calibration factor refused in red, titles and the description,
// and the user channels' option, check and list controls with the slots they rebuild.
#include "screens/launch/LaunchEntries.h"
#include "link/ModuleCommands.h"
#include "platform/widgets/QtColour.h"
#include "state/PackedText.h"
#include "tests/support/screens/LaunchRig.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Sends real key and mouse events to the launch form and then compares four things: the text in
// the box, the number of beeps, the stored Settings and the label of the selected setup. The
// fixture loads the form, opens the setup screen and clears the recorded sounds, so a test counts
// beeps from zero. Number boxes and option controls run from tables of cases, where a row names
// the input and checks the result with its own lambda. Sequences that need several steps, such as
// a refused value, Esc or a second title, have tests of their own.
class LaunchEntryTest : public ::testing::Test {
protected:
  // The sounds are cleared last, so a beep made while loading cannot enter a test's count.
  void SetUp() override {
    rig.LoadAndShowSetups();
    rig.sound.ClearRequests();
  }
  Form2& f() { return *rig.form; }
  Settings& s() { return rig.state.settings; }
  // Gives the box focus, then sends the keys one by one, so each key passes the box's own filter.
  // With enter false the edit stays open, which lets a test see the text before a commit rewrites
  // it.
  void Type(QLineEdit* box, const char* keys, bool enter = true) {
    box->setFocus();
    QTest::keyClicks(box, QLatin1String(keys));
    if (enter) QTest::keyClick(box, Qt::Key_Return);
  }
  QColor TextColour(QLineEdit* box) const { return box->palette().color(QPalette::Text); }

  // GoogleTest builds a new fixture for each test and each table row, so settings changed by one
  // case never reach the next.
  LaunchRig rig;
};

// One number box typed into and committed. The beep count covers the typing and the commit
// together, and expect also gets the form because a commit can rewrite another box.
struct NumCase {
  const char* name;
  int box;
  const char* keys;
  // A leading blank shows that the commit wrote the number back, as in " 25". Text without it is
  // still as typed, as in ".75".
  const char* shown; // the box after Enter
  int beeps;
  std::function<void(const Settings&, Form2&)> expect;
};

class LaunchNumEntryTest : public LaunchEntryTest, public ::testing::WithParamInterface<NumCase> {};

// The steps are the same for each row: type, Enter, then text, beeps and settings. The label must
// read "Unsaved" afterwards, so a value that is refused outright cannot be a row here and has its
// own test.
TEST_P(LaunchNumEntryTest, EnterCommits) {
  const NumCase& c = GetParam();
  Type(f().numEntry[c.box], c.keys);
  EXPECT_EQ(f().numEntry[c.box]->text(), c.shown);
  EXPECT_EQ(rig.Beeps(), c.beeps);
  c.expect(s(), f());
  EXPECT_EQ(f().LabelSelectedSetup->text(), "Unsaved");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LaunchNumEntryTest,
    ::testing::Values(
        // 1024 counts per unit leave a range of one unit: the step of 10 drops to 1 as well.
        NumCase{"Bp3CountsClamped", 0, "2000", " 1024", 2,
                [](const Settings& s, Form2& f) {
                  // Two values are cut in this row, the counts from 2000 to 1024 and the step from
                  // 10 to 1, which matches the two beeps. Half of a range of 1 would be below 1,
                  // yet the step stays at 1.
                  EXPECT_EQ(s.UserBP3CountsPer, 1024);
                  EXPECT_EQ(s.UserBP3BottomLimit, 0);
                  EXPECT_EQ(s.UserBP3TopLimit, 1);
                  EXPECT_EQ(s.UserBP3Step, 1);
                  EXPECT_EQ(f.numEntry[3]->text(), " 1");
                }},
        NumCase{"Bp3StepCutToHalfTheRange", 3, "200", " 170", 1,
                [](const Settings& s, Form2&) {
                  // The range is 311 - (-30) = 341 units and half of it is 170.5, so a typed 200
                  // is cut to 170.
                  EXPECT_EQ(s.UserBP3BottomLimit, -30);
                  EXPECT_EQ(s.UserBP3TopLimit, 311);
                  EXPECT_EQ(s.UserBP3Step, 170);
                }},
        NumCase{"Bp3StepWithinTheRange", 3, "25", " 25", 0,
                [](const Settings& s, Form2&) { EXPECT_EQ(s.UserBP3Step, 25); }},
        NumCase{"Bp3ZeroClamped", 2, "1024", " 1023", 1,
                [](const Settings& s, Form2&) {
                  // At the starting 3 counts per unit a zero of 1023 lies 1023 / 3 = 341 units up,
                  // hence the bottom limit of -341.
                  EXPECT_EQ(s.UserBP3Zero, 1023);
                  EXPECT_EQ(s.UserBP3BottomLimit, -341);
                }},
        // No limit on the units per: 0 is stored and the typed text stays.
        NumCase{"Bp3UnitsPerKeepsTheText", 1, "0", "0", 1,
                [](const Settings& s, Form2& f) {
                  // The one beep goes with the step, which falls to 1 in box 3, since the typed 0
                  // itself is accepted.
                  EXPECT_EQ(s.UserBP3UnitsPer, 0);
                  EXPECT_EQ(f.numEntry[3]->text(), " 1");
                }},
        NumCase{"RespCountsClamped", 4, "2000", " 1024", 1,
                [](const Settings& s, Form2&) { EXPECT_EQ(s.UserRespCountsPer, 1024); }},
        NumCase{"RespUnitsPerZero", 5, "0", " 0", 0,
                [](const Settings& s, Form2&) { EXPECT_EQ(s.UserRespUnitsPer, 0); }},
        NumCase{"RespZeroClamped", 6, "1024", " 1023", 1,
                [](const Settings& s, Form2&) { EXPECT_EQ(s.UserRespZero, 1023); }},
        NumCase{"RespStepAtLeastOne", 7, "0", " 1", 1,
                [](const Settings& s, Form2&) { EXPECT_EQ(s.UserRespStep, 1); }},
        NumCase{"FactorTaken", 8, ".75", ".75", 0,
                [](const Settings& s, Form2&) { EXPECT_FLOAT_EQ(s.IBPCalFactor, 0.75f); }},
        NumCase{"FactorOfFiveTaken", 8, "5", "5", 0,
                [](const Settings& s, Form2&) { EXPECT_FLOAT_EQ(s.IBPCalFactor, 5.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second point is dropped with a beep while the digits around it stay, so "1.2.5" becomes
// 1.25. The commit adds no beep of its own.
TEST_F(LaunchEntryTest, SecondPointInTheFactorBeeps) {
  Type(f().numEntry[8], "1.2.5");
  EXPECT_EQ(f().numEntry[8]->text(), "1.25");
  EXPECT_EQ(rig.Beeps(), 1);
  EXPECT_FLOAT_EQ(s().IBPCalFactor, 1.25f);
}

// Backspace starts an edit that keeps the text, and with it the point already there.
TEST_F(LaunchEntryTest, BackspaceKeepsTheFactorsPoint) {
  QLineEdit* box = f().numEntry[8];
  box->setFocus();
  // The cursor must be at the end for Backspace to take the last zero, turning "1.000" into
  // "1.00".
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "1.00");
  QTest::keyClicks(box, QStringLiteral(".5"));
  EXPECT_EQ(box->text(), "1.005");
  EXPECT_EQ(rig.Beeps(), 1);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FLOAT_EQ(s().IBPCalFactor, 1.005f);
}

// A factor of 6 is refused where the table's 5 is taken. The refusal shows as red text and one
// beep, with the stored 1.0 left alone.
TEST_F(LaunchEntryTest, FactorOutOfRangeTurnsRedUntilFocusLeaves) {
  QLineEdit* box = f().numEntry[8];
  ASSERT_EQ(box->text(), "1.000");
  // Read before typing, because the refused commit must leave this same text in place.
  const QString before = f().LabelSelectedSetup->text();
  Type(box, "6");
  EXPECT_EQ(box->text(), "6");
  EXPECT_EQ(TextColour(box), ToQColor(Bgr::Red));
  EXPECT_FLOAT_EQ(s().IBPCalFactor, 1.0f);
  EXPECT_EQ(rig.Beeps(), 1);
  EXPECT_EQ(f().LabelSelectedSetup->text(), before) << "a refused factor changes no setup";

  // Moving the focus to another box ends the refused edit: the stored factor comes back in its
  // normal colour.
  f().numEntry[0]->setFocus();
  EXPECT_EQ(box->text(), "1.000");
  EXPECT_NE(TextColour(box), ToQColor(Bgr::Red));
}

// No Enter is sent, so the edit is still open, marked by the yellow background, when Esc drops the
// 77 and brings back the stored 3.
TEST_F(LaunchEntryTest, EscShowsTheStoredValue) {
  QLineEdit* box = f().numEntry[0];
  Type(box, "77", false);
  EXPECT_EQ(box->palette().color(QPalette::Base), ToQColor(Bgr::LightYellow));
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(box->text(), "3");
  EXPECT_EQ(s().UserBP3CountsPer, 3);
  EXPECT_NE(box->palette().color(QPalette::Base), ToQColor(Bgr::LightYellow));
}

// A full box drops further keys without a beep; the program's writes may be longer.
TEST_F(LaunchEntryTest, TypedLengthOfTheBoxes) {
  // Enter is left out on purpose: a commit would cut 1234 to 1023 with a beep and spoil the count
  // of zero. Box 2 takes four characters, box 8 takes five with the point among them.
  Type(f().numEntry[2], "12345", false);
  EXPECT_EQ(f().numEntry[2]->text(), "1234");
  Type(f().numEntry[8], "1.23456", false);
  EXPECT_EQ(f().numEntry[8]->text(), "1.234");
  EXPECT_EQ(rig.Beeps(), 0);
}

// Three beeps: one for Enter with no edit open, one for the letter and one for the minus sign. The
// refused keys start no edit, so the old text is not replaced.
TEST_F(LaunchEntryTest, LettersAndIdleEnterBeep) {
  QLineEdit* box = f().numEntry[4];
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClicks(box, QStringLiteral("a-"));
  EXPECT_EQ(rig.Beeps(), 3);
  EXPECT_EQ(box->text(), "1");
}

// The blank in "Pa w" is refused with the one beep, leaving "Paw". Titles are also stored packed,
// four characters to a word, so three letters fill the first word and leave the second at 0.
TEST_F(LaunchEntryTest, TitlesRefuseBlanksAndBeepWhenUnchanged) {
  QLineEdit* title = f().txtEntry[0];
  Type(title, "Pa w");
  EXPECT_EQ(rig.Beeps(), 1);
  EXPECT_EQ(s().UserBP3TitleText, "Paw");
  EXPECT_EQ(s().UserBP3Title1, PackChars4("Paw"));
  EXPECT_EQ(s().UserBP3Title2, 0);

  // Saving moves the label off "Unsaved". Without this step the check below could not show that
  // entering the same title again sets it back.
  f().cmdSaveSetup[1]->click();
  ASSERT_EQ(f().LabelSelectedSetup->text(), "Setup 1");
  Type(title, "Paw");
  EXPECT_EQ(rig.Beeps(), 2) << "the same title again";
  EXPECT_EQ(f().LabelSelectedSetup->text(), "Unsaved");

  // Nine characters are typed and eight kept, which split into the words "cmH2" and "O/mi".
  Type(f().txtEntry[3], "cmH2O/min");
  EXPECT_EQ(s().UserRespUnitsText, "cmH2O/mi") << "eight characters at most";
  EXPECT_EQ(s().UserRespUnits2, PackChars4("O/mi"));
}

// Of the 25 characters typed the last is dropped. The 24 kept fill six words of four: characters 1
// to 4 are "Mous" and 21 to 24 are "d~xy".
TEST_F(LaunchEntryTest, DescriptionPackedIntoSixWords) {
  Type(f().txtEntry[4], "Mouse#7~cardiac~gated~xyz");
  EXPECT_EQ(s().SetupNameText, "Mouse#7~cardiac~gated~xy");
  EXPECT_EQ(s().SetupNameWord1, PackChars4("Mous"));
  EXPECT_EQ(s().SetupNameWord6, PackChars4("d~xy"));
  EXPECT_EQ(f().LabelSelectedSetup->text(), "Unsaved");
}

// Each control stores its setting and rebuilds its command slot as its encoder does.
struct ControlCase {
  const char* name;
  std::function<void(Form2&)> act;
  std::function<bool(const Settings&)> stored;
  // The encoder expected to own the changed slot, run by the test on a copy of the state.
  void (*encoder)(MonitorState&);
};

class LaunchControlTest : public LaunchEntryTest,
                          public ::testing::WithParamInterface<ControlCase> {};

// If the control has already rebuilt its slot, encoding again changes nothing and the two command
// sets are equal. A control that stored its setting but left the old command in place would
// differ.
TEST_P(LaunchControlTest, StoresAndRebuildsItsSlot) {
  const ControlCase& c = GetParam();
  c.act(f());
  EXPECT_TRUE(c.stored(s()));
  // The copy is taken after the control has acted, so it carries the new setting, and the encoder
  // then writes to the copy instead of the rig's state.
  MonitorState expected = rig.state;
  c.encoder(expected);
  EXPECT_EQ(rig.state.commands.XmitCmds, expected.commands.XmitCmds);
  EXPECT_EQ(f().LabelSelectedSetup->text(), "Unsaved");
}

// The gain lists store the code attached to the chosen item, not its row: row 0 of the resp list
// gives code 8, and row 9 of the BP3 list gives code 0.
INSTANTIATE_TEST_SUITE_P(
    Controls, LaunchControlTest,
    ::testing::Values(
        ControlCase{"NuvarSource", [](Form2& f) { f.OptionUserSource[1]->click(); },
                    [](const Settings& s) { return s.UserRespSourceNuvar; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"HighPassOff", [](Form2& f) { f.CheckUserHPfilt->click(); },
                    [](const Settings& s) { return s.UserRespHighPassOff; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"ToLed", [](Form2& f) { f.CheckUserLED->click(); },
                    [](const Settings& s) { return s.UserRespToLed; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"RespGain100", [](Form2& f) { f.OptionUserFrontEndGain[1]->click(); },
                    [](const Settings& s) { return s.UserRespGain100; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"FinalX2", [](Form2& f) { f.CheckUserX2->click(); },
                    [](const Settings& s) { return s.UserRespFinalX2; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"RespGainList", [](Form2& f) { f.ComboGainList->setCurrentIndex(0); },
                    [](const Settings& s) { return s.UserRespGainCode == 8; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"SlowDisplayValue", [](Form2& f) { f.OptionSlowURespDisp[1]->click(); },
                    [](const Settings& s) { return s.UserRespSlowDisplay == 1; },
                    ModuleCommands::EncodeRespSetup},
        ControlCase{"Bp3Gain10", [](Form2& f) { f.OptionIBP3FrontEndGain[0]->click(); },
                    [](const Settings& s) { return !s.UserBP3Gain100; },
                    ModuleCommands::EncodeIbpSetup},
        ControlCase{"Bp3GainList", [](Form2& f) { f.ComboIBP3G2->setCurrentIndex(9); },
                    [](const Settings& s) { return s.UserBP3GainCode == 0; },
                    ModuleCommands::EncodeIbpSetup}),
    [](const auto& info) { return std::string(info.param.name); });

// The value readout of the user resp window takes the units legend in place of the rate.
TEST_F(LaunchEntryTest, SlowDisplayLaysTheScreenOutAgain) {
  QTest::mouseClick(f().CheckUserResp, Qt::LeftButton);
  // Counted after the user resp window is switched on, so a layout caused by that click is not
  // taken for the one under test.
  const std::size_t passes = rig.screen.Layouts.size();
  f().OptionSlowURespDisp[1]->click();
  // Exactly one more pass is required before the last layout is read, otherwise an older layout
  // could be examined.
  ASSERT_EQ(rig.screen.Layouts.size(), passes + 1);
  const ScreenLayout& l = rig.screen.Layouts.back();
  EXPECT_EQ(l.LabelUserRespRateUnits, "cnts");
  EXPECT_FALSE(l.LabelUserRespPeriodDigitsVisible);
}

} // namespace
