/*
 * Applies settings to the monitor screen: colours, the pulse-oximeter scale mode, the IBP digits
 * channel and scale labels, the user respiration limits and the main temperature. Handlers read or
 * change the shared Settings, then pass the result to three kinds of target: pictures, label
 * models owned by the driver or the one-second tick, and controls addressed by name. The colour
 * setters can be called again at any time, as they take everything from Settings; the click
 * handlers change Settings first and then bring the labels into line.
 */
#include "display/MonitorScreenHandlers.h"

#include "base/Format.h"
#include "display/DisplayDriver.h"
#include "display/ScreenLabelTables.h"
#include "link/ModuleCommands.h"
#include "link/OneSec.h"
#include "link/Services.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr BgrColour kBlack = 0x000000;
constexpr BgrColour kWhite = 0xFFFFFF;
// Problem help: the last selected temperature channel cannot be hidden.
constexpr std::int16_t kFixitLastTemperature = 6;

// Only the low 24 bits are colour, so a stored -1 becomes 0xFFFFFF.
BgrColour Colour(std::int32_t setting) {
  return static_cast<BgrColour>(setting) & 0xFFFFFF;
}

// Control array elements are addressed by name and index together, as in "FrameECG(2)".
QString Element(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void Fore(ScreenControls& c, std::initializer_list<const char*> names, BgrColour colour) {
  for (const char* n : names)
    c.SetForeColor(QLatin1String(n), colour);
}

// Elements 0..count-1 of each control array.
void ForeElements(ScreenControls& c, std::initializer_list<const char*> names, int count,
                  BgrColour colour) {
  for (const char* n : names)
    for (int i = 0; i < count; ++i)
      c.SetForeColor(Element(n, i), colour);
}

void Back(ScreenControls& c, std::initializer_list<const char*> names, BgrColour colour) {
  for (const char* n : names)
    c.SetBackColor(QLatin1String(n), colour);
}

void ModelFore(std::initializer_list<LabelModel*> models, BgrColour colour) {
  for (LabelModel* m : models)
    m->SetForeColor(colour);
}

// The tick's labels carry their colours in the same way.
void TickFore(MessageLabelModel& m, BgrColour colour) {
  // The fields are written directly, so the masking and the Revision step that LabelModel's
  // setters do must be done here.
  m.ForeColor = colour & 0xFFFFFF;
  ++m.Revision;
}

void PictureBack(PictureBox* p, BgrColour colour) {
  // Pictures may be null, so the setters can run over every pointer without checking it first.
  if (p) p->SetBackColor(colour);
}

void PictureFore(PictureBox* p, BgrColour colour) {
  if (p) p->SetForeColor(colour);
}

// Indexed by temperature slot, in the same order as TempNow, LabelTpush and TempSlotTitle; a
// change of order here would show or hide the wrong channel.
bool Settings::*const kTempShown[] = {&Settings::TempShownT1,   &Settings::TempShownT2,
                                      &Settings::TempShownFOT1, &Settings::TempShownFOT2,
                                      &Settings::TempShownFOT3, &Settings::TempShownFOT4};

bool IsTempSlot(int slot) {
  return slot >= 0 && slot < kTempSlots;
}

// Limits before converting, since a double outside the 16-bit range has no defined conversion:
// 40000 becomes 32767.
std::int16_t To16(double v) {
  return static_cast<std::int16_t>(
      std::clamp(v, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX)));
}

} // namespace

MonitorScreenHandlers::MonitorScreenHandlers(MonitorState& state, DisplayDriver& driver,
                                             ScreenControls& controls, LinkServices& services,
                                             OneSecLabels& tickLabels)
    : state_(state), driver_(driver), controls_(controls), services_(services),
      tickLabels_(tickLabels) {}

