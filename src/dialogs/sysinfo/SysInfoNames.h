/*
 * Holds the names as constants that view string literals and own no text. FormSysInfo.cpp turns
 * them into object names, adding the index for arrays, and passes tmrSysInfo to the timer factory,
 * since it names a timer and not a widget.
 */
#pragma once
// The system information dialog's control names, each its control's objectName, so that a
// misspelt name fails the build. An element of an array is IndexedName(base, index):
// "LabelSysChgVal(3)".
#include <QLatin1String>

namespace SysInfoNames {

inline constexpr QLatin1String FormSysInfo{"FormSysInfo"};
// Indexes 0 to 24 are in use, mixing titles, headings and one caption, the number of FO channels.
inline constexpr QLatin1String LabelSys{"LabelSys"};         // row titles and headings
// Takes the index of its row's title: LabelSysRevs(4) stands beside LabelSys(4).
inline constexpr QLatin1String LabelSysRevs{"LabelSysRevs"}; // the rows' "Ver."
inline constexpr QLatin1String LabelSysKOVrev{"LabelSysKOVrev"};
inline constexpr QLatin1String LabelSysBriselRev{"LabelSysBriselRev"};
inline constexpr QLatin1String LabelSysQuomarRev{"LabelSysQuomarRev"};
inline constexpr QLatin1String LabelSysSarnithRev{"LabelSysSarnithRev"};
// Its row is titled "Resp/Chg (Halvex)" or, in the older layout, "Respiration (Brunik)".
inline constexpr QLatin1String LabelSysBrunikRev{"LabelSysBrunikRev"};
inline constexpr QLatin1String LabelSysLiskorev{"LabelSysLiskorev"};
inline constexpr QLatin1String LabelSysCaldoRev{"LabelSysCaldoRev"};
inline constexpr QLatin1String LabelSysPerskRev{"LabelSysPerskRev"};
inline constexpr QLatin1String LabelSysKelvorev{"LabelSysKelvorev"};
inline constexpr QLatin1String LabelSysYastrorev{"LabelSysYastrorev"};
inline constexpr QLatin1String LabelSysGorranrev{"LabelSysGorranrev"};
inline constexpr QLatin1String LabelSysFOTrev{"LabelSysFOTrev"};
inline constexpr QLatin1String LabelSysNotCaldo3Rev{"LabelSysNotCaldo3Rev"};
inline constexpr QLatin1String LabelSysUlbrekrev{"LabelSysUlbrekrev"};
inline constexpr QLatin1String LabelSysCAPrev{"LabelSysCAPrev"};
inline constexpr QLatin1String LabelSysVENTrev{"LabelSysVENTrev"};
inline constexpr QLatin1String LabelSysLiskohz{"LabelSysLiskohz"};
inline constexpr QLatin1String LabelSysFiltOnOff{"LabelSysFiltOnOff"};
// A caption, which the logic changes to "Vpwr" for a laboratory box.
inline constexpr QLatin1String LabelSysBatt{"LabelSysBatt"};
inline constexpr QLatin1String LabelSysVbatt{"LabelSysVbatt"};
inline constexpr QLatin1String LabelSysV{"LabelSysV"};
inline constexpr QLatin1String LabelSysECGlead{"LabelSysECGlead"};
inline constexpr QLatin1String LabelSysTemp{"LabelSysTemp"};
inline constexpr QLatin1String LabelSysOffset{"LabelSysOffset"};
inline constexpr QLatin1String LabelSysVoffset{"LabelSysVoffset"};
inline constexpr QLatin1String LabelSysVoff{"LabelSysVoff"};
// Lies over the ECG row's values and is shown only while EcgCommFailed is set.
inline constexpr QLatin1String LabelSysLiskocommFail{"LabelSysLiskocommFail"};
inline constexpr QLatin1String LabelSysNumFOT{"LabelSysNumFOT"};
// Numbered apart from the values: "Module Battery" is LabelSysChg(2), but its voltage is
// LabelSysChgVal(1).
inline constexpr QLatin1String LabelSysChg{"LabelSysChg"};       // (0..7) charger captions
inline constexpr QLatin1String LabelSysChgVal{"LabelSysChgVal"}; // (0..6) charger values
inline constexpr QLatin1String cmdSysInfoHold{"cmdSysInfoHold"};
inline constexpr QLatin1String cmdSysInfoClose{"cmdSysInfoClose"};
inline constexpr QLatin1String tmrSysInfo{"tmrSysInfo"};

} // namespace SysInfoNames
