/*
 * Pairs a chosen trend file with its events file and loads both into the viewer state.
 * LoadTrendSegment reads no more bytes than the header calls for and passes them to
 * LoadSegmentBytes, which finishes its refusal checks before it touches the state. It then copies
 * the samples, splits the packed words, marks the events and scans the ranges. That order matters:
 * the split rewrites trends that the scan reads, and the later steps depend on LastSample.
 * Progress callbacks may be empty and are tested before each call.
 */
#include "viewer/SegmentLoader.h"

#include "base/Format.h"
#include "platform/RandomAccessFile.h"
#include "shared/TrendFormat.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int ProgressEvery = 500;
constexpr int EventProgressEvery = 10;
constexpr int MinimumRecords = 10;

QString TwoDigits(int v) {
  return FormatPicture(v, "00");
}

// Reads at most limit bytes from the start of a file; nullopt when it cannot be opened or
// is no regular file (opening a named pipe would wait for a writer).
std::optional<QByteArray> ReadRegularFileStart(const QString& path, int64_t limit) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  RandomAccessFile f;
  if (!f.Open(path, RandomAccessFile::Mode::Read)) return std::nullopt;
  const int64_t length = std::min(f.Length(), limit);
  // A negative length must not become a buffer size.
  QByteArray bytes(static_cast<qsizetype>(std::max<int64_t>(length, 0)), '\0');
  const int64_t got = f.Read(0, bytes.data(), bytes.size());
  if (got < 0) return std::nullopt;
  // A read may return fewer bytes than asked for; the zero filling must not be counted as records.
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}

// Division truncates toward zero, unlike a shift: 1283 gives 5, and -300 gives -1 where a shift
// would give -2.
int16_t HighByte(int16_t w) {
  return static_cast<int16_t>(w / 256);
}

// Moves the high bytes of the paired words into trends 65..75 and keeps the low bits.
void DeriveTrends(TrendTable& d, int last, bool newPacking) {
  struct Pair {
    int Derived, Word, Mask;
    bool OldPackingCopies; // under the older packing the derived trend is another word
    int OldWord;
  };
  static constexpr Pair Pairs[] = {
      {65, 48, 7, false, 0},   {66, 9, 127, false, 0},  {67, 1, 127, false, 0},
      {68, 10, 127, true, 11}, {69, 28, 127, true, 29}, {70, 35, 127, false, 0},
      {71, 42, 127, false, 0}, {72, 43, 127, false, 0}, {73, 49, 127, true, 50},
      {74, 54, 31, false, 0},  {75, 55, 127, false, 0},
  };
  for (const Pair& p : Pairs) {
    int16_t* derived = d.Trend(p.Derived);
    // The older packing kept these values in a word of their own. For trend 68 that is word 11,
    // which is moved and cleared, while word 10 keeps all its bits.
    if (p.OldPackingCopies && !newPacking) {
      int16_t* old = d.Trend(p.OldWord);
      for (int s = 0; s <= last; ++s) {
        derived[s] = old[s];
        old[s] = 0;
      }
      continue;
    }
    int16_t* word = d.Trend(p.Word);
    for (int s = 0; s <= last; ++s) {
      // The high byte has to be taken before the mask removes it. With mask 127, 1283 (5 * 256 +
      // 3) splits into 5 and 3; low-byte bits outside the mask are dropped.
      derived[s] = HighByte(word[s]);
      word[s] = static_cast<int16_t>(word[s] & p.Mask);
    }
  }
}

