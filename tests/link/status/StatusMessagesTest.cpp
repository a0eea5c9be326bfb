/*
 * Checks the link's status messages from the readings that raise them to the label that shows
 * them. TimerMsg compares the slow values, settings and gathered inputs with its limits, raises or
 * clears table entries, asks for problem help and ends with Rotate, which puts the next raised
 * entry in MessageBox. Most tests call it directly on hand-made inputs; the later ones go through
 * MessageTimer or the whole link, where the timer must be enabled before it fires. Raised flags
 * and the rotation index outlive a firing, so the order of steps within a test matters.
 */
#include "link/StatusMessages.h"
#include "link/LinkCore.h"
#include "link/Services.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/link/BareLink.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/platform/ManualTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the item numbers in the order of the calls, so a test can compare both the choice of
// advice and its sequence.
class LoggingHelp : public IdleProblemHelp {
public:
  void Fixit(std::int16_t item) override { Items.push_back(item); }
  std::vector<int> Items;
};

// A monitor whose ECG module reports (revision 3, good data) on a standard box, with the
// ECG window shown and no sensor flag set; each test changes what it looks at.
class StatusTest : public ::testing::Test {
protected:
  // Both bad-data inputs are switched off here because a default MessageTimerInputs reports no ECG
  // data, which would clear the battery message and replace the sensor messages with the ECG link
  // one.
  StatusTest() {
    state.settings.ECGWindow = true;
    state.settings.TempWindow = true;
    state.settings.TempShownT1 = true;
    state.slow.SlowValue[10] = 3;
    state.slow.SlowValue[9] = 0;
    in.BadEData = false;
    in.BadRData = false;
  }

  void Fire() { messages.TimerMsg(state, in, help); }
  // Slow item 3 is the battery reading in hundredths of a volt, so 575 is shown as 5.75 V; -1
  // means no reading yet.
  void SetBattery(int v) { state.slow.SlowValue[3] = static_cast<std::int16_t>(v); }

  MonitorState state;
  MessageTimerInputs in;
  StatusMessages messages;
  LoggingHelp help;
};

TEST(StatusTable, LoadTextsValuesAndFlags) {
  const char* texts[StatusMsg::kCount] = {"Serial Port setup failed ",
                                          "Comm Errors -",
                                          "Control/Gating comm failure",
                                          "ECG Battery",
                                          "Resp Module Low Batt",
                                          "SnapPrint Enabled",
                                          "Last SnapShot Filename: ",
                                          "Temp Sensor Fault",
                                          "Temp Sensor Disconnect",
                                          "ECG Lead Off",
                                          "ECG comm failure",
                                          "HIGH ECG Heart Rate",
                                          "LOW ECG Heart Rate",
                                          "HIGH Respiration Rate",
                                          "LOW Respiration Rate",
                                          "HIGH Temperature T1",
                                          "LOW Temperature T1",
                                          "Last AutoEvent = ",
                                          "Trend Time Remaining: ",
                                          "IBP Cal. Factor: ",
                                          "PC Commands comm failure",
                                          "HIGH SpO2",
                                          "LOW SpO2",
                                          "HIGH SpO2 Heart Rate",
                                          "LOW SpO2 Heart Rate",
                                          "HIGH Temperature FOT",
                                          "LOW Temperature FOT",
                                          "Trend Write Failed - Disk Full? "};
  StatusMessages m;
  m.SetText(0, "Serial Port Not Available");
  m.Raise(5, "x");
  // Entries 0 and 5 were changed first, so the loop below proves that Load puts back texts, values
  // and flags instead of relying on a fresh object. Entries 18 and 19 are the two that load with a
  // value.
  m.Load(); // the load state is restored whatever happened before
  for (int i = 0; i < StatusMsg::kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.Text(i), QString::fromLatin1(texts[i]));
    EXPECT_FALSE(m.Raised(i));
    const QString value = i == 18 ? "03:00" : i == 19 ? "1.000" : "";
    EXPECT_EQ(m.Value(i), value);
  }
  EXPECT_EQ(m.StatusIndex(), 0);
  EXPECT_EQ(m.MessageBox.Text, "Idle");
  // Out-of-range indexes are refused, not written past the table.
  m.Raise(28);
  m.Raise(-1, "x");
  EXPECT_FALSE(m.Raised(28));
  EXPECT_EQ(m.Text(28), "");
}

