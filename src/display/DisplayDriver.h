#pragma once
// DisplayPacket: the monitor screen's display step for one decoded frame. It advances the two
// sweep clocks, runs every shown window's drawer and the numerics of the frame's slow item
// (through the slots the other windows and the numerics register in), and hands the slow
// item to the system information dialog and the water-bed system. It never touches a
// widget: it draws into picture images and writes label models.
#include "display/ChargerPanels.h"
#include "display/Co2PlethWindows.h"
#include "display/DerivedDisplays.h"
#include "display/DisplayFrame.h"
#include "display/DisplaySlots.h"
#include "display/EcgWindow.h"
#include "display/Numerics.h"
#include "display/PressureWindows.h"
#include "display/RespirationWindows.h"
#include "display/SweepClock.h"
#include "display/Temperatures.h"

struct LinkServices;
class OneSecTick;
class PacketDecoder;
class PictureBox;
struct MonitorState;

class DisplayDriver {
public:
  // The tick keeps the labels and the NIBP count it shares with the numerics.
  DisplayDriver(MonitorState& state, PacketDecoder& decoder, LinkServices& services,
                OneSecTick& tick);
  DisplayDriver(const DisplayDriver&) = delete;
  DisplayDriver& operator=(const DisplayDriver&) = delete;

  void DisplayPacket();

  // The start of a live run or a playback: both clocks at the setup's sweep indexes and the
  // given gate sources, the grid on (it always starts shown).
  void StartSweeps(std::int32_t cardioSourceMask, std::int32_t respSourceMask);

  MonitorState& State() { return state_; }
  PacketDecoder& Decoder() { return decoder_; }

  DisplayFrame Frame;
  SweepClocks Clocks;
  EcgWindow Ecg;
  DisplaySlots Slots;
  // Registered in Slots by the constructor.
  MonitorNumerics Numerics;
  VentilatorDisplay Ventilator;
  NibpDisplay Nibp;
  ChargerPanels Charger;
  Temperatures Temps;
  // The waveform windows of the column scheme.
  IbpWindow Ibp;
  UserPressureWindow UserBP3;
  PlethWindow Pleth;
  RespirationWindow Resp;
  ZilraRespWindow Zilra;
  UserRespirationWindow UserResp;
  CapnographWindow Capno;
  PictureBox* CardioGateScreen = nullptr;
  PictureBox* RespGateScreen = nullptr;

  // Frames drawn since construction (the driver's own count; nothing depends on it).
  unsigned long long FramesDrawn = 0;

private:
  SweepWindowContext Context(MonitorState& state, const PacketDecoder& decoder);
  void CardiacPass(const GateFrame& g);
  void RespiratoryPass(const GateFrame& g);
  void WaterBedForwarding();

  MonitorState& state_;
  PacketDecoder& decoder_;
  LinkServices& services_;
};

// Water-bed source of a temperature slow item (0 T1 .. 5 FOT4), -1 for other items.
int WaterBedSource(int slowId);