// EventList and the event trend from the events file; false when its tag is wrong (the
// segment then has no events). A count beyond the records the file holds is cut to them.
bool LoadEvents(ViewerState& state, const std::optional<QByteArray>& eventsBytes, int last,
                const LoadProgress& progress) {
  // Done before the early returns, so that a segment without events keeps no marks from the one
  // loaded earlier and EventList still has its entry 0.
  std::fill_n(state.TrendData.Trend(TrendEvent), last + 1, int16_t{0});
  state.EventList.assign(1, EventEntry{});
  if (!eventsBytes) return true;
  const EventsFileView events(*eventsBytes);
  if (!events.HasTag()) return false;
  const EventRecord first = *events.Record(1);
  // The first record holds the count and is not an event itself, hence the - 1: a count of 40 in a
  // file of 31 whole records gives 30 events.
  const int64_t n = std::min<int64_t>(first.Number, events.WholeRecords() - 1);
  if (n <= 0) return true;
  state.EventList.resize(static_cast<size_t>(n) + 1);
  state.EventList[0] = {static_cast<int16_t>(n), first.Text};
  for (int k = 1; k <= n; ++k) {
    const EventRecord r = *events.Record(k + 1);
    state.EventList[k] = {r.Number, r.Text};
    // Number is the event's sample. The mark is the index into EventList, so 0 means no event. An
    // event outside the segment stays in the list without a mark, and of two events on one sample
    // the later one keeps the mark.
    if (r.Number >= 0 && r.Number <= last)
      state.TrendData(TrendEvent, r.Number) = static_cast<int16_t>(k);
    if (k % EventProgressEvery == 0 && progress.Loaded) progress.Loaded(k);
  }
  return true;
}

// Widens the ranges already in DataMax and DataMin, so SeedTrendRanges must run first. It goes
// through all trends one block of samples at a time, which lets progress be reported between
// blocks.
void ScanRanges(ViewerState& state, const LoadProgress& progress) {
  const int last = state.LastSample;
  for (int from = 0; from <= last; from += ProgressEvery) {
    const int to = std::min(last, from + ProgressEvery - 1);
    for (int k = 0; k < TrendCount; ++k) {
      const int kind = TrendKinds(k);
      // These kinds keep their seeds as range.
      if (kind == KindRecordNumber || kind == KindFlags) continue;
      const int16_t* t = state.TrendData.Trend(k);
      int16_t mx = state.DataMax[k], mn = state.DataMin[k];
      for (int s = from; s <= to; ++s) {
        const int16_t v = t[s];
        // Negative values are missing samples and must not pull the minimum down.
        if (v < 0) continue;
        if (v > mx) mx = v;
        if (v < mn) mn = v;
      }
      state.DataMax[k] = mx;
      state.DataMin[k] = mn;
    }
    // A short last block is not reported: with last = 1199 the calls are for 499 and 999.
    if ((to + 1) % ProgressEvery == 0 && progress.Loaded) progress.Loaded(to);
  }
}
} // namespace

// The scan only raises the maximum and lowers the minimum from here, so a trend without a valid
// sample ends with its seeds.
void SeedTrendRanges(ViewerState& state) {
  for (int k = 0; k < TrendCount; ++k) {
    state.DataMax[k] = TrendCatalogue()[k].SeedMax;
    state.DataMin[k] = TrendCatalogue()[k].SeedMin;
  }
}

// One sample is one second. Start 23:59:50 and sample 15 give 65 seconds, which carry through
// minute 60 and hour 24 to "00:00:05".
QString SampleTimeText(const std::array<int16_t, 6>& start, int sample) {
  int h = sample / 3600;
  int m = (sample - 3600 * h) / 60;
  int s = sample - 3600 * h - 60 * m;
  s += start[5];
  if (s >= 60) {
    s -= 60;
    m += 1;
  }
  m += start[4];
  if (m >= 60) {
    m -= 60;
    h += 1;
  }
  h += start[3];
  // One subtraction is enough because a 16-bit sample index adds at most 9 hours to the start.
  if (h > 23) h -= 24;
  return TwoDigits(h) + ':' + TwoDigits(m) + ':' + TwoDigits(s);
}

