/*
 * Gives the launch screen's controls their object names as compile-time Latin-1 views over string
 * literals, so using one needs no allocation or start-up work. Each string is spelt exactly like
 * its constant, and the two must be changed together. For a control array the constant holds only
 * the base; the bare base is not the name of any element.
 */
#pragma once
// The launch screen's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of a control array is IndexedName(base, index) (the range after
// the base): IndexedName(cmdUseSetup, 2) is "cmdUseSetup(2)". The user channel panels' controls
// are named in ChannelNames.h.
#include <QLatin1String>

namespace Form2Names {

inline constexpr QLatin1String CheckCardioGate{"CheckCardioGate"};
// Five elements, matching the size of Form2's ECGoption array; a longer array there needs a wider
// index range wherever these names are built.
inline constexpr QLatin1String ECGoption{"ECGoption"}; // (0..4)
inline constexpr QLatin1String CheckIBP1{"CheckIBP1"};
inline constexpr QLatin1String CheckIBP2{"CheckIBP2"};
inline constexpr QLatin1String CheckIBP3{"CheckIBP3"};
inline constexpr QLatin1String LabelIBPsize{"LabelIBPsize"};
inline constexpr QLatin1String OptionNIBPch{"OptionNIBPch"}; // (0..2)
inline constexpr QLatin1String CheckUserBP3{"CheckUserBP3"};
inline constexpr QLatin1String CheckPOX{"CheckPOX"};
inline constexpr QLatin1String CheckRespGate{"CheckRespGate"};
inline constexpr QLatin1String CheckZilra{"CheckZilra"};
inline constexpr QLatin1String CheckResp{"CheckResp"};
inline constexpr QLatin1String CheckCapno{"CheckCapno"};
inline constexpr QLatin1String CheckShortCapno{"CheckShortCapno"};
inline constexpr QLatin1String CheckUserResp{"CheckUserResp"};
inline constexpr QLatin1String CheckVent{"CheckVent"};
inline constexpr QLatin1String CheckT1{"CheckT1"};
inline constexpr QLatin1String CheckTall{"CheckTall"};
inline constexpr QLatin1String LabelMaxPixelsDigits{"LabelMaxPixelsDigits"};
inline constexpr QLatin1String LabelPixelsUsedDigits{"LabelPixelsUsedDigits"};
inline constexpr QLatin1String LabelPixelsLeftDigits{"LabelPixelsLeftDigits"};
inline constexpr QLatin1String LabelTooManyPixels{"LabelTooManyPixels"};

// Form2 declares no member called FrameUserBP3Setup, FrameUserRespSetup or FrameIBPcal, so these
// three names have no matching pointer in the class.
inline constexpr QLatin1String FrameUserBP3Setup{"FrameUserBP3Setup"};

inline constexpr QLatin1String FrameUserRespSetup{"FrameUserRespSetup"};
inline constexpr QLatin1String FrameUserSlowDisplays{"FrameUserSlowDisplays"};
inline constexpr QLatin1String OptionSlowURespDisp{"OptionSlowURespDisp"}; // (0..2)

inline constexpr QLatin1String FrameIBPcal{"FrameIBPcal"};
inline constexpr QLatin1String LabelIBPcal{"LabelIBPcal"};
inline constexpr QLatin1String cmdUseSetup{"cmdUseSetup"};   // (0..4)
// Index 0 is kept although its button is never shown, so that index k runs level with cmdUseSetup.
inline constexpr QLatin1String cmdSaveSetup{"cmdSaveSetup"}; // (0..4)

inline constexpr QLatin1String FrameDefaultSetup{"FrameDefaultSetup"};
// Six options against five cmdUseSetup buttons, so one loop bound cannot serve both arrays.
inline constexpr QLatin1String OptionPwrUpSetup{"OptionPwrUpSetup"}; // (0..5)

inline constexpr QLatin1String FrameComSelect{"FrameComSelect"};
inline constexpr QLatin1String OptionCOM{"OptionCOM"}; // (0..7)
inline constexpr QLatin1String LabelDF{"LabelDF"};     // (0..4)
inline constexpr QLatin1String LabelDFpath{"LabelDFpath"};
inline constexpr QLatin1String LabelDataFolder{"LabelDataFolder"};
inline constexpr QLatin1String cmdCreateFolder{"cmdCreateFolder"};
inline constexpr QLatin1String LabelFileName{"LabelFileName"};
inline constexpr QLatin1String cmdOpenSnap{"cmdOpenSnap"};
inline constexpr QLatin1String cmdRunRetrocamer{"cmdRunRetrocamer"}; // (0..1)

inline constexpr QLatin1String FrameLaunch{"FrameLaunch"};
inline constexpr QLatin1String LabelSetupPrompts{"LabelSetupPrompts"};
inline constexpr QLatin1String cmdShowSetups{"cmdShowSetups"};
// Qt compares object names with case: CmdToRetrocam and CmdToForm3 begin with a capital,
// cmdShowSetups does not.
inline constexpr QLatin1String CmdToRetrocam{"CmdToRetrocam"};
inline constexpr QLatin1String LabelTimingPC{"LabelTimingPC"};

inline constexpr QLatin1String FrameSetupName{"FrameSetupName"};
inline constexpr QLatin1String LabelSelectedSetup{"LabelSelectedSetup"};
inline constexpr QLatin1String CmdToForm3{"CmdToForm3"};

} // namespace Form2Names
