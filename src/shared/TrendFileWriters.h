#pragma once
// Incremental writers of trend segment and events files, as the recorder needs them: each
// step is one write that is pushed to the disk at once, so a crash keeps every complete
// record written before it.
#include "platform/RandomAccessFile.h"
#include "shared/TrendFormat.h"

#include <QString>
#include <vector>

class TrendSegmentWriter {
public:
  // Creates the file (replacing one that exists) and writes the header as record 1.
  bool Create(const QString& path, const TrendHeader& header);
  // Writes the next data record (record 2, 3, ...).
  bool AppendRecord(const TrendRecord& record);
  // Rewrites header words first .. first + count - 1 in place (the closing count, the user
  // channel words).
  bool RewriteHeaderWords(int first, const int16_t* words, int count);
  bool RewriteHeader(const TrendHeader& header);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  int64_t RecordsWritten() const { return records_; }

private:
  RandomAccessFile file_;
  int64_t records_ = 0;
};

class EventsFileWriter {
public:
  // Creates the file (replacing one that exists) and writes record 1 with count and the tag.
  bool Create(const QString& path, int16_t count = 0);
  // Writes the next event record (record 2, 3, ...).
  bool AppendEvent(const EventRecord& record);
  // Rewrites record 1 with the final count.
  bool RewriteFirstRecord(int16_t count);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  int64_t EventsWritten() const { return events_; }

private:
  RandomAccessFile file_;
  int64_t events_ = 0;
};

// Fixture writers for tests and benchmarks: whole files in one go, exactly the bytes the
// incremental writers would leave.
QByteArray TrendSegmentBytes(const TrendHeader& header, const std::vector<TrendRecord>& records);
QByteArray EventsFileBytes(int16_t count, const std::vector<EventRecord>& events);
bool WriteFixtureFile(const QString& path, const QByteArray& bytes);
