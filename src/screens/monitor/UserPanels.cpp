/*
 * Lets the user set up the spare pressure and respiration channels and the IBP factor in three
 * panels on the monitor screen. BuildUserPanels creates the controls, and a UserPanels object then
 * finds them by name, so it must be constructed afterwards. Opening a setup panel copies settings
 * into its controls under a flag that stops them from being stored back. Edits travel the other
 * way: an entry box calls its apply rule, which stores the value and updates the scale, limits or
 * captions that depend on it.
 */
#include "screens/monitor/UserPanels.h"

#include "base/Format.h"
#include "display/DisplayDriver.h"
#include "display/GageFactorView.h"
#include "display/ScreenHandlers.h"
#include "platform/Sound.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/Place.h"
#include "screens/launch/ChannelNames.h"
#include "screens/launch/LaunchEntries.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/Form3Names.h"
#include "screens/monitor/MonitorControls.h"
#include "session/core/MonitorCore.h"
#include "state/MonitorState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ChannelNames;
using namespace Form3Names;

using namespace LaunchEntries;

namespace {

constexpr int kPanelLeft = 600;
constexpr int kPanelTop = 600;
constexpr int kPanelGap = 120;
constexpr int kCloseWidth = 1200;
constexpr int kCloseHeight = 360;
constexpr int kTextBoxes = 4; // txtEntry(0..3); the description is the launch screen's

// These numbers index kFrames and also set the panel's place from left to right, so they must keep
// the order of that array.
constexpr int kUserBP3Frame = 0;
constexpr int kUserRespFrame = 1;
constexpr int kIBPcalFrame = 2;
constexpr QLatin1String kFrames[] = {FrameUserBP3setup, FrameUserRespSetup, FrameIBPcal};

QGroupBox* Panel(MonitorControls& form, int index, const char* title, int height) {
  QGroupBox* panel = MakeFrame(&form.Window(), kFrames[index],
                               kPanelLeft + index * (ChannelPanels::Width + kPanelGap), kPanelTop,
                               ChannelPanels::Width, height, QLatin1String(title));
  // Panels start hidden; a press on the matching picture shows them.
  panel->hide();
  return panel;
}

// The panel and every named control in it, by name, then its Close button.
void Register(MonitorControls& form, QGroupBox* panel, QLatin1String close, int closeTop) {
  // The children are registered before the Close button exists, because MakeButton registers its
  // own button.
  form.Controls().AddWithChildren(panel);
  form.MakeButton(panel, close, ChannelPanels::Width - kCloseWidth - 120, closeTop, kCloseWidth,
                  kCloseHeight, QStringLiteral("Close"));
}

} // namespace

void BuildUserPanels(MonitorControls& form) {
  using ChannelPanels::At;
  // The builders fill this struct, but it is dropped at the end; UserPanels collects the same
  // widgets again by name.
  ChannelPanels::Widgets w;
  // The Close button starts 60 below At(9) and is 360 high, so the extra 180 leaves 120 twips
  // under it.
  QGroupBox* bp3 = Panel(form, kUserBP3Frame, "User Spare (BP3) Setup", At(9) + kCloseHeight + 180);
  ChannelPanels::BuildUserBP3Panel(bp3, w);
  Register(form, bp3, cmdCloseUserSetup, At(9) + 60);

  QGroupBox* resp = Panel(form, kUserRespFrame, "User Spare Resp Setup",
                          At(ChannelPanels::RespRows) + kCloseHeight + 180);
  ChannelPanels::BuildUserRespPanel(resp, w);
  Register(form, resp, cmdCloseUrespSetup, At(ChannelPanels::RespRows) + 60);

  QGroupBox* cal = Panel(form, kIBPcalFrame, "Manual IBP Gain Calibration Factor", 1500);
  QLineEdit* factor =
      MakeBox(cal, IndexedName(numEntry, FactorBox), 120, 360, 780, ChannelPanels::Line);
  form.MakeLabel(cal, LabelIBPcal, 1020, 240, ChannelPanels::Width - 1140, 660,
                 QStringLiteral(
                     "Calibration Factor is 1.000 for standard 5.00 uV/V/mmHg IBP transducers."))
      ->setWordWrap(true);
  // This panel does not go through Register, so its box and frame are added one by one under their
  // own object names.
  form.AddControl(factor->objectName(), factor);
  form.AddControl(cal->objectName(), cal);
  form.MakeButton(cal, cmdCloseIBPcal, ChannelPanels::Width - kCloseWidth - 120, 960, kCloseWidth,
                  kCloseHeight, QStringLiteral("Close"));
}

