/*
 * Turns the checked traces into a stacked window layout and copies the outcome into the program's
 * settings. BuildScreenLayout works on a fresh ScreenLayout: it goes through the windows from top
 * to bottom, and a Stacker places each selected frame and adds its cost to PixelsUsed. The
 * temperature window has to come last, because FitTemperatures grows or shrinks it by the total
 * reached so far. The budget labels are filled after that, so they show the fitted total. Building
 * touches no program state; StoreScreenLayout is the separate step that writes the flags and
 * rebuilds the IBP command.
 */
#include "screens/launch/ScreenLayout.h"

#include "base/Twips.h"
#include "link/ModuleCommands.h"
#include "session/setup/SetupRecord.h"
#include "state/MonitorState.h"

#include <algorithm>

namespace {
// Each frame overlaps the one above it by this much, so a window costs its height less it.
constexpr int Overlap = 7;
// The cost of a form is its height less Overlap: 87 - 7 = 80 for the normal window, 28 - 7 = 21
// for digits only. TempsDigitsCost is written out, so it must change together with
// TempsDigitsHeight or Overlap.
constexpr int TempsHeight = 87;
constexpr int TempsMaxGrowth = 146;
constexpr int TempsDigitsHeight = 28;
constexpr int TempsDigitsCost = 21;

// ECG frame heights by ECGLayout, and the layout each ECGOption 1..4 selects.
constexpr std::array<int, 4> EcgHeights{436, 235, 229, 127};
// Options and layouts run in different orders: option 2 gives layout 2 (229 pixels) and option 3
// gives layout 1 (235 pixels). Entry 0 only fills the place of "no ECG", which BuildScreenLayout
// rules out before it indexes here.
constexpr std::array<std::int16_t, 5> EcgLayoutOfOption{0, 0, 2, 1, 3};

// Every frame's height in its normal form, in LayoutFrame order.
constexpr std::array<int, LayoutFrameCount> NormalHeights{
    45, EcgHeights[0], EcgHeights[1], EcgHeights[2], EcgHeights[3], 201, 47,         123, 98,
    45, 123,           123,           136,           123,           31,  TempsHeight};

// The number closing each caption is the window's cost in pixels, 80 or 21, typed in by hand; it
// has to follow the height constants.
const char* const T1Caption = "Temperature T1                                           80";
const char* const TallCaption = "All Temperatures                                          80";
const char* const T1DigitsCaption = "Temperature T1        Digital Only                 21";
const char* const TallDigitsCaption = "All Temperatures        Digital Only                21";

// Places frames one below the other, with PixelsUsed as both the next top and the running total.
// The sweep gate (45) goes to top 0 and leaves 38; an ECG frame of 229 then goes to top 38 and
// leaves 260. It keeps a reference, so the layout must outlive it.
class Stacker {
public:
  explicit Stacker(ScreenLayout& layout) : l_(layout) {}
  void Stack(LayoutFrame frame) { Stack(frame, NormalHeights[static_cast<std::size_t>(frame)]); }
  void Stack(LayoutFrame frame, int height) {
    FramePlace& place = l_.Frames[static_cast<int>(frame)];
    place.Visible = true;
    place.Top = l_.PixelsUsed;
    place.Height = height;
    l_.BackOrder.push_back(frame);
    // The narrowing is harmless: all windows at once, with the tallest ECG, cost 1527 pixels.
    l_.PixelsUsed = static_cast<std::int16_t>(l_.PixelsUsed + height - Overlap);
  }

private:
  ScreenLayout& l_;
};

// Expects FrameTemps already stacked, with its 80 pixels counted. With 600 used, the window grows
// by min(114, 146) = 114 to 201 pixels, and the parts below the plot move down by the same amount.
// At exactly 714 it keeps its normal form. PixelsUsed leaves the growth out, so the budget still
// shows those pixels as free for other traces.
void FitTemperatures(ScreenLayout& l, const LayoutControls& c) {
  FramePlace& temps = l.Frames[static_cast<int>(LayoutFrame::FrameTemps)];
  if (l.PixelsUsed < TraceStackMax) {
    const int d = std::min(TraceStackMax - l.PixelsUsed, TempsMaxGrowth);
    const int twips = PixelsToTwips(d);
    temps.Height += d;
    l.LabelT_TimeLegendTop += twips;
    l.LabelT_InstructTop += twips;
    l.LabelT_BottomTop += twips;
    l.LabelTpushTop += twips;
    l.TscreenHeight += twips;
    l.TempPlotHeight = static_cast<std::int16_t>(l.TscreenHeight - 60);
  } else if (l.PixelsUsed > TraceStackMax) {
    // Swaps the normal cost for the digits cost: 740 becomes 740 - 80 + 21 = 681. A total above
    // 773 stays over the limit even so, and the warning then shows.
    l.PixelsUsed =
        static_cast<std::int16_t>(l.PixelsUsed - (TempsHeight - Overlap) + TempsDigitsCost);
    l.TempDigitalOnly = true;
    // Needed for T1, where BuildScreenLayout has just hidden all six labels; the digits-only form
    // shows the first one again.
    l.LabelTpushVisible[0] = true;
    l.TempPlotPartsVisible = false;
    l.LabelTpushTop = 150;
    l.LabelT_InstructTop = 150;
    l.LabelT_DegreeSignTop = 60;
    l.LabelT_CFTop = 60;
    temps.Height = TempsDigitsHeight;
    if (c.CheckT1)
      l.CheckT1Caption = T1DigitsCaption;
    else
      l.CheckTallCaption = TallDigitsCaption;
  }
}

// A value outside 0..2 returns before UserRespReadoutsSet is set, which tells the screen to leave
// its labels alone. Value 1 shows the user's own units and hides the period digits with their
// unit.
void SetUserRespReadouts(ScreenLayout& l, const LayoutInputs& in) {
  switch (in.UserRespSlowDisplay) {
  case 0:
    l.LabelUserRespRateUnits = QStringLiteral("Breaths/min");
    l.LabelUserRespPeriodDigitsVisible = true;
    l.LabelUserResp_ms = QStringLiteral("ms");
    l.LabelUserResp_msVisible = true;
    break;
  case 1:
    l.LabelUserRespRateUnits = in.LabelUserRespUnits;
    l.LabelUserRespPeriodDigitsVisible = false;
    l.LabelUserResp_msVisible = false;
    break;
  case 2:
    l.LabelUserRespRateUnits = QStringLiteral("Breaths/min");
    l.LabelUserRespPeriodDigitsVisible = true;
    l.LabelUserResp_ms = QStringLiteral("%ETCO2");
    l.LabelUserResp_msVisible = true;
    break;
  default:
    return;
  }
  l.UserRespReadoutsSet = true;
}
} // namespace

