/*
 * Decides which problem report the help window shows and draws that window. Reports enter through
 * Fixit, which weighs the new code against the current one, the block and the three overrides; a
 * failure then goes through ShowMessage, while a clearance (3, 5 or 10) rewrites lines of the
 * message already on show. Both end in Finish, which beeps and records the code. The button and a
 * double click on a line change the same state, so they settle what later reports can do.
 * FormFixit carries out the logic's orders on the widgets and holds no rules about codes.
 */
#include "dialogs/problemhelp/FormFixit.h"

#include "dialogs/problemhelp/ProblemHelpNames.h"
#include "platform/Sound.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace {

// Twips of the window and its rows.
constexpr int FormWidth = 10320;
constexpr int FormHeight = 2760;
constexpr int LineLeft = 120;
// The five lines start at 120, 420, 720, 1020 and 1320; the last ends at 1605, above the bottom
// row at 1740.
constexpr int LineTop = 120;
constexpr int LineHeight = 285;
constexpr int LinePitch = 300;
constexpr int BottomTop = 1740;
constexpr int NoteWidth = 7860;
// The note ends at 120 + 7860 = 7980, 240 before the button, and the button ends at 10200, which
// leaves the same 120 margin as on the left.
constexpr int ButtonLeft = 8220;
constexpr int ButtonWidth = 1980;
constexpr int BottomHeight = 540;

constexpr BgrColour Orange = 0x0080FF;

// A button shows the doubled ampersand as one; a single one would mark a shortcut key instead.
const char* const Override = "Override && Close";
const char* const Close = "Close";
const char* const Blank = " ";

// One failure message. The clearing codes 3, 5 and 10 need no entry, as Fixit edits the lines in
// place for them.
struct Message {
  std::int16_t code;
  const char* lines[FixitLogic::kLines];
  const char* button; // nullptr: hidden
  bool note;
};

const char* const OptionLine2 =
    "     Check fiber optic cable connections between Control Gating Module";
const char* const OptionLine3 = "     and all installed Option Modules.";
const char* const OptionLine4 = "     Check power to all Option Modules. ";

const Message Messages[] = {
    {1,
     {" Serial Port Setup Failed...",
      "     If using Com to USB adapter (dongle) verify it is plugged in.",
      "     Identify Com Port using Device Manager (My Computer, System, Hardware tab).",
      "     Click 'Close' below, then restart PC-KOV.",
      "     Choose Set-up Screen and set Com Port."},
     Close,
     false},
    {2,
     {" PC - Control Gating Module Communication Failure...",
      "     Check power to the Control Gating Module.",
      "     Check serial cable connections at PC and Control Gating Module.",
      "     (If USB adapter unplugged at PC, Close PC-KOV...",
      "      Then plug in USB adapter and restart PC-KOV.)"},
     nullptr,
     false},
    {4,
     {" ECG Module Communication Failure...", Blank,
      "     Check fiber optic cable connections at ECG and Control Gating Module.",
      "     Check ECG Module power (battery).", Blank},
     Override,
     true},
    {6,
     {" Sorry, Cannot Hide Last Selected Temperature Channel...",
      "     (Note, the last selected channel is displayed in the large digital display.)",
      "     Left Click to select the temperature channel you want displayed.",
      "     Then, Right Click to hide the unwanted temperature channel.", Blank},
     Close,
     false},
    {7,
     {" Option Modules Communication Failure...", Blank, OptionLine2, OptionLine3, OptionLine4},
     Override,
     true},
    {8,
     {" Option Modules Communication Failure...", "     Check Options I/O switch set to 'IN USE' ",
      OptionLine2, OptionLine3, OptionLine4},
     Override,
     true},
    {9,
     {" Resp/Charger Communication Failure...",
      "     Check Options I/O switch set to 'NOT IN USE' ",
      "     (Note, no options selected for display, but still may select ",
      "      Options I/O switch to 'IN USE' if Option Modules powered",
      "      and fiber optic connections intact.) "},
     Override,
     true},
};

// Codes 7 to 9 are variants of one group: they share a single override, and code 10 clears
// whichever of them is current.
bool OptionCode(std::int16_t code) {
  return code >= 7 && code <= 9;
}

} // namespace

// Fills the window before showing it, so no old text appears. A code without an entry would change
// nothing on screen but would still be heard and recorded by Finish.
void FixitLogic::ShowMessage(int code) {
  for (const Message& m : Messages) {
    if (m.code != code) continue;
    for (int i = 0; i < kLines; ++i)
      controls_.SetLine(i, QLatin1String(m.lines[i]));
    controls_.SetButton(m.button != nullptr ? QLatin1String(m.button) : QString(),
                        m.button != nullptr);
    controls_.SetNoteVisible(m.note);
    controls_.ShowWindow();
  }
  Finish(static_cast<std::int16_t>(code));
}

