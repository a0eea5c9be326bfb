#pragma once
// The names of the user channel panels' controls, which both screens build (ChannelControls):
// each its control's objectName, so that a misspelt name fails the build. An element of a
// control array is IndexedName(base, index): IndexedName(numEntry, 2) is "numEntry(2)".
#include <QLatin1String>

namespace ChannelNames {

inline constexpr QLatin1String txtEntry{"txtEntry"};                             // array
inline constexpr QLatin1String numEntry{"numEntry"};                             // array
inline constexpr QLatin1String OptionIBP3FrontEndGain{"OptionIBP3FrontEndGain"}; // array
inline constexpr QLatin1String ComboIBP3G2{"ComboIBP3G2"};
inline constexpr QLatin1String OptionUserFrontEndGain{"OptionUserFrontEndGain"}; // array
inline constexpr QLatin1String ComboGainList{"ComboGainList"};
inline constexpr QLatin1String FrameUserSource{"FrameUserSource"};
inline constexpr QLatin1String OptionUserSource{"OptionUserSource"}; // array
inline constexpr QLatin1String CheckUserHPfilt{"CheckUserHPfilt"};
inline constexpr QLatin1String CheckUserLED{"CheckUserLED"};
inline constexpr QLatin1String CheckUserX2{"CheckUserX2"};

} // namespace ChannelNames
