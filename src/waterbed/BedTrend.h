#pragma once
// "TrendVRD.trd": 32-byte records of 16 little-endian words. Record 1 the header ("OZRA VRD T",
// the start, the program's version), records 2 to 4 the opening data and settings records,
// then for every second one data record and each settings record that changed. A new start
// never writes over an earlier run's file: that one is renamed to "TrendVRD" n ".trd" first.
#include "platform/RandomAccessFile.h"
#include "waterbed/BedRecords.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

class BedLink;

class BedTrend {
public:
  // Opens folder/TrendVRD.trd and writes records 1 to 4; false when it cannot be created.
  bool StartBedTrend(const QString& folder, const QDateTime& start, std::int16_t version,
                     const BedLink& link, BedRecords& records);
  // True when a file was open.
  bool CloseBedTrend();
  // One data record (and the pending settings records); false when no file is open.
  bool VRDOneSecProcess(BedRecords& records);

  static QByteArray HeaderRecord(const QDateTime& start, std::int16_t version);
  static QByteArray Record(const std::array<std::int16_t, 16>& words);

  bool BedTrendOpen = false;
  std::int32_t BedTrendCount = 0;
  QString Path;

private:
  RandomAccessFile file_;
  std::int64_t next_ = 5; // the record the next write goes to
};
