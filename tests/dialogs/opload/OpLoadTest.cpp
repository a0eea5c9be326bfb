// The gage factor loader as the operator meets it: real boxes and option buttons, with the
// settings and the gage factor command slots they leave behind.
#include "dialogs/opload/OpLoad.h"
#include "dialogs/opload/OpLoadNames.h"
#include "platform/widgets/Place.h"
#include "state/MonitorState.h"
#include "tests/support/platform/TextFit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

// The command slots of each channel's GF1 and GF2.
constexpr int kSlots[4][2] = {{0, 0}, {38, 39}, {43, 44}, {45, 46}};
constexpr std::uint8_t kCommand[4][2] = {{0, 0}, {0xE6, 0xE7}, {0xEB, 0xEC}, {0xED, 0xEE}};

// A 14-bit value as its command packet carries it: low 7 bits, high 7 bits, then the sum of
// the three bytes before it, 7 bits.
CommandPacket Packet(std::uint8_t command, int value) {
  const auto lo = static_cast<std::uint8_t>(value & 0x7F);
  const auto hi = static_cast<std::uint8_t>((value >> 7) & 0x7F);
  return {command, lo, hi, static_cast<std::uint8_t>((command + lo + hi) & 0x7F)};
}

class OpLoadTest : public ::testing::Test {
protected:
  MonitorState state;
  OpLoad dialog{state};

  void SetUp() override {
    // Distinct factors per sensor, so each slot tells whose factors it carries.
    SetFactors(1, 110, 120);
    SetFactors(2, 1000, 2000);
    SetFactors(3, 300, 1200);
    SetFactors(4, 4000, 4100);
  }

  void SetFactors(int sensor, std::int16_t gf1, std::int16_t gf2) {
    Settings& s = state.settings;
    std::int16_t* gf[5][2] = {{nullptr, nullptr},
                              {&s.Sensor1GF1, &s.Sensor1GF2},
                              {&s.Sensor2GF1, &s.Sensor2GF2},
                              {&s.Sensor3GF1, &s.Sensor3GF2},
                              {&s.Sensor4GF1, &s.Sensor4GF2}};
    *gf[sensor][0] = gf1;
    *gf[sensor][1] = gf2;
  }

  std::int16_t& Channel(int c) {
    Settings& s = state.settings;
    return c == 1 ? s.IBP1Sensor : c == 2 ? s.IBP2Sensor : s.IBP3Sensor;
  }

  CommandPacket& Slot(int channel, int factor) {
    return state.commands.XmitCmds[kSlots[channel][factor - 1]];
  }

  // What a slot carries when it was built from a sensor's stored factors.
  CommandPacket Carrying(int channel, int factor, int value) {
    return Packet(kCommand[channel][factor - 1], value);
  }

  void ClearSlots() {
    for (int c = 1; c <= 3; ++c)
      for (int f = 1; f <= 2; ++f)
        Slot(c, f) = {};
  }

  QRadioButton* Option(int sensor, int option) {
    auto* b =
        dialog.findChild<QRadioButton*>(IndexedName(OpLoadNames::OpSens.at(sensor - 1), option));
    EXPECT_NE(b, nullptr);
    return b;
  }

  QLineEdit* Box(int sensor, int factor) {
    auto* e = dialog.findChild<QLineEdit*>(
        IndexedName(factor == 1 ? OpLoadNames::TextGF1 : OpLoadNames::TextGF2, sensor - 1));
    EXPECT_NE(e, nullptr);
    return e;
  }

  // The option the sensor's group shows; -1 when none or more than one is checked.
  int Shown(int sensor) {
    int shown = -1;
    for (int o = 0; o <= 3; ++o)
      if (Option(sensor, o)->isChecked()) shown = shown == -1 ? o : -2;
    return shown < 0 ? -1 : shown;
  }

  void Choose(int sensor, int option) { QTest::mouseClick(Option(sensor, option), Qt::LeftButton); }

