#include "session/recording/TrendRecorder.h"

#include "base/Format.h"
#include "link/StatusMessages.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "session/recording/Events.h"
#include "session/recording/TrendFiles.h"
#include "state/MonitorState.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

std::int16_t Low16(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) & 0xFFFF);
}
std::int16_t High16(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) >> 16);
}

std::int16_t IbpCalFactorWord(float factor) {
  // Single precision, as the setup record captures the factor.
  const std::int32_t w = RoundHalfEven(static_cast<double>(factor * 1000.0f));
  return static_cast<std::int16_t>(std::clamp(w, -32768, 32767));
}

QString TwoDigits(int v) {
  return FormatPicture(v, "00");
}

} // namespace

TrendRecorder::TrendRecorder(MonitorState& state, OneSecTick& tick, TrendFiles& files,
                             EventRecorder& events, StatusMessages& messages, Timer& timerMsg,
                             const Clock& clock, Dialogs& dialogs, std::int16_t programVersion)
    : state_(state), tick_(tick), files_(files), events_(events), messages_(messages),
      timerMsg_(timerMsg), clock_(clock), dialogs_(dialogs), programVersion_(programVersion) {}

QString TrendRecorder::TrendFilePath(int segment) const {
  return QDir(SessionPath).filePath(QStringLiteral("Trend%1.trd").arg(segment));
}

QString TrendRecorder::EventsFilePath(int segment) const {
  return QDir(SessionPath).filePath(QStringLiteral("Events%1.evt").arg(segment));
}

void TrendRecorder::StartTimers() {
  tick_.SecondResync = true;
  tick_.Timer1Sec().SetEnabled(true);
  timerMsg_.SetInterval(2000);
  timerMsg_.SetEnabled(true);
}

void TrendRecorder::StopTimers() {
  tick_.Timer1Sec().SetEnabled(false);
  timerMsg_.SetEnabled(false);
}

void TrendRecorder::StartTrendSegment() {
  const int n = ++TrendSegmentNumber;
  messages_.MessageBox.SetText(QStringLiteral("Starting Trend Segment %1").arg(n));
  tick_.TrendRecordCount = 0;
  messages_.Clear(StatusMsg::TrendTimeRemaining);
  const QDateTime now = clock_.Now();
  const QDate d = now.date();
  const QTime t = now.time();
  TrendStart = {static_cast<std::int16_t>(d.year() % 100), static_cast<std::int16_t>(d.month()),
                static_cast<std::int16_t>(d.day()),        static_cast<std::int16_t>(t.hour()),
                static_cast<std::int16_t>(t.minute()),     static_cast<std::int16_t>(t.second())};
  // The previous segment's closing values stand in words 13..35 until this one closes. The
  // header is this segment's even when its file cannot be made now: it is made again later.
  TrendHeaderBuffer =
      TrendHeader::Opening(TrendStart, IbpCalFactorWord(state_.settings.IBPCalFactor),
                           programVersion_, &TrendHeaderBuffer);
  events_.BeginSegment();
  const TrendFiles::Created made =
      files_.Open(n, TrendFilePath(n), EventsFilePath(n), TrendHeaderBuffer);
  if (!made.Trend)
    dialogs_.MessageBox(nullptr, QStringLiteral("Could not create Trend.trd."), MsgButtons::Ok,
                        MsgIcon::None, QString());
  if (!made.Events)
    dialogs_.MessageBox(nullptr, QStringLiteral("Could not create Events.evt."), MsgButtons::Ok,
                        MsgIcon::None, QString());
  StartTimers();
}

void TrendRecorder::Trending() {
  TrendRing& ring = state_.slow.Trend;
  if (TrendSegmentNumber == 0) {
    ring.TrendRowDue = false;
    return;
  }
  const int w = ring.TrendWordIndex & (TrendRing::Words - 1);
  TrendRecordBuffer.Words[w] = ring.At(ring.TrendDueRow)[w];
  ring.TrendWordIndex = w + 1;
  if (w != TrendRing::Words - 1) return;
  ring.TrendRowDue = false;
  // Written at its own place with the header's count after it, so a crash leaves a segment
  // whose header counts the records on disk; held when it cannot be written.
  files_.AddRecord(TrendRecordBuffer);
}

