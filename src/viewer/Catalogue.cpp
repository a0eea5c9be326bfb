/*
 * Holds the fixed table that describes each trend item and answers lookups by item number, which
 * is the position in the table. The byte lookups check the number first and give an empty text or
 * 0 outside the table, and the text versions convert their result from code page 1252. Two further
 * functions format the temperature unit and the flag bits for display.
 */
#include "viewer/Catalogue.h"

#include "base/CodePage.h"

namespace {
// The degree sign is the single byte 0xB0 of code page 1252. The literal is split because a hex
// escape takes every hex digit that follows, and C would be read as one. Rows below must keep
// their order, since callers find them by position; names do not identify an item, as "IBP" stands
// at both 28 and 69.
#define DEG                                                                                        \
  "\xB0"                                                                                           \
  "C"
// clang-format off
constexpr std::array<TrendInfo, TrendCount> Table = {{
    {"Time", "Seconds", 0, 1, 0},
    {"Brisel", "Rev", 7, 0, 127},
    {"Temp 1", DEG, 9, 5580, 5040},
    {"Vbatt", "Volt", 1, 700, 600},
    {"Voffset", "Volt", 1, 260, 240},
    {"ECG Rate", "bpm", 4, 0, 600},
    {"ECG Period", "ms", 5, 0, 4000},
    {"Zilra Rate", "bpm", 4, 0, 600},
    {"Zilra Period", "ms", 5, 0, 4000},
    {"ECG-Temp1", "Flags", 8, 6, 0},
    {"Lisko", "Rev", 7, 0, 127},
    {"Vent Period", "ms", 16, 0, 16384},
    {"Sarnith", "Rev", 7, 0, 127},
    {"BP1 Sys", "mm Hg", 10, 0, 10000},
    {"BP1 Dia", "mm Hg", 10, 0, 10000},
    {"BP1 Mean", "mm Hg", 10, 0, 10000},
    {"BP1 Rate", "bpm", 4, 0, 600},
    {"BP1 Period", "ms", 5, 0, 4000},
    {"BP2 Sys", "mm Hg", 10, 0, 10000},
    {"BP2 Dia", "mm Hg", 10, 0, 10000},
    {"BP2 Mean", "mm Hg", 10, 0, 10000},
    {"BP2 Rate", "bpm", 4, 0, 600},
    {"BP2 Period", "ms", 5, 0, 4000},
    {"BP3 Sys", "mm Hg", 10, 0, 10000},
    {"BP3 Dia", "mm Hg", 10, 0, 10000},
    {"BP3 Mean", "mm Hg", 10, 0, 10000},
    {"BP3 Rate", "bpm", 4, 0, 600},
    {"BP3 Period", "ms", 5, 0, 4000},
    {"IBP", "Flags", 8, 6, 0},
    {"Vent Insp Time", "ms", 16, 0, 16384},
    {"FOT4", DEG, 9, 5580, 5040},
    {"FOT3", DEG, 9, 5580, 5040},
    {"FOT2", DEG, 9, 5580, 5040},
    {"FOT1", DEG, 9, 5580, 5040},
    {"FOT Flags", "cnt", 8, 6, 0},
    {"FOT Revs", "Revs", 6, 0, 127},
    {"EtCO2", "%", 1, 0, 10000},
    {"Insp CO2", "%", 1, 0, 0},
    {"FiO2", "%", 2, 210, 210},
    {"CO2 Rate", "Resp/m", 4, 0, 600},
    {"CO2 Period", "ms", 5, 0, 4000},
    {"Pambient", "mm Hg", 18, 7600, 7600},
    {"Capno / Vent", "Flags", 8, 6, 0},
    {"Capnograph", "Rev", 7, 0, 127},
    {"User Rate", "cpm", 4, 0, 600},
    {"User Period", "ms", 5, 0, 4000},
    {"Resp Rate", "Resp/m", 4, 0, 600},
    {"Resp Period", "ms", 5, 0, 4000},
    {"Resp Gain", "", 4, 0, 127},
    {"Resp", "Flags", 8, 6, 0},
    {"Vent TV", "ml", 17, 0, 16384},
    {"SpO2", "% Sat", 11, 99, 99},
    {"Ox Rate", "bpm", 4, 0, 600},
    {"Ox Period", "ms", 5, 0, 4000},
    {"Plet Signal", "", 3, 31, 0},
    {"Ox Revs", "Rev", 6, 0, 127},
    {"Ox Monitor", "count", 6, 0, 16384},
    {"Temp 2", DEG, 9, 5580, 5040},
    {"Chg Vplus", "Volt", 12, 0, 1023},
    {"Chg Vbint", "Volt", 13, 0, 1023},
    {"Chg Vbext", "Volt", 13, 0, 1023},
    {"Chg Ipwm", "mA", 14, 0, 1023},
    {"Chg Flags", "Cnt", 6, 6, 0},
    {"Chg Rev", "Rev", 7, 6, 0},
    {"Event", "", 15, 0, 0},
    {"User Gain", "", 4, 0, 127},
    {"Aux/FOin", "Flags", 8, 6, 0},
    {"Brisel", "Flags", 8, 6, 0},
    {"Quomar", "Rev", 7, 0, 127},
    {"IBP", "Rev", 7, 0, 127},
    {"Number FOTs", "", 3, 3, 0},
    {"Ulbrek", "Rev", 7, 0, 127},
    {"Vent", "Rev", 7, 0, 127},
    {"Resp", "Rev", 7, 0, 127},
    {"Ox Flags", "Flags", 8, 6, 0},
    {"POX", "Rev", 7, 0, 127},
}};
// clang-format on
#undef DEG

// The guard for the lookups by number; TrendCatalogue hands out the table itself, so its callers
// index it without this check.
bool InRange(int k) {
  return k >= 0 && k < TrendCount;
}
} // namespace

const std::array<TrendInfo, TrendCount>& TrendCatalogue() {
  return Table;
}

QByteArray TrendNames(int k) {
  return InRange(k) ? QByteArray(Table[k].Name) : QByteArray();
}
QByteArray TrendUnits(int k) {
  // Some items, such as "Resp Gain", have no unit, so an empty result does not by itself mean that
  // k is out of range.
  return InRange(k) ? QByteArray(Table[k].Unit) : QByteArray();
}
int16_t TrendKinds(int k) {
  return InRange(k) ? Table[k].Kind : int16_t{0};
}
QString TrendNameText(int k) {
  // The out-of-range check is already made in TrendNames, so a bad k converts an empty text.
  return Cp1252ToText(TrendNames(k));
}
QString TrendUnitText(int k) {
  return Cp1252ToText(TrendUnits(k));
}

QByteArray TemperatureUnit(bool celsius) {
  // Returns code page 1252 bytes like TrendUnits, with the literals split for the same reason as
  // in DEG; they need converting before they are shown as a QString.
  return celsius ? "\xB0"
                   "C"
                 : "\xB0"
                   "F";
}

QByteArray FlagText(int v) {
  // Ten places: a quote, bits 6 to 4, a blank, bits 3 to 0 and a quote. Filling with quotes first
  // leaves the two outer ones standing, as the loop writes only places 1 to 8.
  QByteArray t(10, '"');
  // Only the low seven bits are shown: 200 becomes 72 and reads "100 1000" between the quotes.
  const int bits = v & 127;
  for (int b = 6, at = 1; b >= 0; --b) {
    // The blank goes in before bit 3 is written and moves at on by one, so the last bit lands in
    // place 8.
    if (b == 3) t[at++] = ' ';
    t[at++] = ((bits >> b) & 1) != 0 ? '1' : '0';
  }
  return t;
}
