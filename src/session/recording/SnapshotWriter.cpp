/*
 * Writes a snapshot of the running session as a chain of small steps. CmdSnapShotClick fixes the
 * limits of what is copied, creates the file and writes its first word; each call of Snapping then
 * runs one step of the state machine in Step, and the states follow the order of the blocks in the
 * file. SnapStep and SnapWordCount are reused with a different meaning from state to state, so the
 * step that changes SnapState also sets them for the next one. A refused write or flush ends in
 * Fail, a full run in Complete, and both leave the writer idle.
 */
#include "session/recording/SnapshotWriter.h"

#include "display/FrameRing.h"
#include "link/OneSec.h"
#include "link/StatusMessages.h"
#include "platform/Timer.h"
#include "session/recording/SnapshotFormat.h"
#include "session/recording/TrendRecorder.h"
#include "session/setup/CaptureSetup.h"
#include "state/MonitorState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Wrapping by mask works only while the ring sizes are powers of two.
constexpr int TempMask = TempHistoryView::Columns - 1;
constexpr int TrendMask = TrendRing::Rows - 1;

// Low byte first; a negative value goes out in two's complement, so -1 becomes 255, 255 and the
// reader gets -1 back. 274 becomes 18, 1.
void PutWord(std::uint8_t* b, int value) {
  const auto u = static_cast<std::uint16_t>(value);
  b[0] = static_cast<std::uint8_t>(u & 0xFF);
  b[1] = static_cast<std::uint8_t>(u >> 8);
}

} // namespace

SnapshotWriter::SnapshotWriter(MonitorState& state, const FrameRing& ring, const OneSecTick& tick,
                               const TrendRecorder& recorder, StatusMessages& messages,
                               Timer& timerMsg, SetupRecord& setupImage)
    : state_(state), ring_(ring), tick_(tick), recorder_(recorder), messages_(messages),
      timerMsg_(timerMsg), setupImage_(setupImage) {}

QString SnapshotWriter::SnapshotFilePath() const {
  return QDir(recorder_.SessionPath).filePath(SnapshotName + QStringLiteral(".snp"));
}

void SnapshotWriter::CmdSnapShotClick() {
  if (SnapState != 0) return;
  // The number is used up even if this press fails, so the next press takes a new name.
  ++SnapshotCounter;
  SnapshotName = QStringLiteral("Snap%1").arg(SnapshotCounter);
  // The snapshot's own message stands until it is done.
  timerMsg_.SetEnabled(false);
  messages_.MessageBox.SetText(QStringLiteral("SnapShot In Process (%1)").arg(SnapshotName));
  CmdSnapShot.Enabled = false;
  ++CmdSnapShot.Revision;

  // Both start at the oldest entry; PacketStep advances before it compares, so the equality means
  // a full turn, not an empty one. The head must lie within the ring, as the masked read index
  // could not meet it otherwise.
  SnapshotReadIndex = SnapshotStopIndex = ring_.FrameRingHead;
  // The packet completed in the next pass lands on the oldest entry before the first step.
  headPacket_ = ring_.Ring[static_cast<std::size_t>(ring_.FrameRingHead & FrameRing::kMask)];

  // Without a session folder there is nowhere to write; anything but a regular file of that
  // name (a folder, a pipe) is not replaced.
  const QString path = SnapshotFilePath();
  const QFileInfo info(path);
  if (recorder_.SessionPath.isEmpty() || (info.exists() && !info.isFile()) ||
      !files_->Create(file_, path)) {
    Fail();
    return;
  }
  // From here on Fail may delete the file; before this, whatever stands at the path is left alone.
  created_ = true;
  SnapshotTrendRecord = static_cast<std::int16_t>(tick_.TrendRecordCount);
  std::uint8_t count[2];
  PutWord(count, SnapshotTrendRecord);
  SnapshotFilePos = SnapshotFormat::TrendRecordOffset + 1;
  if (!Put(count, 2)) {
    Fail();
    return;
  }
  SnapState = 1;
  // Asked once, so that all 900 columns come either from the history or as "no value"; T1Step does
  // not ask again.
  historyAtPress_ = TempHistory.Registered();
  const int head = historyAtPress_ ? TempHistory->TempRingHead() & TempMask : 0;
  // With a head of 0 the columns stored are 123 to 1022, 900 in all, oldest first.
  SnapTempIndex = (head + 123) & TempMask;
  SnapTrendEndRow = state_.slow.Trend.TrendRow & TrendMask;
}

void SnapshotWriter::Snapping() {
  if (SnapState == 0) return;
  if (!Step()) Fail();
}

void SnapshotWriter::FinishSnapshot() {
  // Ends because each step either moves on towards state 8 or fails, and both ends set the state
  // to 0.
  while (SnapState != 0)
    Snapping();
}

bool SnapshotWriter::Put(const std::uint8_t* bytes, int count) {
  // The position counts from 1, the file layer from 0. It advances only after a successful write.
  if (!files_->Write(file_, SnapshotFilePos - 1, reinterpret_cast<const char*>(bytes), count))
    return false;
  SnapshotFilePos += count;
  return true;
}

