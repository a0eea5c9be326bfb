// The slow-item tables: one packet for every row of the new-item and the repeat table.
#include "tests/link/receive/DecoderFixture.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// Every case sends b9 = 3, so a value item reads 405 (b8 21) and a pair's raw word is 789.
constexpr int B9 = 3;
// The two sums weigh b9 differently: a value joins seven-bit halves, 21 + 128 * 3 = 405, while a
// raw word joins whole bytes, 3 * 256 + 21 = 789. Because they differ, a row shows which of the
// two the decoder put in the trend cell.
constexpr int Val = 21 + 128 * B9;
constexpr int Raw = B9 * 256 + 21;

struct NewItemCase {
  int id;
  int b8;
  std::vector<std::pair<int, int>> values; // SlowValue index, expected
  std::optional<int> trend;                // the trend cell; none: not written
  int currentId;
  const char* hook; // expected hook call, or ""
};

// The listed rows and the loop at the end together cover ids 0 to 63 once each. An id must not
// appear twice, because it becomes the test's name and GoogleTest refuses duplicate names within a
// suite.
std::vector<NewItemCase> NewItemCases() {
  std::vector<NewItemCase> c = {
      {0, 21, {{0, 0}}, std::nullopt, 0, ""},
      {1, 21, {{1, 21}, {67, B9}}, Raw, 1, "Caption"},
      {2, 21, {{2, Val}}, Val, 2, "AlarmTests 2"},
      {5, 21, {{5, Val}}, Val, 5, "AlarmTests 5"},
      {7, 21, {{7, Val}}, Val, 7, "AlarmTests 7"},
      // No aux input seen: the composed word is b9 alone.
      {9, 21, {{9, B9}}, B9, 9, ""},
      {10, 21, {{10, 21}, {68, B9}}, Raw, 10, ""},
      {12, 21, {{12, 21}, {81, B9}}, Raw, 12, ""},
      {15, 21, {{15, Val}, {77, -1}, {78, -1}}, Val, 15, ""},
      {20, 21, {{20, Val}, {77, -1}, {78, -1}}, Val, 20, ""},
      {25, 21, {{25, Val}, {77, -1}, {78, -1}}, Val, 25, ""},
      {17, 21, {{17, Val}, {79, -1}, {80, -1}}, Val, 17, ""},
      {22, 21, {{22, Val}, {79, -1}, {80, -1}}, Val, 22, ""},
      {27, 21, {{27, Val}, {79, -1}, {80, -1}}, Val, 27, ""},
      {28, 21, {{28, 21}, {69, B9}}, Raw, 28, ""},
      {34, 21, {{34, 21}, {76, B9}}, Raw, 34, ""},
      {35, 21, {{35, 21}, {70, B9}}, Raw, 35, ""},
      {42, 21, {{42, 21}, {71, B9}}, Raw, 42, ""},
      {43, 21, {{43, 21}, {72, B9}}, Raw, 43, ""},
      {48, 21, {{48, 21}, {65, B9}}, Raw, 48, ""},
      {55, 21, {{55, 21}, {75, B9}}, Raw, 55, ""},
      {30, 21, {{30, Val}}, Val, 30, "AlarmTests 30"},
      {31, 21, {{31, Val}}, Val, 31, "AlarmTests 31"},
      {32, 21, {{32, Val}}, Val, 32, "AlarmTests 32"},
      {33, 21, {{33, Val}}, Val, 33, "AlarmTests 33"},
      {44, 21, {{44, Val}}, Val, 44, ""},
      {45, 21, {{45, Val}}, Val, 45, ""},
      {46, 21, {{46, Val}}, Val, 46, "AlarmTests 46"},
      {49, 21, {{49, 21}, {73, B9}}, Raw, 49, ""},
      {51, 21, {{51, Val}}, Val, 51, "AlarmTests 51"},
      {52, 21, {{52, Val}}, Val, 52, "AlarmTests 52"},
      // Signal strength is b8's low five bits; the whole pair is item 74.
      {54, 53, {{54, 21}, {74, B9 * 256 + 53}}, B9 * 256 + 53, 54, ""},
      {56, 21, {{56, Val}}, Val, 56, ""},
      {63, 21, {{63, 21}, {64, -1}, {66, 0}}, Raw, 63, ""},
  };
  // "Any other" rows: the value alone.
  for (int id : {3,  4,  6,  8,  11, 13, 14, 16, 18, 19, 21, 23, 24, 26, 29,
                 36, 37, 38, 39, 40, 41, 47, 50, 53, 57, 58, 59, 60, 61, 62})
    c.push_back({id, 21, {{id, Val}}, Val, id, ""});
  return c;
}

class NewItem : public DecoderTest, public ::testing::WithParamInterface<NewItemCase> {};

