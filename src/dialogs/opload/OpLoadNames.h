#pragma once
// The gage factor loader's control names, each its control's objectName, so that a misspelt
// name fails the build. A sensor's frame and option array are numbered by the sensor (1 to 4);
// an element of an array is IndexedName(base, index): IndexedName(TextGF1, 0) is "TextGF1(0)".
#include <QLatin1String>
#include <array>

namespace OpLoadNames {

inline constexpr QLatin1String LabelInstruction{"LabelInstruction"};
inline constexpr QLatin1String TextGF1{"TextGF1"}; // (0..3)
inline constexpr QLatin1String TextGF2{"TextGF2"}; // (0..3)
// Sensor n's frame and its options (0..3: none, IBP1 to IBP3).
inline constexpr std::array<QLatin1String, 4> FrameOpSens{
    QLatin1String("FrameOpSens1"), QLatin1String("FrameOpSens2"), QLatin1String("FrameOpSens3"),
    QLatin1String("FrameOpSens4")};
inline constexpr std::array<QLatin1String, 4> OpSens{
    QLatin1String("OpSens1"), QLatin1String("OpSens2"), QLatin1String("OpSens3"),
    QLatin1String("OpSens4")};

} // namespace OpLoadNames
