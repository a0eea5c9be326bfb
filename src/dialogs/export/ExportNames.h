#pragma once
// The export window's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of an array is IndexedName(base, index): "boxExport(0)".
#include <QLatin1String>

namespace ExportNames {

inline constexpr QLatin1String FormExport{"FormExport"};
inline constexpr QLatin1String boxExport{"boxExport"};     // (0..3) lines, start, centre, stop
inline constexpr QLatin1String LabelExport{"LabelExport"}; // (0..3) the times, (11) the warning
inline constexpr QLatin1String ck_Items{"ck_Items"};       // (0..28)
inline constexpr QLatin1String Command1{"Command1"};       // "Select All"
inline constexpr QLatin1String cmdExportFile{"cmdExportFile"};
inline constexpr QLatin1String cmdExitExport{"cmdExitExport"};
inline constexpr QLatin1String FrameReSaveSnap{"FrameReSaveSnap"};
inline constexpr QLatin1String boxNewSnapName{"boxNewSnapName"};
inline constexpr QLatin1String cmdReSaveSnap{"cmdReSaveSnap"};

} // namespace ExportNames
