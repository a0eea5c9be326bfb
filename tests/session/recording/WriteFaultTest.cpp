// Writes that fail, through the real recorder over a file backend that refuses them between two
// chosen seconds of the run as a full disk does: nothing recorded is lost or put at another
// record's place, the operator is told on the message line, and a removed session folder is
// made again with its files written anew.
#include "tests/support/session/RecordingRig.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using filebytes::EmptySecond;
using filebytes::Event;
using filebytes::Header;
using filebytes::Tag;
using filebytes::Words;

constexpr std::array<int, 6> Start1 = {24, 3, 7, 13, 5, 9};
const QString Failed = QStringLiteral("Trend Write Failed - Disk Full? ");

struct FaultRig : RecordingRig {
  // One second whose record carries its own mark in word 5.
  void MarkedSecond(int i) {
    Ring().Cell(5) = static_cast<std::int16_t>(i & 0x3FFF);
    Second();
  }
  // The same without the clock's ten firings, for long runs that do not need the clock.
  void FastSecond(int i) {
    Ring().Cell(5) = static_cast<std::int16_t>(i & 0x3FFF);
    tick.OneSecProcess();
    Pump();
  }
  static QByteArray Marked(int number, int mark) {
    std::vector<int> w = EmptySecond(number);
    w[5] = mark & 0x3FFF;
    return Words(w);
  }
  static QByteArray MarkedRun(int first, int last) {
    QByteArray b;
    for (int i = first; i <= last; ++i)
      b += Marked(i, i);
    return b;
  }
  bool Raised() const { return messages.Raised(StatusMsg::TrendWriteFailed); }
  QString Shown() const { return messages.MessageBox.Text; }
};

class WriteFaultTest : public ::testing::Test, public FaultRig {};

TEST_F(WriteFaultTest, SecondsRefusedFrom20To40AreWrittenLateEachAtItsOwnPlace) {
  RefuseWrites(20, 40);
  recorder.StartTrendSegment();
  for (int i = 1; i <= 60; ++i) {
    MarkedSecond(i);
    SCOPED_TRACE(i);
    // Record i is written at i - 0.2 s: records 21..40 fall in the refusal.
    EXPECT_EQ(Raised(), i >= 21 && i <= 40);
    if (i == 21) {
      EXPECT_EQ(Shown(), Failed + "1 waiting"); // at once, in the run's second 20
    }
    if (i == 30) {
      EXPECT_EQ(messages.Value(StatusMsg::TrendWriteFailed), QStringLiteral("10 waiting"));
      // On disk meanwhile: the records before the refusal, and a header that counts them.
      EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 20) + MarkedRun(1, 20));
      // The rotation shows it like every raised message.
      TimerMsg().Fire();
      EXPECT_EQ(Shown(), Failed + "10 waiting");
    }
    if (i == 41) {
      EXPECT_EQ(Shown(), QStringLiteral("Trend Written Again - 20 seconds written late"));
    }
  }
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 60) + MarkedRun(1, 60));
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 60) + MarkedRun(1, 60));
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(0));
  EXPECT_GT(files.Refused(), 0);
  EXPECT_TRUE(dialogs.Calls().empty()) << "never a message box";
}

