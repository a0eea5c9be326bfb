#pragma once
// The dialogs the monitor screen opens. Each dialog's installer registers its window here,
// beside the link services it also implements. An empty slot means the dialog is not
// available in this program: the monitor screen disables the buttons that only open it and
// refuses its other ways in (right clicks, label clicks) with the error beep; a call through
// an empty slot throws.
#include "display/GageFactorView.h"
#include "link/ReceiverSlot.h"

#include <QString>
#include <cstdint>

// What every dialog window offers whoever opens it.
class DialogWindow {
public:
  virtual ~DialogWindow() = default;
  virtual bool Visible() const = 0;
  virtual void Show() = 0;
  virtual void BringToFront() = 0;
};

// System information: restarts its 30-second auto-close timer and shows itself.
class SysInfoDialog : public DialogWindow {
public:
  virtual void ShowSysInfo() = 0;
};

// NIBP settings: fills itself from the settings and the last readings, and shows itself.
class NibpDialog : public DialogWindow {
public:
  virtual void FSNinit() = 0;
};

// Battery charger: fills itself, shows itself in front and sends the monitor screen back.
// cmdChgSet(10) "Charger Setup" opens the setting frame, cmdChgSet(8) "Close" leaves it.
class ChargerDialog : public DialogWindow {
public:
  virtual void InitChargerForm() = 0;
  virtual void cmdChgSet_Click(std::int16_t index) = 0;
  virtual bool CmdChgSetEnabled(std::int16_t index) const = 0;
  virtual void SetCmdChgSetEnabled(std::int16_t index, bool enabled) = 0;
};

// Pulse-oximeter controls, enlarged into the test menu in test mode.
class PoxDialog : public DialogWindow {
public:
  // The window's caption and size, twips.
  virtual void SetFace(const QString& caption, int heightTwips, int widthTwips) = 0;
};

// Alarm limits: fills itself from the alarm settings; the caller shows it.
class AlarmsDialog : public DialogWindow {
public:
  virtual void FillForm() = 0;
};

// Colours: shown as it stands.
class ColorsDialog : public DialogWindow {};

// Break-out box: fills itself from the break-out settings; the caller shows it.
class BrkOutDialog : public DialogWindow {
public:
  virtual void FillForm() = 0;
};

// The simple and the advanced gating dialog: each fills itself from the gate settings; the
// caller shows it.
class GateSetupDialog : public DialogWindow {
public:
  virtual void Form_Fill() = 0;
};

// ECG window and Zilra setup, laid out in its simple or advanced form; the caller shows it.
class EwinDialog : public DialogWindow {
public:
  virtual void EWinZilraSimple() = 0;
  virtual void EWinZilraAdvanced() = 0;
};

// R-wave detection: fills itself when it loads.
class RdetectDialog : public DialogWindow {};

// Ambient pressure calibration: fills itself; the caller shows it.
class AbsPressDialog : public DialogWindow {
public:
  virtual void InitFormAbsPress() = 0;
};

// Heater setpoints: chooses its layout, fills and shows itself.
class HeaterDialog : public DialogWindow {
public:
  virtual void InitHeatForm() = 0;
};

// Export and snapshot re-save. boxExport(1) "Start Point", boxExport(0) "Number of Text
// Lines"; InitSnapReSave proposes the re-saved snapshot's name; the caller shows it.
class ExportDialog : public DialogWindow {
public:
  virtual void SetBoxExport(int index, const QString& text) = 0;
  virtual void InitSnapReSave() = 0;
};

// The water-bed panel, shown while the water-bed system runs.
class WaterBedPanel : public DialogWindow {
public:
  virtual void FormVRDinit() = 0;
};

struct DialogSlots {
  ReceiverSlot<SysInfoDialog> SysInfo{"system information dialog"};
  ReceiverSlot<NibpDialog> Nibp{"NIBP dialog"};
  ReceiverSlot<ChargerDialog> Charger{"charger dialog"};
  ReceiverSlot<PoxDialog> Pox{"pulse-oximeter dialog"};
  ReceiverSlot<AlarmsDialog> Alarms{"alarm dialog"};
  ReceiverSlot<ColorsDialog> Colors{"colour dialog"};
  ReceiverSlot<BrkOutDialog> BrkOut{"break-out dialog"};
  ReceiverSlot<GateSetupDialog> SimpleGate{"simple gating dialog"};
  ReceiverSlot<GateSetupDialog> AdvancedGate{"advanced gating dialog"};
  ReceiverSlot<EwinDialog> Ewin{"ECG window dialog"};
  ReceiverSlot<RdetectDialog> Rdetect{"R-wave detection dialog"};
  ReceiverSlot<AbsPressDialog> AbsPress{"ambient pressure dialog"};
  ReceiverSlot<HeaterDialog> Heater{"heater dialog"};
  ReceiverSlot<ExportDialog> Export{"export dialog"};
  ReceiverSlot<WaterBedPanel> Vrd{"water-bed panel"};
  // Shown beside the IBP calibration box by the IBP window's right click.
  ReceiverSlot<GageFactorView> GageFactor{"gage factor loader"};
};