// The ECG window clears its columns with the same setting, so the picture background and the
// freshly swept columns agree after this call.
void MonitorScreenHandlers::SetGraphBackColor() {
  const BgrColour c = Colour(state_.settings.GraphBackColor);
  DisplayDriver& d = driver_;
  PictureBack(d.CardioGateScreen, c);
  for (PictureBox* p : d.Ecg.ECGscreen)
    PictureBack(p, c);
  for (PictureBox* p : d.Ecg.ECG2screen)
    PictureBack(p, c);
  for (PictureBox* p :
       {d.Ibp.IBPscreen, d.UserBP3.UserBP3Screen, d.Pleth.POXscreen, d.RespGateScreen,
        d.Zilra.ZilraScreen, d.Resp.RespScreen, d.Capno.CapnoScreen, d.UserResp.UserRespScreen})
    PictureBack(p, c);
  for (PictureBox* p : d.Temps.Trend.Tscreen)
    PictureBack(p, c);
}

void MonitorScreenHandlers::SetFrameBackColor() {
  const BgrColour c = Colour(state_.settings.FrameBackColor);
  for (int i = 0; i < 4; ++i)
    controls_.SetBackColor(Element("FrameECG", i), c);
  Back(controls_,
       {"FrameIBP", "FrameNIBP", "FrameUserBP3", "FramePOX", "FrameZilra", "FrameResp",
        "FrameTemps", "FrameCapno", "FrameUserResp"},
       c);
}

void MonitorScreenHandlers::SetSepFrameBackColor() {
  Back(controls_, {"FrameCardioSweepGate", "FrameRespSweepGate", "FrameVent"},
       Colour(state_.settings.SepFrameBackColor));
}

// The ECG trace reads its colour from Settings at each column; this call brings the pictures'
// foreground and the labels into line with it. The label arrays differ in size, four elements in
// the first group and three in the second.
void MonitorScreenHandlers::SetECGcolor() {
  const BgrColour c = Colour(state_.settings.ECGColor);
  for (PictureBox* p : driver_.Ecg.ECGscreen)
    PictureFore(p, c);
  for (PictureBox* p : driver_.Ecg.ECG2screen)
    PictureFore(p, c);
  ForeElements(controls_, {"LabelECG", "LabelECG_BPM"}, 4, c);
  ForeElements(controls_, {"labelECGms", "LabelECGperiod"}, 3, c);
  for (LabelModel& m : driver_.Numerics.Ecg.LabelHRdigits)
    m.SetForeColor(c);
  for (LabelModel& m : driver_.Numerics.Ecg.LabelECGperiodDigits)
    m.SetForeColor(c);
}

// The channel must be 1 to 3, because it indexes the arrays unchecked; CmdIBP tests it before
// calling. The digits of a channel that isn't shown are coloured too, so they are right when it is
// selected later.
void MonitorScreenHandlers::SetBPColor(int channel) {
  const Settings& s = state_.settings;
  const std::int32_t setting[] = {s.BP1Color, s.BP2Color, s.BP3Color};
  const BgrColour c = Colour(setting[channel - 1]);
  const int e = channel - 1;
  controls_.SetBackColor(QStringLiteral("LabelIBP%1").arg(channel), c);
  IbpNumerics& n = driver_.Numerics.Ibp;
  ModelFore({&n.LabelIBPmeanDigits[e], &n.LabelIBPperiodDigits[e], &n.LabelIBPsys_diaDigits[e],
             &n.LabelIBPRateDigits[e]},
            c);
  // The captions are shared by the three channels: they take the colour of the one shown.
  if (s.IBPDigitsChannel == channel)
    Fore(controls_,
         {"LabelIBP", "LabelIBP_BPM", "LabelIBPperiod", "LabelIBPms", "LabelIBPmmHg",
          "LabelIBPmmHgSD"},
         c);
}

void MonitorScreenHandlers::SetBP1Color() {
  SetBPColor(1);
}
void MonitorScreenHandlers::SetBP2Color() {
  SetBPColor(2);
}
void MonitorScreenHandlers::SetBP3Color() {
  SetBPColor(3);
}

