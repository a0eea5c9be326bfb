// Events files from operator and auto events, checked on the bytes, with the counter's end
// actions, the alert sound and the auto-event message.
#include "tests/support/session/RecordingRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using filebytes::Event;
using filebytes::Tag;

// Runs the event recorder inside a simulated live recording and compares the events file it
// leaves, byte for byte, with records built by hand. A test opens a segment, lets seconds pass so
// that trend records are counted, makes events by mouse, by auto-event edge or directly, and
// closes the segment before reading the file. An event made through the comment frame stays
// pending until a save, a later event or the close writes it. The counter tests start from known
// shared settings and a known running count.
struct EventsRig : RecordingRig {
  // The counter as the auto-events dialog leaves it for a start and an end count.
  void Counter(int start, int end, int afterEnd, bool audible = false) {
    Settings& s = state.settings;
    s.AEenabled = true;
    s.AEctrEnabled = true;
    s.AEstartCount = static_cast<std::int16_t>(start);
    s.AEendCount = static_cast<std::int16_t>(end);
    // Counting down is the fallback, so equal start and end counts also step by -1.
    s.AEstep = start < end ? 1 : -1;
    // One step before the start, because an edge steps the count before recording it: 1 to 3
    // resets to 0 and first records 1, 5 to 4 resets to 6 and first records 5.
    s.AEcountReset = static_cast<std::int16_t>(start - s.AEstep);
    s.AEafterEnd = static_cast<std::int16_t>(afterEnd);
    s.AEaudible = audible;
    events.AEcount = s.AEcountReset;
  }
  void Type(const QString& comment) { events.FrameEvent.SetComment(comment); }
  // Closing comes before reading because an event still pending in the frame reaches the file only
  // then.
  QByteArray Events1() {
    recorder.CloseTrendSegment();
    return FileBytes("Events1.evt");
  }
};

class EventsTest : public ::testing::Test, public EventsRig {};

class LoggingDialog : public AutoEventsDialogService {
public:
  bool Visible() const override { return visible; }
  void ShowCount(std::int16_t count) override { shown.push_back(count); }
  void ShowInFront() override { ++fronts; }
  bool visible = false;
  std::vector<int> shown;
  int fronts = 0;
};

// In the expected records, text saved through the comment frame begins with the bare number, while
// an event written directly has a blank in the sign place, as in "3 ..." against " 4 ...".
struct EventsCase {
  const char* name;
  std::function<void(EventsRig&)> run;
  std::vector<QByteArray> records;
};

