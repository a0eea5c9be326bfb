/*
 * Converts setup settings to and from a record of 32-bit integers, one integer per entry, with a
 * constant table saying which Settings member each position belongs to. Capture and apply are
 * mirror images: both find the row by its index and let the type of the stored member pointer
 * choose the conversion, consulting the row's kind just to tell the two float forms apart. The
 * factory column serves twice, as the content of a default record and as the fall-back when a
 * value being applied does not fit its setting. Records and settings belong to the caller, and the
 * table is never modified.
 */
#include "session/setup/SetupRecord.h"

#include "base/Format.h"

#include <limits>

namespace {

// clang-format off
const std::array<SetupEntry, kSetupEntries> kEntries = {{
    {"SetupNumber", EntryKind::Int32, 5, &Settings::SetupNumber},  // 0
    {"SetupNameWord1", EntryKind::Int32, 0x74636146, &Settings::SetupNameWord1},  // 1
    {"SetupNameWord2", EntryKind::Int32, 0x2079726F, &Settings::SetupNameWord2},  // 2
    {"SetupNameWord3", EntryKind::Int32, 0x61666544, &Settings::SetupNameWord3},  // 3
    {"SetupNameWord4", EntryKind::Int32, 0x746C75, &Settings::SetupNameWord4},  // 4
    {"SetupNameWord5", EntryKind::Int32, 0, &Settings::SetupNameWord5},  // 5
    {"SetupNameWord6", EntryKind::Int32, 0, &Settings::SetupNameWord6},  // 6
    {"GraphBackColor", EntryKind::Int32, 0x404040, &Settings::GraphBackColor},  // 7
    {"FrameBackColor", EntryKind::Int32, 0xCB8741, &Settings::FrameBackColor},  // 8
    {"EraseBarColor", EntryKind::Int32, 0x008080, &Settings::EraseBarColor},  // 9
    {"CardioGateWindow", EntryKind::Flag, -1, &Settings::CardioGateWindow},  // 10
    {"CardioGateShown", EntryKind::Int16, 1, &Settings::CardioGateShown},  // 11
    {"CardioSweepIndex", EntryKind::Int16, 4, &Settings::CardioSweepIndex},  // 12
    {"ECGWindow", EntryKind::Flag, -1, &Settings::ECGWindow},  // 13
    {"ECGColor", EntryKind::Int32, 0x00FFFF, &Settings::ECGColor},  // 14
    {"ECGLayout", EntryKind::Int16, 2, &Settings::ECGLayout},  // 15
    {"ECGScaleIndex", EntryKind::Int16, 1, &Settings::ECGScaleIndex},  // 16
    {"BP1InIBPWindow", EntryKind::Flag, 0, &Settings::BP1InIBPWindow},  // 17
    {"BP2InIBPWindow", EntryKind::Flag, 0, &Settings::BP2InIBPWindow},  // 18
    {"BP3InIBPWindow", EntryKind::Flag, 0, &Settings::BP3InIBPWindow},  // 19
    {"IBPDigitsChannel", EntryKind::Int16, 1, &Settings::IBPDigitsChannel},  // 20
    {"BP1Color", EntryKind::Int32, 0xFFFF00, &Settings::BP1Color},  // 21
    {"BP2Color", EntryKind::Int32, 0xFF00FF, &Settings::BP2Color},  // 22
    {"BP3Color", EntryKind::Int32, 0x0080FF, &Settings::BP3Color},  // 23
    {"IBPScaleIndex", EntryKind::Int16, 2, &Settings::IBPScaleIndex},  // 24
    {"IBPZeroOffset", EntryKind::Flag, 0, &Settings::IBPZeroOffset},  // 25
    {"UserBP3Window", EntryKind::Flag, 0, &Settings::UserBP3Window},  // 26
    {"UserBP3Color", EntryKind::Int32, 0x0080FF, &Settings::UserBP3Color},  // 27
    {"UserBP3Zero", EntryKind::Int16, 90, &Settings::UserBP3Zero},  // 28
    {"UserBP3CountsPer", EntryKind::Int16, 3, &Settings::UserBP3CountsPer},  // 29
    {"UserBP3UnitsPer", EntryKind::Int16, 1, &Settings::UserBP3UnitsPer},  // 30
    {"UserBP3Step", EntryKind::Int16, 10, &Settings::UserBP3Step},  // 31
    {"UserBP3Top", EntryKind::Int16, 150, &Settings::UserBP3Top},  // 32
    {"UserBP3Bottom", EntryKind::Int16, 0, &Settings::UserBP3Bottom},  // 33
    {"UserBP3Title1", EntryKind::Int32, 0x72657355, &Settings::UserBP3Title1},  // 34
    {"UserBP3Title2", EntryKind::Int32, 0, &Settings::UserBP3Title2},  // 35
    {"UserBP3Units1", EntryKind::Int32, 0x73746E63, &Settings::UserBP3Units1},  // 36
    {"UserBP3Units2", EntryKind::Int32, 0, &Settings::UserBP3Units2},  // 37
    {"POXWindow", EntryKind::Flag, 0, &Settings::POXWindow},  // 38
    {"POXColor", EntryKind::Int32, 0x80FF80, &Settings::POXColor},  // 39
    {"RespGateWindow", EntryKind::Flag, -1, &Settings::RespGateWindow},  // 40
    {"RespGateShown", EntryKind::Int16, 2, &Settings::RespGateShown},  // 41
    {"RespSweepIndex", EntryKind::Int16, 4, &Settings::RespSweepIndex},  // 42
    {"RespWindow", EntryKind::Flag, -1, &Settings::RespWindow},  // 43
    {"RespColor", EntryKind::Int32, 0xFFFFFF, &Settings::RespColor},  // 44
    {"ZilraWindow", EntryKind::Flag, 0, &Settings::ZilraWindow},  // 45
    {"ZilraColor", EntryKind::Int32, 0xFFFFFF, &Settings::ZilraColor},  // 46
    {"ZilraScaleIndex", EntryKind::Int16, 0, &Settings::ZilraScaleIndex},  // 47
    {"UserRespWindow", EntryKind::Flag, 0, &Settings::UserRespWindow},  // 48
    {"UserRespColor", EntryKind::Int32, 0x00FFFF, &Settings::UserRespColor},  // 49
    {"UserRespZero", EntryKind::Int16, 63, &Settings::UserRespZero},  // 50
    {"UserRespCountsPer", EntryKind::Int16, 1, &Settings::UserRespCountsPer},  // 51
    {"UserRespUnitsPer", EntryKind::Int16, 1, &Settings::UserRespUnitsPer},  // 52
    {"UserRespStep", EntryKind::Int16, 1, &Settings::UserRespStep},  // 53
    {"UserRespTop", EntryKind::Int16, 127, &Settings::UserRespTop},  // 54
    {"UserRespBottom", EntryKind::Int16, 0, &Settings::UserRespBottom},  // 55
    {"UserRespTitle1", EntryKind::Int32, 0x72657355, &Settings::UserRespTitle1},  // 56
    {"UserRespTitle2", EntryKind::Int32, 82, &Settings::UserRespTitle2},  // 57
    {"UserRespUnits1", EntryKind::Int32, 0x73746E63, &Settings::UserRespUnits1},  // 58
    {"UserRespUnits2", EntryKind::Int32, 0, &Settings::UserRespUnits2},  // 59
    {"CapnoWindow", EntryKind::Flag, 0, &Settings::CapnoWindow},  // 60
    {"CapnoColor", EntryKind::Int32, 0xFFFF00, &Settings::CapnoColor},  // 61
    {"TempWindow", EntryKind::Flag, -1, &Settings::TempWindow},  // 62
    {"T1Color", EntryKind::Int32, 0x0080FF, &Settings::T1Color},  // 63
    {"TempCelsius", EntryKind::Flag, -1, &Settings::TempCelsius},  // 64
    {"TempTopC", EntryKind::Int16, 40, &Settings::TempTopC},  // 65
    {"TempTopF", EntryKind::Int16, 104, &Settings::TempTopF},  // 66
    {"TempBottomC", EntryKind::Int16, 20, &Settings::TempBottomC},  // 67
    {"TempBottomF", EntryKind::Int16, 68, &Settings::TempBottomF},  // 68
    {"ECGhpOrder", EntryKind::Int16, 0, &Settings::ECGhpOrder},  // 69
    {"ECGshape", EntryKind::Int16, 2, &Settings::ECGshape},  // 70
    {"ECGautoThresh", EntryKind::Flag, -1, &Settings::ECGautoThresh},  // 71
    {"ECGautoRefrac", EntryKind::Flag, 0, &Settings::ECGautoRefrac},  // 72
    {"ECGmanThresh", EntryKind::Int16, 41, &Settings::ECGmanThresh},  // 73
    {"ECGmaxThresh", EntryKind::Int16, 205, &Settings::ECGmaxThresh},  // 74
    {"ECGrefrac8ths", EntryKind::Int16, 3, &Settings::ECGrefrac8ths},  // 75
    {"EwinZilraMode", EntryKind::Int16, 0, &Settings::EwinZilraMode},  // 76
    {"ECGpSamples", EntryKind::Byte, 12, &Settings::ECGpSamples},  // 77
    {"ECGnSamples", EntryKind::Byte, 8, &Settings::ECGnSamples},  // 78
    {"ECGpMin", EntryKind::Byte, 41, &Settings::ECGpMin},  // 79
    {"ECGnMin", EntryKind::Byte, 20, &Settings::ECGnMin},  // 80
    {"EwinPlusLimit", EntryKind::Int16, 127, &Settings::EwinPlusLimit},  // 81
    {"EwinMinusLimit", EntryKind::Int16, 127, &Settings::EwinMinusLimit},  // 82
    {"ZilraUpThresh", EntryKind::Int16, 73, &Settings::ZilraUpThresh},  // 83
    {"ZilraDnThresh", EntryKind::Int16, 53, &Settings::ZilraDnThresh},  // 84
    {"ECGmanRefrac", EntryKind::Int16, 144, &Settings::ECGmanRefrac},  // 85
    {"GateDelayECG", EntryKind::Int16, 0, &Settings::GateDelayECG},  // 86
    {"GateWidthECG", EntryKind::Int16, 27, &Settings::GateWidthECG},  // 87
    {"GateDelayZilra", EntryKind::Int16, 0, &Settings::GateDelayZilra},  // 88
    {"GateWidthZilra", EntryKind::Int16, 0, &Settings::GateWidthZilra},  // 89
    {"GateEndZilra", EntryKind::Int16, 0, &Settings::GateEndZilra},  // 90
    {"GateDelayAux", EntryKind::Int16, 0, &Settings::GateDelayAux},  // 91
    {"GateWidthAux", EntryKind::Int16, 0, &Settings::GateWidthAux},  // 92
    {"GateEndAux", EntryKind::Int16, 0, &Settings::GateEndAux},  // 93
    {"EwinRecoveryDelay", EntryKind::Int16, 0, &Settings::EwinRecoveryDelay},  // 94
    {"GateEdgeMask", EntryKind::Int16, 256, &Settings::GateEdgeMask},  // 95
    {"GateBeginMask", EntryKind::Int16, 256, &Settings::GateBeginMask},  // 96
    {"GateHoldMask", EntryKind::Int16, 256, &Settings::GateHoldMask},  // 97
    {"GateEndMask", EntryKind::Int16, 0, &Settings::GateEndMask},  // 98
    {"GCResetMask", EntryKind::Int16, 0, &Settings::GCResetMask},  // 99
    {"GateAuxIsFO", EntryKind::Flag, 0, &Settings::GateAuxIsFO},  // 100
    {"GateInvertAux", EntryKind::Flag, 0, &Settings::GateInvertAux},  // 101
    {"GateInvertFOAux", EntryKind::Flag, 0, &Settings::GateInvertFOAux},  // 102
    {"GateOutOn", EntryKind::Flag, -1, &Settings::GateOutOn},  // 103
    {"GateEdgeOn", EntryKind::Flag, -1, &Settings::GateEdgeOn},  // 104
    {"GateOutInvert", EntryKind::Flag, 0, &Settings::GateOutInvert},  // 105
    {"GateFOOutInvert", EntryKind::Flag, 0, &Settings::GateFOOutInvert},  // 106
    {"EwinRecoveryAuto", EntryKind::Flag, -1, &Settings::EwinRecoveryAuto},  // 107
    {"GateInvertZilra", EntryKind::Flag, -1, &Settings::GateInvertZilra},  // 108
    {"GateCountOn", EntryKind::Flag, 0, &Settings::GateCountOn},  // 109
    {"GCResetOn", EntryKind::Flag, 0, &Settings::GCResetOn},  // 110
    {"GCResetHigh", EntryKind::Flag, 0, &Settings::GCResetHigh},  // 111
    {"GateFlagSpare", EntryKind::Flag, 0, &Settings::GateFlagSpare},  // 112
    {"GateCount", EntryKind::Int16, 1, &Settings::GateCount},  // 113
    {"QuomarAddr0", EntryKind::Byte, 0, &Settings::QuomarAddr0},  // 114
    {"QuomarAddrHi", EntryKind::Byte, 2, &Settings::QuomarAddrHi},  // 115
    {"QuomarAddrLo", EntryKind::Byte, 16, &Settings::QuomarAddrLo},  // 116
    {"HeatSetpointT1", EntryKind::Int16, 0, &Settings::HeatSetpointT1},  // 117
    {"HeatMaxT1", EntryKind::Int16, 0, &Settings::HeatMaxT1},  // 118
    {"HeatModeT1", EntryKind::Int16, 1, &Settings::HeatModeT1},  // 119
    {"GateDelayResp", EntryKind::Int16, 0, &Settings::GateDelayResp},  // 120
    {"GateWidthResp", EntryKind::Int16, 0, &Settings::GateWidthResp},  // 121
    {"GateEndResp", EntryKind::Int16, 0, &Settings::GateEndResp},  // 122
    {"GateInvertResp", EntryKind::Flag, -1, &Settings::GateInvertResp},  // 123
    {"GateDelayUserResp", EntryKind::Int16, 0, &Settings::GateDelayUserResp},  // 124
    {"GateWidthUserResp", EntryKind::Int16, 0, &Settings::GateWidthUserResp},  // 125
    {"GateEndUserResp", EntryKind::Int16, 0, &Settings::GateEndUserResp},  // 126
    {"GateInvertUserResp", EntryKind::Flag, 0, &Settings::GateInvertUserResp},  // 127
    {"RespSource", EntryKind::Int16, 0, &Settings::RespSource},  // 128
    {"UserRespSourceNuvar", EntryKind::Flag, 0, &Settings::UserRespSourceNuvar},  // 129
    {"UserRespToLed", EntryKind::Flag, 0, &Settings::UserRespToLed},  // 130
    {"UserRespHighPassOff", EntryKind::Flag, 0, &Settings::UserRespHighPassOff},  // 131
    {"UserRespGain100", EntryKind::Flag, 0, &Settings::UserRespGain100},  // 132
    {"UserRespFinalX2", EntryKind::Flag, 0, &Settings::UserRespFinalX2},  // 133
    {"UserRespGainCode", EntryKind::Int16, 0, &Settings::UserRespGainCode},  // 134
    {"UserBP3Gain100", EntryKind::Flag, -1, &Settings::UserBP3Gain100},  // 135
    {"UserBP3GainCode", EntryKind::Int16, 20, &Settings::UserBP3GainCode},  // 136
    {"GateInvertBP3", EntryKind::Flag, 0, &Settings::GateInvertBP3},  // 137
    {"GateDelayBP3", EntryKind::Int16, 0, &Settings::GateDelayBP3},  // 138
    {"GateWidthBP3", EntryKind::Int16, 0, &Settings::GateWidthBP3},  // 139
    {"GateEndBP3", EntryKind::Int16, 0, &Settings::GateEndBP3},  // 140
    {"ChgMaxV", EntryKind::Int16, 625, &Settings::ChgMaxV},  // 141
    {"ChgHoldV", EntryKind::Int16, 456, &Settings::ChgHoldV},  // 142
    {"ChgRestartV", EntryKind::Int16, 350, &Settings::ChgRestartV},  // 143
    {"ChgLowV", EntryKind::Int16, 25, &Settings::ChgLowV},  // 144
    {"ChgMaxI", EntryKind::Int16, 500, &Settings::ChgMaxI},  // 145
    {"ChgMinI", EntryKind::Int16, 100, &Settings::ChgMinI},  // 146
    {"ChgMode", EntryKind::Int16, 1, &Settings::ChgMode},  // 147
    {"AlmHRHigh", EntryKind::Int16, 600, &Settings::AlmHRHigh},  // 148
    {"AlmHRLow", EntryKind::Int16, 100, &Settings::AlmHRLow},  // 149
    {"AlmRespHigh", EntryKind::Int16, 200, &Settings::AlmRespHigh},  // 150
    {"AlmRespLow", EntryKind::Int16, 50, &Settings::AlmRespLow},  // 151
    {"AlmTempHigh", EntryKind::Int16, 7200, &Settings::AlmTempHigh},  // 152
    {"AlmTempLow", EntryKind::Int16, 5040, &Settings::AlmTempLow},  // 153
    {"AlmHRHighOn", EntryKind::Flag, 0, &Settings::AlmHRHighOn},  // 154
    {"AlmHRLowOn", EntryKind::Flag, 0, &Settings::AlmHRLowOn},  // 155
    {"AlmRespHighOn", EntryKind::Flag, 0, &Settings::AlmRespHighOn},  // 156
    {"AlmRespLowOn", EntryKind::Flag, 0, &Settings::AlmRespLowOn},  // 157
    {"AlmTempHighOn", EntryKind::Flag, 0, &Settings::AlmTempHighOn},  // 158
    {"AlmTempLowOn", EntryKind::Flag, 0, &Settings::AlmTempLowOn},  // 159
    {"AlmRespSrcMavo", EntryKind::Flag, 0, &Settings::AlmRespSrcMavo},  // 160
    {"AlmRespSrcZilra", EntryKind::Flag, 0, &Settings::AlmRespSrcZilra},  // 161
    {"AEenabled", EntryKind::Flag, 0, &Settings::AEenabled},  // 162
    {"AEsource", EntryKind::Int16, 0, &Settings::AEsource},  // 163
    {"AEedge", EntryKind::Int16, 0, &Settings::AEedge},  // 164
    {"AEctrEnabled", EntryKind::Flag, 0, &Settings::AEctrEnabled},  // 165
    {"AEspare", EntryKind::Flag, 0, &Settings::AEspare},  // 166
    {"AEstartCount", EntryKind::Int16, 1, &Settings::AEstartCount},  // 167
    {"AEendCount", EntryKind::Int16, 100, &Settings::AEendCount},  // 168
    {"AEaudible", EntryKind::Flag, 0, &Settings::AEaudible},  // 169
    {"AEafterEnd", EntryKind::Int16, 0, &Settings::AEafterEnd},  // 170
    {"TinvECG", EntryKind::Flag, 0, &Settings::TinvECG},  // 171
    {"TinvResp", EntryKind::Int16, 0, &Settings::TinvResp},  // 172
    {"TinvOn", EntryKind::Flag, 0, &Settings::TinvOn},  // 173
    {"TinvTime", EntryKind::Int16, 0, &Settings::TinvTime},  // 174
    {"AutoTrackDlyBon", EntryKind::Flag, 0, &Settings::AutoTrackDlyBon},  // 175
    {"AutoTrackDlyBpct", EntryKind::Percent, 10, &Settings::AutoTrackDlyBpct},  // 176
    {"AutoTrackMaxWon", EntryKind::Flag, 0, &Settings::AutoTrackMaxWon},  // 177
    {"AutoTrackMaxWpct", EntryKind::Percent, 50, &Settings::AutoTrackMaxWpct},  // 178
    {"AutoTrackSource", EntryKind::Int16, 0, &Settings::AutoTrackSource},  // 179
    {"IBPCalFactor", EntryKind::Factor, 1000, &Settings::IBPCalFactor},  // 180
    {"BrkOutEnabled", EntryKind::Flag, 0, &Settings::BrkOutEnabled},  // 181
    {"BrkOutFlags2", EntryKind::Byte, 0, &Settings::BrkOutFlags2},  // 182
    {"BrkOutBits2", EntryKind::Int32, 256, &Settings::BrkOutBits2},  // 183
    {"BrkOutDAC2", EntryKind::Byte, 0, &Settings::BrkOutDAC2},  // 184
    {"BrkOutSerial2", EntryKind::Byte, 5, &Settings::BrkOutSerial2},  // 185
    {"BrkOutFlags4", EntryKind::Byte, 0, &Settings::BrkOutFlags4},  // 186
    {"BrkOutBits4", EntryKind::Int32, 8, &Settings::BrkOutBits4},  // 187
    {"BrkOutDAC4", EntryKind::Byte, 5, &Settings::BrkOutDAC4},  // 188
    {"BrkOutSerial4", EntryKind::Byte, 46, &Settings::BrkOutSerial4},  // 189
    {"BrkOutFlags1", EntryKind::Byte, 0, &Settings::BrkOutFlags1},  // 190
    {"BrkOutBits1", EntryKind::Int32, 4, &Settings::BrkOutBits1},  // 191
    {"BrkOutDAC1", EntryKind::Byte, 3, &Settings::BrkOutDAC1},  // 192
    {"BrkOutSerial1", EntryKind::Byte, 26, &Settings::BrkOutSerial1},  // 193
    {"BrkOutFlags3", EntryKind::Byte, 2, &Settings::BrkOutFlags3},  // 194
    {"BrkOutBits3", EntryKind::Int32, 0x400000, &Settings::BrkOutBits3},  // 195
    {"BrkOutDAC3", EntryKind::Byte, 2, &Settings::BrkOutDAC3},  // 196
    {"BrkOutSerial3", EntryKind::Byte, 2, &Settings::BrkOutSerial3},  // 197
    {"HeatSetpointT2", EntryKind::Int16, 0, &Settings::HeatSetpointT2},  // 198
    {"HeatModeT2", EntryKind::Int16, 1, &Settings::HeatModeT2},  // 199
    {"HeatMaxT2", EntryKind::Int16, 0, &Settings::HeatMaxT2},  // 200
    {"HeatSetpointFOT1", EntryKind::Int16, 0, &Settings::HeatSetpointFOT1},  // 201
    {"HeatModeFOT1", EntryKind::Int16, 1, &Settings::HeatModeFOT1},  // 202
    {"HeatMaxFOT1", EntryKind::Int16, 0, &Settings::HeatMaxFOT1},  // 203
    {"HeatSetpointFOT2", EntryKind::Int16, 0, &Settings::HeatSetpointFOT2},  // 204
    {"HeatModeFOT2", EntryKind::Int16, 1, &Settings::HeatModeFOT2},  // 205
    {"HeatMaxFOT2", EntryKind::Int16, 0, &Settings::HeatMaxFOT2},  // 206
    {"HeatSetpointFOT3", EntryKind::Int16, 0, &Settings::HeatSetpointFOT3},  // 207
    {"HeatModeFOT3", EntryKind::Int16, 1, &Settings::HeatModeFOT3},  // 208
    {"HeatMaxFOT3", EntryKind::Int16, 0, &Settings::HeatMaxFOT3},  // 209
    {"HeatSetpointFOT4", EntryKind::Int16, 0, &Settings::HeatSetpointFOT4},  // 210
    {"HeatModeFOT4", EntryKind::Int16, 1, &Settings::HeatModeFOT4},  // 211
    {"HeatMaxFOT4", EntryKind::Int16, 0, &Settings::HeatMaxFOT4},  // 212
    {"MainTempSelect", EntryKind::Int16, 0, &Settings::MainTempSelect},  // 213
    {"TempShownT1", EntryKind::Flag, -1, &Settings::TempShownT1},  // 214
    {"TempShownT2", EntryKind::Flag, 0, &Settings::TempShownT2},  // 215
    {"TempShownFOT1", EntryKind::Flag, 0, &Settings::TempShownFOT1},  // 216
    {"TempShownFOT2", EntryKind::Flag, 0, &Settings::TempShownFOT2},  // 217
    {"TempShownFOT3", EntryKind::Flag, 0, &Settings::TempShownFOT3},  // 218
    {"TempShownFOT4", EntryKind::Flag, 0, &Settings::TempShownFOT4},  // 219
    {"UserRespSlowDisplay", EntryKind::Int16, 0, &Settings::UserRespSlowDisplay},  // 220
    {"GateDelayPOX", EntryKind::Int16, 0, &Settings::GateDelayPOX},  // 221
    {"GateWidthPOX", EntryKind::Int16, 0, &Settings::GateWidthPOX},  // 222
    {"GateEndPOX", EntryKind::Int16, 0, &Settings::GateEndPOX},  // 223
    {"POXGateThreshold", EntryKind::Int16, 11, &Settings::POXGateThreshold},  // 224
    {"POXGateThresholdByte", EntryKind::Int16, 8, &Settings::POXGateThresholdByte},  // 225
    {"GateInvertPOX", EntryKind::Flag, 0, &Settings::GateInvertPOX},  // 226
    {"ProgramVersion", EntryKind::Int16, 0, &Settings::ProgramVersion},  // 227
    {"GateInvertBP1", EntryKind::Flag, 0, &Settings::GateInvertBP1},  // 228
    {"GateDelayBP1", EntryKind::Int16, 0, &Settings::GateDelayBP1},  // 229
    {"GateWidthBP1", EntryKind::Int16, 0, &Settings::GateWidthBP1},  // 230
    {"GateEndBP1", EntryKind::Int16, 0, &Settings::GateEndBP1},  // 231
    {"GateInvertBP2", EntryKind::Flag, 0, &Settings::GateInvertBP2},  // 232
    {"", EntryKind::Spare, 0, {}},  // 233
    {"GateDelayBP2", EntryKind::Int16, 0, &Settings::GateDelayBP2},  // 234
    {"GateWidthBP2", EntryKind::Int16, 0, &Settings::GateWidthBP2},  // 235
    {"GateEndBP2", EntryKind::Int16, 0, &Settings::GateEndBP2},  // 236
    {"IBP1Sensor", EntryKind::Int16, 0, &Settings::IBP1Sensor},  // 237
    {"IBP2Sensor", EntryKind::Int16, 0, &Settings::IBP2Sensor},  // 238
    {"IBP3Sensor", EntryKind::Int16, 0, &Settings::IBP3Sensor},  // 239
    {"Sensor1GF1", EntryKind::Int16, 0, &Settings::Sensor1GF1},  // 240
    {"Sensor1GF2", EntryKind::Int16, 0, &Settings::Sensor1GF2},  // 241
    {"Sensor2GF1", EntryKind::Int16, 0, &Settings::Sensor2GF1},  // 242
    {"Sensor2GF2", EntryKind::Int16, 0, &Settings::Sensor2GF2},  // 243
    {"Sensor3GF1", EntryKind::Int16, 0, &Settings::Sensor3GF1},  // 244
    {"Sensor3GF2", EntryKind::Int16, 0, &Settings::Sensor3GF2},  // 245
    {"Sensor4GF1", EntryKind::Int16, 0, &Settings::Sensor4GF1},  // 246
    {"Sensor4GF2", EntryKind::Int16, 0, &Settings::Sensor4GF2},  // 247
    {"AlmSpO2High", EntryKind::Int16, 100, &Settings::AlmSpO2High},  // 248
    {"AlmSpO2Low", EntryKind::Int16, 80, &Settings::AlmSpO2Low},  // 249
    {"AlmSpO2HighOn", EntryKind::Flag, 0, &Settings::AlmSpO2HighOn},  // 250
    {"AlmSpO2LowOn", EntryKind::Flag, 0, &Settings::AlmSpO2LowOn},  // 251
    {"AlmHRSrcECG", EntryKind::Flag, 0, &Settings::AlmHRSrcECG},  // 252
    {"AlmHRSrcPOX", EntryKind::Flag, 0, &Settings::AlmHRSrcPOX},  // 253
    {"AlmTempSrcT1", EntryKind::Flag, 0, &Settings::AlmTempSrcT1},  // 254
    {"AlmTempSrcFOT1", EntryKind::Flag, 0, &Settings::AlmTempSrcFOT1},  // 255
    {"ShortCapno", EntryKind::Flag, 0, &Settings::ShortCapno},  // 256
    {"CapnoScaleAlt", EntryKind::Int16, 0, &Settings::CapnoScaleAlt},  // 257
    {"CapnoUnitsIndex", EntryKind::Int16, 0, &Settings::CapnoUnitsIndex},  // 258
    {"VentWindow", EntryKind::Flag, 0, &Settings::VentWindow},  // 259
    {"CapnoSpare", EntryKind::Int32, 0, &Settings::CapnoSpare},  // 260
    {"GateCapnoIsVent", EntryKind::Flag, 0, &Settings::GateCapnoIsVent},  // 261
    {"GateInvertCapno", EntryKind::Flag, 0, &Settings::GateInvertCapno},  // 262
    {"GateDelayCapno", EntryKind::Int16, 0, &Settings::GateDelayCapno},  // 263
    {"GateWidthCapno", EntryKind::Int16, 0, &Settings::GateWidthCapno},  // 264
    {"GateEndCapno", EntryKind::Int16, 0, &Settings::GateEndCapno},  // 265
    {"SepFrameBackColor", EntryKind::Int32, 0xC06030, &Settings::SepFrameBackColor},  // 266
    {"NIBPChannel", EntryKind::Int16, 0, &Settings::NIBPChannel},  // 267
    {"NIBPInterval", EntryKind::Int16, 10, &Settings::NIBPInterval},  // 268
    {"NIBPPadTemp", EntryKind::Flag, 0, &Settings::NIBPPadTemp},  // 269
    {"NIBPAnimalTemp", EntryKind::Flag, 0, &Settings::NIBPAnimalTemp},  // 270
    {"AlmTempSrcFOT2", EntryKind::Flag, 0, &Settings::AlmTempSrcFOT2},  // 271
    {"AlmTempSrcFOT3", EntryKind::Flag, 0, &Settings::AlmTempSrcFOT3},  // 272
    {"AlmTempSrcFOT4", EntryKind::Flag, 0, &Settings::AlmTempSrcFOT4},  // 273
}};
// clang-format on

template <class... F> struct Overload : F... { using F::operator()...; };
// Lets the compiler deduce the base types from a braced list of lambdas, so the visitors below
// need not name them. The using-declaration in the struct merges the call operators into one
// overload set; without it a call would be ambiguous between the bases. The member pointer types
// do not convert into each other, so each alternative of SettingField needs a lambda of its own,
// and a new alternative without one stops the build in both capture and apply.
template <class... F> Overload(F...) -> Overload<F...>;

} // namespace

