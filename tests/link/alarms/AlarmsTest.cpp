// Alarm limits as the decoder tests them at new arrivals, their messages, and the alarm
// sound with its two-minute silence.
#include "tests/support/link/TickRig.h"
#include "tests/support/link/TestPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Feeds slow-value packets through the decoder and checks the alarm bits, raised message numbers
// and sound requests that follow. Rate, respiration, T1 and SpO2 limits set their bits and
// messages as a packet arrives. FOT limits set only bits then; their messages, the sound and the
// silence countdown move on in SilenceAndSound, so the later tests alternate Feed with that call.
class AlarmsTest : public ::testing::Test, public TickRig {
protected:
  AlarmsTest() {
    Settings& s = state.settings;
    s.AlmHRHigh = 600;
    s.AlmHRLow = 100;
    s.AlmRespHigh = 80;
    s.AlmRespLow = 20;
    s.AlmTempHigh = 7200;
    s.AlmTempLow = 6000;
    s.AlmSpO2High = 100;
    s.AlmSpO2Low = 90;
    // Every limit and source starts switched on, so a case can turn off just one and any missing
    // alarm is due to that switch.
    s.AlmHRHighOn = s.AlmHRLowOn = s.AlmRespHighOn = s.AlmRespLowOn = true;
    s.AlmTempHighOn = s.AlmTempLowOn = s.AlmSpO2HighOn = s.AlmSpO2LowOn = true;
    s.AlmHRSrcECG = s.AlmHRSrcPOX = s.AlmRespSrcMavo = s.AlmRespSrcZilra = true;
    s.AlmTempSrcT1 = s.AlmTempSrcFOT1 = s.AlmTempSrcFOT2 = true;
    s.AlmTempSrcFOT3 = s.AlmTempSrcFOT4 = true;
  }

  void Feed(int id, int value) { decoder.DecodePacket(testpkt::SlowValue(id, value)); }
  // Scans the message numbers upwards, so expected lists must be in ascending order, as in {11,
  // 23}.
  std::vector<int> Raised() const {
    std::vector<int> r;
    for (int i = 0; i < StatusMsg::kCount; ++i)
      if (messages.Raised(i)) r.push_back(i);
    return r;
  }
  // Counts all requests since the fixture was built. Tests that need the effect of one tick
  // compare against an earlier count.
  int Plays() const { return static_cast<int>(sound.Requests().size()); }
};

struct LimitCase {
  const char* name;
  int item;
  int value;
  std::function<void(Settings&)> change; // applied before the arrival
  std::uint16_t bits;
  std::uint8_t fotBits;
  std::vector<int> raised;
};

