/*
 * Derives ventilator and NIBP readouts from slow items that arrive in different frames. The
 * ventilator keeps its last period, volume and inspiration time, so each arrival can recompute the
 * results that combine it with the others. The NIBP display picks its items by the chosen channel,
 * updates the open dialog, and watches the status byte for the end of a reading.
 */
#include "display/DerivedDisplays.h"

#include "base/Format.h"
#include "link/OneSec.h"
#include "link/Services.h"
#include "state/MonitorState.h"

namespace {
const QString kBlank = QStringLiteral("---");
// 60 s of 1800 counts: a rate in breaths a minute, a flow in ml a minute.
constexpr float kCountsPerMinute = 108000.0f;
} // namespace

void VentilatorDisplay::Run() {
  const int id = c_.SlowId();
  if (id == 11) BreathPeriod(c_.Value(11));
  if (id == 50) TidalVolume(c_.Value(50));
  if (id == 29) InspirationTime(c_.Value(29));
}

// A period of 7200 counts is 4 s, giving 108000 / 7200 = 15 breaths a minute. Bad data or a zero
// period clears both the period and the rate, so no division by zero occurs and later minute
// volumes read blank until a good period arrives.
void VentilatorDisplay::BreathPeriod(int v) {
  QString ie;
  if (!c_.BadRData() && v != 0) {
    VentPeriod = static_cast<float>(v);
    VentRate = kCountsPerMinute / VentPeriod;
    LabelVentRate.SetText(FormatPicture(VentRate, "##0"));
    LabelVentMV.SetText(MinuteVolumeText());
    ie = IERatioText();
  } else {
    LabelVentRate.SetText(kBlank);
    LabelVentMV.SetText(kBlank);
    VentRate = 0;
    VentPeriod = 0;
    ie = QStringLiteral("1:---");
  }
  LabelVentIE.SetText(ie);
}

void VentilatorDisplay::TidalVolume(int v) {
  // Only the labels are blanked; the stored volume stays for the next calculation.
  if (c_.BadRData()) {
    LabelVentTV.SetText(kBlank);
    LabelVentMV.SetText(kBlank);
    LabelVentFlow.SetText(kBlank);
    return;
  }
  VentTidalVolume = static_cast<float>(v) / 100.0f;
  // The picture drops decimals as the volume grows: 1234 is 12.34 ml and reads "12.3", while 10000
  // or more (100 ml up) shows whole ml.
  LabelVentTV.SetText(
      FormatPicture(VentTidalVolume, v > 9999 ? "###0" : (v > 999 ? "#0.0" : "0.00")));
  LabelVentMV.SetText(MinuteVolumeText());
  LabelVentFlow.SetText(FlowText());
}

void VentilatorDisplay::InspirationTime(int v) {
  if (c_.BadRData()) {
    LabelVentIE.SetText(QStringLiteral("1:---"));
    LabelVentFlow.SetText(kBlank);
    return;
  }
  VentInspTime = static_cast<float>(v);
  LabelVentIE.SetText(IERatioText());
  LabelVentFlow.SetText(FlowText());
}

// "1: ---" (with the blank) while the inspiration time is unknown or fills the whole period.
QString VentilatorDisplay::IERatioText() {
  if (VentInspTime == 0) return QStringLiteral("1: ---");
  const float expiration = VentPeriod - VentInspTime;
  VentIERatio = expiration / VentInspTime;
  // Period 7200 with inspiration 2400 leaves 4800 for expiration, a ratio of 2 and the text
  // "1:2.00". A cleared period makes the expiration negative and so falls through to the dashes.
  if (expiration > 0) return QStringLiteral("1:") + FormatPicture(VentIERatio, "#0.00");
  return QStringLiteral("1: ---");
}

QString VentilatorDisplay::MinuteVolumeText() const {
  const float mv = VentTidalVolume * VentRate;
  // Zero means the rate or the volume is not known yet, or was cleared.
  if (mv == 0) return kBlank;
  return FormatPicture(mv, mv < 10 ? "0.00" : (mv < 100 ? "#0.0" : "###0"));
}

QString VentilatorDisplay::FlowText() {
  if (VentInspTime == 0) return kBlank;
  // The volume is spread over the inspiration alone, not the whole breath: 12.34 ml in 2400 counts
  // gives 12.34 * 108000 / 2400, shown as "555".
  VentFlow = VentTidalVolume * kCountsPerMinute / VentInspTime;
  return FormatPicture(VentFlow, "###0");
}

void NibpDisplay::Run() {
  const int channel = c_.State.settings.NIBPChannel;
  if (channel < 1 || channel > 3) return;
  // Each channel owns five consecutive items: 13 to 17, 18 to 22 and 23 to 27.
  const int s = 13 + 5 * (channel - 1);
  const int id = c_.SlowId();
  NibpService& dialog = *c_.Services.Nibp;
  // Either pressure of the pair refreshes all three values, with the other taken from the stored
  // items.
  if (id == s || id == s + 1) {
    Pressures(s);
  } else if (id == s + 2) {
    if (dialog.Visible()) dialog.UpFlowVol();
  } else if (id == s + 3) {
    const int v = c_.Value(id);
    LabelNIBPdigits4.SetText(v >= 0 && v <= 999 ? FormatPicture(v, "##0") : QStringLiteral("--"));
  } else if (id == s + 4) {
    if (dialog.Visible()) dialog.UpRevs();
  } else if (id == 12) {
    if (dialog.Visible()) dialog.UpTchs();
    Status();
  } else if (id == 34) {
    if (dialog.Visible()) dialog.UpTchs();
  }
}

// The NIBP system's counts convert without the IBP calibration factor.
void NibpDisplay::Pressures(int systolicId) {
  const int sysCounts = c_.Value(systolicId);
  const int diaCounts = c_.Value(systolicId + 1);
  if (sysCounts < 1 || diaCounts < 1) {
    LabelNIBPdigits2.SetText(QStringLiteral("--/--"));
    LabelNIBPdigits3.SetText(QStringLiteral("--"));
    return;
  }
  // Counts of 450 and 330 give 120 and 80, and the mean (120 + 2 * 80) / 3 reads "93".
  const double sys = sysCounts / 3.0 - 30;
  const double dia = diaCounts / 3.0 - 30;
  const double map = (sys + 2 * dia) / 3;
  LabelNIBPdigits2.SetText(FormatPicture(sys, "##0") + QLatin1Char('/') +
                           FormatPicture(dia, "##0"));
  LabelNIBPdigits3.SetText(FormatPicture(map, "##0"));
}

// Bit 6 of the NIBP status byte (item 81) is set while a reading runs; its fall ends one.
void NibpDisplay::Status() {
  const bool wasBusy = NIBPBusy;
  NIBPBusy = (c_.Value(81) & 64) != 0;
  // Only the change from busy to idle goes on; the previous flag is saved above because the new
  // status overwrites it.
  if (!wasBusy || NIBPBusy) return;
  OneSecTick& tick = c_.Tick;
  // From 240 s on the tick counts minutes and says so in the caption.
  if (tick.NIBPSecondsSinceReading >= 240)
    tick.Labels.LabelNIBP4.SetText(QStringLiteral("seconds since reading"));
  // Cleared after the caption test, which needs the old count to tell whether the label was
  // showing minutes.
  tick.NIBPSecondsSinceReading = 0;
  tick.Labels.LabelNIBPdigits0.SetText(QStringLiteral("0"));
}
