/*
 * Passes the decoder's and the packet replay's callbacks straight on to the alarms, events, trend
 * recorder and one-second tick; it adds no state of its own, and each call finishes before the
 * decoder or replay goes on.
 */
#include "session/RecordingHooks.h"

#include "link/Alarms.h"
#include "link/OneSec.h"
#include "session/Events.h"
#include "session/TrendRecorder.h"

RecordingDecoderHooks::RecordingDecoderHooks(StatusMessages& messages, Alarms& alarms,
                                             EventRecorder& events, TrendRecorder& recorder)
    : StatusMessageHooks(messages), alarms_(alarms), events_(events), recorder_(recorder) {}

void RecordingDecoderHooks::AlarmTests(int slowId) {
  alarms_.AlarmTests(slowId);
}

void RecordingDecoderHooks::AutoEvent() {
  events_.AutoEvent();
}

void RecordingDecoderHooks::Trending() {
  recorder_.Trending();
}

void RecordingDecoderHooks::StartTrendSegment() {
  recorder_.StartTrendSegment();
}

void RecordingPlaybackHooks::OneSecProcess() {
  tick_.OneSecProcess();
}

// Read afresh from the tick, so a change of the loop flag counts from the next call.
bool RecordingPlaybackHooks::PlaybackLoop() const {
  return tick_.PlaybackLoop;
}

void RecordingPlaybackHooks::StopwatchStep() {
  tick_.PlaybackStopwatchStep();
}