// The length of the name selects the rule: 9 characters must be Trend.trd, and 10 are either
// Events.trd or Trend, one character and .trd.
NamePairing PairTrendNames(const QString& name, const std::function<bool(const QString&)>& exists) {
  NamePairing p;
  if (name.size() == 9) {
    if (name != QLatin1String("Trend.trd")) {
      p.Error = 1;
      return p;
    }
    p.TrendFile = name;
    // Events.trd is returned without a check that it exists; the loader accepts a segment with no
    // events file.
    p.EventsFile = exists(QStringLiteral("Events.evt")) ? QStringLiteral("Events.evt")
                                                        : QStringLiteral("Events.trd");
  } else if (name.size() == 10 && name == QLatin1String("Events.trd")) {
    if (!exists(QStringLiteral("Trend.trd"))) {
      p.Error = 4;
      return p;
    }
    p.TrendFile = QStringLiteral("Trend.trd");
    p.EventsFile = name;
  } else if (name.size() == 10) {
    if (!name.startsWith(QLatin1String("Trend")) || !name.endsWith(QLatin1String(".trd"))) {
      p.Error = 5;
      return p;
    }
    // The sixth character links the two files: Trend3.trd needs Events3.evt.
    const QString events = QStringLiteral("Events") + name[5] + QStringLiteral(".evt");
    if (!exists(events)) {
      p.Error = 6;
      return p;
    }
    p.TrendFile = name;
    p.EventsFile = events;
  } else {
    p.Error = 7;
  }
  return p;
}

QString PairingErrorMessage(int error) {
  return QStringLiteral("Error ") + QString::number(error) +
         (error == 6 ? QStringLiteral(", Bad Events File Name, No changes")
                     : QStringLiteral(", Bad Trend File Name, No changes"));
}

SourceChoice ChooseSource(const QString& chosenPath) {
  const QFileInfo fi(chosenPath);
  SourceChoice c;
  c.Folder = fi.absolutePath();
  c.FolderName = QDir(c.Folder).dirName();
  const QDir dir(c.Folder);
  // Anything of that name but a folder is there; the load then refuses what it cannot read.
  c.Pairing = PairTrendNames(fi.fileName(), [&dir](const QString& n) {
    const QFileInfo f(dir.filePath(n));
    return f.exists() && !f.isDir();
  });
  return c;
}

// Reports one problem, the gravest first. An events error therefore hides missing records, which
// MissingRecordsMessage still tells.
QString LoadResult::Message() const {
  if (TrendError != 0)
    return QStringLiteral("Trend Load Failed: Error ") + QString::number(TrendError);
  if (EventsError) return QStringLiteral("Events Load Failed: Error 7");
  return MissingRecordsMessage();
}

QString LoadResult::MissingRecordsMessage() const {
  if (TrendError != 0 || RecordsLoaded >= RecordsCounted) return {};
  return QStringLiteral("Trend file holds %1 of %2 records").arg(RecordsLoaded).arg(RecordsCounted);
}