// Hands out the table itself, valid for the whole run, so callers can hold references to rows. A
// row's position is its entry number and also fixes its place in a saved slot, so inserting,
// removing or reordering rows would make existing files load into the wrong settings. One row too
// many fails to compile, but one too few does not: the tail would be zero-filled rows without a
// setting, which capture and apply pass over just as they do entry 233.
const std::array<SetupEntry, kSetupEntries>& SetupEntries() {
  return kEntries;
}

// Works on the record alone: settings is read for the program version, and no setting changes
// until the record is applied entry by entry. Entry 0 receives 5, the number SetupNumberText shows
// as "Default", so a freshly filled record already carries its own origin.
void FillFactorySetup(SetupRecord& record, const Settings& settings) {
  for (int i = 0; i < kSetupEntries; ++i) {
    // The spare row also has a factory value, 0, so without this skip the fill would overwrite
    // whatever number the record carried there.
    if (i == kSpareEntry) continue;
    // Factory values are already in record form and are copied without conversion: -1 in entry 10
    // stands for True, and 1000 in entry 180 for a factor of 1.0. The version comes from the
    // settings because the table holds 0 for it; with version 8.04 in force the entry becomes 8 x
    // 256 + 4 = 2052, widened from 16 to 32 bits.
    record[i] = i == kProgramVersionEntry ? settings.ProgramVersion : kEntries[i].factory;
  }
}

