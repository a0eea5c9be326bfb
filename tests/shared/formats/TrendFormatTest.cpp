/*
 * Checks the trend segment and events file formats against bytes spelled out by hand: what the
 * writers leave on disk and what the views read back from memory. HandWrittenHeader and
 * HandWrittenRecord give the expected bytes, while Record builds the same record for the writer,
 * so they have to be changed together. The view tests then pass whole, shortened and oddly
 * described byte strings and expect an empty result or a zero count where a word or record does
 * not fit.
 */
#include "shared/TrendFormat.h"
#include "shared/TrendFileWriters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// Little-endian words typed out byte by byte, so the writer and the reader cannot agree on
// a wrong layout between themselves.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray b;
  // The list holds ints so that values such as 0xE8 can be written plainly; the cast keeps the low
  // 8 bits.
  for (int v : bytes)
    b.append(static_cast<char>(v));
  return b;
}

// The header a segment opened on 31 Dec 2024 at 23:59:30 by version 8.04 gets, with an IBP
// factor of 1.000, and after it was closed with 2 records.
QByteArray HandWrittenHeader(int count) {
  // The parts add up to 64 words, 128 bytes: 10 + 12 + 2 + 2 + 46 + 2 + 2 + 52. The count fills
  // just a low byte, so it must stay within 0 to 255.
  QByteArray h = QByteArray("OZRA Trend");                // words 0-4
  h += Bytes({24, 0, 12, 0, 31, 0, 23, 0, 59, 0, 30, 0}); // words 5-10
  h += Bytes({count, 0});                                 // word 11
  h += Bytes({64, 0});                                    // word 12
  h += QByteArray(2 * 23, '\0');                          // words 13-35
  h += Bytes({0xE8, 0x03});                               // word 36: 1000
  h += Bytes({0x04, 0x08});                               // word 37: 2052
  h += QByteArray(2 * 26, '\0');                          // words 38-63
  return h;
}

TrendRecord Record(int number) {
  TrendRecord r;
  r.Words.fill(-1);
  r.Words[0] = static_cast<int16_t>(number);
  r.Words[5] = 300;
  r.Words[9] = 0x0385; // a paired word: high byte 3, low byte 0x85
  return r;
}

// Spells out what Record builds: words left at -1 are FF FF, and 300 = 0x012C is stored low byte
// first as 2C 01.
QByteArray HandWrittenRecord(int number) {
  QByteArray r;
  for (int k = 0; k < 64; ++k) {
    if (k == 0)
      r += Bytes({number, 0});
    else if (k == 5)
      r += Bytes({0x2C, 0x01});
    else if (k == 9)
      r += Bytes({0x85, 0x03});
    else
      r += Bytes({0xFF, 0xFF});
  }
  return r;
}

const std::array<int16_t, 6> Start = {24, 12, 31, 23, 59, 30};
} // namespace

TEST(TrendSegmentWriter, LeavesTheLayoutTypedOutByHand) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Trend1.trd");
  TrendSegmentWriter w;
  ASSERT_TRUE(w.Create(path, TrendHeader::Opening(Start, 1000, 2052)));
  // Read while the writer is still open: the header has to be in the file as soon as Create
  // returns.
  EXPECT_EQ(ReadAll(path), HandWrittenHeader(0));

  ASSERT_TRUE(w.AppendRecord(Record(1)));
  ASSERT_TRUE(w.AppendRecord(Record(2)));
  const int16_t count = 2;
  // The count is patched in after the records, so the rewrite must hit word 11 and leave the bytes
  // behind the header alone.
  ASSERT_TRUE(w.RewriteHeaderWords(TrendFormat::WordRecordCount, &count, 1));
  w.Close();
  EXPECT_EQ(ReadAll(path), HandWrittenHeader(2) + HandWrittenRecord(1) + HandWrittenRecord(2));
  EXPECT_EQ(
      TrendSegmentBytes(TrendHeader::Opening(Start, 1000, 2052), {Record(1), Record(2)}).mid(128),
      HandWrittenRecord(1) + HandWrittenRecord(2));
}

