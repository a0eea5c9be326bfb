/*
 * Writes the marked range of the loaded segment to a delimited text file. Write opens the file,
 * resolves the columns, puts the chosen header lines into the buffer and then runs one of two
 * loops: one line per second, or one summary line per interval. Both loops append to OutputRun's
 * buffer and call AfterLine after each line, which reports progress, lets the window work, notices
 * a cancel and empties a full buffer into the file. Headings, units and data build their columns
 * separately and must agree on order and field count. An unfinished regular file is removed.
 */
#include "viewer/OutputWriter.h"

#include "base/CodePage.h"
#include "base/Format.h"
#include "viewer/FileNames.h"
#include "viewer/SegmentLoader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr char Q = '"';
constexpr int ChecksSkipped = 50;
constexpr qsizetype FlushAt = 1 << 20;

struct Scaled {
  float Value;
  const char* Pattern; // nullptr: a plain integer
};

// The value rule of a kind, in single precision.
Scaled Scale(int kind, float v, bool celsius) {
  // Raw integers are turned into shown units. A raw temperature of 1800 gives 1800 / 180 = 10.0 in
  // Celsius and 1800 / 100 + 32 = 50.0 in Fahrenheit; a raw pressure of 360 gives 360 / 3 - 30 =
  // 90.0.
  switch (kind) {
  case KindHundredths:
    return {v / 100.0f, "#0.00"};
  case KindTenthsPercent:
    return {v / 10.0f, "##0.0"};
  case KindTemperature:
    return celsius ? Scaled{v / 180.0f, "#0.0"} : Scaled{v / 100.0f + 32.0f, "##0.0"};
  case KindPressure:
    return {v / 3.0f - 30.0f, "###0.0"};
  case KindChargerVolts:
    return {v * 0.02f, "#0.00"};
  case KindBatteryVolts:
    return {v * 0.004f + 5.0f, "0.000"};
  case KindChargerCurrent:
    return {v * 0.24952f, "##0.0"};
  case KindTime1800:
    return {v / 1.8f, "####0"};
  case KindMillilitres:
    return {v * 0.01f, "##0.00"};
  case KindTenthsMmHg:
    return {v * 0.1f, "###0.0"};
  // Kinds without a scale keep their value; the missing pattern lets single values print as
  // integers and means with one decimal.
  default:
    return {v, nullptr};
  }
}

QByteArray Picture(float v, const char* pattern) {
  return FormatPicture(static_cast<double>(v), pattern).toLatin1();
}

QByteArray MeanText(int kind, float mean, bool celsius) {
  const Scaled sc = Scale(kind, mean, celsius);
  return Picture(sc.Value, sc.Pattern != nullptr ? sc.Pattern : "####0.0");
}

QByteArray Quoted(const QByteArray& t) {
  return Q + t + Q;
}

QByteArray TrimTrailingBlanks(const QByteArray& t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == ' ')
    --n;
  return t.left(n);
}

// The output buffer: plain appends (a full segment is millions of small fields).
class TextBuffer {
public:
  void reserve(size_t n) { s_.reserve(n); }
  bool isEmpty() const { return s_.empty(); }
  qsizetype size() const { return static_cast<qsizetype>(s_.size()); }
  const char* constData() const { return s_.data(); }
  void clear() { s_.clear(); }
  TextBuffer& append(const char* p, qsizetype n) {
    s_.append(p, static_cast<size_t>(n));
    return *this;
  }
  TextBuffer& append(const QByteArray& b) { return append(b.constData(), b.size()); }
  TextBuffer& operator+=(const QByteArray& b) { return append(b); }
  QByteArray mid(qsizetype pos, qsizetype n) const { return QByteArray(s_.data() + pos, n); }

private:
  std::string s_;
};

