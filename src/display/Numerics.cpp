/*
 * Formats the slow item carried by the current frame into the label models beside the waveform
 * windows. Apart from the live user respiration value, a step acts only when the current id is one
 * of its own items, so a label keeps its text until its item comes round again. Some items also
 * report module revisions or ambient pressure; these show or hide controls, correct the settings
 * behind them and may re-encode the module's command. The steps share MonitorState by reference,
 * so a setting changed in one is seen by the others on their next run.
 */
#include "display/Numerics.h"

#include "base/Format.h"
#include "display/CapnoText.h"
#include "display/EcgWindow.h"
#include "link/ModuleCommands.h"
#include "link/OneSec.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "state/MonitorState.h"

namespace {
const QString kBlank = QStringLiteral("---");

QString Digits(double v, const char* picture) {
  return FormatPicture(v, picture);
}
// A period of 0 is no period.
QString PeriodDigits(int v, const char* picture) {
  return v == 0 ? kBlank : FormatPicture(v, picture);
}
// Pressure counts (3 a mmHg, 90 at 0 mmHg) in mmHg with the calibration factor, in single
// precision.
float IbpMmHg(int v, float factor) {
  // With a factor of 1, 450 counts give 150 - 30 = 120 mmHg. Counts under 90 give negative
  // pressures, so a negative result is still a reading.
  return (static_cast<float>(v) / 3.0f - 30.0f) * factor;
}
} // namespace

int NumericsContext::SlowId() const {
  return State.slow.CurrentSlowID;
}
int NumericsContext::Value(int id) const {
  // The id indexes the table directly, so it has to be a valid item number. Items other than the
  // current one return what was last stored for them.
  return State.slow.SlowValue[id];
}
bool NumericsContext::BadRData() const {
  return Decoder.BadRData;
}

void EcgNumerics::Run() {
  const int layout = c_.Ecg.Layout();
  switch (c_.SlowId()) {
  case 5:
    LabelHRdigits[layout].SetText(Digits(c_.Value(5), "##0"));
    break;
  case 6:
    // The period array has three entries and layout 3 has none, so this test also keeps the index
    // in range.
    if (layout <= 2) LabelECGperiodDigits[layout].SetText(PeriodDigits(c_.Value(6), "##0"));
    break;
  default:
    break;
  }
}

void IbpNumerics::Run() {
  const Settings& s = c_.State.settings;
  if (s.BP1InIBPWindow) Channel(0);
  if (s.BP2InIBPWindow) Channel(1);
  if (s.BP3InIBPWindow) Channel(2);
}

// Items 13..17, 18..22 or 23..27: systolic, diastolic, mean, rate, period.
void IbpNumerics::Channel(int index) {
  // Five consecutive items belong to a channel: index 1 starts at 18, so item 21 is its offset 3,
  // the rate.
  const int first = 13 + 5 * index;
  const int id = c_.SlowId();
  if (id < first || id > first + 4) return;
  const float factor = c_.State.settings.IBPCalFactor;
  const int v = c_.Value(id);
  switch (id - first) {
  case 0:
  case 1: {
    // Either item of the pair rewrites the whole text, taking the other half from the table. The
    // test is on the systolic raw count even when the diastolic item arrives. Counts of 450 and
    // 330 with a factor of 1 show "120/80".
    const int sys = c_.Value(first);
    LabelIBPsys_diaDigits[index].SetText(
        sys < 1 ? QStringLiteral("---/---")
                : Digits(IbpMmHg(sys, factor), "##0") + QLatin1Char('/') +
                      Digits(IbpMmHg(c_.Value(first + 1), factor), "##0"));
    break;
  }
  case 2:
    LabelIBPmeanDigits[index].SetText(v < 1 ? kBlank : Digits(IbpMmHg(v, factor), "##0"));
    break;
  case 3:
    LabelIBPRateDigits[index].SetText(Digits(v, "##0"));
    break;
  default:
    // The range check above leaves only offset 4, the period, for this branch.
    LabelIBPperiodDigits[index].SetText(PeriodDigits(v, "##0"));
    break;
  }
}

void UserBP3Numerics::Run() {
  const int id = c_.SlowId();
  // Items 26 and 27 are also the rate and period of BP3 in the IBP window (23 + 3 and 23 + 4), so
  // both windows can show them.
  if (id == 26) LabelUserBP3Digits.SetText(Digits(c_.Value(26), "##0"));
  if (id == 27) LabelUserBP3PeriodDigits.SetText(PeriodDigits(c_.Value(27), "##0"));
}

