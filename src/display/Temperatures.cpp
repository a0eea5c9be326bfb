/*
 * Runs the temperature display once a frame. Run takes the current values, moves the trend on,
 * then handles the slow item that the frame carries: its label, the main number and the extremes
 * of the open trend point. When the point's countdown ends, CompletePoint stores it in the trend's
 * rings, swaps the two pictures and starts the history redraw that PointStep continues on later
 * frames. A value of -1 means no reading.
 */
#include "display/Temperatures.h"

#include "base/Format.h"
#include "display/DisplayFrame.h"
#include "link/PacketDecoder.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"
#include <utility>

namespace {
// Playback restarts the point from this ring entry, the last one its history fills.
constexpr int kPlaybackSeedEntry = 789;
constexpr int kHistoryLeft = 899;
} // namespace

const std::array<const char*, kTempSlots> Temperatures::TempLabelPrefix = {
    " T1  ", " T2  ", " FOT1  ", " FOT2  ", " FOT3  ", " FOT4  "};
const std::array<const char*, kTempSlots> Temperatures::TempNoValueText = {
    " T1  ---", " T2  ---", " FOT1  ---", " FOT2  ---", " FOT3  ---", " FOT4  ---"};

Temperatures::Temperatures(MonitorState& state, const PacketDecoder& decoder,
                           const DisplayFrame& frame, const SweepClocks& clocks)
    : Trend(state, clocks), state_(state), decoder_(decoder), frame_(frame) {
  Load();
}

void Temperatures::Load() {
  TempNow.fill(-1);
  MainTempNow = -1;
  TempPointMin.fill(-1);
  TempPointMax.fill(-1);
  TempPointState.fill(0);
  TempLiveX = {0, 1};
  TempPointCountdown = 1;
  Trend.Load();
}

QString Temperatures::Degrees(int v, const char* pattern) const {
  // Inverse of the axis scale: 6660 gives 37.0 in Celsius and 66.6 + 32 = 98.6 in Fahrenheit.
  return FormatPicture(state_.settings.TempCelsius ? v / 180.0 : v / 100.0 + 32.0, pattern);
}

void Temperatures::Run() {
  const Settings& s = state_.settings;
  // Has to come first, because both the restart and a completed point seed the next point from
  // TempNow.
  TakeValues();
  const bool trend = !s.TempDigitalOnly;
  if (trend) {
    if (frame_.TempTrendResetCountdown > 0)
      RestartPoint();
    else
      PointStep();
  }
  bool mainChanged = false;
  const int slot = TempSlotOfItem(state_.slow.CurrentSlowID);
  if (slot >= 0) CurrentItem(slot, mainChanged);
  if (mainChanged)
    LabelBigTdigits.SetText(MainTempNow == -1 ? QStringLiteral("---")
                                              : Degrees(MainTempNow, "##0.0"));
}

void Temperatures::TakeValues() {
  const auto& sv = state_.slow.SlowValue;
  // A bad block yields -1 instead of the value still held in SlowValue; slot 0 depends on one flag
  // and slots 2 to 5 on the other.
  TempNow[0] = decoder_.BadEData ? -1 : sv[TempSlotItem[0]];
  // T2 is reserved: live frames never give it a value.
  TempNow[1] = -1;
  for (int k = 2; k < kTempSlots; ++k)
    TempNow[k] = decoder_.BadRData ? -1 : sv[TempSlotItem[k]];
}

void Temperatures::RestartPoint() {
  TempTrend& t = Trend;
  t.TempFrontPicture = 0;
  t.TempBackPicture = 1;
  if (state_.session.RetrocamMode) {
    for (int k = 0; k < kTempSlots; ++k) {
      // Playback reopens a stored entry: its extremes become the open point and the head is set to
      // it, so the next CompletePoint rewrites that entry and moves the head to 790.
      TempPointMin[k] = t.TempMinRing[k][kPlaybackSeedEntry];
      TempPointMax[k] = t.TempMaxRing[k][kPlaybackSeedEntry];
    }
    t.TempRingHead = kPlaybackSeedEntry;
  } else {
    TempPointMin = TempNow;
    TempPointMax = TempNow;
  }
  TempLiveX = {0, 1};
  TempPointState.fill(0);
  // With 0 columns left and a countdown of 1, the first PointStep after the restart draws no
  // history and completes a point at once, which starts a full redraw.
  t.TempRedrawLeft = 0;
  TempPointCountdown = 1;
  t.TempPlotPhase = 0;
}

void Temperatures::PointStep() {
  Trend.TempPlots();
  if (--TempPointCountdown == 0) CompletePoint();
}

