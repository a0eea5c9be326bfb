// The problem help window as the operator meets it: what each sequence of reports, clicks and
// double clicks leaves on show, with the beeps it sounded and the code it holds.
#include "dialogs/problemhelp/FormFixit.h"
#include "dialogs/problemhelp/ProblemHelpNames.h"
#include "platform/Sound.h"
#include "platform/widgets/Place.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/TextFit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Restore reports put this text into a label of the message on show: label 4 after the link and
// ECG failures, label 2 after the option failure, where the lines around it turn to single spaces.
const char* const OkNow = "     IT'S OK NOW - Click 'Close'";
const char* const HowToFix = "How to Fix a Problem";
const char* const UserHelp = "KOV User Help Message";
// The doubled ampersand is how a Qt button holds a literal one, since a single ampersand would
// mark a shortcut key. The test compares text(), which returns the stored form with both.
const char* const Override = "Override && Close";

using Lines = std::array<const char*, 5>;
// One string per label, LabelFixit(0) to LabelFixit(4). The third line is two adjacent literals
// that the language joins, so a comma added between them would make six strings and no longer fit
// the array. Leading spaces count in the comparison.
const Lines Message1{" Serial Port Setup Failed...",
                     "     If using Com to USB adapter (dongle) verify it is plugged in.",
                     "     Identify Com Port using Device Manager (My Computer, System, Hardware "
                     "tab).",
                     "     Click 'Close' below, then restart PC-KOV.",
                     "     Choose Set-up Screen and set Com Port."};
const Lines Message2{" PC - Control Gating Module Communication Failure...",
                     "     Check power to the Control Gating Module.",
                     "     Check serial cable connections at PC and Control Gating Module.",
                     "     (If USB adapter unplugged at PC, Close PC-KOV...",
                     "      Then plug in USB adapter and restart PC-KOV.)"};
// Unused lines here hold a single space, not an empty string, and the test tells the two apart:
// Nothing stands for labels that no message has filled yet.
const Lines Message4{" ECG Module Communication Failure...", " ",
                     "     Check fiber optic cable connections at ECG and Control Gating Module.",
                     "     Check ECG Module power (battery).", " "};
const Lines Message6{
    " Sorry, Cannot Hide Last Selected Temperature Channel...",
    "     (Note, the last selected channel is displayed in the large digital display.)",
    "     Left Click to select the temperature channel you want displayed.",
    "     Then, Right Click to hide the unwanted temperature channel.", " "};
const Lines Message7{" Option Modules Communication Failure...", " ",
                     "     Check fiber optic cable connections between Control Gating Module",
                     "     and all installed Option Modules.",
                     "     Check power to all Option Modules. "};
const Lines Message8{" Option Modules Communication Failure...",
                     "     Check Options I/O switch set to 'IN USE' ", Message7[2], Message7[3],
                     Message7[4]};
const Lines Message9{" Resp/Charger Communication Failure...",
                     "     Check Options I/O switch set to 'NOT IN USE' ",
                     "     (Note, no options selected for display, but still may select ",
                     "      Options I/O switch to 'IN USE' if Option Modules powered",
                     "      and fiber optic connections intact.) "};
const Lines Nothing{"", "", "", "", ""};

// Steps: a code 0..11 is Fixit(code); the others are the operator's or the screen's.
constexpr int Close = -1;
// The steps that are not codes are negative, so they cannot collide with the codes 0 to 11 in the
// same list.
constexpr int DoubleClick = -2;
constexpr int Block = -3;

// The expectations describe the window after the last step. What happened on the way shows up just
// in the running totals, beeps and ends.
struct Case {
  const char* name;
  std::vector<int> steps;
  bool shown;
  Lines lines;
  const char* caption;
  const char* button; // nullptr: hidden
  // Whether LabelOverrideMsg would be seen inside the form, which can be true while the form
  // itself is hidden.
  bool note;
  int beeps;
  int code;
  // The two defaults fit the cases without a port failure. The monitor is expected disabled in the
  // port failure cases, except where a double click dismissed the message and gave it back its
  // input.
  bool monitorEnabled = true;
  int ends = 0;
};

Lines With(Lines lines, int line, const char* text) {
  lines[static_cast<std::size_t>(line)] = text;
  return lines;
}

