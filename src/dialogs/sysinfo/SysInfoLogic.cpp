/*
 * Turns the slow values held in the shared state into the texts, visibility and tops of the label
 * models. Load fills them at the start, then Update gets one item number per call and rewrites the
 * labels that depend on it. EcgCommFailed, OptionsCommFailed and ChargerAbsent remember that
 * placeholders are showing: while one is set, Update leaves the readings it guards alone until
 * RestoreEcg, RestoreOptions or ChargerBack clears it. The row layout is chosen apart, by
 * LiskoorDunmel, which Update does not call.
 */
#include "dialogs/sysinfo/SysInfoLogic.h"

#include "base/Format.h"
#include "display/ChargerStatus.h"
#include "link/PacketDecoder.h"
#include "state/MonitorState.h"

#include <initializer_list>

namespace {

QString Dashes() {
  return QStringLiteral("--");
}

// The module-power and charging-battery voltages of items 59 and 60; below 0 there is no
// reading yet.
QString BatteryText(int v) {
  // Zero counts as no reading too, so it also gives "___".
  return v <= 0 ? QStringLiteral("___") : ChargerReading::VoltageText(v);
}

// The row layouts: older tops, newer tops, for every label LiskoorDunmel moves.
struct Move {
  int id;
  int older, newer;
};
// In the newer layout the respiration row moves up to 1410, above the ECG heading, and the ECG,
// IBP and module battery rows each move down one row: 1485 + 225 = 1710. The newer tops equal the
// form's design tops, so the two tables have to change together.
constexpr Move LayoutMoves[] = {
    {SysId::Sys10, 1485, 1710},
    {SysId::Sys4, 1710, 1935},
    {SysId::Revs4, 1710, 1935},
    {SysId::Liskorev, 1710, 1935},
    {SysId::Liskohz, 1710, 1935},
    {SysId::FiltOnOff, 1710, 1935},
    {SysId::Batt, 1710, 1935},
    {SysId::Vbatt, 1710, 1935},
    {SysId::V, 1710, 1935},
    {SysId::ECGlead, 1710, 1935},
    {SysId::Temp, 1710, 1935},
    {SysId::Offset, 1710, 1935},
    {SysId::Voffset, 1710, 1935},
    {SysId::Voff, 1710, 1935},
    {SysId::LiskocommFail, 1710, 1935},
    {SysId::Sys11, 2025, 2250},
    {SysId::Sys5, 2250, 2475},
    {SysId::Revs5, 2250, 2475},
    {SysId::CaldoRev, 2250, 2475},
    {SysId::Chg0 + 0, 2250, 2475},
    {SysId::Chg0 + 1, 2250, 2475},
    {SysId::Chg0 + 7, 2250, 2475},
    {SysId::ChgVal0 + 0, 2250, 2475},
    {SysId::Sys6, 2475, 1410},
    {SysId::Revs6, 2475, 1410},
    {SysId::BrunikRev, 2475, 1410},
    {SysId::Chg0 + 2, 2475, 2700},
    {SysId::Chg0 + 3, 2475, 2700},
    {SysId::ChgVal0 + 1, 2475, 2700},
    {SysId::ChgVal0 + 2, 2475, 2700},
    {SysId::Chg0 + 4, 2700, 1410},
    {SysId::Chg0 + 5, 2700, 1410},
    {SysId::Chg0 + 6, 2700, 1410},
    {SysId::ChgVal0 + 3, 2700, 1410},
    {SysId::ChgVal0 + 4, 2700, 1410},
    {SysId::ChgVal0 + 5, 2700, 1410},
    {SysId::ChgVal0 + 6, 2700, 1410},
};

// The charging battery row, which a laboratory box has not.
constexpr int ChargingRow[] = {SysId::Chg0 + 4,    SysId::Chg0 + 5,    SysId::Chg0 + 6,
                               SysId::ChgVal0 + 3, SysId::ChgVal0 + 4, SysId::ChgVal0 + 5,
                               SysId::ChgVal0 + 6};

// The revisions the options failure blanks.
constexpr int OptionRevisions[] = {SysId::Gorranrev, SysId::FOTrev,    SysId::NotCaldo3Rev,
                                   SysId::CaldoRev,  SysId::BrunikRev, SysId::PerskRev,
                                   SysId::Kelvorev,  SysId::Yastrorev, SysId::Ulbrekrev,
                                   SysId::CAPrev,    SysId::VENTrev};

} // namespace