// Finishes the open point. The seed dots go into the back picture before the swap brings it to the
// front, and the clearing comes after the swap, so it wipes the picture that has just been hidden.
void Temperatures::CompletePoint() {
  const Settings& s = state_.settings;
  TempTrend& t = Trend;
  // The boundary frame's values seed the new point's column of the picture about to show.
  if (PictureBox* back = t.Back()) {
    for (int k = 0; k < kTempSlots; ++k)
      if (TempSlotShown(s, k) && TempNow[k] >= 0) back->PSet(0, TempNow[k], TempSlotColour(s, k));
  }
  std::swap(t.TempFrontPicture, t.TempBackPicture);
  // The front picture takes the open point at x = 0. The back one takes it at x = 1, where it
  // belongs once the next swap has made room for a newer point.
  TempLiveX[t.TempFrontPicture & 1] = 0;
  TempLiveX[t.TempBackPicture & 1] = 1;
  t.TscreenVisible[t.TempFrontPicture & 1].SetVisible(true);
  t.TscreenVisible[t.TempBackPicture & 1].SetVisible(false);
  TempTrend::Clear(t.Back());

  for (int k = 0; k < kTempSlots; ++k) {
    // Stored as they stand: a point that saw a single sample may have its minimum above its
    // maximum, and Plot still draws the same line between them.
    t.TempMinRing[k][t.TempRingHead] = TempPointMin[k];
    t.TempMaxRing[k][t.TempRingHead] = TempPointMax[k];
  }
  t.TempRingHead = (t.TempRingHead + 1) & kTempRingMask;

  TempPointMin = TempNow;
  TempPointMax = TempNow;
  TempPointState.fill(0);

  t.TempRedrawLeft = kHistoryLeft;
  // TempPlots steps the index before drawing. With the head at 790 this is -109, masked to 915, so
  // x = 899 shows entry 916 and x = 2 shows entry 789, the point just stored.
  t.TempRedrawIndex = (t.TempRingHead - kHistoryLeft) & kTempRingMask;
  TempPointCountdown = kPointFrames;
  t.TempPlotPhase = 0;
  // Restarted with every redraw, so the grid columns fall at the same x in both pictures.
  t.TempGridCountdown = 15;
}

void Temperatures::CurrentItem(int slot, bool& mainChanged) {
  const Settings& s = state_.settings;
  const int v = TempNow[slot];
  LabelTpush[slot].SetText(v == -1 ? QString::fromLatin1(TempNoValueText[slot])
                                   : TempLabelPrefix[slot] + Degrees(v, "##0.00"));
  if (s.TempDigitalOnly) return;
  // The mask leaves 0 to 7; 6 and 7 match no slot, and the main number then keeps its value.
  if ((s.MainTempSelect & 7) == slot) {
    MainTempNow = TempNow[slot];
    mainChanged = true;
  }
  // UpdatePoint is called first, so a slot that is not shown still collects its history.
  if (UpdatePoint(slot) && TempSlotShown(s, slot)) DrawLive(slot);
}

// Takes the slot's value into the open point and returns whether there is something new to draw; a
// missing value changes nothing.
bool Temperatures::UpdatePoint(int slot) {
  const std::int16_t t = TempNow[slot];
  if (t < 0) return false;
  std::int16_t& lo = TempPointMin[slot];
  std::int16_t& hi = TempPointMax[slot];
  int& st = TempPointState[slot];
  switch (st) {
  case 0:
    // The point may have been seeded with a minimum only; the next value orders the two.
    st = 1;
    // The seeded minimum stays, joining the point to the value before it. With a seed of 6660 and
    // a first value of 6650 the pair is 6660 and 6650; a following 6655 swaps them and, lying
    // between, returns false.
    hi = t;
    if (lo == -1) lo = t;
    return true;
  case 1:
    st = 2;
    if (hi < lo) std::swap(lo, hi);
    break;
  default:
    break;
  }
  if (t < lo) {
    lo = t;
    return true;
  }
  if (t > hi) {
    hi = t;
    return true;
  }
  return false;
}

void Temperatures::DrawLive(int slot) {
  const BgrColour c = TempSlotColour(state_.settings, slot);
  const int lo = TempPointMin[slot];
  const int hi = TempPointMax[slot];
  // Both pictures get the stroke, so the hidden one already holds the open point when it comes to
  // the front.
  for (int p = 0; p < 2; ++p) {
    PictureBox* picture = Trend.Tscreen[p];
    if (!picture) continue;
    picture->Line(TempLiveX[p], lo, TempLiveX[p], hi, c);
    picture->PSet(TempLiveX[p], hi, c);
  }
}

// Rewrites all the texts from the values already held, where Run updates only the slot whose item
// arrived. The rescaling at the end also clears both pictures, and the history stays blank until
// it is drawn again.
void Temperatures::ShowTemperatures() {
  const Settings& s = state_.settings;
  LabelT_CF.SetText(s.TempCelsius ? QStringLiteral("C") : QStringLiteral("F"));
  for (int k = 0; k < kTempSlots; ++k)
    LabelTpush[k].SetText(TempNow[k] > 0 ? TempLabelPrefix[k] + Degrees(TempNow[k], "##0.00")
                                         : QString::fromLatin1(TempNoValueText[k]));
  LabelBigTdigits.SetText(MainTempNow > 0 ? Degrees(MainTempNow, "##0.0") : QStringLiteral("---"));
  Trend.SetTempTrendScale();
}
