#pragma once
// Incremental writers of trend segment and events files, as the recorder needs them: each
// step is one write that is pushed to the disk at once, so a crash keeps every complete
// record written before it. The writes go through the file backend handed in (the system's
// by default).
#include "platform/RandomAccessFile.h"
#include "shared/TrendFormat.h"

#include <QString>
#include <vector>

class TrendSegmentWriter {
public:
  TrendSegmentWriter() = default;
  explicit TrendSegmentWriter(FileBackend& files) : file_(files) {}

  // Creates the file (replacing one that exists) and writes the header as record 1.
  bool Create(const QString& path, const TrendHeader& header);
  // Creates the file (replacing one that exists) empty, and keeps it open even when nothing
  // can be written to it yet.
  bool CreateEmpty(const QString& path);
  // Writes the next data record (record 2, 3, ...).
  bool AppendRecord(const TrendRecord& record);
  // Data records first .. first + count - 1 (the first data record is 1, file record 2) at
  // their own places, in one write pushed to the disk.
  bool WriteRecords(int64_t first, const TrendRecord* records, int64_t count);
  // Rewrites header words first .. first + count - 1 in place (the closing count, the user
  // channel words).
  bool RewriteHeaderWords(int first, const int16_t* words, int count);
  bool RewriteHeader(const TrendHeader& header);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  // 0 once the file (or its folder) was removed while open.
  int64_t LinkCount() const { return file_.LinkCount(); }
  int64_t RecordsWritten() const { return records_; }

private:
  RandomAccessFile file_;
  int64_t records_ = 0;
};

class EventsFileWriter {
public:
  EventsFileWriter() = default;
  explicit EventsFileWriter(FileBackend& files) : file_(files) {}

  // Creates the file (replacing one that exists) and writes record 1 with count and the tag.
  bool Create(const QString& path, int16_t count = 0);
  // Creates the file (replacing one that exists) empty, kept open.
  bool CreateEmpty(const QString& path);
  // Writes the next event record (record 2, 3, ...).
  bool AppendEvent(const EventRecord& record);
  // Events first .. first + count - 1 (the first event is 1, file record 2) at their own
  // places, in one write pushed to the disk.
  bool WriteEvents(int64_t first, const EventRecord* events, int64_t count);
  // Rewrites record 1 with the final count.
  bool RewriteFirstRecord(int16_t count);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  int64_t LinkCount() const { return file_.LinkCount(); }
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