TEST_F(WriteFaultTest, EventsRefusedFrom20To40WaitInOrderAndTheTagCountsWhatIsOnDisk) {
  RefuseWrites(20, 40, QStringLiteral(".evt"));
  recorder.StartTrendSegment();
  QByteArray expected;
  int n = 0;
  for (int i = 1; i <= 60; ++i) {
    MarkedSecond(i);
    if (i % 5 != 0) continue;
    // Made at i.0 s: the events of 20, 25, 30 and 35 are refused.
    events.NewEvent(false, QStringLiteral("mark"));
    expected += Event(i, QByteArray::number(++n).prepend(' ') + " mark");
    SCOPED_TRACE(i);
    EXPECT_EQ(Raised(), i >= 20 && i < 40);
    if (i == 20) {
      EXPECT_EQ(Shown(), Failed + "1 waiting");
    }
    if (i == 35) {
      EXPECT_EQ(FileBytes("Events1.evt"), Tag(3) + expected.left(3 * 66));
    }
    if (i == 40) {
      EXPECT_EQ(Shown(), QStringLiteral("Trend Written Again - 4 events written late"));
    }
  }
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(12) + expected);
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(12) + expected);
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 60) + MarkedRun(1, 60));
  EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(WriteFaultTest, ARefusalLastingToTheCloseKeepsTheSegmentUntilATryThatSucceeds) {
  RefuseWrites(20, -1);
  recorder.StartTrendSegment();
  for (int i = 1; i <= 30; ++i)
    MarkedSecond(i);
  events.NewEvent(false, QStringLiteral("late"));
  recorder.CloseTrendSegment();
  EXPECT_FALSE(recorder.TrendFileOpen());
  // The ten records of the refusal and the event wait; the disk holds what came before.
  EXPECT_EQ(recorder.UnwrittenRecords(), 11);
  EXPECT_TRUE(Raised());
  EXPECT_EQ(messages.Value(StatusMsg::TrendWriteFailed), QStringLiteral("11 waiting"));
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 20) + MarkedRun(1, 20));
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(0));

  EXPECT_FALSE(recorder.RetryWrites()) << "still refused";
  EXPECT_EQ(recorder.UnwrittenRecords(), 11);
  files.Accept();
  EXPECT_TRUE(recorder.RetryWrites());
  EXPECT_EQ(recorder.UnwrittenRecords(), 0);
  EXPECT_FALSE(Raised());
  EXPECT_EQ(Shown(), QStringLiteral("Trend Written Again - 10 seconds and 1 event written late"));
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 30) + MarkedRun(1, 30));
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(1) + Event(30, " 1 late"));
}

TEST_F(WriteFaultTest, ARollOverDuringARefusalKeepsTheClosedSegmentUntilItIsWritten) {
  // Records 3 and 4 of segment 1, segment 2's opening and its records 1 and 2 are refused.
  RefuseWrites(2.5, 6.5);
  recorder.StartTrendSegment();
  for (int i = 1; i <= 3; ++i)
    MarkedSecond(i);
  tick.TrendRecordCount = 32766; // jump to the end of the segment
  MarkedSecond(4);               // record 32767: closed, segment 2 opened at 13:05:13
  ASSERT_EQ(recorder.TrendSegmentNumber, 2);
  EXPECT_EQ(recorder.UnwrittenRecords(), 2);
  for (int i = 1; i <= 3; ++i)
    MarkedSecond(100 + i);
  EXPECT_FALSE(Raised());
  EXPECT_EQ(Shown(), QStringLiteral("Trend Written Again - 4 seconds written late"));
  EXPECT_EQ(FileBytes("Trend1.trd"),
            Header(Start1, 4) + MarkedRun(1, 3) + Marked(32767, 4)); // its closing header
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(0));
  EXPECT_EQ(FileBytes("Trend2.trd"),
            Header({24, 3, 7, 13, 5, 13}, 3) + Marked(1, 101) + Marked(2, 102) + Marked(3, 103));
  EXPECT_EQ(FileBytes("Events2.evt"), Tag(0));
}

