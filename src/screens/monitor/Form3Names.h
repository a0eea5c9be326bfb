/*
 * Gives compile-time names to the monitor screen's controls, so the code that creates a control
 * and the code that later finds it spell its objectName the same way. Form3Table.cpp puts these
 * constants in its rows as control and parent, and Name::Text turns them into the QString used at
 * run time. Each constant's text equals its own identifier, and the two must be renamed together,
 * since the compiler checks only the identifier. Being inline constexpr, they can be included in
 * many source files and still be one object each. Nothing here checks an index: the ranges stand
 * only in the comments.
 */
#pragma once
// The monitor screen's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of a control array is named by its base and index with
// IndexedName (the range after the base): IndexedName(LabelECG, 2) is "LabelECG(2)". The user
// panels' channel controls are named in screens/launch/ChannelNames.h.
#include <QLatin1String>

namespace Form3Names {

// Parent of the six names after it, whose places are measured from this frame's corner.
// FrameRespSweepGate has the same layout, place for place, so a change to one usually belongs in
// the other.
inline constexpr QLatin1String FrameCardioSweepGate{"FrameCardioSweepGate"};
inline constexpr QLatin1String CardioGateScreen{"CardioGateScreen"};
inline constexpr QLatin1String LabelCardioGateSource{"LabelCardioGateSource"};
inline constexpr QLatin1String LabelCSweepRate{"LabelCSweepRate"};
inline constexpr QLatin1String LabelHorizGridC{"LabelHorizGridC"};
// This box and the red one are 300 twips wide and stand side by side at 9000 and 9400, without
// captions in their rows.
inline constexpr QLatin1String LabelCardioWhiteBox{"LabelCardioWhiteBox"};
inline constexpr QLatin1String LabelCardioRedBox{"LabelCardioRedBox"};

// The index picks a layout, not a channel of one frame. Frame 0 holds two pictures 3075 twips
// high, 1 holds two of 1575, 2 holds one of 3075 and 3 holds one of 1575, so the frame heights run
// 6540, 3525, 3435 and 1905. A control inside carries the index of its frame.
inline constexpr QLatin1String FrameECG{"FrameECG"};                         // (0..3)
inline constexpr QLatin1String ECGscreen{"ECGscreen"};                       // (0..3)
inline constexpr QLatin1String LabelECGscalePlus{"LabelECGscalePlus"};       // (0..3)
// In the table this label's bottom meets the picture's bottom: in frame 0, 2865 + 270 = 60 + 3075
// = 3135. Changing a picture's height means moving this label too.
inline constexpr QLatin1String LabelECGscaleMinus{"LabelECGscaleMinus"};     // (0..3)
// Second picture, found only in frames 0 and 1. A loop over the four ECG frames must stop at index
// 1 for this name and its two scale labels.
inline constexpr QLatin1String ECG2screen{"ECG2screen"};                     // (0..1)
inline constexpr QLatin1String LabelECG2scalePlus{"LabelECG2scalePlus"};     // (0..1)
inline constexpr QLatin1String LabelECG2scaleMinus{"LabelECG2scaleMinus"};   // (0..1)
inline constexpr QLatin1String LabelECG{"LabelECG"};                         // (0..3)
inline constexpr QLatin1String LabelHRdigits{"LabelHRdigits"};               // (0..3)
inline constexpr QLatin1String LabelECG_BPM{"LabelECG_BPM"};                 // (0..3)
// Frame 3 is too low to carry the period line in its layout, so the period's caption, digits and
// unit end at index 2 while the rate labels go on to 3.
inline constexpr QLatin1String LabelECGperiod{"LabelECGperiod"};             // (0..2)
inline constexpr QLatin1String LabelECGperiodDigits{"LabelECGperiodDigits"}; // (0..2)
// The small first letter is part of the name. Qt compares object names case-sensitively, so
// "LabelECGms" would not find this control.
inline constexpr QLatin1String labelECGms{"labelECGms"};                     // (0..2)

// One frame serves BP1, BP2 and BP3: a single picture and one set of captions, with separate
// buttons, headings and digits for the three.
inline constexpr QLatin1String FrameIBP{"FrameIBP"};
inline constexpr QLatin1String IBPscreen{"IBPscreen"};
inline constexpr QLatin1String LabelIBPmax{"LabelIBPmax"};
// Starts at the same place as LabelIBPmin, left 0 and top 2205, so the two overlap when both are
// shown.
inline constexpr QLatin1String labelIBPzero{"labelIBPzero"};
inline constexpr QLatin1String LabelIBPmin{"LabelIBPmin"};
inline constexpr QLatin1String LabelIBP{"LabelIBP"};
inline constexpr QLatin1String LabelIBPmmHgSD{"LabelIBPmmHgSD"};
inline constexpr QLatin1String LabelIBPmmHg{"LabelIBPmmHg"};
inline constexpr QLatin1String LabelIBP_BPM{"LabelIBP_BPM"};
inline constexpr QLatin1String LabelIBPperiod{"LabelIBPperiod"};
inline constexpr QLatin1String LabelIBPms{"LabelIBPms"};
// The BP buttons and headings are separate names numbered from 1, whereas the digits below are
// control arrays numbered from 0: CmdIBP2 goes with LabelIBPsys_diaDigits(1).
inline constexpr QLatin1String CmdIBP1{"CmdIBP1"};
inline constexpr QLatin1String LabelIBP1{"LabelIBP1"};
// The three elements have the same place in the table, as do those of the mean, rate and period
// digits. Which channel can be read therefore depends on which elements are shown, not on where
// they stand.
inline constexpr QLatin1String LabelIBPsys_diaDigits{"LabelIBPsys_diaDigits"}; // (0..2)
inline constexpr QLatin1String LabelIBPmeanDigits{"LabelIBPmeanDigits"};       // (0..2)
inline constexpr QLatin1String LabelIBPRateDigits{"LabelIBPRateDigits"};       // (0..2)
inline constexpr QLatin1String LabelIBPperiodDigits{"LabelIBPperiodDigits"};   // (0..2)
inline constexpr QLatin1String CmdIBP2{"CmdIBP2"};
inline constexpr QLatin1String LabelIBP2{"LabelIBP2"};
inline constexpr QLatin1String CmdIBP3{"CmdIBP3"};
inline constexpr QLatin1String LabelIBP3{"LabelIBP3"};

inline constexpr QLatin1String FrameNIBP{"FrameNIBP"};
inline constexpr QLatin1String boxNIBPtmr{"boxNIBPtmr"};
// Surrounds cmdNIBP(0) by 30 twips on each side: it starts at 1140, 30 and measures 1260 by 360,
// against the button's 1170, 60 and 1200 by 300. Its row comes before the button's so that the
// button lies above it.
inline constexpr QLatin1String shapeNIBPauto{"shapeNIBPauto"};
inline constexpr QLatin1String cmdNIBP{"cmdNIBP"};                 // (0..2)
// Element i starts at 5100 + 1500 * i, so element 6 is at 14100.
inline constexpr QLatin1String LabelNIBP{"LabelNIBP"};             // (0..6)
// Stands under the LabelNIBP of the same index. Elements 5 and 6 of LabelNIBP have no digits
// beneath them, so the two arrays cannot share a loop bound.
inline constexpr QLatin1String LabelNIBPdigits{"LabelNIBPdigits"}; // (0..4)

inline constexpr QLatin1String FrameUserBP3{"FrameUserBP3"};
inline constexpr QLatin1String UserBP3Screen{"UserBP3Screen"};
inline constexpr QLatin1String LabelUserBP3Top{"LabelUserBP3Top"};
inline constexpr QLatin1String LabelUserBP3Bottom{"LabelUserBP3Bottom"};
// This caption and the units start empty in the table; only the "ms" and "BPM" labels of this
// frame have a fixed text there.
inline constexpr QLatin1String LabelUserBP3{"LabelUserBP3"};
inline constexpr QLatin1String LabelUserBP3Digits{"LabelUserBP3Digits"};
inline constexpr QLatin1String LabelUserBP3units{"LabelUserBP3units"};
inline constexpr QLatin1String LabelUserBP3PeriodDigits{"LabelUserBP3PeriodDigits"};
inline constexpr QLatin1String LabelUserBP3ms{"LabelUserBP3ms"};
inline constexpr QLatin1String LabelUserBP3_BPM{"LabelUserBP3_BPM"};

inline constexpr QLatin1String FramePOX{"FramePOX"};
inline constexpr QLatin1String POXscreen{"POXscreen"};
inline constexpr QLatin1String LabelPOXsig{"LabelPOXsig"};
inline constexpr QLatin1String LabelPOX{"LabelPOX"};
inline constexpr QLatin1String LabelPOXRdigits{"LabelPOXRdigits"};
inline constexpr QLatin1String LabelPOX_BPM{"LabelPOX_BPM"};
inline constexpr QLatin1String LabelSpO2digits{"LabelSpO2digits"};
inline constexpr QLatin1String LabelPOXPct{"LabelPOXPct"};
inline constexpr QLatin1String cmdPOXscaleAutoManual{"cmdPOXscaleAutoManual"};
inline constexpr QLatin1String LabelPOXauto{"LabelPOXauto"};

// Has the same children at the same places as FrameCardioSweepGate, under names of its own,
// because both frames sit on one screen and are looked up by name.
inline constexpr QLatin1String FrameRespSweepGate{"FrameRespSweepGate"};
inline constexpr QLatin1String RespGateScreen{"RespGateScreen"};
inline constexpr QLatin1String LabelRespGateSource{"LabelRespGateSource"};
inline constexpr QLatin1String LabelRSweepRate{"LabelRSweepRate"};
inline constexpr QLatin1String LabelHorizGridR{"LabelHorizGridR"};
inline constexpr QLatin1String LabelRespWhiteBox{"LabelRespWhiteBox"};
inline constexpr QLatin1String LabelRespRedBox{"LabelRespRedBox"};

inline constexpr QLatin1String FrameZilra{"FrameZilra"};
inline constexpr QLatin1String ZilraScreen{"ZilraScreen"};
inline constexpr QLatin1String LabelZilraPlus{"LabelZilraPlus"};
inline constexpr QLatin1String LabelZilraMinus{"LabelZilraMinus"};
inline constexpr QLatin1String LabelZilra{"LabelZilra"};
inline constexpr QLatin1String LabelZilraRateDigits{"LabelZilraRateDigits"};
inline constexpr QLatin1String LabelZilraRateUnits{"LabelZilraRateUnits"};
inline constexpr QLatin1String LabelZilraPeriodDigits{"LabelZilraPeriodDigits"};
inline constexpr QLatin1String LabelZilra_ms{"LabelZilra_ms"};

// Unlike FrameZilra, this frame has no scale labels at the left edge. It has a gain line and a
// gain button in the numeric columns instead.
inline constexpr QLatin1String FrameResp{"FrameResp"};
inline constexpr QLatin1String RespScreen{"RespScreen"};
inline constexpr QLatin1String LabelResp{"LabelResp"};
inline constexpr QLatin1String LabelRespRateDigits{"LabelRespRateDigits"};
inline constexpr QLatin1String LabelRespRateUnits{"LabelRespRateUnits"};
inline constexpr QLatin1String LabelRespPeriodDigits{"LabelRespPeriodDigits"};
inline constexpr QLatin1String LabelResp_ms{"LabelResp_ms"};
// Easily confused with LabelRespGain, which differs only by the underscore. This one is in the
// left column at 14250, the other beside it at 15880, both at top 630.
inline constexpr QLatin1String LabelResp_Gain{"LabelResp_Gain"};
inline constexpr QLatin1String LabelRespGain{"LabelRespGain"};
inline constexpr QLatin1String cmdRespGainAutoHold{"cmdRespGainAutoHold"};
inline constexpr QLatin1String LabelRespGainAutoHold{"LabelRespGainAutoHold"};

inline constexpr QLatin1String FrameCapno{"FrameCapno"};
inline constexpr QLatin1String CapnoScreen{"CapnoScreen"};
inline constexpr QLatin1String LabelCapnoTop{"LabelCapnoTop"};
inline constexpr QLatin1String LabelCapnoUnits{"LabelCapnoUnits"};
// These go around the digits. Elements 0 to 3 run down the left column and 4 to 6 down the right
// one, starting a line lower, so 1 and 4 flank LabelCapnoRateDigits, 2 and 5 flank
// LabelCapno_EtCO2, and 3 and 6 flank LabelCapno_InspCO2.
inline constexpr QLatin1String LabelCapno{"LabelCapno"}; // (0..6)
inline constexpr QLatin1String LabelCapno_EtCO2{"LabelCapno_EtCO2"};
inline constexpr QLatin1String LabelCapnoRateDigits{"LabelCapnoRateDigits"};
inline constexpr QLatin1String LabelCapno_InspCO2{"LabelCapno_InspCO2"};
inline constexpr QLatin1String LabelCapno_prd{"LabelCapno_prd"};
inline constexpr QLatin1String LabelUsingManualAP{"LabelUsingManualAP"};

// Its numerics stand in two columns 2415 twips wide, not the three of 1600 used by the other trace
// frames, so places cannot be copied across from those.
inline constexpr QLatin1String FrameUserResp{"FrameUserResp"};
inline constexpr QLatin1String UserRespScreen{"UserRespScreen"};
inline constexpr QLatin1String LabelUserRespTop{"LabelUserRespTop"};
inline constexpr QLatin1String LabelUserRespBottom{"LabelUserRespBottom"};
inline constexpr QLatin1String LabelUserResp{"LabelUserResp"};
inline constexpr QLatin1String LabelUserRespUnits{"LabelUserRespUnits"};
inline constexpr QLatin1String LabelUserRespRateDigits{"LabelUserRespRateDigits"};
inline constexpr QLatin1String LabelUserRespRateUnits{"LabelUserRespRateUnits"};
inline constexpr QLatin1String LabelUserRespPeriodDigits{"LabelUserRespPeriodDigits"};
inline constexpr QLatin1String LabelUserResp_ms{"LabelUserResp_ms"};

// A frame without a picture: five labels in one line, 2700 twips from one to the next.
inline constexpr QLatin1String FrameVent{"FrameVent"};
inline constexpr QLatin1String LabelVentRate{"LabelVentRate"};
inline constexpr QLatin1String LabelVentMV{"LabelVentMV"};
inline constexpr QLatin1String LabelVentIE{"LabelVentIE"};
inline constexpr QLatin1String LabelVentTV{"LabelVentTV"};
inline constexpr QLatin1String LabelVentFlow{"LabelVentFlow"};

inline constexpr QLatin1String FrameTemps{"FrameTemps"};
// Both pictures take the same place in FrameTemps, so the one shown or stacked on top is the one
// seen.
inline constexpr QLatin1String Tscreen{"Tscreen"}; // (0..1)
inline constexpr QLatin1String LabelT_Top{"LabelT_Top"};
inline constexpr QLatin1String LabelT_Bottom{"LabelT_Bottom"};
inline constexpr QLatin1String LabelT_TimeLegend{"LabelT_TimeLegend"};
inline constexpr QLatin1String LabelTpush{"LabelTpush"}; // (0..5)
inline constexpr QLatin1String LabelT_Instruct{"LabelT_Instruct"};
inline constexpr QLatin1String LabelT{"LabelT"};
inline constexpr QLatin1String LabelBigTdigits{"LabelBigTdigits"};
inline constexpr QLatin1String LabelT_DegreeSign{"LabelT_DegreeSign"};
inline constexpr QLatin1String LabelT_CF{"LabelT_CF"};
// A plain label on the message row, not a dialog. This name and the four after it belong to the
// screen itself and not to FrameTemps.
inline constexpr QLatin1String MessageBox{"MessageBox"};
inline constexpr QLatin1String LabelDateTime{"LabelDateTime"};
inline constexpr QLatin1String LabelSW{"LabelSW"};
// Built as a label with a heart character for its caption, and ImageLungFilled with the letter L,
// so neither has a picture to load.
inline constexpr QLatin1String ImageHeartFilled{"ImageHeartFilled"};
inline constexpr QLatin1String ImageLungFilled{"ImageLungFilled"};

// The names from here to cmdCloseIBPcal are in neither of Form3Table's row lists, so editing those
// rows does not move these controls.
inline constexpr QLatin1String FrameUserBP3setup{"FrameUserBP3setup"};
inline constexpr QLatin1String cmdCloseUserSetup{"cmdCloseUserSetup"};

inline constexpr QLatin1String FrameUserRespSetup{"FrameUserRespSetup"};
inline constexpr QLatin1String cmdCloseUrespSetup{"cmdCloseUrespSetup"};

inline constexpr QLatin1String FrameIBPcal{"FrameIBPcal"};
inline constexpr QLatin1String LabelIBPcal{"LabelIBPcal"};
inline constexpr QLatin1String cmdCloseIBPcal{"cmdCloseIBPcal"};

// Ends at 9270 + 1440 = 10710, as FrameEvent does, 60 twips above the message row. FrameEvent
// starts 120 twips to the right of it, so both can be open together.
inline constexpr QLatin1String FrameTrend{"FrameTrend"};
inline constexpr QLatin1String LabelTrend{"LabelTrend"};
inline constexpr QLatin1String CmdTrend{"CmdTrend"}; // (0..2)

inline constexpr QLatin1String FrameEvent{"FrameEvent"};
inline constexpr QLatin1String LabelEventCaption{"LabelEventCaption"};
inline constexpr QLatin1String LabelEventNum{"LabelEventNum"};
inline constexpr QLatin1String boxEventComment{"boxEventComment"};
inline constexpr QLatin1String cmdEventSave{"cmdEventSave"};
// A child of the screen, not of FrameEvent, so it can hold the focus while that frame is hidden.
inline constexpr QLatin1String cmdDummy{"cmdDummy"};
// This button, CmdTrendMenu and cmdEvent have the same places as CmdSetUp, CmdReRun and CmdExport,
// in that order, so only one set of three should be shown at a time.
inline constexpr QLatin1String CmdSnapShot{"CmdSnapShot"};
inline constexpr QLatin1String CmdTrendMenu{"CmdTrendMenu"};
inline constexpr QLatin1String cmdEvent{"cmdEvent"};
inline constexpr QLatin1String CmdSetUp{"CmdSetUp"};
inline constexpr QLatin1String CmdReRun{"CmdReRun"};
inline constexpr QLatin1String CmdExport{"CmdExport"};
inline constexpr QLatin1String CmdPrint{"CmdPrint"};
inline constexpr QLatin1String cmdGating{"cmdGating"};
inline constexpr QLatin1String cmdSysInfo{"cmdSysInfo"};
inline constexpr QLatin1String cmdBrkOut{"cmdBrkOut"};
inline constexpr QLatin1String cmdColors{"cmdColors"};
// The single button on the bottom row captioned "Test", not to be mixed up with the cmdTest array.
inline constexpr QLatin1String cmdTestView{"cmdTestView"};
inline constexpr QLatin1String CmdHeat{"CmdHeat"};
inline constexpr QLatin1String cmdCharger{"cmdCharger"};
inline constexpr QLatin1String cmdAlarms{"cmdAlarms"};
inline constexpr QLatin1String cmdFreeze{"cmdFreeze"};

inline constexpr QLatin1String FrameTest{"FrameTest"};
inline constexpr QLatin1String LabelQuomarAddr{"LabelQuomarAddr"};
inline constexpr QLatin1String boxQuomarAddr{"boxQuomarAddr"};
inline constexpr QLatin1String boxTestSlowID{"boxTestSlowID"};
inline constexpr QLatin1String boxTestSlowCount{"boxTestSlowCount"};
inline constexpr QLatin1String cmdTest{"cmdTest"}; // (0..8)

inline constexpr QLatin1String FrameCGateEnable{"FrameCGateEnable"};
// Ten elements, while CheckRGateEnable has eight, so a loop over one must not reuse the other's
// bound.
inline constexpr QLatin1String CheckCGateEnable{"CheckCGateEnable"}; // (0..9)
inline constexpr QLatin1String cmdCgateEnable{"cmdCgateEnable"};     // (0..1)

inline constexpr QLatin1String FrameRGateEnable{"FrameRGateEnable"};
inline constexpr QLatin1String CheckRGateEnable{"CheckRGateEnable"}; // (0..7)
inline constexpr QLatin1String cmdRgateEnable{"cmdRgateEnable"};     // (0..1)
inline constexpr QLatin1String ImageCSounder{"ImageCSounder"};
inline constexpr QLatin1String ImageRSounder{"ImageRSounder"};

inline constexpr QLatin1String FrameShutDown{"FrameShutDown"};
inline constexpr QLatin1String LabelExitOptions{"LabelExitOptions"}; // (0..3)
inline constexpr QLatin1String LabelExitFolder{"LabelExitFolder"};
inline constexpr QLatin1String LabelExitUnwritten{"LabelExitUnwritten"}; // records not written
inline constexpr QLatin1String LabelExitSetupNum{"LabelExitSetupNum"};
inline constexpr QLatin1String LabelExitSetupName{"LabelExitSetupName"};
inline constexpr QLatin1String TextExitNewSetupName{"TextExitNewSetupName"};
// Eight buttons against four LabelExitOptions, so an index valid here may name no label there.
inline constexpr QLatin1String cmdExitOptions{"cmdExitOptions"}; // (0..7)
inline constexpr QLatin1String CmdExit{"CmdExit"};

} // namespace Form3Names