SysInfoLogic::SysInfoLogic(MonitorState& state, const PacketDecoder& decoder,
                           const ChargerStatus& tables, int major, int minor)
    : state_(state), decoder_(decoder), tables_(tables), major_(major), minor_(minor) {}

int SysInfoLogic::Slow(int item) const {
  return state_.slow.SlowValue[item];
}

QString SysInfoLogic::RevisionText(int item) const {
  return Slow(item) < 1 ? Dashes() : QString::number(Slow(item));
}

// Puts -1 over the items' stored raw words and leaves SlowValue alone, so the labels are rewritten
// only when Update is next called for these items.
void SysInfoLogic::Refresh(std::initializer_list<int> items) {
  for (int item : items)
    state_.slow.SlowRawWord[item] = -1;
}

void SysInfoLogic::Load() {
  // 1. The box and the module generation.
  LastEcgFlags = 0;
  if (decoder_.LabSystem)
    SetupForLAB();
  else
    SetupForKOV();
  LiskoorDunmel();

  // 2. This program's version, or the recording program's in playback.
  int major = major_, minor = minor_;
  if (state_.session.RetrocamMode) {
    // The major version is the high byte and the minor the low one: 0x0203 gives 2 and 3. The cast
    // keeps a value with the top bit set from dividing as a negative: -32000 becomes 33536, so
    // major is 131 and not -125.
    const int version = static_cast<std::uint16_t>(state_.settings.ProgramVersion);
    major = version / 256;
    minor = version & 0xFF;
  }
  Set(SysId::KOVrev, FormatPicture(major, "#0") + QLatin1Char('.') + FormatPicture(minor, "00"));

  // 3. The control module and the ECG module.
  const int brisel = Slow(1) & 0x7F;
  if (brisel != 0) {
    Set(SysId::BriselRev, QString::number(brisel));
    if (!decoder_.BadEData && Slow(68) > 0 && Slow(10) > 0) {
      Set(SysId::QuomarRev, QString::number(Slow(68)));
      Set(SysId::Liskorev, QString::number(Slow(10)));
      // Stored in hundredths: 412 shows as 4.12.
      Set(SysId::Vbatt, FormatPicture(Slow(3) / 100.0, "0.00"));
      Set(SysId::Voffset, FormatPicture(Slow(4) / 100.0, "0.00"));
      // Must be set before EcgFlags, which reads the bits from it; 0x1F makes that call write all
      // the flag labels.
      LastEcgFlags = static_cast<std::int16_t>(Slow(9));
      EcgFlags(0x1F);
    } else if (!EcgCommFailed) {
      Set(SysId::QuomarRev, Dashes());
      ShowEcgFailure();
    }
  } else {
    Set(SysId::BriselRev, Dashes());
    Set(SysId::QuomarRev, Dashes());
    Set(SysId::SarnithRev, Dashes());
    ShowEcgFailure();
    ShowOptionsFailure();
  }

  // 4. The options communication.
  Set(SysId::SarnithRev, RevisionText(12));
  if (Slow(12) < 1) ShowOptionsFailure();

  // 5. The option modules and the charger.
  if (decoder_.BadRData) {
    ShowOptionsFailure();
    return;
  }
  IbpRevision();
  Set(SysId::Gorranrev, RevisionText(35));
  Set(SysId::FOTrev, RevisionText(76));
  Set(SysId::BrunikRev, RevisionText(73));
  Set(SysId::PerskRev, RevisionText(63));
  Set(SysId::Kelvorev, RevisionText(55));
  Set(SysId::Yastrorev, RevisionText(75));
  Set(SysId::Ulbrekrev, RevisionText(71));
  Set(SysId::CAPrev, RevisionText(43));
  Set(SysId::VENTrev, RevisionText(72));
  Set(SysId::NumFOT, QString::number(Slow(70)));
  // The charger values are filled if item 63 has a revision or item 73 is at least 20. With 63 at
  // 0 and 73 at 20 the module battery shows "None", while the charging battery's values are still
  // written.
  if (Slow(63) > 0 || Slow(73) > 19) {
    if (Slow(63) < 1) {
      Set(SysId::ChgVal0 + 1, QStringLiteral("___"));
      Set(SysId::ChgVal0 + 2, QStringLiteral("None"));
    } else {
      ChargerValue(58);
      ChargerValue(59);
      ModuleBatteryState();
    }
    ChargerValue(60);
    ChargerValue(61);
    ChargingState();
  } else {
    ShowNoCharger();
  }
}

