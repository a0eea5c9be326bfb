#pragma once
// The heater dialog's control names, each its control's objectName, so that a misspelt name
// fails the build. An element of an array is IndexedName(base, index): "OptionHeatMode(3)".
#include <QLatin1String>

namespace HeaterNames {

inline constexpr QLatin1String FormHeater{"FormHeater"};
inline constexpr QLatin1String LabelHeatCtrlTemp{"LabelHeatCtrlTemp"};
inline constexpr QLatin1String LabelTempSelect{"LabelTempSelect"};
inline constexpr QLatin1String LabelTslct{"LabelTslct"};
inline constexpr QLatin1String cmdTempSelect{"cmdTempSelect"};
inline constexpr QLatin1String BoxHeatTemp{"BoxHeatTemp"};
inline constexpr QLatin1String LabelHeatTempCF{"LabelHeatTempCF"};
inline constexpr QLatin1String LabelHeatSend{"LabelHeatSend"};
inline constexpr QLatin1String OptionHeatMode{"OptionHeatMode"}; // (0..3)
inline constexpr QLatin1String LabelMax_Heat{"LabelMax_Heat"};
inline constexpr QLatin1String HScrollMaxHeat{"HScrollMaxHeat"};
inline constexpr QLatin1String LabelMaxHeat{"LabelMaxHeat"};
inline constexpr QLatin1String PicSimpleHeaterMsg{"PicSimpleHeaterMsg"};
inline constexpr QLatin1String cmdHeatAdvanced{"cmdHeatAdvanced"};
inline constexpr QLatin1String cmdHeatClose{"cmdHeatClose"};
inline constexpr QLatin1String cmdVRD{"cmdVRD"}; // "Water Bed"
inline constexpr QLatin1String cmdHeatDummy{"cmdHeatDummy"};

} // namespace HeaterNames
