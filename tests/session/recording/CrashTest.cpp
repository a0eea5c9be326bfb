// A recording abandoned mid-segment (the program died): a child process records through the
// real recorder and `_exit`s on the spot, with no destructor, close or final header rewrite.
// What it leaves on disk must load with the shared readers: the header as the segment opened
// it with the count of the records on disk, every counted record whole, and an events file
// whose tag counts its events.
#include "shared/TrendFormat.h"
#include "tests/support/session/RecordingRig.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CutPoint {
  const char* Name;
  int Seconds;     // whole seconds recorded (a record each, an event every fourth)
  int WordsCopied; // -1: no row due at the cut; else words of the next row copied
  bool CommentTyped;
};

const CutPoint CutPoints[] = {
    {"just opened", 0, -1, false},         {"between seconds", 5, -1, false},
    {"row due, none copied", 7, 0, false}, {"row half copied, comment typed", 12, 30, true},
    {"row one word short", 41, 63, false},
};

// The child's work: record up to the cut point, then die without any clean-up.
[[noreturn]] void RecordAndDie(RecordingRig& rig, const CutPoint& cut) {
  rig.recorder.StartTrendSegment();
  for (int i = 1; i <= cut.Seconds; ++i) {
    rig.Ring().Cell(5) = static_cast<std::int16_t>(200 + i);
    rig.Second();
    if (i % 4 == 0) rig.events.NewEvent(false, QStringLiteral("mark"));
  }
  if (cut.CommentTyped) {
    rig.events.CmdEventMouseDown(true);
    rig.events.FrameEvent.SetComment(QStringLiteral("never saved"));
  }
  if (cut.WordsCopied >= 0) {
    rig.tick.OneSecProcess();
    for (int i = 0; i < cut.WordsCopied; ++i)
      rig.recorder.Trending();
  }
  ::_exit(0);
}

// The opening header, by hand: magic, the rig clock's start 2024-03-07 13:05:09, the count,
// length 64, zeros for the user channels of a run's first segment, factor 1.000, version 8.04.
QByteArray OpeningHeader(int count) {
  using filebytes::Words;
  QByteArray b("OZRA Trend");
  b += Words({24, 3, 7, 13, 5, 9, count, 64});
  b += Words(std::vector<int>(23, 0));
  b += Words({1000, 8 * 256 + 4});
  b += Words(std::vector<int>(26, 0));
  return b;
}

TEST(CrashTest, ADeadRecorderLeavesEveryCountedRecordWhole) {
  for (const CutPoint& cut : CutPoints) {
    SCOPED_TRACE(cut.Name);
    // Made before the fork so the parent owns the session folder; only the child records.
    RecordingRig rig;
    const pid_t child = ::fork();
    if (child == 0) RecordAndDie(rig, cut);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const QByteArray trendBytes = rig.FileBytes(QStringLiteral("Trend1.trd"));
    const int records = cut.Seconds;
    // Nothing of the row in progress reaches the disk, so the file ends at a record.
    ASSERT_EQ(trendBytes.size(), TrendFormat::RecordBytes * (records + 1));
    EXPECT_EQ(trendBytes.left(TrendFormat::RecordBytes), OpeningHeader(records));
    const TrendSegmentView trend(trendBytes);
    EXPECT_EQ(trend.MagicError(), 0);
    ASSERT_TRUE(trend.Word(TrendFormat::WordRecordCount));
    EXPECT_EQ(trend.WholeRecords(64), *trend.Word(TrendFormat::WordRecordCount));
    for (int r = 1; r <= records; ++r) {
      const auto rec = trend.Record(64, r);
      ASSERT_TRUE(rec) << r;
      EXPECT_EQ(rec->Words[0], r);
      EXPECT_EQ(rec->Words[5], 200 + r);
    }

    // The events by hand; the comment being typed is not among them.
    const int events = cut.Seconds / 4;
    QByteArray expected = filebytes::Tag(events);
    for (int k = 1; k <= events; ++k)
      expected += filebytes::Event(4 * k, QByteArray::number(k).prepend(' ') + " mark");
    const QByteArray eventsBytes = rig.FileBytes(QStringLiteral("Events1.evt"));
    EXPECT_EQ(eventsBytes, expected);
    const EventsFileView view(eventsBytes);
    EXPECT_TRUE(view.HasTag());
    ASSERT_EQ(view.WholeRecords(), events + 1);
    EXPECT_EQ(view.Record(1)->Number, events);
  }
}

} // namespace
