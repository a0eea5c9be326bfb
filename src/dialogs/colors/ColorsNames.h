#pragma once
// The colour dialog's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of an array is IndexedName(base, index): "VScrollColor(0)".
#include <QLatin1String>
#include <array>

namespace ColorsNames {

inline constexpr QLatin1String FormColors{"FormColors"};
inline constexpr QLatin1String ColorBoxOut{"ColorBoxOut"};
inline constexpr QLatin1String VScrollColor{"VScrollColor"};       // (0..3) T, R, G, B
inline constexpr QLatin1String BoxColor{"BoxColor"};               // (0..3) the level bars
inline constexpr QLatin1String BoxColorLevel{"BoxColorLevel"};     // (0..3) a level bar's filling
inline constexpr QLatin1String LabelColor{"LabelColor"};           // (0..3) the numbers
inline constexpr QLatin1String ColorBox{"ColorBox"};               // (0..29) quick picks
inline constexpr QLatin1String ColorBoxUser{"ColorBoxUser"};       // (0..29) the user palette
inline constexpr QLatin1String CommandGetColor{"CommandGetColor"}; // (0..8)
inline constexpr QLatin1String CommandSetColor{"CommandSetColor"}; // (0..8)
// The target frames, by target index.
inline constexpr std::array<QLatin1String, 9> TargetFrame{QLatin1String("FrameScreenColor"),
                                                          QLatin1String("FrameECGcolor"),
                                                          QLatin1String("FrameUserBP3color"),
                                                          QLatin1String("FrameZilraColor"),
                                                          QLatin1String("FrameRespColor"),
                                                          QLatin1String("FrameUserRespColor"),
                                                          QLatin1String("Frame1"),
                                                          QLatin1String("FrameScreenFramesColor"),
                                                          QLatin1String("Frame2")};

} // namespace ColorsNames
