#pragma once
// The NIBP dialog's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of an array is IndexedName(base, index): "LabelNIBPinfo(6)".
#include <QLatin1String>

namespace NibpNames {

inline constexpr QLatin1String FormSetNIBP{"FormSetNIBP"};
inline constexpr QLatin1String LabelSetNIBP{"LabelSetNIBP"};   // (0..6, 9) notes and captions
inline constexpr QLatin1String LabelNIBPinfo{"LabelNIBPinfo"}; // (0..8) the values
inline constexpr QLatin1String ckNIBPT{"ckNIBPT"};             // (0) pad, (1) animal

} // namespace NibpNames
