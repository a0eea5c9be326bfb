#pragma once
// What the link calls of the device dialogs and the water-bed system. Those live in higher
// layers, so each is a pure interface here held in a slot of LinkServices; the layer that
// implements it registers its object at start-up (a stand-in that says so where the dialog
// is not built yet), and the link's load refuses to start while one is missing.
#include "link/ReceiverSlot.h"

#include <QString>
#include <cstdint>

// Problem help window ("How to Fix a Problem").
class ProblemHelp {
public:
  virtual ~ProblemHelp() = default;
  // Shows, replaces or withdraws the problem message of item 1..10 (with the error beep).
  virtual void Fixit(std::int16_t item) = 0;
  // Hides the window and refuses every later Fixit (the monitor screen is closing).
  virtual void BlockFixit() = 0;
};

// System information dialog.
class SysInfoService {
public:
  virtual ~SysInfoService() = default;
  virtual bool SysInfoLoaded() const = 0;
  // Refreshes the labels that show slow item slowIndex (CurrentSlowID).
  virtual void Update(std::int16_t& slowIndex) = 0;
  virtual void SetupForLAB() = 0;
  virtual void SetupForKOV() = 0;
  // Rearranges the rows for the older or the newer module set.
  virtual void LiskoorDunmel() = 0;
};

// NIBP dialog.
class NibpService {
public:
  virtual ~NibpService() = default;
  virtual bool Visible() const = 0;
  virtual void UpFlowVol() = 0;
  virtual void UpRevs() = 0;
  virtual void UpTchs() = 0;
};

// Pulse-oximeter dialog and test menu (POXTestMode itself is a setting variable).
class PoxService {
public:
  virtual ~PoxService() = default;
  virtual void TxTic() = 0;
  // Takes SlowValue[56], one memory-monitor reply.
  virtual void RxTic() = 0;
  // The "Gate to Respiration" box: its check mark mirrors the setting CheckPOXrespGated; it is
  // shown only while the module can gate the pulse oximeter to respiration.
  virtual void SetCheckPOXrespGatedValue(bool checked) = 0;
  virtual void SetCheckPOXrespGatedVisible(bool visible) = 0;
};

// The controls of the charger dialog that the link writes, and the charger panel's state
// texts whose entry 4 depends on the box.
class ChargerService {
public:
  virtual ~ChargerService() = default;
  virtual void SetLabelSetChgCaption(int index, const QString& caption) = 0;
  virtual void SetLabelSetChgVisible(int index, bool visible) = 0;
  virtual void SetLabelSetChgValVisible(int index, bool visible) = 0;
  // The measured values of the two panels: 0..6 the set-up panel, 7..11 the power status.
  virtual void SetLabelSetChgVal(int index, const QString& text) = 0;
  virtual bool FrameChgVisible(int index) const = 0;
  virtual void HideFrameChg(int index) = 0;
  virtual void SetIntChgStateText(int index, const QString& text) = 0;
  virtual void SetIntBattStatusText(int index, const QString& text) = 0;
};

// Ambient pressure dialog: the module's reading, shown while the dialog is up.
class AbsPressService {
public:
  virtual ~AbsPressService() = default;
  virtual bool Visible() const = 0;
  virtual void SetLabelAbsPress(const QString& text) = 0;
};

// Water-bed heating system, which shares the receive loop and the display driver.
class WaterBedService {
public:
  virtual ~WaterBedService() = default;
  virtual bool WaterBedActive() const = 0;
  // Reads at most one byte of the water-bed port, without waiting; true when it read one, so
  // that a tick's passes go on while either port yields bytes.
  virtual bool BedPortPoll() = 0;
  // x: source 0..5 = T1, T2, FOT1..FOT4; t in 1/180 degree C.
  virtual void VRDtempUpdate(std::int16_t x, std::int16_t t) = 0;
  // The monitor's exit: the settings and the trend file are kept; the module is not stopped.
  virtual void MonitorExit() = 0;
};

// The registry of the services, each registered once by the layer that implements it.
struct LinkServices {
  ReceiverSlot<ProblemHelp> Problem{"problem help"};
  ReceiverSlot<SysInfoService> SysInfo{"system information service"};
  ReceiverSlot<NibpService> Nibp{"NIBP service"};
  ReceiverSlot<PoxService> Pox{"pulse-oximeter service"};
  ReceiverSlot<ChargerService> Charger{"charger service"};
  ReceiverSlot<AbsPressService> AbsPress{"ambient pressure service"};
  ReceiverSlot<WaterBedService> WaterBed{"water-bed service"};

  // Throws for the first service not registered.
  void RequireAll() const {
    RequireRegistered(Problem, SysInfo, Nibp, Pox, Charger, AbsPress, WaterBed);
  }
};
