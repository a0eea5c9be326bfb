#pragma once
// What the link calls of the device dialogs and the water-bed system. Those live in higher
// layers, so each is an interface here whose base class does nothing; a higher layer
// derives from it and puts its object into LinkServices at start-up.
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

private:
  ProblemHelp noProblem_;
  SysInfoService noSysInfo_;
  NibpService noNibp_;
  PoxService noPox_;
  ChargerService noCharger_;
  AbsPressService noAbsPress_;
  WaterBedService noWaterBed_;
};