// A hidden window keeps its last texts, so {1, Close} still expects Message1 with shown false.
// Comparing rows gives the effect of one step: {4} beeps once, {4, 6} twice and {4, 6, Close}
// three times, so that Close brings the ECG message back with a beep of its own. By contrast {2,
// 3} and {2, 3, Close} both count two beeps, so closing a restored message is silent, and it sets
// the code back to 0.
const Case Cases[] = {
    {"port failure", {1}, true, Message1, HowToFix, "Close", false, 1, 1, false},
    {"port failure blocks the rest",
     {1, 2, 4, 6, 7},
     true,
     Message1,
     HowToFix,
     "Close",
     false,
     1,
     1,
     false},
    {"port failure closed ends the program",
     {1, Close},
     false,
     Message1,
     HowToFix,
     "Close",
     false,
     1,
     1,
     false,
     1},
    {"port failure dismissed by the double click",
     {1, DoubleClick},
     false,
     Message1,
     HowToFix,
     "Close",
     false,
     1,
     1},
    {"after the dismissal the link reports stay silent",
     {1, DoubleClick, 1, 2, 4, 7},
     false,
     Message1,
     HowToFix,
     "Close",
     false,
     1,
     1},
    {"link failure", {2}, true, Message2, HowToFix, nullptr, false, 1, 2},
    {"link failure restored",
     {2, 3},
     true,
     With(Message2, 4, OkNow),
     HowToFix,
     "Close",
     false,
     2,
     3},
    {"link restored, then closed",
     {2, 3, Close},
     false,
     With(Message2, 4, OkNow),
     HowToFix,
     "Close",
     false,
     2,
     0},
    {"link failure replaces the ECG message",
     {4, 2},
     true,
     Message2,
     HowToFix,
     nullptr,
     false,
     2,
     2},
    {"the ECG message waits for the link",
     {2, 4, 7},
     true,
     Message2,
     HowToFix,
     nullptr,
     false,
     1,
     2},
    {"a dismissed link failure withdrawn: the ECG message shows again",
     {2, DoubleClick, 4, 3, 4},
     true,
     Message4,
     HowToFix,
     Override,
     true,
     3,
     4},
    {"ECG failure twice shows once", {4, 4}, true, Message4, HowToFix, Override, true, 1, 4},
    {"ECG failure on show keeps the option message off",
     {4, 7},
     true,
     Message4,
     HowToFix,
     Override,
     true,
     1,
     4},
    {"ECG failure restored",
     {4, 5},
     true,
     With(Message4, 4, OkNow),
     HowToFix,
     "Close",
     false,
     2,
     5},
    {"ECG failure overridden stays silent",
     {4, Close, 4},
     false,
     Message4,
     HowToFix,
     Override,
     true,
     1,
     0},
    {"ECG failure overridden, then restored, then failing again",
     {4, Close, 5, 4},
     true,
     Message4,
     HowToFix,
     Override,
     true,
     2,
     4},
    {"an overridden ECG message lets the option message show",
     {4, Close, 7},
     true,
     Message7,
     HowToFix,
     Override,
     true,
     2,
     7},
    {"link restored while the ECG message shows changes nothing",
     {4, 3},
     true,
     Message4,
     HowToFix,
     Override,
     true,
     1,
     4},
    {"option failure", {7}, true, Message7, HowToFix, Override, true, 1, 7},
    {"option failure, switch in use", {8}, true, Message8, HowToFix, Override, true, 1, 8},
    {"resp/charger failure", {9}, true, Message9, HowToFix, Override, true, 1, 9},
    {"option failure keeps the ECG message off",
     {7, 4},
     true,
     Message7,
     HowToFix,
     Override,
     true,
     1,
     7},
    {"option failure restored",
     {7, 10},
     true,
     {Message7[0], " ", OkNow, " ", " "},
     HowToFix,
     "Close",
     false,
     2,
     10},
    {"option failure overridden stays silent until restored",
     {8, Close, 9, 7},
     false,
     Message8,
     HowToFix,
     Override,
     true,
     1,
     0},
    {"option failure overridden, restored, failing again",
     {8, Close, 10, 9},
     true,
     Message9,
     HowToFix,
     Override,
     true,
     2,
     9},
    {"last temperature channel", {6}, true, Message6, UserHelp, "Close", false, 1, 6},
    {"last temperature channel over the ECG message",
     {4, 6},
     true,
     Message6,
     UserHelp,
     "Close",
     false,
     2,
     6},
    {"its Close brings the ECG message back",
     {4, 6, Close},
     true,
     Message4,
     HowToFix,
     Override,
     true,
     3,
     4},
    {"its Close after nothing shows nothing",
     {6, 4, Close},
     false,
     Message6,
     UserHelp,
     "Close",
     false,
     1,
     0},
    {"after BlockFixit nothing shows or beeps",
     {Block, 1, 2, 4},
     false,
     Nothing,
     HowToFix,
     Override,
     true,
     0,
     0},
    {"BlockFixit hides the message on show",
     {4, Block, 2},
     false,
     Message4,
     HowToFix,
     Override,
     true,
     1,
     4},
    {"a code no caller raises only beeps",
     {11, 11},
     false,
     Nothing,
     HowToFix,
     Override,
     true,
     1,
     11},
    {"code 0 does nothing", {0}, false, Nothing, HowToFix, Override, true, 0, 0},
};

