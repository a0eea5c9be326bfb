// A two-second segment with one operator and one auto event, compared with bytes written out
// by hand from the file layouts (no helper builds them), as a reader in another program sees
// them.
#include "tests/support/session/RecordingRig.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* text) {
  return QByteArray::fromHex(QByteArray(text).replace(' ', "").replace('\n', ""));
}

QByteArray Blanks(int n) {
  return QByteArray(n, ' ');
}

class HandBytesTest : public ::testing::Test, public RecordingRig {};

TEST_F(HandBytesTest, SmallSegmentAndItsEventsFile) {
  Settings& s = state.settings;
  s.AEenabled = true;
  s.AEctrEnabled = true;
  s.AEstartCount = -1;
  s.AEendCount = -5;
  s.AEstep = -1;
  s.AEcountReset = 0;
  events.AEcount = 0;

  recorder.StartTrendSegment(); // 07 Mar 2024 13:05:09
  Ring().Cell(5) = 300;         // an ECG rate in the first second
  Second();                     // record 1
  events.CmdEventMouseDown(true);
  events.FrameEvent.SetComment(QStringLiteral("a"));
  events.CmdEventSaveClick();
  Second(); // record 2
  events.AutoEvent();
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("AutoEvent Number -1"));
  recorder.CloseTrendSegment();

  // Header: "OZRA Trend", 24 3 7 13 5 9, two records, 64, words 13-35 zero, 1000, 2052.
  const QByteArray header = Hex("4F5A 5241 2054 7265 6E64"
                                "1800 0300 0700 0D00 0500 0900"
                                "0200 4000") +
                            QByteArray(46, '\0') + Hex("E803 0408") + QByteArray(52, '\0');
  // Words 1, 9, 10, 12, 28, 34, 35, 42, 43, 49, 55, 56, 62, 63 are 0 when their item did not
  // arrive, the others -1.
  const char* const rest = "FFFF FFFF FFFF 0000 0000 FFFF 0000 FFFF" // 6..13
                           "FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF" // 14..21
                           "FFFF FFFF FFFF FFFF FFFF FFFF 0000 FFFF" // 22..29
                           "FFFF FFFF FFFF FFFF 0000 0000 FFFF FFFF" // 30..37
                           "FFFF FFFF FFFF FFFF 0000 0000 FFFF FFFF" // 38..45
                           "FFFF FFFF FFFF 0000 FFFF FFFF FFFF FFFF" // 46..53
                           "FFFF 0000 0000 FFFF FFFF FFFF FFFF FFFF" // 54..61
                           "0000 0000";                              // 62..63
  const QByteArray record1 = Hex("0100 0000 FFFF FFFF FFFF 2C01") + Hex(rest);
  const QByteArray record2 = Hex("0200 0000 FFFF FFFF FFFF FFFF") + Hex(rest);
  ASSERT_EQ(header.size(), 128);
  ASSERT_EQ(record1.size(), 128);
  EXPECT_EQ(FileBytes("Trend1.trd"), header + record1 + record2);

  // Events: two records after the tag; the operator event in plain decimal after record 1,
  // the auto event in signed form after record 2.
  const QByteArray tag = Hex("0200") + "KOV Events" + Blanks(54);
  const QByteArray operatorEvent = Hex("0100") + "1 a" + Blanks(61);
  const QByteArray autoEvent = Hex("0200") + " 2 AutoEvent Count = -1" + Blanks(41);
  EXPECT_EQ(FileBytes("Events1.evt"), tag + operatorEvent + autoEvent);
}

} // namespace
