// Capture: every entry from its own setting, in index order, converted by its kind; the spare
// entry keeps what the record held.
#include "session/setup/CaptureSetup.h"

#include <gtest/gtest.h>

namespace {

// A value of entry i that its kind carries unchanged and no other entry shares.
std::int32_t Distinct(int i) {
  switch (SetupEntries()[i].kind) {
  case EntryKind::Int32:
    return 0x40000000 + i;
  case EntryKind::Int16:
    return -1000 - i;
  case EntryKind::Flag:
    return i % 2 == 0 ? -1 : 0;
  case EntryKind::Byte:
    return 255 - i % 200;
  case EntryKind::Percent:
    return i;
  case EntryKind::Factor:
    return 1234;
  case EntryKind::Spare:
    break;
  }
  return 0;
}

TEST(CaptureSetup, EveryEntryFromItsOwnSetting) {
  Settings s;
  for (int i = 0; i < kSetupEntries; ++i)
    ASSERT_TRUE(ApplyEntry(s, i, Distinct(i))) << i;
  SetupRecord r;
  r.fill(0x5A5A5A5A);
  CaptureSetup(s, r);
  for (int i = 0; i < kSetupEntries; ++i)
    EXPECT_EQ(r[i], i == kSpareEntry ? 0x5A5A5A5A : Distinct(i)) << SetupEntries()[i].name;
}

TEST(CaptureSetup, TheSettingsInForceAtTheTime) {
  Settings s;
  SetupRecord r{};
  FillFactorySetup(r, s);
  s.SetupNumber = 3;
  s.AlmTempSrcFOT4 = true;
  s.IBPCalFactor = 1.5f;
  s.AutoTrackMaxWpct = 62.5f; // halves go to the even neighbour
  s.ProgramVersion = ProgramVersionOf(8, 4);
  CaptureSetup(s, r);
  EXPECT_EQ(r[0], 3);
  EXPECT_EQ(r[273], -1);
  EXPECT_EQ(r[180], 1500);
  EXPECT_EQ(r[178], 62);
  EXPECT_EQ(r[227], 2052);
  EXPECT_EQ(r[233], 0);
}

} // namespace
