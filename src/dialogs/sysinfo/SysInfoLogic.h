#pragma once
// The system information dialog's labels without a window: the program and firmware
// revisions, the ECG module's state and the charger's, and the two row layouts. The labels
// are light models that the form pushes to its widgets at its refresh, so the per-frame
// Update never touches a widget.
#include <QString>
#include <array>
#include <cstdint>

class PacketDecoder;
struct ChargerStatus;
struct MonitorState;

// A label as the logic writes it; Revision moves only when something changed.
struct SysInfoLabel {
  QString Text;
  bool Visible = true;
  int Top = 0; // twips
  unsigned Revision = 0;

  void SetText(const QString& text) {
    if (text == Text) return;
    Text = text;
    ++Revision;
  }
  void SetVisible(bool visible) {
    if (visible == Visible) return;
    Visible = visible;
    ++Revision;
  }
  void SetTop(int top) {
    if (top == Top) return;
    Top = top;
    ++Revision;
  }
};

// The labels the logic writes or moves.
namespace SysId {
enum : int {
  KOVrev,
  BriselRev,
  QuomarRev,
  SarnithRev,
  BrunikRev,
  Liskorev,
  CaldoRev,
  PerskRev,
  Kelvorev,
  Yastrorev,
  Gorranrev,
  FOTrev,
  NotCaldo3Rev,
  Ulbrekrev,
  CAPrev,
  VENTrev,
  Liskohz,
  FiltOnOff,
  Batt,
  Vbatt,
  V,
  ECGlead,
  Temp,
  Offset,
  Voffset,
  Voff,
  LiskocommFail,
  NumFOT,
  Sys4,  // the ECG module row's title
  Sys5,  // the IBP 3 row's
  Sys6,  // the respiration row's
  Sys10, // the ECG module heading
  Sys11, // the IBP / respiration heading
  Revs4,
  Revs5,
  Revs6,
  Chg0,               // LabelSysChg(0..7)
  ChgVal0 = Chg0 + 8, // LabelSysChgVal(0..6)
  Count = ChgVal0 + 7,
};
} // namespace SysId

class SysInfoLogic {
public:
  // decoder: its module data flags and box; major, minor: the running program's version.
  SysInfoLogic(MonitorState& state, const PacketDecoder& decoder, const ChargerStatus& tables,
               int major, int minor);

  // The load's steps, over the labels at their design.
  void Load();
  void Update(int slowIndex);
  void SetupForLAB();
  void SetupForKOV();
  void LiskoorDunmel();

  std::array<SysInfoLabel, SysId::Count> Labels;

  std::int16_t LastEcgFlags = 0;
  bool EcgCommFailed = false;
  bool OptionsCommFailed = false;
  bool ChargerAbsent = false;

private:
  int Slow(int item) const;
  QString RevisionText(int item) const;
  void Set(int id, const QString& text) { Labels[id].SetText(text); }
  void Refresh(std::initializer_list<int> items);
  void EcgFlags(int changed);
  void IbpRevision();
  void ChargerValue(int item);
  void ModuleBatteryState();
  void ChargingState();
  void ShowEcgFailure();
  void RestoreEcg();
  void ShowOptionsFailure();
  void RestoreOptions();
  void ShowNoCharger();
  void ChargerBack();

  MonitorState& state_;
  const PacketDecoder& decoder_;
  const ChargerStatus& tables_;
  int major_, minor_;
};
