/*
 * Turns edits and clicks in the pulse-oximeter dialog into settings and then has ModuleCommands
 * rebuild the command from them, so a setting must be stored before its Encode call. A threshold
 * passes from GateChanged, which marks its box, through GateSend to SendBox, which checks and
 * stores it; ShowSettings puts the stored values back and drops the marks. ShowIt sets POXTestMode
 * and Close clears it; while it is on, RespGatedClick stores its setting but leaves the control
 * word to PoxMonitor.
 */
#include "dialogs/pox/PoxTestLogic.h"

#include "base/Format.h"
#include "dialogs/pox/PoxControls.h"
#include "dialogs/pox/PoxEntry.h"
#include "dialogs/pox/PoxMonitor.h"
#include "link/ModuleCommands.h"
#include "platform/Sound.h"
#include "state/MonitorState.h"

#include <cmath>

namespace {

// Both boxes take whole numbers from 0 to top inclusive; either top fits the 16-bit setting that
// SendBox casts to.
struct GateBox {
  const char* pattern;
  std::int32_t top;
};
// Box 0 for modules of revision 40 or more, box 1 for older ones.
constexpr GateBox kGateBoxes[2] = {{"####0", 16000}, {"##0", 255}};

const char* const kSnapCaptions[3] = {"Snapping IR", "Snapping Red", "Snap'n Ptrs"};

} // namespace

PoxTestLogic::PoxTestLogic(MonitorState& state, PoxControls& controls, PoxMonitor& monitor,
                           Sound& sound, const bool& testViewEnabled)
    : state_(state), controls_(controls), monitor_(monitor), sound_(sound),
      testViewEnabled_(testViewEnabled) {}

void PoxTestLogic::Load() {
  const Settings& s = state_.settings;
  // The modulo keeps a stored mode above 2 inside the three captions, e.g. 4 shows "Snapping Red";
  // the setting itself is left as it was.
  controls_.SetMonCaption(kSnapKind, QLatin1String(kSnapCaptions[s.POXSnapMode % 3]));
  controls_.SetMonCaption(kGains, s.POXManualGains ? QStringLiteral("Manual Gains")
                                                   : QStringLiteral("Gains Servoed"));
  controls_.SetMonCaption(kSimulator, s.POXSimOn ? QStringLiteral("Simulator is ON")
                                                 : QStringLiteral("Simulator is Off"));
  ShowSettings();
}

void PoxTestLogic::ShowIt() {
  Settings& s = state_.settings;
  const bool test = testViewEnabled_;
  if (test)
    controls_.Face(QLatin1String(PoxFace::TestCaption), PoxFace::TestHeight, PoxFace::TestWidth);
  else
    controls_.Face(QLatin1String(PoxFace::ControlsCaption), PoxFace::ControlsHeight,
                   PoxFace::ControlsWidth);
  s.POXTestMode = test;
  const bool scale = s.POXScaleAvailable;
  controls_.PlaceGateBox(0, scale, kShownLeft);
  // Box 0 has one position, box 1 has two: 900 when it is the one shown, 2310 while box 0 stands
  // there.
  controls_.PlaceGateBox(1, !scale, scale ? kHiddenLeft : kShownLeft);
  monitor_.ShowAddresses();
  ShowSettings();
  monitor_.Restart();
  controls_.ShowForm();
}

void PoxTestLogic::ShowSettings() {
  const Settings& s = state_.settings;
  // Without the flag these writes could come back through GateChanged as edits and turn the boxes
  // yellow.
  filling_ = true;
  controls_.SetBoxText(PoxBox::Gate, 0, QString::number(s.POXGateThreshold));
  controls_.SetBoxText(PoxBox::Gate, 1, QString::number(s.POXGateThresholdByte));
  filling_ = false;
  for (int i = 0; i < 2; ++i) {
    controls_.SetGateBoxBack(i, kWhite);
    edited_[static_cast<size_t>(i)] = false;
    refused_[static_cast<size_t>(i)] = false;
  }
  controls_.ShowGateButtons(false);
}

void PoxTestLogic::GateChanged(int index) {
  if (filling_ || index < 0 || index > 1) return;
  controls_.SetGateBoxBack(index, kEdited);
  edited_[static_cast<size_t>(index)] = true;
  controls_.ShowGateButtons(true);
}

