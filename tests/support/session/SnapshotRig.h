#pragma once
// Snapshots through the monitor's core: a frame ring, a trend ring and a T1 history filled
// with values that tell every packet, row and column apart, and a receive loop that keeps
// storing packets while the writer steps.
#include "session/recording/SnapshotWriter.h"
#include "tests/support/session/RecordingRig.h"

#include <cstdint>

// The values of a T1 history whose every column says where it lies.
struct FixtureHistory {
  static std::int16_t Min(int index) { return static_cast<std::int16_t>(9000 + index); }
  static std::int16_t Max(int index) { return static_cast<std::int16_t>(12000 + index); }
};

namespace snapfix {

// Packet n: a start byte and n's bits spread over seven-bit data bytes.
inline ModulePacket Packet(int n) {
  ModulePacket p{};
  p[0] = static_cast<std::uint8_t>(0x80 | (n & 0x7F));
  p[1] = static_cast<std::uint8_t>((n >> 7) & 0x7F);
  p[2] = static_cast<std::uint8_t>((n >> 14) & 0x7F);
  for (int i = 3; i < 10; ++i)
    p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((n * (i + 3) + i) & 0x7F);
  return p;
}

// Word w of trend row r: word 0 the row itself, so that no two rows look alike.
inline std::int16_t TrendWord(int r, int w) {
  return static_cast<std::int16_t>(w == 0 ? r : (r * 31 + w * 977) % 65536 - 32768);
}

} // namespace snapfix

struct SnapshotRig : RecordingRig {
  SnapshotRig() {
    state.settings.ProgramVersion = ProgramVersionOf(8, 4);
    recorder.TrendStart = {24, 3, 7, 10, 0, 5};
    tick.TrendRecordCount = 1234;
    TimerMsg().SetInterval(2000);
    TimerMsg().SetEnabled(true);
    FillRing(FrameRing::kEntries + 77);
    FillTrend(100, false);
  }

  SnapshotWriter& writer = core.Snapshots;

  // count packets numbered 0.. through SaveWaves, as the live run stores them.
  void FillRing(int count) {
    for (int n = 0; n < count; ++n)
      core.Ring.SaveWaves(snapfix::Packet(n));
    nextPacket = count;
  }
  void FillTrend(int trendRow, bool wrapped) {
    TrendRing& ring = state.slow.Trend;
    for (int r = 0; r < TrendRing::Rows; ++r)
      for (int w = 0; w < TrendRing::Words; ++w)
        ring.At(r)[static_cast<std::size_t>(w)] = snapfix::TrendWord(r, w);
    ring.TrendRow = trendRow;
    ring.TrendRingWrapped = wrapped;
  }
  // The trend's T1 rings, which the core shows the writer, hold the fixture history.
  void FillHistory(int head) {
    TempTrend& trend = core.Driver.Temps.Trend;
    for (int i = 0; i < kTempRingSize; ++i) {
      trend.TempMinRing[0][i] = FixtureHistory::Min(i);
      trend.TempMaxRing[0][i] = FixtureHistory::Max(i);
    }
    trend.TempRingHead = head;
  }

  // Receive-loop passes: a new packet before the step of every tenth pass.
  void Passes(int calls) {
    for (int i = 0; i < calls; ++i, ++pass) {
      if (pass % 10 == 0) core.Ring.SaveWaves(snapfix::Packet(nextPacket++));
      writer.Snapping();
    }
  }

  int nextPacket = 0;
  long pass = 0;
};
