#pragma once
// The monitor screen's layout from the launch screen's trace selection: which window frames
// show, stacked from the top in a fixed order within 714 pixels, the window flags they set,
// and the temperature window fitted to what is left. Plain data in and out; the launch
// screen applies the result to the monitor screen's widgets and to the settings.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct MonitorState;

// The usable height of the monitor screen's window stack, in pixels.
constexpr int TraceStackMax = 714;

// The launch screen's fixed budget texts: LabelMaxPixelsDigits and LabelTooManyPixels.
inline constexpr char LabelMaxPixelsText[] = "714";
inline constexpr char TooManyPixelsText[] =
    "Too many vertical pixels used.  Select fewer traces or shorter ECG or Capnograph options";

// The launch screen's selection controls (true = checked) and ECGOption (0..4).
struct LayoutControls {
  bool CheckCardioGate = false;
  std::int16_t ECGOption = 0;
  bool CheckIBP1 = false;
  bool CheckIBP2 = false;
  bool CheckIBP3 = false;
  bool CheckUserBP3 = false;
  bool CheckPOX = false;
  bool CheckRespGate = false;
  bool CheckZilra = false;
  bool CheckResp = false;
  bool CheckCapno = false;
  bool CheckShortCapno = false;
  bool CheckUserResp = false;
  bool CheckVent = false;
  bool CheckT1 = false;
  bool CheckTall = false;
};

// What the layout reads besides the controls.
struct LayoutInputs {
  LayoutControls Controls;
  std::int16_t NIBPChannel = 0;
  std::int16_t UserRespSlowDisplay = 0;
  QString LabelUserRespUnits; // the caption of the user's units legend
};

// The monitor screen's window frames in stacking order; FrameECG(0..3) are one per layout.
enum class LayoutFrame : int {
  FrameCardioSweepGate,
  FrameECG0,
  FrameECG1,
  FrameECG2,
  FrameECG3,
  FrameIBP,
  FrameNIBP,
  FrameUserBP3,
  FramePOX,
  FrameRespSweepGate,
  FrameZilra,
  FrameResp,
  FrameCapno,
  FrameUserResp,
  FrameVent,
  FrameTemps,
};
constexpr int LayoutFrameCount = 16;

// The frame's objectName on the monitor screen ("FrameECG(2)" for an ECG layout).
QString LayoutFrameName(LayoutFrame frame);

// Frame geometry in pixels; every frame is the screen's full width at left 0. A hidden
// frame stands at top 0 with its normal height.
struct FramePlace {
  bool Visible = false;
  int Top = 0;
  int Height = 0;
};

struct ScreenLayout {
  // Window flags of the setup record.
  bool CardioGateWindow = false;
  bool ECGWindow = false;
  std::int16_t ECGLayout = 0;
  bool BP1InIBPWindow = false;
  bool BP2InIBPWindow = false;
  bool BP3InIBPWindow = false;
  bool IBPWindow = false;
  bool UserBP3Window = false;
  bool POXWindow = false;
  bool RespGateWindow = false;
  bool ZilraWindow = false;
  bool RespWindow = false;
  bool CapnoWindow = false;
  bool UserRespWindow = false;
  bool VentWindow = false;
  bool TempWindow = false;
  // The lowest checked IBP channel; none when no IBP box is checked (left as it was).
  std::optional<std::int16_t> IBPDigitsChannel;

  bool ExtendedWindows = false;
  bool TempDigitalOnly = false;
  std::int16_t TempPlotHeight = 765; // twips less 60
  std::int16_t PixelsUsed = 0;

  std::array<FramePlace, LayoutFrameCount> Frames{};
  // The shown frames in the order each was sent to the back of the z-order.
  std::vector<LayoutFrame> BackOrder;

  // CmdIBP1..CmdIBP3 with LabelIBP1..LabelIBP3. The IBP numerics of all three channels are
  // always hidden here; the monitor's start-up shows those of IBPDigitsChannel.
  std::array<bool, 3> CmdIBPVisible{};
  // LabelCapno(3..5), LabelCapno_InspCO2 and LabelCapno_prd: hidden in the short capnograph.
  bool CapnoBottomRowVisible = true;

  // User resp readouts; not set when the window is not shown or UserRespSlowDisplay is
  // out of range (the labels then keep what they show).
  bool UserRespReadoutsSet = false;
  QString LabelUserRespRateUnits;
  bool LabelUserRespPeriodDigitsVisible = true;
  bool LabelUserResp_msVisible = true;
  QString LabelUserResp_ms;

  // Temperature window: the plot parts (both Tscreen pictures, LabelT_Top, LabelT_Bottom,
  // LabelT_TimeLegend, LabelT, LabelBigTdigits) and the six LabelTpush labels.
  bool TempPlotPartsVisible = true;
  std::array<bool, 6> LabelTpushVisible{true, true, true, true, true, true};
  int TscreenHeight = 825; // twips, both pictures
  // Tops inside FrameTemps, twips.
  int LabelT_TimeLegendTop = 1020;
  int LabelT_InstructTop = 1020;
  int LabelT_BottomTop = 720;
  int LabelTpushTop = 1020;
  int LabelT_DegreeSignTop = 855;
  int LabelT_CFTop = 855;
  QString CheckT1Caption;
  QString CheckTallCaption;

  // The launch screen's budget labels.
  QString LabelPixelsUsedDigits;
  QString LabelPixelsLeftDigits;
  bool LabelTooManyPixelsVisible = false;

  const FramePlace& Frame(LayoutFrame f) const { return Frames[static_cast<int>(f)]; }
};

// The layout of one pass; every pass starts from scratch, so it depends only on inputs.
ScreenLayout BuildScreenLayout(const LayoutInputs& inputs);

// Stores the layout's window flags, IBPDigitsChannel (when set), ExtendedWindows,
// TempDigitalOnly and TempPlotHeight, marks the setup unsaved and rebuilds the IBP setup command, whose user
// BP3 gain depends on UserBP3Window.
void StoreScreenLayout(MonitorState& state, const ScreenLayout& layout);