TEST(TrendSegmentWriter, OpeningHeaderCarriesThePreviousClosingChannelWords) {
  TrendHeader closed = TrendHeader::Opening(Start, 2500, 2052);
  // Each channel word gets a value that tells its index, so a shift by one on the way into the
  // next header would show.
  for (int i = TrendFormat::WordUserChannelsFirst; i <= TrendFormat::WordUserChannelsLast; ++i)
    closed.Words[i] = static_cast<int16_t>(100 + i);
  closed.Words[TrendFormat::WordRecordCount] = 32767;
  const TrendHeader next = TrendHeader::Opening({24, 1, 1, 8, 0, 0}, 2500, 2052, &closed);
  EXPECT_EQ(next.RecordCount(), 0);
  EXPECT_EQ(next.Words[13], 113);
  EXPECT_EQ(next.Words[35], 135);
  EXPECT_EQ(next.Words[36], 2500);
  EXPECT_EQ(next.Start(), (std::array<int16_t, 6>{24, 1, 1, 8, 0, 0}));
  EXPECT_EQ(TrendHeader::Opening(Start, 1000, 2052).Words[13], 0);
}

TEST(EventsFileWriter, LeavesTheLayoutTypedOutByHand) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Events1.evt");
  const QByteArray tag = QByteArray("KOV Events") + QByteArray(54, ' ');
  EventsFileWriter w;
  ASSERT_TRUE(w.Create(path));
  EXPECT_EQ(ReadAll(path), Bytes({0, 0}) + tag);

  ASSERT_TRUE(w.AppendEvent({7, " 4 AutoEvent Count =  3"}));
  ASSERT_TRUE(w.AppendEvent({-2, QByteArray(70, 'x')}));
  ASSERT_TRUE(w.RewriteFirstRecord(5));
  w.Close();
  // The first text has 23 characters, so 41 spaces fill it up to 64, and the 70 characters of the
  // second are cut to 64. The number -2 is stored as FE FF.
  const QByteArray expected = Bytes({5, 0}) + tag + Bytes({7, 0}) + " 4 AutoEvent Count =  3" +
                              QByteArray(64 - 23, ' ') + Bytes({0xFE, 0xFF}) + QByteArray(64, 'x');
  EXPECT_EQ(ReadAll(path), expected);
  EXPECT_EQ(EventsFileBytes(5, {{7, " 4 AutoEvent Count =  3"}, {-2, QByteArray(70, 'x')}}),
            expected);
}

TEST(TrendFileWriters, ReportAFileThatCannotBeCreated) {
  TrendSegmentWriter t;
  EXPECT_FALSE(t.Create("/nonexistent-folder/Trend1.trd", TrendHeader::Opening(Start, 1000, 2052)));
  EXPECT_FALSE(t.AppendRecord(Record(1)));
  EventsFileWriter e;
  EXPECT_FALSE(e.Create("/nonexistent-folder/Events1.evt"));
  EXPECT_FALSE(e.AppendEvent({1, "1 x"}));
}

TEST(TrendSegmentView, ReadsTheHandWrittenBytes) {
  const TrendSegmentView v(HandWrittenHeader(2) + HandWrittenRecord(1) + HandWrittenRecord(2));
  EXPECT_EQ(v.MagicError(), 0);
  EXPECT_EQ(v.Word(TrendFormat::WordRecordCount), 2);
  EXPECT_EQ(v.Word(TrendFormat::WordIbpCalFactor), 1000);
  EXPECT_EQ(v.Word(TrendFormat::WordProgramVersion), 2052);
  EXPECT_EQ(v.WholeRecords(64), 2);
  // Records are numbered from 1 and the first argument is the header length in words, so 0 and 3
  // fall outside the two records.
  const auto r2 = v.Record(64, 2);
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->Words, Record(2).Words);
  EXPECT_FALSE(v.Record(64, 3));
  EXPECT_FALSE(v.Record(64, 0));
}

