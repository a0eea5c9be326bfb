/*
 * Holds the monitor screen's layout as two constant arrays and hands them out as spans, so that
 * the screen is built by walking rows and not by a call for each control. A row names its parent
 * by text, so every frame's row stands before the rows of its children, and that must stay so for
 * a parent to exist when its children are built. WindowRows is meant to be walked first and
 * ButtonRows after the user panels, since the order of building is also the order of stacking and
 * focus. Nothing here changes at run time; the arrays are shared, read-only data.
 */
#include "screens/monitor/Form3Table.h"

#include "platform/widgets/Place.h"
#include "screens/monitor/Form3Names.h"

#include <array>

namespace Form3Table {

// Builds the objectName that a control is created under and found by. A negative index, the
// default, means a single control: {FrameIBP} gives "FrameIBP". Zero is a real element, so the
// test is for below zero: {FrameECG, 0} gives "FrameECG(0)". An empty Name, as in the Parent of a
// top-level row, gives an empty string, which stands for the screen itself. The index is not
// checked against the ranges noted in Form3Names.h, so an element past the end gives a well-formed
// name that belongs to no row. Each call makes a new string, so a caller that needs it often can
// keep it.
QString Name::Text() const {
  // The base is read as Latin-1, one character for each byte, which suits the plain ASCII names;
  // captions are UTF-8 instead, because some hold a degree sign or a heart. Leaving out the index
  // of an array element is not caught: {LabelTpush, 5} gives "LabelTpush(5)", but {LabelTpush}
  // gives "LabelTpush", which matches none of the rows. The same holds for a parent, so a child of
  // an ECG frame must repeat the frame's index, as {LabelHRdigits, 1} does with {FrameECG, 1}.
  return Index < 0 ? QString(Base) : IndexedName(QString(Base), Index);
}

namespace {

using namespace Form3Names;
using enum Kind;

// Inside a window frame the scale labels stand at the left edge, the trace picture after them
// (900 columns and its border) and the numerics in columns at the right. The window frames'
// heights are those the layout starts from; it places and sizes them in pixels.
constexpr auto kWindowRows = std::to_array<Row>({
    {{FrameCardioSweepGate}, {}, Frame, 0, 0, 19200, 675},
    {{CardioGateScreen}, {FrameCardioSweepGate}, Picture, 600, 60, 13560, 165},
    {{LabelCardioGateSource}, {FrameCardioSweepGate}, Label, 600, 300, 3000, 270},
    {{LabelCSweepRate}, {FrameCardioSweepGate}, Label, 3700, 300, 1500, 270},
    {{LabelHorizGridC}, {FrameCardioSweepGate}, Label, 5300, 300, 3600, 270},
    {{LabelCardioWhiteBox}, {FrameCardioSweepGate}, Label, 9000, 300, 300, 270},
    {{LabelCardioRedBox}, {FrameCardioSweepGate}, Label, 9400, 300, 300, 270},

    {{FrameECG, 0}, {}, Frame, 0, 0, 19200, 6540},
    {{ECGscreen, 0}, {FrameECG, 0}, Picture, 600, 60, 13560, 3075},
    {{LabelECGscalePlus, 0}, {FrameECG, 0}, Label, 0, 60, 570, 270},
    {{LabelECGscaleMinus, 0}, {FrameECG, 0}, Label, 0, 2865, 570, 270},
    {{ECG2screen, 0}, {FrameECG, 0}, Picture, 600, 3165, 13560, 3075},
    {{LabelECG2scalePlus, 0}, {FrameECG, 0}, Label, 0, 3165, 570, 270},
    {{LabelECG2scaleMinus, 0}, {FrameECG, 0}, Label, 0, 5970, 570, 270},
    {{LabelECG, 0}, {FrameECG, 0}, Label, 14250, 60, 1600, 270, "ECG"},
    {{LabelHRdigits, 0}, {FrameECG, 0}, Label, 15880, 60, 1600, 270},
    {{LabelECG_BPM, 0}, {FrameECG, 0}, Label, 17510, 60, 1600, 270, "BPM"},
    {{LabelECGperiod, 0}, {FrameECG, 0}, Label, 14250, 345, 1600, 270, "Period"},
    {{LabelECGperiodDigits, 0}, {FrameECG, 0}, Label, 15880, 345, 1600, 270},
    {{labelECGms, 0}, {FrameECG, 0}, Label, 17510, 345, 1600, 270, "ms"},

    {{FrameECG, 1}, {}, Frame, 0, 0, 19200, 3525},
    {{ECGscreen, 1}, {FrameECG, 1}, Picture, 600, 60, 13560, 1575},
    {{LabelECGscalePlus, 1}, {FrameECG, 1}, Label, 0, 60, 570, 270},
    {{LabelECGscaleMinus, 1}, {FrameECG, 1}, Label, 0, 1365, 570, 270},
    {{ECG2screen, 1}, {FrameECG, 1}, Picture, 600, 1665, 13560, 1575},
    {{LabelECG2scalePlus, 1}, {FrameECG, 1}, Label, 0, 1665, 570, 270},
    {{LabelECG2scaleMinus, 1}, {FrameECG, 1}, Label, 0, 2970, 570, 270},
    {{LabelECG, 1}, {FrameECG, 1}, Label, 14250, 60, 1600, 270, "ECG"},
    {{LabelHRdigits, 1}, {FrameECG, 1}, Label, 15880, 60, 1600, 270},
    {{LabelECG_BPM, 1}, {FrameECG, 1}, Label, 17510, 60, 1600, 270, "BPM"},
    {{LabelECGperiod, 1}, {FrameECG, 1}, Label, 14250, 345, 1600, 270, "Period"},
    {{LabelECGperiodDigits, 1}, {FrameECG, 1}, Label, 15880, 345, 1600, 270},
    {{labelECGms, 1}, {FrameECG, 1}, Label, 17510, 345, 1600, 270, "ms"},

    {{FrameECG, 2}, {}, Frame, 0, 0, 19200, 3435},
    {{ECGscreen, 2}, {FrameECG, 2}, Picture, 600, 60, 13560, 3075},
    {{LabelECGscalePlus, 2}, {FrameECG, 2}, Label, 0, 60, 570, 270},
    {{LabelECGscaleMinus, 2}, {FrameECG, 2}, Label, 0, 2865, 570, 270},
    {{LabelECG, 2}, {FrameECG, 2}, Label, 14250, 60, 1600, 270, "ECG"},
    {{LabelHRdigits, 2}, {FrameECG, 2}, Label, 15880, 60, 1600, 270},
    {{LabelECG_BPM, 2}, {FrameECG, 2}, Label, 17510, 60, 1600, 270, "BPM"},
    {{LabelECGperiod, 2}, {FrameECG, 2}, Label, 14250, 345, 1600, 270, "Period"},
    {{LabelECGperiodDigits, 2}, {FrameECG, 2}, Label, 15880, 345, 1600, 270},
    {{labelECGms, 2}, {FrameECG, 2}, Label, 17510, 345, 1600, 270, "ms"},

    {{FrameECG, 3}, {}, Frame, 0, 0, 19200, 1905},
    {{ECGscreen, 3}, {FrameECG, 3}, Picture, 600, 60, 13560, 1575},
    {{LabelECGscalePlus, 3}, {FrameECG, 3}, Label, 0, 60, 570, 270},
    {{LabelECGscaleMinus, 3}, {FrameECG, 3}, Label, 0, 1365, 570, 270},
    {{LabelECG, 3}, {FrameECG, 3}, Label, 14250, 60, 1600, 270, "ECG"},
    {{LabelHRdigits, 3}, {FrameECG, 3}, Label, 15880, 60, 1600, 270},
    {{LabelECG_BPM, 3}, {FrameECG, 3}, Label, 17510, 60, 1600, 270, "BPM"},

    {{FrameIBP}, {}, Frame, 0, 0, 19200, 3015},
    {{IBPscreen}, {FrameIBP}, Picture, 600, 60, 13560, 2325},
    {{LabelIBPmax}, {FrameIBP}, Label, 0, 60, 570, 270},
    {{labelIBPzero}, {FrameIBP}, Label, 0, 2205, 570, 270, "  0 -"},
    {{LabelIBPmin}, {FrameIBP}, Label, 0, 2205, 570, 270},
    {{LabelIBP}, {FrameIBP}, Label, 14250, 630, 1600, 270, "IBP"},
    {{LabelIBPmmHgSD}, {FrameIBP}, Label, 17510, 630, 1600, 270, "mmHg S/D"},
    {{LabelIBPmmHg}, {FrameIBP}, Label, 17510, 915, 1600, 270, "mmHg"},
    {{LabelIBP_BPM}, {FrameIBP}, Label, 17510, 1200, 1600, 270, "BPM"},
    {{LabelIBPperiod}, {FrameIBP}, Label, 14250, 1485, 1600, 270, "Period"},
    {{LabelIBPms}, {FrameIBP}, Label, 17510, 1485, 1600, 270, "ms"},
    {{CmdIBP1}, {FrameIBP}, Button, 14250, 60, 1600, 300, "BP1"},
    {{LabelIBP1}, {FrameIBP}, Label, 14250, 345, 1600, 270, "BP1"},
    {{LabelIBPsys_diaDigits, 0}, {FrameIBP}, Label, 15880, 630, 1600, 270},
    {{LabelIBPmeanDigits, 0}, {FrameIBP}, Label, 15880, 915, 1600, 270},
    {{LabelIBPRateDigits, 0}, {FrameIBP}, Label, 15880, 1200, 1600, 270},
    {{LabelIBPperiodDigits, 0}, {FrameIBP}, Label, 15880, 1485, 1600, 270},
    {{CmdIBP2}, {FrameIBP}, Button, 15880, 60, 1600, 300, "BP2"},
    {{LabelIBP2}, {FrameIBP}, Label, 15880, 345, 1600, 270, "BP2"},
    {{LabelIBPsys_diaDigits, 1}, {FrameIBP}, Label, 15880, 630, 1600, 270},
    {{LabelIBPmeanDigits, 1}, {FrameIBP}, Label, 15880, 915, 1600, 270},
    {{LabelIBPRateDigits, 1}, {FrameIBP}, Label, 15880, 1200, 1600, 270},
    {{LabelIBPperiodDigits, 1}, {FrameIBP}, Label, 15880, 1485, 1600, 270},
    {{CmdIBP3}, {FrameIBP}, Button, 17510, 60, 1600, 300, "BP3"},
    {{LabelIBP3}, {FrameIBP}, Label, 17510, 345, 1600, 270, "BP3"},
    {{LabelIBPsys_diaDigits, 2}, {FrameIBP}, Label, 15880, 630, 1600, 270},
    {{LabelIBPmeanDigits, 2}, {FrameIBP}, Label, 15880, 915, 1600, 270},
    {{LabelIBPRateDigits, 2}, {FrameIBP}, Label, 15880, 1200, 1600, 270},
    {{LabelIBPperiodDigits, 2}, {FrameIBP}, Label, 15880, 1485, 1600, 270},

    {{FrameNIBP}, {}, Frame, 0, 0, 19200, 705},
    {{boxNIBPtmr}, {FrameNIBP}, Box, 600, 60, 450, 300, "10"},
    {{shapeNIBPauto}, {FrameNIBP}, Shape, 1140, 30, 1260, 360},
    {{cmdNIBP, 0}, {FrameNIBP}, Button, 1170, 60, 1200, 300, "BP Auto"},
    {{cmdNIBP, 1}, {FrameNIBP}, Button, 2460, 60, 1200, 300, "BP Stat"},
    {{cmdNIBP, 2}, {FrameNIBP}, Button, 3750, 60, 1200, 300, "BP STOP"},
    {{LabelNIBP, 0}, {FrameNIBP}, Label, 5100, 60, 1440, 270},
    {{LabelNIBP, 1}, {FrameNIBP}, Label, 6600, 60, 1440, 270},
    {{LabelNIBP, 2}, {FrameNIBP}, Label, 8100, 60, 1440, 270},
    {{LabelNIBP, 3}, {FrameNIBP}, Label, 9600, 60, 1440, 270},
    {{LabelNIBP, 4}, {FrameNIBP}, Label, 11100, 60, 1440, 270},
    {{LabelNIBP, 5}, {FrameNIBP}, Label, 12600, 60, 1440, 270},
    {{LabelNIBP, 6}, {FrameNIBP}, Label, 14100, 60, 1440, 270},
    {{LabelNIBPdigits, 0}, {FrameNIBP}, Label, 5100, 345, 1440, 270},
    {{LabelNIBPdigits, 1}, {FrameNIBP}, Label, 6600, 345, 1440, 270},
    {{LabelNIBPdigits, 2}, {FrameNIBP}, Label, 8100, 345, 1440, 270},
    {{LabelNIBPdigits, 3}, {FrameNIBP}, Label, 9600, 345, 1440, 270},
    {{LabelNIBPdigits, 4}, {FrameNIBP}, Label, 11100, 345, 1440, 270},

    {{FrameUserBP3}, {}, Frame, 0, 0, 19200, 1845},
    {{UserBP3Screen}, {FrameUserBP3}, Picture, 600, 60, 13560, 1575},
    {{LabelUserBP3Top}, {FrameUserBP3}, Label, 0, 60, 570, 270},
    {{LabelUserBP3Bottom}, {FrameUserBP3}, Label, 0, 1335, 570, 270},
    {{LabelUserBP3}, {FrameUserBP3}, Label, 14250, 60, 1600, 270},
    {{LabelUserBP3Digits}, {FrameUserBP3}, Label, 15880, 60, 1600, 270},
    {{LabelUserBP3units}, {FrameUserBP3}, Label, 17510, 60, 1600, 270},
    {{LabelUserBP3PeriodDigits}, {FrameUserBP3}, Label, 15880, 345, 1600, 270},
    {{LabelUserBP3ms}, {FrameUserBP3}, Label, 17510, 345, 1600, 270, "ms"},
    {{LabelUserBP3_BPM}, {FrameUserBP3}, Label, 17510, 630, 1600, 270, "BPM"},

    {{FramePOX}, {}, Frame, 0, 0, 19200, 1470},
    {{POXscreen}, {FramePOX}, Picture, 600, 60, 13560, 1020},
    {{LabelPOXsig}, {FramePOX}, Label, 0, 60, 570, 270},
    {{LabelPOX}, {FramePOX}, Label, 14250, 60, 1600, 270, "Pulse"},
    {{LabelPOXRdigits}, {FramePOX}, Label, 15880, 60, 1600, 270},
    {{LabelPOX_BPM}, {FramePOX}, Label, 17510, 60, 1600, 270, "BPM"},
    {{LabelSpO2digits}, {FramePOX}, Label, 15880, 345, 1600, 270},
    {{LabelPOXPct}, {FramePOX}, Label, 17510, 345, 1600, 270, "%SpO2"},
    {{cmdPOXscaleAutoManual}, {FramePOX}, Button, 14250, 630, 900, 300, "Scale"},
    {{LabelPOXauto}, {FramePOX}, Label, 14250, 660, 4890, 270},

    {{FrameRespSweepGate}, {}, Frame, 0, 0, 19200, 675},
    {{RespGateScreen}, {FrameRespSweepGate}, Picture, 600, 60, 13560, 165},
    {{LabelRespGateSource}, {FrameRespSweepGate}, Label, 600, 300, 3000, 270},
    {{LabelRSweepRate}, {FrameRespSweepGate}, Label, 3700, 300, 1500, 270},
    {{LabelHorizGridR}, {FrameRespSweepGate}, Label, 5300, 300, 3600, 270},
    {{LabelRespWhiteBox}, {FrameRespSweepGate}, Label, 9000, 300, 300, 270},
    {{LabelRespRedBox}, {FrameRespSweepGate}, Label, 9400, 300, 300, 270},

    {{FrameZilra}, {}, Frame, 0, 0, 19200, 1845},
    {{ZilraScreen}, {FrameZilra}, Picture, 600, 60, 13560, 1575},
    {{LabelZilraPlus}, {FrameZilra}, Label, 0, 60, 570, 270},
    {{LabelZilraMinus}, {FrameZilra}, Label, 0, 1335, 570, 270},
    {{LabelZilra}, {FrameZilra}, Label, 14250, 60, 1600, 270, "Zilra"},
    {{LabelZilraRateDigits}, {FrameZilra}, Label, 15880, 60, 1600, 270},
    {{LabelZilraRateUnits}, {FrameZilra}, Label, 17510, 60, 1600, 270, "Breaths/min"},
    {{LabelZilraPeriodDigits}, {FrameZilra}, Label, 15880, 345, 1600, 270},
    {{LabelZilra_ms}, {FrameZilra}, Label, 17510, 345, 1600, 270, "ms"},

    {{FrameResp}, {}, Frame, 0, 0, 19200, 1845},
    {{RespScreen}, {FrameResp}, Picture, 600, 60, 13560, 1575},
    {{LabelResp}, {FrameResp}, Label, 14250, 60, 1600, 270, "Resp"},
    {{LabelRespRateDigits}, {FrameResp}, Label, 15880, 60, 1600, 270},
    {{LabelRespRateUnits}, {FrameResp}, Label, 17510, 60, 1600, 270, "Breaths/min"},
    {{LabelRespPeriodDigits}, {FrameResp}, Label, 15880, 345, 1600, 270},
    {{LabelResp_ms}, {FrameResp}, Label, 17510, 345, 1600, 270, "ms"},
    {{LabelResp_Gain}, {FrameResp}, Label, 14250, 630, 1600, 270},
    {{LabelRespGain}, {FrameResp}, Label, 15880, 630, 1600, 270},
    {{cmdRespGainAutoHold}, {FrameResp}, Button, 14250, 915, 900, 300, "Auto"},
    {{LabelRespGainAutoHold}, {FrameResp}, Label, 15210, 915, 3930, 270},

    {{FrameCapno}, {}, Frame, 0, 0, 19200, 2040},
    {{CapnoScreen}, {FrameCapno}, Picture, 600, 60, 13560, 1575},
    {{LabelCapnoTop}, {FrameCapno}, Label, 0, 60, 570, 270},
    {{LabelCapnoUnits}, {FrameCapno}, Label, 0, 1335, 570, 270},
    {{LabelCapno, 0}, {FrameCapno}, Label, 14250, 60, 1600, 270},
    {{LabelCapno, 1}, {FrameCapno}, Label, 14250, 345, 1600, 270},
    {{LabelCapno, 2}, {FrameCapno}, Label, 14250, 630, 1600, 270},
    {{LabelCapno, 3}, {FrameCapno}, Label, 14250, 915, 1600, 270},
    {{LabelCapno, 4}, {FrameCapno}, Label, 17510, 345, 1600, 270},
    {{LabelCapno, 5}, {FrameCapno}, Label, 17510, 630, 1600, 270},
    {{LabelCapno, 6}, {FrameCapno}, Label, 17510, 915, 1600, 270},
    {{LabelCapno_EtCO2}, {FrameCapno}, Label, 15880, 630, 1600, 270},
    {{LabelCapnoRateDigits}, {FrameCapno}, Label, 15880, 345, 1600, 270},
    {{LabelCapno_InspCO2}, {FrameCapno}, Label, 15880, 915, 1600, 270},
    {{LabelCapno_prd}, {FrameCapno}, Label, 15880, 1200, 1600, 270},
    {{LabelUsingManualAP}, {FrameCapno}, Label, 17510, 60, 1600, 270},

    {{FrameUserResp}, {}, Frame, 0, 0, 19200, 1845},
    {{UserRespScreen}, {FrameUserResp}, Picture, 600, 60, 13560, 1575},
    {{LabelUserRespTop}, {FrameUserResp}, Label, 0, 60, 570, 270},
    {{LabelUserRespBottom}, {FrameUserResp}, Label, 0, 1335, 570, 270},
    {{LabelUserResp}, {FrameUserResp}, Label, 14250, 60, 2415, 270},
    {{LabelUserRespUnits}, {FrameUserResp}, Label, 16695, 60, 2415, 270},
    {{LabelUserRespRateDigits}, {FrameUserResp}, Label, 14250, 345, 2415, 270},
    {{LabelUserRespRateUnits}, {FrameUserResp}, Label, 16695, 345, 2415, 270, "Breaths/min"},
    {{LabelUserRespPeriodDigits}, {FrameUserResp}, Label, 14250, 630, 2415, 270},
    {{LabelUserResp_ms}, {FrameUserResp}, Label, 16695, 630, 2415, 270, "ms"},

    {{FrameVent}, {}, Frame, 0, 0, 19200, 465},
    {{LabelVentRate}, {FrameVent}, Label, 600, 60, 2640, 270},
    {{LabelVentMV}, {FrameVent}, Label, 3300, 60, 2640, 270},
    {{LabelVentIE}, {FrameVent}, Label, 6000, 60, 2640, 270},
    {{LabelVentTV}, {FrameVent}, Label, 8700, 60, 2640, 270},
    {{LabelVentFlow}, {FrameVent}, Label, 11400, 60, 2640, 270},

    {{FrameTemps}, {}, Frame, 0, 0, 19200, 1305},
    {{Tscreen, 0}, {FrameTemps}, Picture, 600, 60, 13560, 825},
    {{Tscreen, 1}, {FrameTemps}, Picture, 600, 60, 13560, 825},
    {{LabelT_Top}, {FrameTemps}, Label, 0, 60, 570, 270},
    {{LabelT_Bottom}, {FrameTemps}, Label, 0, 720, 570, 270},
    {{LabelT_TimeLegend}, {FrameTemps}, Label, 600, 1020, 2340, 270, "5 minutes"},
    {{LabelTpush, 0}, {FrameTemps}, Label, 3000, 1020, 1440, 270},
    {{LabelTpush, 1}, {FrameTemps}, Label, 4500, 1020, 1440, 270},
    {{LabelTpush, 2}, {FrameTemps}, Label, 6000, 1020, 1440, 270},
    {{LabelTpush, 3}, {FrameTemps}, Label, 7500, 1020, 1440, 270},
    {{LabelTpush, 4}, {FrameTemps}, Label, 9000, 1020, 1440, 270},
    {{LabelTpush, 5}, {FrameTemps}, Label, 10500, 1020, 1440, 270},
    {{LabelT_Instruct},
     {FrameTemps},
     Label,
     12000,
     1020,
     2160,
     270,
     "Left Click View/Select   Right Click Hides"},
    {{LabelT}, {FrameTemps}, Label, 14250, 60, 1200, 270, "T1"},
    {{LabelBigTdigits}, {FrameTemps}, Label, 14250, 345, 2100, 540},
    {{LabelT_DegreeSign}, {FrameTemps}, Label, 16410, 855, 240, 270, "\u00B0"},
    {{LabelT_CF}, {FrameTemps}, Label, 16650, 855, 300, 270},

    // The message and time row.
    {{MessageBox}, {}, Label, 0, 10770, 9000, 360},
    {{LabelDateTime}, {}, Label, 9150, 10770, 3300, 360},
    {{LabelSW}, {}, Label, 12600, 10770, 1500, 360},
    {{ImageHeartFilled}, {}, Label, 14400, 10770, 360, 360, "\u2665"},
    {{ImageLungFilled}, {}, Label, 14850, 10770, 360, 360, "L"},
});

// The playback's buttons share the first three slots of the row with the live run's.
constexpr auto kButtonRows = std::to_array<Row>({
    {{FrameTrend}, {}, Frame, 0, 9270, 5400, 1440},
    {{LabelTrend}, {FrameTrend}, Label, 60, 60, 5280, 270},
    {{CmdTrend, 0}, {FrameTrend}, Button, 60, 390, 5280, 300},
    {{CmdTrend, 1}, {FrameTrend}, Button, 60, 720, 5280, 300},
    {{CmdTrend, 2}, {FrameTrend}, Button, 60, 1050, 5280, 300},

    {{FrameEvent}, {}, Frame, 5520, 9870, 7200, 840},
    {{LabelEventCaption}, {FrameEvent}, Label, 60, 60, 2400, 270, "Event Comment"},
    {{LabelEventNum}, {FrameEvent}, Label, 2520, 60, 1200, 270},
    {{boxEventComment}, {FrameEvent}, Box, 60, 390, 7080, 360},
    {{cmdEventSave}, {FrameEvent}, Button, 6000, 45, 1140, 300, "Save"},

    // The hidden button every handled press leaves the focus on, then the button row.
    {{cmdDummy}, {}, Button, 0, 11160, 15, 15, "Dummy"},
    {{CmdSnapShot}, {}, Button, 60, 11190, 1200, 375, "SnapShot"},
    {{CmdTrendMenu}, {}, Button, 1290, 11190, 1200, 375, "&Trend"},
    {{cmdEvent}, {}, Button, 2520, 11190, 1200, 375, "Event"},
    {{CmdSetUp}, {}, Button, 60, 11190, 1200, 375, "Set-Up"},
    {{CmdReRun}, {}, Button, 1290, 11190, 1200, 375, "ReRun"},
    {{CmdExport}, {}, Button, 2520, 11190, 1200, 375, "Export"},
    {{CmdPrint}, {}, Button, 3750, 11190, 1200, 375, "&Print"},
    {{cmdGating}, {}, Button, 4980, 11190, 1200, 375, "&Gating"},
    {{cmdSysInfo}, {}, Button, 6210, 11190, 1200, 375, "Sys &Info"},
    {{cmdBrkOut}, {}, Button, 7440, 11190, 1200, 375, "BrkOut"},
    {{cmdColors}, {}, Button, 8670, 11190, 1200, 375, "Colors"},
    {{cmdTestView}, {}, Button, 9900, 11190, 1200, 375, "Test"},
    {{CmdHeat}, {}, Button, 11130, 11190, 1200, 375, "Heater"},
    {{cmdCharger}, {}, Button, 12360, 11190, 1200, 375, "Charger"},
    {{cmdAlarms}, {}, Button, 13590, 11190, 1200, 375, "&Alarms"},
    {{cmdFreeze}, {}, Button, 14820, 11190, 1200, 375, "Freeze"},
});

} // namespace

// Rows for the window frames and then the message row. Most trace frames share one grid in twips:
// scale labels at 0, 570 wide; the picture at 600, 13560 wide; numerics at 14250, 15880 and 17510,
// each 1600 wide with 30 between them. At 15 twips a pixel the picture is 904 pixels, the 900
// columns and 4 for the border, so its width must not be changed alone. The frames all start at 0,
// 0 and lie over one another until the layout places them. The message row has real screen places,
// at top 10770, and comes last, so it is stacked above the frames.
std::span<const Row> WindowRows() {
  // The span refers to the array itself, which lasts for the whole run, so a caller may keep the
  // span or pointers to its rows. The array's length is deduced from the list, so a new row needs
  // no count changed, but its position matters: after its parent, and after whatever it should
  // cover. Some rows share a place on purpose, such as the three sets of IBP digits and the two
  // Tscreen pictures; there the later row lies on top when both are shown. Child places are
  // relative to the frame, so moving a frame needs no change in its children.
  return kWindowRows;
}

// Rows for the trend menu, the event frame and the bottom buttons, built after the windows and
// user panels so that the two frames open above them. If these were built first, a window frame,
// 19200 twips wide, could cover an open menu. From the top down, both frames end at 10710, the
// message row of WindowRows takes 10770 to 11130, cmdDummy is at 11160 and the buttons take 11190
// to 11565. Those limits are spread over both arrays, so a change of height in one has to be
// checked against the other.
std::span<const Row> ButtonRows() {
  return kButtonRows;
}

} // namespace Form3Table
