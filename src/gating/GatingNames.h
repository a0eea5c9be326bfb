#pragma once
// The gating dialogs' control names, each its control's objectName, so that a misspelt name
// fails the build. An element of a control array is IndexedName(base, index):
// IndexedName(boxEntry, 20) is "boxEntry(20)". The simple and the advanced dialog share the
// row arrays' names; each form is its own window, so the names do not meet.
#include <QLatin1String>

namespace GatingNames {

// The windows.
inline constexpr QLatin1String FormSimpleGateSetup{"FormSimpleGateSetup"};
inline constexpr QLatin1String FormAdvancedGateSetup{"FormAdvancedGateSetup"};
inline constexpr QLatin1String FormAutoTrack{"FormAutoTrack"};

// Both gating dialogs: the rows by their index, the boxes by their entry index.
inline constexpr QLatin1String boxEntry{"boxEntry"};
inline constexpr QLatin1String cmdSig{"cmdSig"};
inline constexpr QLatin1String CheckInvert{"CheckInvert"};
inline constexpr QLatin1String CheckBegin{"CheckBegin"};
inline constexpr QLatin1String FrameGateOut{"FrameGateOut"};
inline constexpr QLatin1String CheckInvertGate{"CheckInvertGate"};
inline constexpr QLatin1String CheckFOoutInvert{"CheckFOoutInvert"};
inline constexpr QLatin1String cmdDummy{"cmdDummy"};

// The simple dialog.
inline constexpr QLatin1String cmdAdvanced{"cmdAdvanced"};
inline constexpr QLatin1String cmdInvTime{"cmdInvTime"};
inline constexpr QLatin1String LabelInvTime{"LabelInvTime"}; // (0..2)
inline constexpr QLatin1String CheckInvTecg{"CheckInvTecg"};
inline constexpr QLatin1String OptionInvTresp{"OptionInvTresp"}; // (0..3)
inline constexpr QLatin1String LabelTinvOnOff{"LabelTinvOnOff"};
inline constexpr QLatin1String ShapeTinvOnOffColor{"ShapeTinvOnOffColor"};
inline constexpr QLatin1String cmdTinvOnOff{"cmdTinvOnOff"};
inline constexpr QLatin1String LabelTinv{"LabelTinv"};

// The advanced dialog.
inline constexpr QLatin1String CheckHold{"CheckHold"};
inline constexpr QLatin1String CheckEnd{"CheckEnd"};
inline constexpr QLatin1String OptionEdge{"OptionEdge"};   // (0..12), 12 "None"
inline constexpr QLatin1String OptionGCrst{"OptionGCrst"}; // (0..12), 12 "None"
inline constexpr QLatin1String FrameGCreset{"FrameGCreset"};
inline constexpr QLatin1String OptionGateOn{"OptionGateOn"};
inline constexpr QLatin1String OptionGateOff{"OptionGateOff"};
inline constexpr QLatin1String FrameGCsetup{"FrameGCsetup"};
inline constexpr QLatin1String FrameGConoff{"FrameGConoff"};
inline constexpr QLatin1String OptionGCon{"OptionGCon"};
inline constexpr QLatin1String OptionGCoff{"OptionGCoff"};
inline constexpr QLatin1String OptionGCrstHi{"OptionGCrstHi"};
inline constexpr QLatin1String OptionGCrstLo{"OptionGCrstLo"};
inline constexpr QLatin1String cmdSimpleRst{"cmdSimpleRst"};
inline constexpr QLatin1String cmdSimpleReturn{"cmdSimpleReturn"};

// The AutoTrack dialog.
inline constexpr QLatin1String OptionAutoTrack{"OptionAutoTrack"}; // (0..3)
inline constexpr QLatin1String ckAutoTrackDlyB{"ckAutoTrackDlyB"};
inline constexpr QLatin1String ckAutoTrackMaxW{"ckAutoTrackMaxW"};
inline constexpr QLatin1String FrameAutoTrackSource{"FrameAutoTrackSource"};
inline constexpr QLatin1String FrameAutoTrackDlyB{"FrameAutoTrackDlyB"};
inline constexpr QLatin1String FrameAutoTrackMaxW{"FrameAutoTrackMaxW"};

} // namespace GatingNames