void MonitorScreenHandlers::SetNIBPcolor() {
  const Settings& s = state_.settings;
  // No IBP input carries the NIBP system (or a damaged channel): black.
  BgrColour c = kBlack;
  // The NIBP labels borrow the colour of the IBP channel that carries the system. SetBPColor
  // doesn't touch them, so a new colour or a new NIBPChannel reaches them through this call.
  if (s.NIBPChannel == 1) c = Colour(s.BP1Color);
  if (s.NIBPChannel == 2) c = Colour(s.BP2Color);
  if (s.NIBPChannel == 3) c = Colour(s.BP3Color);
  // Element 4 is missing here because it is one of the tick's labels, coloured just below.
  for (int i : {0, 1, 2, 3, 6})
    controls_.SetForeColor(Element("LabelNIBP", i), c);
  TickFore(tickLabels_.LabelNIBP4, c);
  TickFore(tickLabels_.LabelNIBPdigits0, c);
  NibpDisplay& n = driver_.Nibp;
  ModelFore({&n.LabelNIBPdigits2, &n.LabelNIBPdigits3, &n.LabelNIBPdigits4}, c);
}

// Gives one trace's picture, label models and named labels the same colour. The models wait for
// the screen's refresh, while the named labels are set through the controls at once.
void MonitorScreenHandlers::ApplyTraceColour(PictureBox* picture,
                                             std::initializer_list<LabelModel*> models,
                                             std::initializer_list<const char*> labels,
                                             std::int32_t setting) {
  const BgrColour c = Colour(setting);
  PictureFore(picture, c);
  ModelFore(models, c);
  Fore(controls_, labels, c);
}

void MonitorScreenHandlers::SetUserBP3Color() {
  UserBP3Numerics& n = driver_.Numerics.UserBP3;
  ApplyTraceColour(
      driver_.UserBP3.UserBP3Screen,
      {&driver_.UserBP3.LabelUserBP3, &n.LabelUserBP3Digits, &n.LabelUserBP3PeriodDigits},
      {"LabelUserBP3_BPM", "LabelUserBP3ms"}, state_.settings.UserBP3Color);
}

void MonitorScreenHandlers::SetPOXcolor() {
  PoxNumerics& n = driver_.Numerics.Pox;
  ApplyTraceColour(driver_.Pleth.POXscreen, {&n.LabelSpO2digits, &n.LabelPOXRdigits},
                   {"LabelPOX", "LabelPOX_BPM", "LabelPOXPct"}, state_.settings.POXColor);
}

void MonitorScreenHandlers::SetRespColor() {
  RespNumerics& n = driver_.Numerics.Resp;
  ApplyTraceColour(driver_.Resp.RespScreen,
                   {&n.LabelRespRateDigits, &n.LabelRespPeriodDigits, &n.LabelRespGain},
                   {"LabelResp", "LabelRespRateUnits", "LabelResp_ms"}, state_.settings.RespColor);
}

void MonitorScreenHandlers::SetZilraColor() {
  ZilraNumerics& n = driver_.Numerics.Zilra;
  ApplyTraceColour(driver_.Zilra.ZilraScreen, {&n.LabelZilraRateDigits, &n.LabelZilraPeriodDigits},
                   {"LabelZilra", "LabelZilraRateUnits", "LabelZilra_ms"},
                   state_.settings.ZilraColor);
}

void MonitorScreenHandlers::SetUserRespColor() {
  ApplyTraceColour(driver_.UserResp.UserRespScreen,
                   {&driver_.Numerics.UserResp.LabelUserRespRateDigits},
                   {"LabelUserResp", "LabelUserRespRateUnits", "LabelUserResp_ms"},
                   state_.settings.UserRespColor);
  // The period digits belong to the one-second tick's labels, so they can't go in the model list
  // above.
  TickFore(tickLabels_.LabelUserRespPeriodDigits, Colour(state_.settings.UserRespColor));
}

