#pragma once
// The disclaimer screen's control names, each its control's objectName, so that a misspelt
// name fails the build.
#include <QLatin1String>

namespace Form1Names {

inline constexpr QLatin1String Label1{"Label1"};
inline constexpr QLatin1String CmdOKtoRun{"CmdOKtoRun"};
inline constexpr QLatin1String CmdExit{"CmdExit"};

} // namespace Form1Names
