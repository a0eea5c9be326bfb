/*
 * Turns clicks, mouse presses and keys on the monitor screen into dialogs, display freezes,
 * prints, exports and NIBP commands. A handler that needs a dialog asks Have for its slot first
 * and gives up with a beep when it is empty; otherwise it opens the dialog and then sends the
 * monitor screen behind it. NIBP input changes the shared settings first and then has
 * EncodeNibpControl work from the state. IsSimple chooses the gating layout for both the gating
 * button and the Zilra window.
 */
#include "screens/monitor/MonitorButtons.h"

#include "base/Format.h"
#include "display/ScreenHandlers.h"
#include "link/ModuleCommands.h"
#include "platform/Sound.h"
#include "screens/monitor/DisplayFreeze.h"
#include "screens/monitor/Form3Names.h"
#include "screens/monitor/GatingChoice.h"
#include "session/core/MonitorCore.h"
#include "state/MonitorState.h"

#include <algorithm>

using namespace Form3Names;

namespace {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;

const QString kNibpBox = boxNIBPtmr;

} // namespace

MonitorButtons::MonitorButtons(MonitorState& state, MonitorCore& core, DialogSlots& dialogs,
                               ScreenControls& controls, ButtonScreen& screen, Sound& sound)
    : state_(state), core_(core), dialogs_(dialogs), controls_(controls), screen_(screen),
      sound_(sound) {}

// A name that is not listed falls through to true, so a new button that depends on a dialog needs
// its own line here.
bool MonitorButtons::DialogAvailable(const QString& button) const {
  const DialogSlots& d = dialogs_;
  if (button == cmdCharger) return d.Charger.Registered();
  if (button == cmdSysInfo) return d.SysInfo.Registered();
  if (button == cmdColors) return d.Colors.Registered();
  if (button == cmdBrkOut) return d.BrkOut.Registered();
  if (button == cmdAlarms) return d.Alarms.Registered();
  // Both dialogs are required because the choice between them is made only at the click, from the
  // settings then in force.
  if (button == cmdGating) return d.SimpleGate.Registered() && d.AdvancedGate.Registered();
  // The heater button opens the water-bed panel while that system runs, else the heater.
  if (button == CmdHeat) return d.Heater.Registered() || d.Vrd.Registered();
  if (button == CmdExport) return d.Export.Registered();
  return true;
}

// The fold joins the slots with &&, so one empty slot among several gives a single beep and false.
// Callers must return on false before they reach through a slot.
template <typename... Slots> bool MonitorButtons::Have(const Slots&... receivers) {
  if ((receivers.Registered() && ...)) return true;
  Beep();
  return false;
}

void MonitorButtons::Beep() {
  sound_.Play(state_.session.ErrBeepFile);
}

// ---------------------------------------------------------------------------------------------
// The dialog buttons

void MonitorButtons::cmdChargerClick() {
  screen_.FocusDummy();
  auto& charger = dialogs_.Charger;
  if (!Have(charger)) return;
  charger->InitChargerForm();
  screen_.SendMonitorToBack();
}

void MonitorButtons::cmdSysInfoClick() {
  screen_.FocusDummy();
  auto& sysInfo = dialogs_.SysInfo;
  if (!Have(sysInfo)) return;
  sysInfo->ShowSysInfo();
  sysInfo->BringToFront();
  screen_.SendMonitorToBack();
}

void MonitorButtons::cmdColorsClick() {
  screen_.FocusDummy();
  auto& colors = dialogs_.Colors;
  if (!Have(colors)) return;
  colors->Show();
  colors->BringToFront();
  screen_.SendMonitorToBack();
}

// FillForm runs on every click, even while the dialog is already open; the gating button, by
// contrast, skips its fill in that case.
template <typename Dialog> void MonitorButtons::FillAndShow(const ReceiverSlot<Dialog>& dialog) {
  screen_.FocusDummy();
  if (!Have(dialog)) return;
  dialog->FillForm();
  dialog->BringToFront();
  dialog->Show();
  screen_.SendMonitorToBack();
}

void MonitorButtons::cmdBrkOutClick() {
  FillAndShow(dialogs_.BrkOut);
}

void MonitorButtons::cmdAlarmsClick() {
  FillAndShow(dialogs_.Alarms);
}

