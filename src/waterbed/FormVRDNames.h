/*
 * Keeps each control name as one constant, so the code that names a control and the code that
 * looks it up can share a single spelling. The variables are inline, which lets many source files
 * include this header and still refer to one object for each name. QStringLiteral lays the
 * characters out at compile time, so copying a name into a call allocates no memory. The compiler
 * checks the constant's identifier but not its text, so a changed string shows up only when a
 * lookup by that name runs.
 */
#pragma once
// The water-bed panel's control names. An element of a control array is IndexedName(base, i).
#include <QString>

namespace FormVRDNames {
inline const QString kForm = QStringLiteral("FormVRD");
// QString comparison is case-sensitive and the first letters here are mixed, labelMSG beside
// LabelCmdEcho, so keep the case exactly when editing or adding a name.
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
inline const QString kOptionControlled = QStringLiteral("OptionControlled");
inline const QString kLabelTempSelect = QStringLiteral("LabelTempSelect");
inline const QString kBoxVRDset = QStringLiteral("boxVRDset");
inline const QString kLabelVRD = QStringLiteral("LabelVRD");
inline const QString kLabelCF = QStringLiteral("LabelCF");
inline const QString kCmdVRD = QStringLiteral("cmdVRD");
inline const QString kCmdVRDdummy = QStringLiteral("cmdVRDdummy");
inline const QString kBoxSysSet = QStringLiteral("boxSysSet");
inline const QString kBoxServo = QStringLiteral("boxServo");
inline const QString kLabelServo = QStringLiteral("LabelServo");
inline const QString kOptionSetHz = QStringLiteral("OptionSetHz");
// Differs from the name above only by "Set", as cmdVRD does from cmdVRDdummy by its ending; using
// one for the other still compiles.
inline const QString kOptionHz = QStringLiteral("OptionHz");
inline const QString kCmdSysSetUpdate = QStringLiteral("cmdSysSetUpdate");
inline const QString kCmdSysSetCancel = QStringLiteral("cmdSysSetCancel");
inline const QString kCmdSysSetClose = QStringLiteral("cmdSysSetClose");
inline const QString kFrameData = QStringLiteral("FrameData");
inline const QString kFrameVRDtest = QStringLiteral("FrameVRDtest");
inline const QString kFrameTxOptions = QStringLiteral("FrameTxOptions");
inline const QString kFrameMonitor = QStringLiteral("FrameMonitor");
inline const QString kShapeVRDmode = QStringLiteral("ShapeVRDmode");
inline const QString kLabelTotalFlow = QStringLiteral("LabelTotalFlow");
inline const QString kLabelColdFlow = QStringLiteral("LabelColdFlow");
inline const QString kCheckTxPWM = QStringLiteral("CheckTxPWM");
inline const QString kOptionVRDpriority = QStringLiteral("OptionVRDpriority");
inline const QString kBoxMonAddr = QStringLiteral("boxMonAddr");
inline const QString kCmdSendAddr = QStringLiteral("cmdSendAddr");
inline const QString kTimerXmit = QStringLiteral("TimerXmit");
inline const QString kTimerState = QStringLiteral("TimerState");
} // namespace FormVRDNames
