/*
 * Turns headers, data records and events into their file bytes and reads them back. The encoders
 * all end in little-endian 16-bit words, with event text brought to a fixed 64 bytes so that every
 * record has the same length. The two views hold a file's bytes and check each position against
 * their size before reading, returning an empty result or false for what is not there.
 */
#include "shared/TrendFormat.h"

#include "platform/RandomAccessFile.h"

TrendHeader TrendHeader::Opening(const std::array<int16_t, 6>& start, int16_t ibpCalFactor,
                                 int16_t programVersion, const TrendHeader* carried) {
  TrendHeader h;
  // The copy comes first because the lines below overwrite all of it except words 13 to 35, which
  // is how the user channel words pass from one segment to the next.
  if (carried != nullptr) h = *carried;
  for (int i = 0; i < 5; ++i)
    h.Words[TrendFormat::WordMagic + i] = TrendFormat::MagicWords[i];
  for (int i = 0; i < 6; ++i)
    h.Words[TrendFormat::WordStart + i] = start[i];
  h.Words[TrendFormat::WordRecordCount] = 0;
  h.Words[TrendFormat::WordHeaderLength] = TrendFormat::WordsPerRecord;
  h.Words[TrendFormat::WordIbpCalFactor] = ibpCalFactor;
  h.Words[TrendFormat::WordProgramVersion] = programVersion;
  // Clears words 38 to 63, which could otherwise keep values from carried.
  for (int i = TrendFormat::WordProgramVersion + 1; i < TrendFormat::WordsPerRecord; ++i)
    h.Words[i] = 0;
  return h;
}

std::array<int16_t, 6> TrendHeader::Start() const {
  std::array<int16_t, 6> s{};
  for (int i = 0; i < 6; ++i)
    s[i] = Words[TrendFormat::WordStart + i];
  return s;
}

EventRecord EventRecord::Tag(int16_t count) {
  return {count, EventsTagText()};
}

QByteArray EventsTagText() {
  return PadEventText(TrendFormat::EventsTag);
}

QByteArray PadEventText(const QByteArray& text) {
  QByteArray t = text.left(TrendFormat::EventTextBytes);
  // After the cut the text has at most 64 bytes, so the padding length cannot be negative; "KOV
  // Events" has 10 bytes and gets 54 blanks.
  if (t.size() < TrendFormat::EventTextBytes)
    t.append(QByteArray(TrendFormat::EventTextBytes - t.size(), ' '));
  return t;
}

QByteArray EncodeWords(const int16_t* words, int count) {
  QByteArray b(count * 2, '\0');
  for (int i = 0; i < count; ++i)
    PutInt16LE(b.data() + 2 * i, words[i]);
  return b;
}

QByteArray EncodeTrendHeader(const TrendHeader& header) {
  return EncodeWords(header.Words.data(), TrendFormat::WordsPerRecord);
}

QByteArray EncodeTrendRecord(const TrendRecord& record) {
  return EncodeWords(record.Words.data(), TrendFormat::WordsPerRecord);
}

QByteArray EncodeEventRecord(const EventRecord& record) {
  // Two bytes of number and 64 of text make the 66 bytes of EventRecordBytes.
  QByteArray b(2, '\0');
  PutInt16LE(b.data(), record.Number);
  b.append(PadEventText(record.Text));
  return b;
}

std::optional<int16_t> TrendSegmentView::Word(int64_t index) const {
  // WordCount drops an odd last byte, so 257 bytes give words 0 to 127 and half a word is never
  // read.
  if (index < 0 || index >= WordCount()) return std::nullopt;
  return GetInt16LE(bytes_.constData() + 2 * index);
}

int TrendSegmentView::MagicError() const {
  for (int i = 0; i < 5; ++i) {
    const auto w = Word(TrendFormat::WordMagic + i);
    // A missing word counts as a mismatch, so empty bytes give 1.
    if (!w || *w != TrendFormat::MagicWords[i]) return i + 1;
  }
  return 0;
}

bool TrendSegmentView::RecordWords(int64_t headerLength, int64_t r, int16_t* out) const {
  if (r < 1) return false;
  const int64_t first = headerLength + TrendFormat::WordsPerRecord * (r - 1);
  // The header length may come from the file itself, so a negative start is refused too. With
  // length 64, record 2 starts at word 128 and needs 192 words; out is left untouched when it does
  // not fit.
  if (first < 0 || first + TrendFormat::WordsPerRecord > WordCount()) return false;
  const char* p = bytes_.constData() + 2 * first;
  for (int k = 0; k < TrendFormat::WordsPerRecord; ++k)
    out[k] = GetInt16LE(p + 2 * k);
  return true;
}

std::optional<TrendRecord> TrendSegmentView::Record(int64_t headerLength, int64_t r) const {
  TrendRecord rec;
  if (!RecordWords(headerLength, r, rec.Words.data())) return std::nullopt;
  return rec;
}

int64_t TrendSegmentView::WholeRecords(int64_t headerLength) const {
  if (headerLength < 0 || headerLength > WordCount()) return 0;
  // The division drops a cut last record: 200 words after a header of 64 leave 136, which is 2
  // records.
  return (WordCount() - headerLength) / TrendFormat::WordsPerRecord;
}

std::optional<EventRecord> EventsFileView::Record(int64_t n) const {
  if (n < 1 || n > WholeRecords()) return std::nullopt;
  const char* p = bytes_.constData() + (n - 1) * TrendFormat::EventRecordBytes;
  EventRecord r;
  r.Number = GetInt16LE(p);
  r.Text = QByteArray(p + 2, TrendFormat::EventTextBytes);
  return r;
}

bool EventsFileView::HasTag() const {
  const auto r = Record(1);
  // Compares all 64 bytes, so the blanks after the tag must match as well.
  return r && r->Text == EventsTagText();
}