void MonitorScreenHandlers::SetCapnoColor() {
  const BgrColour c = Colour(state_.settings.CapnoColor);
  PictureFore(driver_.Capno.CapnoScreen, c);
  for (LabelModel& m : driver_.Capno.LabelCapno)
    m.SetForeColor(c);
  CapnoNumerics& n = driver_.Numerics.Capno;
  ModelFore(
      {&n.LabelCapnoRateDigits, &n.LabelCapno_EtCO2, &n.LabelCapno_InspCO2, &n.LabelCapno_prd}, c);
}

void MonitorScreenHandlers::SetT1Color() {
  const Settings& s = state_.settings;
  // Another slot's colour owns the main display; T1's reaches it when T1 is selected again.
  if ((s.MainTempSelect & 7) != 0) return;
  const BgrColour c = Colour(s.T1Color);
  Fore(controls_, {"LabelT", "LabelT_DegreeSign"}, c);
  ModelFore({&driver_.Temps.LabelBigTdigits, &driver_.Temps.LabelT_CF}, c);
}

// Sets manual first so that the click handler's toggle lands on automatic whatever the stored mode
// was. The button and its label are hidden afterwards, as the click handler rewrites the label's
// text.
void MonitorScreenHandlers::StartPoxScaleAutomatic() {
  state_.settings.POXManualScale = true;
  PoxScaleAutoManualClick();
  PoxNumerics& n = driver_.Numerics.Pox;
  n.cmdPOXscaleAutoManual.SetVisible(false);
  n.LabelPOXauto.SetVisible(false);
}

void MonitorScreenHandlers::PoxScaleAutoManualClick() {
  Settings& s = state_.settings;
  PoxNumerics& n = driver_.Numerics.Pox;
  // The mode is flipped before the caption is chosen, so the caption names the new mode.
  s.POXManualScale = !s.POXManualScale;
  n.LabelPOXauto.SetText(QLatin1String(s.POXManualScale ? ScreenLabels::kPoxManualCaption
                                                        : ScreenLabels::kPoxAutomaticCaption));
  // Before the module reported a scale the slot would carry no scale at all.
  const std::int16_t reported = state_.slow.SlowValue[54];
  // Both directions start from the scale the module last reported, so a change to manual carries
  // on from the present scale. A negative value means none was reported yet.
  s.POXScale = reported < 0 ? static_cast<std::int16_t>(ScreenLabels::kPoxLowestScale) : reported;
  n.LabelPOXsig.SetBackColor(kWhite);
  n.LabelPOXsig.SetText(QString::number(s.POXScale));
  // In test mode the scale and labels change but no control command is encoded.
  if (!s.POXTestMode) ModuleCommands::EncodePoxControl(state_);
}

// Makes one IBP channel the owner of the digits and swaps the selection buttons to match. Any
// channel outside 1 to 3 is ignored before anything is stored.
void MonitorScreenHandlers::CmdIBP(int channel) {
  if (channel < 1 || channel > 3) return;
  Settings& s = state_.settings;
  s.IBPDigitsChannel = static_cast<std::int16_t>(channel);
  const bool drawn[] = {s.BP1InIBPWindow, s.BP2InIBPWindow, s.BP3InIBPWindow};
  // The chosen channel's button disappears and the buttons of other channels drawn in the window
  // appear. With channels 1 and 2 drawn, choosing 2 hides CmdIBP2 and shows CmdIBP1; CmdIBP3 is
  // left as it was.
  controls_.SetVisible(QStringLiteral("CmdIBP%1").arg(channel), false);
  for (int m = 1; m <= 3; ++m)
    if (m != channel && drawn[m - 1]) controls_.SetVisible(QStringLiteral("CmdIBP%1").arg(m), true);
  IbpNumerics& n = driver_.Numerics.Ibp;
  // The three channels have separate digit models, so exactly one set is made visible.
  for (int e = 0; e < 3; ++e) {
    const bool shown = e == channel - 1;
    for (LabelModel* m : {&n.LabelIBPsys_diaDigits[e], &n.LabelIBPmeanDigits[e],
                          &n.LabelIBPRateDigits[e], &n.LabelIBPperiodDigits[e]})
      m->SetVisible(shown);
  }
  // Must follow the store of IBPDigitsChannel: only then does the channel count as the one shown
  // and pass its colour to the shared captions.
  SetBPColor(channel);
}