// Limits are inclusive: with a high limit of 600, a rate of 600 sets bit 0x1 and raises message
// 11, while 599 does neither.
TEST_F(AlarmsTest, LimitsTable) {
  const auto none = [](Settings&) {};
  // Both respiration sources share messages 13 and 14 but own separate bits. FOT channels take two
  // bits each in their own byte, high then low, so FOT2 low is 0x8. Their raised lists stay empty
  // because no SilenceAndSound call follows the arrival.
  const std::vector<LimitCase> cases = {
      {"ECG rate at the high limit", 5, 600, none, 0x1, 0, {11}},
      {"ECG rate just below", 5, 599, none, 0, 0, {}},
      {"ECG rate at the low limit", 5, 100, none, 0x2, 0, {12}},
      {"ECG rate just above low", 5, 101, none, 0, 0, {}},
      {"ECG high switch off", 5, 700, [](Settings& s) { s.AlmHRHighOn = false; }, 0, 0, {}},
      {"ECG low switch off", 5, 50, [](Settings& s) { s.AlmHRLowOn = false; }, 0, 0, {}},
      {"ECG source off", 5, 700, [](Settings& s) { s.AlmHRSrcECG = false; }, 0, 0, {}},
      {"pulse-ox rate high", 52, 600, none, 0x400, 0, {23}},
      {"pulse-ox rate low", 52, 99, none, 0x800, 0, {24}},
      {"pulse-ox source off", 52, 600, [](Settings& s) { s.AlmHRSrcPOX = false; }, 0, 0, {}},
      {"Zilra rate high", 7, 80, none, 0x10, 0, {13}},
      {"Zilra rate low", 7, 20, none, 0x20, 0, {14}},
      {"Zilra source off", 7, 90, [](Settings& s) { s.AlmRespSrcZilra = false; }, 0, 0, {}},
      {"Mavo rate high", 46, 81, none, 0x4, 0, {13}},
      {"Mavo rate low", 46, 0, none, 0x8, 0, {14}},
      {"Mavo source off", 46, 0, [](Settings& s) { s.AlmRespSrcMavo = false; }, 0, 0, {}},
      {"T1 high", 2, 7200, none, 0x40, 0, {15}},
      {"T1 low", 2, 6000, none, 0x80, 0, {16}},
      {"T1 in range", 2, 6500, none, 0, 0, {}},
      {"T1 source off", 2, 9000, [](Settings& s) { s.AlmTempSrcT1 = false; }, 0, 0, {}},
      {"SpO2 high", 51, 100, none, 0x100, 0, {21}},
      {"SpO2 low", 51, 90, none, 0x200, 0, {22}},
      {"SpO2 low switch off", 51, 80, [](Settings& s) { s.AlmSpO2LowOn = false; }, 0, 0, {}},
      {"FOT1 high", 33, 7200, none, 0, 0x1, {}},
      {"FOT1 low", 33, 6000, none, 0, 0x2, {}},
      {"FOT2 low", 32, 10, none, 0, 0x8, {}},
      {"FOT3 high", 31, 16383, none, 0, 0x10, {}},
      {"FOT4 low", 30, 0, none, 0, 0x80, {}},
      {"FOT4 source off", 30, 0, [](Settings& s) { s.AlmTempSrcFOT4 = false; }, 0, 0, {}},
      {"FOT2 source off", 32, 0, [](Settings& s) { s.AlmTempSrcFOT2 = false; }, 0, 0, {}},
      {"an item without limits", 6, 9999, none, 0, 0, {}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.slow.Load(); // every arrival is new
    // Clears what the previous case left. Otherwise the 0x2 from "FOT1 low" would still be set
    // when "FOT2 low" expects exactly 0x8. The path is where the alarm sound file is looked up.
    alarms.Load(QStringLiteral("/prog"));
    messages.Load();
    Settings saved = state.settings;
    c.change(state.settings);
    Feed(c.item, c.value);
    EXPECT_EQ(alarms.AlarmBits, c.bits);
    EXPECT_EQ(alarms.FotAlarmBits, c.fotBits);
    EXPECT_EQ(Raised(), c.raised);
    // Undoes the case's change, so a switch turned off here does not mute the cases after it.
    state.settings = saved;
  }
}

TEST_F(AlarmsTest, AStateChangesOnlyAtANewArrival) {
  Feed(5, 600);
  EXPECT_TRUE(messages.Raised(11));
  // The limit moves, the rate repeats: its old state stands.
  state.settings.AlmHRHigh = 700;
  Feed(5, 600);
  EXPECT_TRUE(messages.Raised(11));
  // The dialog forces a fresh test.
  state.slow.SlowRawWord.fill(-1);
  // With the stored raw words at -1 the same 600 counts as new, and it is now below the limit of
  // 700.
  Feed(5, 600);
  EXPECT_FALSE(messages.Raised(11));
  EXPECT_EQ(alarms.AlarmBits, 0);
  // Turning the limit back on takes effect at the next arrival, too.
  state.settings.AlmHRHigh = 600;
  // The 599 is needed in between: the last stored value is 600, so feeding 600 directly would be a
  // repeat and would not be tested.
  Feed(5, 599);
  Feed(5, 600);
  EXPECT_TRUE(messages.Raised(11));
}

TEST_F(AlarmsTest, EcgAndPulseOxRatesAlarmIndependently) {
  Feed(5, 650);
  Feed(52, 300);
  EXPECT_EQ(Raised(), (std::vector<int>{11}));
  Feed(52, 650);
  EXPECT_EQ(Raised(), (std::vector<int>{11, 23}));
  Feed(5, 300);
  EXPECT_EQ(Raised(), (std::vector<int>{23}));
}

TEST_F(AlarmsTest, RespirationMessagesFollowBothSources) {
  Feed(7, 90);  // Zilra high
  Feed(46, 90); // Mavo high
  // 0x10 from Zilra plus 0x4 from Mavo.
  EXPECT_EQ(alarms.AlarmBits, 0x14);
  Feed(7, 50); // Zilra back in range: Mavo still holds message 13
  EXPECT_TRUE(messages.Raised(13));
  Feed(46, 10); // Mavo low now
  EXPECT_EQ(Raised(), (std::vector<int>{14}));
  // A source switched off clears its own bits at its next arrival.
  state.settings.AlmRespSrcMavo = false;
  // 11 differs from the last 10, so it is a new arrival. It is still under the low limit of 20, so
  // only the switched-off source can clear the bit.
  Feed(46, 11);
  EXPECT_EQ(alarms.AlarmBits, 0);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(AlarmsTest, NeitherRespirationSourceNeverSetsBits) {
  state.settings.AlmRespSrcMavo = state.settings.AlmRespSrcZilra = false;
  for (int v : {0, 20, 80, 200}) {
    Feed(7, v);
    Feed(46, v);
    // 0x3C covers the four respiration bits 0x4, 0x8, 0x10 and 0x20.
    EXPECT_EQ(alarms.AlarmBits & 0x3C, 0) << v;
  }
}

TEST_F(AlarmsTest, SoundingPlaysOncePerKindAndFollowsFotMessages) {
  alarms.SilenceAndSound();
  EXPECT_EQ(Plays(), 0);
  Feed(33, 7300); // FOT1 high
  alarms.SilenceAndSound();
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(sound.Requests().back().file, QStringLiteral("/prog/KOValarm.wav"));
  EXPECT_EQ(Raised(), (std::vector<int>{25}));
  Feed(5, 700); // and an ECG rate alarm: a second request that replaces the first
  alarms.SilenceAndSound();
  // One request from the first tick and two from this one, for the FOT and the rate alarm.
  EXPECT_EQ(Plays(), 3);
  Feed(33, 5000); // FOT1 low
  alarms.SilenceAndSound();
  EXPECT_TRUE(messages.Raised(26));
  EXPECT_FALSE(messages.Raised(25));
  Feed(33, 6500);
  Feed(5, 300);
  const int before = Plays();
  alarms.SilenceAndSound();
  EXPECT_EQ(Plays(), before);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(AlarmsTest, SilenceLastsOneHundredTwentyTicksAndDrawsTheBar) {
  Feed(5, 700);
  Feed(31, 9000); // FOT3 high
  alarms.SilenceAndSound();
  EXPECT_TRUE(messages.Raised(25));
  const int before = Plays();
  alarms.PressSilence();
  EXPECT_TRUE(alarms.picAlmSilence.Visible);
  Feed(31, 6500); // the FOT alarm clears while silenced
  for (int i = 1; i <= 119; ++i) {
    alarms.SilenceAndSound();
    ASSERT_TRUE(alarms.picAlmSilence.Visible) << i;
    // The line position counts down with the ticks: 119 at the first, 1 at the 119th.
    ASSERT_EQ(alarms.picAlmSilence.GreyLines.back(), 120 - i);
  }
  EXPECT_EQ(Plays(), before);
  EXPECT_TRUE(messages.Raised(25)); // kept until the silence ends
  EXPECT_EQ(alarms.picAlmSilence.GreyLines.size(), 119u);
  // The last silent tick hides the bar instead of drawing, and is itself silent.
  alarms.SilenceAndSound();
  EXPECT_FALSE(alarms.picAlmSilence.Visible);
  EXPECT_FALSE(alarms.AlmSilenced);
  EXPECT_EQ(alarms.picAlmSilence.GreyLines.size(), 119u);
  EXPECT_EQ(Plays(), before);
  alarms.SilenceAndSound();
  // Only one request is added, since the FOT alarm cleared during the silence and just the ECG
  // rate is left.
  EXPECT_EQ(Plays(), before + 1);
  EXPECT_FALSE(messages.Raised(25));
}

TEST_F(AlarmsTest, ASecondPressEndsTheSilenceAndTheNextTickSounds) {
  Feed(51, 100); // SpO2 high
  alarms.PressSilence();
  alarms.SilenceAndSound();
  const int before = Plays();
  const unsigned revision = alarms.picAlmSilence.Revision;
  alarms.EndSilence();
  EXPECT_FALSE(alarms.AlmSilenced);
  EXPECT_FALSE(alarms.picAlmSilence.Visible);
  EXPECT_NE(alarms.picAlmSilence.Revision, revision);
  // Ending the silence requests no sound itself; the following tick does.
  EXPECT_EQ(Plays(), before);
  alarms.SilenceAndSound();
  EXPECT_EQ(Plays(), before + 1);
  // No grey line is drawn once the silence is over.
  EXPECT_EQ(alarms.picAlmSilence.GreyLines.size(), 1u);
}

} // namespace
