/*
 * Edits the AutoTrack settings and rebuilds the respiration gate commands after each change. Radio
 * buttons, check boxes and the two percentage boxes write straight into state_.settings, and
 * SendRespGateTiming then runs on the stored values, so storing has to come first. ShowAutoTrack
 * goes the other way, from settings to controls, and passes through the same handlers whenever a
 * control really changes. The constructor must have built and connected everything before that,
 * and AutoTrackWindow puts off the construction until the dialog is wanted.
 */
#include "gating/FormAutoTrack.h"

#include "base/Format.h"
#include "gating/GateModel.h"
#include "gating/GatingNames.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/EntryLineEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace Gating {

namespace {

// Twips of the form.
constexpr int kFormWidth = 4680;
constexpr int kFormHeight = 3480;
constexpr int kRow = 285;
constexpr int kFrameWidth = 2160;

const char* const kOptionCaptions[] = {"None", "Zilra (tm)", "Mavo (tm)", "User Resp"};
const char* const kDesignText[] = {"10", "50"};

// A stored percentage as the idle box shows it after an edit: a plain number.
QString PlainNumber(float value) {
  // Seven significant digits hide the noise of widening a float to double: 12.3f widens to about
  // 12.3000002, and 'g' with 7 prints 12.3.
  return QString::number(static_cast<double>(value), 'g', 7);
}

// Digits with at most one point and at least one digit.
bool IsNumber(const QString& text) {
  // Accepts "12", "12.", "12.5" and ".5"; refuses an empty text, a lone ".", and a sign or
  // exponent. The expression is static, so it is built once.
  static const QRegularExpression number(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
  return number.match(text).hasMatch();
}

} // namespace

// Builds the controls, then attaches the entry rules, and connects the handlers last. The beep
// callback looks up ErrBeepFile when it runs, so a later change of the session's file is heard.
FormAutoTrack::FormAutoTrack(MonitorState& state, Sound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), sound_(sound),
      entries_([this] { sound_.Play(state_.session.ErrBeepFile); }) {
  namespace N = GatingNames;
  setObjectName(N::FormAutoTrack);
  setWindowTitle(QStringLiteral("Respiration Gating Autotrack"));
  PlaceTwips(this, 0, 0, kFormWidth, kFormHeight);
  setFixedSize(size());

  QGroupBox* source = MakeFrame(this, N::FrameAutoTrackSource, 120, 120, kFormWidth - 240, 1020,
                                QStringLiteral("AutoTrack Applies To"));
  // Two columns by two rows: i = 3 lands at left 2280, top 660. The index is also the value stored
  // in AutoTrackSource, so reordering the captions would change the meaning of stored settings.
  for (int i = 0; i < 4; ++i)
    OptionAutoTrack[i] = MakeCaptioned<QRadioButton>(source, IndexedName(N::OptionAutoTrack, i),
                                                     180 + (i % 2) * 2100, 300 + (i / 2) * 360,
                                                     1980, kRow, QLatin1String(kOptionCaptions[i]));
  // No handler is connected yet, so this default does not overwrite the stored source.
  OptionAutoTrack[0]->setChecked(true);

  const QLatin1String frames[] = {N::FrameAutoTrackDlyB, N::FrameAutoTrackMaxW};
  const char* const titles[] = {"AutoTrack Begin Delay", "AutoTrack Max Width"};
  const QLatin1String checks[] = {N::ckAutoTrackDlyB, N::ckAutoTrackMaxW};
  std::array<QCheckBox*, kBoxes> enables{};
  for (int b = 0; b < kBoxes; ++b) {
    // The second frame starts at 120 + 2280 = 2400 and ends at 4560, which leaves the same 120
    // margin on the right as on the left.
    QGroupBox* frame = MakeFrame(this, frames[b], 120 + b * (kFrameWidth + 120), 1260, kFrameWidth,
                                 1140, QLatin1String(titles[b]));
    enables[b] =
        MakeCaptioned<QCheckBox>(frame, checks[b], 180, 300, 1500, kRow, QStringLiteral("Enabled"));
    // The box a little narrower than the check box above, so that the unit fits beside it.
    boxEntry[b] = MakeBox(frame, IndexedName(N::boxEntry, b), 180, 690, 600, kRow + 30,
                          QLatin1String(kDesignText[b]));
    boxEntry[b]->setAlignment(Qt::AlignCenter);
    MakeLabel(frame, {}, 810, 720, 1290, kRow, QStringLiteral("% Resp Period"));
  }
  ckAutoTrackDlyB = enables[0];
  ckAutoTrackMaxW = enables[1];
  MakeLabel(this, {}, 120, 2520, kFormWidth - 240, 2 * kRow + 60,
            QStringLiteral(
                "Use ENTER key to apply new value.     Use ESC (escape) key to cancel an entry."))
      ->setWordWrap(true);

  // Box index b selects the percentage through Percent: 0 is the begin delay, anything else the
  // maximum width. The lambdas copy b, because they run long after the loop has ended.
  for (int b = 0; b < kBoxes; ++b) {
    EntryRules r;
    r.takes = EntryRules::DigitOrPoint;
    r.apply = [this, b](const QString& typed) { return ApplyAutoTrackEntry(b, typed); };
    r.shown = [this, b] { return PlainNumber(Percent(b)); };
    auto* limit = new EntryTypedLength(boxEntry[b], kMaxTyped);
    edits_[b] = std::make_unique<EntryLineEdit>(boxEntry[b], entries_, std::move(r));
    // The length limit is created before the entry edit exists, so it receives the pointer to that
    // edit's box only here.
    limit->Box = &edits_[b]->Box();
  }

  // The handlers run for every change of a control, the fill's included.
  for (int i = 0; i < 4; ++i)
    connect(OptionAutoTrack[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of choice toggles two buttons, the old one off and the new one on. Only the one
      // going on stores its index, so the commands are rebuilt once.
      if (!on) return;
      state_.settings.AutoTrackSource = static_cast<std::int16_t>(i);
      SendRespGateTiming();
    });
  connect(ckAutoTrackDlyB, &QCheckBox::toggled, this, [this](bool on) {
    state_.settings.AutoTrackDlyBon = on;
    SendRespGateTiming();
  });
  connect(ckAutoTrackMaxW, &QCheckBox::toggled, this, [this](bool on) {
    state_.settings.AutoTrackMaxWon = on;
    SendRespGateTiming();
  });
}

// Defined here because the header only forward-declares EntryLineEdit, and destroying the
// unique_ptr members needs the complete type.
FormAutoTrack::~FormAutoTrack() = default;

// Returns a reference into the live settings, so the same function serves reading for display and
// storing an entry.
float& FormAutoTrack::Percent(int box) {
  return box == 0 ? state_.settings.AutoTrackDlyBpct : state_.settings.AutoTrackMaxWpct;
}

void FormAutoTrack::SendRespGateTiming() {
  Rebuild(state_, kRespGateCommands);
}

EntryResult FormAutoTrack::ApplyAutoTrackEntry(int box, const QString& typed) {
  // No range: the encoders' clamp keeps every sent field whole. A text that is no number
  // cannot be stored.
  if (!IsNumber(typed)) return EntryResult::Refuse();
  // Stored before the rebuild, which works from state_. A refused text returns earlier and leaves
  // both the setting and the commands as they were.
  Percent(box) = typed.toFloat();
  SendRespGateTiming();
  return EntryResult::Accept();
}

// Here s refers to the live settings, so a handler that runs during the fill writes back the value
// just read and rebuilds the commands. A control that already shows the stored value emits
// nothing.
void FormAutoTrack::ShowAutoTrack() {
  const Settings& s = state_.settings;
  const int source = s.AutoTrackSource;
  // A stored source outside 0 to 3 would index past the array; in that case the previous choice
  // stays selected.
  if (source >= 0 && source < 4) OptionAutoTrack[source]->setChecked(true);
  ckAutoTrackDlyB->setChecked(s.AutoTrackDlyBon);
  ckAutoTrackMaxW->setChecked(s.AutoTrackMaxWon);
  // An edit in progress ends: both boxes idle on the window background, the editing flag
  // clear, then the stored percentages written.
  for (int b = 0; b < kBoxes; ++b)
    edits_[b]->Box().FocusLost();
  for (int b = 0; b < kBoxes; ++b)
    edits_[b]->Write(FormatPicture(Percent(b), "#0.0"));
  show();
  raise();
  activateWindow();
}

// The factory captures state and sound by reference and runs only when the dialog is first needed,
// so both objects must outlive this window.
AutoTrackWindow::AutoTrackWindow(MonitorState& state, Sound& sound)
    : LazyDialog([&state, &sound] { return std::make_unique<FormAutoTrack>(state, sound); },
                 state.session.MainToBack) {}

} // namespace Gating
