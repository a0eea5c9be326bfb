#pragma once
// The viewer's 76 trends: name, unit, kind and the seeds of the load-time range scan, and
// the flag texts of the output file. Names and units are code-page bytes (the degree sign
// is byte 176).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

inline constexpr int TrendCount = 76;
inline constexpr int TrendTime = 0;
inline constexpr int TrendEvent = 64;

// TrendKind: how a raw value is shown, plotted and written.
enum TrendKindCode : int16_t {
  KindRecordNumber = 0,
  KindHundredths = 1,
  KindTenthsPercent = 2,
  KindSmallCount = 3,
  KindRate = 4,
  KindPeriod = 5,
  KindCounter = 6,
  KindRevision = 7,
  KindFlags = 8,
  KindTemperature = 9,
  KindPressure = 10,
  KindSaturation = 11,
  KindChargerVolts = 12,
  KindBatteryVolts = 13,
  KindChargerCurrent = 14,
  KindEvent = 15,
  KindTime1800 = 16,
  KindMillilitres = 17,
  KindTenthsMmHg = 18,
};

struct TrendInfo {
  const char* Name; // code-page bytes
  const char* Unit;
  int16_t Kind;
  int16_t SeedMax;
  int16_t SeedMin;
};

// The catalogue by trend index.
const std::array<TrendInfo, TrendCount>& TrendCatalogue();

QByteArray TrendNames(int k);
QByteArray TrendUnits(int k);
int16_t TrendKinds(int k);
// For showing: the code page decoded.
QString TrendNameText(int k);
QString TrendUnitText(int k);

// The six temperature trends in the order their labels are set.
inline constexpr std::array<int, 6> TemperatureTrends = {2, 57, 33, 32, 31, 30};
// The temperature unit as the window shows it: degree sign and C or F.
QByteArray TemperatureUnit(bool celsius);

// The output file's text for a flag value: the low 7 bits as "bbb bbbb" in double quotes.
QByteArray FlagText(int v);
