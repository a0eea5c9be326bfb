#pragma once
// The problem help window's control names, each its control's objectName, so that a misspelt
// name fails the build. A message line is IndexedName(LabelFixit, line): "LabelFixit(0)".
#include <QLatin1String>

namespace ProblemHelpNames {

inline constexpr QLatin1String FormFixit{"FormFixit"};
inline constexpr QLatin1String LabelFixit{"LabelFixit"}; // (0..4)
inline constexpr QLatin1String LabelOverrideMsg{"LabelOverrideMsg"};
inline constexpr QLatin1String cmdCloseFixit{"cmdCloseFixit"};

} // namespace ProblemHelpNames
