#pragma once
// Trend segment and events files: the one layout the recorder writes and the viewer reads.
// Both are fixed-length little-endian records; texts keep their exact bytes.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace TrendFormat {
inline constexpr int WordsPerRecord = 64;
inline constexpr int RecordBytes = 128;
inline constexpr int MaxDataRecords = 32767;

// Header word positions.
inline constexpr int WordMagic = 0; // 0..4
inline constexpr int WordStart = 5; // 5..10: year % 100, month, day, hour, minute, second
inline constexpr int WordRecordCount = 11;
inline constexpr int WordHeaderLength = 12;
inline constexpr int WordUserChannelsFirst = 13; // 13..35
inline constexpr int WordUserChannelsLast = 35;
inline constexpr int WordIbpCalFactor = 36;
inline constexpr int WordProgramVersion = 37;

// "OZRA Trend", two characters a word, the first in the low byte.
inline constexpr std::array<int16_t, 5> MagicWords = {
    'O' | ('Z' << 8), 'R' | ('A' << 8), ' ' | ('T' << 8), 'r' | ('e' << 8), 'n' | ('d' << 8)};

inline constexpr int EventRecordBytes = 66;
inline constexpr int EventTextBytes = 64;
inline constexpr char EventsTag[] = "KOV Events";
} // namespace TrendFormat

using TrendWords = std::array<int16_t, TrendFormat::WordsPerRecord>;

struct TrendHeader {
  TrendWords Words{};

  // The header written when a segment opens: magic, start, count 0, length 64, the IBP
  // factor word and the writer's version; words 13..35 come from carried (the previous
  // segment's closing values, zeros in a run's first segment).
  static TrendHeader Opening(const std::array<int16_t, 6>& start, int16_t ibpCalFactor,
                             int16_t programVersion, const TrendHeader* carried = nullptr);

  std::array<int16_t, 6> Start() const;
  int16_t RecordCount() const { return Words[TrendFormat::WordRecordCount]; }
  int16_t HeaderLength() const { return Words[TrendFormat::WordHeaderLength]; }
  int16_t ProgramVersion() const { return Words[TrendFormat::WordProgramVersion]; }
};

struct TrendRecord {
  TrendWords Words{};
};

struct EventRecord {
  int16_t Number = 0;
  QByteArray Text; // written blank-padded to 64 bytes, a longer text cut

  // Record 1 of an events file.
  static EventRecord Tag(int16_t count);
};

// "KOV Events" and 54 blanks: the text of record 1 as it stands in the file.
QByteArray EventsTagText();
// The 64 bytes a text takes in a record: cut, or padded with blanks.
QByteArray PadEventText(const QByteArray& text);

QByteArray EncodeWords(const int16_t* words, int count);
QByteArray EncodeTrendHeader(const TrendHeader& header);
QByteArray EncodeTrendRecord(const TrendRecord& record);
QByteArray EncodeEventRecord(const EventRecord& record);

// A trend segment's bytes read as consecutive words. Anything beyond the end of the bytes
// reads as missing; nothing outside them is touched.
class TrendSegmentView {
public:
  TrendSegmentView() = default;
  explicit TrendSegmentView(QByteArray bytes) : bytes_(std::move(bytes)) {}

  int64_t ByteCount() const { return bytes_.size(); }
  int64_t WordCount() const { return bytes_.size() / 2; }
  std::optional<int16_t> Word(int64_t index) const;

  // 0 when words 0..4 hold the magic, else 1..5 for the first that differs or is missing.
  int MagicError() const;

  // Data record r (from 1) is the 64 words from word headerLength + 64 (r - 1). It is
  // there only when all 64 words lie inside the bytes; a cut record is missing as a whole.
  bool RecordWords(int64_t headerLength, int64_t r, int16_t* out) const;
  std::optional<TrendRecord> Record(int64_t headerLength, int64_t r) const;
  // The number of whole data records the bytes hold after a header of headerLength words.
  int64_t WholeRecords(int64_t headerLength) const;

private:
  QByteArray bytes_;
};

// An events file's bytes as 66-byte records; a cut last record is missing.
class EventsFileView {
public:
  EventsFileView() = default;
  explicit EventsFileView(QByteArray bytes) : bytes_(std::move(bytes)) {}

  int64_t WholeRecords() const { return bytes_.size() / TrendFormat::EventRecordBytes; }
  // Record n, from 1.
  std::optional<EventRecord> Record(int64_t n) const;
  // Record 1 is there and its text is exactly the tag.
  bool HasTag() const;

private:
  QByteArray bytes_;
};
