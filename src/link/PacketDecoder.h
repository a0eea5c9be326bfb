#pragma once
// DecodePacket: one accepted (or replayed) packet into the monitor's live state: the samples
// the display draws, the status word, the slow-data table with its change filter, the trend
// ring's current row, the box switch, the NIBP items, the aux-input latches, auto-event
// edges, and the beat and breath symbols with their sounds.
#include "link/ModulePacket.h"

#include <QString>
#include <cstdint>

class Alarms;
struct LinkServices;
class StatusMessages;
struct DecoderHooks;
class Sound;
struct MonitorState;

class PacketDecoder {
public:
  // The alarm tests, the status messages and the charger re-encoding are the link's own and
  // called directly; what goes up goes through hooks.
  PacketDecoder(MonitorState& state, DecoderHooks& hooks, StatusMessages& messages, Alarms& alarms,
                LinkServices& services, Sound& sound);

  // The start values of the monitor screen's load: decoder outputs and the slow-data table.
  // programFolder names where the beat and breath wave files lie.
  void Load(const QString& programFolder);

  void DecodePacket(const ModulePacket& packet);

  // Outputs, each kept until a packet of a phase that carries it arrives.
  int ECGSample = -1;
  std::int32_t StatusWord = 0;
  int PacketPhase = 0;
  bool BadEData = true;
  bool BadRData = true;
  int IBP1Sample = -1;
  int BP3Sample = -1;
  int UserBP3Sample = 0;
  int IBP2Sample = -1;
  int PlethSample = -1;
  int CO2Sample = -1;
  int ZilraSample = -1;
  int UserRespSample = -1;
  int MavoSample = -1;
  // Largest UserRespSample since the one-second tick last cleared it.
  int UserRespRunMax = 0;
  // The tick's latched two-second maximum (trend word 45 in user resp display mode 2).
  int UserRespMax2s = 0;

  // The slow item of the last phase-3 packet.
  int SlowItemRaw = 0;
  int SlowItemValue = 0;

  // Aux inputs in the current packet and the latches since the last item 9.
  bool AuxInputNow = false;
  bool FOAuxInputNow = false;
  struct Latches {
    bool FOSeenSet = false;
    bool FOSeenClear = false;
    bool TTLSeenSet = false;
    bool TTLSeenClear = false;
  } AuxInputLatches;
  bool AEInputNow = false;
  bool AEInputPrev = false;
  int ComposedECGFlags = 0;

  // Beat and breath.
  int BeatIntervalCount = 0; // packets since the last beat, held at 1800
  int HeartSymbolCountdown = 0;
  bool BeatBitPrev = false;
  bool BeatMarker = false; // set at each beat; the ECG window takes it
  bool BeatSoundPending = false;
  bool BreathSoundPending = false;
  // Light models of the monitor screen's filled heart and lung pictures.
  bool ImageHeartFilledVisible = false;
  bool ImageLungFilledVisible = false;
  QString BeatSoundFile;
  QString BreathSoundFile;

  // The box the module reported; at most one is true.
  bool LabSystem = false;
  bool StdBoxSeen = false;
  int NibpMarkerPrev = 0;

private:
  void Inputs(const ModulePacket& p);
  int Corrected(int raw) const;
  void SlowItem(const ModulePacket& p);
  void NewItem(int id, int b8, int b9);
  void RepeatItem(int id, int b9);
  void ComposeEcgFlags(int b9);
  void BoxSwitch(int b9);
  void StandardChargerSet();
  void NibpFromMean();
  void NibpFromPeriod();
  void NibpMarker(int b9);
  void BeatSymbol();
  void BreathSymbol();
  void FollowGate(bool bit, bool& shown, bool& pending);

  MonitorState& state_;
  DecoderHooks& hooks_;
  StatusMessages& messages_;
  Alarms& alarms_;
  LinkServices& services_;
  Sound& sound_;
};
