// The setup record: entry kinds, factory record, the rules of entries 220, 227 and 233,
// the R-wave feature of older records, derived values and the setup number texts.
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"

#include <gtest/gtest.h>

namespace {

// Packs major and minor into one number, 8 * 256 + 4 = 2052, the value expected wherever the
// running version applies. 1793 in the cases below is 7 * 256 + 1.
constexpr std::int16_t kVersion = ProgramVersionOf(8, 4);

// The record is zeroed first because FillFactorySetup leaves the spare entry alone, which would
// otherwise hold an indeterminate value. Default settings carry no applied version, so entry 227
// comes out as 0.
SetupRecord Factory() {
  SetupRecord r{};
  FillFactorySetup(r, Settings{});
  return r;
}

TEST(SetupRecord, FactoryRecordSpareAndVersionEntries) {
  SetupRecord r;
  // A recognisable pattern rather than zero, so that an entry the fill skips can be told from one
  // it sets to 0.
  r.fill(0x5A5A);
  Settings s;
  FillFactorySetup(r, s);
  EXPECT_EQ(r[233], 0x5A5A); // never written
  EXPECT_EQ(r[227], 0);      // nothing applied yet in this run
  EXPECT_EQ(Factory()[233], 0);
  s.ProgramVersion = kVersion;
  FillFactorySetup(r, s);
  EXPECT_EQ(r[227], 2052);
  // A sample of the table in record form.
  EXPECT_EQ(r[0], 5);
  // Text is packed four characters to an entry, lowest byte first: 46 61 63 74 is "Fact", the
  // start of "Factory Default".
  EXPECT_EQ(r[1], 0x74636146);
  EXPECT_EQ(r[10], -1); // True
  EXPECT_EQ(r[17], 0);
  EXPECT_EQ(r[57], 82);
  EXPECT_EQ(r[176], 10);
  EXPECT_EQ(r[180], 1000);
  EXPECT_EQ(r[195], 0x400000);
  EXPECT_EQ(r[266], 0xC06030);
  EXPECT_EQ(r[268], 10);
  EXPECT_EQ(r[273], 0);
}

// If two entries shared a setting, applying a record would let the later one overwrite the
// earlier, and capture would write the same value to both.
TEST(SetupRecord, EveryEntryHasItsOwnSetting) {
  const auto& entries = SetupEntries();
  for (int i = 0; i < kSetupEntries; ++i) {
    if (i == kSpareEntry) {
      EXPECT_EQ(entries[i].kind, EntryKind::Spare);
      EXPECT_TRUE(std::holds_alternative<std::monostate>(entries[i].field));
      continue;
    }
    EXPECT_FALSE(std::holds_alternative<std::monostate>(entries[i].field)) << i;
    // Comparing with the lower indexes alone covers each pair once. The spare entry may be among
    // them, but its empty field differs from any real one.
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(entries[i].field == entries[j].field) << i << j;
  }
}

// This round trip holds because the factory values are all in range and none is rewritten by the
// rules for entries 70 and 220. Two entries differ: the spare one captures as nothing, and entry
// 227 goes in as 0 but comes out as the running version.
TEST(SetupRecord, ApplyThenCaptureGivesTheRecordBack) {
  MonitorState state;
  const SetupRecord r = Factory();
  UnpackSetupSettings(state, r, kVersion);
  for (int i = 0; i < kSetupEntries; ++i) {
    const std::optional<std::int32_t> v = CaptureEntry(state.settings, i);
    if (i == kSpareEntry) {
      EXPECT_FALSE(v.has_value());
    } else if (i == kProgramVersionEntry) {
      EXPECT_EQ(v, 2052);
    } else {
      EXPECT_EQ(v, r[i]) << SetupEntries()[i].name;
    }
  }
}

struct KindCase {
  const char* what;
  int entry;
  std::int32_t value;
  // The expected return of ApplyEntry; false means the value was refused and the setting left as
  // it was.
  bool applies;
  std::int32_t captured; // what capture writes back afterwards
};

TEST(SetupRecord, KindConversions) {
  const KindCase cases[] = {
      {"16-bit lowest", 28, -32768, true, -32768},
      {"16-bit highest", 28, 32767, true, 32767},
      {"16-bit above range keeps the factory value", 28, 32768, false, 90},
      {"16-bit below range keeps the factory value", 28, -32769, false, 90},
      {"flag: any nonzero is True", 10, 5, true, -1},
      {"flag: zero is False", 10, 0, true, 0},
      {"flag: 1 is True", 181, 1, true, -1},
      {"byte highest", 77, 255, true, 255},
      {"byte above range keeps the factory value", 77, 256, false, 12},
      {"byte below range keeps the factory value", 77, -1, false, 12},
      {"percent", 176, 37, true, 37},
      {"factor", 180, 1500, true, 1500},
      {"factor negative", 180, -250, true, -250},
      {"32-bit negative", 7, -123456789, true, -123456789},
      {"32-bit colour", 266, 0xFFFFFF, true, 0xFFFFFF},
      {"spare entry", 233, 99, true, 0},
  };
  // Each case starts from fresh settings, so a refused value must show the factory one. 32768 into
  // entry 28 has to leave 90, not wrap round to -32768.
  for (const KindCase& c : cases) {
    Settings s;
    EXPECT_EQ(ApplyEntry(s, c.entry, c.value), c.applies) << c.what;
    // The spare entry captures as an empty optional, which value_or turns into the 0 its case
    // expects. Applying to it still reports true, although nothing is stored.
    EXPECT_EQ(CaptureEntry(s, c.entry).value_or(0), c.captured) << c.what;
  }
  // The table compares record values alone and would miss a scaling error that cancels out between
  // apply and capture. These checks look at the stored floats: a factor is divided by 1000, a
  // percent is taken as it is.
  Settings s;
  ApplyEntry(s, 180, 1500);
  EXPECT_FLOAT_EQ(s.IBPCalFactor, 1.5f);
  ApplyEntry(s, 176, 37);
  EXPECT_FLOAT_EQ(s.AutoTrackDlyBpct, 37.0f);
}

TEST(SetupRecord, CaptureRoundsHalvesToEven) {
  struct Case {
    float value;
    std::int32_t percent, factor;
  };
  // The factor values are exact binary fractions whose thousandfold ends in .5.
  const Case cases[] = {{2.5f, 2, 2500},    {3.5f, 4, 3500},   {170.5f, 170, 170500},
                        {0.0625f, 0, 62},   {0.1875f, 0, 188}, {1.0625f, 1, 1062},
                        {-2.5f, -2, -2500}, {10.4f, 10, 10400}};
  // One value goes through both a percent and a factor entry. 0.0625 * 1000 = 62.5 gives 62 and
  // 0.1875 * 1000 = 187.5 gives 188; rounding halves upward would give 63 for the first.
  for (const Case& c : cases) {
    Settings s;
    s.AutoTrackMaxWpct = c.value;
    s.IBPCalFactor = c.value;
    EXPECT_EQ(CaptureEntry(s, 178), c.percent) << c.value;
    EXPECT_EQ(CaptureEntry(s, 180), c.factor) << c.value;
  }
}

TEST(SetupRecord, SetupNumberTexts) {
  const std::pair<std::int32_t, const char*> texts[] = {
      {0, "Previous"}, {1, "Setup 1"}, {2, "Setup 2"}, {3, "Setup 3"},
      {4, "Setup 4"},  {5, "Default"}, {6, "Unsaved"}};
  for (const auto& [n, text] : texts)
    EXPECT_EQ(SetupNumberText(n), QString(text)) << n;
  // -1 and 7 lie just outside the known numbers 0 to 6 and must give no text at all, not an empty
  // one.
  EXPECT_FALSE(SetupNumberText(-1).has_value());
  EXPECT_FALSE(SetupNumberText(7).has_value());
}

struct UnpackCase {
  const char* what;
  // Entries laid over the factory record; whatever is not listed keeps its factory value.
  std::vector<std::pair<int, std::int32_t>> entries;
  // True unpacks as playback, where the version comes from the record and not from the running
  // program.
  bool retrocam;
  std::function<void(const Settings&)> check;
};

TEST(UnpackSetup, EntryRules) {
  const UnpackCase cases[] = {
      {"220 above 2 applies as 1",
       {{220, 3}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.UserRespSlowDisplay, 1); }},
      {"220 below 0 applies as 1",
       {{220, -1}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.UserRespSlowDisplay, 1); }},
      {"220 beyond 16 bits applies as 1",
       {{220, 70000}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.UserRespSlowDisplay, 1); }},
      {"220 = 2 stays",
       {{220, 2}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.UserRespSlowDisplay, 2); }},
      {"227 live: the running version wins",
       {{227, 1793}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.ProgramVersion, 2052); }},
      {"227 in playback: the record's version",
       {{227, 1793}},
       true,
       [](const Settings& s) { EXPECT_EQ(s.ProgramVersion, 1793); }},
      {"70 = -1 with 78 = 0 is a rising edge",
       {{70, -1}, {78, 0}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.ECGshape, 3); }},
      {"70 = -1 with negative samples is a positive peak",
       {{70, -1}, {78, 5}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.ECGshape, 2); }},
      {"70 = 0 with 77 = 0 is a falling edge",
       {{70, 0}, {77, 0}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.ECGshape, 1); }},
      {"70 = 0 with positive samples stays a negative peak",
       {{70, 0}, {77, 3}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.ECGshape, 0); }},
      {"70 = 3 is left alone",
       {{70, 3}, {78, 0}, {77, 0}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.ECGshape, 3); }},
      {"factor 1000 is 1.000",
       {},
       false,
       [](const Settings& s) { EXPECT_FLOAT_EQ(s.IBPCalFactor, 1.0f); }},
      {"factor 1234 is 1.234",
       {{180, 1234}},
       false,
       [](const Settings& s) { EXPECT_FLOAT_EQ(s.IBPCalFactor, 1.234f); }},
      {"IBP window from BP2",
       {{18, -1}},
       false,
       [](const Settings& s) { EXPECT_TRUE(s.IBPWindow); }},
      {"no IBP window", {}, false, [](const Settings& s) { EXPECT_FALSE(s.IBPWindow); }},
      {"counting up",
       {},
       false,
       [](const Settings& s) {
         EXPECT_EQ(s.AEstep, 1);
         EXPECT_EQ(s.AEcountReset, 0);
       }},
      {"counting down",
       {{167, 10}, {168, 3}},
       false,
       [](const Settings& s) {
         // Entry 167 is above entry 168, so the count goes down, and the reset value is one above
         // entry 167: 10 + 1 = 11.
         EXPECT_EQ(s.AEstep, -1);
         EXPECT_EQ(s.AEcountReset, 11);
       }},
      {"equal counts step down",
       {{167, 4}, {168, 4}},
       false,
       [](const Settings& s) { EXPECT_EQ(s.AEstep, -1); }},
      {"texts from their entries",
       {},
       false,
       [](const Settings& s) {
         // The comparison is exact in length, so the zero bytes that fill up the last text entries
         // must not come back as part of the text.
         EXPECT_EQ(s.SetupNameText, QByteArray("Factory Default"));
         EXPECT_EQ(s.UserBP3TitleText, QByteArray("User"));
         EXPECT_EQ(s.UserBP3UnitsText, QByteArray("cnts"));
         EXPECT_EQ(s.UserRespTitleText, QByteArray("UserR"));
         EXPECT_EQ(s.UserRespUnitsText, QByteArray("cnts"));
       }},
      {"entries 271-273 apply",
       {{271, -1}, {273, 1}},
       false,
       [](const Settings& s) {
         // Both -1 and 1 count as True, while entry 272 is not overridden and stays False.
         EXPECT_TRUE(s.AlmTempSrcFOT2);
         EXPECT_FALSE(s.AlmTempSrcFOT3);
         EXPECT_TRUE(s.AlmTempSrcFOT4);
       }},
  };
  for (const UnpackCase& c : cases) {
    SCOPED_TRACE(c.what);
    MonitorState state;
    // Must be set before the unpack, which chooses the source of the version by it.
    state.session.RetrocamMode = c.retrocam;
    SetupRecord r = Factory();
    for (const auto& [i, v] : c.entries)
      r[i] = v;
    // An empty list means no entry was refused. The odd values of entry 220, even 70000, are
    // replaced by 1 and not reported.
    EXPECT_TRUE(UnpackSetupSettings(state, r, kVersion).empty());
    c.check(state.settings);
  }
}