  // The operator replaces a box's text key by key.
  void Type(int sensor, int factor, const QString& text) {
    QLineEdit* box = Box(sensor, factor);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
};

// Every channel, every holder and every sensor chosen after it: the holder shows "None", the
// channel names the new sensor and its two commands carry the new sensor's factors.
TEST_F(OpLoadTest, ChoosingASensorTakesTheChannelFromItsHolder) {
  const int gf[5][2] = {{0, 0}, {110, 120}, {1000, 2000}, {300, 1200}, {4000, 4100}};
  for (int c = 1; c <= 3; ++c)
    for (int holder = 1; holder <= 4; ++holder)
      for (int chosen = 1; chosen <= 4; ++chosen) {
        if (chosen == holder) continue;
        SCOPED_TRACE("channel " + std::to_string(c) + ", sensor " + std::to_string(holder) +
                     " then sensor " + std::to_string(chosen));
        dialog.close();
        for (int other = 1; other <= 3; ++other)
          Channel(other) = 0;
        Channel(c) = static_cast<std::int16_t>(holder);
        dialog.ShowOpLoad();
        ASSERT_EQ(Shown(holder), c);

        Choose(chosen, c);
        EXPECT_EQ(Shown(holder), 0);
        EXPECT_EQ(Shown(chosen), c);
        EXPECT_EQ(Channel(c), chosen);
        for (int other = 1; other <= 3; ++other) {
          if (other != c) {
            EXPECT_EQ(Channel(other), 0);
          }
        }
        EXPECT_EQ(Slot(c, 1), Carrying(c, 1, gf[chosen][0]));
        EXPECT_EQ(Slot(c, 2), Carrying(c, 2, gf[chosen][1]));
      }
}

TEST_F(OpLoadTest, SensorTwoOnIbp1SendsItsFactorOf1000) {
  state.settings.IBP1Sensor = 3;
  dialog.ShowOpLoad();
  Choose(2, 1);
  EXPECT_EQ(Shown(3), 0);
  EXPECT_EQ(state.settings.IBP1Sensor, 2);
  EXPECT_EQ(Slot(1, 1), (CommandPacket{0xE6, 0x68, 0x07, 0x55}));
}

TEST_F(OpLoadTest, ChoosingTheHolderAgainOnlyRebuildsTheCommands) {
  state.settings.IBP1Sensor = 1;
  state.settings.IBP2Sensor = 2;
  dialog.ShowOpLoad();
  SetFactors(2, 700, 800); // stored since the load; the next encode sends them
  ClearSlots();

  Choose(2, 2);
  EXPECT_EQ(Shown(2), 2);
  EXPECT_EQ(Shown(1), 1);
  EXPECT_EQ(state.settings.IBP1Sensor, 1);
  EXPECT_EQ(state.settings.IBP2Sensor, 2);
  EXPECT_EQ(state.settings.IBP3Sensor, 0);
  EXPECT_EQ(Slot(2, 1), Carrying(2, 1, 700));
  EXPECT_EQ(Slot(2, 2), Carrying(2, 2, 800));
  EXPECT_EQ(Slot(1, 1), CommandPacket{});
  EXPECT_EQ(Slot(3, 1), CommandPacket{});
}

TEST_F(OpLoadTest, EditingAFactorUnassignsTheSensorUntilItIsChosenAgain) {
  state.settings.IBP2Sensor = 2;
  state.settings.IBP3Sensor = 3;
  dialog.ShowOpLoad();
  ASSERT_EQ(Slot(2, 1), Carrying(2, 1, 1000));

  Type(2, 1, QStringLiteral("1500"));
  EXPECT_EQ(state.settings.Sensor2GF1, 1500);
  EXPECT_EQ(state.settings.IBP2Sensor, 0);
  EXPECT_EQ(Shown(2), 0);
  EXPECT_EQ(state.settings.IBP3Sensor, 3);
  EXPECT_EQ(Shown(3), 3);
  EXPECT_EQ(Slot(2, 1), Carrying(2, 1, 1000));
  EXPECT_EQ(Slot(2, 2), Carrying(2, 2, 2000));

  Choose(2, 2);
  EXPECT_EQ(state.settings.IBP2Sensor, 2);
  EXPECT_EQ(Slot(2, 1), Carrying(2, 1, 1500));
  EXPECT_EQ(Slot(2, 2), Carrying(2, 2, 2000));

  Type(2, 2, QStringLiteral("99"));
  EXPECT_EQ(state.settings.Sensor2GF2, 99);
  EXPECT_EQ(state.settings.IBP2Sensor, 0);
  EXPECT_EQ(Slot(2, 2), Carrying(2, 2, 2000));
}

TEST_F(OpLoadTest, NoneClearsTheChannelAndKeepsItsCommands) {
  state.settings.IBP2Sensor = 4;
  dialog.ShowOpLoad();
  Choose(4, 0);
  EXPECT_EQ(state.settings.IBP2Sensor, 0);
  EXPECT_EQ(Shown(4), 0);
  EXPECT_EQ(Slot(2, 1), Carrying(2, 1, 4000));
  EXPECT_EQ(Slot(2, 2), Carrying(2, 2, 4100));
}

// The sensor holds the one channel its group shows: it leaves the one it had, whose commands
// keep what they carried, as after "None".
TEST_F(OpLoadTest, ASensorMovedToAnotherChannelLeavesTheFirst) {
  state.settings.IBP1Sensor = 1;
  dialog.ShowOpLoad();
  ClearSlots();
  Choose(1, 3);
  EXPECT_EQ(Shown(1), 3);
  EXPECT_EQ(state.settings.IBP1Sensor, 0);
  EXPECT_EQ(state.settings.IBP3Sensor, 1);
  EXPECT_EQ(Slot(1, 1), CommandPacket{});
  EXPECT_EQ(Slot(3, 1), Carrying(3, 1, 110));
  EXPECT_EQ(Slot(3, 2), Carrying(3, 2, 120));
}

TEST_F(OpLoadTest, LoadSelectsEachChannelsSensorAndRebuildsItsCommands) {
  state.settings.IBP3Sensor = 4;
  dialog.ShowOpLoad();
  EXPECT_EQ(Shown(4), 3);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(Shown(k), 0);
  EXPECT_EQ(Slot(3, 1), Carrying(3, 1, 4000));
  EXPECT_EQ(Slot(3, 2), Carrying(3, 2, 4100));
  EXPECT_EQ(Slot(1, 1), CommandPacket{});
  EXPECT_EQ(Slot(2, 1), CommandPacket{});
  EXPECT_EQ(state.settings.IBP3Sensor, 4);
}

// Filling the boxes is a change of their text; it must leave every assignment and factor.
TEST_F(OpLoadTest, FillingTheBoxesUnassignsNobody) {
  state.settings.IBP1Sensor = 2;
  state.settings.IBP2Sensor = 1;
  state.settings.IBP3Sensor = 3;
  dialog.ShowOpLoad();
  EXPECT_EQ(state.settings.IBP1Sensor, 2);
  EXPECT_EQ(state.settings.IBP2Sensor, 1);
  EXPECT_EQ(state.settings.IBP3Sensor, 3);
  EXPECT_EQ(Shown(1), 2);
  EXPECT_EQ(Shown(2), 1);
  EXPECT_EQ(Shown(3), 3);
  EXPECT_EQ(Shown(4), 0);
  EXPECT_EQ(Box(2, 1)->text(), QStringLiteral("1000"));
  EXPECT_EQ(Box(4, 2)->text(), QStringLiteral("4100"));
  EXPECT_EQ(state.settings.Sensor4GF2, 4100);
  EXPECT_EQ(Slot(1, 1), Carrying(1, 1, 1000));
  EXPECT_EQ(Slot(2, 2), Carrying(2, 2, 120));
  EXPECT_EQ(Slot(3, 1), Carrying(3, 1, 300));
}

// A showing while open keeps what the operator did; a showing after closing loads anew.
TEST_F(OpLoadTest, ReloadsAfterClosing) {
  state.settings.IBP1Sensor = 1;
  dialog.ShowOpLoad();
  Choose(1, 0);
  dialog.ShowOpLoad();
  EXPECT_EQ(Shown(1), 0);

  state.session.MainToBack = false;
  dialog.close();
  EXPECT_TRUE(state.session.MainToBack);
  state.settings.IBP2Sensor = 1;
  state.settings.Sensor1GF1 = -25;
  dialog.ShowOpLoad();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Shown(1), 2);
  EXPECT_EQ(Box(1, 1)->text(), QStringLiteral("-25"));
  EXPECT_EQ(state.settings.IBP2Sensor, 1);
}

