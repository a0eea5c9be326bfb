// The frame ring: storing live packets, replaying them, and the sweep replays of stopped
// playback.
#include "display/SweepTables.h"
#include "tests/support/display/DisplayRig.h"

#include <gtest/gtest.h>

namespace {

// Ring index i of a playback holds a packet whose ECG sample tells the index apart, and every
// phase-3 packet carries a slow item that changes (heart rate, T1, Zilra rate in turn).
int EcgOf(int i) {
  return ((i * 37) % 1000) - 500;
}

ModulePacket PlaybackPacket(int i) {
  PacketSpec p;
  p.Ecg = EcgOf(i);
  p.Phase = i & 3;
  if (p.Phase == 3) {
    const int ids[] = {5, 2, 7};
    p.SlowItem(ids[(i / 4) % 3], i & 0x3FFF);
  }
  return p.Build();
}

// Records the ECG sample that each call of its slot sees.
class SampleRecorder : public DisplayStep {
public:
  explicit SampleRecorder(const PacketDecoder& d) : d_(d) {}
  void Run() override { samples.push_back(d_.ECGSample); }
  std::vector<int> samples;

private:
  const PacketDecoder& d_;
};

TEST(FrameRing, SaveWavesWrapsAfter32768PacketsOverwritingTheOldest) {
  DisplayRig rig;
  for (int i = 0; i < FrameRing::kEntries; ++i)
    rig.ring.SaveWaves(StreamPacket(i, EcgOf(i)));
  EXPECT_EQ(rig.ring.FrameRingHead, 0);
  EXPECT_EQ(rig.ring.Ring[0], StreamPacket(0, EcgOf(0)));
  rig.ring.SaveWaves(StreamPacket(7, 100));
  EXPECT_EQ(rig.ring.FrameRingHead, 1);
  EXPECT_EQ(rig.ring.Ring[0], StreamPacket(7, 100));
  EXPECT_EQ(rig.ring.Ring[32767], StreamPacket(32767, EcgOf(32767)));
  rig.ring.Clear();
  EXPECT_EQ(rig.ring.FrameRingHead, 0);
  EXPECT_EQ(rig.ring.Ring[0], ModulePacket{});
}

TEST(FrameRing, StoredPacketFailingTheSyncCheckCountsAnErrorAndDrawsNothing) {
  DisplayRig rig;
  rig.state.session.RetrocamMode = true;
  rig.Start();
  ModulePacket badByte = StreamPacket(1, 0);
  badByte[5] |= 0x80;
  rig.ring.Ring[0] = ModulePacket{}; // never written since the load
  rig.ring.Ring[1] = badByte;
  rig.ring.Ring[2] = StreamPacket(2, 33);
  for (int i = 0; i < 3; ++i) {
    rig.ring.SnapshotReadIndex = i;
    rig.ring.RunPacket();
  }
  EXPECT_EQ(rig.assembler.FramingErrorCount, 2);
  EXPECT_EQ(rig.driver.FramesDrawn, 1u);
  EXPECT_EQ(rig.decoder.ECGSample, 33);
  EXPECT_EQ(rig.assembler.CurrentPacket, StreamPacket(2, 33));
  EXPECT_EQ(rig.tick.TrendRecordCount, 0);

  rig.assembler.FramingErrorCount = 16383; // the count wraps at 16384
  rig.ring.SnapshotReadIndex = 0;
  rig.ring.RunPacket();
  EXPECT_EQ(rig.assembler.FramingErrorCount, 0);
}

TEST(FrameRing, SingleRunStepsTheStopwatchEveryNinePacketsAndTheTickEvery900) {
  DisplayRig rig;
  rig.state.session.RetrocamMode = true;
  rig.Start();
  for (int i = 0; i < 900; ++i) {
    rig.ring.Ring[i] = PlaybackPacket(i);
    rig.ring.SnapshotReadIndex = i;
    rig.ring.RunPacket();
  }
  EXPECT_EQ(rig.tick.StopwatchSeconds, 100); // the stopwatch reads 01.00
  EXPECT_EQ(rig.tick.TrendRecordCount, 1);
  EXPECT_EQ(rig.ring.PlaybackPacketCount, 0);
  EXPECT_EQ(rig.driver.FramesDrawn, 900u);

  rig.tick.PlaybackLoop = true; // loop mode: the tick runs the stopwatch, RunPacket does not
  rig.tick.StopwatchSeconds = 0;
  for (int i = 0; i < 900; ++i) {
    rig.ring.SnapshotReadIndex = i;
    rig.ring.RunPacket();
  }
  EXPECT_EQ(rig.tick.StopwatchSeconds, 1); // the tick's own second, no replayed hundredths
  EXPECT_EQ(rig.tick.TrendRecordCount, 2);
}

class SweepReplayTest : public ::testing::Test {
protected:
  SweepReplayTest() {
    Settings& s = rig.state.settings;
    s.ECGWindow = true;
    s.ECGLayout = 2;
    s.ECGScaleIndex = 5;
    s.IBPWindow = s.BP1InIBPWindow = true;
    s.RespWindow = true;
    s.RespSweepIndex = 2;
    rig.state.session.RetrocamMode = true;
    rig.driver.Slots.BPplots.Register(cardio);
    rig.driver.Slots.RespPlot.Register(resp);
    for (int i = 0; i < FrameRing::kEntries; ++i)
      rig.ring.Ring[i] = PlaybackPacket(i);
  }
  // A playback that ran part of the ring and stopped.
  void PlayAndStop(int packets) {
    rig.Start();
    for (int i = 0; i < packets; ++i) {
      rig.ring.SnapshotReadIndex = i;
      rig.ring.RunPacket();
    }
    cardio.samples.clear();
    resp.samples.clear();
    rig.ecg[2]->SetBackColor(RigColour::Junk);
  }
  DisplayRig rig;
  SampleRecorder cardio{rig.decoder};
  SampleRecorder resp{rig.decoder};
};

struct ReplayCase {
  int sweep;
  int start;
};

class CardioRefreshTest : public SweepReplayTest,
                          public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(CardioRefreshTest, RedrawsTheWholeCardiacWindowAndNothingElse) {
  const ReplayCase& c = GetParam();
  rig.state.settings.CardioSweepIndex = static_cast<std::int16_t>(c.sweep);
  PlayAndStop(1000);
  const auto slowValue = rig.state.slow.SlowValue;
  const auto slowRaw = rig.state.slow.SlowRawWord;
  const auto trend = rig.state.slow.Trend.Ring;
  const auto trendRow = rig.state.slow.Trend.TrendRow;
  const int currentSlow = rig.state.slow.CurrentSlowID;
  const SweepClock respClock = rig.driver.Clocks.Resp();
  const int packetCount = rig.ring.PlaybackPacketCount;
  const int seconds = rig.tick.TrendRecordCount, hundredths = rig.tick.StopwatchSeconds;

  rig.ring.CardioRefresh();

  // Replayed: from the table's start index through 32767.
  const int replayed = 32768 - c.start;
  ASSERT_EQ(cardio.samples.size(), size_t(replayed));
  EXPECT_EQ(cardio.samples.front(), EcgOf(c.start));
  EXPECT_EQ(cardio.samples.back(), EcgOf(32767));
  EXPECT_EQ(rig.ring.SnapshotReadIndex, 32768);
  EXPECT_FALSE(rig.state.session.CardioRefreshOnly);
  EXPECT_FALSE(rig.state.session.RespRefreshOnly);
  EXPECT_TRUE(resp.samples.empty());

  // The whole window is redrawn; the erase bar now runs one column ahead.
  const PictureBox& p = *rig.ecg[2];
  const int lastColumn = rig.driver.Ecg.PlotIndex - 1;
  for (int x = 0; x < 900; ++x) {
    ASSERT_EQ(RowsOf(p, x, RigColour::Junk), std::vector<int>{}) << "column " << x;
    const size_t bar = RowsOf(p, x, RigColour::EraseBar).size();
    ASSERT_EQ(bar, x == (lastColumn + 1) % 900 ? 201u : 0u) << "column " << x;
  }
  EXPECT_EQ(rig.driver.Clocks.EraseBarLead, 1);
  // The trace follows the replayed samples, counted from the first frame after the four
  // restart frames (scale 1/10: row = 102 - 2v \ 10).
  auto row = [](int v) { return std::clamp(102 - (2 * v) / 10, 0, 200); };
  auto sample = [&](int frame) { return EcgOf(c.start + 4 + frame); };
  int lo, hi;
  if (c.sweep == 0) { // column 13: from the midpoint of frames 5 and 6 to frame 6
    lo = std::min(row((sample(6) + sample(5)) / 2), row(sample(6)));
    hi = std::max(row((sample(6) + sample(5)) / 2), row(sample(6)));
  } else { // column 1: frames 6..11 and the last sample of column 0
    lo = 200, hi = 0;
    for (int f = 5; f <= 11; ++f) {
      lo = std::min(lo, row(sample(f)));
      hi = std::max(hi, row(sample(f)));
    }
  }
  std::vector<int> rows;
  for (int y = lo; y <= hi; ++y)
    rows.push_back(y);
  EXPECT_EQ(RowsOf(p, c.sweep == 0 ? 13 : 1, RigColour::Ecg), rows);

  // No slow value, trend cell, respiratory clock, playback second or stopwatch touched.
  EXPECT_EQ(rig.state.slow.SlowValue, slowValue);
  EXPECT_EQ(rig.state.slow.SlowRawWord, slowRaw);
  EXPECT_EQ(rig.state.slow.Trend.Ring, trend);
  EXPECT_EQ(rig.state.slow.Trend.TrendRow, trendRow);
  EXPECT_EQ(rig.state.slow.CurrentSlowID, currentSlow);
  EXPECT_EQ(rig.driver.Clocks.Resp().NextColumn, respClock.NextColumn);
  EXPECT_EQ(rig.driver.Clocks.Resp().DividerCount, respClock.DividerCount);
  EXPECT_EQ(rig.driver.Clocks.Resp().GridCountdown, respClock.GridCountdown);
  EXPECT_EQ(rig.ring.PlaybackPacketCount, packetCount);
  EXPECT_EQ(rig.tick.TrendRecordCount, seconds);
  EXPECT_EQ(rig.tick.StopwatchSeconds, hundredths);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, CardioRefreshTest,
                         ::testing::Values(ReplayCase{0, 32312}, ReplayCase{6, 27362}));

TEST_F(SweepReplayTest, RespRefreshReplaysTheTwentySecondSweepAndLeavesTheCardiacClock) {
  rig.state.settings.CardioSweepIndex = 1;
  rig.state.settings.RespSweepIndex = 20;
  PlayAndStop(1000);
  const SweepClock cardioClock = rig.driver.Clocks.Cardio();
  const auto slowValue = rig.state.slow.SlowValue;
  rig.ring.RespRefresh();
  ASSERT_EQ(resp.samples.size(), size_t(32768 - 14762));
  EXPECT_EQ(resp.samples.front(), EcgOf(14762));
  EXPECT_TRUE(cardio.samples.empty());
  EXPECT_EQ(rig.driver.Clocks.Cardio().NextColumn, cardioClock.NextColumn);
  // 18006 packets: four restart frames, then 900 columns of 20 frames and two frames more.
  EXPECT_EQ(rig.driver.Clocks.Resp().NextColumn, 900);
  EXPECT_EQ(rig.driver.Clocks.Resp().DividerCount, 2);
  EXPECT_EQ(rig.state.slow.SlowValue, slowValue);
  EXPECT_EQ(rig.ecg[2]->Pixel(0, 0), RigColour::Junk); // the cardiac windows are left alone
  EXPECT_FALSE(rig.state.session.RespRefreshOnly);
}

} // namespace