// Reads one setting and changes nothing. An empty result means either an index outside the table
// or the spare entry, and the caller cannot tell which; in both cases there is no value to store,
// so the record's own number should be left alone. Integers widen without loss, a byte giving
// 0..255, and a flag gives -1 or 0, so whatever an integer or flag setting holds comes back
// unchanged through ApplyEntry.
std::optional<std::int32_t> CaptureEntry(const Settings& settings, int index) {
  // Valid indexes are 0..273. The test has to come before the lookup, because operator[] of
  // std::array does no checking of its own.
  if (index < 0 || index >= kSetupEntries) return std::nullopt;
  const SetupEntry& entry = kEntries[index];
  // std::visit requires the same return type from all the lambdas, which is why each one spells it
  // out; left to deduction they would return the differing member types and the call would not
  // compile. Capturing by reference is sound here because the chosen lambda runs before this
  // function returns.
  return std::visit(
      Overload{
          [](std::monostate) -> std::optional<std::int32_t> { return std::nullopt; },
          [&](std::int32_t Settings::*m) -> std::optional<std::int32_t> { return settings.*m; },
          [&](std::int16_t Settings::*m) -> std::optional<std::int32_t> { return settings.*m; },
          [&](bool Settings::*m) -> std::optional<std::int32_t> { return settings.*m ? -1 : 0; },
          [&](std::uint8_t Settings::*m) -> std::optional<std::int32_t> { return settings.*m; },
          [&](float Settings::*m) -> std::optional<std::int32_t> {
            // The product is taken in single precision, as the setting is held.
            const float value =
                entry.kind == EntryKind::Factor ? settings.*m * 1000.0f : settings.*m;
            // Rounding instead of truncating absorbs the small error of a float that cannot hold a
            // decimal fraction exactly, so a factor loaded from 983 is captured as 983 again and
            // does not drift down with each save. Ties go to the even neighbour: a percentage of
            // 12.5 is stored as 12 and 13.5 as 14. A factor of 1.25 becomes 1250.
            return RoundHalfEven(value);
          },
      },
      entry.field);
}