TEST_F(OpLoadTest, Captions) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calvenor F O Pressure Gage Factor Loader"));
  auto* line = dialog.findChild<QWidget*>(OpLoadNames::LabelInstruction);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->property("text").toString(),
            QStringLiteral("Mark sensor with ID (1 - 4).  Enter gage factors for that sensor.  "
                           "Then select the IBP channel the sensor is using. "));
  const char* const options[] = {"None", "IBP1", "IBP2", "IBP3"};
  for (int k = 1; k <= 4; ++k) {
    for (int o = 0; o <= 3; ++o)
      EXPECT_EQ(Option(k, o)->text(), QLatin1String(options[o]));
    EXPECT_EQ(Shown(k), 0);
    EXPECT_EQ(Box(k, 1)->text(), QStringLiteral("1000"));
  }
}

struct TypedFactor {
  const char* typed;
  const char* shown; // the box after typing: at most four characters
  std::int16_t stored;
};

void PrintTo(const TypedFactor& t, std::ostream* os) {
  *os << '"' << t.typed << '"';
}

class OpLoadFactorTest : public OpLoadTest, public ::testing::WithParamInterface<TypedFactor> {};

TEST_P(OpLoadFactorTest, StoresTheRoundedLeadingNumber) {
  const TypedFactor& t = GetParam();
  state.settings.IBP1Sensor = 3;
  dialog.ShowOpLoad();
  Type(3, 2, QString::fromLatin1(t.typed));
  EXPECT_EQ(Box(3, 2)->text(), QLatin1String(t.shown));
  EXPECT_EQ(state.settings.Sensor3GF2, t.stored);
  EXPECT_EQ(state.settings.Sensor3GF1, 300);
  EXPECT_EQ(state.settings.IBP1Sensor, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, OpLoadFactorTest,
    ::testing::Values(TypedFactor{"1000", "1000", 1000}, TypedFactor{"12x4", "12x4", 12},
                      TypedFactor{"99ab", "99ab", 99}, TypedFactor{"", "", 0},
                      TypedFactor{"abc", "abc", 0}, TypedFactor{"-7", "-7", -7},
                      TypedFactor{" 42", " 42", 42}, TypedFactor{"12.5", "12.5", 12},
                      TypedFactor{"13.5", "13.5", 14}, TypedFactor{"&H1F", "&H1F", 31},
                      TypedFactor{"123456", "1234", 1234}),
    [](const ::testing::TestParamInfo<TypedFactor>& info) {
      return "Case" + std::to_string(info.index);
    });

TEST_F(OpLoadTest, EveryTextFitsItsControl) {
  dialog.ShowOpLoad();
  EXPECT_EQ(CutTexts(dialog), std::vector<std::string>{});
}

} // namespace
