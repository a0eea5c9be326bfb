#pragma once
// The files of the trend recording: the open segment's records and events, and those of
// closed segments not yet wholly on disk, held in memory and written in order, each to its own
// place: data record n of a segment is file record n + 1 and event n is file record n + 1,
// whatever failed before them, and the header and the events tag count what is on disk. A write
// that fails keeps what it was writing; the recorder tries again once a second. Once a second
// the open files' names are checked too: a file whose name is gone (it or its session folder
// was removed) is made again, its folder with it, and written anew from what is held.
//
// The operator is told on the message line, never in a box (it would stop the receive loop):
// message 27 ("Trend Write Failed - Disk Full? ", with what waits) stays raised while anything
// waits; when all is written it is cleared and the message label says once how many seconds
// were written late.
#include "shared/TrendFileWriters.h"
#include "shared/TrendFormat.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class FileBackend;
class StatusMessages;
class Timer;

class TrendFiles {
public:
  // At most one whole segment of trend records waits; past that the oldest waiting are
  // dropped, and the seconds they held are written as missing (their number, every item
  // without a value), so the later records keep their places.
  static constexpr std::int64_t MaxWaitingRecords = TrendFormat::MaxDataRecords;
  // At most this many records or events go into one write, so that a long queue is written
  // over a few seconds instead of holding the receive loop at once.
  static constexpr std::int64_t BatchRecords = 4096;

  // timerMsg: the message timer, held back around a message that must stand 2 seconds.
  TrendFiles(FileBackend& files, StatusMessages& messages, Timer& timerMsg);
  ~TrendFiles();
  TrendFiles(const TrendFiles&) = delete;
  TrendFiles& operator=(const TrendFiles&) = delete;

  struct Created {
    bool Trend = false;  // the trend file was made (its header may still wait)
    bool Events = false; // the events file was made
  };
  // Opens segment number's files, both made anew: the opening header as record 1, the events
  // tag with count 0. A file that could not be made takes what comes all the same and is
  // made again once a second.
  Created Open(int number, const QString& trendPath, const QString& eventsPath,
               const TrendHeader& opening);
  bool SegmentOpen() const { return open_ != nullptr; }
  // The open segment's trend file is open.
  bool TrendFileOpen() const;

  // The next record of the open segment, then the once-a-second step. Nothing without an
  // open segment.
  void AddRecord(const TrendRecord& record);
  // The next event of the open segment, written at once when it can be. False without an
  // open segment.
  bool AddEvent(const EventRecord& event);
  // The open segment ends: its header is written whole (closing, its record count as on
  // disk), its tag with the final count. A segment with anything waiting stays held, its
  // files open, until all of it is written.
  void CloseOpen(const TrendHeader& closing);
  // The open segment's files closed as they stand and what is held of it forgotten (the
  // restart removes the files).
  void DiscardOpen();

  // Once a second: the names of the open files checked, then every waiting write tried,
  // oldest segment first, and the operator told what changed.
  void Second();
  // Every waiting write tried once more ("Save Trend" at the exit).
  void Retry();

  // Trend records and events of every held segment not yet on disk.
  std::int64_t WaitingRecords() const;
  std::int64_t WaitingEvents() const;
  // Nothing at all waits: records, events, headers, counts, files to make.
  bool AllWritten() const;

private:
  struct Segment;

  void WriteAll();
  bool WriteSegment(Segment& s);
  bool WriteTrend(Segment& s);
  // n records from the first not on disk on: all of them missing seconds, or all held.
  bool WriteTrendRun(Segment& s, std::int64_t n, std::int64_t fresh);
  bool WriteEvents(Segment& s);
  void CheckNames(Segment& s);
  void DropOldest();
  // Message 27 raised or cleared as the files stand; announce: a recovery is said once.
  void Report(bool announce = true);
  void ShowNow(const QString& text);

  FileBackend& files_;
  StatusMessages& messages_;
  Timer& timerMsg_;
  std::vector<std::unique_ptr<Segment>> segments_; // oldest first; the open one last
  Segment* open_ = nullptr;
  bool failing_ = false;         // message 27 raised
  std::int64_t lateRecords_ = 0; // written after their own second, since message 27 rose
  std::int64_t lateEvents_ = 0;  // written after their first try
  std::int64_t droppedRecords_ = 0;
  QString remade_; // what the name check made again, to be said once
};
