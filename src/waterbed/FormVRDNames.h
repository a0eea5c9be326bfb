#pragma once
// The water-bed panel's control names. An element of a control array is IndexedName(base, i).
#include <QString>

namespace FormVRDNames {
inline const QString kForm = QStringLiteral("FormVRD");
inline const QString kLabelMSG = QStringLiteral("labelMSG");
inline const QString kLabelCmdEcho = QStringLiteral("LabelCmdEcho");
inline const QString kLabelTemp = QStringLiteral("LabelTemp");
inline const QString kLabelHMdata = QStringLiteral("labelHMdata");
inline const QString kLabelPcntPWM = QStringLiteral("LabelPcntPWM");
inline const QString kLabelMonByte = QStringLiteral("labelMonByte");
inline const QString kLabelIntSecs = QStringLiteral("LabelIntSecs");
inline const QString kLabelHz = QStringLiteral("LabelHz");
inline const QString kLabelRev = QStringLiteral("LabelRev");
inline const QString kLabelRxBytes = QStringLiteral("labelRxBytes");
inline const QString kCmdRxDisp = QStringLiteral("cmdRxDisp");
inline const QString kFrameTest = QStringLiteral("FrameTest");
inline const QString kFrameSettings = QStringLiteral("FrameSettings");
inline const QString kTimerXmit = QStringLiteral("TimerXmit");
inline const QString kTimerState = QStringLiteral("TimerState");
} // namespace FormVRDNames
