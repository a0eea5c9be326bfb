#pragma once
// The hooks of the receive loop, the decoder and the packet replay that the alarms, the
// one-second tick, the trend recorder and the events answer. The monitor screen's own hooks
// derive from these and add the display's.
#include "display/FrameRing.h"
#include "link/StatusMessages.h"

class Alarms;
class EventRecorder;
class OneSecTick;
class TrendRecorder;

class RecordingDecoderHooks : public StatusMessageHooks {
public:
  RecordingDecoderHooks(StatusMessages& messages, Alarms& alarms, EventRecorder& events,
                        TrendRecorder& recorder);
  void AlarmTests(int slowId) override;
  void AutoEvent() override;
  void Trending() override;
  void StartTrendSegment() override;

protected:
  Alarms& alarms_;
  EventRecorder& events_;
  TrendRecorder& recorder_;
};

class RecordingPlaybackHooks : public PlaybackHooks {
public:
  explicit RecordingPlaybackHooks(OneSecTick& tick) : tick_(tick) {}
  void OneSecProcess() override;
  bool PlaybackLoop() const override;
  void StopwatchStep() override;

protected:
  OneSecTick& tick_;
};
