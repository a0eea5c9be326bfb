// The alarm limits dialog as the operator meets it: real boxes, check boxes and buttons over
// the factory setup, with the limits they leave in the settings, the items the decoder tests
// anew, and the silence the tick counts down.
#include "dialogs/alarms/FormAlarms.h"
#include "dialogs/alarms/AlarmsNames.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/link/TickRig.h"
#include "tests/support/platform/TextFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace N = AlarmsNames;

const QString Beep = QStringLiteral("/prog/KOVerrBeep.wav");

// The rig supplies the state, decoder, alarms, sound and tick, and as a base class it is built
// before the dialog that refers to them. The members are public because the rows of the quick set
// table hold functions that reach the controls through a plain reference to this class, which
// protected members would not allow.
class FormAlarmsTest : public ::testing::Test, public TickRig {
public:
  FormAlarmsTest() {
    // The factory record is unpacked into the settings after the dialog has been built, so a test
    // has to call FillForm before the boxes show these limits.
    SetupRecord r{};
    FillFactorySetup(r, state.settings);
    UnpackSetupSettings(state, r, ProgramVersionOf(8, 4));
    state.session.ErrBeepFile = Beep;
  }

  template <typename W> W* Control(const QString& name) {
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // Boxes 0 to 7 run high then low for heart rate, SpO2, respiration and temperature. Check boxes
  // 0 to 7 switch the limits in the same order, 8 to 11 choose FOT1 to FOT4 and 12 chooses T1.
  // Options 0 and 1 are ECG and Pulse Ox, 2 and 3 Mavo and Zilra.
  QLineEdit* Box(int i) { return Control<QLineEdit>(IndexedName(N::boxAlarms, i)); }
  QCheckBox* Check(int i) { return Control<QCheckBox>(IndexedName(N::CheckAlarms, i)); }
  QRadioButton* Option(int i) { return Control<QRadioButton>(IndexedName(N::AlmOption, i)); }
  QString Message() { return Control<QLabel>(N::LabelAlmSetMsg)->text(); }
  void Click(int button) {
    QTest::mouseClick(Control<QPushButton>(IndexedName(N::cmdAlmSet, button)), Qt::LeftButton);
  }
  // A null entry leaves its box as it was filled, and a shorter list leaves the remaining entries
  // null. The text is set whole, without key presses, so it can hold things such as "abc" for the
  // dialog to judge.
  void Type(const std::array<const char*, 8>& texts) {
    for (int i = 0; i < 8; ++i)
      if (texts[i] != nullptr) Box(i)->setText(QLatin1String(texts[i]));
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> b;
    for (int i = 0; i < 8; ++i)
      b.push_back(Box(i)->text().toStdString());
    return b;
  }
  // The eight limits in box order.
  std::vector<int> Limits() const {
    // Temperatures are kept in 180ths of a degree Celsius: 7200 is 40 degrees and 5040 is 28,
    // whatever unit the boxes show.
    const Settings& s = state.settings;
    return {s.AlmHRHigh,   s.AlmHRLow,   s.AlmSpO2High, s.AlmSpO2Low,
            s.AlmRespHigh, s.AlmRespLow, s.AlmTempHigh, s.AlmTempLow};
  }
  int Beeps() const {
    int n = 0;
    // The record of sound requests also holds the alarm sound, so requests are picked out by file.
    for (const SoundRequest& r : sound.Requests())
      n += r.file == Beep;
    return n;
  }
  // This goes through the decoder, which tests the value against the limits as it arrives. Reading
  // below writes the stored value directly, so it sets up data for the quick set without raising
  // an alarm.
  void Feed(int id, int value) { decoder.DecodePacket(testpkt::SlowValue(id, value)); }
  void Reading(int item, int value) {
    state.slow.SlowValue[item] = static_cast<std::int16_t>(value);
  }
  BgrColour StripAt(int x) {
    // The strip is addressed in its own units, one for each second of silence, and mapped to
    // pixels before the colour is read.
    PictureBox* p = dialog.picAlmSilence;
    return p->Pixel(p->MapX(x), p->MapY(30));
  }

  FormAlarms dialog{state, alarms, sound};
};

TEST_F(FormAlarmsTest, FillFormShowsTheFactoryLimitsInTheUnitShown) {
  // FillForm both loads the controls from the settings and shows the dialog, so no separate show
  // is needed.
  dialog.FillForm();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("OT2"));
  EXPECT_EQ(dialog.objectName(), QStringLiteral("FormAlarms"));
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"600", "100", "100", "80", "200", "50", "40.0", "28.0"}));
  EXPECT_EQ(Control<QLabel>(IndexedName(N::LabelAlarms, 17))->text(), QStringLiteral("C"));
  EXPECT_EQ(Control<QLabel>(IndexedName(N::LabelAlarms, 19))->text(), QStringLiteral("C"));
  EXPECT_EQ(Message(),
            QStringLiteral("Use Check Boxes to Enable High/Low Alarms,  Select Sources."));
  for (int i = 0; i < 13; ++i)
    EXPECT_FALSE(Check(i)->isChecked()) << i;
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(Option(i)->isChecked()) << i;
  EXPECT_FALSE(dialog.picAlmSilence->isVisible());

  struct Caption {
    int button;
    const char* text;
  };
  for (const Caption& c :
       {Caption{0, "Quick Set 5% and 2 Degrees F"}, Caption{1, "Apply"},
        Caption{2, "   2 Minute      Alarm Silence"}, Caption{3, "Close"}, Caption{4, "All Off"}})
    EXPECT_EQ(Control<QPushButton>(IndexedName(N::cmdAlmSet, c.button))->text(),
              QLatin1String(c.text));

  // Fahrenheit, the switches and the sources as stored.
  Settings& s = state.settings;
  s.TempCelsius = false;
  s.AlmSpO2LowOn = s.AlmTempSrcFOT3 = s.AlmTempSrcT1 = s.AlmHRSrcPOX = s.AlmRespSrcMavo = true;
  dialog.FillForm();
  // A 180th of a degree Celsius is a hundredth of a degree Fahrenheit, so the shown value is the
  // stored one divided by 100, plus 32: 7200 gives 104.0 and 5040 gives 82.4.
  EXPECT_EQ(Box(6)->text(), QStringLiteral("104.0"));
  EXPECT_EQ(Box(7)->text(), QStringLiteral("82.4"));
  EXPECT_EQ(Control<QLabel>(IndexedName(N::LabelAlarms, 17))->text(), QStringLiteral("F"));
  std::vector<int> ticked;
  for (int i = 0; i < 13; ++i)
    if (Check(i)->isChecked()) ticked.push_back(i);
  EXPECT_EQ(ticked, (std::vector<int>{3, 10, 12}));
  EXPECT_FALSE(Option(0)->isChecked());
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_TRUE(Option(2)->isChecked());
  // A pair may be emptied again.
  s.AlmHRSrcPOX = false;
  dialog.FillForm();
  EXPECT_FALSE(Option(0)->isChecked());
  EXPECT_FALSE(Option(1)->isChecked());
  // A stored pair with both sources on shows one selected, the later, as its group allows.
  s.AlmHRSrcECG = s.AlmHRSrcPOX = true;
  s.AlmRespSrcMavo = s.AlmRespSrcZilra = true;
  dialog.FillForm();
  EXPECT_FALSE(Option(0)->isChecked());
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_FALSE(Option(2)->isChecked());
  EXPECT_TRUE(Option(3)->isChecked());
  // Apply writes the buttons back as they stand. The source that lost its selection in the display
  // is therefore cleared in the settings too, and each pair ends with one source on.
  Click(1);
  EXPECT_FALSE(s.AlmHRSrcECG);
  EXPECT_TRUE(s.AlmHRSrcPOX);
  EXPECT_FALSE(s.AlmRespSrcMavo);
  EXPECT_TRUE(s.AlmRespSrcZilra);
}