void SysInfoLogic::Update(int slowIndex) {
  // 1. The control module.
  if (slowIndex == 1) {
    const int brisel = Slow(1) & 0x7F;
    Set(SysId::BriselRev, brisel == 0 ? Dashes() : QString::number(brisel));
  }

  // 2. The ECG module.
  if (!decoder_.BadEData) {
    if (slowIndex == 10) Set(SysId::QuomarRev, RevisionText(68));
    if (!EcgCommFailed) {
      switch (slowIndex) {
      case 10:
        if (Slow(10) > 0) {
          Set(SysId::Liskorev, QString::number(Slow(10)));
          Set(SysId::QuomarRev, RevisionText(68));
        } else {
          ShowEcgFailure();
        }
        break;
      case 3:
        Set(SysId::Vbatt, FormatPicture(Slow(3) / 100.0, "0.00"));
        break;
      case 4:
        Set(SysId::Voffset, FormatPicture(Slow(4) / 100.0, "0.00"));
        break;
      case 9: {
        // XOR leaves the bits that differ: 0x04 before and 0x14 now give 0x10, so only the Hz
        // label is rewritten.
        const int changed = (Slow(9) ^ LastEcgFlags) & 0x1F;
        LastEcgFlags = static_cast<std::int16_t>(Slow(9));
        EcgFlags(changed);
        break;
      }
      default:
        break;
      }
    }
    // Tested on every call with good ECG data, not just for item 10, so the failure ends as soon
    // as a positive revision is stored.
    if (EcgCommFailed && Slow(10) > 0) RestoreEcg();
  } else if (!EcgCommFailed) {
    Set(SysId::QuomarRev, Dashes());
    ShowEcgFailure();
  }

  // 3. The options communication.
  if (slowIndex == 12) Set(SysId::SarnithRev, RevisionText(12));

  // 4. The option modules.
  if (decoder_.BadRData) {
    if (!OptionsCommFailed) ShowOptionsFailure();
    return;
  }
  if (OptionsCommFailed) {
    RestoreOptions();
    // This call's item is not written now; the labels wait for later calls with their items.
    return;
  }
  // The item that triggers is often not the one shown: 34 writes item 76, 42 writes 71 and 49
  // writes 73. Those companion values have to be in SlowValue before Update is called.
  switch (slowIndex) {
  case 28:
    IbpRevision();
    break;
  case 34:
    Set(SysId::FOTrev, RevisionText(76));
    break;
  case 35:
    Set(SysId::Gorranrev, RevisionText(35));
    Set(SysId::NumFOT, QString::number(Slow(70)));
    break;
  case 42:
    Set(SysId::Ulbrekrev, RevisionText(71));
    break;
  case 43:
    Set(SysId::CAPrev, RevisionText(43));
    Set(SysId::VENTrev, RevisionText(72));
    break;
  case 49:
    Set(SysId::BrunikRev, RevisionText(73));
    break;
  case 55:
    Set(SysId::Kelvorev, RevisionText(55));
    Set(SysId::Yastrorev, RevisionText(75));
    break;
  case 58:
  case 59:
  case 60:
  case 61:
  case 62:
    // Otherwise a late reading would replace part of the "Not Detected" texts.
    if (!ChargerAbsent) ChargerValue(slowIndex);
    break;
  case 63:
    if (Slow(63) < 1) {
      // The same limit as in Load: below 20 there is no charger at all, while from 20 on only the
      // Persk revision is dashed and the other values stay.
      if (Slow(73) < 20)
        ShowNoCharger();
      else
        Set(SysId::PerskRev, Dashes());
    } else {
      Set(SysId::PerskRev, QString::number(Slow(63)));
      if (ChargerAbsent) ChargerBack();
    }
    break;
  default:
    break;
  }
}

