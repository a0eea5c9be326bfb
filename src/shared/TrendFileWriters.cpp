/*
 * Writes trend segment and events files record by record, flushing after each write so that a true
 * result means both the write and the flush succeeded. File record 1 is the header or the tag, so
 * data record n sits at file record n + 1, and both writers share the helpers that keep to this.
 * Their counters move only after a successful write and give the next append its place. A file is
 * first created, with or without record 1, then filled, and record 1 can be rewritten in place at
 * any time while it is open.
 */
#include "shared/TrendFileWriters.h"

#include <QFile>
#include <algorithm>

namespace {
// Each record goes down to the disk as it is written.
bool WriteFlushed(RandomAccessFile& file, int64_t recordNumber, const QByteArray& bytes) {
  // The && chain stops at the first failure, so nothing is written to a closed file and nothing is
  // flushed after a failed write.
  return file.IsOpen() && file.WriteRecord(recordNumber, bytes) && file.Flush();
}

// A new file (replacing one that exists) holding record 1; closed again when that fails.
bool CreateWithFirstRecord(RandomAccessFile& file, const QString& path, int recordBytes,
                           const QByteArray& first) {
  // The writer may still hold an earlier file; it is closed before the same object opens the new
  // one.
  file.Close();
  if (!file.Open(path, RandomAccessFile::Mode::Create, recordBytes)) return false;
  if (WriteFlushed(file, 1, first)) return true;
  // Closing here makes IsOpen() false after a failed Create, unlike CreateEmptyFile, which leaves
  // the file open with no record in it.
  file.Close();
  return false;
}

bool CreateEmptyFile(RandomAccessFile& file, const QString& path, int recordBytes) {
  file.Close();
  return file.Open(path, RandomAccessFile::Mode::Create, recordBytes);
}

// Records at their own places from file record firstRecord on, in one write, then synced.
bool WriteFlushedAt(RandomAccessFile& file, int64_t firstRecord, const QByteArray& bytes) {
  // File records count from 1, so a smaller number is refused before RecordOffset turns it into a
  // byte position.
  return file.IsOpen() && firstRecord >= 1 &&
         file.WriteBytes(file.RecordOffset(firstRecord), bytes) && file.Flush();
}
} // namespace

bool TrendSegmentWriter::Create(const QString& path, const TrendHeader& header) {
  // The count restarts before the file is opened, so it is 0 even when creation fails.
  records_ = 0;
  return CreateWithFirstRecord(file_, path, TrendFormat::RecordBytes, EncodeTrendHeader(header));
}

bool TrendSegmentWriter::CreateEmpty(const QString& path) {
  // Record 1 is still absent after this, yet AppendRecord starts at file record 2; RewriteHeader
  // can fill the place left for the header later.
  records_ = 0;
  return CreateEmptyFile(file_, path, TrendFormat::RecordBytes);
}

bool TrendSegmentWriter::WriteRecords(int64_t first, const TrendRecord* records, int64_t count) {
  // An empty batch is a failure, not a successful write of nothing.
  if (first < 1 || count < 1) return false;
  QByteArray bytes;
  if (count == 1) {
    bytes = EncodeTrendRecord(*records);
  } else {
    bytes.reserve(static_cast<qsizetype>(count * TrendFormat::RecordBytes));
    for (int64_t i = 0; i < count; ++i)
      bytes.append(EncodeTrendRecord(records[i]));
  }
  // Data record first is file record first + 1: first = 4 with count = 3 fills file records 5 to
  // 7.
  if (!WriteFlushedAt(file_, first + 1, bytes)) return false;
  // Holds the highest data record written, so rewriting earlier ones does not lower it: with 10
  // written, records 4 to 6 leave it at 10, while with 3 written it becomes 6.
  records_ = std::max(records_, first + count - 1);
  return true;
}

bool TrendSegmentWriter::AppendRecord(const TrendRecord& record) {
  // One place is for the header and one for counting from 1: with records_ = 0 the first data
  // record goes to file record 2. A failure leaves records_ as it was, so the next append goes to
  // the same place.
  if (!WriteFlushed(file_, records_ + 2, EncodeTrendRecord(record))) return false;
  ++records_;
  return true;
}

bool TrendSegmentWriter::RewriteHeaderWords(int first, const int16_t* words, int count) {
  if (!file_.IsOpen() || first < 0 || count < 0 || first + count > TrendFormat::WordsPerRecord)
    return false;
  const QByteArray bytes = EncodeWords(words, count);
  // Words are two bytes wide and the header starts at byte 0, so word 11, the record count, is
  // rewritten at byte 22 and its neighbours stay untouched.
  return file_.WriteBytes(int64_t{2} * first, bytes) && file_.Flush();
}

bool TrendSegmentWriter::RewriteHeader(const TrendHeader& header) {
  return RewriteHeaderWords(0, header.Words.data(), TrendFormat::WordsPerRecord);
}

bool EventsFileWriter::Create(const QString& path, int16_t count) {
  events_ = 0;
  return CreateWithFirstRecord(file_, path, TrendFormat::EventRecordBytes,
                               EncodeEventRecord(EventRecord::Tag(count)));
}

bool EventsFileWriter::CreateEmpty(const QString& path) {
  events_ = 0;
  return CreateEmptyFile(file_, path, TrendFormat::EventRecordBytes);
}

bool EventsFileWriter::WriteEvents(int64_t first, const EventRecord* events, int64_t count) {
  if (first < 1 || count < 1) return false;
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(count * TrendFormat::EventRecordBytes));
  for (int64_t i = 0; i < count; ++i)
    bytes.append(EncodeEventRecord(events[i]));
  // As with trend records, event first goes to file record first + 1, behind the tag record.
  if (!WriteFlushedAt(file_, first + 1, bytes)) return false;
  events_ = std::max(events_, first + count - 1);
  return true;
}

bool EventsFileWriter::AppendEvent(const EventRecord& record) {
  if (!WriteFlushed(file_, events_ + 2, EncodeEventRecord(record))) return false;
  ++events_;
  return true;
}

bool EventsFileWriter::RewriteFirstRecord(int16_t count) {
  // Encodes the whole record again, so the tag text is written along with the new count; events_
  // is neither used nor changed.
  return WriteFlushed(file_, 1, EncodeEventRecord(EventRecord::Tag(count)));
}

QByteArray TrendSegmentBytes(const TrendHeader& header, const std::vector<TrendRecord>& records) {
  QByteArray b = EncodeTrendHeader(header);
  // Room for the header and all records, 128 bytes each, so the appends need not reallocate.
  b.reserve(static_cast<qsizetype>(TrendFormat::RecordBytes * (records.size() + 1)));
  for (const TrendRecord& r : records)
    b.append(EncodeTrendRecord(r));
  return b;
}

QByteArray EventsFileBytes(int16_t count, const std::vector<EventRecord>& events) {
  QByteArray b = EncodeEventRecord(EventRecord::Tag(count));
  for (const EventRecord& e : events)
    b.append(EncodeEventRecord(e));
  return b;
}

bool WriteFixtureFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A short write counts as failure; the file is closed when f goes out of scope.
  return f.write(bytes) == bytes.size();
}
