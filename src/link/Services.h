#pragma once
// What the link calls of the device dialogs and the water-bed system. Those live in higher
// layers, so each is an interface here whose base class does nothing; a higher layer
// derives from it and puts its object into LinkServices at start-up. The windows of the
// dialogs that the monitor screen opens are pure interfaces in slots (further below).
#include "link/ReceiverSlot.h"

#include <QString>
#include <cstdint>

// Problem help window ("How to Fix a Problem").
class ProblemHelp {
public:
  virtual ~ProblemHelp() = default;
  // Shows, replaces or withdraws the problem message of item 1..10 (with the error beep).
  virtual void Fixit(std::int16_t item) {}
  // Hides the window and refuses every later Fixit (the monitor screen is closing).
  virtual void BlockFixit() {}
};

// System information dialog.
class SysInfoService {
public:
  virtual ~SysInfoService() = default;
  virtual bool SysInfoLoaded() const { return false; }
  // Refreshes the labels that show slow item slowIndex (CurrentSlowID).
  virtual void Update(std::int16_t& slowIndex) {}
  virtual void SetupForLAB() {}
  virtual void SetupForKOV() {}
  // Rearranges the rows for the older or the newer module set.
  virtual void LiskoorDunmel() {}
};

// NIBP dialog.
class NibpService {
public:
  virtual ~NibpService() = default;
  virtual bool Visible() const { return false; }
  virtual void UpFlowVol() {}
  virtual void UpRevs() {}
  virtual void UpTchs() {}
};

// Pulse-oximeter dialog and test menu (POXTestMode itself is a setting variable).
class PoxService {
public:
  virtual ~PoxService() = default;
  virtual void TxTic() {}
  // Takes SlowValue[56], one memory-monitor reply.
  virtual void RxTic() {}
  // The "Gate to Respiration" box: its check mark mirrors the setting CheckPOXrespGated; it is
  // shown only while the module can gate the pulse oximeter to respiration.
  virtual void SetCheckPOXrespGatedValue(bool checked) {}
  virtual void SetCheckPOXrespGatedVisible(bool visible) {}
};

// The controls of the charger dialog that the link writes, and the charger panel's state
// texts whose entry 4 depends on the box.
class ChargerService {
public:
  virtual ~ChargerService() = default;
  virtual void SetLabelSetChgCaption(int index, const QString& caption) {}
  virtual void SetLabelSetChgVisible(int index, bool visible) {}
  virtual void SetLabelSetChgValVisible(int index, bool visible) {}
  // The measured values of the two panels: 0..6 the set-up panel, 7..11 the power status.
  virtual void SetLabelSetChgVal(int index, const QString& text) {}
  virtual bool FrameChgVisible(int index) const { return false; }
  virtual void HideFrameChg(int index) {}
  virtual void SetIntChgStateText(int index, const QString& text) {}
  virtual void SetIntBattStatusText(int index, const QString& text) {}
};

// Ambient pressure dialog: the module's reading, shown while the dialog is up.
class AbsPressService {
public:
  virtual ~AbsPressService() = default;
  virtual bool Visible() const { return false; }
  virtual void SetLabelAbsPress(const QString& text) {}
};

// Water-bed heating system, which shares the receive loop and the display driver.
class WaterBedService {
public:
  virtual ~WaterBedService() = default;
  virtual bool WaterBedActive() const { return false; }
  // Reads at most one byte of the water-bed port, without waiting.
  virtual void BedPortPoll() {}
  // x: source 0..5 = T1, T2, FOT1..FOT4; t in 1/180 degree C.
  virtual void VRDtempUpdate(std::int16_t x, std::int16_t t) {}
};

// ---- The dialogs the monitor screen opens ----
// Each dialog registers its window service in LinkServices::Dialogs at start-up, beside the
// link services above it also implements. An empty slot means the dialog is not available in
// this program: the monitor screen disables the buttons that only open it and refuses its
// other ways in (right clicks, label clicks) with the error beep; a call through an empty slot
// throws.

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
class WaterBedPanel : public DialogWindow {};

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
};

// The registry: each pointer starts at a do-nothing object and is replaced by the layer that
// implements it. The pointed-to objects must outlive their use.
class LinkServices {
public:
  LinkServices() = default;
  LinkServices(const LinkServices&) = delete;
  LinkServices& operator=(const LinkServices&) = delete;

  ProblemHelp* Problem = &noProblem_;
  SysInfoService* SysInfo = &noSysInfo_;
  NibpService* Nibp = &noNibp_;
  PoxService* Pox = &noPox_;
  ChargerService* Charger = &noCharger_;
  AbsPressService* AbsPress = &noAbsPress_;
  WaterBedService* WaterBed = &noWaterBed_;
  // The dialog windows, each filled by its dialog.
  DialogSlots Dialogs;

private:
  ProblemHelp noProblem_;
  SysInfoService noSysInfo_;
  NibpService noNibp_;
  PoxService noPox_;
  ChargerService noCharger_;
  AbsPressService noAbsPress_;
  WaterBedService noWaterBed_;
};