// More than 30 framing errors are needed to raise the message, but one is enough when the test
// panel is available. The cases share one table, so the row with 0 errors also proves that the
// message raised just before is cleared.
TEST_F(StatusTest, FramingErrorThreshold) {
  struct Case {
    int errors;
    bool testPanel;
    bool raised;
    const char* shown;
  } cases[] = {
      {30, false, false, ""},
      {31, false, true, "Comm Errors - 31"},
      {1, true, true, "Comm Errors - 1"},
      {0, true, false, ""},
      {32767, false, true, "Comm Errors - 32767"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    in.FramingErrors = c.errors;
    in.TestPanelAvailable = c.testPanel;
    Fire();
    EXPECT_EQ(messages.Raised(StatusMsg::CommErrors), c.raised);
    if (c.raised) {
      EXPECT_EQ(messages.Shown(StatusMsg::CommErrors), c.shown);
    }
  }
}

// The charges in these tests fit 1.25 % for each hundredth of a volt above 5.70 V, rounded: 620
// gives 62.5, shown as 63, and 581 gives 13.75, shown as 14. For 700 the same line gives 162.5,
// hence the cap. A standard box keeps the message raised even at full charge, while a laboratory
// box raises it below 5.50 V and clears it at 550.
TEST_F(StatusTest, EcgBatteryStandardAndLaboratoryBox) {
  struct Step {
    bool lab;
    int v;
    bool raised;
    const char* shown;
  } steps[] = {
      {false, 620, true, "ECG Batt, 63 % Charge"},
      {false, 575, true, "ECG LOW Batt  5.75 V"},
      {false, 581, true, "ECG Batt, 14 % Charge"},
      {false, 700, true, "ECG Batt, 100 % Charge"}, // capped
      {true, 549, true, "ECG/T LOW Vpwr, 5.49 V"},
      {true, 550, false, nullptr},
      {true, 400, true, "ECG/T LOW Vpwr, 4.00 V"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.v);
    // In a laboratory box the firing adds the voltage to whatever text the entry holds, so the
    // label has to be swapped before Fire, as the decoder does on a box change. In a standard box
    // the firing writes the text itself.
    if (s.lab != in.LabSystem) // the decoder's box switch
      messages.SetText(StatusMsg::EcgBattery, s.lab ? "ECG/T LOW Vpwr," : "ECG Battery");
    in.LabSystem = s.lab;
    SetBattery(s.v);
    Fire();
    EXPECT_EQ(messages.Raised(StatusMsg::EcgBattery), s.raised);
    if (s.raised) {
      EXPECT_EQ(messages.Shown(StatusMsg::EcgBattery), s.shown);
    }
  }
}

TEST_F(StatusTest, EcgBatteryRecoveryShowsChargeAgain) {
  const char* expected[] = {"ECG Batt, 38 % Charge", "ECG LOW Batt  5.75 V",
                            "ECG Batt, 38 % Charge"};
  // The last reading equals the first, yet the low-battery text has replaced the charge in
  // between. The charge must be written again although 600 was already shown once.
  const int readings[] = {600, 575, 600};
  for (int i = 0; i < 3; ++i) {
    SetBattery(readings[i]);
    Fire();
    EXPECT_EQ(messages.Shown(StatusMsg::EcgBattery), expected[i]) << readings[i];
  }
  EXPECT_EQ(messages.LastBattShown(), 600);
}

TEST_F(StatusTest, EcgBatteryBoxSwitchForgetsTheChargeShown) {
  SetBattery(600);
  Fire();
  ASSERT_EQ(messages.LastBattShown(), 600);
  messages.SetText(StatusMsg::EcgBattery, "ECG/T LOW Vpwr,");
  // Writing the battery text from outside also resets the remembered reading to -1, so an
  // unchanged 600 is not taken for one that is still on display.
  EXPECT_EQ(messages.LastBattShown(), -1);
  EXPECT_EQ(messages.Text(StatusMsg::EcgBattery), "ECG/T LOW Vpwr,");
}

TEST_F(StatusTest, EcgBatteryWithoutReadingOrModule) {
  SetBattery(575);
  Fire();
  ASSERT_EQ(messages.Shown(StatusMsg::EcgBattery), "ECG LOW Batt  5.75 V");

  // No value yet: the message stays as it was, in both boxes.
  SetBattery(-1);
  Fire();
  EXPECT_TRUE(messages.Raised(StatusMsg::EcgBattery));
  EXPECT_EQ(messages.Shown(StatusMsg::EcgBattery), "ECG LOW Batt  5.75 V");
  in.LabSystem = true;
  Fire();
  EXPECT_TRUE(messages.Raised(StatusMsg::EcgBattery));

  // Bad ECG data or no ECG module clears it.
  in.LabSystem = false;
  // 620 is a good reading that would raise the message, so its clearing can come only from the
  // bad-data input. The next firing, with good data again, raises it from the same reading.
  SetBattery(620);
  in.BadEData = true;
  Fire();
  EXPECT_FALSE(messages.Raised(StatusMsg::EcgBattery));
  in.BadEData = false;
  Fire();
  EXPECT_TRUE(messages.Raised(StatusMsg::EcgBattery));
  state.slow.SlowValue[10] = 0;
  Fire();
  EXPECT_FALSE(messages.Raised(StatusMsg::EcgBattery));
}

// The steps build on each other: a row marked unchanged expects what the row before it left. Both
// voltages fit 5 V plus 4 mV per count: 600 gives 7.40 V and 100 gives 5.40 V. An external supply
// reading of 450 or more clears the message, but revision 0 skips the check, so the 500 in the
// fourth row does not clear it.
TEST_F(StatusTest, RespModuleBattery) {
  struct Step {
    int revision, vPlus, internal;
    bool badR;
    bool raised;
    const char* value; // expected value while raised
  } steps[] = {
      {0, 400, 600, false, false, nullptr},  // no charger: stays clear
      {1, 449, 600, false, true, " 7.40 V"}, // on internal battery, low
      {1, 449, 625, false, true, " 7.40 V"}, // 625 or more: unchanged
      {0, 500, 600, false, true, " 7.40 V"}, // no charger: unchanged
      {1, 449, -1, false, true, " 7.40 V"},  // no reading: unchanged
      {1, -1, 100, false, true, " 7.40 V"},  // no reading: unchanged
      {1, 449, 100, false, true, " 5.40 V"}, //
      {1, 450, 100, false, false, nullptr},  // external power
      {1, 449, 100, true, false, nullptr},   // after raising again, bad resp data clears
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    // The row before has already cleared the message, so it is raised by hand here; otherwise the
    // clearing by bad resp data could not be seen.
    if (s.badR) messages.Raise(StatusMsg::RespLowBatt);
    state.slow.SlowValue[63] = static_cast<std::int16_t>(s.revision);
    state.slow.SlowValue[58] = static_cast<std::int16_t>(s.vPlus);
    state.slow.SlowValue[59] = static_cast<std::int16_t>(s.internal);
    in.BadRData = s.badR;
    Fire();
    EXPECT_EQ(messages.Raised(StatusMsg::RespLowBatt), s.raised);
    if (s.raised) {
      EXPECT_EQ(messages.Shown(StatusMsg::RespLowBatt), QString("Resp Module Low Batt") + s.value);
    }
  }
}

// Flag 1 is a temperature sensor fault, 2 a disconnect and 4 a lead off. A fault hides a
// disconnect, so 3 | 4 raises the fault and the lead off but no disconnect. With bad ECG data the
// flags are ignored and the ECG link message takes their place, unless the whole link is down,
// when none of the four is raised.
TEST_F(StatusTest, EcgAndTemperatureSensors) {
  using namespace StatusMsg;
  struct Case {
    bool ecgWindow, tempWindow, t1Shown, badE, linkDown;
    int flags;
    bool m7, m8, m9, m10;
  } cases[] = {
      {true, true, true, false, false, 0, false, false, false, false},
      {true, true, true, false, false, 4, false, false, true, false},
      {true, true, true, false, false, 1, true, false, false, false},
      {true, true, true, false, false, 2, false, true, false, false},
      {true, true, true, false, false, 3 | 4, true, false, true, false},
      {true, false, false, false, false, 1, false, false, false, false},  // T1 not on the plot
      {false, true, true, false, false, 2 | 4, false, true, true, false}, // T1 window alone
      {true, true, true, true, false, 7, false, false, false, true},      // ECG link lost
      {true, true, true, true, true, 7, false, false, false, false},      // whole link lost
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    state.settings.ECGWindow = c.ecgWindow;
    state.settings.TempWindow = c.tempWindow;
    state.settings.TempShownT1 = c.t1Shown;
    in.BadEData = c.badE;
    // The firing reads this message as its sign that the whole link is down, so it has to be set
    // before Fire.
    messages.SetRaised(ControlGatingComm, c.linkDown);
    state.slow.SlowValue[9] = static_cast<std::int16_t>(c.flags);
    Fire();
    EXPECT_EQ(messages.Raised(TempSensorFault), c.m7);
    EXPECT_EQ(messages.Raised(TempSensorDisconnect), c.m8);
    EXPECT_EQ(messages.Raised(EcgLeadOff), c.m9);
    EXPECT_EQ(messages.Raised(EcgComm), c.m10);
  }
}

TEST_F(StatusTest, HiddenEcgAndT1ClearSensorsAndAskNoHelp) {
  using namespace StatusMsg;
  // Raising the four first makes the checks below prove a clearing, not merely a message that was
  // never raised. The bad data and the lost link would bring help items if the ECG or T1 were on
  // the screen.
  for (int i : {TempSensorFault, TempSensorDisconnect, EcgLeadOff, EcgComm})
    messages.Raise(i);
  state.settings.ECGWindow = false;
  state.settings.TempShownT1 = false; // the temperature window alone is not enough
  in.BadEData = true;
  messages.Raise(ControlGatingComm);
  Fire();
  for (int i : {TempSensorFault, TempSensorDisconnect, EcgLeadOff, EcgComm})
    EXPECT_FALSE(messages.Raised(i)) << i;
  EXPECT_TRUE(help.Items.empty());
}

// The first item is 2 with the link down, otherwise 3. The second is 4 when the ECG data alone is
// lost, otherwise 5. A third follows only with the link up: 10 for good resp data, else a choice
// by slow value 1, the box and the windows. At 16 or more that is 8 with extended windows and 9
// without; at 15 a standard box gives 7 if extended or resp windows show, a laboratory box 8 if
// extended, and otherwise there is none.
TEST_F(StatusTest, ProblemHelpItemsInOrder) {
  struct Case {
    const char* name;
    bool linkDown, badE, badR, lab, extended, respWindow;
    int brisel;
    std::vector<int> items;
  } cases[] = {
      {"link down", true, true, true, false, true, true, 20, {2, 5}},
      {"all well", false, false, false, false, false, false, 20, {3, 5, 10}},
      {"ECG link lost", false, true, false, false, false, false, 20, {3, 4, 10}},
      {"newer options, extended", false, false, true, false, true, false, 16, {3, 5, 8}},
      {"newer options", false, false, true, false, false, false, 16, {3, 5, 9}},
      {"older, standard, extended", false, false, true, false, true, false, 15, {3, 5, 7}},
      {"older, standard, resp window", false, false, true, false, false, true, 15, {3, 5, 7}},
      {"older, standard, plain", false, false, true, false, false, false, 15, {3, 5}},
      {"older, lab, extended", false, false, true, true, true, true, 15, {3, 5, 8}},
      {"older, lab, plain", false, false, true, true, false, true, 15, {3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log grows with each firing, so it is emptied before the next case is compared.
    help.Items.clear();
    messages.SetRaised(StatusMsg::ControlGatingComm, c.linkDown);
    in.BadEData = c.badE;
    in.BadRData = c.badR;
    in.LabSystem = c.lab;
    in.ExtendedWindows = c.extended;
    state.settings.RespWindow = c.respWindow;
    state.slow.SlowValue[1] = static_cast<std::int16_t>(c.brisel);
    Fire();
    EXPECT_EQ(help.Items, c.items);
  }
}

TEST(StatusRotation, NoneRaisedShowsOk) {
  StatusMessages m;
  m.Rotate(0);
  EXPECT_EQ(m.MessageBox.Text, "OK");
  EXPECT_EQ(m.StatusIndex(), 0);
}

// Rotate looks for the next raised entry after the one shown last and wraps at the end of the
// table. From index 0 it finds the ECG rate, then SpO2, then wraps to the ECG rate.
TEST(StatusRotation, RaisedMessagesTakeTurnsInIndexOrder) {
  StatusMessages m;
  m.Raise(StatusMsg::HighEcgRate);
  m.Raise(StatusMsg::HighSpO2);
  std::vector<QString> shown;
  for (int i = 0; i < 4; ++i) {
    m.Rotate(0);
    shown.push_back(m.MessageBox.Text);
  }
  EXPECT_EQ(shown, (std::vector<QString>{"HIGH ECG Heart Rate", "HIGH SpO2", "HIGH ECG Heart Rate",
                                         "HIGH SpO2"}));
  // A single raised message shows at every firing; clearing all of them gives "OK" and
  // leaves the index where the rotation stood.
  m.Clear(StatusMsg::HighEcgRate);
  m.Rotate(0);
  m.Rotate(0);
  EXPECT_EQ(m.MessageBox.Text, "HIGH SpO2");
  m.Clear(StatusMsg::HighSpO2);
  m.Rotate(0);
  EXPECT_EQ(m.MessageBox.Text, "OK");
  EXPECT_EQ(m.StatusIndex(), StatusMsg::HighSpO2);
}

// The search starts after the current index, which is 0 at first. The serial port message is entry
// 0 itself, so entry 27 is shown before it, and entry 0 has its turn only after the wrap. The
// order of the Raise calls plays no part.
TEST(StatusRotation, TheTrendWriteMessageIsTheLastInTheTurnAndWrapsToTheFirst) {
  StatusMessages m;
  m.Raise(StatusMsg::TrendWriteFailed, QStringLiteral("3 waiting"));
  m.Raise(StatusMsg::SerialPort);
  std::vector<QString> shown;
  for (int i = 0; i < 3; ++i) {
    m.Rotate(0);
    shown.push_back(m.MessageBox.Text);
  }
  EXPECT_EQ(shown, (std::vector<QString>{"Trend Write Failed - Disk Full? 3 waiting",
                                         "Serial Port setup failed ",
                                         "Trend Write Failed - Disk Full? 3 waiting"}));
  EXPECT_EQ(m.StatusIndex(), StatusMsg::TrendWriteFailed);
}

// One record is a second, and the time left is 32767 minus the records, cut to whole minutes.
// 21967 leaves 10800 s, or 03:00; one record more leaves 10799 s, which is already 02:59. With 59
// s left the display reads 00:00.
TEST(StatusRotation, TrendTimeRemainingIsRebuiltWhenShown) {
  StatusMessages m;
  m.Raise(StatusMsg::TrendTimeRemaining);
  struct Case {
    int records;
    const char* shown;
  } cases[] = {{21967, "Trend Time Remaining: 03:00"},
               {21968, "Trend Time Remaining: 02:59"},
               {32767 - 60, "Trend Time Remaining: 00:01"},
               {32767 - 59, "Trend Time Remaining: 00:00"},
               {32767, "Trend Time Remaining: 00:00"}};
  for (const Case& c : cases) {
    m.Rotate(c.records);
    EXPECT_EQ(m.MessageBox.Text, c.shown) << c.records;
  }
}

TEST(StatusRotation, FiringEndsWithTheRotation) {
  MonitorState state;
  StatusMessages m;
  LoggingHelp help;
  MessageTimerInputs in;
  // 40 is above the limit of 30, so the message is raised and shown within the same firing,
  // without waiting for the next one.
  in.FramingErrors = 40;
  const unsigned before = m.MessageBox.Revision;
  m.TimerMsg(state, in, help);
  EXPECT_EQ(m.MessageBox.Text, "Comm Errors - 40");
  EXPECT_NE(m.MessageBox.Revision, before);
}

TEST(StatusTimer, TimerMsgFiresEveryTwoSecondsOnceStarted) {
  MonitorState state;
  StatusMessages m;
  LoggingHelp help;
  LinkServices services;
  services.Problem.Register(help);
  ManualTimerFactory timers;
  int framingErrorCount = 45;
  state.settings.ECGWindow = true;
  // The callback gathers the inputs at each firing and zeroes the count as it hands it over. The
  // first firing therefore sees 45 errors and raises the message, and the second sees 0 and clears
  // it.
  MessageTimer timer(m, state, services, timers, [&] {
    MessageTimerInputs in;
    in.FramingErrors = framingErrorCount;
    framingErrorCount = 0;
    return in;
  });
  ManualTimer* t = timers.Find("TimerMsg");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Interval(), 2000);
  EXPECT_FALSE(t->Fire()); // waits for the trend segment to start it
  t->SetEnabled(true);
  EXPECT_TRUE(t->Fire());
  EXPECT_EQ(m.MessageBox.Text, "Comm Errors - 45");
  EXPECT_EQ(framingErrorCount, 0);
  EXPECT_EQ(help.Items, (std::vector<int>{3, 4})); // default inputs: no ECG data
  t->Fire();
  EXPECT_FALSE(m.Raised(StatusMsg::CommErrors));
}

TEST(StatusTable, WritesReachTheRotation) {
  StatusMessages m;
  m.SetText(StatusMsg::SerialPort, "Serial Port Not Available");
  m.SetValue(StatusMsg::SerialPort, "(Error 3)");
  m.Raise(StatusMsg::SerialPort);
  // Text and value are joined with nothing between them, so a space has to come from one of the
  // two, such as the trailing space in several load texts.
  EXPECT_EQ(m.Shown(StatusMsg::SerialPort), "Serial Port Not Available(Error 3)");
  // A direct write to the label leaves the table untouched and lasts until the next Rotate, which
  // puts the raised message back.
  m.MessageBox.SetText("Starting Trend Segment 1");
  EXPECT_EQ(m.MessageBox.Text, "Starting Trend Segment 1");
  m.Rotate(0);
  EXPECT_EQ(m.MessageBox.Text, "Serial Port Not Available(Error 3)");
  m.Clear(StatusMsg::SerialPort);
  EXPECT_FALSE(m.Raised(StatusMsg::SerialPort));
}

// The trend recording above the link, as far as the tick needs it in a live run that never
// fills its segment.
class IdleTrend : public OneSecHooks {
public:
  int CurrentSegmentNumber() const override { return 1; }
  void CloseTrendSegment() override {}
  void StartTrendSegment() override {}
  void Trending() override {}
  void CmdExit() override {}
};

// The message timer as the link runs it: its inputs gathered from the settings the layout
// stores and from the one-second tick, not filled in by hand.
class LinkedTimerMsg : public ::testing::Test, public BareLink {
protected:
  LinkedTimerMsg() {
    link.Services.Problem.Register(help);
    link.Tick.Hooks.Register(trend);
    // In a live run the start of a trend segment enables this timer. IdleTrend does nothing there,
    // so the fixture enables it, after registering the help and trend hooks that the firings and
    // ticks call.
    link.MsgTimer.TimerMsg().SetEnabled(true);
  }

  void Fire() {
    help.Items.clear();
    ASSERT_TRUE(timers.Find("TimerMsg")->Fire());
  }

  LoggingHelp help;
  IdleTrend trend;
};

// 3 and 4 stand for a link that is up without ECG data. Slow value 1 at 16 selects the newer
// options, where the stored window setting alone switches the last item between 8 and 9.
TEST_F(LinkedTimerMsg, ProblemHelpFollowsTheStoredExtendedWindows) {
  // No ECG or resp data from a module with the newer options: the resp advice depends on
  // whether the screen shows the extended windows.
  state.settings.ECGWindow = true;
  state.slow.SlowValue[1] = 16;
  state.settings.ExtendedWindows = true;
  Fire();
  EXPECT_EQ(help.Items, (std::vector<int>{3, 4, 8}));
  state.settings.ExtendedWindows = false;
  Fire();
  EXPECT_EQ(help.Items, (std::vector<int>{3, 4, 9}));
}

TEST_F(LinkedTimerMsg, TrendTimeRemainingFromTheTicksRecordCount) {
  // Both windows are hidden so that the missing ECG data raises no message of its own; otherwise
  // the label could not read OK before the threshold.
  state.settings.ECGWindow = false;
  state.settings.TempWindow = false;
  state.slow.SlowValue[1] = 5; // an older module: no PC-alive supervision
  // Starting two records short, the first tick ends one below the threshold and must raise
  // nothing, and the second reaches it.
  link.Tick.TrendRecordCount = OneSecTick::TimeRemainingRecord - 2;
  link.Tick.OneSecProcess();
  Fire();
  EXPECT_EQ(link.Messages.MessageBox.Text, "OK");

  link.Tick.OneSecProcess(); // the threshold record
  Fire();
  EXPECT_EQ(link.Messages.MessageBox.Text, "Trend Time Remaining: 03:00");

  // The threshold leaves exactly 10800 s. After 61 more ticks 10739 s remain, which is 178 whole
  // minutes or 02:58; 60 ticks would still show 02:59.
  for (int s = 0; s < 61; ++s)
    link.Tick.OneSecProcess();
  Fire();
  EXPECT_EQ(link.Messages.MessageBox.Text, "Trend Time Remaining: 02:58");
}

} // namespace
