#pragma once
// The monitor's core composed once, over one MonitorState: the link (receive loop, decoder,
// alarms, status messages with the message timer, transmit, the one-second tick), the trace
// display (display driver and frame ring), the recording (the trend files, trend recorder,
// events and snapshots) and the snapshot playback.
// It registers the link's display and recording receivers itself; the screen receiver and the
// services are registered by the layers above before Load. The clock, the port, the dialogs,
// the sound and the timers are injected, so tests run the same composition on fakes.
#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "link/LinkCore.h"
#include "platform/FileBackend.h"
#include "session/core/SnapshotPlayback.h"
#include "session/recording/Events.h"
#include "session/recording/SnapshotWriter.h"
#include "session/recording/TempHistoryView.h"
#include "session/recording/TrendFiles.h"
#include "session/recording/TrendRecorder.h"
#include "session/setup/SetupRecord.h"

#include <QString>
#include <cstdint>

class Clock;
class Dialogs;
class SerialPort;
class Sound;
class TimerFactory;
struct MonitorState;

class MonitorCore {
public:
  struct Platform {
    SerialPort& Port;
    Sound& Sounds;
    const Clock& Time;
    TimerFactory& Timers;
    Dialogs& Boxes;
    // Where the trend recording's writes go: the system's unless a test hands in its own.
    FileBackend& Files = PosixFileBackend();
  };

  // setupImage is the working record, which snapshots capture the settings into;
  // programFolder holds the sound files; programVersion is Major x 256 + Minor, written into
  // every trend segment.
  MonitorCore(MonitorState& state, const Platform& platform, SetupRecord& setupImage,
              const QString& programFolder, std::int16_t programVersion);
  ~MonitorCore();
  MonitorCore(const MonitorCore&) = delete;
  MonitorCore& operator=(const MonitorCore&) = delete;

  // The monitor screen's load: every start value of the parts, once the layers above have
  // registered theirs. Throws std::logic_error, naming the slot, for a receiver, a service or a
  // display step missing.
  void Load();

  // The live start: both sweep clocks at the setup's sweeps and gate sources, then the module
  // port. Open, the start timer, the transmit cycle and the live display run (the start
  // timer's third firing opens trend segment 1 in Recorder.SessionPath); otherwise the
  // problem help for the port is raised. True when the port opened.
  bool StartLive();
  // Leaves the receive loop and stops sending.
  void Stop();

  MonitorState& State;
  LinkCore Link;
  DisplayDriver Driver;
  FrameRing Ring;
  TrendFiles Files;
  EventRecorder Events;
  TrendRecorder Recorder;
  SnapshotWriter Snapshots;
  SnapshotPlayback Playback;

private:
  class DisplayPart : public DisplayReceiver {
  public:
    explicit DisplayPart(MonitorCore& core) : core_(core) {}
    void SaveWaves(const ModulePacket& packet) override { core_.Ring.SaveWaves(packet); }
    void DisplayPacket() override { core_.Driver.DisplayPacket(); }
    std::int32_t CardioSourceGateMask() const override;
    std::int32_t RespSourceGateMask() const override;

  private:
    MonitorCore& core_;
  };

  class RecordingPart : public RecordingReceiver {
  public:
    explicit RecordingPart(MonitorCore& core) : core_(core) {}
    void Snapping() override { core_.Snapshots.Snapping(); }
    void Trending() override { core_.Recorder.Trending(); }
    void StartTrendSegment() override;
    void AutoEvent() override { core_.Events.AutoEvent(); }

  private:
    MonitorCore& core_;
  };

  // What a snapshot reads of the temperature trend: T1's rings.
  class TempHistoryPart : public TempHistoryView {
  public:
    explicit TempHistoryPart(const TempTrend& trend) : trend_(trend) {}
    int TempRingHead() const override { return trend_.TempRingHead; }
    std::int16_t T1Min(int index) const override {
      return trend_.TempMinRing[0][index & kTempRingMask];
    }
    std::int16_t T1Max(int index) const override {
      return trend_.TempMaxRing[0][index & kTempRingMask];
    }

  private:
    const TempTrend& trend_;
  };
  static_assert(TempHistoryView::Columns == kTempRingSize);

  QString programFolder_;
  DisplayPart display_{*this};
  RecordingPart recording_{*this};
  TempHistoryPart tempHistory_{Driver.Temps.Trend};
};
