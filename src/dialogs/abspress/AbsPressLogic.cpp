#include "dialogs/abspress/AbsPressLogic.h"

#include "base/Format.h"
#include "link/ModuleCommands.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

namespace {

// The step that ends the calibration: seven ticks after Send.
constexpr int kEndStep = 8;

QString Tenths(int v) {
  return FormatPicture(v / 10.0, "##0.0");
}

} // namespace

AbsPressLogic::AbsPressLogic(MonitorState& state, AbsPressControls& controls, Timer& tmrAPCal,
                             std::function<void()> beep)
    : state_(state), controls_(controls), timer_(tmrAPCal), scheme_(std::move(beep)) {
  timer_.SetInterval(kTickMs);
  timer_.SetEnabled(false);
  timer_.SetHandler([this] { Tick(); });
}

EntryRules AbsPressLogic::Rules() {
  EntryRules r;
  r.takes = &EntryRules::DigitOrPoint;
  r.apply = [this](const QString& typed) { return Accept(typed); };
  r.onEditStart = [this](EntryStart how) { EditStarted(how); };
  // Every restore of the box (Esc, leaving it, the fill) shows Send again.
  r.shown = [this] {
    controls_.SetSendVisible(true);
    return EnteredText();
  };
  return r;
}

QString AbsPressLogic::EnteredText() const {
  return Tenths(entered_);
}

void AbsPressLogic::Load() {
  timer_.SetEnabled(false);
  state_.settings.AbsPressCal = 0;
  ModuleCommands::EncodeAbsPressCal(state_);
}

void AbsPressLogic::InitFormAbsPress() {
  entered_ = static_cast<std::int16_t>(state_.settings.AbsPress);
  Restore();
  const int reading = state_.slow.SlowValue[41];
  controls_.SetReading(reading < 0 ? QStringLiteral("----") : Tenths(reading));
}

void AbsPressLogic::Restore() {
  if (box_ != nullptr) box_->FocusLost();
}

EntryResult AbsPressLogic::Accept(const QString& typed) {
  const std::int32_t v = RoundHalfEven(LeadingNumber(typed) * 10);
  const QString shown = Tenths(v);
  if (v < kLowest || v > kHighest) {
    // Refused: the rounded value stays in the box, in red; the entered value is kept.
    controls_.WriteEntry(shown);
    controls_.SetSendVisible(false);
    return EntryResult::Refuse();
  }
  entered_ = static_cast<std::int16_t>(v);
  // A valid module reading keeps its place; the entry stands in only without one.
  if (!state_.settings.AbsPressValid) state_.settings.AbsPress = v;
  controls_.SetSendVisible(true);
  return EntryResult::Rewrite(shown);
}

// A change that no key started (a paste) stops a calibration and hides Send until Enter.
void AbsPressLogic::EditStarted(EntryStart how) {
  if (how != EntryStart::Change) return;
  if (step_ != 0) EndCalibration();
  controls_.SetSendVisible(false);
}

void AbsPressLogic::SendClick() {
  state_.settings.AbsPressCal = entered_;
  ModuleCommands::EncodeAbsPressCal(state_);
  controls_.SetSendVisible(false);
  timer_.SetEnabled(true);
  step_ = 1;
  controls_.ShowProgress(true, 0);
}

void AbsPressLogic::Tick() {
  if (step_ == 0) return;
  ++step_;
  if (step_ < kEndStep)
    controls_.ShowProgress(true, step_ - 1);
  else
    EndCalibration();
}

void AbsPressLogic::EndCalibration() {
  timer_.SetEnabled(false);
  state_.settings.AbsPressCal = 0;
  ModuleCommands::EncodeAbsPressCal(state_);
  step_ = 0;
  controls_.ShowProgress(false, 0);
  controls_.SetSendVisible(true);
}

void AbsPressLogic::Unload() {
  if (step_ != 0) EndCalibration();
  if (box_ != nullptr) box_->Write(QString());
  timer_.SetEnabled(false);
  state_.settings.AbsPressCal = 0;
  ModuleCommands::EncodeAbsPressCal(state_);
  state_.session.MainToBack = true;
}