UserPanels::UserPanels(MonitorControls& form, MonitorState& state, MonitorCore& core,
                       DialogSlots& dialogs, ScreenHandlers& handlers, Sound& sound)
    : form_(form), state_(state), handlers_(handlers), sound_(sound), core_(core),
      dialogs_(dialogs), labels_(state, core.Driver, core.Ring, sound),
      entries_([this] { ErrBeep(); }) {
  // The widget type is taken from the member to be filled, so each lookup asks for the class that
  // the member expects.
  const auto find = [&form]<class W>(W*& into, const QString& name) {
    into = form.Controls().Get<W>(name);
  };
  for (int k = 0; k < kTextBoxes; ++k)
    find(widgets_.txtEntry[static_cast<std::size_t>(k)], IndexedName(txtEntry, k));
  // The loop stops before the factor box, which has no place in widgets_; BindEntries looks it up
  // in the form.
  for (int k = 0; k < FactorBox; ++k)
    find(widgets_.numEntry[static_cast<std::size_t>(k)], IndexedName(numEntry, k));
  for (int k = 0; k < 2; ++k) {
    const auto i = static_cast<std::size_t>(k);
    find(widgets_.OptionIBP3FrontEndGain[i], IndexedName(OptionIBP3FrontEndGain, k));
    find(widgets_.OptionUserSource[i], IndexedName(OptionUserSource, k));
    find(widgets_.OptionUserFrontEndGain[i], IndexedName(OptionUserFrontEndGain, k));
  }
  find(widgets_.ComboIBP3G2, ComboIBP3G2);
  find(widgets_.ComboGainList, ComboGainList);
  find(widgets_.CheckUserHPfilt, CheckUserHPfilt);
  find(widgets_.CheckUserLED, CheckUserLED);
  find(widgets_.CheckUserX2, CheckUserX2);
  // Both calls use the pointers found above, so they have to come last.
  BindEntries();
  Connect();
}

// Destroying boxes_ deletes EntryLineEdit objects, which needs the full class that is included
// here.
UserPanels::~UserPanels() = default;

QWidget* UserPanels::Frame(QLatin1String name) const {
  return form_.Control(name);
}

void UserPanels::ErrBeep() {
  sound_.Play(state_.session.ErrBeepFile);
}

// Fills boxes_ with the number boxes first and the text boxes after them. The rest of the class
// relies on this: number box n is at n, and text box n at NumEntries + n.
void UserPanels::BindEntries() {
  const auto bind = [this](QLineEdit* edit, int length, EntryRules rules) {
    auto* limit = new EntryTypedLength(edit, length);
    boxes_.push_back(std::make_unique<EntryLineEdit>(edit, entries_, std::move(rules)));
    // The length limit exists before the entry box and is joined to it here. The pointer stays
    // good when boxes_ grows, because the vector moves only the owning pointers, not the objects.
    limit->Box = &boxes_.back()->Box();
  };
  auto* factor = qobject_cast<QLineEdit*>(form_.Control(IndexedName(numEntry, FactorBox)));
  for (int box = 0; box < NumEntries; ++box) {
    EntryRules r;
    // Only the calibration factor may hold a decimal point, and only one; the other number boxes
    // take digits alone.
    r.takes = box == FactorBox ? EntryRules::DigitOrPoint : EntryRules::Digit;
    // Backspace that starts an edit leaves DecimalTyped as it was.
    r.number = true;
    r.onePoint = box == FactorBox;
    // The box number is copied into the rule, since the loop variable is gone when the user types.
    r.apply = [this, box](const QString& typed) { return ApplyUserNumEntry(box, typed); };
    r.shown = [this, box] { return ShownNumEntry(state_, box); };
    bind(box == FactorBox ? factor : widgets_.numEntry[static_cast<std::size_t>(box)],
         NumMaxLength[static_cast<std::size_t>(box)], std::move(r));
  }
  for (int box = 0; box < kTextBoxes; ++box) {
    EntryRules r;
    r.takes = EntryRules::Printable;
    // Text boxes are numbered from 0 in their own range here, although they sit behind the number
    // boxes in boxes_.
    r.apply = [this, box](const QString& typed) { return ApplyUserTextEntry(box, typed); };
    r.shown = [this, box] { return ShownTextEntry(state_, box); };
    bind(widgets_.txtEntry[static_cast<std::size_t>(box)],
         TextMaxLength[static_cast<std::size_t>(box)], std::move(r));
  }
}

void UserPanels::Connect() {
  ChannelPanels::Connect(this, widgets_, [this](ChannelControl control, int value) {
    // While a panel is being filled its controls report changes as well; storing those would write
    // half-filled panel contents into the settings.
    if (!PanelFilling) StoreChannelControl(state_, control, value);
  });
  DisplayDriver& d = core_.Driver;
  // Gives a picture two uses: button 1 switches the time grid, and any other button opens the
  // panel that belongs to the picture.
  const auto trace = [this, &d](QLatin1String picture, std::function<void()> other) {
    form_.OnPress(picture, [&d, other = std::move(other)](int button) {
      if (button == 1)
        d.Clocks.ToggleTimeGrid();
      else
        other();
    });
  };
  trace(UserBP3Screen, [this] { ShowUserBP3Setup(); });
  trace(UserRespScreen, [this] { ShowUserRespSetup(); });
  trace(IBPscreen, [this] { ShowIBPcal(); });
  // The frame around the BP3 picture opens the setup with a plain click, without the grid switch.
  form_.OnClick(FrameUserBP3, [this] { ShowUserBP3Setup(); });

  const std::array<std::pair<QLatin1String, int>, 3> closes{{{cmdCloseUserSetup, kUserBP3Frame},
                                                             {cmdCloseUrespSetup, kUserRespFrame},
                                                             {cmdCloseIBPcal, kIBPcalFrame}}};
  // Closing only hides the panel, since edits are stored as they are applied. The index is copied
  // because the array is local.
  for (const auto& [close, frame] : closes)
    form_.OnClick(close, [this, frame = frame] { Frame(kFrames[frame])->hide(); });

  // The handlers capture this reference, which binds them to the member labels_ and not to a
  // local, so they stay valid after Connect returns.
  UserScaleLabels& l = labels_;
  form_.OnPress(LabelUserBP3Top, [&l](int b) { l.LabelUserBP3TopPress(b); });
  form_.OnPress(LabelUserBP3Bottom, [&l](int b) { l.LabelUserBP3BottomPress(b); });
  form_.OnPress(LabelUserRespTop, [&l](int b) { l.LabelUserRespTopPress(b); });
  form_.OnPress(LabelUserRespBottom, [&l](int b) { l.LabelUserRespBottomPress(b); });
}