// Used for the raised zero line. The index must already have been through IbpScaleTableIndex,
// since it reads the tables unchecked. At indices 0 and 1 the minimum label has a fixed top; from
// 2 on it keeps a fixed distance below the zero label.
void MonitorScreenHandlers::PlaceIbpScaleLabels(int index) {
  using namespace ScreenLabels;
  controls_.SetCaption(QStringLiteral("LabelIBPmax"), QLatin1String(IBPMaxTextRaised[index]));
  controls_.SetTop(QStringLiteral("labelIBPzero"), IBPZeroLabelTop[index]);
  controls_.SetTop(QStringLiteral("LabelIBPmin"),
                   index <= 1 ? kIbpMinTopRaisedSmall
                              : IBPZeroLabelTop[index] + kIbpMinBelowZeroLabel);
}

// For a change of scale alone: the minimum label's caption and the zero label's visibility depend
// on the offset and are left to SetIbpOffsetLabels.
void MonitorScreenHandlers::SetIbpScaleLabels() {
  const Settings& s = state_.settings;
  const int index = ScreenLabels::IbpScaleTableIndex(s.IBPScaleIndex);
  if (s.IBPZeroOffset)
    PlaceIbpScaleLabels(index);
  else
    controls_.SetCaption(QStringLiteral("LabelIBPmax"),
                         QLatin1String(ScreenLabels::IBPMaxText[index]));
}

void MonitorScreenHandlers::SetIbpOffsetLabels() {
  using namespace ScreenLabels;
  const Settings& s = state_.settings;
  const int index = IbpScaleTableIndex(s.IBPScaleIndex);
  if (s.IBPZeroOffset) {
    controls_.SetCaption(QStringLiteral("LabelIBPmin"), QLatin1String(kIbpMinCaptionRaised));
    // Places the zero label before it is shown, so it doesn't appear at the position of an earlier
    // scale.
    PlaceIbpScaleLabels(index);
    controls_.SetVisible(QStringLiteral("labelIBPzero"), true);
  } else {
    controls_.SetCaption(QStringLiteral("LabelIBPmin"), QLatin1String(kIbpMinCaptionBottomZero));
    controls_.SetCaption(QStringLiteral("LabelIBPmax"), QLatin1String(IBPMaxText[index]));
    controls_.SetVisible(QStringLiteral("labelIBPzero"), false);
    // PlaceIbpScaleLabels moves this label, so its bottom position has to be put back when the
    // offset is switched off.
    controls_.SetTop(QStringLiteral("LabelIBPmin"), kIbpMinTopBottomZero);
  }
}