bool SnapshotWriter::Step() {
  switch (SnapState) {
  case 1:
    return PacketStep();
  case 2:
    return T1Step();
  case 3: {
    const std::uint8_t zeros[4] = {};
    if (!Put(zeros, 4)) return false;
    // Counts four-byte steps down, and ends at 0 because TrendRowStep uses the same field as its
    // word index.
    if (--SnapWordCount <= 0) {
      SnapWordCount = 0;
      SnapState = 4;
    }
    return true;
  }
  case 4:
    return TrendRowStep();
  case 5: {
    std::uint8_t b[8];
    // The value count and the six start bytes fill the 8 bytes between the trend rows and the
    // setup values.
    PutWord(b, SnapshotFormat::SetupValues);
    for (int i = 0; i < 6; ++i)
      b[2 + i] = static_cast<std::uint8_t>(recorder_.TrendStart[static_cast<std::size_t>(i)]);
    if (!Put(b, 8)) return false;
    SnapState = 6;
    return true;
  }
  case 6:
    // The settings in force now, not at the press.
    CaptureSetup(state_.settings, setupImage_);
    SnapStep = 0;
    SnapState = 7;
    return true;
  case 7: {
    const auto b =
        SnapshotFormat::EncodeSignMagnitude(setupImage_[static_cast<std::size_t>(SnapStep)]);
    if (!Put(b.data(), 4)) return false;
    if (++SnapStep >= SnapshotFormat::SetupValues) SnapState = 8;
    return true;
  }
  case 8:
    return Complete();
  default:
    SnapState = 0;
    return true;
  }
}

bool SnapshotWriter::PacketStep() {
  // The position is 3 only before the first packet, and 13 after it, so the copy kept from the
  // press is used exactly once.
  const bool first = SnapshotFilePos == SnapshotFormat::PacketsOffset + 1;
  const ModulePacket& p =
      first ? headPacket_ : ring_.Ring[static_cast<std::size_t>(SnapshotReadIndex)];
  if (!Put(p.data(), SnapshotFormat::PacketBytes)) return false;
  SnapshotReadIndex = (SnapshotReadIndex + 1) & FrameRing::kMask;
  if (SnapshotReadIndex == SnapshotStopIndex) {
    // For T1Step this is the column to stop before, 900 columns on from the start.
    SnapStep = (SnapTempIndex + SnapshotFormat::T1Columns) & TempMask;
    SnapState = 2;
  }
  return true;
}

bool SnapshotWriter::T1Step() {
  std::uint8_t b[4];
  PutWord(b, historyAtPress_ ? TempHistory->T1Min(SnapTempIndex) : -1);
  PutWord(b + 2, historyAtPress_ ? TempHistory->T1Max(SnapTempIndex) : -1);
  if (!Put(b, 4)) return false;
  SnapTempIndex = (SnapTempIndex + 1) & TempMask;
  if (SnapTempIndex != SnapStep) return true;
  const int rows = SnapshotFormat::TrendRows - 1;
  // With 900 or more rows behind the end row, or a wrapped ring, all 901 rows can be taken from
  // the ring, starting 900 before the end row.
  if (SnapTrendEndRow >= rows || state_.slow.Trend.TrendRingWrapped) {
    SnapWordCount = 0;
    SnapStep = (SnapTrendEndRow - rows) & TrendMask;
    SnapState = 4;
  } else {
    // Rows before the ring's first second are written as zero rows, four bytes a step.
    SnapWordCount = (rows - SnapTrendEndRow) * (SnapshotFormat::TrendRowBytes / 4);
    SnapStep = 0;
    SnapState = 3;
  }
  return true;
}

bool SnapshotWriter::TrendRowStep() {
  const TrendRing::Row& row = state_.slow.Trend.At(SnapStep);
  std::uint8_t b[4];
  PutWord(b, row[static_cast<std::size_t>(SnapWordCount)]);
  PutWord(b + 2, row[static_cast<std::size_t>(SnapWordCount + 1)]);
  if (!Put(b, 4)) return false;
  SnapWordCount += 2;
  if (SnapWordCount < TrendRing::Words) return true;
  // Compared after the row is written, so the end row itself is included.
  if (SnapStep == SnapTrendEndRow) {
    SnapState = 5;
  } else {
    SnapWordCount = 0;
    SnapStep = (SnapStep + 1) & TrendMask;
  }
  return true;
}

bool SnapshotWriter::Complete() {
  const bool flushed = files_->Flush(file_);
  file_.Close();
  // created_ is still set here, so the Fail that follows removes the file.
  if (!flushed) return false;
  created_ = false;
  // Named only now: the rotation, which an auto event may restart meanwhile, never names a
  // snapshot still being written or one that failed.
  messages_.SetValue(StatusMsg::LastSnapshot, SnapshotName);
  messages_.MessageBox.SetText(QStringLiteral("SnapShot Complete (%1)").arg(SnapshotName));
  messages_.Raise(StatusMsg::LastSnapshot);
  timerMsg_.SetEnabled(true);
  SnapState = 0;
  CmdSnapShot.Enabled = true;
  ++CmdSnapShot.Revision;
  return true;
}

void SnapshotWriter::Fail() {
  file_.Close();
  // A part of a snapshot would pass for a whole one; what was refused, a folder in the
  // file's place, is not ours.
  if (created_) QFile::remove(SnapshotFilePath());
  created_ = false;
  messages_.MessageBox.SetText(QStringLiteral("SnapShot Failed (%1)").arg(SnapshotName));
  timerMsg_.SetEnabled(true);
  SnapState = 0;
  CmdSnapShot.Enabled = true;
  ++CmdSnapShot.Revision;
}