// Each case gets a fixture of its own, so overrides, dismissals and the block left by one sequence
// cannot leak into the next.
class FormFixitTest : public ::testing::TestWithParam<Case> {
protected:
  // This body runs after the form member is built, so the beep counts hold only if the form reads
  // the path when it beeps, not in its constructor.
  FormFixitTest() { state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav"); }

  // Counts by file name, adding the comparison's result as 0 or 1, so a request for another sound
  // would not disturb the total.
  int Beeps() const {
    int n = 0;
    for (const SoundRequest& r : sound.Requests())
      n += r.file == QStringLiteral("/prog/KOVerrBeep.wav");
    return n;
  }

  template <typename T> T* Find(const QString& name) {
    T* w = form.findChild<T*>(name);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }

  // The order matters: sound is built on clock, and form on state, sound, monitor and the counter,
  // so form comes last and is destroyed first.
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  MonitorState state;
  QWidget monitor;
  int ends = 0;
  FormFixit form{state, sound, monitor, [this] { ++ends; }};
};

TEST_P(FormFixitTest, LeavesOnShow) {
  const Case& c = GetParam();
  monitor.show();
  // All steps run without a check between them. The double click goes to the middle label,
  // LabelFixit(2), and any step that is not one of the three negative ones is passed on as a code.
  for (int step : c.steps) {
    if (step == Close)
      QTest::mouseClick(Find<QPushButton>(ProblemHelpNames::cmdCloseFixit), Qt::LeftButton);
    else if (step == DoubleClick)
      QTest::mouseDClick(Find<QLabel>(IndexedName(ProblemHelpNames::LabelFixit, 2)),
                         Qt::LeftButton);
    else if (step == Block)
      form.BlockFixit();
    else
      form.Fixit(static_cast<std::int16_t>(step));
  }
  // The form is a top-level window, so isVisible answers for it directly. The button and the note
  // are asked with isVisibleTo, which ignores whether the form is shown and so works for the
  // hidden cases too.
  EXPECT_EQ(form.isVisible(), c.shown);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Find<QLabel>(IndexedName(ProblemHelpNames::LabelFixit, i))->text().toStdString(),
              c.lines[static_cast<std::size_t>(i)])
        << "line " << i;
  EXPECT_EQ(form.windowTitle().toStdString(), c.caption);
  EXPECT_EQ(CutTexts(form), std::vector<std::string>{});
  auto* button = Find<QPushButton>(ProblemHelpNames::cmdCloseFixit);
  EXPECT_EQ(button->isVisibleTo(&form), c.button != nullptr);
  // The text is not compared for a hidden button, as the link failure cases have no expectation
  // for it.
  if (c.button != nullptr) {
    EXPECT_EQ(button->text().toStdString(), c.button);
  }
  EXPECT_EQ(Find<QLabel>(ProblemHelpNames::LabelOverrideMsg)->isVisibleTo(&form), c.note);
  EXPECT_EQ(Beeps(), c.beeps);
  EXPECT_EQ(form.Logic().CurrentCode(), c.code);
  EXPECT_EQ(monitor.isEnabled(), c.monitorEnabled);
  EXPECT_EQ(ends, c.ends);
}

// GoogleTest accepts no spaces or punctuation in a parameter name, so they are dropped: "code 0
// does nothing" becomes "code0doesnothing". Names must stay distinct after that, or the suite does
// not register. The cast keeps isalnum defined for characters with a negative value.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Reports, FormFixitTest, ::testing::ValuesIn(Cases), CaseName);

TEST(FormFixitFaceTest, TheWindowAsDesigned) {
  ManualClock clock;
  Sound sound{clock, MakeSilentSoundOutput()};
  MonitorState state;
  QWidget monitor;
  FormFixit form{state, sound, monitor, [] {}};
  EXPECT_EQ(form.objectName(), QStringLiteral("FormFixit"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("How to Fix a Problem"));
  EXPECT_FALSE(form.isVisible());
  // No close box, no minimise or maximise button.
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
  // Only its button or a double click take it away.
  form.Fixit(4);
  // QWidget::close returns false when the close event is refused, so the window has to stay up
  // with its message.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  auto* note = form.findChild<QLabel*>(ProblemHelpNames::LabelOverrideMsg);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(),
            QStringLiteral(" NOTE: Message above will be replaced by IT'S OK NOW when problem "
                           "fixed.               Only click 'Override && Close' to continue "
                           "without feature working."));
}

} // namespace
