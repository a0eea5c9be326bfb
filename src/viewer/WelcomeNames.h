#pragma once
// The viewer's welcome window's control names, each its control's objectName, so that a
// misspelt name fails the build.
#include <QLatin1String>

namespace WelcomeNames {

inline constexpr QLatin1String Label1{"Label1"};
inline constexpr QLatin1String BoxReject{"BoxReject"};
inline constexpr QLatin1String cmdReject{"cmdReject"};
inline constexpr QLatin1String BoxAccept{"BoxAccept"};
inline constexpr QLatin1String cmdAccept{"cmdAccept"};

} // namespace WelcomeNames