// Derives the units per count and the limits of the user respiration scale from the entries in
// Settings. Without reset the chosen top and bottom stay, and only the limits move.
void MonitorScreenHandlers::ComputeUserRespLimits(bool reset) {
  Settings& s = state_.settings;
  // A zero from a damaged setup would divide by zero; the panel's boxes show the repair.
  struct Repair {
    // A reference, so that the repair lands in Settings itself. It has to happen before the
    // divisions below.
    std::int16_t& value;
    const char* box;
  };
  for (const Repair& r :
       {Repair{s.UserRespStep, "numEntry(7)"}, Repair{s.UserRespUnitsPer, "numEntry(5)"},
        Repair{s.UserRespCountsPer, "numEntry(4)"}}) {
    if (r.value != 0) continue;
    r.value = 1;
    controls_.SetCaption(QLatin1String(r.box), QStringLiteral("1"));
  }
  s.UserRespUnitsPerCount =
      static_cast<float>(s.UserRespUnitsPer) / static_cast<float>(s.UserRespCountsPer);
  const double r = s.UserRespUnitsPerCount;
  const double step = s.UserRespStep;
  const double zero = s.UserRespZero;
  // Both limits are whole steps: the bottom at or below the value of count 0, the top the
  // next step above the value of count 1024 (the other way round for a falling scale).
  double top = 0;
  double bottom = 0;
  if (r < 0) {
    bottom = std::floor((zero - 1024.0) * r / step) * step;
    top = (std::floor(zero * r / step) + 1.0) * step;
  } else {
    // The added step puts the top above the value of count 1024 even when that value is a whole
    // step. With 50 units per 1024 counts, zero 0 and step 10, 50 / 10 = 5 gives a top of 60 and a
    // bottom of 0.
    top = (std::floor((1024.0 - zero) * r / step) + 1.0) * step;
    bottom = std::floor(-zero * r / step) * step;
  }
  s.UserRespTopLimit = To16(top);
  s.UserRespBottomLimit = To16(bottom);
  // With reset the displayed range becomes the full range just computed.
  if (reset) {
    s.UserRespTop = s.UserRespTopLimit;
    s.UserRespBottom = s.UserRespBottomLimit;
  }
  driver_.UserResp.SetUserRespScale();
}

// Brings the main display to a slot: value, title and colour. It doesn't store the choice;
// LabelTpushPress writes MainTempSelect before calling.
void MonitorScreenHandlers::SelectMainTemperature(int slot) {
  Settings& s = state_.settings;
  Temperatures& t = driver_.Temps;
  // Slots 6 and 7 come only from a damaged MainTempSelect: black, untitled, nothing shown.
  BgrColour c = kBlack;
  QString title;
  if (IsTempSlot(slot)) {
    // A channel on the main display counts as shown, so selecting a hidden one brings it back.
    s.*kTempShown[slot] = true;
    t.MainTempNow = t.TempNow[slot];
    c = TempSlotColour(s, slot);
    title = QLatin1String(ScreenLabels::TempSlotTitle[slot]);
  }
  // Temperatures count 180 to the degree Celsius: 6660 gives 6660 / 180 = 37.0, or 66.6 + 32 =
  // 98.6 in Fahrenheit. Zero and negative values show dashes.
  const int v = t.MainTempNow;
  t.LabelBigTdigits.SetText(
      v > 0 ? FormatPicture(s.TempCelsius ? v / 180.0 : v / 100.0 + 32.0, "##0.0")
            : QStringLiteral("---"));
  if (IsTempSlot(slot)) t.LabelTpush[slot].SetBackColor(c);
  Fore(controls_, {"LabelT", "LabelT_DegreeSign"}, c);
  ModelFore({&t.LabelBigTdigits, &t.LabelT_CF}, c);
  controls_.SetCaption(QStringLiteral("LabelT"), title);
}

// The slot on the main display can't be hidden: the user gets the problem help and nothing
// changes. To hide it, another slot has to be selected first.
void MonitorScreenHandlers::HideTemperature(int slot) {
  Settings& s = state_.settings;
  if (slot == (s.MainTempSelect & 7)) {
    services_.Problem->Fixit(kFixitLastTemperature);
    return;
  }
  if (!IsTempSlot(slot)) return;
  s.*kTempShown[slot] = false;
  driver_.Temps.LabelTpush[slot].SetBackColor(ScreenLabels::kHiddenTempBack);
}

// Button 1 selects the slot for the main display; any other button hides it.
void MonitorScreenHandlers::LabelTpushPress(int slot, int button) {
  if (!IsTempSlot(slot)) return;
  if (button == 1) {
    // Adding 16 leaves the low three bits as the slot, which is what the readers mask out: slot 3
    // is stored as 19, and 19 & 7 is 3.
    state_.settings.MainTempSelect = static_cast<std::int16_t>(slot + 16);
    SelectMainTemperature(slot);
  } else {
    HideTemperature(slot);
  }
}
