#pragma once
// The ambient pressure dialog's control names, each its control's objectName, so that a
// misspelt name fails the build. An element of an array is IndexedName(base, index).
#include <QLatin1String>

namespace AbsPressNames {

inline constexpr QLatin1String FormAbsPress{"FormAbsPress"};
inline constexpr QLatin1String LabelAAP{"LabelAAP"}; // (0..4) captions, units and the note
inline constexpr QLatin1String LabelAbsPress{"LabelAbsPress"};
inline constexpr QLatin1String boxEntry{"boxEntry"};
inline constexpr QLatin1String cmdAbsPcal{"cmdAbsPcal"};
inline constexpr QLatin1String ShapeActivity{"ShapeActivity"}; // (0..5) progress boxes
inline constexpr QLatin1String tmrAPCal{"tmrAPCal"};

} // namespace AbsPressNames
