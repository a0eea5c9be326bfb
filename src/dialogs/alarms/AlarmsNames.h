#pragma once
// The alarm dialog's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of an array is IndexedName(base, index): "boxAlarms(0)".
#include <QLatin1String>

namespace AlarmsNames {

inline constexpr QLatin1String FormAlarms{"FormAlarms"};
// Heart rate, oxygen saturation, respiration rate, temperature.
inline constexpr QLatin1String Frame1{"Frame1"};
inline constexpr QLatin1String Frame2{"Frame2"};
inline constexpr QLatin1String Frame3{"Frame3"};
inline constexpr QLatin1String Frame4{"Frame4"};
inline constexpr QLatin1String boxAlarms{"boxAlarms"};     // (0..7) the limits, high then low
inline constexpr QLatin1String CheckAlarms{"CheckAlarms"}; // (0..7) enables, (8..12) sources
inline constexpr QLatin1String AlmOption{"AlmOption"};     // (0..3) ECG, Pulse Ox, Mavo, Zilra
inline constexpr QLatin1String LabelAlarms{"LabelAlarms"}; // (17), (19) the temperature unit
inline constexpr QLatin1String LabelAlmSetMsg{"LabelAlmSetMsg"};
// (0) Quick Set, (1) Apply, (2) silence, (3) Close, (4) All Off.
inline constexpr QLatin1String cmdAlmSet{"cmdAlmSet"};
inline constexpr QLatin1String picAlmSilence{"picAlmSilence"};
inline constexpr QLatin1String cmdDummy{"cmdDummy"};

} // namespace AlarmsNames