// Recording the code is what silences repeats: Fixit drops a report equal to current_, so a
// lasting failure beeps once until another code or Close changes it.
void FixitLogic::Finish(std::int16_t item) {
  controls_.ErrorBeep();
  current_ = item;
}

// The flag starts false to match the title set in the FormFixit constructor, so the title is
// written only when it really changes.
void FixitLogic::UserHelpCaption(bool on) {
  if (userHelpCaption_ == on) return;
  userHelpCaption_ = on;
  controls_.SetCaption(QLatin1String(on ? kUserHelp : kHowToFix));
}

void FixitLogic::Fixit(std::int16_t item) {
  // Comes before the checks, so even a report that is then dropped raises a window already on
  // show.
  controls_.BringWindowToFront();
  if (blocked_ || item == current_) return;
  switch (item) {
  case 0:
    return;
  case 1:
    // The block holds back later reports, clearances included, until a double click on a line
    // lifts it; Close on this message ends the program.
    blocked_ = true;
    UserHelpCaption(false);
    controls_.SetMonitorEnabled(false);
    ShowMessage(1);
    return;
  case 2:
    if (linkOverridden_) return;
    UserHelpCaption(false);
    ShowMessage(2);
    return;
  case 3:
    // The override is lifted whatever message is current, so that the next loss of the link is
    // reported again.
    linkOverridden_ = false;
    if (current_ != 2) return;
    if (controls_.WindowVisible()) {
      controls_.SetLine(4, QLatin1String(kOkNow));
      // Message 2 has no button, so it must be made visible here; messages 4 and 7 to 9 already
      // have one and need only a new caption.
      controls_.SetButton(QLatin1String(Close), true);
    }
    Finish(item);
    return;
  case 4:
    // An ECG failure gives way to a link failure or an option failure that is current, and stays
    // quiet after either override.
    if (linkOverridden_ || ecgOverridden_ || current_ == 2 || OptionCode(current_)) return;
    UserHelpCaption(false);
    ShowMessage(4);
    return;
  case 5:
    ecgOverridden_ = false;
    if (current_ != 4) return;
    if (controls_.WindowVisible()) {
      controls_.SetButtonCaption(QLatin1String(Close));
      controls_.SetNoteVisible(false);
      // The last line of message 4 is blank, so the advice above stays readable.
      controls_.SetLine(4, QLatin1String(kOkNow));
    }
    Finish(item);
    return;
  case 6:
    blocked_ = true;
    // Kept so that Close can raise the interrupted report again: with 2 current, code 6 takes its
    // place and closing it calls Fixit(2).
    saved_ = current_;
    UserHelpCaption(true);
    ShowMessage(6);
    return;
  case 7:
  case 8:
  case 9:
    // A current 4 holds these back only while its window is visible. Among themselves they replace
    // each other, e.g. 8 after 7 when the reported cause changes.
    if (linkOverridden_ || optionsOverridden_ || current_ == 2 ||
        (current_ == 4 && controls_.WindowVisible()))
      return;
    UserHelpCaption(false);
    ShowMessage(item);
    return;
  case 10:
    optionsOverridden_ = false;
    if (!OptionCode(current_)) return;
    if (controls_.WindowVisible()) {
      for (int line : {1, 3, 4})
        controls_.SetLine(line, QLatin1String(Blank));
      controls_.SetLine(2, QLatin1String(kOkNow));
      controls_.SetButtonCaption(QLatin1String(Close));
      controls_.SetNoteVisible(false);
    }
    Finish(item);
    return;
  default:
    // No caller raises such a code; it is only heard.
    Finish(item);
    return;
  }
}

// current_ is left as it was, and Fixit drops every report while the block stands.
void FixitLogic::BlockFixit() {
  controls_.HideWindow();
  blocked_ = true;
}

// What Close means depends on the current code: for 4 and 7 to 9 it also sets an override that
// lasts until the clearing code arrives. After a clearance current_ is 3, 5 or 10, so the same
// button just closes and sets no override.
void FixitLogic::cmdCloseFixit_Click() {
  switch (current_) {
  case 1:
    controls_.HideWindow();
    controls_.EndProgram();
    return;
  case 4:
    ecgOverridden_ = true;
    break;
  case 6:
    // Both resets must come before Fixit(saved_): with the block on it would return at once, and
    // with current_ still 6 and nothing saved, the next code 6 would be dropped as a repeat.
    blocked_ = false;
    current_ = 0;
    controls_.HideWindow();
    Fixit(saved_);
    return;
  case 7:
  case 8:
  case 9:
    optionsOverridden_ = true;
    break;
  default:
    break;
  }
  current_ = 0;
  controls_.HideWindow();
}