// Per-second files write the same few values again and again: each kind's texts are made
// once per raw value and then copied.
class ValueTexts {
public:
  explicit ValueTexts(bool celsius) : celsius_(celsius) {}
  // A slot packs where the text starts in the pool (upper 24 bits) and its length plus one (low 8
  // bits), so 0 can mean not made yet, even for an empty text. With an empty pool, "12.34" gets 0
  // << 8 | 6 = 6, and the next text starts at 5. This holds while texts stay under 255 bytes and
  // the pool under 16 MiB.
  void Append(TextBuffer& line, int kind, int16_t v) {
    std::vector<uint32_t>& table = tables_[kind];
    if (table.empty()) table.assign(65536, 0);
    // The cast maps negative values into the upper half of the table, -2 to slot 65534.
    uint32_t& slot = table[static_cast<uint16_t>(v)];
    if (slot == 0) {
      const QByteArray t = OutputValueText(kind, v, celsius_);
      slot = static_cast<uint32_t>(pool_.size()) << 8 | static_cast<uint32_t>(t.size() + 1);
      pool_.append(t);
    }
    line.append(pool_.constData() + (slot >> 8), static_cast<qsizetype>((slot & 0xFF) - 1));
  }

private:
  bool celsius_;
  // One table per kind, 0 to 18. The kind is the index, so a new kind needs this size raised.
  std::array<std::vector<uint32_t>, 19> tables_;
  QByteArray pool_;
};

// Fields an interval line has for a trend: flags and events have no mean.
int IntervalFields(int kind) {
  // The units line and the bad-data fields both count with this, so it must match what
  // WriteIntervalLines writes for a kind.
  return kind == KindFlags || kind == KindEvent ? 2 : 3;
}

constexpr const char* HeaderOffTexts[4] = {"No Main Header", "No Description Header",
                                           "No Column Headings", "No Units Headings"};

// The four header lines: name and date, description, column names, column units.
std::array<QByteArray, 4> HeaderLines(const ViewerState& st, const QString& path,
                                      const std::vector<int>& columns, bool perSecond,
                                      int timeMode) {
  const ViewerSetup& su = st.Setup;
  const QByteArray& D = su.ColumnDelimiter;
  const int n = static_cast<int>(columns.size());
  std::array<QByteArray, 4> lines;
  {
    // The date puts element 1 first, then 2, then the last two digits of element 0: {1998, 3, 7}
    // reads 03/07/98.
    const QByteArray fields[] = {"Source File",
                                 TextToCp1252(st.SourceFolderName + '\\' + st.TrendFileName),
                                 "Date",
                                 (FormatPicture(st.SegmentStart[1], "00") + '/' +
                                  FormatPicture(st.SegmentStart[2], "00") + '/' +
                                  FormatPicture(st.SegmentStart[0] % 100, "00"))
                                     .toLatin1(),
                                 "Output",
                                 TextToCp1252(path),
                                 "Start",
                                 SampleTimeText(st, st.StartMark).toLatin1(),
                                 "Stop",
                                 SampleTimeText(st, st.StopMark).toLatin1()};
    QByteArray& line = lines[0];
    for (const QByteArray& f : fields)
      line += (line.isEmpty() ? QByteArray() : D) + Quoted(f);
  }
  lines[1] = Quoted(su.SetupDescription);
  {
    QByteArray& line = lines[2];
    if (timeMode != 0) line += Quoted("Time") + D;
    // The headings follow the field order of the data: ORed before ANDed, and Max, Mean, Min.
    for (int p = 1; p <= n; ++p) {
      const int k = columns[p - 1];
      const QByteArray name = TrendNames(k);
      const int kind = TrendKinds(k);
      if (perSecond)
        line += Quoted(name);
      else if (kind == KindFlags)
        line += Quoted("ORed " + name) + D + Quoted("ANDed " + name);
      else if (kind == KindEvent)
        line += Quoted("Max " + name) + D + Quoted("Min " + name);
      else
        line += Quoted("Max " + name) + D + Quoted("Mean " + name) + D + Quoted("Min " + name);
      if (p < n) line += D;
    }
  }
  {
    QByteArray& line = lines[3];
    if (timeMode == 1)
      line += Quoted("Seconds") + D;
    else if (timeMode == 2)
      line += Quoted("HH:MM:SS") + D;
    for (int p = 1; p <= n; ++p) {
      const int k = columns[p - 1];
      const int kind = TrendKinds(k);
      const QByteArray unit =
          Quoted(kind == KindTemperature ? TemperatureUnit(su.ShowCelsius) : TrendUnits(k));
      const int times = perSecond ? 1 : IntervalFields(kind);
      for (int i = 0; i < times; ++i)
        line += (i > 0 ? D : QByteArray()) + unit;
      if (p < n) line += D;
    }
  }
  return lines;
}

