#include "session/recording/TrendFiles.h"

#include "link/StatusMessages.h"
#include "platform/FileBackend.h"
#include "platform/Timer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace {

// A second whose record was dropped: its number, and every item as a second in which it did
// not arrive leaves it (-1, 0 for the flag and revision items).
TrendRecord MissingSecond(std::int64_t number) {
  TrendRecord r;
  r.Words.fill(-1);
  r.Words[0] = static_cast<std::int16_t>(number);
  for (int k : {1, 9, 10, 12, 28, 34, 35, 42, 43, 49, 55, 56, 62, 63})
    r.Words[static_cast<std::size_t>(k)] = 0;
  return r;
}

std::int16_t Count16(std::int64_t n) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(n, 0, 32767));
}

QString Plural(std::int64_t n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

} // namespace

struct TrendFiles::Segment {
  explicit Segment(FileBackend& files) : Trend(files), Events(files) {}

  int Number = 0;
  QString TrendPath;
  QString EventsPath;
  TrendSegmentWriter Trend;
  EventsFileWriter Events;
  TrendHeader Header; // as it is to stand on disk, its count aside
  bool Closed = false;

  // Records[i] is data record Base + i + 1; the records before Base were dropped (or written
  // and let go with them).
  std::vector<TrendRecord> Records;
  std::int64_t Base = 0;
  std::int64_t OnDisk = 0;      // data records 1..OnDisk are on disk
  std::int64_t HighWater = 0;   // the most ever on disk: a write below it is a rewrite
  bool HeaderOnDisk = false;    // record 1 as Header says, with CountOnDisk
  std::int64_t CountOnDisk = 0; // word 11 as it stands on disk
  std::int64_t Fresh = 0;       // records added since the last try: not late when written now

  std::vector<EventRecord> EventList; // every event of the segment, event n at n - 1
  std::int64_t EventsOnDisk = 0;
  std::int64_t EventsHighWater = 0;
  bool TagOnDisk = false;
  std::int64_t TagCount = 0; // the tag's count as it stands on disk
  std::int64_t FreshEvents = 0;

  std::int64_t End() const { return Base + static_cast<std::int64_t>(Records.size()); }
  std::int64_t WaitingRecords() const { return End() - std::max(OnDisk, Base); }
  std::int64_t WaitingEvents() const {
    return static_cast<std::int64_t>(EventList.size()) - EventsOnDisk;
  }
  bool Written() const {
    return Trend.IsOpen() && Events.IsOpen() && HeaderOnDisk && OnDisk == End() &&
           CountOnDisk == OnDisk && TagOnDisk && WaitingEvents() == 0 && TagCount == EventsOnDisk;
  }
};

TrendFiles::TrendFiles(FileBackend& files, StatusMessages& messages, Timer& timerMsg)
    : files_(files), messages_(messages), timerMsg_(timerMsg) {}

TrendFiles::~TrendFiles() = default;

TrendFiles::Created TrendFiles::Open(int number, const QString& trendPath,
                                     const QString& eventsPath, const TrendHeader& opening) {
  if (open_ != nullptr) CloseOpen(open_->Header);
  auto s = std::make_unique<Segment>(files_);
  s->Number = number;
  s->TrendPath = trendPath;
  s->EventsPath = eventsPath;
  s->Header = opening;
  // Only address space until the records come: a segment is at most 4 MiB.
  s->Records.reserve(TrendFormat::MaxDataRecords);
  Created made;
  made.Trend = s->Trend.CreateEmpty(trendPath);
  made.Events = s->Events.CreateEmpty(eventsPath);
  open_ = s.get();
  segments_.push_back(std::move(s));
  WriteSegment(*open_);
  Report();
  return made;
}

bool TrendFiles::TrendFileOpen() const {
  return open_ != nullptr && open_->Trend.IsOpen();
}

void TrendFiles::AddRecord(const TrendRecord& record) {
  if (open_ == nullptr) return;
  open_->Records.push_back(record);
  ++open_->Fresh;
  DropOldest();
  Second();
}

bool TrendFiles::AddEvent(const EventRecord& event) {
  if (open_ == nullptr) return false;
  open_->EventList.push_back(event);
  ++open_->FreshEvents;
  WriteEvents(*open_);
  Report();
  return true;
}

void TrendFiles::CloseOpen(const TrendHeader& closing) {
  if (open_ == nullptr) return;
  Segment& s = *open_;
  open_ = nullptr;
  s.Closed = true;
  s.Header = closing;
  s.HeaderOnDisk = false; // rewritten whole, with the count on disk
  WriteAll();
  Report();
}

void TrendFiles::DiscardOpen() {
  if (open_ == nullptr) return;
  const Segment* s = open_;
  open_ = nullptr;
  segments_.erase(std::find_if(segments_.begin(), segments_.end(),
                               [s](const auto& held) { return held.get() == s; }));
  // What was discarded was not written late: nothing to announce.
  Report(false);
}

