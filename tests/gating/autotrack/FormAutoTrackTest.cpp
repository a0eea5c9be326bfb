// The AutoTrack dialog as the operator meets it: opened from the settings, its source options
// and enables rebuilding the respiration gate commands, its percentage boxes.
#include "gating/FormAutoTrack.h"
#include "gating/GatingNames.h"
#include "platform/widgets/QtColour.h"
#include "tests/gating/GatingRig.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

using GatingTest::Click;
using GatingTest::Keys;
using GatingTest::Slot;

class AutoTrackTest : public ::testing::Test {
protected:
  Gating::FormAutoTrack& Open() {
    window.ShowAutoTrack();
    Gating::FormAutoTrack* f = window.Loaded();
    EXPECT_TRUE(GatingTest::ShowActive(f));
    return *f;
  }
  static QColor TextColour(QLineEdit* box) { return box->palette().color(QPalette::Text); }

  GatingTest::Bench bench;
  MonitorState& state = bench.state;
  Gating::AutoTrackWindow window{bench.state, bench.sound};
};

TEST_F(AutoTrackTest, FactoryOpening) {
  const CommandTables before = state.commands;
  Gating::FormAutoTrack& f = Open();
  EXPECT_EQ(f.objectName(), GatingNames::FormAutoTrack);
  EXPECT_EQ(f.windowTitle(), "Respiration Gating Autotrack");
  EXPECT_TRUE(f.OptionAutoTrack[0]->isChecked());
  EXPECT_EQ(f.OptionAutoTrack[0]->text(), "None");
  EXPECT_EQ(f.OptionAutoTrack[3]->text(), "User Resp");
  EXPECT_FALSE(f.ckAutoTrackDlyB->isChecked());
  EXPECT_FALSE(f.ckAutoTrackMaxW->isChecked());
  EXPECT_EQ(f.boxEntry[0]->text(), "10.0");
  EXPECT_EQ(f.boxEntry[1]->text(), "50.0");
  EXPECT_TRUE(f.isVisible());
  // Nothing changed, so no handler ran.
  EXPECT_EQ(state.commands.XmitCmds, before.XmitCmds);
  EXPECT_EQ(state.commands.XmitLongCmds, before.XmitLongCmds);
}