// Works for the port and link failures only. current_ keeps its code, so after a link failure code
// 3 still finds 2 there, beeps and records the recovery without opening the hidden window.
void FixitLogic::LabelFixit_DblClick() {
  if (current_ != 1 && current_ != 2) return;
  // The operator goes on without the link, e.g. to the set-up screen to choose another port.
  linkOverridden_ = true;
  blocked_ = false;
  controls_.SetMonitorEnabled(true);
  controls_.HideWindow();
}

// The window has no parent, so disabling the monitor screen leaves it usable. logic_ only stores
// the reference to this object while it is being built and calls nothing through it yet.
FormFixit::FormFixit(const MonitorState& state, Sound& sound, QWidget& monitorScreen,
                     std::function<void()> endProgram)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      state_(state), sound_(sound), monitorScreen_(monitorScreen),
      endProgram_(std::move(endProgram)), logic_(*this) {
  setObjectName(ProblemHelpNames::FormFixit);
  setWindowTitle(QLatin1String(FixitLogic::kHowToFix));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());
  setAutoFillBackground(true);
  QPalette orange = palette();
  orange.setColor(QPalette::Window, ToQColor(Orange));
  setPalette(orange);

  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.75);
  for (int i = 0; i < FixitLogic::kLines; ++i) {
    QLabel* line = MakeLabel(this, IndexedName(ProblemHelpNames::LabelFixit, i), LineLeft,
                             LineTop + i * LinePitch, FormWidth - 2 * LineLeft, LineHeight);
    line->setFont(font);
    // Without its own fill a label would let the orange of the window through, and the white
    // palette would not show.
    line->setAutoFillBackground(true);
    QPalette white = line->palette();
    white.setColor(QPalette::Window, Qt::white);
    line->setPalette(white);
    OnDoubleClick(line, [this] { logic_.LabelFixit_DblClick(); });
    LabelFixit[static_cast<std::size_t>(i)] = line;
  }
  cmdCloseFixit = MakeButton(this, ProblemHelpNames::cmdCloseFixit, ButtonLeft, BottomTop,
                             ButtonWidth, BottomHeight, QLatin1String(Override));
  connect(cmdCloseFixit, &QPushButton::clicked, this, [this] { logic_.cmdCloseFixit_Click(); });
  LabelOverrideMsg = MakeLabel(
      this, ProblemHelpNames::LabelOverrideMsg, LineLeft, BottomTop, NoteWidth, BottomHeight,
      QStringLiteral(" NOTE: Message above will be replaced by IT'S OK NOW when problem "
                     "fixed.               Only click 'Override && Close' to continue "
                     "without feature working."));
  LabelOverrideMsg->setWordWrap(true);
  LabelOverrideMsg->setFrameShape(QFrame::Box);
  LabelOverrideMsg->setAutoFillBackground(true);
  QPalette yellow = LabelOverrideMsg->palette();
  yellow.setColor(QPalette::Window, ToQColor(Bgr::LightYellow));
  LabelOverrideMsg->setPalette(yellow);
  // With a buddy the label reads its doubled ampersand as one, as the button does.
  LabelOverrideMsg->setBuddy(cmdCloseFixit);
}

FormFixit::~FormFixit() = default;

// Refusing the event keeps the window up on a close request such as Alt+F4, so the logic's state
// and the screen stay in step.
void FormFixit::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void FormFixit::SetLine(int line, const QString& text) {
  LabelFixit[static_cast<std::size_t>(line)]->setText(text);
}

void FormFixit::SetCaption(const QString& caption) {
  setWindowTitle(caption);
}

// A hidden button keeps its former caption; the empty text passed for message 2 is not written.
void FormFixit::SetButton(const QString& caption, bool visible) {
  if (visible) cmdCloseFixit->setText(caption);
  cmdCloseFixit->setVisible(visible);
}

void FormFixit::SetButtonCaption(const QString& caption) {
  cmdCloseFixit->setText(caption);
}

void FormFixit::SetNoteVisible(bool visible) {
  LabelOverrideMsg->setVisible(visible);
}

void FormFixit::ShowWindow() {
  show();
}

void FormFixit::HideWindow() {
  hide();
}

bool FormFixit::WindowVisible() const {
  return isVisible();
}

void FormFixit::BringWindowToFront() {
  // A hidden window comes up in front when it is shown.
  if (isVisible()) raise();
}

void FormFixit::ErrorBeep() {
  sound_.Play(state_.session.ErrBeepFile);
}

void FormFixit::SetMonitorEnabled(bool enabled) {
  monitorScreen_.setEnabled(enabled);
}

// Calling an empty std::function would throw, so a window built without a callback does nothing
// here.
void FormFixit::EndProgram() {
  if (endProgram_) endProgram_();
}
