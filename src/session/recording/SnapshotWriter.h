#pragma once
// Snapshots of the live run: the press starts one, and the receive loop then writes the file
// one small step a pass (a packet, a T1 column, a few trend words, a setup value), so that
// reception goes on while the file grows and the copy of the frame ring outruns the packets
// that overwrite it.
#include "link/ModulePacket.h"
#include "link/ReceiverSlot.h"
#include "platform/RandomAccessFile.h"
#include "session/recording/TempHistoryView.h"
#include "session/setup/SetupRecord.h"

#include <QString>
#include <cstdint>

class FrameRing;
class OneSecTick;
class StatusMessages;
class Timer;
class TrendRecorder;
struct MonitorState;

// Light model of the monitor screen's CmdSnapShot button.
struct SnapShotButtonModel {
  bool Enabled = true;
  unsigned Revision = 0; // moves on every change
};

// Where the writer's bytes go. The writer's own layer passes them to the file; a test puts in
// one that refuses them.
class SnapshotFileLayer {
public:
  virtual ~SnapshotFileLayer() = default;
  virtual bool Create(RandomAccessFile& file, const QString& path) {
    return file.Open(path, RandomAccessFile::Mode::Create);
  }
  virtual bool Write(RandomAccessFile& file, std::int64_t offset, const char* data, int bytes) {
    return file.Write(offset, data, bytes);
  }
  virtual bool Flush(RandomAccessFile& file) { return file.Flush(); }
};

class SnapshotWriter {
public:
  // setupImage: the working record, which the writer captures the settings into.
  SnapshotWriter(MonitorState& state, const FrameRing& ring, const OneSecTick& tick,
                 const TrendRecorder& recorder, StatusMessages& messages, Timer& timerMsg,
                 SetupRecord& setupImage);
  SnapshotWriter(const SnapshotWriter&) = delete;
  SnapshotWriter& operator=(const SnapshotWriter&) = delete;

  // Click of CmdSnapShot: names the next snapshot, creates its file in the session folder and
  // writes the trend record count. Ignored while a snapshot is being written.
  void CmdSnapShotClick();
  // One step of the snapshot being written; nothing when idle.
  void Snapping();
  // Writes the rest of a snapshot in progress at once (the exit).
  void FinishSnapshot();
  // The layer the next snapshots are written through; it must outlive them.
  void UseFileLayer(SnapshotFileLayer& layer) { files_ = &layer; }

  bool Writing() const { return SnapState != 0; }
  QString SnapshotFilePath() const; // SessionPath/<SnapshotName>.snp

  // The temperature trend's T1 history. While none is registered a snapshot stores every
  // column as "no value", as a trend that has not drawn yet would hold.
  ReceiverSlot<TempHistoryView> TempHistory{"T1 history"};

  SnapShotButtonModel CmdSnapShot;
  int SnapshotCounter = 0;          // the last snapshot of the run
  QString SnapshotName;             // "Snap" & SnapshotCounter
  int SnapState = 0;                // 0 idle .. 8 closing
  std::int64_t SnapshotFilePos = 0; // 1-based record number of the next byte
  std::int32_t SnapshotReadIndex = 0;
  std::int32_t SnapshotStopIndex = 0;
  int SnapTempIndex = 0;
  int SnapTrendEndRow = 0;
  int SnapStep = 0;
  int SnapWordCount = 0;
  std::int16_t SnapshotTrendRecord = 0;

private:
  // Writes bytes at SnapshotFilePos and advances it; false when the file refused them.
  bool Put(const std::uint8_t* bytes, int count);
  bool Step();
  bool PacketStep();
  bool T1Step();
  bool TrendRowStep();
  bool Complete();
  // The file closed and removed, "SnapShot Failed", and the writer idle with the button and
  // the rotation back.
  void Fail();

  MonitorState& state_;
  const FrameRing& ring_;
  const OneSecTick& tick_;
  const TrendRecorder& recorder_;
  StatusMessages& messages_;
  Timer& timerMsg_;
  SetupRecord& setupImage_;
  SnapshotFileLayer ownLayer_;
  SnapshotFileLayer* files_ = &ownLayer_;
  RandomAccessFile file_;
  bool created_ = false;        // the file of the snapshot in progress is this writer's
  ModulePacket headPacket_{};   // the oldest packet, taken at the press
  bool historyAtPress_ = false; // a T1 history was registered at the press
};