TEST_P(NewItem, StoresValueRawWordTrendCellAndShowsIt) {
  const NewItemCase& c = GetParam();
  // Item 0 writes no trend cell, so the old content is read before the packet goes in and is
  // expected back unchanged.
  const std::int16_t cellBefore = Cell(c.id);
  ArmAlarmProbe();
  FeedSlow(c.id, c.b8, B9);
  for (auto [index, expected] : c.values)
    EXPECT_EQ(Value(index), expected) << "SlowValue[" << index << "]";
  EXPECT_EQ(state.slow.SlowRawWord[c.id], B9 * 256 + c.b8);
  EXPECT_EQ(Cell(c.id), c.trend.value_or(cellBefore));
  EXPECT_EQ(CurrentId(), c.currentId);
  // Rows naming AlarmTests are checked through the probe armed before the packet; the number after
  // the name is for the reader. Other names have to turn up in hooks.Log.
  const QString hook = QString::fromLatin1(c.hook);
  EXPECT_EQ(AlarmTestsRan(), hook.startsWith(QStringLiteral("AlarmTests")));
  if (!hook.isEmpty() && !hook.startsWith(QStringLiteral("AlarmTests"))) {
    EXPECT_TRUE(hooks.Log.contains(hook)) << hooks.Log.join(", ").toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, NewItem, ::testing::ValuesIn(NewItemCases()),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

struct RepeatCase {
  int id;
  int b8;
  std::optional<int> trend; // none: left alone
};

// Item 9 is absent because its repeat composes the flag word again, which
// RepeatedFlagItemIsComposedAgain covers. The cell of item 54 gets the whole pair, 3 * 256 + 53 =
// 821, not the 21 kept as signal strength.
std::vector<RepeatCase> RepeatCases() {
  std::vector<RepeatCase> c = {{0, 21, std::nullopt}, {54, 53, B9 * 256 + 53}};
  for (int id : {1, 10, 12, 28, 34, 35, 42, 43, 48, 49, 55, 63})
    c.push_back({id, 21, Raw});
  for (int id : {2, 3, 5, 7, 15, 17, 20, 22, 25, 27, 30, 33, 44, 45, 46, 51, 52, 56, 57, 62})
    c.push_back({id, 21, Val});
  return c;
}

class Repeat : public DecoderTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(Repeat, RefreshesOnlyTheTrendCellAndHidesTheItem) {
  const RepeatCase& c = GetParam();
  // This first arrival makes the pair known, so the same bytes further down count as a repeat. It
  // has to come before the marks, since a new item writes its value and cell and would overwrite
  // them.
  FeedSlow(c.id, c.b8, B9);
  // Marks: a repeat must not store the value nor run an action.
  state.slow.SlowValue[c.id] = 999;
  // 777 is none of the cell values in the table (405, 789, 821), so a refreshed cell cannot be
  // mistaken for the mark. Item 0 must still hold it at the end.
  Cell(c.id) = 777;
  hooks.Log.clear();
  ArmAlarmProbe();
  MarkCommandSlots();
  FeedSlow(c.id, c.b8, B9);
  EXPECT_EQ(Value(c.id), 999);
  EXPECT_EQ(Cell(c.id), c.trend.value_or(777));
  EXPECT_EQ(CurrentId(), 0);
  EXPECT_TRUE(hooks.Log.isEmpty()) << hooks.Log.join(", ").toStdString();
  EXPECT_FALSE(AlarmTestsRan());
  EXPECT_TRUE(ReencodedCommands().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryRow, Repeat, ::testing::ValuesIn(RepeatCases()),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST_F(DecoderTest, RepeatedFlagItemIsComposedAgain) {
  FeedSlow(9, 0, 0x05);
  EXPECT_EQ(CurrentId(), 9);
  Cell(9) = 777;
  FeedSlow(9, 0, 0x05);
  EXPECT_EQ(Cell(9), 0x05);
  EXPECT_EQ(CurrentId(), 0); // unchanged word
  // A latch change reaches the display although the raw pair repeats.
  FeedStatus(0x200); // fiber-optic aux input (old position)
  FeedSlow(9, 0, 0x05);
  // The latched aux input adds 0x100 to b9: 0x100 + 0x05 = 0x105. Whether this item is new depends
  // on the composed word, so it becomes current again with the same two bytes.
  EXPECT_EQ(Value(9), 0x105);
  EXPECT_EQ(CurrentId(), 9);
}

TEST_F(DecoderTest, SlowRawWordMinusOneForcesTheNextArrivalAsNew) {
  ArmAlarmProbe();
  FeedSlow(5, 100, 2);
  EXPECT_TRUE(AlarmTestsRan());
  ArmAlarmProbe();
  FeedSlow(5, 100, 2);
  EXPECT_FALSE(AlarmTestsRan());
  // Raw pairs run from 0 to 32639, so -1 equals no arriving word. The value is zeroed as well, so
  // that finding 100 + 128 * 2 = 356 afterwards proves it was stored again.
  state.slow.SlowRawWord[5] = -1;
  state.slow.SlowValue[5] = 0;
  FeedSlow(5, 100, 2);
  EXPECT_TRUE(AlarmTestsRan());
  EXPECT_EQ(Value(5), 100 + 256);
  EXPECT_EQ(CurrentId(), 5);
}

TEST_F(DecoderTest, WatchedItemIsNewAtEveryArrival) {
  // The watched id skips the repeat check: identical second and third packets still run the alarm
  // tests and keep item 5 current, where an unwatched item would drop to 0.
  state.slow.TestSlowID = 5;
  for (int i = 0; i < 3; ++i) {
    ArmAlarmProbe();
    FeedSlow(5, 100, 2);
    EXPECT_EQ(CurrentId(), 5);
    EXPECT_TRUE(AlarmTestsRan()) << "arrival " << i;
  }
  // Other items still repeat.
  FeedSlow(6, 1, 1);
  FeedSlow(6, 1, 1);
  EXPECT_EQ(CurrentId(), 0);
}

TEST_F(DecoderTest, CurrentSlowIdIsKeptThroughTheOtherPhases) {
  FeedSlow(6, 1, 1);
  for (int phase = 0; phase < 3; ++phase) {
    Feed(testpkt::Phase(phase));
    EXPECT_EQ(CurrentId(), 6);
  }
}

TEST_F(DecoderTest, BitSixOfTheIdByteIsIgnored) {
  auto p = testpkt::Slow(6, 1, 1);
  // Bit 6 weighs 64 and would turn id 6 into 70, the slot that holds item 35's b9, if it were not
  // masked off.
  p[7] |= 0x40;
  Feed(p);
  EXPECT_EQ(CurrentId(), 6);
  EXPECT_EQ(Value(6), 129);
}

TEST_F(DecoderTest, LargestSlowBytesGiveValue16383AndRawPair32639) {
  // With both bytes at 127 the value is 127 + 127 * 128 = 16383 and the pair 127 * 256 + 127 =
  // 32639, so both still fit a signed 16-bit word.
  FeedSlow(50, 0x7F, 0x7F);
  EXPECT_EQ(Value(50), 16383);
  EXPECT_EQ(state.slow.SlowRawWord[50], 32639);
  EXPECT_EQ(Cell(50), 16383);
}

TEST_F(DecoderTest, UserRespRateShowsTheLiveValueInDisplayMode1) {
  state.settings.UserRespSlowDisplay = 1;
  testpkt::Fields f;
  f.phase = 1;
  f.word = 1234;
  Feed(testpkt::Build(f));
  // The bytes alone would give 405. In mode 1 the value is the word of the phase 1 packet, so that
  // packet has to be fed first.
  FeedSlow(44, 21, B9);
  EXPECT_EQ(Value(44), 1234);
  EXPECT_EQ(Cell(44), 1234);
  EXPECT_EQ(CurrentId(), 44);
  // Repeated: the live value again, and the display keeps the item.
  f.word = 777;
  Feed(testpkt::Build(f));
  FeedSlow(44, 21, B9);
  EXPECT_EQ(Value(44), 777);
  EXPECT_EQ(Cell(44), 777);
  EXPECT_EQ(CurrentId(), 44);
}

TEST_F(DecoderTest, UserRespPeriodCarriesTheTwoSecondMaximumInDisplayMode2) {
  state.settings.UserRespSlowDisplay = 2;
  dec.UserRespMax2s = 4321;
  // In mode 2 the packet's 405 is not stored as a value: the cell takes UserRespMax2s and no item
  // becomes current. The repeat goes the same way, which the change from 4321 to 99 makes visible.
  FeedSlow(45, 21, B9);
  EXPECT_EQ(Value(45), -1); // left to the one-second tick
  EXPECT_EQ(Cell(45), 4321);
  EXPECT_EQ(CurrentId(), 0);
  EXPECT_EQ(state.slow.SlowRawWord[45], Raw);
  dec.UserRespMax2s = 99;
  FeedSlow(45, 21, B9);
  EXPECT_EQ(Cell(45), 99);
  EXPECT_EQ(CurrentId(), 0);
}

TEST_F(DecoderTest, OtherDisplayModesStoreItems44And45AsValues) {
  for (int mode : {0, 2}) {
    // Without this reset the packet in the second mode would be a repeat of the first, leaving the
    // value alone and the current id at 0.
    state.slow.SlowRawWord[44] = -1;
    state.settings.UserRespSlowDisplay = static_cast<std::int16_t>(mode);
    FeedSlow(44, 21, B9);
    EXPECT_EQ(Value(44), Val);
    EXPECT_EQ(CurrentId(), 44);
  }
  state.settings.UserRespSlowDisplay = 1;
  FeedSlow(45, 21, B9);
  EXPECT_EQ(Value(45), Val);
  EXPECT_EQ(CurrentId(), 45);
}

TEST_F(DecoderTest, TrendCellsGoIntoTheCurrentRowOnly) {
  FeedSlow(5, 60, 0);
  EXPECT_EQ(state.slow.Trend.At(0)[5], 60);
  // Advance moves the writing on by one row, so 61 lands in row 1 while row 0 keeps its 60.
  state.slow.Trend.Advance();
  FeedSlow(5, 61, 0);
  EXPECT_EQ(state.slow.Trend.At(0)[5], 60);
  EXPECT_EQ(state.slow.Trend.At(1)[5], 61);
  EXPECT_EQ(state.slow.Trend.At(2)[5], -1); // the start value
}

} // namespace
