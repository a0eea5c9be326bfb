// A recording abandoned mid-segment (the program died): what is on disk must load with the
// shared readers, header count and events count matching the records written.
#include "shared/TrendFormat.h"
#include "tests/support/session/RecordingRig.h"

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void ExpectReadable(const QByteArray& trendBytes, const QByteArray& eventsBytes) {
  const TrendSegmentView trend(trendBytes);
  EXPECT_EQ(trend.MagicError(), 0);
  ASSERT_TRUE(trend.Word(TrendFormat::WordRecordCount));
  EXPECT_EQ(*trend.Word(TrendFormat::WordRecordCount), 12);
  EXPECT_EQ(trend.WholeRecords(64), 12);
  for (int r = 1; r <= 12; ++r) {
    const auto rec = trend.Record(64, r);
    ASSERT_TRUE(rec) << r;
    EXPECT_EQ(rec->Words[0], r);
    EXPECT_EQ(rec->Words[5], 200 + r);
  }
  const EventsFileView events(eventsBytes);
  EXPECT_TRUE(events.HasTag());
  ASSERT_EQ(events.WholeRecords(), 4);
  EXPECT_EQ(events.Record(1)->Number, 3);
  EXPECT_EQ(events.Record(2)->Number, 4);
  EXPECT_EQ(events.Record(4)->Number, 12);
  EXPECT_EQ(events.Record(4)->Text, PadEventText(" 3 mark"));
}

TEST(CrashTest, AnAbandonedSegmentLoadsWithTheSharedReaders) {
  QTemporaryDir session;
  const QString trendPath = session.filePath(QStringLiteral("Trend1.trd"));
  const QString eventsPath = session.filePath(QStringLiteral("Events1.evt"));
  {
    auto rig = std::make_unique<RecordingRig>();
    rig->recorder.SessionPath = session.path();
    rig->recorder.StartTrendSegment();
    for (int i = 1; i <= 12; ++i) {
      rig->Ring().Cell(5) = static_cast<std::int16_t>(200 + i);
      rig->Second();
      if (i % 4 == 0) rig->events.NewEvent(false, QStringLiteral("mark"));
    }
    // Mid-way: a record half copied and a comment being typed.
    rig->events.CmdEventMouseDown(true);
    rig->events.FrameEvent.SetComment(QStringLiteral("never saved"));
    rig->tick.OneSecProcess();
    for (int i = 0; i < 30; ++i)
      rig->recorder.Trending();
    // What a reader finds while the program still runs is what a crash leaves.
    ExpectReadable(ReadAll(trendPath), ReadAll(eventsPath));
  } // abandoned without a close
  ExpectReadable(ReadAll(trendPath), ReadAll(eventsPath));
}

} // namespace