void UserPanels::ShowUserBP3Setup() {
  const Settings& s = state_.settings;
  // Set before the first write and cleared after the last one, so that no control stores a value
  // during the filling.
  PanelFilling = true;
  {
    // The guard covers the writes to the entry boxes and ends with the inner block, before the
    // flag is cleared.
    const EntryScheme::WriteGuard editing(entries_);
    // Text boxes 0 and 1 and number boxes 0 to BP3StepBox belong to this panel.
    for (int box = 0; box < 2; ++box)
      boxes_[static_cast<std::size_t>(NumEntries + box)]->Write(ShownTextEntry(state_, box));
    for (int box = 0; box <= BP3StepBox; ++box)
      boxes_[static_cast<std::size_t>(box)]->Write(ShownNumEntry(state_, box));
    ChannelPanels::FillUserBP3Controls(widgets_, s);
  }
  PanelFilling = false;
  QWidget* frame = Frame(kFrames[kUserBP3Frame]);
  frame->show();
  // Raised as well as shown, so a second press brings an open but covered panel to the front.
  frame->raise();
}

void UserPanels::ShowUserRespSetup() {
  const Settings& s = state_.settings;
  PanelFilling = true;
  {
    const EntryScheme::WriteGuard editing(entries_);
    // The other half of the split: text boxes 2 and 3, and the number boxes after BP3StepBox up to
    // the one before FactorBox. A new box must fall into the right range or it is not filled.
    for (int box = 2; box < kTextBoxes; ++box)
      boxes_[static_cast<std::size_t>(NumEntries + box)]->Write(ShownTextEntry(state_, box));
    for (int box = BP3StepBox + 1; box < FactorBox; ++box)
      boxes_[static_cast<std::size_t>(box)]->Write(ShownNumEntry(state_, box));
    ChannelPanels::FillUserRespControls(widgets_, s);
  }
  PanelFilling = false;
  QWidget* frame = Frame(kFrames[kUserRespFrame]);
  frame->show();
  frame->raise();
}

void UserPanels::ShowIBPcal() {
  // There is one box and no option control here, so the filling flag is not needed; the box goes
  // through its own loss-of-focus step before the panel appears.
  boxes_[FactorBox]->Box().FocusLost();
  QWidget* frame = Frame(kFrames[kIBPcalFrame]);
  frame->show();
  frame->raise();
  // The gage factor view is told of the opening only if that dialog has been registered.
  if (dialogs_.GageFactor.Registered()) dialogs_.GageFactor->ShowOpLoad();
  form_.SendMonitorToBack();
}

EntryResult UserPanels::ApplyUserNumEntry(int box, const QString& typed) {
  NumOutcome out = StoreNumEntry(state_, EntryScreen::Monitor, box, typed);
  // ShowCutStep gets the outcome and the step box together, because an edit in one box can affect
  // the step shown in another. The beep tells the user when it reports a cut.
  if (ChannelPanels::ShowCutStep(state_.settings, box, out, *boxes_[BP3StepBox])) ErrBeep();
  // The value is stored by now, so the new scale or limits are worked out from it. The factor box
  // falls in neither range and triggers no recalculation here.
  if (box >= 0 && box <= BP3StepBox)
    core_.Driver.UserBP3.SetUserBP3Scale();
  else if (box > BP3StepBox && box < FactorBox)
    handlers_.ComputeUserRespLimits(true);
  return out.Box;
}

EntryResult UserPanels::ApplyUserTextEntry(int box, const QString& typed) {
  const EntryResult result = StoreTextEntry(state_, box, typed);
  // Boxes 0 and 1 belong to the BP3 channel and renew its scale display; 2 and 3 go straight to
  // the respiration captions.
  if (box == 0 || box == 1)
    core_.Driver.UserBP3.SetUserBP3Scale();
  else if (box == 2)
    form_.SetCaption(LabelUserResp, typed);
  else if (box == 3)
    form_.SetCaption(LabelUserRespUnits, typed);
  return result;
}
