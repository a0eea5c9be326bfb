#include "shared/TrendFileWriters.h"

#include <QFile>

namespace {
// Each record goes down to the disk as it is written.
bool WriteFlushed(RandomAccessFile& file, int64_t recordNumber, const QByteArray& bytes) {
  return file.IsOpen() && file.WriteRecord(recordNumber, bytes) && file.Flush();
}

// A new file (replacing one that exists) holding record 1; closed again when that fails.
bool CreateWithFirstRecord(RandomAccessFile& file, const QString& path, int recordBytes,
                           const QByteArray& first) {
  file.Close();
  if (!file.Open(path, RandomAccessFile::Mode::Create, recordBytes)) return false;
  if (WriteFlushed(file, 1, first)) return true;
  file.Close();
  return false;
}
} // namespace

bool TrendSegmentWriter::Create(const QString& path, const TrendHeader& header) {
  records_ = 0;
  return CreateWithFirstRecord(file_, path, TrendFormat::RecordBytes, EncodeTrendHeader(header));
}

bool TrendSegmentWriter::AppendRecord(const TrendRecord& record) {
  if (!WriteFlushed(file_, records_ + 2, EncodeTrendRecord(record))) return false;
  ++records_;
  return true;
}

bool TrendSegmentWriter::RewriteHeaderWords(int first, const int16_t* words, int count) {
  if (!file_.IsOpen() || first < 0 || count < 0 || first + count > TrendFormat::WordsPerRecord)
    return false;
  const QByteArray bytes = EncodeWords(words, count);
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

bool EventsFileWriter::AppendEvent(const EventRecord& record) {
  if (!WriteFlushed(file_, events_ + 2, EncodeEventRecord(record))) return false;
  ++events_;
  return true;
}

bool EventsFileWriter::RewriteFirstRecord(int16_t count) {
  return WriteFlushed(file_, 1, EncodeEventRecord(EventRecord::Tag(count)));
}

QByteArray TrendSegmentBytes(const TrendHeader& header, const std::vector<TrendRecord>& records) {
  QByteArray b = EncodeTrendHeader(header);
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
  return f.write(bytes) == bytes.size();
}