// The feature is settled before the encoders run: an old record's -1 with no negative
// samples reaches 0x90 as a rising edge (bit 4) and 0x91 without negative samples.
TEST(UnpackSetup, OldRecordFeatureReachesTheCommands) {
  MonitorState state;
  SetupRecord r = Factory();
  r[70] = -1;
  r[78] = 0;
  UnpackSetupSettings(state, r, kVersion);
  // Byte 0 is the command, so index 1 is the first data byte of 0x90. 0x30 has bit 4 set, which
  // shows the encoder saw the settled feature and not the record's -1.
  EXPECT_EQ(state.commands.XmitLongCmds[0][1], 0x30);
  EXPECT_EQ(state.commands.XmitLongCmds[1][2], 0x00);
}

TEST(UnpackSetup, OutOfRangeEntriesKeepTheirFactoryValue) {
  MonitorState state;
  SetupRecord r = Factory();
  r[28] = 70000; // UserBP3Zero
  r[77] = 300;   // ECGpSamples
  r[233] = 12345;
  // Refused entries are listed by index in rising order. The spare entry is not among them,
  // whatever it holds.
  EXPECT_EQ(UnpackSetupSettings(state, r, kVersion), (std::vector<int>{28, 77}));
  EXPECT_EQ(state.settings.UserBP3Zero, 90);
  EXPECT_EQ(state.settings.ECGpSamples, 12);
  EXPECT_EQ(r[233], 12345); // the record itself is not changed

  // A snapshot's damaged version entry does not replace the running version.
  MonitorState playback;
  playback.session.RetrocamMode = true;
  r = Factory();
  r[227] = 70000;
  // 70000 does not fit 16 bits, so the entry is refused even though playback would normally take
  // the record's version.
  EXPECT_EQ(UnpackSetupSettings(playback, r, kVersion), (std::vector<int>{227}));
  EXPECT_EQ(playback.settings.ProgramVersion, 2052);
}

