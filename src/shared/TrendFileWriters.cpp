#include "shared/TrendFileWriters.h"

#include <QFile>

bool TrendSegmentWriter::Create(const QString& path, const TrendHeader& header) {
  file_.Close();
  records_ = 0;
  if (!file_.Open(path, RandomAccessFile::Mode::Create, TrendFormat::RecordBytes)) return false;
  if (!file_.WriteRecord(1, EncodeTrendHeader(header)) || !file_.Flush()) {
    file_.Close();
    return false;
  }
  return true;
}

bool TrendSegmentWriter::AppendRecord(const TrendRecord& record) {
  if (!file_.IsOpen()) return false;
  if (!file_.WriteRecord(records_ + 2, EncodeTrendRecord(record)) || !file_.Flush()) return false;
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
  file_.Close();
  events_ = 0;
  if (!file_.Open(path, RandomAccessFile::Mode::Create, TrendFormat::EventRecordBytes))
    return false;
  if (!file_.WriteRecord(1, EncodeEventRecord(EventRecord::Tag(count))) || !file_.Flush()) {
    file_.Close();
    return false;
  }
  return true;
}

bool EventsFileWriter::AppendEvent(const EventRecord& record) {
  if (!file_.IsOpen()) return false;
  if (!file_.WriteRecord(events_ + 2, EncodeEventRecord(record)) || !file_.Flush()) return false;
  ++events_;
  return true;
}

bool EventsFileWriter::RewriteFirstRecord(int16_t count) {
  if (!file_.IsOpen()) return false;
  return file_.WriteRecord(1, EncodeEventRecord(EventRecord::Tag(count))) && file_.Flush();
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
