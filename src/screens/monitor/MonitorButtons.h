#pragma once
// The monitor screen's button row, its NIBP panel and the right clicks on the ECG, CO2 and
// Zilra windows: they open the dialogs, start and stop NIBP measurements, freeze the display,
// print the screen and prepare a snapshot export. Plain logic over the state, the monitor's
// core and the screen's controls; the widgets are wired to it in ButtonRow.
//
// A dialog that no one registered is not available: the buttons that open only it are
// disabled (DialogAvailable), and its other ways in refuse with the error beep.
#include "base/Colour.h"
#include "link/ReceiverSlot.h"
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <cstdint>

class MonitorCore;
class ScreenControls;
class Sound;
struct MonitorState;

// What the handlers do to the screen window itself.
class ButtonScreen {
public:
  virtual ~ButtonScreen() = default;
  virtual void FocusDummy() = 0;
  virtual void SendMonitorToBack() = 0;
  virtual bool SnapPrintOn() const = 0;
  // The screen's image on the default printer; false when it could not be printed.
  virtual bool PrintScreen() = 0;
};

class MonitorButtons {
public:
  static constexpr BgrColour kNibpAutoOff = 0x0000C0;
  static constexpr BgrColour kNibpAutoOn = 0x00FF00;
  static constexpr BgrColour kNibpBoxIdle = 0xE0E0E0;
  static constexpr BgrColour kNibpBoxFocused = 0x00FFFF;
  static constexpr std::int16_t kNibpMinInterval = 5;
  // The export's line count when nothing is frozen, and the most a frozen position gives.
  static constexpr std::int32_t kExportAllLines = 32767;

  MonitorButtons(MonitorState& state, MonitorCore& core, DialogSlots& dialogs,
                 ScreenControls& controls, ButtonScreen& screen, Sound& sound);

  // Whether the dialogs a button opens are registered (every other button: true).
  bool DialogAvailable(const QString& button) const;

  // Button clicks: each moves the focus to cmdDummy first.
  void cmdChargerClick();
  void cmdSysInfoClick();
  void cmdColorsClick();
  void cmdBrkOutClick();
  void cmdAlarmsClick();
  void cmdGatingClick();
  void CmdHeatClick();
  void CmdPrintClick();
  void cmdFreezeClick();
  void CmdExportClick();
  // index 0 "BP Auto", 1 "BP Stat", 2 "BP STOP".
  void cmdNIBPClick(int index);

  // A click on LabelNIBP or LabelNIBPdigits: the NIBP dialog.
  void NibpLabelClick();
  // Presses with the button's value (left 1, right 2, middle 4): the left button toggles the
  // time grid, any other opens the window's dialog.
  void ECGscreenPress(int button);
  void CapnoScreenPress(int button);
  void ZilraScreenPress(int button);
  // The click (left) on the second ECG window: R-wave detection, after its press.
  void ECG2screenClick();

  // The NIBP interval box. KeyPress takes the key's character code (Enter 13, Esc 27,
  // Backspace 8) and the box's text; true when the key goes into the box.
  void NibpIntervalGotFocus();
  bool NibpIntervalKeyPress(int keyAscii, const QString& text);
  void NibpIntervalLostFocus();

private:
  // Whether a way in may go on: false, with the error beep, when a dialog is missing.
  template <typename... Slots> bool Have(const Slots&... receivers);
  // The alarm and break-out dialogs: filled, brought to the front and shown.
  template <typename Dialog> void FillAndShow(const ReceiverSlot<Dialog>& dialog);
  // R-wave detection, shown in front.
  void ShowRdetect();
  void Beep();
  void SetNibpAutoBorder(BgrColour colour);

  MonitorState& state_;
  MonitorCore& core_;
  DialogSlots& dialogs_;
  ScreenControls& controls_;
  ButtonScreen& screen_;
  Sound& sound_;
};