bool TrendRecorder::TrendFileOpen() const {
  return files_.TrendFileOpen();
}

std::int64_t TrendRecorder::UnwrittenRecords() const {
  return files_.WaitingRecords() + files_.WaitingEvents();
}

bool TrendRecorder::RetryWrites() {
  files_.Retry();
  return files_.AllWritten();
}

void TrendRecorder::FillClosingWords(TrendHeader& header) const {
  const Settings& s = state_.settings;
  auto& w = header.Words;
  w[13] = s.UserBP3Window ? -1 : 0;
  w[14] = s.UserBP3Zero;
  w[15] = s.UserBP3CountsPer;
  w[16] = s.UserBP3UnitsPer;
  int k = 17;
  for (std::int32_t packed : {s.UserBP3Title1, s.UserBP3Title2, s.UserBP3Units1, s.UserBP3Units2}) {
    w[k++] = Low16(packed);
    w[k++] = High16(packed);
  }
  w[25] = s.UserRespZero;
  w[26] = s.UserRespCountsPer;
  w[27] = s.UserRespUnitsPer;
  k = 28;
  for (std::int32_t packed :
       {s.UserRespTitle1, s.UserRespTitle2, s.UserRespUnits1, s.UserRespUnits2}) {
    w[k++] = Low16(packed);
    w[k++] = High16(packed);
  }
  w[TrendFormat::WordIbpCalFactor] = IbpCalFactorWord(s.IBPCalFactor);
}

void TrendRecorder::CloseTrendSegment() {
  StopTimers();
  messages_.Clear(StatusMsg::TrendTimeRemaining);
  messages_.MessageBox.SetText(QStringLiteral("Saving Trend Segment %1").arg(TrendSegmentNumber));
  for (int i = 0; i < TrendRing::Words && state_.slow.Trend.TrendRowDue; ++i)
    Trending();
  TrendHeaderBuffer.Words[TrendFormat::WordRecordCount] =
      static_cast<std::int16_t>(std::clamp(tick_.TrendRecordCount, 0, 32767));
  FillClosingWords(TrendHeaderBuffer);
  // The pending event goes with the segment, before its tag takes the final count.
  if (events_.FrameEvent.Visible) {
    events_.SaveEvent();
    events_.FrameEvent.Visible = false;
    events_.FrameEvent.CommentFocus = false;
    ++events_.FrameEvent.Revision;
  }
  // On disk the header counts the records on disk.
  files_.CloseOpen(TrendHeaderBuffer);
}

void TrendRecorder::CmdExit() {
  Exit->CloseMonitor();
}

void TrendRecorder::CmdTrendMenuClick() {
  if (TrendSegmentNumber >= MaxSegments) {
    Menu.CmdTrendCaption[1] = QStringLiteral("At Maximum Segment Count");
    Menu.CmdTrendEnabled[1] = false;
  }
  Menu.LabelTrend = QStringLiteral("Current Trend %1 Started ").arg(TrendSegmentNumber) +
                    TwoDigits(TrendStart[3]) + ':' + TwoDigits(TrendStart[4]) + ':' +
                    TwoDigits(TrendStart[5]);
  Menu.Visible = true;
  ++Menu.Revision;
}

void TrendRecorder::CmdTrendClick(int index) {
  // Nothing to restart or save before the first segment opens.
  if (TrendSegmentNumber > 0) {
    if (index == 0) {
      const int n = TrendSegmentNumber;
      StopTimers();
      state_.slow.Trend.TrendRowDue = false;
      files_.DiscardOpen();
      messages_.MessageBox.SetText(QStringLiteral("Restarting Trend Segment %1").arg(n));
      QFile::remove(TrendFilePath(n));
      QFile::remove(EventsFilePath(n));
      --TrendSegmentNumber;
      StartTrendSegment();
    } else if (index == 1 && Menu.CmdTrendEnabled[1] && TrendSegmentNumber < MaxSegments) {
      // The frame may have been opened in segment 8 and stayed open across the roll-over
      // into segment 9: a tenth segment would be out of every reader's reach.
      CloseTrendSegment();
      StartTrendSegment();
    }
  }
  Menu.Visible = false;
  ++Menu.Revision;
}