// Writes one setting from its record value, undoing CaptureEntry. False has two meanings: the
// index was outside the table and nothing was touched, or the value did not fit and the setting
// now holds its factory value. A caller that keeps its index within 0..273 can therefore read
// false as "this entry fell back". The spare entry returns true, so it does not count as a failure
// when a whole record is applied.
bool ApplyEntry(Settings& settings, int index, std::int32_t value) {
  // Unlike a value that does not fit, a bad index has no row and so no factory value to fall back
  // on; the settings stay as they were.
  if (index < 0 || index >= kSetupEntries) return false;
  const SetupEntry& entry = kEntries[index];
  // Just one lambda runs, chosen by the type of the member pointer in the row. A row's kind
  // therefore has to agree with its member's type, since a disagreement is not detected here.
  return std::visit(Overload{
                        [](std::monostate) { return true; },
                        [&](std::int32_t Settings::*m) {
                          // Record and setting have the same width, so there is nothing to test
                          // and each bit pattern is stored as it stands. This covers the setup
                          // number too, which is why SetupNumberText has to cope with unexpected
                          // values.
                          settings.*m = value;
                          return true;
                        },
                        [&](std::int16_t Settings::*m) {
                          // The comparison is made on the 32-bit value, before narrowing. After a
                          // cast it would be too late: 40000 would already have wrapped to -25536
                          // and look like an ordinary 16-bit number.
                          const bool fits = value >= std::numeric_limits<std::int16_t>::min() &&
                                            value <= std::numeric_limits<std::int16_t>::max();
                          // For entry 12, a value of 70000 does not fit, so the setting becomes 4,
                          // the factory value, where a plain cast would have left 4464. The limits
                          // are those of the 16-bit type and not of the setting's meaning: 900
                          // fits and is stored. The factory column goes through the same cast, so
                          // a factory value for a 16-bit row must itself lie within -32768..32767.
                          settings.*m = static_cast<std::int16_t>(fits ? value : entry.factory);
                          // The setting has already been written at this point; the result reports
                          // whether it took the caller's value or the factory one.
                          return fits;
                        },
                        [&](bool Settings::*m) {
                          // Comparing with 0 accepts 1 as well as -1 for True. The next capture
                          // writes -1 in either case, so a record holding 1 comes back normalised.
                          settings.*m = value != 0;
                          return true;
                        },
                        [&](std::uint8_t Settings::*m) {
                          // Both ends matter, because the record is signed: a cast alone would
                          // turn -1 into 255 and 256 into 0.
                          const bool fits = value >= 0 && value <= 255;
                          // For entry 188, a value of 300 gives the factory value 5 and a false
                          // result, not the 44 that wrapping would leave.
                          settings.*m = static_cast<std::uint8_t>(fits ? value : entry.factory);
                          return fits;
                        },
                        [&](float Settings::*m) {
                          // The division is done in double and narrowed once, giving the float
                          // nearest to the decimal value: 1250 becomes 1.25. Dividing by 1000.0
                          // also avoids integer division, which would cut 1250 down to 1. A
                          // percentage is not scaled, so 10 becomes 10.0. The test must name the
                          // same kind as the one in CaptureEntry, or a factor would change a
                          // thousandfold on each round trip.
                          settings.*m =
                              entry.kind == EntryKind::Factor
                                  ? static_cast<float>(static_cast<double>(value) / 1000.0)
                                  : static_cast<float>(value);
                          // Any 32-bit integer converts to a float, so there is no failing case;
                          // magnitudes above 16777216 may lose their lowest digits.
                          return true;
                        },
                    },
                    entry.field);
}

// Maps the number to its label without looking at any settings or record. The argument is a full
// 32-bit integer and not the enum, because entry 0 is applied without a range check and can hold
// any number a file contained.
std::optional<QString> SetupNumberText(std::int32_t setupNumber) {
  switch (setupNumber) {
  case kSetupPrevious:
    return QStringLiteral("Previous");
  // The stored setups have no enumerators of their own; these four numbers are the slot numbers
  // and share one text pattern.
  case 1:
  case 2:
  case 3:
  case 4:
    // The number is placed into the text as it is, so 3 gives "Setup 3".
    return QStringLiteral("Setup %1").arg(setupNumber);
  // The constant is 5, the same as the factory value of entry 0 in the table. The two have to
  // change together, or a default setup would appear under another label.
  case kSetupFactory:
    return QStringLiteral("Default");
  case kSetupUnsaved:
    return QStringLiteral("Unsaved");
  // An empty optional is not the same as an empty string: it tells the caller there is no text to
  // set, whereas an empty string would blank the label. Numbers such as -1 or 7 end here.
  default:
    return std::nullopt;
  }
}