TEST_F(WriteFaultTest, PastOneSegmentOfWaitingRecordsTheOldestAreDroppedAndWrittenAsMissing) {
  RefuseWrites(0, -1);
  recorder.StartTrendSegment();
  for (int i = 1; i <= 5; ++i)
    FastSecond(i);
  tick.TrendRecordCount = 32766;
  FastSecond(6); // segment 1 closes with its six records waiting
  ASSERT_EQ(recorder.TrendSegmentNumber, 2);
  for (int i = 1; i <= 32765; ++i)
    FastSecond(1000 + i);
  // 6 + 32765 records: the four oldest of segment 1 went, and the operator is told.
  EXPECT_EQ(recorder.UnwrittenRecords(), 32767);
  EXPECT_EQ(messages.Value(StatusMsg::TrendWriteFailed),
            QStringLiteral("32767 waiting, 4 dropped"));

  files.Accept();
  int tries = 1;
  while (!recorder.RetryWrites() && tries < 20)
    ++tries;
  EXPECT_GT(tries, 1) << "a long queue is written over several seconds";
  EXPECT_EQ(recorder.UnwrittenRecords(), 0);
  EXPECT_EQ(Shown(), QStringLiteral("Trend Written Again - 32767 seconds written late, 4 seconds "
                                    "dropped"));
  // Segment 1: its dropped seconds as missing ones, so records 5 and 6 keep their places.
  QByteArray missing;
  for (int n = 1; n <= 4; ++n)
    missing += Words(EmptySecond(n));
  EXPECT_EQ(FileBytes("Trend1.trd"), Header(Start1, 6) + missing + Marked(5, 5) + Marked(32767, 6));
  const QByteArray trend2 = FileBytes("Trend2.trd");
  ASSERT_EQ(trend2.size(), 128 * 32766);
  EXPECT_EQ(trend2.mid(22, 2), Words({32765}));
  for (int n : {1, 4096, 4097, 32765})
    EXPECT_EQ(trend2.mid(128 * n, 128), Marked(n, 1000 + n)) << n;
}

TEST_F(WriteFaultTest, ASessionFolderRemovedAtSecond10IsBackBySecond12AsIfNeverRemoved) {
  RecordingRig untouched;
  for (RecordingRig* rig : {static_cast<RecordingRig*>(this), &untouched}) {
    rig->recorder.StartTrendSegment();
    for (int i = 1; i <= 10; ++i) {
      rig->Ring().Cell(5) = static_cast<std::int16_t>(i);
      rig->Second();
      if (i == 5) rig->events.NewEvent(false, QStringLiteral("before"));
    }
  }
  ASSERT_TRUE(QDir(dir.path()).removeRecursively());
  ASSERT_FALSE(QFileInfo::exists(dir.path()));
  for (RecordingRig* rig : {static_cast<RecordingRig*>(this), &untouched}) {
    rig->events.NewEvent(false, QStringLiteral("into the removed file"));
    for (int i = 11; i <= 12; ++i) {
      rig->Ring().Cell(5) = static_cast<std::int16_t>(i);
      rig->Second();
    }
  }
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
  EXPECT_EQ(messages.MessageBox.Text,
            QStringLiteral("Session Folder Removed - Trend Segment 1 Written Anew"));
  const QByteArray trend = untouched.FileBytes("Trend1.trd");
  ASSERT_EQ(trend.size(), 13 * 128);
  EXPECT_EQ(FileBytes("Trend1.trd"), trend);
  EXPECT_EQ(FileBytes("Events1.evt"), untouched.FileBytes("Events1.evt"));
  EXPECT_EQ(untouched.FileBytes("Events1.evt").left(2), Words({2}));
  EXPECT_FALSE(Raised());

  // And on to the close, as the run without the removal.
  for (RecordingRig* rig : {static_cast<RecordingRig*>(this), &untouched}) {
    rig->Second();
    rig->recorder.CloseTrendSegment();
  }
  EXPECT_EQ(FileBytes("Trend1.trd"), untouched.FileBytes("Trend1.trd"));
  EXPECT_EQ(FileBytes("Events1.evt"), untouched.FileBytes("Events1.evt"));
}

TEST_F(WriteFaultTest, ARemovedEventsFileAloneIsWrittenAnew) {
  recorder.StartTrendSegment();
  Seconds(2);
  events.NewEvent(false, QStringLiteral("one"));
  ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Events1.evt"))));
  Second();
  EXPECT_EQ(messages.MessageBox.Text,
            QStringLiteral("Trend Segment 1 Files Removed - Written Anew"));
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(1) + Event(2, " 1 one"));
  EXPECT_EQ(FileBytes("Trend1.trd").size(), 4 * 128);
}

} // namespace