// The list must follow the order of LayoutFrame. A frame added to the enum and the count but not
// here would still compile and get an empty name.
QString LayoutFrameName(LayoutFrame frame) {
  static const std::array<const char*, LayoutFrameCount> names{"FrameCardioSweepGate",
                                                               "FrameECG(0)",
                                                               "FrameECG(1)",
                                                               "FrameECG(2)",
                                                               "FrameECG(3)",
                                                               "FrameIBP",
                                                               "FrameNIBP",
                                                               "FrameUserBP3",
                                                               "FramePOX",
                                                               "FrameRespSweepGate",
                                                               "FrameZilra",
                                                               "FrameResp",
                                                               "FrameCapno",
                                                               "FrameUserResp",
                                                               "FrameVent",
                                                               "FrameTemps"};
  return QString::fromLatin1(names[static_cast<int>(frame)]);
}

ScreenLayout BuildScreenLayout(const LayoutInputs& in) {
  const LayoutControls& c = in.Controls;
  ScreenLayout l;
  // Hidden frames keep their normal heights; the temperature window its normal form.
  for (int i = 0; i < LayoutFrameCount; ++i)
    l.Frames[static_cast<std::size_t>(i)].Height = NormalHeights[static_cast<std::size_t>(i)];
  l.CheckT1Caption = T1Caption;
  l.CheckTallCaption = TallCaption;
  Stacker stack(l);

  if (c.CheckCardioGate) {
    l.CardioGateWindow = true;
    stack.Stack(LayoutFrame::FrameCardioSweepGate);
  }
  if (c.ECGOption >= 1 && c.ECGOption <= 4) {
    l.ECGWindow = true;
    l.ECGLayout = EcgLayoutOfOption[static_cast<std::size_t>(c.ECGOption)];
    // Relies on the four ECG frames being consecutive in LayoutFrame, in layout order.
    stack.Stack(static_cast<LayoutFrame>(static_cast<int>(LayoutFrame::FrameECG0) + l.ECGLayout));
  }
  // Taken BP3 first, so the lowest checked channel ends up giving the digits.
  const std::array<bool, 3> ibp{c.CheckIBP1, c.CheckIBP2, c.CheckIBP3};
  // Each checked channel overwrites the one before: with 1 and 3 checked, the channel is first 3,
  // then 1. With none checked the optional stays empty.
  for (int ch = 3; ch >= 1; --ch) {
    if (!ibp[static_cast<std::size_t>(ch - 1)]) continue;
    l.CmdIBPVisible[static_cast<std::size_t>(ch - 1)] = true;
    l.IBPDigitsChannel = static_cast<std::int16_t>(ch);
  }
  l.BP1InIBPWindow = c.CheckIBP1;
  l.BP2InIBPWindow = c.CheckIBP2;
  l.BP3InIBPWindow = c.CheckIBP3;
  l.IBPWindow = c.CheckIBP1 || c.CheckIBP2 || c.CheckIBP3;
  if (l.IBPWindow) {
    l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FrameIBP);
  }
  if (in.NIBPChannel != 0) {
    l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FrameNIBP);
  }
  if (c.CheckUserBP3) {
    l.UserBP3Window = true;
    l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FrameUserBP3);
  }
  if (c.CheckPOX) {
    l.POXWindow = true;
    l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FramePOX);
  }
  if (c.CheckRespGate) {
    l.RespGateWindow = true;
    stack.Stack(LayoutFrame::FrameRespSweepGate);
  }
  if (c.CheckZilra) {
    l.ZilraWindow = true;
    stack.Stack(LayoutFrame::FrameZilra);
  }
  if (c.CheckResp) {
    l.RespWindow = true;
    stack.Stack(LayoutFrame::FrameResp);
  }
  if (c.CheckCapno) {
    l.CapnoWindow = true;
    l.ExtendedWindows = true;
    l.CapnoBottomRowVisible = !c.CheckShortCapno;
    // The height is passed in because it depends on the option; the short form saves 13 pixels.
    stack.Stack(LayoutFrame::FrameCapno, c.CheckShortCapno ? 123 : 136);
  }
  if (c.CheckUserResp) {
    l.UserRespWindow = true;
    l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FrameUserResp);
    SetUserRespReadouts(l, in);
  }
  if (c.CheckVent) {
    l.VentWindow = true;
    l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FrameVent);
  }
  if (c.CheckT1 || c.CheckTall) {
    l.TempWindow = true;
    // T1 wins if both boxes are checked. T1 alone does not count as an extended window; all
    // temperatures do.
    if (c.CheckT1)
      l.LabelTpushVisible.fill(false);
    else
      l.ExtendedWindows = true;
    stack.Stack(LayoutFrame::FrameTemps);
    FitTemperatures(l, c);
  }

  l.LabelPixelsUsedDigits = QString::number(l.PixelsUsed);
  // Goes negative when the stack is too tall: 721 used shows -7. Exactly 714 used shows 0 and no
  // warning.
  l.LabelPixelsLeftDigits = QString::number(TraceStackMax - l.PixelsUsed);
  l.LabelTooManyPixelsVisible = l.PixelsUsed > TraceStackMax;
  return l;
}

