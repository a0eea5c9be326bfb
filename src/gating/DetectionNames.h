/*
 * Holds the object names of the controls in four dialogs as compile-time constants, one namespace
 * per dialog. Each constant's text equals its identifier, so code that sets a name and code that
 * looks it up can share one spelling. The constants are inline, so several source files can
 * include the header and still share one object for each, and QLatin1String only points at its
 * literal, which lives as long as the program. The namespaces keep equal names apart, as with
 * boxEntry, which occurs in three of them.
 */
#pragma once
// The detection dialogs' control names, each its control's objectName, so that a misspelt name
// fails the build. An element of a control array is IndexedName(base, index):
// IndexedName(RdetectNames::boxEntry, 3) is "boxEntry(3)".
#include <QLatin1String>

namespace RdetectNames {
// The compiler checks the identifier but not the text in the braces, so a rename has to change
// both.
inline constexpr QLatin1String FormRdetectSetup{"FormRdetectSetup"};
// The constant is only the base; an element's name needs its index as well, up to "boxEntry(7)"
// here.
inline constexpr QLatin1String boxEntry{"boxEntry"}; // (0..7)
inline constexpr QLatin1String FrameECGhp{"FrameECGhp"};
inline constexpr QLatin1String OptionECGhpOn{"OptionECGhpOn"};
inline constexpr QLatin1String OptionECGhpOff{"OptionECGhpOff"};
inline constexpr QLatin1String FrameECGrefrac{"FrameECGrefrac"};
inline constexpr QLatin1String OptionAutoECGrefrac{"OptionAutoECGrefrac"};
inline constexpr QLatin1String HScrollECGrefrac8ths{"HScrollECGrefrac8ths"};
inline constexpr QLatin1String LabelECGrefrac8ths{"LabelECGrefrac8ths"};
inline constexpr QLatin1String OptionManualECGrefrac{"OptionManualECGrefrac"};
inline constexpr QLatin1String FrameECGshape{"FrameECGshape"};
inline constexpr QLatin1String OptionECGshape{"OptionECGshape"}; // (0..3)
inline constexpr QLatin1String LabelECGpms{"LabelECGpms"};
inline constexpr QLatin1String LabelECGnms{"LabelECGnms"};
inline constexpr QLatin1String FrameECGthresh{"FrameECGthresh"};
inline constexpr QLatin1String OptionECGautoThresh{"OptionECGautoThresh"};
inline constexpr QLatin1String OptionECGmanThresh{"OptionECGmanThresh"};
inline constexpr QLatin1String LabelRdtkManWarn{"LabelRdtkManWarn"};
inline constexpr QLatin1String LabelRdtkAutoWarn{"LabelRdtkAutoWarn"};
} // namespace RdetectNames

namespace EwinNames {
inline constexpr QLatin1String FormEwinSetup{"FormEwinSetup"};
inline constexpr QLatin1String OptionEwinZilra{"OptionEwinZilra"}; // (0..2)
inline constexpr QLatin1String FrameEWinSetup{"FrameEWinSetup"};
// The same text as in RdetectNames, but with three elements. Using directives for both namespaces
// in one scope would make a plain boxEntry ambiguous.
inline constexpr QLatin1String boxEntry{"boxEntry"}; // (0..2)
inline constexpr QLatin1String FrameEwinTime{"FrameEwinTime"};
inline constexpr QLatin1String OptionEwinAuto{"OptionEwinAuto"};
inline constexpr QLatin1String OptionEwinManual{"OptionEwinManual"};
inline constexpr QLatin1String FrameZilraThresh{"FrameZilraThresh"};
inline constexpr QLatin1String VScrollZilraUp{"VScrollZilraUp"};
inline constexpr QLatin1String VScrollZilraDn{"VScrollZilraDn"};
inline constexpr QLatin1String LabelZilraUp{"LabelZilraUp"};
inline constexpr QLatin1String LabelZilraDn{"LabelZilraDn"};
} // namespace EwinNames

namespace AutoEventsNames {
inline constexpr QLatin1String FormAutoEvents{"FormAutoEvents"};
inline constexpr QLatin1String CheckAutoEventEnable{"CheckAutoEventEnable"};
inline constexpr QLatin1String FrameAEsource{"FrameAEsource"};
// The source and edge options are separate arrays that both start at 0, so an index identifies a
// control only together with its base name.
inline constexpr QLatin1String OptionAEsource{"OptionAEsource"}; // (0..1)
inline constexpr QLatin1String FrameAEedge{"FrameAEedge"};
inline constexpr QLatin1String OptionAEedge{"OptionAEedge"}; // (0..1)
inline constexpr QLatin1String FrameAEctr{"FrameAEctr"};
inline constexpr QLatin1String CheckAEctrEnable{"CheckAEctrEnable"};
inline constexpr QLatin1String boxEntry{"boxEntry"};       // (0..2)
inline constexpr QLatin1String OptionAEctr{"OptionAEctr"}; // (0..2)
inline constexpr QLatin1String CheckAEaudible{"CheckAEaudible"};
inline constexpr QLatin1String LabelAEkeys{"LabelAEkeys"};
} // namespace AutoEventsNames

namespace BrkOutNames {
inline constexpr QLatin1String FormBrkOut{"FormBrkOut"};
// Per channel in the order "Channel 2", "Channel 4", "Channel 1", "Channel 3".
inline constexpr QLatin1String FrameBrkOut{"FrameBrkOut"};       // (0..3)
// The index is not the channel number: "FrameBrkOutDac(0)" belongs to Channel 2 and
// "FrameBrkOutDac(2)" to Channel 1.
inline constexpr QLatin1String FrameBrkOutDac{"FrameBrkOutDac"}; // (0..3)
inline constexpr QLatin1String FrameBrkOutSer{"FrameBrkOutSer"}; // (0..3)
inline constexpr QLatin1String LabelBrkOutBit{"LabelBrkOutBit"}; // (0..3)
// From here on the ranges go past the four channels, so an index can't be read directly as a
// position in the channel order above.
inline constexpr QLatin1String ComboBrkOut{"ComboBrkOut"};       // (0..19)
inline constexpr QLatin1String CheckBrkOut{"CheckBrkOut"};       // (0..4)
inline constexpr QLatin1String OptionBrkOut{"OptionBrkOut"};     // (0..15)
} // namespace BrkOutNames