TEST(TrendSegmentView, EachMagicWordIsCheckedInTurn) {
  // The text holds no lower-case o, so the replaced byte differs each time. The result is the
  // number of the wrong word counted from 1: bytes 0 and 1 give 1, bytes 8 and 9 give 5.
  for (int i = 0; i < 10; ++i) {
    QByteArray b = HandWrittenHeader(10);
    b[i] = 'o';
    EXPECT_EQ(TrendSegmentView(b).MagicError(), i / 2 + 1) << "byte " << i;
  }
}

TEST(TrendSegmentView, ToleratesACutAtAnyByte) {
  const QByteArray whole = HandWrittenHeader(2) + HandWrittenRecord(1) + HandWrittenRecord(2);
  for (int cut = 0; cut <= whole.size(); ++cut) {
    const TrendSegmentView v(whole.left(cut));
    EXPECT_EQ(v.MagicError() == 0, cut >= 10) << cut;
    // Word 11 covers bytes 22 and 23, so it needs 24 bytes.
    EXPECT_EQ(v.Word(TrendFormat::WordRecordCount).has_value(), cut >= 24) << cut;
    // Without the special case a cut of 0 would expect (0 - 128) / 128 = -1. A cut of 300 gives
    // 172 / 128 = 1 whole record.
    EXPECT_EQ(v.WholeRecords(64), cut < 128 ? 0 : (cut - 128) / 128) << cut;
    EXPECT_EQ(v.Record(64, 1).has_value(), cut >= 256) << cut;
    EXPECT_EQ(v.Record(64, 2).has_value(), cut >= 384) << cut;
    EXPECT_FALSE(v.Word(-1));
  }
}

TEST(TrendSegmentView, OddHeaderLengthsStayInsideTheBytes) {
  const TrendSegmentView v(HandWrittenHeader(2) + HandWrittenRecord(1));
  EXPECT_FALSE(v.Record(-64, 1));
  EXPECT_FALSE(v.Record(-32768, 1));
  EXPECT_FALSE(v.Record(32767, 1));
  EXPECT_EQ(v.WholeRecords(-5), 0);
  EXPECT_EQ(v.WholeRecords(32767), 0);
  const auto shifted = v.Record(0, 1); // a header length of 0 reads the header as record 1
  ASSERT_TRUE(shifted);
  EXPECT_EQ(shifted->Words[0], 'O' | ('Z' << 8));
}

TEST(EventsFileView, ReadsTagAndRecordsAndToleratesACutAtAnyByte) {
  // Record 1 is the tag record and carries the 12, so the two events are records 2 and 3, 3 * 66 =
  // 198 bytes in all.
  const QByteArray whole = EventsFileBytes(12, {{0, "1 Before the first record"}, {9, "2 x"}});
  const EventsFileView v(whole);
  EXPECT_TRUE(v.HasTag());
  EXPECT_EQ(v.WholeRecords(), 3);
  EXPECT_EQ(v.Record(1)->Number, 12);
  EXPECT_EQ(v.Record(2)->Text, PadEventText("1 Before the first record"));
  EXPECT_EQ(v.Record(3)->Number, 9);
  for (int cut = 0; cut <= whole.size(); ++cut) {
    const EventsFileView c(whole.left(cut));
    EXPECT_EQ(c.HasTag(), cut >= 66) << cut;
    EXPECT_EQ(c.WholeRecords(), cut / 66) << cut;
    EXPECT_EQ(c.Record(3).has_value(), cut == whole.size()) << cut;
  }
}

TEST(EventsFileView, TagMustBeExact) {
  // All three texts are 64 bytes long, so letter case, padding or position alone has to reject
  // them.
  for (const QByteArray& text : {QByteArray("KOV events") + QByteArray(54, ' '),
                                 QByteArray("KOV Events") + QByteArray(54, '\0'),
                                 QByteArray(" KOV Events") + QByteArray(53, ' ')}) {
    QByteArray b = Bytes({1, 0}) + text;
    EXPECT_FALSE(EventsFileView(b).HasTag()) << text.constData();
  }
}