struct Accumulator {
  // Set until the interval yields a good sample; the other fields mean nothing before that.
  bool Empty = true;
  int32_t Largest = 0;
  int32_t Smallest = 0;
  double Sum = 0;
  float Count = 0;
};

// The trend columns of a line: the trends at positions 1..TrendsPerLine with their kinds,
// and whether the event texts follow them.
struct Columns {
  std::vector<int> Trends;
  std::vector<int> Kinds;
  bool Events = false;
};

Columns OutputColumns(const ViewerSetup& su) {
  Columns c;
  // Positions count from 1. Clamping keeps odd setup values within positions 1 to 75 and within
  // the catalogue; a trend placed twice gives two columns.
  const int n = std::clamp<int>(su.TrendsPerLine, 1, TrendCount - 1);
  for (int p = 1; p <= n; ++p) {
    const int k = std::clamp<int>(su.TrendAtPosition[p], 0, TrendCount - 1);
    c.Trends.push_back(k);
    c.Kinds.push_back(TrendKinds(k));
    c.Events = c.Events || k == TrendEvent;
  }
  return c;
}

QByteArray EventText(const ViewerState& st, int k) {
  // Number 0 and numbers outside the list give an empty text.
  if (k <= 0 || k >= static_cast<int>(st.EventList.size())) return {};
  return TrimTrailingBlanks(st.EventList[k].Text);
}

// One file being written: the buffer in front of it, the progress checks and the pauses
// for the window's events. The lines stop at "Cancel" or at the first write the file
// refuses, so a full disk costs no more formatting.
class OutputRun {
public:
  enum class Stop { None, Cancelled, WriteFailed };

  OutputRun(QFile& file, const OutputHooks& hooks, qsizetype lineEndSize, bool& progressDue,
            const bool& cancelRequested)
      : file_(file), hooks_(hooks), lineEndSize_(lineEndSize), progressDue_(progressDue),
        cancelRequested_(cancelRequested) {
    out_.reserve(FlushAt + 4096);
  }

  TextBuffer& Out() { return out_; }
  Stop Stopped() const { return stop_; }

  // After every data line (lineStart: where it begins in the buffer): a check after every
  // line until one finds ProgressDue, then 49 lines without; interval lines also let the
  // window's events run after every line. False when the lines must stop.
  bool AfterLine(qsizetype lineStart, int sample, bool interval) {
    bool pumped = false;
    if (--countdownToCheck_ == 0) {
      countdownToCheck_ = 1;
      if (progressDue_) {
        progressDue_ = false;
        // The line is copied out without its line end here, before Flush can clear the buffer that
        // lineStart points into.
        if (hooks_.ShowProgress)
          hooks_.ShowProgress(out_.mid(lineStart, out_.size() - lineStart - lineEndSize_), sample);
        countdownToCheck_ = ChecksSkipped;
      }
      if (hooks_.ProcessEvents) hooks_.ProcessEvents();
      pumped = true;
    }
    if (interval && !pumped && hooks_.ProcessEvents) hooks_.ProcessEvents();
    // Tested after the events have run, because the flag is a reference to the writer's own and
    // may change while they do.
    if (cancelRequested_) {
      stop_ = Stop::Cancelled;
      return false;
    }
    return out_.size() < FlushAt || Flush();
  }

  // Hands what the buffer holds to the file; false when the file refused it.
  bool Flush() {
    if (!out_.isEmpty() && file_.write(out_.constData(), out_.size()) != out_.size()) {
      stop_ = Stop::WriteFailed;
      return false;
    }
    out_.clear();
    return true;
  }

private:
  QFile& file_;
  const OutputHooks& hooks_;
  qsizetype lineEndSize_;
  bool& progressDue_;
  const bool& cancelRequested_;
  TextBuffer out_;
  int countdownToCheck_ = 1;
  Stop stop_ = Stop::None;
};

