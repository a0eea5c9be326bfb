/*
 * Holds the minimum and maximum history of six temperature slots and draws it into a pair of
 * stacked pictures. TempPlots fills the back picture from x = 899 down to 2, a few columns per
 * call, taking entries from the rings through Plot. The owner of the trend sets the redraw
 * position, stores finished points and swaps the pictures. SetTempTrendScale has to set the axes
 * and grid levels before the drawing lands at the right height.
 */
#include "display/TempTrend.h"

#include "base/Format.h"
#include "display/SweepClock.h"
#include "platform/widgets/PictureBox.h"
#include "state/MonitorState.h"

namespace {
constexpr int kHistoryColumns = 900;
constexpr int kGridEvery = 15; // phase-1 calls: 90 columns, 30 seconds
} // namespace

int TempSlotOfItem(int slowId) {
  for (int k = 0; k < kTempSlots; ++k)
    if (TempSlotItem[k] == slowId) return k;
  return -1;
}

BgrColour TempSlotColour(const Settings& s, int slot) {
  static constexpr std::array<BgrColour, kTempSlots> kFixed = {0,        0x0000FF, 0x80FFFF,
                                                               0xC0FFC0, 0xFFFF80, 0xFF80FF};
  // The slot must be 0 to 5, as it is not checked here. Slot 0 alone takes its colour from the
  // settings, cut to the low 24 bits.
  return slot == 0 ? static_cast<BgrColour>(s.T1Color) & 0xFFFFFF : kFixed[slot];
}

bool TempSlotShown(const Settings& s, int slot) {
  static constexpr std::array<bool Settings::*, kTempSlots> kShown = {
      &Settings::TempShownT1,   &Settings::TempShownT2,   &Settings::TempShownFOT1,
      &Settings::TempShownFOT2, &Settings::TempShownFOT3, &Settings::TempShownFOT4};
  // The range test comes first so that -1 from TempSlotOfItem never indexes the table.
  return slot >= 0 && slot < kTempSlots && s.*kShown[slot];
}

// Picks a round step to suit the range and returns up to four levels in picture units. With top 40
// and bottom 34 the step is 2: 38 and 36 are used, and 34 is dropped because it is the bottom
// itself.
std::array<float, 4> TempGridLevels(int top, int bottom, int a, int f) {
  std::array<float, 4> g{-1.0f, -1.0f, -1.0f, -1.0f};
  const int r = top - bottom;
  if (r == 0) return g;
  if (r == 1 || r == 2) {
    // Fractions of a degree, in floating point.
    const double step = r == 1 ? 0.2 : 0.5;
    // Top 38 gives 37.8, 37.6, 37.4 and 37.2 for a range of 1, or 37.5, 37.0 and 36.5 for a range
    // of 2; one more step would land on the bottom.
    for (int i = 0; i < (r == 1 ? 4 : 3); ++i)
      g[i] = static_cast<float>((top - step * (i + 1) - a) * f);
    return g;
  }
  // Two levels from first down, the third and then the fourth only while above the bottom.
  const auto row = [&](int first, int step) {
    for (int i = 0; i < 4; ++i) {
      const int level = first - step * i;
      // The first two levels go unchecked, so the step must leave room for them: step 5 is used
      // from range 11 up, where even a second level 10 below the top clears the bottom.
      if (i >= 2 && level <= bottom) break;
      g[i] = static_cast<float>((level - a) * f);
    }
  };
  const auto stepped = [&](int step) {
    // With step 5 a top of 43 starts at 40, while a top of 40 starts at 35 to keep off the upper
    // edge.
    row(top % step == 0 ? top - step : top - top % step, step);
  };
  if (r >= 3 && r <= 5) {
    row(top - 1, 1);
  } else if (r >= 6 && r <= 9) {
    row((top % 2 != 0 ? top + 1 : top) - 2, 2);
  } else if (r == 10) {
    // A range of 10 depends on the top: 40 gives 38, 36, 34 and 32, 45 gives only 40, and 43 gives
    // 40 and 35.
    if (top % 2 == 0) {
      for (int i = 0; i < 4; ++i)
        g[i] = static_cast<float>((top - 2 * (i + 1) - a) * f);
    } else if (top % 5 == 0) {
      g[0] = static_cast<float>((top - 5 - a) * f);
    } else {
      const int first = top - top % 5;
      g[0] = static_cast<float>((first - a) * f);
      g[1] = static_cast<float>((first - 5 - a) * f);
    }
  } else if ((r >= 11 && r <= 21) || r == 25) {
    stepped(5);
  } else if ((r >= 22 && r <= 41) || r == 50) {
    stepped(10);
  } else if ((r >= 42 && r <= 81) || r == 100) {
    stepped(20);
  } else {
    stepped(25);
  }
  return g;
}

TempTrend::TempTrend(MonitorState& state, const SweepClocks& clocks)
    : state_(state), clocks_(clocks) {
  Load();
}

void TempTrend::Load() {
  // Empty is -1 rather than 0, because Plot draws a 0 as a value and skips negatives.
  for (auto& ring : TempMinRing)
    ring.fill(-1);
  for (auto& ring : TempMaxRing)
    ring.fill(-1);
  TempRingHead = 0;
  TempFrontPicture = 0;
  TempBackPicture = 1;
  TscreenVisible[0].SetVisible(true);
  TscreenVisible[1].SetVisible(false);
}