void MonitorButtons::cmdGatingClick() {
  screen_.FocusDummy();
  DialogSlots& d = dialogs_;
  if (!Have(d.SimpleGate, d.AdvancedGate)) return;
  // A gating dialog already open keeps what the operator has typed into it. Without the ECG
  // window dialog its layout call beeps and the gating dialog opens all the same.
  if (!d.SimpleGate->Visible() && !d.AdvancedGate->Visible()) {
    // Decided once, so that the ECG window's layout and the gating dialog opened below belong to
    // the same case.
    const bool simple = IsSimple(state_.settings);
    if (Have(d.Ewin)) {
      if (simple)
        d.Ewin->EWinZilraSimple();
      else
        d.Ewin->EWinZilraAdvanced();
    }
    GateSetupDialog& gate = simple ? *d.SimpleGate : *d.AdvancedGate;
    gate.Form_Fill();
    gate.Show();
  }
  screen_.SendMonitorToBack();
}

void MonitorButtons::CmdHeatClick() {
  screen_.FocusDummy();
  DialogSlots& d = dialogs_;
  // The running system decides here, not the registered dialogs: with the water bed active and no
  // Vrd dialog the click beeps, even when the heater dialog is registered and the button is
  // therefore enabled.
  if (core_.Link.Services.WaterBed->WaterBedActive()) {
    if (!Have(d.Vrd)) return;
    if (!d.Vrd->Visible()) d.Vrd->Show();
    d.Vrd->BringToFront();
  } else {
    if (!Have(d.Heater)) return;
    // The form is initialised only while hidden, so a click with the heater dialog already open
    // just brings it to the front.
    if (!d.Heater->Visible()) d.Heater->InitHeatForm();
    d.Heater->BringToFront();
  }
  screen_.SendMonitorToBack();
}

void MonitorButtons::NibpLabelClick() {
  auto& nibp = dialogs_.Nibp;
  if (!Have(nibp)) return;
  nibp->FSNinit();
  nibp->BringToFront();
  screen_.SendMonitorToBack();
}

// ---------------------------------------------------------------------------------------------
// The trace windows

void MonitorButtons::ECGscreenPress(int button) {
  // The button arrives as a bit value and bit 0 is the left one: 1 & 1 is 1 and toggles the grid,
  // while right (2) and middle (4) give 0 and go on to the dialog.
  if ((button & 1) != 0) {
    core_.Driver.Clocks.ToggleTimeGrid();
    return;
  }
  ShowRdetect();
}

void MonitorButtons::ECG2screenClick() {
  ShowRdetect();
}

void MonitorButtons::ShowRdetect() {
  auto& rdetect = dialogs_.Rdetect;
  if (!Have(rdetect)) return;
  rdetect->Show();
  rdetect->BringToFront();
  screen_.SendMonitorToBack();
}

void MonitorButtons::CapnoScreenPress(int button) {
  if ((button & 1) != 0) {
    core_.Driver.Clocks.ToggleTimeGrid();
    return;
  }
  auto& absPress = dialogs_.AbsPress;
  if (!Have(absPress)) return;
  absPress->InitFormAbsPress();
  absPress->Show();
  absPress->BringToFront();
  screen_.SendMonitorToBack();
}

void MonitorButtons::ZilraScreenPress(int button) {
  if ((button & 1) != 0) {
    core_.Driver.Clocks.ToggleTimeGrid();
    return;
  }
  auto& ewin = dialogs_.Ewin;
  if (!Have(ewin)) return;
  // The layout is chosen again at each press, even with the window already open, so it follows
  // gate settings changed in the meantime.
  if (IsSimple(state_.settings))
    ewin->EWinZilraSimple();
  else
    ewin->EWinZilraAdvanced();
  ewin->Show();
  screen_.SendMonitorToBack();
}

// ---------------------------------------------------------------------------------------------
// Print, freeze, export

void MonitorButtons::CmdPrintClick() {
  screen_.FocusDummy();
  // With the print switch off the click ends silently; the beep is kept for a print that failed.
  if (!screen_.SnapPrintOn()) return;
  if (!screen_.PrintScreen()) Beep();
}

void MonitorButtons::cmdFreezeClick() {
  screen_.FocusDummy();
  ToggleFreeze(state_, core_.Link, controls_);
}

