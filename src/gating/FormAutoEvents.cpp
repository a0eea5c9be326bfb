/*
 * Lets the user set up automatic events and their counter, in two layers: AutoEventsLogic changes
 * the settings and the recorder's counter, and FormAutoEvents supplies the window. User input runs
 * from the widgets to the logic, which answers through the AutoEventsControls functions. The
 * current count lives in the EventRecorder, so both the recorder and this dialog change it. The
 * AEcountEditing flag marks when the count box is in use for typing. Values are loaded at the
 * first ShowInFront and again after each close, not each time the form is raised.
 */
#include "gating/FormAutoEvents.h"

#include "gating/DetectionNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"
#include "state/MonitorState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace N = AutoEventsNames;

namespace {

// The length each box is bound with; four digits reach 9999 at most, which fits std::int16_t.
constexpr int kTypedLength = 4;

// Twips of the form.
constexpr int FormWidth = 6240;
constexpr int FormHeight = 5400;
constexpr int Row = 285;

// Used for gaining as well as losing the focus, so opening and closing a context menu leaves the
// editing state as it was.
bool LeavesTheBox(const QFocusEvent& e) {
  // A context menu or another window taking the focus does not leave the box.
  return e.reason() != Qt::PopupFocusReason && e.reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

AutoEventsLogic::AutoEventsLogic(MonitorState& state, EventRecorder& events,
                                 AutoEventsControls& controls)
    : state_(state), events_(events), controls_(controls) {}

// Writing the controls runs no handler, so the message has to be started explicitly here. The
// boxes come last and read their text through Shown.
void AutoEventsLogic::Load() {
  const Settings& s = state_.settings;
  controls_.ShowCheck(AutoEventsControls::Enabled, s.AEenabled);
  controls_.ShowCheck(AutoEventsControls::Counter, s.AEctrEnabled);
  controls_.ShowCheck(AutoEventsControls::Audible, s.AEaudible);
  controls_.SelectOption(AutoEventsControls::Source, s.AEsource);
  controls_.SelectOption(AutoEventsControls::Edge, s.AEedge);
  controls_.SelectOption(AutoEventsControls::AfterEnd, s.AEafterEnd);
  // The checked boxes' actions, as if chosen now: the settings keep their values, and the
  // message shows an empty value until the next counted edge.
  if (s.AEenabled && s.AEctrEnabled) events_.StartAutoEventMsg();
  for (int box = 0; box < kBoxes; ++box)
    controls_.ShowBox(box, Shown(box));
}

// The message needs both switches. Turning either one off stops it; turning one on starts it only
// if the other is already on. With the counter off, enabling auto events only stores the setting.
void AutoEventsLogic::EnabledChecked(bool checked) {
  Settings& s = state_.settings;
  s.AEenabled = checked;
  if (!checked)
    events_.StopAutoEventMsg();
  else if (s.AEctrEnabled)
    events_.StartAutoEventMsg();
}

// Mirror image of EnabledChecked: here the other switch to test is AEenabled.
void AutoEventsLogic::CounterChecked(bool checked) {
  Settings& s = state_.settings;
  s.AEctrEnabled = checked;
  if (!checked)
    events_.StopAutoEventMsg();
  else if (s.AEenabled)
    events_.StartAutoEventMsg();
}

void AutoEventsLogic::AudibleChecked(bool checked) {
  state_.settings.AEaudible = checked;
}

void AutoEventsLogic::OptionChosen(AutoEventsControls::Options options, int k) {
  Settings& s = state_.settings;
  // The option's index is itself the stored value: for AfterEnd, 0 is "Hold", 1 is "Reset" and 2
  // is "Count On".
  const auto value = static_cast<std::int16_t>(k);
  switch (options) {
  case AutoEventsControls::Source:
    s.AEsource = value;
    break;
  case AutoEventsControls::Edge:
    s.AEedge = value;
    break;
  case AutoEventsControls::AfterEnd:
    s.AEafterEnd = value;
    break;
  }
}

QString AutoEventsLogic::Shown(int box) const {
  const Settings& s = state_.settings;
  switch (box) {
  case 0:
    return QString::number(s.AEstartCount);
  case 1:
    return QString::number(s.AEendCount);
  case kCountBox:
    // Read from the recorder and not from the settings, because counted edges move it. An unknown
    // box number gives an empty text.
    return QString::number(events_.AEcount);
  default:
    return {};
  }
}

// Works out the direction and the value that lies one step before the start. From 1 to 10 the step
// is 1 and the reset value 0; from 10 to 1 the step is -1 and the reset value 11. Adding one step
// to the reset value gives the start count. Start and end must differ, which Apply ensures.
void AutoEventsLogic::Derive() {
  Settings& s = state_.settings;
  s.AEstep = static_cast<std::int16_t>(s.AEstartCount < s.AEendCount ? 1 : -1);
  s.AEcountReset = static_cast<std::int16_t>(s.AEstartCount - s.AEstep);
  // While auto events run, a new start takes effect at the next reset.
  if (s.AEenabled) return;
  // With auto events off, the current count goes straight to the new reset value, and its box is
  // rewritten to match.
  events_.AEcount = s.AEcountReset;
  controls_.ShowBox(kCountBox, Shown(kCountBox));
}

// Checks and stores one typed value. Text that gives no 16-bit number is refused before any
// setting changes.
EntryResult AutoEventsLogic::Apply(int box, const QString& typed) {
  Settings& s = state_.settings;
  const std::optional<std::int16_t> value = TypedInt16(typed);
  if (!value) return EntryResult::Refuse();
  const std::int16_t v = *value;
  switch (box) {
  case 0:
    // Equal start and end counts would leave no direction to count in, so the entry is refused and
    // the old value stays. The end count is tested the same way.
    if (v == s.AEendCount) return EntryResult::Refuse();
    s.AEstartCount = v;
    Derive();
    return EntryResult::Accept();
  case 1:
    if (v == s.AEstartCount) return EntryResult::Refuse();
    s.AEendCount = v;
    Derive();
    return EntryResult::Accept();
  case kCountBox:
    // A typed count may lie outside the range from start to end. It releases a held counter and
    // ends the editing state, so that counted edges may update the box again.
    events_.AEcount = v;
    events_.AEcountEditing = false;
    events_.AEheld = false;
    // Reaching the end already counts as past it. Counting up to 10, a typed 10 sets the flag and
    // 9 does not; counting down to 1, a typed 1 sets it.
    events_.AEpastEnd =
        (s.AEstep == 1 && v >= s.AEendCount) || (s.AEstep == -1 && v <= s.AEendCount);
    return EntryResult::Accept();
  default:
    return EntryResult::Refuse();
  }
}

// Marks the box as in use as soon as it has the focus, before anything is typed, so an edge does
// not replace the text under the user's hands.
void AutoEventsLogic::CountFocusIn() {
  events_.AEcountEditing = true;
  controls_.ShowCountBoxFocused();
}

void AutoEventsLogic::CountFocusOut() {
  events_.AEcountEditing = false;
}

// Needed besides CountFocusIn: an accepted entry clears the flag, and if the user types again
// without leaving the box, no new focus event would set it.
void AutoEventsLogic::CountEditStarted() {
  events_.AEcountEditing = true;
}

void AutoEventsLogic::ShowCount(std::int16_t count) {
  controls_.ShowBox(kCountBox, QString::number(count));
}

// ---------------------------------------------------------------------------------------------
// The form

FormAutoEvents::FormAutoEvents(MonitorState& state, EventRecorder& events, Sound& sound,
                               std::function<void()> sendBack)
    : DetectionForm(state, sound, N::FormAutoEvents, QStringLiteral("Auto Events for Aux Input"),
                    FormWidth, FormHeight),
      events_(events), sendBack_(std::move(sendBack)), logic_(state, events, *this) {
  // Built before it is connected, so creating the controls runs no handler.
  Build();
  Connect();
}

FormAutoEvents::~FormAutoEvents() = default;

void FormAutoEvents::Build() {
  CheckAutoEventEnable = MakeCaptioned<QCheckBox>(this, N::CheckAutoEventEnable, 240, 120, 3000,
                                                  Row, QStringLiteral("Auto Events Enabled"));
  // Makes one frame with two options and stores them in the given array by index, which is also
  // the value passed to OptionChosen. Each pair has its own frame, because Qt's radio buttons
  // exclude one another among those with the same parent.
  const auto pair = [this](const QString& frameName, const char* title, int left,
                           const QString& name, const char* first, const char* second,
                           std::array<QRadioButton*, 2>& options) {
    QGroupBox* frame = MakeFrame(this, frameName, left, 480, 2880, 1020, QLatin1String(title));
    const char* captions[] = {first, second};
    for (int k = 0; k < 2; ++k)
      options[static_cast<std::size_t>(k)] = MakeCaptioned<QRadioButton>(
          frame, IndexedName(name, k), 120, 300 + k * 330, 2640, Row, QLatin1String(captions[k]));
  };
  pair(N::FrameAEsource, "Source", 120, N::OptionAEsource, "TTL Auxillary Input",
       "Fiber Optic Aux Input", OptionAEsource);
  pair(N::FrameAEedge, "Active Edge", 3120, N::OptionAEedge, "Rising", "Falling", OptionAEedge);

  QGroupBox* counter =
      MakeFrame(this, N::FrameAEctr, 120, 1620, 5880, 2880, QStringLiteral("Auto Event Counter"));
  CheckAEctrEnable = MakeCaptioned<QCheckBox>(counter, N::CheckAEctrEnable, 120, 300, 2400, Row,
                                              QStringLiteral("Counter Enabled"));
  const auto box = [this, counter](int index, const char* caption, int top) {
    MakeLabel(counter, {}, 120, top + 15, 2160, Row, QLatin1String(caption));
    QLineEdit* edit = MakeBox(counter, IndexedName(N::boxEntry, index), 2400, top, 840, 315);
    edit->setAlignment(Qt::AlignCenter);
    boxEntry[static_cast<std::size_t>(index)] = edit;
  };
  box(0, "Reset (Start) Count:", 660);
  box(1, "End (Stop) Count:", 1080);
  MakeLabel(counter, {}, 120, 1515, 2160, Row, QStringLiteral("After End Count:"));
  // In the order of the values of AEafterEnd. The third option starts at 2280 + 2 * 1080 = 4440
  // and ends at 5700, inside the frame's width of 5880.
  const char* const afterEnd[] = {"Hold", "Reset", "Count On"};
  // "Count On" is the widest and takes the end of the row.
  for (int k = 0; k < 3; ++k)
    OptionAEctr[static_cast<std::size_t>(k)] =
        MakeCaptioned<QRadioButton>(counter, IndexedName(N::OptionAEctr, k), 2280 + k * 1080, 1500,
                                    k == 2 ? 1260 : 1020, Row, QLatin1String(afterEnd[k]));
  CheckAEaudible = MakeCaptioned<QCheckBox>(counter, N::CheckAEaudible, 120, 1920, 4800, Row,
                                            QStringLiteral("Sound Audible Alert at End Count"));
  box(2, "Current Count:", 2340);
  QLabel* keys = MakeLabel(this, N::LabelAEkeys, 120, 4620, 5880, 600,
                           QStringLiteral("Key ENTER to apply new value.            Key ESC "
                                          "(escape) to cancel entry and restore previous value."));
  keys->setWordWrap(true);

  // The boxes share one set of rules and differ only by the number captured. Only the count box
  // also reports the start of an edit, since it is the one that counted edges rewrite.
  for (int b = 0; b < AutoEventsLogic::kBoxes; ++b) {
    EntryRules r;
    r.takes = EntryRules::Digit;
    r.apply = [this, b](const QString& typed) { return logic_.Apply(b, typed); };
    r.shown = [this, b] { return logic_.Shown(b); };
    if (b == AutoEventsLogic::kCountBox)
      r.onEditStart = [this](EntryStart) { logic_.CountEditStarted(); };
    boxes_.Bind(boxEntry[static_cast<std::size_t>(b)], kTypedLength, std::move(r));
  }
  // Only the count box is watched for focus changes, to keep AEcountEditing in step.
  boxEntry[AutoEventsLogic::kCountBox]->installEventFilter(this);
}

void FormAutoEvents::Connect() {
  OnToggled(CheckAutoEventEnable, [this](bool on) { logic_.EnabledChecked(on); });
  OnToggled(CheckAEctrEnable, [this](bool on) { logic_.CounterChecked(on); });
  OnToggled(CheckAEaudible, [this](bool on) { logic_.AudibleChecked(on); });
  for (int k = 0; k < 2; ++k) {
    OnChosen(OptionAEsource[static_cast<std::size_t>(k)],
             [this, k] { logic_.OptionChosen(Source, k); });
    OnChosen(OptionAEedge[static_cast<std::size_t>(k)],
             [this, k] { logic_.OptionChosen(Edge, k); });
  }
  for (int k = 0; k < 3; ++k)
    OnChosen(OptionAEctr[static_cast<std::size_t>(k)],
             [this, k] { logic_.OptionChosen(AfterEnd, k); });
}

bool FormAutoEvents::eventFilter(QObject* watched, QEvent* event) {
  // The event type is tested before the cast, so only focus events are treated as QFocusEvent. The
  // event is never consumed here; it goes on to the base class.
  if (watched == boxEntry[AutoEventsLogic::kCountBox]) {
    if (event->type() == QEvent::FocusIn && LeavesTheBox(*static_cast<QFocusEvent*>(event)))
      logic_.CountFocusIn();
    if (event->type() == QEvent::FocusOut && LeavesTheBox(*static_cast<QFocusEvent*>(event)))
      logic_.CountFocusOut();
  }
  return DetectionForm::eventFilter(watched, event);
}

bool FormAutoEvents::Visible() const {
  return isVisible();
}

void FormAutoEvents::ShowCount(std::int16_t count) {
  logic_.ShowCount(count);
}

// Loads only if the form was not loaded since its last close, so a form that was merely hidden
// comes back with its controls as they were. Old edits are dropped before the values are written,
// and the form is shown only when filled. A form already visible is just brought to the front.
void FormAutoEvents::ShowInFront() {
  if (!isVisible()) {
    if (!loaded_) {
      ForgetEdits(AutoEventsLogic::kBoxes);
      logic_.Load();
      loaded_ = true;
    }
    show();
  }
  raise();
  activateWindow();
  // The callback may be empty, and calling an empty std::function would throw.
  if (sendBack_) sendBack_();
}

void FormAutoEvents::closeEvent(QCloseEvent* event) {
  event->accept();
  // A form that was never loaded, or is already closed, has no state to undo.
  if (!loaded_) return;
  loaded_ = false;
  // The count box is gone with the dialog.
  events_.AEcountEditing = false;
  state_.session.MainToBack = true;
}

void FormAutoEvents::ShowCheck(Check check, bool checked) {
  QCheckBox* box = check == Enabled   ? CheckAutoEventEnable
                   : check == Counter ? CheckAEctrEnable
                                      : CheckAEaudible;
  // Writing surrounds the change so that the toggled handler does not run; a value being shown
  // must not come back as a user's choice.
  Writing([&] { box->setChecked(checked); });
}

// An index outside the group is ignored and leaves the selection as it is, so an odd stored
// setting cannot reach past the array.
void FormAutoEvents::SelectOption(Options options, int k) {
  Writing([&] {
    if (options == AfterEnd) {
      if (k >= 0 && k < 3) OptionAEctr[static_cast<std::size_t>(k)]->setChecked(true);
      return;
    }
    auto& pair = options == Source ? OptionAEsource : OptionAEedge;
    if (k >= 0 && k < 2) pair[static_cast<std::size_t>(k)]->setChecked(true);
  });
}

void FormAutoEvents::ShowBox(int box, const QString& text) {
  boxes_.Write(box, text);
}

// Changes only the look of the box; its text stays as it is.
void FormAutoEvents::ShowCountBoxFocused() {
  boxes_[AutoEventsLogic::kCountBox].SetLook(EntryLook::Editing);
}
