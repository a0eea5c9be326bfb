/*
 * Fills the state text tables and turns raw charger items into readings. The tables are indexed by
 * 3-bit states, so each needs all eight entries, error codes included. ChargerTableService edits
 * two of them in place through its reference, so the ChargerStatus must outlive it.
 */
#include "display/ChargerStatus.h"

#include "base/Format.h"
#include "state/SlowData.h"

void ChargerStatus::Load() {
  IntChgStateText = {
      "Initialize", "Max Charging", "Voltage Hold", "Charged, Off", "Slow Charge for Low V",
      "Error 5",    "Error 6",      "Error 7"};
  IntBattStatusText = {
      "Initializing", "Charging", "Charging", "Charged", "Slow Charge Rate for Low V",
      "Error 5",      "Error 6",  "Error 7"};
  SLAChgStateText = {"Reset",
                     "Wait for Setup",
                     "Max Charging",
                     "V Hold, Charged",
                     "V Settling, No Current",
                     "Error SLA 5",
                     "Max Charging, Last Pass",
                     "No Battery"};
  LiIonChgStateText = {"Reset",        "Wait for Setup",       "Max Charging",   "V Hold Charging",
                       "Charged, Off", "Low V, Slow Charging", "Error Li-Ion 6", "No Battery"};
  ExtBattStatusText = {
      "Reset",       "Initializing",     "Charging, Step 1", "Charged", "Charging, Step 2&4",
      "Error SLA 5", "Charging, Step 3", "No Battery"};
}

namespace ChargerReading {

QString VoltageText(int count) {
  if (count == 1023) return QStringLiteral("+++");
  if (count == 0) return QStringLiteral("___");
  return FormatPicture(count * 0.004 + 5, "0.0");
}

bool Present(const SlowData& slow) {
  return slow.SlowValue[63] != 0 || slow.SlowValue[73] > 19;
}

} // namespace ChargerReading

// An index outside 0 to 7 is ignored, leaving the table as it was.
void ChargerTableService::SetIntChgStateText(int index, const QString& text) {
  if (index >= 0 && index < 8) status_.IntChgStateText[index] = text;
}

void ChargerTableService::SetIntBattStatusText(int index, const QString& text) {
  if (index >= 0 && index < 8) status_.IntBattStatusText[index] = text;
}
