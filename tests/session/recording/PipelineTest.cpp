// The whole live path in one process: bytes through the receive loop and the decoder into the
// alarms, the auto events and the trend recorder, driven by the start timer and Timer1Sec.
#include "tests/support/link/TestPacket.h"
#include "tests/support/session/RecordingRig.h"

#include <gtest/gtest.h>

namespace {

class PipelineTest : public ::testing::Test, public RecordingRig {
protected:
  void Send(const ModulePacket& p) { input.insert(input.end(), p.begin(), p.end()); }
  void Drain() {
    for (int i = 0; i < 100 && (!input.empty() || Ring().TrendRowDue); ++i)
      loop.RunTick();
  }
  // One second of the live run: its packets, then Timer1Sec's ten firings.
  void LiveSecond() {
    Drain();
    for (int i = 0; i < 10; ++i) {
      clock.AdvanceMs(100);
      Timer1Sec().Fire();
      Drain();
    }
  }

  ReceiveLoop& loop = core.Link.Loop;
};

TEST_F(PipelineTest, PacketsBecomeRecordsAlarmsAndAutoEvents) {
  Settings& s = state.settings;
  s.AlmHRHigh = 600;
  s.AlmHRHighOn = s.AlmHRSrcECG = true;
  s.AEenabled = s.AEctrEnabled = true;
  s.AEstep = 1;
  s.AEendCount = 50;
  ASSERT_TRUE(loop.OpenMonitorPort());
  loop.TimerStart().SetEnabled(true);
  for (int i = 0; i < 3; ++i)
    timers.Find(QStringLiteral("TimerStart"))->Fire();
  ASSERT_EQ(recorder.TrendSegmentNumber, 1); // the start timer opened segment 1
  ASSERT_TRUE(state.session.MonitorRunning);

  for (int second = 1; second <= 4; ++second) {
    Send(testpkt::SlowValue(5, 598 + second));
    Send(testpkt::SlowValue(46, 30 + second));
    // A rising edge of the TTL aux input in seconds 2 and 4.
    const std::int32_t aux = second % 2 == 0 ? StatusBits::TTLAuxOld : 0;
    Send(testpkt::Phase(0, aux));
    // A packet is taken when the next one's start byte follows it.
    Send(testpkt::Phase(1, aux));
    LiveSecond();
  }
  EXPECT_TRUE(messages.Raised(StatusMsg::HighEcgRate)); // 601 and 602 reached the limit
  loop.Stop();
  recorder.CloseTrendSegment();

  const TrendSegmentView trend(FileBytes("Trend1.trd"));
  ASSERT_EQ(trend.WholeRecords(64), 4);
  EXPECT_EQ(*trend.Word(TrendFormat::WordRecordCount), 4);
  for (int r = 1; r <= 4; ++r) {
    const TrendRecord rec = *trend.Record(64, r);
    EXPECT_EQ(rec.Words[0], r);
    EXPECT_EQ(rec.Words[5], 598 + r);
    EXPECT_EQ(rec.Words[46], 30 + r);
    EXPECT_EQ(rec.Words[7], -1); // never arrived
  }
  EXPECT_EQ(FileBytes("Events1.evt"), filebytes::Tag(2) +
                                          filebytes::Event(1, " 1 AutoEvent Count =  1") +
                                          filebytes::Event(3, " 2 AutoEvent Count =  2"));
}

} // namespace
