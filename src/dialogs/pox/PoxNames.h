#pragma once
// The pulse-oximeter dialog's control names, each its control's objectName, so that a misspelt
// name fails the build. An element of a control array is IndexedName(base, index):
// IndexedName(PoxNames::cmdPOXmon, 6) is "cmdPOXmon(6)".
#include <QLatin1String>

namespace PoxNames {

inline constexpr QLatin1String FormPOXtest{"FormPOXtest"};

// The gate frame, shown in both faces.
inline constexpr QLatin1String FramePOXgate{"FramePOXgate"};
inline constexpr QLatin1String LabelPOXthreshold{"LabelPOXthreshold"};
inline constexpr QLatin1String LabelPOXsize{"LabelPOXsize"};
inline constexpr QLatin1String boxPOXgate{"boxPOXgate"};               // (0) 0..16000, (1) 0..255
inline constexpr QLatin1String cmdPOXgate{"cmdPOXgate"};               // (0) Send, (1) Cancel
inline constexpr QLatin1String CheckPOXrespGated{"CheckPOXrespGated"}; // "Gate to Respiration"

// The test area below it, shown in the test menu only.
inline constexpr QLatin1String FramePOXtest{"FramePOXtest"};
inline constexpr QLatin1String boxPOXmonAddr{"boxPOXmonAddr"};     // (0..3)
inline constexpr QLatin1String LabelPOXmonAdr{"LabelPOXmonAdr"};   // (0..3)
inline constexpr QLatin1String LabelPOXmonData{"LabelPOXmonData"}; // (0..3)
inline constexpr QLatin1String LabelPOXmonHdat{"LabelPOXmonHdat"}; // (0..3)
inline constexpr QLatin1String LabelPOXmonLdat{"LabelPOXmonLdat"}; // (0..3)
inline constexpr QLatin1String LabelPOXmonRxFlash{"LabelPOXmonRxFlash"};
inline constexpr QLatin1String LabelPOXmonTxFlash{"LabelPOXmonTxFlash"};
inline constexpr QLatin1String boxPOXmonData{"boxPOXmonData"}; // (0) data word, (1..8) setup
inline constexpr QLatin1String LabelPOXmonDeposit{"LabelPOXmonDeposit"};
// (0..3) send, (4) Close of the frame, (5) Cancel, (6) snap, (7) export, (8..10) module
// switches, (11) Close of the test area.
inline constexpr QLatin1String cmdPOXmon{"cmdPOXmon"};

} // namespace PoxNames