void StoreScreenLayout(MonitorState& state, const ScreenLayout& l) {
  Settings& s = state.settings;
  s.CardioGateWindow = l.CardioGateWindow;
  s.ECGWindow = l.ECGWindow;
  s.ECGLayout = l.ECGLayout;
  s.BP1InIBPWindow = l.BP1InIBPWindow;
  s.BP2InIBPWindow = l.BP2InIBPWindow;
  s.BP3InIBPWindow = l.BP3InIBPWindow;
  s.IBPWindow = l.IBPWindow;
  s.UserBP3Window = l.UserBP3Window;
  s.POXWindow = l.POXWindow;
  s.RespGateWindow = l.RespGateWindow;
  s.ZilraWindow = l.ZilraWindow;
  s.RespWindow = l.RespWindow;
  s.CapnoWindow = l.CapnoWindow;
  s.UserRespWindow = l.UserRespWindow;
  s.VentWindow = l.VentWindow;
  s.TempWindow = l.TempWindow;
  // With no IBP channel checked, the channel chosen earlier stays in the settings.
  if (l.IBPDigitsChannel) s.IBPDigitsChannel = *l.IBPDigitsChannel;
  s.ExtendedWindows = l.ExtendedWindows;
  s.TempDigitalOnly = l.TempDigitalOnly;
  s.TempPlotHeight = l.TempPlotHeight;
  s.SetupNumber = kSetupUnsaved;
  // Comes last because the command is built from the settings just stored; encoding earlier would
  // use the previous window flags.
  ModuleCommands::EncodeIbpSetup(state);
}