// The ECG flag labels whose bits are in changed.
void SysInfoLogic::EcgFlags(int changed) {
  const int f = LastEcgFlags;
  if (changed & 0x10)
    Set(SysId::Liskohz, f & 0x10 ? QStringLiteral("50 Hz") : QStringLiteral("60 Hz"));
  if (changed & 0x08)
    Set(SysId::FiltOnOff, f & 0x08 ? QStringLiteral("Filter Off") : QStringLiteral("Filter On"));
  if (changed & 0x04)
    Set(SysId::ECGlead, f & 0x04 ? QStringLiteral("ECG Lead Off") : QStringLiteral("ECG Lead On"));
  // Both bits feed one label, so a change in either rewrites it; with both set the fault wins.
  if (changed & 0x03)
    Set(SysId::Temp, f & 0x01   ? QStringLiteral("Temp Sensor Fault")
                     : f & 0x02 ? QStringLiteral("Temp Sensor Disc.")
                                : QStringLiteral("Temp Sensor OK"));
}

// The IBP revision goes to the row of the module that reports it.
void SysInfoLogic::IbpRevision() {
  // Bit 0x40 of item 28 picks the row. With it set and item 69 at 5, NotCaldo3Rev shows 5 and
  // CaldoRev goes back to dashes, so the revision does not stand on both rows.
  const bool notCaldo3 = (Slow(28) & 0x40) != 0;
  Set(notCaldo3 ? SysId::NotCaldo3Rev : SysId::CaldoRev, RevisionText(69));
  Set(notCaldo3 ? SysId::CaldoRev : SysId::NotCaldo3Rev, Dashes());
}

void SysInfoLogic::ChargerValue(int item) {
  const int v = Slow(item);
  switch (item) {
  case 58:
    // Steps of 0.02 V: 600 shows as 12.0.
    Set(SysId::ChgVal0 + 0, FormatPicture(v * 0.02, "#0.0"));
    break;
  case 59:
    Set(SysId::ChgVal0 + 1, BatteryText(v));
    break;
  case 60:
    Set(SysId::ChgVal0 + 4, BatteryText(v));
    break;
  case 61:
    // Four counts to the mA: 500 shows as 125.
    Set(SysId::ChgVal0 + 5, FormatPicture(v / 4.0, "##0"));
    break;
  case 62:
    ModuleBatteryState();
    ChargingState();
    break;
  default:
    break;
  }
}

void SysInfoLogic::ModuleBatteryState() {
  Set(SysId::ChgVal0 + 2, tables_.IntChgStateText[ChargerReading::InternalState(Slow(62))]);
}

// The charging battery's chemistry and charge state, by the chemistry's own table.
void SysInfoLogic::ChargingState() {
  using namespace ChargerReading;
  static const char* const Chemistries[4] = {"??", "SLA", "Li-Ion", "Err"};
  const int v = Slow(62);
  const int chemistry = Chemistry(v);
  const int state = ExternalState(v);
  Set(SysId::ChgVal0 + 3, QLatin1String(Chemistries[chemistry]));
  // Chemistries 1 and 2 have a state table; 0 and 3 have none and show the bare number, such as
  // "State 5", or "Reset" for state 0.
  if (chemistry == 1)
    Set(SysId::ChgVal0 + 6, tables_.SLAChgStateText[state]);
  else if (chemistry == 2)
    Set(SysId::ChgVal0 + 6, tables_.LiIonChgStateText[state]);
  else
    Set(SysId::ChgVal0 + 6, state == 0 ? QStringLiteral("Reset")
                                       : QStringLiteral("State ") + FormatPicture(state, "0"));
}