PoxNumerics::PoxNumerics(const NumericsContext& c) : c_(c) {
  // The manual scale controls stay hidden until item 55 reports a revision of at least 40.
  cmdPOXscaleAutoManual.Visible = false;
  LabelPOXauto.Visible = false;
}

void PoxNumerics::Run() {
  const Settings& s = c_.State.settings;
  switch (c_.SlowId()) {
  case 52:
    LabelPOXRdigits.SetText(Digits(c_.Value(52), "##0"));
    break;
  case 51:
    // Saturation goes through PeriodDigits for its zero rule: a value of 0 shows as "---".
    LabelSpO2digits.SetText(PeriodDigits(c_.Value(51), "##0"));
    break;
  case 54:
    // With a manual scale the caption is the chosen scale; the colour says whether the
    // module's signal matches it.
    if (s.POXManualScale)
      LabelPOXsig.SetBackColor(c_.Value(54) == s.POXScale ? 0xFFFFFF : 0x00FFFF);
    else
      LabelPOXsig.SetText(Digits(c_.Value(54), "#0"));
    break;
  case 55:
    Capabilities();
    break;
  default:
    break;
  }
}

// Item 55, the pulse-oximeter module's revision: 40 takes a manual scale, 41 also gates to
// respiration.
void PoxNumerics::Capabilities() {
  const int revision = c_.Value(55);
  // A revision of 0 leaves the controls and settings as they are.
  if (revision == 0) return;
  MonitorState& state = c_.State;
  Settings& s = state.settings;
  PoxService& pox = *c_.Services.Pox;
  s.POXScaleAvailable = revision >= 40;
  cmdPOXscaleAutoManual.SetVisible(s.POXScaleAvailable);
  LabelPOXauto.SetVisible(s.POXScaleAvailable);
  // Without manual scale support, a manual choice left in the settings is dropped. In test mode
  // POXWord is kept, and the encoding at the end is skipped too.
  if (!s.POXScaleAvailable) {
    s.POXManualScale = false;
    if (!s.POXTestMode) s.POXWord = 0;
  }
  s.PoxRespGateAvailable = revision >= 41;
  // The setting and the dialog's check box are cleared together, so that the hidden box does not
  // keep a tick the settings no longer have.
  if (!s.PoxRespGateAvailable) {
    s.CheckPOXrespGated = false;
    pox.SetCheckPOXrespGatedValue(false);
  }
  pox.SetCheckPOXrespGatedVisible(s.PoxRespGateAvailable);
  // Encoding comes last, once the settings above have been corrected. It runs on each nonzero item
  // 55, not only when the revision changes.
  if (!s.POXTestMode) ModuleCommands::EncodePoxControl(state);
}

const std::array<QString, 8> RespNumerics::RespGainText = {
    QStringLiteral("x8"),  QStringLiteral("x12"), QStringLiteral("x17"), QStringLiteral("x24"),
    QStringLiteral("x34"), QStringLiteral("x49"), QStringLiteral("x70"), QStringLiteral("x100")};

RespNumerics::RespNumerics(const NumericsContext& c) : c_(c) {
  // Hidden until a module that can hold its gain reports; its gain starts automatic.
  cmdRespGainAutoHold.Visible = false;
  LabelRespGainAutoHold.Visible = false;
  LabelRespGainAutoHold.SetText(QStringLiteral("Auto"));
  LabelResp_Gain.Visible = false;
}

void RespNumerics::Run() {
  switch (c_.SlowId()) {
  case 46:
    LabelRespRateDigits.SetText(Digits(c_.Value(46), "##0"));
    break;
  case 47:
    LabelRespPeriodDigits.SetText(PeriodDigits(c_.Value(47), "###0"));
    break;
  case 48:
    // The mask keeps the index within the eight captions; a value of 9, for example, selects entry
    // 1, "x12".
    LabelRespGain.SetText(RespGainText[c_.Value(48) & 7]);
    break;
  case 49:
    GainHoldCapability();
    break;
  default:
    break;
  }
}

// Item 49 brings the respiration module's revision (item 73): from 16 on it holds its gain.
void RespNumerics::GainHoldCapability() {
  Settings& s = c_.State.settings;
  // Item 49 is only the trigger; the revision itself is read from the stored item 73.
  const bool capable = c_.Value(73) >= 16;
  // Only a change of capability goes further, so repeated reports neither touch the controls nor
  // encode the setup again.
  if (capable == s.RespGainHoldAvailable) return;
  s.RespGainHoldAvailable = capable;
  cmdRespGainAutoHold.SetVisible(capable);
  LabelRespGainAutoHold.SetVisible(capable);
  LabelResp_Gain.SetVisible(capable);
  if (capable) return;
  // Losing the capability returns the setting and its caption to automatic before the setup is
  // encoded, so the two agree.
  s.RespGainHold = false;
  LabelRespGainAutoHold.SetText(QStringLiteral("Auto"));
  ModuleCommands::EncodeRespSetup(c_.State);
}

