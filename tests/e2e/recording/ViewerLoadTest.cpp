// A segment with events written by the recorder, loaded by the trend viewer's loader.
#include "tests/support/session/RecordingRig.h"
#include "viewer/SegmentLoader.h"

#include <gtest/gtest.h>

namespace {

// Round trip from recorder to viewer through the files on disk. The test fills ring cells and
// steps the seconds, adds an operator event and an automatic one, closes the segment and loads
// both files into a fresh viewer state.
class ViewerLoadTest : public ::testing::Test, public RecordingRig {};

TEST_F(ViewerLoadTest, TheViewerLoadsWhatTheRecorderWrote) {
  recorder.StartTrendSegment();
  for (int i = 1; i <= 15; ++i) {
    Ring().Cell(5) = static_cast<std::int16_t>(300 + i);
    Ring().Cell(1) = static_cast<std::int16_t>(3 * 256 + 12);         // a byte-pair item
    // Record i becomes sample i - 1, so the gap at i = 7 must read as -1 at sample 6.
    if (i != 7) Ring().Cell(2) = static_cast<std::int16_t>(6600 + i); // T1 missing once
    Second();
    if (i == 3) {
      events.CmdEventMouseDown(true);
      events.FrameEvent.SetComment(QStringLiteral("dose"));
      events.CmdEventSaveClick();
    }
  }
  state.settings.AEctrEnabled = true;
  state.settings.AEstep = 1;
  state.settings.AEendCount = 100;
  events.AutoEvent(); // at record 15
  recorder.CloseTrendSegment();

  ViewerState viewer;
  const LoadResult result =
      LoadTrendSegment(viewer, dir.path(), QStringLiteral("Session"), QStringLiteral("Trend1.trd"),
                       QStringLiteral("Events1.evt"));
  ASSERT_EQ(result.TrendError, 0);
  EXPECT_FALSE(result.EventsError);
  EXPECT_TRUE(viewer.SegmentLoaded);
  EXPECT_EQ(viewer.LastSample, 14);
  EXPECT_EQ(viewer.SegmentStart, (std::array<int16_t, 6>{24, 3, 7, 13, 5, 9}));
  EXPECT_EQ(viewer.NewPacking, 1);
  for (int s = 0; s <= 14; ++s) {
    EXPECT_EQ(viewer.TrendData(0, s), s + 1);
    EXPECT_EQ(viewer.TrendData(5, s), 301 + s);
    EXPECT_EQ(viewer.TrendData(1, s), 12); // the pair split by the viewer
    // 3 * 256 + 12 is stored as one word; its high byte, 3, appears as item 67.
    EXPECT_EQ(viewer.TrendData(67, s), 3);
    EXPECT_EQ(viewer.TrendData(2, s), s == 6 ? -1 : 6601 + s);
  }
  ASSERT_EQ(viewer.EventList.size(), 3u);
  // The leading entry holds the event count, 2, in Sample, hence three entries for two events.
  EXPECT_EQ(viewer.EventList[0].Sample, 2);
  // An event's sample is the number of records written before it.
  EXPECT_EQ(viewer.EventList[1].Sample, 3);
  EXPECT_EQ(viewer.EventList[1].Text, PadEventText("1 dose"));
  EXPECT_EQ(viewer.EventList[2].Sample, 15);
  EXPECT_EQ(viewer.EventList[2].Text, PadEventText(" 2 AutoEvent Count =  1"));
  EXPECT_EQ(viewer.TrendData(TrendEvent, 3), 1);
}

} // namespace