void TempTrend::Clear(PictureBox* p) {
  if (p) p->Cls();
}

// Draws three columns per call, so the 898 columns from 899 to 2 take 300 calls. Once
// TempRedrawLeft is down to 1 a call only flips the phase, which leaves columns 1 and 0 to the
// live drawing.
void TempTrend::TempPlots() {
  const int p = TempPlotPhase;
  TempPlotPhase = 1 - p;
  for (int j = 0; j < 3; ++j) {
    if (TempRedrawLeft <= 1) return;
    // Stepped before drawing, so a redraw has to start with the index one entry short of its first
    // column.
    TempRedrawIndex = (TempRedrawIndex + 1) & kTempRingMask;
    // The slot drawn last lies on top; over six columns each slot is on top once.
    const int first = (3 * p + j) % kTempSlots;
    // Phase 0 starts its columns with slots 0, 1 and 2 and phase 1 with 3, 4 and 5, so the slots
    // on top are 5, 0, 1, 2, 3, 4 in turn.
    for (int m = 0; m < kTempSlots; ++m)
      Plot((first + m) % kTempSlots);
    // Phase 1 comes every second call, so 15 counts are 30 calls of three columns: the first grid
    // column of a full redraw is x = 810. The count reloads even with the grid off, which keeps
    // the spacing.
    if (j == 2 && p == 1 && --TempGridCountdown == 0) {
      TempGridCountdown = kGridEvery;
      PictureBox* back = Back();
      if (clocks_.TimeGridOn && back) {
        for (float level : TempGridLevel)
          if (level != -1.0f) back->PSet(TempRedrawLeft, level, Bgr::White);
      }
    }
    --TempRedrawLeft;
  }
}

void TempTrend::Plot(int slot) {
  const Settings& s = state_.settings;
  if (!TempSlotShown(s, slot)) return;
  PictureBox* back = Back();
  if (!back) return;
  const int i = TempRedrawIndex & kTempRingMask;
  const int lo = TempMinRing[slot][i];
  const int hi = TempMaxRing[slot][i];
  // A point that lost either value (playback) would draw a spike.
  if (lo < 0 || hi < 0) return;
  const BgrColour c = TempSlotColour(s, slot);
  back->Line(TempRedrawLeft, lo, TempRedrawLeft, hi, c);
  back->PSet(TempRedrawLeft, hi, c);
}

void TempTrend::TempRefresh() {
  const Settings& s = state_.settings;
  // Digits only, the layout keeps both pictures hidden.
  if (!s.TempWindow || s.TempDigitalOnly) return;
  Clear(Back());
  // Shows the back picture without swapping the indexes, so Plot, which draws into Back(), lands
  // in the visible one.
  TscreenVisible[TempBackPicture & 1].SetVisible(true);
  TscreenVisible[TempFrontPicture & 1].SetVisible(false);
  TempRedrawLeft = kHistoryColumns - 1;
  TempRedrawIndex = -1;
  // Restarts at 899, 896 and so on to 2; the last call draws only x = 2 and stops at 1.
  for (int n = kHistoryColumns / 3; n >= 1; --n) {
    TempRedrawLeft = 3 * n - 1;
    TempPlots();
  }
  // Entries 899 and 898 at the two columns the redraw leaves.
  for (int left : {0, 1}) {
    TempRedrawIndex = kHistoryColumns - 1 - left;
    TempRedrawLeft = left;
    for (int k = 0; k < kTempSlots; ++k)
      Plot(k);
  }
}

void TempTrend::SetTempTrendScale() {
  const Settings& s = state_.settings;
  for (PictureBox* p : Tscreen)
    Clear(p);
  const bool c = s.TempCelsius;
  const int top = c ? s.TempTopC : s.TempTopF;
  const int bottom = c ? s.TempBottomC : s.TempBottomF;
  // Offset and factor bring both units to the same scale: 37 C is 37 x 180 = 6660 and 98.6 F is
  // 66.6 x 100 = 6660. A change of unit therefore needs no conversion of the rings.
  const int a = c ? 0 : 32;
  const int f = c ? 180 : 100;
  LabelT_Top.SetText(QString::number(top));
  LabelT_Bottom.SetText(QString::number(bottom));

  // The bottom value lies one pixel (15 twips) above the lower edge. A picture without that
  // much height, or an axis without range, gets no height: it draws nothing.
  const int h = s.TempPlotHeight;
  const bool drawable = h > 15;
  // Negative, since values grow upwards. For 40 to 35 C and h = 1515 this is -900 x 1515 / 1500 =
  // -909, which puts the bottom value 1500 twips down, 15 above the edge.
  const double height = drawable ? double(bottom - top) * f * h / (h - 15) : 0.0;
  for (PictureBox* p : Tscreen) {
    if (!p) continue;
    p->SetScaleLeft(kHistoryColumns - 1);
    // The negative width makes x fall from 899 at the left to 0 in the last column, so newer
    // points lie further right.
    p->SetScaleWidth(-kHistoryColumns);
    p->SetScaleTop((top - a) * f);
    p->SetScaleHeight(RoundHalfEven(height));
  }
  TempGridLevel = drawable ? TempGridLevels(top, bottom, a, f)
                           : std::array<float, 4>{-1.0f, -1.0f, -1.0f, -1.0f};
}
