#pragma once
// The charger dialog's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of an array is IndexedName(base, index): IndexedName(cmdChgSet,
// 10) is "cmdChgSet(10)".
#include <QLatin1String>

namespace ChargerNames {

inline constexpr QLatin1String FormCharger{"FormCharger"};
inline constexpr QLatin1String FrameChg{"FrameChg"};               // (0) setup, (1) status
inline constexpr QLatin1String OptionChg{"OptionChg"};             // (0..2) Off, SLA, Li-ion
inline constexpr QLatin1String cmdChgSet{"cmdChgSet"};             // (0..10)
inline constexpr QLatin1String LabelChgSetting{"LabelChgSetting"}; // (0..5) parameter values
inline constexpr QLatin1String LabelSetChg{"LabelSetChg"};         // (0..16, 24) captions, units
inline constexpr QLatin1String LabelSetChgVal{"LabelSetChgVal"};   // (0..11) measured values
inline constexpr QLatin1String LabelSetChgMsg{"LabelSetChgMsg"};
inline constexpr QLatin1String VScrollChgSet{"VScrollChgSet"};

} // namespace ChargerNames