TEST_F(EventsTest, EdgeCasesOnTheBytes) {
  const std::vector<EventsCase> cases = {
      {"an event before the first record has number 0",
       [](EventsRig& t) {
         t.events.CmdEventMouseDown(true);
         t.Type("start");
         t.events.CmdEventSaveClick();
       },
       {Event(0, "1 start")}},
      {"a second event while the frame is open writes the first as typed",
       [](EventsRig& t) {
         t.Second();
         t.events.CmdEventMouseDown(true);
         t.Type("first");
         t.Second();
         // No save came before this click, so the click itself must write "first" under record 1,
         // not under the current record 2.
         t.events.CmdEventMouseDown(true);
         t.Type("second");
         t.events.CmdEventSaveClick();
       },
       {Event(1, "1 first"), Event(2, "2 second")}},
      {"Hold from 1 to 3: the third edge opens the frame, later edges are ignored",
       [](EventsRig& t) {
         t.Counter(1, 3, 0);
         for (int i = 0; i < 5; ++i) {
           t.Second();
           // Edges 1 and 2 write directly and edge 3 reaches the end count. Edges 4 and 5 add no
           // event, yet the saved one keeps record 3, where it was made, although five records
           // exist by then.
           t.events.AutoEvent();
         }
         t.events.CmdEventSaveClick();
         t.Second();
         t.events.AutoEvent();
       },
       {Event(1, " 1 AutoEvent Count =  1"), Event(2, " 2 AutoEvent Count =  2"),
        Event(3, "3 AutoEvent Count =  3"), Event(6, " 4 AutoEvent Count =  1")}},
      {"Count On: every edge after the end opens the frame with the next count",
       [](EventsRig& t) {
         t.Counter(1, 2, 2);
         for (int i = 0; i < 3; ++i) {
           t.Second();
           // Count 2 opens the frame. The third edge writes that pending event and opens the frame
           // again with count 3, past the end.
           t.events.AutoEvent();
         }
         t.events.CmdEventSaveClick(); // releases the counter
         t.events.AutoEvent();
       },
       {Event(1, " 1 AutoEvent Count =  1"), Event(2, "2 AutoEvent Count =  2"),
        Event(3, "3 AutoEvent Count =  3"), Event(3, " 4 AutoEvent Count =  1")}},
      {"Reset: counting starts again at once",
       [](EventsRig& t) {
         t.Counter(5, 4, 1);
         t.events.AutoEvent();
         // Count 4 is the end and waits in the frame. The next edge writes it first, then records
         // 5 again without any save in between.
         t.events.AutoEvent();
         t.events.AutoEvent();
       },
       {Event(0, " 1 AutoEvent Count =  5"), Event(0, "2 AutoEvent Count =  4"),
        Event(0, " 3 AutoEvent Count =  5")}},
      {"a count below -9999 stays at -9999",
       [](EventsRig& t) {
         t.Counter(0, -5, 0);
         // Another step down would give -10000, so the count stays where it is. The minus sign
         // takes the place of the blank seen before positive counts.
         t.events.AEcount = -9999;
         t.events.AutoEvent();
       },
       {Event(0, " 1 AutoEvent Count = -9999")}},
      {"with the counter off every edge opens the frame; the close saves the last",
       [](EventsRig& t) {
         t.state.settings.AEenabled = true;
         t.events.AutoEvent();
         t.Second();
         t.events.AutoEvent();
       },
       {Event(0, "1 AutoEvent "), Event(1, "2 AutoEvent ")}},
      {"a comment is held to 60 characters",
       [](EventsRig& t) {
         t.events.CmdEventMouseDown(true);
         // Ten characters too many: 60 are kept, which with "1 " fills 62 of the 64 text bytes.
         t.Type(QString(70, QLatin1Char('x')));
         t.events.CmdEventSaveClick();
       },
       {Event(0, "1 " + QByteArray(60, 'x'))}},
      {"texts keep their code-page bytes",
       [](EventsRig& t) { t.events.NewEvent(false, QStringLiteral("37\u00b0C caf\u00e9")); },
       {Event(0, " 1 37\xb0"
                 "C caf\xe9")}},
  };
  for (const EventsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rig gives each case its own folder, with event numbers and counter starting over.
    auto t = std::make_unique<EventsRig>();
    t->recorder.StartTrendSegment();
    c.run(*t);
    // The tag is a record of the same 66 bytes whose number is the count of events that follow.
    QByteArray expected = Tag(static_cast<int>(c.records.size()));
    for (const QByteArray& r : c.records)
      expected += r;
    EXPECT_EQ(t->Events1(), expected);
  }
}

// Record numbers and the tag's count start over with a new segment, while event numbers run on:
// the second file holds events 4 and 5 at its own records 2 and 4.
TEST_F(EventsTest, ThreeAndTwoEventsGiveTheSecondFileItsOwnCount) {
  recorder.StartTrendSegment();
  for (const char* comment : {"a", "b", "c"}) {
    Second();
    events.CmdEventMouseDown(true);
    Type(QString::fromLatin1(comment));
    events.CmdEventSaveClick();
  }
  recorder.CmdTrendClick(1);
  for (const char* comment : {"d", "e"}) {
    Second();
    Second();
    events.CmdEventMouseDown(true);
    Type(QString::fromLatin1(comment));
    events.CmdEventSaveClick();
  }
  recorder.CloseTrendSegment();
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(3) + Event(1, "1 a") + Event(2, "2 b") + Event(3, "3 c"));
  EXPECT_EQ(FileBytes("Events2.evt"), Tag(2) + Event(2, "4 d") + Event(4, "5 e"));
  EXPECT_EQ(events.EventCount, 5);
}

TEST_F(EventsTest, CommentFrameFollowsTheEvent) {
  recorder.StartTrendSegment();
  Second();
  events.CmdEventMouseDown(true);
  EXPECT_TRUE(events.FrameEvent.Visible);
  EXPECT_TRUE(events.FrameEvent.CommentFocus);
  EXPECT_EQ(events.FrameEvent.LabelEventNum, QStringLiteral("1"));
  EXPECT_EQ(events.FrameEvent.Comment, QString());
  // The event is already buffered when the frame opens, before anything is typed or saved.
  EXPECT_EQ(events.EventBuffer.Number, 1);
  events.CmdEventSaveClick();
  EXPECT_FALSE(events.FrameEvent.Visible);
  // A pending event is saved when the segment closes, and the frame goes.
  events.CmdEventMouseDown(true);
  Type("pending");
  recorder.CloseTrendSegment();
  EXPECT_FALSE(events.FrameEvent.Visible);
  EXPECT_EQ(FileBytes("Events1.evt"), Tag(2) + Event(1, "1 ") + Event(1, "2 pending"));
}