LoadResult LoadSegmentBytes(ViewerState& state, const QByteArray& trendBytes,
                            const std::optional<QByteArray>& eventsBytes,
                            const QString& sourceFolderName, const QString& trendFileName,
                            const QString& eventsFileName, const LoadProgress& progress) {
  LoadResult result;
  const TrendSegmentView trend(trendBytes);
  result.TrendError = trend.MagicError();
  const auto count = trend.Word(TrendFormat::WordRecordCount);
  // The count is empty when the bytes end before that word.
  if (result.TrendError == 0 && (!count || *count < MinimumRecords)) result.TrendError = 6;
  if (result.TrendError != 0) return result;
  const int headerLength =
      trend.Word(TrendFormat::WordHeaderLength).value_or(TrendFormat::WordsPerRecord);
  // A segment cut short (a full disk, a crash) shows the seconds it holds, no more.
  result.RecordsCounted = *count;
  // A header count of 5000 over 3200 whole records loads 3200.
  result.RecordsLoaded =
      static_cast<int>(std::min<int64_t>(*count, trend.WholeRecords(headerLength)));
  if (result.RecordsLoaded < MinimumRecords) {
    result.TrendError = 6;
    return result;
  }

  for (int i = 0; i < 6; ++i)
    state.SegmentStart[i] = trend.Word(TrendFormat::WordStart + i).value_or(0);
  // Decides in DeriveTrends where trends 68, 69 and 73 come from.
  state.NewPacking = trend.Word(TrendFormat::WordProgramVersion).value_or(0) > 1576 ? 1 : 0;
  state.LastSample = static_cast<int16_t>(result.RecordsLoaded - 1);
  const int last = state.LastSample;

  if (progress.Begin)
    progress.Begin(QStringLiteral("Loading") + sourceFolderName + '\\' + trendFileName, last);
  TrendWords words{};
  for (int s = 0; s <= last; ++s) {
    (void)trend.RecordWords(headerLength, s + 1, words.data()); // whole: s < RecordsLoaded
    for (int k = 0; k < TrendFormat::WordsPerRecord; ++k)
      state.TrendData(k, s) = words[k];
    if ((s + 1) % ProgressEvery == 0 && progress.Loaded) progress.Loaded(s);
  }
  // Needs every sample in place, and must come before ScanRanges so that the ranges are those of
  // the split values.
  DeriveTrends(state.TrendData, last, state.NewPacking == 1);

  if (progress.Begin)
    progress.Begin(QStringLiteral("Loading Events Data") + sourceFolderName + eventsFileName, last);
  // Sets the number shown back to 0 after the sample count.
  if (progress.Loaded) progress.Loaded(0);
  // A wrong tag does not refuse the segment; the load goes on without events.
  result.EventsError = !LoadEvents(state, eventsBytes, last, progress);

  state.StartMark = 0;
  state.StopMark = state.LastSample;
  state.CursorSample = state.LastSample;
  state.TrendFileName = trendFileName;
  state.EventsFileName = eventsFileName;
  state.SourceFolderName = sourceFolderName;

  SeedTrendRanges(state);
  if (progress.Begin)
    progress.Begin(QStringLiteral("Max-Min Testing") + sourceFolderName + '\\' + trendFileName,
                   last);
  ScanRanges(state, progress);
  state.SegmentLoaded = true;
  state.ApplyAfterLoad = true;
  return result;
}

LoadResult LoadTrendSegment(ViewerState& state, const QString& folder,
                            const QString& sourceFolderName, const QString& trendFileName,
                            const QString& eventsFileName, const LoadProgress& progress) {
  const QDir dir(folder);
  // The header says how much of the file a segment can use; nothing beyond is read.
  const QString trendPath = dir.filePath(trendFileName);
  // The first read takes one record's length, enough to look up the header length and the record
  // count.
  std::optional<QByteArray> trendBytes = ReadRegularFileStart(trendPath, TrendFormat::RecordBytes);
  if (trendBytes) {
    const TrendSegmentView head(*trendBytes);
    const int64_t h = head.Word(TrendFormat::WordHeaderLength).value_or(0);
    const int64_t n = head.Word(TrendFormat::WordRecordCount).value_or(0);
    // Header words plus the words of all counted records, at 2 bytes each. Negative header values
    // count as 0, and a need already covered by the first read causes no second one.
    const int64_t need =
        2 * (std::max<int64_t>(h, 0) + TrendFormat::WordsPerRecord * std::max<int64_t>(n, 0));
    if (need > trendBytes->size()) trendBytes = ReadRegularFileStart(trendPath, need);
  }
  // Also reached when the second read fails.
  if (!trendBytes) {
    LoadResult refused;
    refused.TrendError = 1;
    return refused;
  }
  // Stays nullopt only when no events file exists, which is no error; an unreadable one becomes an
  // empty array and sets EventsError. The read limit allows one record more than the data records,
  // for the one that holds the count.
  std::optional<QByteArray> eventsBytes;
  const QString eventsPath = dir.filePath(eventsFileName);
  // An events file that is there but cannot be read (a pipe, a folder) loads like one with a
  // wrong tag.
  if (QFileInfo::exists(eventsPath))
    eventsBytes = ReadRegularFileStart(eventsPath, int64_t{TrendFormat::EventRecordBytes} *
                                                       (TrendFormat::MaxDataRecords + 1))
                      .value_or(QByteArray());
  const LoadResult result = LoadSegmentBytes(state, *trendBytes, eventsBytes, sourceFolderName,
                                             trendFileName, eventsFileName, progress);
  // Set only on success, so a refused segment leaves the folder of the loaded one.
  if (result.TrendError == 0) state.SegmentFolder = dir.absolutePath();
  return result;
}
