/*
 * Turns operator presses and auto-event edges into numbered, time-stamped text records for the
 * open trend segment. NewEvent stamps the one shared EventBuffer, then either writes it at once or
 * opens the comment frame and leaves the writing to SaveEvent. As there is only one buffer, a
 * pending event must be saved before the next is stamped. AutoEvent keeps a counter with an end
 * value on top of this, and the operator's event or save releases it once the end has held it or
 * been passed.
 */
#include "session/recording/Events.h"

#include "base/CodePage.h"
#include "base/Format.h"
#include "link/OneSec.h"
#include "link/StatusMessages.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "session/recording/TrendFiles.h"
#include "state/MonitorState.h"

#include <algorithm>

EventRecorder::EventRecorder(MonitorState& state, const OneSecTick& tick, TrendFiles& files,
                             StatusMessages& messages, Timer& timerMsg, Sound& sound)
    : state_(state), tick_(tick), files_(files), messages_(messages),
      timerMsg_(timerMsg), sound_(sound) {}

void EventRecorder::Load(const QString& programFolder) {
  AutoEventSoundFile = programFolder + QStringLiteral("/KOVelert.wav");
  EventBuffer.Number = 0;
}

void EventRecorder::WriteEventBuffer() {
  // Without an open segment nothing is recorded. An event that cannot be written waits in
  // order; record 1 follows every event written, so a crash leaves a file whose count
  // matches its records.
  if (files_.AddEvent(EventBuffer)) ++SegmentEventCount;
}

void EventRecorder::NewEvent(bool withComment, const QString& text) {
  if (FrameEvent.Visible) SaveEvent(); // the pending event goes with what was typed so far
  ++EventCount;
  // Stamped when the event opens, so time spent typing does not shift it, and after the pending
  // event is saved, whose stamp this overwrites. The field has 16 bits: record 40000 is stored as
  // 32767.
  EventBuffer.Number = static_cast<std::int16_t>(std::min(tick_.TrendRecordCount, 32767));
  if (withComment) {
    FrameEvent.SetComment(text);
    FrameEvent.LabelEventNum = QString::number(EventCount);
    FrameEvent.Visible = true;
    FrameEvent.CommentFocus = true;
    ++FrameEvent.Revision;
    return;
  }
  FrameEvent.Visible = false;
  FrameEvent.CommentFocus = false;
  ++FrameEvent.Revision;
  EventBuffer.Text = TextToCp1252(SignedText(EventCount) + QLatin1Char(' ') + text);
  WriteEventBuffer();
}

void EventRecorder::SaveEvent() {
  // Takes the number from the frame, where it was fixed when the event opened.
  EventBuffer.Text = TextToCp1252(FrameEvent.LabelEventNum + QLatin1Char(' ') + FrameEvent.Comment);
  WriteEventBuffer();
}

// Does nothing while the counter is still on its way to the end, so an operator event then leaves
// the count alone.
void EventRecorder::ReleaseCounter() {
  if (!AEheld && !AEpastEnd) return;
  AEcount = state_.settings.AEcountReset;
  AEheld = false;
  AEpastEnd = false;
}

void EventRecorder::CmdEventMouseDown(bool leftButton) {
  if (!leftButton) {
    if (AutoEventsDialog.Registered())
      AutoEventsDialog->ShowInFront();
    else
      sound_.Play(state_.session.ErrBeepFile);
    return;
  }
  NewEvent(true, QString());
  ReleaseCounter();
}

void EventRecorder::CmdEventSaveClick() {
  SaveEvent();
  ReleaseCounter();
  FrameEvent.Visible = false;
  FrameEvent.CommentFocus = false;
  ++FrameEvent.Revision;
}

void EventRecorder::AutoEvent() {
  const Settings& s = state_.settings;
  if (!s.AEctrEnabled) {
    NewEvent(true, QStringLiteral("AutoEvent "));
    return;
  }
  // Once held, further edges neither count nor make events until ReleaseCounter runs.
  if (AEheld) return;
  // The sum is limited before it is narrowed to 16 bits: 9998 with a step of 5 stays at 9999.
  AEcount = static_cast<std::int16_t>(std::clamp(AEcount + s.AEstep, -CountLimit, CountLimit));
  if (AutoEventsDialog.Registered() && AutoEventsDialog->Visible() && !AEcountEditing)
    AutoEventsDialog->ShowCount(AEcount);
  // The message stands for a full two seconds before the rotation overwrites it.
  timerMsg_.SetEnabled(false);
  const QString count = SignedText(static_cast<int>(AEcount));
  messages_.SetValue(StatusMsg::LastAutoEvent, count);
  messages_.MessageBox.SetText(QStringLiteral("AutoEvent Number ") + count);
  timerMsg_.SetEnabled(true);
  const QString text = QStringLiteral("AutoEvent Count = ") + count;
  // Compared after the step: from 0 with step 2, an end of 6 is met on the third edge.
  if (AEcount == s.AEendCount) {
    if (s.AEaudible) sound_.Play(AutoEventSoundFile);
    NewEvent(true, text);
    switch (s.AEafterEnd) {
    case 0: // Hold
      AEheld = true;
      // The text and message already hold the end count, so resetting here changes only what the
      // next count starts from.
      AEcount = s.AEcountReset;
      break;
    case 1: // Reset
      AEcount = s.AEcountReset;
      break;
    case 2: // Count On
      AEpastEnd = true;
      break;
    default:
      break;
    }
    return;
  }
  // Before the end an edge is written at once without a comment; after it, in Count On, each edge
  // opens the comment frame.
  NewEvent(AEpastEnd, text);
}

void EventRecorder::StartAutoEventMsg() {
  // Raised with an empty value; AutoEvent puts the count in at the next counted edge.
  messages_.Raise(StatusMsg::LastAutoEvent, QString());
}

void EventRecorder::StopAutoEventMsg() {
  messages_.Clear(StatusMsg::LastAutoEvent);
}