// Counting from 1 to 2 with the Hold action, the first edge is silent and the second sounds the
// alert, opens the frame and holds the counter.
TEST_F(EventsTest, TheEndCountSoundsTheAlertAndHoldsUntilAnOperatorEvent) {
  recorder.StartTrendSegment();
  Counter(1, 2, 0, true);
  events.AutoEvent();
  EXPECT_TRUE(sound.Requests().empty());
  events.AutoEvent();
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, QStringLiteral("/prog/KOVelert.wav"));
  EXPECT_EQ(sound.Requests()[0].kind, SoundKind::Replace);
  EXPECT_TRUE(events.AEheld);
  // The count is back at its reset value as soon as the end is reached, while the frame still
  // shows 2.
  EXPECT_EQ(events.AEcount, 0);
  EXPECT_EQ(events.FrameEvent.Comment, QStringLiteral("AutoEvent Count =  2"));
  // Ignored while held: neither the event number nor the count moves.
  events.AutoEvent();
  EXPECT_EQ(events.EventCount, 2);
  // A new operator event releases the hold (and writes the pending one).
  events.CmdEventMouseDown(true);
  EXPECT_FALSE(events.AEheld);
  EXPECT_EQ(events.EventCount, 3);
  events.AutoEvent();
  EXPECT_EQ(events.AEcount, 1);
}

// Counting down from 10, the reset value is 11, so the first edge gives 10. The blank before it in
// the texts is its sign place.
TEST_F(EventsTest, AutoEventMessageStandsForAFullMessagePeriod) {
  recorder.StartTrendSegment();
  Counter(10, 0, 0);
  events.StartAutoEventMsg();
  EXPECT_TRUE(messages.Raised(StatusMsg::LastAutoEvent));
  EXPECT_EQ(messages.Value(StatusMsg::LastAutoEvent), QString());
  bool restarted = false;
  // The message is written while TimerMsg is off; it is on again afterwards.
  TimerMsg().SetEnabled(true);
  events.AutoEvent();
  restarted = TimerMsg().Enabled();
  EXPECT_TRUE(restarted);
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("AutoEvent Number  10"));
  EXPECT_EQ(messages.Value(StatusMsg::LastAutoEvent), QStringLiteral(" 10"));
  // The rotation then shows the raised message, its own text followed by the stored value " 10".
  TimerMsg().Fire();
  EXPECT_EQ(messages.MessageBox.Text, QStringLiteral("Last AutoEvent =  10"));
  events.StopAutoEventMsg();
  EXPECT_FALSE(messages.Raised(StatusMsg::LastAutoEvent));
}

// Three edges count 1, 2 and 3, but only 2 reaches the dialog: it is hidden for the first and its
// count is being edited for the third. All three are still recorded.
TEST_F(EventsTest, TheDialogShowsTheCountUnlessItIsBeingEdited) {
  LoggingDialog dialog;
  events.AutoEventsDialog.Register(dialog);
  recorder.StartTrendSegment();
  Counter(1, 9, 0);
  events.AutoEvent(); // hidden dialog
  dialog.visible = true;
  events.AutoEvent();
  events.AEcountEditing = true;
  events.AutoEvent();
  EXPECT_EQ(dialog.shown, (std::vector<int>{2}));
  events.CmdEventMouseDown(false); // another button: the dialog, no event
  EXPECT_EQ(dialog.fronts, 1);
  EXPECT_FALSE(events.FrameEvent.Visible);
  EXPECT_EQ(events.EventCount, 3);
}

TEST_F(EventsTest, WithoutTheDialogARightClickBeepsAndTheCountGoesOnUnshown) {
  recorder.StartTrendSegment();
  Counter(1, 9, 0);
  state.session.ErrBeepFile = QStringLiteral("/prog/KOVerrBeep.wav");
  // Earlier requests are dropped so that the single one checked below can only come from the
  // click.
  sound.ClearRequests();
  events.CmdEventMouseDown(false);
  ASSERT_EQ(sound.Requests().size(), 1u);
  EXPECT_EQ(sound.Requests()[0].file, QStringLiteral("/prog/KOVerrBeep.wav"));
  events.AutoEvent();
  EXPECT_EQ(events.AEcount, 1);
  EXPECT_EQ(events.EventCount, 1);
  EXPECT_FALSE(events.FrameEvent.Visible);
}

} // namespace