// Puts placeholders under the failure label as well, so old readings do not reappear when it is
// taken down. QuomarRev is left to the callers.
void SysInfoLogic::ShowEcgFailure() {
  EcgCommFailed = true;
  Labels[SysId::LiskocommFail].SetVisible(true);
  Set(SysId::Liskorev, Dashes());
  Set(SysId::Vbatt, QStringLiteral("---"));
  Set(SysId::Voffset, QStringLiteral("---"));
  Set(SysId::Liskohz, QStringLiteral("?? Hz"));
  Set(SysId::FiltOnOff, QStringLiteral("Filter ??"));
  Set(SysId::ECGlead, QStringLiteral("ECG Lead ??"));
  Set(SysId::Temp, QStringLiteral("Temp Sensor ???"));
}

void SysInfoLogic::RestoreEcg() {
  EcgCommFailed = false;
  Labels[SysId::LiskocommFail].SetVisible(false);
  // Battery voltage, offset and revision keep their dashes until Update comes with items 3, 4 and
  // 10.
  Refresh({3, 4, 10, 9});
}

// Leaves SarnithRev alone, which follows item 12. The values are in ChgVal order, so entry 2 is
// the module battery's state and entry 6 the charging battery's.
void SysInfoLogic::ShowOptionsFailure() {
  OptionsCommFailed = true;
  for (int id : OptionRevisions)
    Set(id, Dashes());
  Set(SysId::NumFOT, QStringLiteral("?"));
  const char* const values[7] = {"---", "---", "No Communication", "???",
                                 "---", "--",  "No Communication"};
  for (int i = 0; i < 7; ++i)
    Set(SysId::ChgVal0 + i, QLatin1String(values[i]));
}

void SysInfoLogic::RestoreOptions() {
  OptionsCommFailed = false;
  Refresh({28, 34, 35, 42, 43, 49, 55, 63});
  // With the charger absent its items wait: item 63, refreshed above, decides through ChargerBack
  // whether they are wanted again.
  if (!ChargerAbsent) Refresh({58, 59, 60, 61, 62});
}

void SysInfoLogic::ShowNoCharger() {
  ChargerAbsent = true;
  Set(SysId::PerskRev, Dashes());
  const char* const values[7] = {"---", "---", "Battery Option Not Detected", "???",
                                 "---", "--",  "Charger Option Not Detected"};
  for (int i = 0; i < 7; ++i)
    Set(SysId::ChgVal0 + i, QLatin1String(values[i]));
}

void SysInfoLogic::ChargerBack() {
  ChargerAbsent = false;
  Refresh({58, 59, 60, 61, 62});
}

// The hidden labels still take text, so SetupForKOV can show them again with what was last
// written.
void SysInfoLogic::SetupForLAB() {
  Set(SysId::Batt, QStringLiteral("  Vpwr"));
  for (int id : ChargingRow)
    Labels[id].SetVisible(false);
}

void SysInfoLogic::SetupForKOV() {
  Set(SysId::Batt, QStringLiteral("Battery"));
  for (int id : ChargingRow)
    Labels[id].SetVisible(true);
}

void SysInfoLogic::LiskoorDunmel() {
  // Without a control module revision the layout cannot be told, so the present one is kept.
  if (Slow(1) < 1) return;
  // Item 1 at 20 with item 73 at 12 is older, and so is item 1 at 15 whatever item 73 holds. Item
  // 73 at 0 is no revision and does not count as older.
  const bool older = Slow(1) < 16 || (Slow(73) >= 1 && Slow(73) <= 19);
  for (const Move& m : LayoutMoves)
    Labels[m.id].SetTop(older ? m.older : m.newer);
  Set(SysId::Sys4,
      older ? QStringLiteral("Lisko/Temp (Lisko)") : QStringLiteral("ECG/Resp/Temp (Dunmel)"));
  Set(SysId::Sys11, older ? QStringLiteral("Resp/IBP Module Firmware...")
                          : QStringLiteral("IBP / User Resp Module Firmware..."));
  Set(SysId::Sys6,
      older ? QStringLiteral("Respiration (Brunik)") : QStringLiteral("Resp/Chg (Halvex)"));
}