// One line per second of the marked range. False when the run stopped.
bool WritePerSecondLines(const ViewerState& st, const Columns& c, int timeMode, OutputRun& run) {
  const ViewerSetup& su = st.Setup;
  const QByteArray& D = su.ColumnDelimiter;
  const QByteArray& E = su.LineEnd;
  const QByteArray& B = su.BadDataText;
  const int n = static_cast<int>(c.Trends.size());
  ValueTexts texts(su.ShowCelsius);
  TextBuffer& out = run.Out();
  int lineNumber = 0;
  const int16_t* event = st.TrendData.Trend(TrendEvent);
  // Both marks belong to the range. With the start past the stop no data line is written and the
  // run counts as finished.
  for (int s = st.StartMark; s <= st.StopMark; ++s) {
    // Built straight into the output buffer: a full segment is millions of fields.
    const qsizetype lineStart = out.size();
    ++lineNumber;
    if (timeMode == 1)
      out.append(QByteArray::number(lineNumber)).append(D);
    else if (timeMode == 2)
      out.append(SampleTimeText(st, s).toLatin1()).append(D);
    for (int p = 0; p < n; ++p) {
      const int16_t v = st.TrendData(c.Trends[p], s);
      // -1 marks a bad sample in any kind, so it is tested before scaling could turn it into a
      // plausible number.
      if (v == -1)
        out.append(B);
      else
        texts.Append(out, c.Kinds[p], v);
      if (p < n - 1 || c.Events) out.append(D);
    }
    if (c.Events) out.append(Quoted(EventText(st, event[s])));
    out.append(E);
    if (!run.AfterLine(lineStart, s, false)) return false;
  }
  return true;
}

// One line per SecondsPerLine seconds with each trend's largest, mean and smallest value
// (flags ORed and ANDed, events highest and first). False when the run stopped.
bool WriteIntervalLines(const ViewerState& st, const Columns& c, int timeMode, OutputRun& run) {
  const ViewerSetup& su = st.Setup;
  const bool celsius = su.ShowCelsius;
  const QByteArray& D = su.ColumnDelimiter;
  const QByteArray& E = su.LineEnd;
  const QByteArray& B = su.BadDataText;
  const int n = static_cast<int>(c.Trends.size());
  // Only the trends a line writes are summed, each once; the time trend has no summary.
  std::vector<int> summed(c.Trends);
  std::sort(summed.begin(), summed.end());
  summed.erase(std::unique(summed.begin(), summed.end()), summed.end());
  // With the time trend removed its accumulator stays empty, so a column showing it gets the
  // bad-data text.
  std::erase(summed, TrendTime);
  std::array<Accumulator, TrendCount> acc{};
  int countdown = su.SecondsPerLine;
  int t = 0;
  QByteArray line;
  for (int s = st.StartMark; s <= st.StopMark; ++s) {
    ++t;
    for (const int k : summed) {
      const int v = st.TrendData(k, s);
      // Bad samples are left out of the count too: 10, -1, 20 has a mean of 15.
      if (v == -1) continue;
      Accumulator& a = acc[k];
      const int kind = TrendKinds(k);
      if (a.Empty) {
        a = {false, v, v, static_cast<double>(v), 1.0f};
      } else if (kind == KindFlags) {
        // Flags 5 and 6 give 7 ORed, the bits seen at least once, and 4 ANDed, the bits set
        // throughout.
        a.Largest |= v;
        a.Smallest &= v;
      } else if (kind == KindEvent) {
        // Smallest holds the first non-zero event rather than the minimum: 0, 3, 2, 5 leaves
        // Largest 5 and Smallest 3.
        if (v > a.Largest) {
          a.Largest = v;
          if (a.Smallest == 0) a.Smallest = a.Largest;
        }
      } else {
        a.Sum += v;
        a.Count += 1.0f;
        a.Largest = std::max(a.Largest, v);
        a.Smallest = std::min(a.Smallest, v);
      }
    }
    // The last sample closes a shorter interval: 25 samples at 10 seconds per line give lines
    // after 10, 20 and 25. The countdown stands first in the test so that it runs for each sample.
    if (--countdown != 0 && s != st.StopMark) continue;
    line.clear();
    if (timeMode == 1)
      line += QByteArray::number(t) + D;
    else if (timeMode == 2)
      line += SampleTimeText(st, s).toLatin1() + D;
    // Each field adds a delimiter behind it; the last one is either followed by the event texts or
    // chopped below.
    for (int p = 0; p < n; ++p) {
      const int kind = c.Kinds[p];
      const Accumulator& a = acc[c.Trends[p]];
      if (a.Empty) {
        for (int i = 0, times = IntervalFields(kind); i < times; ++i)
          line += B + D;
      } else if (kind == KindFlags) {
        line += FlagText(a.Largest & 127) + D + FlagText(a.Smallest & 127) + D;
      } else if (kind == KindEvent) {
        line += QByteArray::number(a.Largest) + D + QByteArray::number(a.Smallest) + D;
      } else {
        // Summed in double, then narrowed because the scaling works in single precision. Count is
        // at least 1 here, as Empty is false.
        const auto mean = static_cast<float>(a.Sum / static_cast<double>(a.Count));
        line += OutputValueText(kind, a.Largest, celsius) + D + MeanText(kind, mean, celsius) + D +
                OutputValueText(kind, a.Smallest, celsius) + D;
      }
    }
    if (c.Events) {
      const Accumulator& ev = acc[TrendEvent];
      // The first event's text comes first; the highest one's is added only if it is a different
      // event, so a single event is not named twice.
      const int smallest = ev.Empty ? 0 : ev.Smallest;
      const int largest = ev.Empty ? 0 : ev.Largest;
      line += Quoted(EventText(st, smallest)) + D +
              Quoted(largest > 0 && largest != smallest ? EventText(st, largest) : QByteArray());
    } else {
      line.chop(D.size());
    }
    line += E;
    TextBuffer& out = run.Out();
    const qsizetype lineStart = out.size();
    out += line;
    acc.fill(Accumulator{});
    countdown = su.SecondsPerLine;
    if (!run.AfterLine(lineStart, s, true)) return false;
  }
  return true;
}
} // namespace