// Every fixed text of the dialog, to the byte (five blanks between the help's sentences).
TEST_F(AutoTrackTest, Captions) {
  Gating::FormAutoTrack& f = Open();
  namespace N = GatingNames;
  struct Frame {
    QLatin1String name;
    const char* title;
  };
  for (const Frame& fr : {Frame{N::FrameAutoTrackSource, "AutoTrack Applies To"},
                          Frame{N::FrameAutoTrackDlyB, "AutoTrack Begin Delay"},
                          Frame{N::FrameAutoTrackMaxW, "AutoTrack Max Width"}}) {
    auto* g = f.findChild<QGroupBox*>(fr.name);
    ASSERT_NE(g, nullptr) << fr.title;
    EXPECT_EQ(g->title(), fr.title);
  }
  const char* const options[] = {"None", "Zilra (tm)", "Mavo (tm)", "User Resp"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(f.OptionAutoTrack[i]->text(), options[i]) << i;
  EXPECT_EQ(f.ckAutoTrackDlyB->text(), "Enabled");
  EXPECT_EQ(f.ckAutoTrackMaxW->text(), "Enabled");
  // Each box with its unit label in its own frame.
  for (QLineEdit* box : f.boxEntry) {
    QStringList inFrame;
    for (const QLabel* l : box->parentWidget()->findChildren<QLabel*>())
      inFrame << l->text();
    EXPECT_EQ(inFrame, QStringList{"% Resp Period"});
    EXPECT_EQ(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  }
  int help = 0;
  for (const QLabel* l : f.findChildren<QLabel*>())
    help += l->text() ==
                    "Use ENTER key to apply new value.     Use ESC (escape) key to cancel an entry."
                ? 1
                : 0;
  EXPECT_EQ(help, 1);
}

// Each source tracks its own gate only, and "None" sends all seven commands as stored.
TEST_F(AutoTrackTest, EachSourceTracksItsGateAndNoneSendsTheStoredTimes) {
  Settings& s = state.settings;
  s.ZilraPeriodTicks = s.RespPeriodTicks = s.UserRespPeriodTicks = 1800;
  s.GateDelayZilra = s.GateDelayResp = s.GateDelayUserResp = 90;
  s.GateWidthZilra = s.GateWidthResp = s.GateWidthUserResp = 45;
  s.GateEndZilra = s.GateEndResp = s.GateEndUserResp = 27;
  const std::string stored[] = {"C2 5A 00 1C", "C3 2D 00 70", "C4 1B 00 5F", "C5 5A 00 1F",
                                "C6 2D 00 73", "C7 1B 00 62", "93 5A 00 2D 00 1B 00 35"};
  const std::uint8_t commands[] = {0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0x93};
  // 10 % and 50 % of 1800 counts: 180 and 900; the end delay stays the stored one.
  struct Case {
    int source;
    std::string expected[7];
  };
  const Case cases[] = {
      {1, {stored[0], stored[1], stored[2], stored[3], stored[4], stored[5],
           "93 34 01 04 07 1B 00 6E"}},
      {2, {"C2 34 01 77", "C3 04 07 4E", stored[2], stored[3], stored[4], stored[5], stored[6]}},
      {3, {stored[0], stored[1], stored[2], "C5 34 01 7A", "C6 04 07 51", stored[5], stored[6]}},
      {0, {stored[0], stored[1], stored[2], stored[3], stored[4], stored[5], stored[6]}},
  };
  Gating::FormAutoTrack& f = Open();
  Click(f.ckAutoTrackDlyB);
  Click(f.ckAutoTrackMaxW);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Emptied, so that each slot shows the option's own rebuild.
    state.commands.XmitLongCmds[3] = {};
    for (int slot = 2; slot <= 7; ++slot)
      state.commands.XmitCmds[slot] = {};
    Click(f.OptionAutoTrack[c.source]);
    EXPECT_EQ(s.AutoTrackSource, c.source);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(Slot(state, commands[k]), c.expected[k]) << int(commands[k]);
  }
}

TEST_F(AutoTrackTest, MavoTracksTheBreathPeriod) {
  state.settings.RespPeriodTicks = 1801;
  Gating::FormAutoTrack& f = Open();
  Click(f.OptionAutoTrack[2]);
  Click(f.ckAutoTrackDlyB);
  Click(f.ckAutoTrackMaxW);
  EXPECT_EQ(state.settings.AutoTrackSource, 2);
  EXPECT_TRUE(state.settings.AutoTrackDlyBon);
  EXPECT_TRUE(state.settings.AutoTrackMaxWon);
  EXPECT_EQ(Slot(state, 0xC2), "C2 34 01 77");
  EXPECT_EQ(Slot(state, 0xC3), "C3 05 07 4F");
  EXPECT_EQ(Slot(state, 0xC4), "C4 00 00 44");
  // "None" sends the stored settings again.
  Click(f.OptionAutoTrack[0]);
  EXPECT_EQ(Slot(state, 0xC2), "C2 00 00 42");
  EXPECT_EQ(Slot(state, 0xC3), "C3 00 00 43");
}

TEST_F(AutoTrackTest, ZilraTrackingWithInversionTiming) {
  Settings& s = state.settings;
  s.ZilraPeriodTicks = 1800;
  s.TinvOn = true;
  s.TinvResp = 1;
  s.TinvTime = 900;
  Gating::FormAutoTrack& f = Open();
  Click(f.OptionAutoTrack[1]);
  Click(f.ckAutoTrackDlyB);
  Click(f.ckAutoTrackMaxW);
  EXPECT_EQ(Slot(state, 0x93), "93 38 08 04 07 38 08 1E");
}

TEST_F(AutoTrackTest, OpeningRunsTheHandlersOfTheControlsItChanges) {
  Settings& s = state.settings;
  s.RespPeriodTicks = 1800;
  s.AutoTrackSource = 2;
  s.AutoTrackMaxWon = true;
  Gating::FormAutoTrack& f = Open();
  EXPECT_TRUE(f.OptionAutoTrack[2]->isChecked());
  EXPECT_TRUE(f.ckAutoTrackMaxW->isChecked());
  EXPECT_FALSE(f.ckAutoTrackDlyB->isChecked());
  // Only the width tracks: 50 % of 1800.
  EXPECT_EQ(Slot(state, 0xC2), "C2 00 00 42");
  EXPECT_EQ(Slot(state, 0xC3), "C3 04 07 4E");
  EXPECT_EQ(Slot(state, 0xC4), "C4 00 00 44");
}

TEST_F(AutoTrackTest, APercentageIsStoredAndShownAsAPlainNumber) {
  Gating::FormAutoTrack& f = Open();
  QLineEdit* delay = f.boxEntry[0];
  Keys(delay, "12.5\r");
  EXPECT_FLOAT_EQ(state.settings.AutoTrackDlyBpct, 12.5f);
  EXPECT_EQ(delay->text(), "12.5");
  f.boxEntry[1]->setFocus();
  EXPECT_EQ(delay->text(), "12.5");
  Keys(f.boxEntry[1], "40\r");
  EXPECT_FLOAT_EQ(state.settings.AutoTrackMaxWpct, 40.0f);
  delay->setFocus();
  EXPECT_EQ(f.boxEntry[1]->text(), "40");
  // The next opening shows both by the pattern.
  window.ShowAutoTrack();
  EXPECT_EQ(delay->text(), "12.5");
  EXPECT_EQ(f.boxEntry[1]->text(), "40.0");
  EXPECT_EQ(bench.Beeps(), 0);
  // Four characters at the most; Esc shows the stored value again.
  Keys(delay, "123456");
  EXPECT_EQ(delay->text(), "1234");
  Keys(delay, "\x1b");
  EXPECT_EQ(delay->text(), "12.5");
  // A point with no digit after it, or none before it, still makes a number.
  Keys(delay, "7.\r");
  EXPECT_FLOAT_EQ(state.settings.AutoTrackDlyBpct, 7.0f);
  Keys(delay, ".5\r");
  EXPECT_FLOAT_EQ(state.settings.AutoTrackDlyBpct, 0.5f);
  f.boxEntry[1]->setFocus();
  EXPECT_EQ(delay->text(), "0.5");
  Keys(delay, "12.5\r");
  EXPECT_EQ(bench.Beeps(), 0);
  // A tracked delay follows the new percentage at once.
  state.settings.RespPeriodTicks = 1800;
  Click(f.OptionAutoTrack[2]);
  Click(f.ckAutoTrackDlyB);
  Keys(delay, "20\r");
  EXPECT_EQ(Slot(state, 0xC2), "C2 68 02 2C"); // 360 counts
}

TEST_F(AutoTrackTest, ATextThatIsNoNumberIsRefused) {
  Gating::FormAutoTrack& f = Open();
  QLineEdit* width = f.boxEntry[1];
  for (const char* typed : {".\r", "1..\r", "1\b\r", "..5\r"}) {
    SCOPED_TRACE(typed);
    const int beeps = bench.Beeps();
    const CommandTables before = state.commands;
    Keys(width, typed);
    EXPECT_FLOAT_EQ(state.settings.AutoTrackMaxWpct, 50.0f);
    EXPECT_EQ(bench.Beeps(), beeps + 1);
    EXPECT_EQ(TextColour(width), ToQColor(Bgr::Red));
    EXPECT_EQ(state.commands.XmitCmds, before.XmitCmds);
    Keys(width, "\x1b");
    EXPECT_EQ(width->text(), "50");
  }
  // Enter in an idle box and a key that is no digit or point only beep.
  const int beeps = bench.Beeps();
  Keys(width, "\r");
  Keys(width, "a");
  EXPECT_EQ(bench.Beeps(), beeps + 2);
  EXPECT_EQ(width->text(), "50");
}

// Asking a window that was never loaded, or was closed, neither loads nor breaks it.
TEST_F(AutoTrackTest, NeverLoadedOrClosedWindow) {
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Loaded(), nullptr);
  window.Unload();
  EXPECT_FALSE(state.session.MainToBack);
  window.BringToFront(); // a reference loads it, hidden
  ASSERT_NE(window.Loaded(), nullptr);
  EXPECT_FALSE(window.Visible());
  window.Loaded()->close();
  GatingTest::DeliverDeletes();
  EXPECT_EQ(window.Loaded(), nullptr);
  EXPECT_FALSE(window.Visible());
  window.ShowAutoTrack();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Loaded()->boxEntry[0]->text(), "10.0");
}

TEST_F(AutoTrackTest, ClosingUnloads) {
  Gating::FormAutoTrack& f = Open();
  Click(f.OptionAutoTrack[3]);
  f.close();
  EXPECT_TRUE(state.session.MainToBack);
  EXPECT_FALSE(window.Visible());
  GatingTest::DeliverDeletes();
  Gating::FormAutoTrack& again = Open();
  EXPECT_TRUE(again.OptionAutoTrack[3]->isChecked());
}

TEST_F(AutoTrackTest, EveryTextFitsItsControl) {
  EXPECT_EQ(CutTexts(Open()), std::vector<std::string>{});
}

} // namespace