void TrendFiles::Second() {
  for (auto& s : segments_)
    CheckNames(*s);
  WriteAll();
  Report();
}

void TrendFiles::Retry() {
  WriteAll();
  Report();
}

void TrendFiles::WriteAll() {
  // Oldest first; a closed segment wholly written is let go.
  for (auto it = segments_.begin(); it != segments_.end();) {
    Segment& s = **it;
    if (WriteSegment(s) && s.Closed) {
      s.Trend.Close();
      s.Events.Close();
      it = segments_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TrendFiles::WriteSegment(Segment& s) {
  const bool trend = WriteTrend(s);
  const bool events = WriteEvents(s);
  return trend && events && s.Written();
}

bool TrendFiles::WriteTrend(Segment& s) {
  const std::int64_t fresh = std::exchange(s.Fresh, 0);
  if (!s.Trend.IsOpen()) {
    if (!s.Trend.CreateEmpty(s.TrendPath)) return false;
    s.HeaderOnDisk = false;
    s.OnDisk = 0;
    s.CountOnDisk = 0;
  }
  if (!s.HeaderOnDisk) {
    TrendHeader h = s.Header;
    h.Words[TrendFormat::WordRecordCount] = Count16(s.OnDisk);
    if (!s.Trend.RewriteHeader(h)) return false;
    s.HeaderOnDisk = true;
    s.CountOnDisk = s.OnDisk;
  }
  // While the disk refuses nothing large is built again and again: the first waiting record
  // goes alone, the others follow it in one write once it was taken.
  std::int64_t budget = BatchRecords;
  for (bool first = true; s.OnDisk < s.End() && budget > 0; first = false) {
    const std::int64_t run = (s.OnDisk < s.Base ? s.Base : s.End()) - s.OnDisk;
    const std::int64_t n = first ? 1 : std::min(run, budget);
    if (!WriteTrendRun(s, n, fresh)) return false;
    budget -= n;
  }
  if (s.CountOnDisk != s.OnDisk) {
    // The header counts the records on disk, after every write as a crash must find it.
    const std::int16_t count = Count16(s.OnDisk);
    if (!s.Trend.RewriteHeaderWords(TrendFormat::WordRecordCount, &count, 1)) return false;
    s.CountOnDisk = s.OnDisk;
  }
  return s.OnDisk == s.End();
}

bool TrendFiles::WriteTrendRun(Segment& s, std::int64_t n, std::int64_t fresh) {
  const std::int64_t from = s.OnDisk;
  if (from < s.Base) {
    // Seconds dropped from the queue, written as missing so the later ones keep their places.
    std::vector<TrendRecord> missing;
    missing.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 1; i <= n; ++i)
      missing.push_back(MissingSecond(from + i));
    if (!s.Trend.WriteRecords(from + 1, missing.data(), n)) return false;
    s.OnDisk = from + n;
  } else {
    if (!s.Trend.WriteRecords(from + 1, &s.Records[static_cast<std::size_t>(from - s.Base)], n))
      return false;
    s.OnDisk = from + n;
    // Records written for the first time after their own second are late.
    const std::int64_t firstNew = std::max(from, s.HighWater);
    if (s.OnDisk > firstNew) {
      std::int64_t late = s.OnDisk - firstNew;
      if (s.OnDisk == s.End()) late -= std::min(late, fresh);
      lateRecords_ += late;
    }
  }
  s.HighWater = std::max(s.HighWater, s.OnDisk);
  return true;
}

bool TrendFiles::WriteEvents(Segment& s) {
  const std::int64_t fresh = std::exchange(s.FreshEvents, 0);
  if (!s.Events.IsOpen()) {
    if (!s.Events.CreateEmpty(s.EventsPath)) return false;
    s.TagOnDisk = false;
    s.EventsOnDisk = 0;
    s.TagCount = 0;
  }
  if (!s.TagOnDisk) {
    if (!s.Events.RewriteFirstRecord(Count16(s.EventsOnDisk))) return false;
    s.TagOnDisk = true;
    s.TagCount = s.EventsOnDisk;
  }
  const auto end = static_cast<std::int64_t>(s.EventList.size());
  std::int64_t budget = BatchRecords;
  for (bool first = true; s.EventsOnDisk < end && budget > 0; first = false) {
    const std::int64_t from = s.EventsOnDisk;
    const std::int64_t n = first ? 1 : std::min(end - from, budget);
    if (!s.Events.WriteEvents(from + 1, &s.EventList[static_cast<std::size_t>(from)], n))
      return false;
    s.EventsOnDisk = from + n;
    budget -= n;
    const std::int64_t firstNew = std::max(from, s.EventsHighWater);
    if (s.EventsOnDisk > firstNew) {
      std::int64_t late = s.EventsOnDisk - firstNew;
      if (s.EventsOnDisk == end) late -= std::min(late, fresh);
      lateEvents_ += late;
    }
    s.EventsHighWater = std::max(s.EventsHighWater, s.EventsOnDisk);
  }
  if (s.TagCount != s.EventsOnDisk) {
    if (!s.Events.RewriteFirstRecord(Count16(s.EventsOnDisk))) return false;
    s.TagCount = s.EventsOnDisk;
  }
  return s.EventsOnDisk == end;
}

void TrendFiles::CheckNames(Segment& s) {
  // A removed file keeps taking writes that nobody will ever read: its link count says so.
  const bool trendGone = s.Trend.IsOpen() && s.Trend.LinkCount() == 0;
  const bool eventsGone = s.Events.IsOpen() && s.Events.LinkCount() == 0;
  if (!trendGone && !eventsGone) return;
  const QString folder = QFileInfo(trendGone ? s.TrendPath : s.EventsPath).absolutePath();
  const bool folderGone = !QFileInfo::exists(folder);
  QDir().mkpath(folder);
  if (trendGone) {
    // Records written and let go with dropped ones can only be written as missing now.
    droppedRecords_ += std::min(s.OnDisk, s.Base);
    s.Trend.Close();
    s.Trend.CreateEmpty(s.TrendPath); // a failure is tried again with the next write
    s.HeaderOnDisk = false;
    s.OnDisk = 0;
    s.CountOnDisk = 0;
  }
  if (eventsGone) {
    s.Events.Close();
    s.Events.CreateEmpty(s.EventsPath);
    s.TagOnDisk = false;
    s.EventsOnDisk = 0;
    s.TagCount = 0;
  }
  remade_ = (folderGone ? QStringLiteral("Session Folder Removed - Trend Segment %1 Written Anew")
                        : QStringLiteral("Trend Segment %1 Files Removed - Written Anew"))
                .arg(s.Number);
}

void TrendFiles::DropOldest() {
  std::int64_t excess = WaitingRecords() - MaxWaitingRecords;
  for (auto& held : segments_) {
    if (excess <= 0) return;
    Segment& s = *held;
    const std::int64_t k = std::min(excess, s.WaitingRecords());
    if (k <= 0) continue;
    // The written records before them go too: nothing below Base is held.
    const std::int64_t newBase = std::max(s.OnDisk, s.Base) + k;
    s.Records.erase(s.Records.begin(),
                    s.Records.begin() + static_cast<std::ptrdiff_t>(newBase - s.Base));
    s.Base = newBase;
    droppedRecords_ += k;
    excess -= k;
  }
}

std::int64_t TrendFiles::WaitingRecords() const {
  std::int64_t n = 0;
  for (const auto& s : segments_)
    n += s->WaitingRecords();
  return n;
}

std::int64_t TrendFiles::WaitingEvents() const {
  std::int64_t n = 0;
  for (const auto& s : segments_)
    n += s->WaitingEvents();
  return n;
}

bool TrendFiles::AllWritten() const {
  return std::all_of(segments_.begin(), segments_.end(),
                     [](const auto& s) { return s->Written(); });
}

void TrendFiles::ShowNow(const QString& text) {
  // The text stands for a full two seconds before the rotation overwrites it.
  const bool running = timerMsg_.Enabled();
  if (running) timerMsg_.SetEnabled(false);
  messages_.MessageBox.SetText(text);
  if (running) timerMsg_.SetEnabled(true);
}

void TrendFiles::Report(bool announce) {
  if (!remade_.isEmpty()) ShowNow(std::exchange(remade_, QString()));
  const bool failing = !AllWritten();
  if (failing) {
    QString waiting =
        QString::number(WaitingRecords() + WaitingEvents()) + QStringLiteral(" waiting");
    if (droppedRecords_ > 0)
      waiting += QStringLiteral(", ") + QString::number(droppedRecords_) + " dropped";
    messages_.SetValue(StatusMsg::TrendWriteFailed, waiting);
    if (!failing_) {
      failing_ = true;
      messages_.Raise(StatusMsg::TrendWriteFailed);
      ShowNow(messages_.Shown(StatusMsg::TrendWriteFailed));
    }
    return;
  }
  if (!failing_) return;
  failing_ = false;
  messages_.Clear(StatusMsg::TrendWriteFailed);
  if (!announce) {
    lateRecords_ = lateEvents_ = droppedRecords_ = 0;
    return;
  }
  QString text = QStringLiteral("Trend Written Again - ");
  if (lateRecords_ > 0 || lateEvents_ == 0) text += Plural(lateRecords_, "second", "seconds");
  if (lateRecords_ > 0 && lateEvents_ > 0) text += QStringLiteral(" and ");
  if (lateEvents_ > 0) text += Plural(lateEvents_, "event", "events");
  text += QStringLiteral(" written late");
  if (droppedRecords_ > 0)
    text += QStringLiteral(", ") + Plural(droppedRecords_, "second", "seconds") +
            QStringLiteral(" dropped");
  ShowNow(text);
  lateRecords_ = 0;
  lateEvents_ = 0;
  droppedRecords_ = 0;
}