// Every caption shows whole, and so does the longest message on its line.
TEST_F(FormAlarmsTest, EveryTextShowsWhole) {
  dialog.FillForm();
  EXPECT_EQ(CutTexts(dialog), std::vector<std::string>{});
  // Equal temperatures bring up the long message, which the check above has not measured because
  // the line then held the opening hint.
  Type({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "30", "30"});
  Click(1);
  EXPECT_EQ(Message(), QStringLiteral("High Temperature T1 must be greater than Low Temperature T1."));
  QLabel* line = Control<QLabel>(N::LabelAlmSetMsg);
  // The message wraps, so what counts is the height it needs at the width of the label, not the
  // length of its text.
  EXPECT_LE(line->heightForWidth(line->width()), line->height());
}

// One press of the quick set button: the readings stored beforehand, the controls changed by hand
// after the fill, and the limits, boxes and message expected afterwards.
struct QuickCase {
  const char* name;
  std::vector<std::pair<int, int>> readings;   // item, value
  std::function<void(FormAlarmsTest&)> choose; // the controls before the press
  bool celsius;
  std::vector<int> limits;        // the eight limits after
  std::vector<std::string> boxes; // the eight boxes after
  const char* message;
};

TEST_F(FormAlarmsTest, QuickSetBracketsTheChosenReadings) {
  const auto none = [](FormAlarmsTest&) {};
  const std::vector<int> factory = {600, 100, 100, 80, 200, 50, 7200, 5040};
  const std::vector<std::string> shown = {"600", "100", "100", "80", "200", "50", "40.0", "28.0"};
  const char* const bracket = "New High/Low settings bracket valid data.";
  // Rates get 5 percent either way, with halves to even: 250 gives 262.5 and 237.5, stored as 262
  // and 238. Temperatures get 200, which is 2 degrees Fahrenheit: 6660 becomes 6860 and 6460. A
  // chosen source is used if its reading is valid, otherwise the other one is tried, and with no
  // choice ECG, Mavo and T1 come first. The bounds that Apply enforces do not hold here, so a
  // pulse of 650 may store 682. A quantity without a valid reading keeps its limits.
  const std::vector<QuickCase> cases = {
      {"ECG 250, no source",
       {{5, 250}},
       none,
       true,
       {262, 238, 100, 80, 200, 50, 7200, 5040},
       {"262", "238", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"ECG 90: halves to even",
       {{5, 90}},
       none,
       true,
       {94, 86, 100, 80, 200, 50, 7200, 5040},
       {"94", "86", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"ECG -1, pulse 120, ECG chosen",
       {{5, -1}, {52, 120}},
       [](FormAlarmsTest& t) { t.Option(0)->setChecked(true); },
       true,
       {126, 114, 100, 80, 200, 50, 7200, 5040},
       {"126", "114", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"ECG -1, pulse 120, no source",
       {{5, -1}, {52, 120}},
       none,
       true,
       {126, 114, 100, 80, 200, 50, 7200, 5040},
       {"126", "114", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"ECG 100, pulse 120, Pulse Ox chosen",
       {{5, 100}, {52, 120}},
       [](FormAlarmsTest& t) { t.Option(1)->setChecked(true); },
       true,
       {126, 114, 100, 80, 200, 50, 7200, 5040},
       {"126", "114", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"ECG 100 kept without a source",
       {{5, 100}, {52, 120}},
       none,
       true,
       {105, 95, 100, 80, 200, 50, 7200, 5040},
       {"105", "95", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"ECG 700 invalid, pulse 650",
       {{5, 700}, {52, 650}},
       none,
       true,
       {682, 618, 100, 80, 200, 50, 7200, 5040},
       {"682", "618", "100", "80", "200", "50", "40.0", "28.0"},
       bracket},
      {"SpO2 96, no upper bound",
       {{51, 96}},
       none,
       true,
       {600, 100, 101, 91, 200, 50, 7200, 5040},
       {"600", "100", "101", "91", "200", "50", "40.0", "28.0"},
       bracket},
      {"Mavo 19 invalid, Zilra 40",
       {{46, 19}, {7, 40}},
       none,
       true,
       {600, 100, 100, 80, 42, 38, 7200, 5040},
       {"600", "100", "100", "80", "42", "38", "40.0", "28.0"},
       bracket},
      {"Mavo 60, Zilra 40 chosen",
       {{46, 60}, {7, 40}},
       [](FormAlarmsTest& t) { t.Option(3)->setChecked(true); },
       true,
       {600, 100, 100, 80, 42, 38, 7200, 5040},
       {"600", "100", "100", "80", "42", "38", "40.0", "28.0"},
       bracket},
      {"T1 6660 in C",
       {{2, 6660}},
       none,
       true,
       {600, 100, 100, 80, 200, 50, 6860, 6460},
       {"600", "100", "100", "80", "200", "50", "38.1", "35.9"},
       bracket},
      {"T1 6660 in F",
       {{2, 6660}},
       none,
       false,
       {600, 100, 100, 80, 200, 50, 6860, 6460},
       {"600", "100", "100", "80", "200", "50", "100.6", "96.6"},
       bracket},
      {"T1 invalid, FOT1 7920",
       {{2, 2699}, {33, 7920}},
       none,
       true,
       {600, 100, 100, 80, 200, 50, 8120, 7720},
       {"600", "100", "100", "80", "200", "50", "45.1", "42.9"},
       bracket},
      {"T1 kept unless FOT1 alone is chosen",
       {{2, 6660}, {33, 7200}},
       [](FormAlarmsTest& t) {
         // With both temperature sources ticked T1 still leads, so the bracket is laid around 6660
         // and not 7200. The next row ticks FOT1 alone and gets 7400 and 7000.
         t.Check(12)->setChecked(true);
         t.Check(8)->setChecked(true);
       },
       true,
       {600, 100, 100, 80, 200, 50, 6860, 6460},
       {"600", "100", "100", "80", "200", "50", "38.1", "35.9"},
       bracket},
      {"FOT1 chosen alone",
       {{2, 6660}, {33, 7200}},
       [](FormAlarmsTest& t) { t.Check(8)->setChecked(true); },
       true,
       {600, 100, 100, 80, 200, 50, 7400, 7000},
       {"600", "100", "100", "80", "200", "50", "41.1", "38.9"},
       bracket},
      {"nothing valid",
       {{5, 59}, {52, 651}, {51, 29}, {46, 351}, {7, -1}, {2, 7921}, {33, 0}},
       none,
       true,
       factory,
       shown,
       "No valid data available, settings unchanged."},
  };
  for (const QuickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Readings and settings are both put back for each row. Otherwise a reading left by an earlier
    // row could move a limit that this row expects at its factory value.
    state.slow.Load();
    SetupRecord r{};
    FillFactorySetup(r, Settings{});
    UnpackSetupSettings(state, r, ProgramVersionOf(8, 4));
    // The unit is set after the unpacking, which writes the settings, and before the fill, which
    // formats the temperatures by it.
    state.settings.TempCelsius = c.celsius;
    for (auto [item, value] : c.readings)
      Reading(item, value);
    dialog.FillForm();
    // The choice follows the fill, because filling sets the check boxes and options from the
    // settings and would undo it.
    c.choose(*this);
    // 77 is a marker: an item that still holds it after the press was left alone, and one the
    // press has reset holds -1.
    state.slow.SlowRawWord.fill(77);
    Click(0);
    EXPECT_EQ(Limits(), c.limits);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(Message(), QLatin1String(c.message));
    // The watched items are tested anew at their next arrival; FOT2 to FOT4 are not.
    for (int item = 0; item < 64; ++item) {
      // These are the heart rate, respiration, T1, pulse, SpO2 and FOT1 items. They are reset in
      // the row with nothing valid as well, since the switches may have changed even when the
      // limits have not.
      const bool refreshed = item == 5 || item == 46 || item == 7 || item == 2 || item == 52 ||
                             item == 51 || item == 33;
      ASSERT_EQ(state.slow.SlowRawWord[item], refreshed ? -1 : 77) << item;
    }
  }
  // The count covers the whole table, so the press that finds no valid data is silent too.
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(FormAlarmsTest, QuickSetAndApplyTakeTheControlsFirstWhateverFollows) {
  dialog.FillForm();
  for (int i : {0, 3, 5, 7, 9, 12})
    Check(i)->setChecked(true);
  // Box 2 switches the high SpO2 limit, which is expected to be off further down.
  Check(2)->setCheckState(Qt::PartiallyChecked); // a grey box is off
  Option(1)->setChecked(true);
  Option(2)->setChecked(true);
  // The press finds nothing to bracket, yet the switches and sources must already be stored: they
  // are taken from the controls before the readings are looked at.
  Click(0); // no valid reading
  const Settings& s = state.settings;
  EXPECT_TRUE(s.AlmHRHighOn && s.AlmSpO2LowOn && s.AlmRespLowOn && s.AlmTempLowOn);
  EXPECT_TRUE(s.AlmTempSrcFOT2 && s.AlmTempSrcT1 && s.AlmHRSrcPOX && s.AlmRespSrcMavo);
  EXPECT_FALSE(s.AlmHRLowOn || s.AlmSpO2HighOn || s.AlmRespHighOn || s.AlmTempHighOn);
  EXPECT_FALSE(s.AlmTempSrcFOT1 || s.AlmTempSrcFOT3 || s.AlmTempSrcFOT4 || s.AlmHRSrcECG ||
               s.AlmRespSrcZilra);

  Check(0)->setChecked(false);
  // Choosing ECG takes the selection from Pulse Ox, as the two share a group, so both flags have
  // to change in the settings.
  Option(0)->setChecked(true);
  // These heart rates are turned down, which shows that a refused limit does not hold back the
  // switches stored in the same press.
  Type({"10", "20", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}); // refused
  Click(1);
  EXPECT_FALSE(s.AlmHRHighOn);
  EXPECT_TRUE(s.AlmHRSrcECG);
  EXPECT_FALSE(s.AlmHRSrcPOX);
}

// One press of Apply: the unit, the texts put over the filled boxes, and the limits, last message
// and number of error beeps expected.
struct ApplyCase {
  const char* name;
  bool celsius;
  std::array<const char*, 8> typed; // null: the box as filled
  std::vector<int> limits;
  const char* message;
  int beeps;
};

TEST_F(FormAlarmsTest, ApplyJudgesEachPairAndKeepsTheLastMessage) {
  const char* const applied = "New settings applied.";
  // A high limit not above its low one refuses the pair with one beep. Otherwise each limit is
  // judged alone: 651 and 61 store the 61 and keep the old high. Later messages replace earlier
  // ones while the beeps add up. Temperatures are first rounded to whole degrees, halves to even,
  // so 37.5 becomes 38 and is stored as 6840, and 82.4 F becomes 82 and is stored as 5000. A
  // stored temperature must fit 16 signed bits: 182 degrees Celsius makes 32760 and fits, 183
  // makes 32940 and is refused.
  const std::vector<ApplyCase> cases = {
      {"as filled", true, {}, {600, 100, 100, 80, 200, 50, 7200, 5040}, applied, 0},
      {"heart rate at its bounds",
       true,
       {"650", "60"},
       {650, 60, 100, 80, 200, 50, 7200, 5040},
       applied,
       0},
      {"high heart rate 651, low still stored",
       true,
       {"651", "61"},
       {600, 61, 100, 80, 200, 50, 7200, 5040},
       "High Heart Rate may not be greater than 650",
       1},
      {"low heart rate 59",
       true,
       {"300", "59"},
       {300, 100, 100, 80, 200, 50, 7200, 5040},
       "Low Heart Rate may not be less than 60",
       1},
      {"equal heart rates",
       true,
       {"120", "120"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High Heart Rate must be greater than Low Heart Rate.",
       1},
      {"SpO2 bounds",
       true,
       {nullptr, nullptr, "101", "29"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "Low SpO2 may not be less than 30",
       2},
      {"SpO2 low above high",
       true,
       {nullptr, nullptr, "90", "95"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High SpO2 must be greater than Low SpO2.",
       1},
      {"respiration bounds",
       true,
       {nullptr, nullptr, nullptr, nullptr, "351", "19"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "Low Resp Rate may not be less than 20",
       2},
      {"respiration high only",
       true,
       {nullptr, nullptr, nullptr, nullptr, "351", "21"},
       {600, 100, 100, 80, 200, 21, 7200, 5040},
       "High Resp Rate may not be greater than 350",
       1},
      {"respiration equal",
       true,
       {nullptr, nullptr, nullptr, nullptr, "30", "30"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High Resp Rate must be greater than Low Resp Rate.",
       1},
      {"Celsius temperatures in whole degrees",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "37.5", "36.5"},
       {600, 100, 100, 80, 200, 50, 6840, 6480},
       applied,
       0},
      {"Celsius low 14",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "40", "14"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "Low Temperature T1 may not be less than 15degrees C",
       1},
      {"Celsius high 45",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "45", "20"},
       {600, 100, 100, 80, 200, 50, 7200, 3600},
       "High Temperature T1 may not be greater than 44degrees C",
       1},
      {"Fahrenheit 98.6 and the shown 82.4",
       false,
       {},
       {600, 100, 100, 80, 200, 50, 7200, 5000},
       applied,
       0},
      {"Fahrenheit high 98.6",
       false,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "98.6", nullptr},
       {600, 100, 100, 80, 200, 50, 6700, 5000},
       applied,
       0},
      {"Fahrenheit bounds",
       false,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "112", "59"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "Low Temperature T1 may not be less than 60degrees F",
       2},
      {"Fahrenheit high 112 alone",
       false,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "112", "60"},
       {600, 100, 100, 80, 200, 50, 7200, 2800},
       "High Temperature T1 may not be greater than 111degrees F",
       1},
      {"temperature equal",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "30", "30"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High Temperature T1 must be greater than Low Temperature T1.",
       1},
      {"heart rate and temperature refused: the temperature's message",
       true,
       {"700", "90", nullptr, nullptr, nullptr, nullptr, "20", "14"},
       {600, 90, 100, 80, 200, 50, 3600, 5040},
       "Low Temperature T1 may not be less than 15degrees C",
       2},
      {"text that is no number reads 0",
       true,
       {"abc", "x1"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High Heart Rate must be greater than Low Heart Rate.",
       1},
      {"beyond 16 bits is refused, never wrapped",
       false,
       {"999", "70", nullptr, nullptr, nullptr, nullptr, "99999", "-9999"},
       {600, 70, 100, 80, 200, 50, 7200, 5040},
       "Low Temperature T1 may not be less than 60degrees F",
       3},
      {"a Celsius low whose T180 passes 16 bits is refused",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "999", "183"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High Temperature T1 may not be greater than 44degrees C",
       2},
      {"a Celsius low whose T180 just fits is stored",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "999", "182"},
       {600, 100, 100, 80, 200, 50, 7200, 32760},
       "High Temperature T1 may not be greater than 44degrees C",
       1},
      {"a Celsius high whose T180 passes 16 bits is refused",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "-183", "-999"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "Low Temperature T1 may not be less than 15degrees C",
       2},
      {"a Celsius high whose T180 just fits is stored",
       true,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "-182", "-999"},
       {600, 100, 100, 80, 200, 50, -32760, 5040},
       "Low Temperature T1 may not be less than 15degrees C",
       1},
      {"Fahrenheit entries whose T180 pass 16 bits are refused",
       false,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "-296", "-999"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "Low Temperature T1 may not be less than 60degrees F",
       2},
      {"a Fahrenheit low whose T180 passes 16 bits is refused",
       false,
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "9999", "360"},
       {600, 100, 100, 80, 200, 50, 7200, 5040},
       "High Temperature T1 may not be greater than 111degrees F",
       2},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRecord r{};
    FillFactorySetup(r, Settings{});
    UnpackSetupSettings(state, r, ProgramVersionOf(8, 4));
    state.settings.TempCelsius = c.celsius;
    // The boxes are filled again for each row, so a null entry means the factory limit in the unit
    // of that row.
    dialog.FillForm();
    Type(c.typed);
    // Taken after the typing, this holds the typed texts together with the boxes left as filled,
    // to show that Apply rewrites neither.
    const std::vector<std::string> typed = Boxes();
    // Beeps counts the whole record, so it is emptied to leave the beeps of this press alone.
    sound.ClearRequests();
    state.slow.SlowRawWord.fill(77);
    Click(1);
    EXPECT_EQ(Limits(), c.limits);
    EXPECT_EQ(Message(), QLatin1String(c.message));
    EXPECT_EQ(Beeps(), c.beeps);
    EXPECT_EQ(Boxes(), typed); // refused entries stay as typed
    // The watched items are reset whether the row is accepted or refused. Item 32 is not among
    // them and keeps the marker.
    EXPECT_EQ(state.slow.SlowRawWord[51], -1);
    EXPECT_EQ(state.slow.SlowRawWord[32], 77);
  }
}

TEST_F(FormAlarmsTest, AllOffClearsTheEnablesAndAHighSpO2ThenSetsNoBit) {
  Settings& s = state.settings;
  s.AlmSpO2HighOn = s.AlmSpO2LowOn = s.AlmHRHighOn = s.AlmTempLowOn = true;
  s.AlmTempSrcT1 = s.AlmTempSrcFOT4 = s.AlmHRSrcECG = true;
  dialog.FillForm();
  // Apply takes the switches from the check boxes that the fill has just ticked, and readies the
  // watched items for a new test.
  Click(1);
  Feed(51, 100);
  // A reading equal to the high limit already counts: 100 against the factory limit of 100 sets
  // the bit.
  EXPECT_EQ(alarms.AlarmBits & AlarmBit::SpO2High, AlarmBit::SpO2High);
  // An unapplied entry, to show that All Off neither stores it nor puts the box back: the limit
  // stays 600 and the box keeps 500.
  Type({"500"});
  state.slow.SlowRawWord.fill(77);
  Click(4);
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(Check(i)->isChecked()) << i;
  // The sources are not part of All Off. They stay ticked and stored, so switching a limit on
  // again finds the same source.
  EXPECT_TRUE(Check(12)->isChecked());
  EXPECT_TRUE(Check(11)->isChecked());
  EXPECT_FALSE(s.AlmSpO2HighOn || s.AlmSpO2LowOn || s.AlmHRHighOn || s.AlmTempLowOn);
  EXPECT_TRUE(s.AlmTempSrcT1 && s.AlmTempSrcFOT4 && s.AlmHRSrcECG);
  EXPECT_EQ(Limits(), (std::vector<int>{600, 100, 100, 80, 200, 50, 7200, 5040}));
  EXPECT_EQ(Box(0)->text(), QStringLiteral("500"));
  EXPECT_EQ(Message(), QStringLiteral("New settings applied."));
  // The same reading again is tested anew and finds the limit off.
  Feed(51, 100);
  EXPECT_EQ(alarms.AlarmBits, 0);
  EXPECT_FALSE(messages.Raised(StatusMsg::HighSpO2));
}

TEST_F(FormAlarmsTest, TheSilenceStripFollowsTheTickAndASecondPressEndsIt) {
  dialog.FillForm();
  Feed(51, 100);
  state.settings.AlmSpO2HighOn = true;
  // The first 100 arrived while the limit was off. Resetting the raw word makes the second one
  // count as new, so that it is tested against the limit just switched on.
  state.slow.SlowRawWord[51] = -1;
  Feed(51, 100);
  ASSERT_NE(alarms.AlarmBits, 0);
  const auto alarmSounds = [this] {
    int n = 0;
    for (const SoundRequest& r : sound.Requests())
      n += r.file == alarms.AlarmSoundFile;
    return n;
  };

  Click(2);
  EXPECT_TRUE(alarms.AlmSilenced);
  EXPECT_EQ(alarms.AlmSilenceLeft, 120);
  EXPECT_TRUE(dialog.picAlmSilence->isVisible());
  // Colours are in blue, green, red order, so 0x00FFFF is yellow, the part of the silence still
  // left. Grey, 0x808080, is the part used up.
  EXPECT_EQ(StripAt(0), 0x00FFFFu);
  EXPECT_EQ(StripAt(119), 0x00FFFFu);
  const int before = alarmSounds();
  // Three ticks take the count from 120 to 117, so columns 117 to 119 turn grey from the right
  // while 110 stays yellow.
  for (int i = 0; i < 3; ++i)
    alarms.SilenceAndSound();
  // The ticks change the count alone; the strip is redrawn when the dialog compares itself with
  // it, which is done here at once instead of waiting for the refresh.
  dialog.SyncSilenceStrip();
  EXPECT_EQ(alarmSounds(), before);
  EXPECT_EQ(StripAt(119), 0x808080u);
  EXPECT_EQ(StripAt(117), 0x808080u);
  EXPECT_EQ(StripAt(110), 0x00FFFFu);
  // The form's own refresh does the same while it is shown.
  alarms.SilenceAndSound();
  // The fourth tick leaves 116. Waiting several refresh periods runs the event loop long enough
  // for the form's own timer to come round.
  QTest::qWait(4 * FormAlarms::kRefreshMs);
  EXPECT_EQ(StripAt(116), 0x808080u);

  Click(2);
  EXPECT_FALSE(alarms.AlmSilenced);
  EXPECT_FALSE(dialog.picAlmSilence->isVisible());
  // Ending the silence makes no sound by itself. The alarm is heard again at the next one-second
  // tick, while its cause still stands.
  EXPECT_EQ(alarmSounds(), before);
  tick.OneSecProcess();
  EXPECT_EQ(alarmSounds(), before + 1);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(FormAlarmsTest, ADialogOpenedDuringASilenceShowsTheStripHiddenAndItsPressEndsIt) {
  dialog.FillForm();
  Click(2);
  Type({"300"});
  // With no readings this press changes the message, so the hint seen after opening again must
  // come from a new start of the dialog.
  Click(0);
  Click(3);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(state.session.MainToBack);
  // The silence belongs to the alarms and not to the dialog, so it goes on counting while the
  // dialog is closed.
  EXPECT_TRUE(alarms.AlmSilenced);
  for (int i = 0; i < 5; ++i)
    alarms.SilenceAndSound();

  dialog.FillForm();
  dialog.SyncSilenceStrip();
  // The strip appears for the dialog in which the silence was started. One opened later leaves it
  // hidden, even after a refresh, though the next press still ends the silence.
  EXPECT_FALSE(dialog.picAlmSilence->isVisible());
  EXPECT_EQ(Message(),
            QStringLiteral("Use Check Boxes to Enable High/Low Alarms,  Select Sources."));
  // The 300 typed earlier was never applied, so opening again shows the stored 600.
  EXPECT_EQ(Box(0)->text(), QStringLiteral("600"));
  Click(2);
  EXPECT_FALSE(alarms.AlmSilenced);
  EXPECT_FALSE(dialog.picAlmSilence->isVisible());

  // A silence that runs out hides the strip of the dialog that started it.
  Click(2);
  // The count is run down tick by tick, which ends the silence without a second press. The strip
  // then goes at the next refresh.
  while (alarms.AlmSilenced)
    alarms.SilenceAndSound();
  dialog.SyncSilenceStrip();
  EXPECT_FALSE(dialog.picAlmSilence->isVisible());

  // The close box unloads as Close does.
  state.session.MainToBack = false;
  // The press puts another message on the line, so that the hint after the next fill shows the
  // close box has reset the dialog.
  Click(0);
  dialog.close();
  EXPECT_TRUE(state.session.MainToBack);
  dialog.FillForm();
  EXPECT_EQ(Message(),
            QStringLiteral("Use Check Boxes to Enable High/Low Alarms,  Select Sources."));
}

TEST_F(FormAlarmsTest, AnyOtherButtonIndexDoesNothing) {
  dialog.FillForm();
  Type({"300"});
  state.slow.SlowRawWord.fill(77);
  // No button carries these indexes, so the handler is called directly. The 300 in the box would
  // show up in the limits if one of them were taken for Apply.
  for (int index : {-1, 5, 9})
    dialog.Logic().cmdAlmSet_Click(index);
  EXPECT_EQ(Limits(), (std::vector<int>{600, 100, 100, 80, 200, 50, 7200, 5040}));
  EXPECT_EQ(state.slow.SlowRawWord[5], 77);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FormAlarmsTest, EveryTextFitsItsControl) {
  const std::vector<std::string> none;
  // The unit changes both the unit labels and the temperature texts, so the controls are measured
  // once for each.
  for (bool celsius : {true, false}) {
    state.settings.TempCelsius = celsius;
    dialog.FillForm();
    EXPECT_EQ(CutTexts(dialog), none) << celsius;
  }
}

} // namespace