void ZilraNumerics::Run() {
  const int id = c_.SlowId();
  if (id == 7) LabelZilraRateDigits.SetText(Digits(c_.Value(7), "##0"));
  if (id == 8) LabelZilraPeriodDigits.SetText(PeriodDigits(c_.Value(8), "###0"));
}

void UserRespNumerics::Run() {
  const Settings& s = c_.State.settings;
  // Mode 1 ignores the slow item and rewrites the rate label on every run. A sample 200 counts
  // above the zero at 0.5 units per count shows 100.
  if (s.UserRespSlowDisplay == 1) {
    const float units =
        static_cast<float>(c_.Decoder.UserRespSample - s.UserRespZero) * s.UserRespUnitsPerCount;
    LabelUserRespRateDigits.SetText(Digits(RoundHalfEven(units), "###0"));
    return;
  }
  const int id = c_.SlowId();
  if (id == 44) LabelUserRespRateDigits.SetText(Digits(c_.Value(44), "##0"));
  // The period is written in mode 0 only; in mode 2 the same label holds the tick's maximum, which
  // this would overwrite.
  if (id == 45 && s.UserRespSlowDisplay == 0)
    c_.Tick.Labels.LabelUserRespPeriodDigits.SetText(PeriodDigits(c_.Value(45), "###0"));
}

CapnoNumerics::CapnoNumerics(const NumericsContext& c) : c_(c) {
  LabelUsingManualAP.Text =
      QStringLiteral("Using Manually Entered Value or Stale Reading for Absolute Pressure");
  LabelUsingManualAP.Visible = false;
}

void CapnoNumerics::Run() {
  const Settings& s = c_.State.settings;
  const int id = c_.SlowId();
  switch (id) {
  case 36:
    // The conversion uses the ambient pressure held at this moment, so a new item 41 affects this
    // text only when item 36 comes again.
    LabelCapno_EtCO2.SetText(CapnoValueText(c_.Value(36), s.CapnoUnitsIndex, s.AbsPress));
    break;
  case 39:
    LabelCapnoRateDigits.SetText(Digits(c_.Value(39), "##0"));
    break;
  case 37:
    LabelCapno_InspCO2.SetText(CapnoValueText(c_.Value(37), s.CapnoUnitsIndex, s.AbsPress));
    break;
  case 40: {
    const int v = c_.Value(40);
    LabelCapno_prd.SetText(c_.BadRData() || v < 1 ? kBlank : Digits(v, "###0"));
    break;
  }
  case 41:
    AmbientPressure();
    break;
  default:
    break;
  }
}

// Item 41, the module's ambient pressure in 0.1 mmHg. A reading out of range or without
// option data keeps the last good one in use, for at most six more items.
void CapnoNumerics::AmbientPressure() {
  Settings& s = c_.State.settings;
  const int v = c_.Value(41);
  // Both limits are exclusive: 7600 (760.0 mmHg) is accepted, while 5500 and 8800 are not.
  if (v > 5500 && v < 8800 && !c_.BadRData()) {
    s.AbsPress = v;
    s.AbsPressValid = true;
    AbsPressStaleCount = 0;
    LabelUsingManualAP.SetVisible(false);
  } else if (s.AbsPressValid) {
    // Six bad items in a row leave the reading valid and the seventh clears the flag. The notice
    // can appear from the eighth, because this branch is then no longer taken. AbsPress keeps its
    // value throughout.
    if (++AbsPressStaleCount > 6) s.AbsPressValid = false;
  } else if (s.CapnoUnitsIndex != 0) {
    LabelUsingManualAP.SetVisible(true);
  }
  AbsPressService& dialog = *c_.Services.AbsPress;
  // The dialog gets the item as received, even if it was rejected above: 5000 shows as 500.0.
  if (dialog.Visible()) dialog.SetLabelAbsPress(Digits(v / 10.0, "##0.0"));
}

void MonitorNumerics::Register(DisplaySlots& into) {
  into.EcgNumerics.Register(Ecg);
  into.IbpNumerics.Register(Ibp);
  into.UserBP3Numerics.Register(UserBP3);
  into.PoxNumerics.Register(Pox);
  into.RespNumerics.Register(Resp);
  into.ZilraNumerics.Register(Zilra);
  into.UserRespNumerics.Register(UserResp);
  into.CapnoNumerics.Register(Capno);
}