// Records from files can hold anything: at every entry's extreme each sent packet stays
// well formed (7-bit data, summed) and keeps its own command byte.
TEST(UnpackSetup, ExtremeRecordsGiveWellFormedPackets) {
  // One pass with high values and one with low, since overflow and sign errors show at different
  // ends.
  for (const bool high : {true, false}) {
    SetupRecord r = Factory();
    for (int i = 0; i < kSetupEntries; ++i) {
      switch (SetupEntries()[i].kind) {
      case EntryKind::Int32:
        r[i] = high ? 0x7FFFFFFF : static_cast<std::int32_t>(0x80000000u);
        break;
      case EntryKind::Int16:
        r[i] = high ? 32767 : -32768;
        break;
      case EntryKind::Flag:
        r[i] = high ? -1 : 0;
        break;
      case EntryKind::Byte:
        r[i] = high ? 255 : 0;
        break;
      case EntryKind::Percent:
      case EntryKind::Factor:
        // These kinds are held as floats, so there is no integer limit to test; the values are
        // simply far outside normal use, a factor becoming 100.0 or -100.0.
        r[i] = high ? 100000 : -100000;
        break;
      case EntryKind::Spare:
        break;
      }
    }
    MonitorState state;
    // Set before the unpack because the packets are built during it.
    state.settings.ECGPeriodTicks = state.settings.ZilraPeriodTicks = 29490;
    state.settings.RespPeriodTicks = state.settings.UserRespPeriodTicks = 29490;
    UnpackSetupSettings(state, r, kVersion);
    // Generic, because the three tables differ in type; commandOf gives the command byte expected
    // in each slot.
    auto check = [](const auto& table, auto commandOf, const char* name) {
      for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const auto& p = table[slot];
        unsigned sum = 0;
        // Stops before the last byte, which holds the checksum and is not part of its own sum.
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
          sum += p[i];
          // The command byte has its high bit set, so it is exempt from the 7-bit limit but still
          // counts in the sum.
          if (i > 0) {
            EXPECT_LT(p[i], 0x80) << name << slot;
          }
        }
        // The checksum keeps the low seven bits: 0x90 + 0x30 = 0xC0 would give 0x40.
        EXPECT_EQ(p.back(), sum & 0x7F) << name << slot;
        EXPECT_EQ(p[0], commandOf(slot)) << name << slot;
      }
    };
    check(
        state.commands.XmitLongCmds, [](std::size_t i) { return 0x90 + i; }, "long ");
    // The command follows the slot, so slot 5 carries 0xC5; slot 28 is the exception with 0x81.
    check(
        state.commands.XmitCmds,
        [](std::size_t i) { return i == 28 ? 0x81u : 0xC0u + static_cast<unsigned>(i); }, "cmd ");
    // Slot 0 has 0x88 to itself, then six slots share each command: 1 to 6 are 0x88 again, 7 to 12
    // are 0x89.
    check(
        state.commands.XmitBrkOutCmds,
        [](std::size_t i) { return i == 0 ? 0x88u : 0x88u + (i - 1) / 6; }, "brk ");
  }
}

} // namespace