void MonitorButtons::CmdExportClick() {
  screen_.FocusDummy();
  auto& exporter = dialogs_.Export;
  if (!Have(exporter)) return;
  // A reference into the state, so the line count below sees the DisplayFrozen flag as it stands
  // after FreezeDisplay, not as it was at the click.
  SessionValues& session = state_.session;
  // A running replay stops where it is, so that the export reaches that far.
  if (session.MonitorRunning && !session.DisplayFrozen)
    FreezeDisplay(state_, core_.Link, controls_);
  // A sweep replay leaves the read index one past the ring's end.
  const std::int32_t lines = session.DisplayFrozen
                                 ? std::min(core_.Ring.SnapshotReadIndex, kExportAllLines)
                                 : kExportAllLines;
  // Frozen at read index 1200 the count is 1200; at 40000 it is cut to 32767, which is also the
  // count when the display is not frozen.
  exporter->SetBoxExport(1, QStringLiteral("0"));
  exporter->SetBoxExport(0, QString::number(lines));
  exporter->InitSnapReSave();
  exporter->Show();
  screen_.SendMonitorToBack();
}

// ---------------------------------------------------------------------------------------------
// NIBP

void MonitorButtons::SetNibpAutoBorder(BgrColour colour) {
  controls_.SetBackColor(shapeNIBPauto, colour);
  controls_.SetForeColor(shapeNIBPauto, colour);
}

// Each known index changes the settings first and reaches EncodeNibpControl last, so the command
// is built from the new values. An unknown index returns early and encodes nothing.
void MonitorButtons::cmdNIBPClick(int index) {
  screen_.FocusDummy();
  Settings& s = state_.settings;
  switch (index) {
  case 0:
    if (s.NIBPAuto) {
      s.NIBPAuto = false;
      SetNibpAutoBorder(kNibpAutoOff);
    } else {
      s.NIBPAuto = true;
      s.NIBPStop = false;
      s.NIBPCmdCountdown = 3;
      SetNibpAutoBorder(kNibpAutoOn);
    }
    break;
  // The automatic mode keeps its state here, so a single measurement can be asked for without
  // ending it.
  case 1:
    s.NIBPCmdCountdown = 3;
    s.NIBPStop = false;
    break;
  case 2:
    // Stopping also ends the automatic mode, and the border is recoloured with it so that the two
    // agree.
    s.NIBPStop = true;
    s.NIBPAuto = false;
    SetNibpAutoBorder(kNibpAutoOff);
    break;
  default:
    return;
  }
  ModuleCommands::EncodeNibpControl(state_);
}

void MonitorButtons::NibpIntervalGotFocus() {
  controls_.SetBackColor(kNibpBox, kNibpBoxFocused);
}

// Digits, Backspace and code 0 go into the box. Enter and Escape are used up here, and other keys
// are refused with a beep.
bool MonitorButtons::NibpIntervalKeyPress(int keyAscii, const QString& text) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == kKeyBackspace || keyAscii == 0)
    return true;
  switch (keyAscii) {
  case kKeyEnter: {
    auto interval = static_cast<std::int16_t>(LeadingNumber(text));
    // An entry of 3 beeps and becomes 5, while 12 is taken as typed.
    if (interval < kNibpMinInterval) {
      Beep();
      interval = kNibpMinInterval;
    }
    controls_.SetCaption(kNibpBox, QString::number(interval));
    state_.settings.NIBPInterval = interval;
    ModuleCommands::EncodeNibpControl(state_);
    // The focus moves only after the interval is stored: leaving the box writes the stored value
    // back into it, and moving earlier would bring back the old one.
    screen_.FocusDummy();
    break;
  }
  case kKeyEscape:
    // Leaving the box shows the confirmed interval again.
    screen_.FocusDummy();
    break;
  default:
    Beep();
  }
  return false;
}

// Text typed but not confirmed with Enter is replaced here by the stored interval, so leaving the
// box discards it.
void MonitorButtons::NibpIntervalLostFocus() {
  controls_.SetCaption(kNibpBox, QString::number(state_.settings.NIBPInterval));
  controls_.SetBackColor(kNibpBox, kNibpBoxIdle);
}