void PoxTestLogic::GateSend() {
  // Only boxes edited since the last Send are tried. A refused box keeps its refused_ mark until a
  // new entry is accepted or ShowSettings runs, so a second Send without a change leaves the
  // buttons up.
  for (int i = 0; i < 2; ++i)
    if (edited_[static_cast<size_t>(i)]) refused_[static_cast<size_t>(i)] = !SendBox(i);
  // A red box keeps Send and Cancel.
  controls_.ShowGateButtons(refused_[0] || refused_[1]);
}

bool PoxTestLogic::SendBox(int index) {
  Settings& s = state_.settings;
  const GateBox& box = kGateBoxes[index];
  edited_[static_cast<size_t>(index)] = false;
  const std::optional<double> read = PoxEntry::Typed(controls_.BoxText(PoxBox::Gate, index));
  // Rounding comes before the range check, and in the default rounding mode halves go to the even
  // neighbour: in box 1, 255.4 becomes 255 and is taken, 255.5 becomes 256 and is refused.
  const double typed = read ? std::nearbyint(*read) : 0;
  // A number too long to read stays as typed, on red.
  if (read) {
    filling_ = true;
    controls_.SetBoxText(PoxBox::Gate, index, FormatPicture(typed, box.pattern));
    filling_ = false;
  }
  if (!read || typed < 0 || typed > box.top) {
    controls_.SetGateBoxBack(index, kRefused);
    Beep();
    return false;
  }
  controls_.SetGateBoxBack(index, kWhite);
  // The larger threshold has a command of its own; the byte one goes out with the setup command,
  // which the module switches rebuild too.
  if (index == 0) {
    s.POXGateThreshold = static_cast<std::int16_t>(typed);
    ModuleCommands::EncodePoxGateThreshold(state_);
  } else {
    s.POXGateThresholdByte = static_cast<std::int16_t>(typed);
    ModuleCommands::EncodePoxSetup(state_);
  }
  return true;
}

void PoxTestLogic::GateCancel() {
  ShowSettings();
}

void PoxTestLogic::RespGatedClick(bool checked) {
  Settings& s = state_.settings;
  s.CheckPOXrespGated = checked;
  // The test menu's memory monitor owns 0xE1; the box counts from its next rebuild outside.
  if (!s.POXTestMode) ModuleCommands::EncodePoxControl(state_);
}

void PoxTestLogic::SwitchClick(int index) {
  Settings& s = state_.settings;
  switch (index) {
  case kSnapKind:
    // Steps through 0, 1, 2 and back: from 2, (2 + 1) % 3 is 0.
    s.POXSnapMode = static_cast<std::int16_t>((s.POXSnapMode + 1) % 3);
    controls_.SetMonCaption(kSnapKind, QLatin1String(kSnapCaptions[s.POXSnapMode]));
    break;
  case kGains:
    s.POXManualGains = !s.POXManualGains;
    controls_.SetMonCaption(kGains, s.POXManualGains ? QStringLiteral("Manual Gains")
                                                     : QStringLiteral("Gains Servoed"));
    break;
  case kSimulator:
    s.POXSimOn = !s.POXSimOn;
    controls_.SetMonCaption(kSimulator, s.POXSimOn ? QStringLiteral("Simulator is ON")
                                                   : QStringLiteral("Simulator is Off"));
    break;
  default:
    return;
  }
  ModuleCommands::EncodePoxSetup(state_);
}

void PoxTestLogic::Close() {
  Settings& s = state_.settings;
  controls_.SetMonCaption(PoxMonitor::kSnap, QStringLiteral("Snap A/D Data"));
  // Cleared ahead of EncodePoxSetup, so that the setup is rebuilt with the snap already off.
  s.POXSnapOn = false;
  ModuleCommands::EncodePoxSetup(state_);
  monitor_.DropSnap();
  controls_.HideForm();
  s.POXTestMode = false;
  // The memory monitor's last word (perhaps a deposit) must not stay in 0xE1.
  ModuleCommands::EncodePoxControl(state_);
}

void PoxTestLogic::Beep() {
  sound_.Play(state_.session.ErrBeepFile);
}