QByteArray OutputValueText(int kind, int v, bool celsius) {
  if (kind == KindFlags) return FlagText(v & 127);
  const Scaled sc = Scale(kind, static_cast<float>(v), celsius);
  if (sc.Pattern == nullptr) return QByteArray::number(v);
  return Picture(sc.Value, sc.Pattern);
}

OutputWriter::Result OutputWriter::Write(const QString& path, const OutputHooks& hooks) {
  // A cancel left from an earlier run must not stop this one.
  cancelRequested_ = false;
  QFile file(InDataDir(state_.DataDir, path));
  // An existing file is emptied as soon as it opens. If opening fails, phase_ keeps its earlier
  // value.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Result::CreateFailed;
  phase_ = State::Writing;
  // Due from the start, so the first data line is shown.
  progressDue_ = true;

  const ViewerSetup& su = state_.Setup;
  const Columns columns = OutputColumns(su);
  const int timeMode = su.TimeColumnMode >= 0 && su.TimeColumnMode <= 2 ? su.TimeColumnMode : 0;
  // Zero and negative settings also mean one line per second, so the interval countdown starts at
  // 2 or more.
  const bool perSecond = su.SecondsPerLine <= 1;
  OutputRun run(file, hooks, su.LineEnd.size(), progressDue_, cancelRequested_);

  // The header names the output path as the caller gave it, not the resolved one.
  const std::array<QByteArray, 4> headers =
      HeaderLines(state_, path, columns.Trends, perSecond, timeMode);
  for (int i = 0; i < 4; ++i) {
    const bool on = su.HeaderLineFlags[i];
    if (on) run.Out() += headers[i] + su.LineEnd;
    if (hooks.ShowHeader)
      hooks.ShowHeader(i, on ? Cp1252ToText(headers[i]) : QString::fromLatin1(HeaderOffTexts[i]));
  }

  const bool finished = perSecond ? WritePerSecondLines(state_, columns, timeMode, run)
                                  : WriteIntervalLines(state_, columns, timeMode, run);
  // QFile buffers on its own, so a full disk may show only in file.flush(); Done is reported after
  // that has succeeded.
  if (finished && run.Flush() && file.flush()) {
    file.close();
    phase_ = State::Done;
    return Result::Done;
  }
  file.close();
  // The partial file goes; a device named as the output is not ours to remove.
  if (QFileInfo(file.fileName()).isFile()) file.remove();
  phase_ = State::Idle;
  // A failure of file.flush() leaves Stopped() at None and so ends as WriteFailed too.
  return run.Stopped() == OutputRun::Stop::Cancelled ? Result::Cancelled : Result::WriteFailed;
}
