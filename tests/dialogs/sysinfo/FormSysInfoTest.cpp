// The system information dialog as the operator meets it: its labels after the load and
// after each Update, with the slow items it has the decoder process anew.
#include "dialogs/sysinfo/FormSysInfo.h"
#include "dialogs/sysinfo/SysInfoNames.h"
#include "display/ChargerStatus.h"
#include "platform/widgets/Place.h"
#include "tests/support/link/TickRig.h"
#include "tests/support/platform/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace N = SysInfoNames;

// TickRig supplies the state, the decoder and the manual timers. A test writes slow items into the
// state, hands the item number to the window and then reads the label texts back.
class FormSysInfoTest : public ::testing::Test, public TickRig {
public:
  // Both failure flags start cleared, so that a load reads the items instead of showing the
  // failure texts. Tests of the failures set them again.
  FormSysInfoTest() {
    decoder.BadEData = false;
    decoder.BadRData = false;
  }

  // A module set that reports everything.
  void Reporting() {
    // Pairs of item number and value. Most values differ from one another, so a label that shows
    // the wrong item is caught by its text.
    for (auto [item, value] : std::vector<std::pair<int, int>>{
             {1, 20},  {68, 30},  {10, 12},  {3, 412},  {4, 7},    {9, 0},
             {12, 7},  {28, 0},   {69, 5},   {35, 3},   {70, 2},   {76, 9},
             {73, 25}, {63, 4},   {55, 41},  {75, 6},   {71, 11},  {43, 13},
             {72, 14}, {58, 600}, {59, 500}, {60, 250}, {61, 402}, {62, 0x0113}})
      Set(item, value);
  }
  // Changes the stored value alone. A label follows once Update is called with the item that
  // redraws it, or at the next load.
  void Set(int item, int value) { state.slow.SlowValue[item] = static_cast<std::int16_t>(value); }
  void Update(int item) {
    std::int16_t index = static_cast<std::int16_t>(item);
    window.Update(index);
  }
  QLabel* Label(const QString& name) {
    EXPECT_NE(window.Form(), nullptr);
    // Pushes the labels into the widgets before the lookup, so that the text and position read are
    // those left by the latest call.
    window.Form()->PushLabels();
    auto* l = window.Form()->findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l;
  }
  std::string Text(const QString& name) { return Label(name)->text().toStdString(); }
  std::string Chg(int i) { return Text(IndexedName(N::LabelSysChgVal, i)); }
  // The order is that of the LabelSysChgVal index. Items 58, 59, 60 and 61 feed indexes 0, 1, 4
  // and 5, while item 62 alone feeds 2, 3 and 6.
  std::vector<std::string> ChgVals() {
    std::vector<std::string> v;
    for (int i = 0; i < 7; ++i)
      v.push_back(Chg(i));
    return v;
  }
  // Turns pixels into the units of the expected positions, 15 to a pixel: a label at y 99 reads
  // 1485. Expected values must therefore be multiples of 15.
  int Top(const QString& name) { return Label(name)->y() * 15; }
  ManualTimer* Timer() { return timers.Find(N::tmrSysInfo); }

  ChargerStatus tables;
  // The last two arguments come back in the version label as "8.04", the second padded to two
  // digits. The window is declared after the tables it is given.
  SysInfoWindow window{state, decoder, tables, timers, 8, 4};
};

TEST_F(FormSysInfoTest, TheFirstShowLoadsTheDialogWithEveryRevision) {
  Reporting();
  // Replaces the 0 from Reporting. With this bit set the revision in item 69, here 5, goes to
  // LabelSysNotCaldo3Rev and LabelSysCaldoRev gets dashes.
  Set(28, 0x40);
  EXPECT_FALSE(window.SysInfoLoaded());
  EXPECT_EQ(window.Form(), nullptr);
  window.ShowSysInfo();
  ASSERT_NE(window.Form(), nullptr);
  EXPECT_TRUE(window.SysInfoLoaded());
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Form()->objectName(), QStringLiteral("FormSysInfo"));
  EXPECT_EQ(window.Form()->windowTitle(), QStringLiteral("System Information"));
  EXPECT_EQ(Text(N::LabelSysKOVrev), "8.04");
  EXPECT_EQ(Text(N::LabelSysBriselRev), "20");
  EXPECT_EQ(Text(N::LabelSysQuomarRev), "30");
  EXPECT_EQ(Text(N::LabelSysLiskorev), "12");
  // Items 3 and 4 show with two decimals: 412 reads 4.12 and 7 reads 0.07.
  EXPECT_EQ(Text(N::LabelSysVbatt), "4.12");
  EXPECT_EQ(Text(N::LabelSysVoffset), "0.07");
  // All four texts come from item 9, which is 0 here: no flag set means 60 Hz, filter on, lead on
  // and sensor OK.
  EXPECT_EQ(Text(N::LabelSysLiskohz), "60 Hz");
  EXPECT_EQ(Text(N::LabelSysFiltOnOff), "Filter On");
  EXPECT_EQ(Text(N::LabelSysECGlead), "ECG Lead On");
  EXPECT_EQ(Text(N::LabelSysTemp), "Temp Sensor OK");
  EXPECT_FALSE(Label(N::LabelSysLiskocommFail)->isVisible());
  EXPECT_EQ(Text(N::LabelSysSarnithRev), "7");
  // Bit 0x40 of item 28: the IBP revision is another module's than IBP 3's.
  EXPECT_EQ(Text(N::LabelSysNotCaldo3Rev), "5");
  EXPECT_EQ(Text(N::LabelSysCaldoRev), "--");
  EXPECT_EQ(Text(N::LabelSysGorranrev), "3");
  EXPECT_EQ(Text(N::LabelSysNumFOT), "2");
  EXPECT_EQ(Text(N::LabelSysFOTrev), "9");
  EXPECT_EQ(Text(N::LabelSysBrunikRev), "25");
  EXPECT_EQ(Text(N::LabelSysPerskRev), "4");
  EXPECT_EQ(Text(N::LabelSysKelvorev), "41");
  EXPECT_EQ(Text(N::LabelSysYastrorev), "6");
  EXPECT_EQ(Text(N::LabelSysUlbrekrev), "11");
  EXPECT_EQ(Text(N::LabelSysCAPrev), "13");
  EXPECT_EQ(Text(N::LabelSysVENTrev), "14");
  // Items 58 to 61 hold 600, 500, 250 and 402. Item 62 holds 0x0113 and gives the three texts: its
  // digit 1 in the hundreds place the module state, the next 1 the chemistry and the 3 the
  // charging state.
  EXPECT_EQ(ChgVals(), (std::vector<std::string>{"12.0", "7.0", "Max Charging", "SLA", "6.0", "101",
                                                 "V Hold, Charged"}));
  EXPECT_EQ(Text(N::LabelSysBatt), "Battery");
  EXPECT_EQ(Text(IndexedName(N::LabelSys, 4)), "ECG/Resp/Temp (Dunmel)");
  ASSERT_NE(Timer(), nullptr);
  EXPECT_TRUE(Timer()->Enabled());
  // In milliseconds, so the dialog stays up for half a minute unless it is held open.
  EXPECT_EQ(Timer()->Interval(), 30000);
}

// Every text a label may take shows whole, in both layouts, by both boxes and in every state.
TEST_F(FormSysInfoTest, EveryTextShowsWhole) {
  Reporting();
  window.ShowSysInfo();
  // Pushes the labels before measuring, as the check looks at the widgets. The step name tells
  // which state a cut text belongs to.
  const auto whole = [this](const char* step) {
    window.Form()->PushLabels();
    EXPECT_EQ(CutTexts(*window.Form()), std::vector<std::string>{}) << step;
  };
  whole("newer layout");
  // The upper three flags stay set while the low two bits run through 3, 2 and 0, which gives the
  // sensor texts for fault, disconnected and OK. The comma operators keep set, update and check in
  // order as one loop body.
  for (int flags : {0x1F, 0x1E, 0x1C})
    Set(9, flags), Update(9), whole("ECG flags off");
  for (int s62 : {0x0714, 0x0125, 0x0436, 0x0403, 0x0002})
    Set(62, s62), Update(62), whole("charger states");
  Set(1, 15), window.LiskoorDunmel(), whole("older layout");
  decoder.LabSystem = true, window.SetupForLAB(), whole("laboratory box");
  // Both values are needed for "no charger": a charger revision of 0 and a respiration revision
  // below 20, since a load with 20 or more counts as having one.
  Set(63, 0), Set(73, 19), Update(63), whole("no charger");
  decoder.BadEData = decoder.BadRData = true;
  // Item 0 has no label of its own here. The call makes the window look at the failure flags.
  Update(0), whole("both failures");
}

TEST_F(FormSysInfoTest, ALoadWithoutModulesShowsBothFailures) {
  // Reporting is not called, and the flags are set before the load, so the failure texts must come
  // from the load itself without any Update.
  decoder.BadEData = decoder.BadRData = true;
  window.ShowSysInfo();
  EXPECT_EQ(Text(N::LabelSysBriselRev), "--");
  EXPECT_EQ(Text(N::LabelSysQuomarRev), "--");
  EXPECT_EQ(Text(N::LabelSysSarnithRev), "--");
  EXPECT_TRUE(Label(N::LabelSysLiskocommFail)->isVisible());
  EXPECT_EQ(Text(N::LabelSysLiskocommFail),
            "ECG Communication Failure.  Check connections and power.");
  EXPECT_EQ(Text(N::LabelSysLiskorev), "--");
  EXPECT_EQ(Text(N::LabelSysVbatt), "---");
  EXPECT_EQ(Text(N::LabelSysLiskohz), "?? Hz");
  EXPECT_EQ(Text(N::LabelSysTemp), "Temp Sensor ???");
  EXPECT_EQ(Text(N::LabelSysNumFOT), "?");
  EXPECT_EQ(Text(N::LabelSysGorranrev), "--");
  EXPECT_EQ(ChgVals(), (std::vector<std::string>{"---", "---", "No Communication", "???", "---",
                                                 "--", "No Communication"}));
  EXPECT_TRUE(window.Form()->Logic().EcgCommFailed);
  EXPECT_TRUE(window.Form()->Logic().OptionsCommFailed);
}

TEST_F(FormSysInfoTest, PlaybackShowsTheRecordingProgramsVersion) {
  state.session.RetrocamMode = true;
  // The version is packed as high byte and low byte: 1576 is 6 * 256 + 40, shown as "6.40". In
  // playback it takes the place of the window's own 8.04.
  state.settings.ProgramVersion = 1576;
  window.ShowSysInfo();
  EXPECT_EQ(Text(N::LabelSysKOVrev), "6.40");
}

struct LayoutCase {
  int brisel, resp;
  bool older;
};

// The rule behind the table: a control module revision below 16 gives the older layout whatever
// the respiration module is, as in {15, 25}. From 16 on, a respiration revision of 1 to 19 still
// gives it, while 0 or 20 does not.
TEST_F(FormSysInfoTest, TheModuleGenerationChoosesTheRowLayout) {
  Reporting();
  window.ShowSysInfo();
  // The cases alternate between older and newer, so the rows are moved in both directions on one
  // dialog.
  for (const LayoutCase& c :
       {LayoutCase{15, 25, true}, LayoutCase{16, 0, false}, LayoutCase{20, 19, true},
        LayoutCase{20, 1, true}, LayoutCase{20, 20, false}}) {
    // Puts both revisions into one number for the failure output: 15 and 25 read 1525.
    SCOPED_TRACE(c.brisel * 100 + c.resp);
    Set(1, c.brisel);
    Set(73, c.resp);
    window.LiskoorDunmel();
    // 225 units, or 15 pixels, lie between the two positions. These rows move down by that much in
    // the newer layout.
    EXPECT_EQ(Top(IndexedName(N::LabelSys, 10)), c.older ? 1485 : 1710);
    EXPECT_EQ(Top(N::LabelSysLiskorev), c.older ? 1710 : 1935);
    EXPECT_EQ(Top(N::LabelSysLiskocommFail), c.older ? 1710 : 1935);
    EXPECT_EQ(Top(IndexedName(N::LabelSys, 11)), c.older ? 2025 : 2250);
    EXPECT_EQ(Top(N::LabelSysCaldoRev), c.older ? 2250 : 2475);
    EXPECT_EQ(Top(IndexedName(N::LabelSysChg, 7)), c.older ? 2250 : 2475);
    // The respiration revision moves the other way, from 2475 up to 1410, where the last charger
    // value joins it. The rows below make room for them.
    EXPECT_EQ(Top(N::LabelSysBrunikRev), c.older ? 2475 : 1410);
    EXPECT_EQ(Top(IndexedName(N::LabelSysChgVal, 2)), c.older ? 2475 : 2700);
    EXPECT_EQ(Top(IndexedName(N::LabelSysChgVal, 6)), c.older ? 2700 : 1410);
    // This row stays put, so the shift must stop above it.
    EXPECT_EQ(Top(N::LabelSysKelvorev), 3225);
    EXPECT_EQ(Text(IndexedName(N::LabelSys, 4)),
              c.older ? "Lisko/Temp (Lisko)" : "ECG/Resp/Temp (Dunmel)");
    EXPECT_EQ(Text(IndexedName(N::LabelSys, 11)),
              c.older ? "Resp/IBP Module Firmware..." : "IBP / User Resp Module Firmware...");
    EXPECT_EQ(Text(IndexedName(N::LabelSys, 6)),
              c.older ? "Respiration (Brunik)" : "Resp/Chg (Halvex)");
  }
  // No control module revision: nothing moves.
  Set(1, 0);
  // The last case left the newer layout. Taken as a plain number, 0 is below 16 and would bring
  // back the older one, so the unmoved row shows that 0 is handled apart.
  window.LiskoorDunmel();
  EXPECT_EQ(Top(N::LabelSysBrunikRev), 1410);
}

TEST_F(FormSysInfoTest, TheBoxTypeSwitchesTheChargingRow) {
  Reporting();
  // Set before the show, so the load has to choose the laboratory row by itself. The two setup
  // calls further down switch the row directly, with the flag left as it is.
  decoder.LabSystem = true;
  window.ShowSysInfo();
  EXPECT_EQ(Text(N::LabelSysBatt), "  Vpwr");
  for (int i : {4, 5, 6})
    EXPECT_FALSE(Label(IndexedName(N::LabelSysChg, i))->isVisible()) << i;
  for (int i : {3, 4, 5, 6})
    EXPECT_FALSE(Label(IndexedName(N::LabelSysChgVal, i))->isVisible()) << i;
  EXPECT_TRUE(Label(IndexedName(N::LabelSysChgVal, 2))->isVisible());
  window.SetupForKOV();
  EXPECT_EQ(Text(N::LabelSysBatt), "Battery");
  EXPECT_TRUE(Label(IndexedName(N::LabelSysChgVal, 6))->isVisible());
  window.SetupForLAB();
  EXPECT_FALSE(Label(IndexedName(N::LabelSysChgVal, 6))->isVisible());
}

struct ChargerCase {
  int item, value;
  int label; // LabelSysChgVal index
  const char* text;
};

TEST_F(FormSysInfoTest, UpdateRewritesTheChargerLabelsOfItsItem) {
  Reporting();
  window.ShowSysInfo();
  // Items 59 and 60 show "+++" at 1023 and "___" at 0, item 59 also below it. Items 58 and 61
  // print a zero as a number instead.
  const std::vector<ChargerCase> cases = {
      {59, 1023, 1, "+++"}, {59, 0, 1, "___"},   {59, -1, 1, "___"},  {59, 500, 1, "7.0"},
      {60, 1023, 4, "+++"}, {60, 0, 4, "___"},   {60, 251, 4, "6.0"}, {58, 613, 0, "12.3"},
      {58, 0, 0, "0.0"},    {61, 398, 5, "100"}, {61, 0, 5, "0"},
  };
  for (const ChargerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.value));
    Set(c.item, c.value);
    Update(c.item);
    Update(c.item); // safe to repeat
    EXPECT_EQ(Chg(c.label), c.text);
  }
  struct StateCase {
    int value;
    const char* chemistry;
    const char* state;
    const char* module;
  };
  // The wording of the lowest digit depends on the chemistry digit: 5 reads "Error SLA 5" in
  // 0x0015 but "State 5" in 0x0005, where the chemistry is unknown. The hundreds digit stands
  // apart: 0x0700 gives "Error 7" next to a plain "Reset".
  for (const StateCase& c : {StateCase{0x0123, "Li-Ion", "V Hold Charging", "Max Charging"},
                             StateCase{0x0015, "SLA", "Error SLA 5", "Initialize"},
                             StateCase{0x0005, "??", "State 5", "Initialize"},
                             StateCase{0x0030, "Err", "Reset", "Initialize"},
                             StateCase{0x0700, "??", "Reset", "Error 7"}}) {
    SCOPED_TRACE(c.value);
    Set(62, c.value);
    Update(62);
    EXPECT_EQ(Chg(3), c.chemistry);
    EXPECT_EQ(Chg(6), c.state);
    EXPECT_EQ(Chg(2), c.module);
  }
  // Other items leave the charger labels alone.
  const std::vector<std::string> before = ChgVals();
  Set(59, 700);
  // 57 lies just below the charger items 58 to 62. The changed item 59 must not show, because
  // neither call names it.
  Update(58 - 1);
  Update(0);
  EXPECT_EQ(ChgVals(), before);
}

TEST_F(FormSysInfoTest, WithoutAChargerItsItemsAreIgnoredUntilItsRevisionArrives) {
  Reporting();
  Set(63, 0);
  Set(73, 19);
  window.ShowSysInfo();
  const std::vector<std::string> absent = {"---", "---", "Battery Option Not Detected", "???",
                                           "---", "--",  "Charger Option Not Detected"};
  EXPECT_EQ(ChgVals(), absent);
  EXPECT_EQ(Text(N::LabelSysPerskRev), "--");
  // The charger items hold good values from Reporting, yet the labels must keep their "not
  // detected" texts.
  for (int item = 58; item <= 62; ++item)
    Update(item);
  EXPECT_EQ(ChgVals(), absent);
  Update(63); // still none
  EXPECT_EQ(ChgVals(), absent);
  // A respiration module of 20 on carries the charger without a revision of its own.
  Set(73, 20);
  // Raising item 73 to 20 is not enough while the dialog is loaded: item 63 is still 0, so the
  // charger stays off. The end of the test shows that a new load decides otherwise.
  Update(63);
  EXPECT_EQ(Text(N::LabelSysPerskRev), "--");
  EXPECT_EQ(ChgVals(), absent);

  // 77 is a marker that differs from -1, the value that has an item processed anew, so the items
  // the window touches stand out.
  state.slow.SlowRawWord.fill(77);
  Set(63, 3);
  Update(63);
  EXPECT_EQ(Text(N::LabelSysPerskRev), "3");
  // The arrival of a charger revision marks the five items ignored until now, and no others. Item
  // 63 itself keeps its marker.
  for (int item = 0; item < 64; ++item)
    ASSERT_EQ(state.slow.SlowRawWord[item], item >= 58 && item <= 62 ? -1 : 77) << item;
  Update(59);
  EXPECT_EQ(Chg(1), "7.0");

  // A load with a respiration module of 20 on and no charger revision.
  Set(63, 0);
  Set(73, 22);
  // Loads again in place. Item 59 still holds 500 but index 1 shows "___", while index 4 does take
  // its 6.0 from item 60.
  window.Form()->Logic().Load();
  EXPECT_EQ(Chg(1), "___");
  EXPECT_EQ(Chg(2), "None");
  EXPECT_EQ(Chg(4), "6.0");
}

TEST_F(FormSysInfoTest, EcgFlagsRewriteOnlyTheLabelsWhoseBitsChanged) {
  Reporting();
  window.ShowSysInfo();
  Set(9, 0x10);
  Update(9);
  EXPECT_EQ(Text(N::LabelSysLiskohz), "50 Hz");
  EXPECT_EQ(Text(N::LabelSysFiltOnOff), "Filter On");
  // Bits 0x08 and 0x04 switch the filter and lead texts to off. The low two bits are one value for
  // the sensor: 2 is disconnected and 3, tried next, is a fault.
  Set(9, 0x10 | 0x08 | 0x04 | 0x02);
  Update(9);
  EXPECT_EQ(Text(N::LabelSysFiltOnOff), "Filter Off");
  EXPECT_EQ(Text(N::LabelSysECGlead), "ECG Lead Off");
  EXPECT_EQ(Text(N::LabelSysTemp), "Temp Sensor Disc.");
  Set(9, 0x10 | 0x08 | 0x04 | 0x03);
  Update(9);
  EXPECT_EQ(Text(N::LabelSysTemp), "Temp Sensor Fault");

  // The ECG failure overwrites them; the flags word is kept.
  decoder.BadEData = true;
  Update(0);
  // A second call while the failure lasts must leave the same texts.
  Update(0);
  EXPECT_EQ(Text(N::LabelSysQuomarRev), "--");
  EXPECT_TRUE(Label(N::LabelSysLiskocommFail)->isVisible());
  EXPECT_EQ(Text(N::LabelSysLiskohz), "?? Hz");
  // Restored when the module reports again: its items are processed anew.
  decoder.BadEData = false;
  state.slow.SlowRawWord.fill(77);
  Update(0);
  EXPECT_FALSE(Label(N::LabelSysLiskocommFail)->isVisible());
  // The items behind the overwritten ECG labels are marked for another pass. Item 12 belongs to
  // another module and keeps its marker.
  for (int item : {3, 4, 10, 9})
    EXPECT_EQ(state.slow.SlowRawWord[item], -1) << item;
  EXPECT_EQ(state.slow.SlowRawWord[12], 77);
  // Item 10 brings back two labels: its own revision and the 30 held in item 68.
  Update(10);
  EXPECT_EQ(Text(N::LabelSysLiskorev), "12");
  EXPECT_EQ(Text(N::LabelSysQuomarRev), "30");
  Update(3);
  EXPECT_EQ(Text(N::LabelSysVbatt), "4.12");
  // Only bit 4 changed: only the frequency label leaves its failure text.
  Set(9, 0x08 | 0x04 | 0x03);
  Update(9);
  EXPECT_EQ(Text(N::LabelSysLiskohz), "60 Hz");
  EXPECT_EQ(Text(N::LabelSysFiltOnOff), "Filter ??");
  EXPECT_EQ(Text(N::LabelSysECGlead), "ECG Lead ??");
  EXPECT_EQ(Text(N::LabelSysTemp), "Temp Sensor ???");
  // An ECG module revision of 0 is a failure too.
  Set(10, 0);
  Update(10);
  EXPECT_TRUE(Label(N::LabelSysLiskocommFail)->isVisible());
}

TEST_F(FormSysInfoTest, TheOptionsFailureAndItsRestore) {
  Reporting();
  window.ShowSysInfo();
  decoder.BadRData = true;
  Update(35);
  EXPECT_EQ(Text(N::LabelSysGorranrev), "--");
  EXPECT_EQ(Text(N::LabelSysNumFOT), "?");
  EXPECT_EQ(Chg(2), "No Communication");
  decoder.BadRData = false;
  state.slow.SlowRawWord.fill(77);
  Update(35); // the restore comes first; the item waits for its next arrival
  EXPECT_EQ(Text(N::LabelSysGorranrev), "--");
  std::vector<int> refreshed;
  for (int item = 0; item < 64; ++item)
    if (state.slow.SlowRawWord[item] == -1) refreshed.push_back(item);
  // Items from 64 up, such as 69 and 73, hold revisions but are outside this scan. They are shown
  // again through the items listed here.
  EXPECT_EQ(refreshed, (std::vector<int>{28, 34, 35, 42, 43, 49, 55, 58, 59, 60, 61, 62, 63}));
  struct RevisionCase {
    int item;
    QLatin1String label;
    const char* text;
  };
  // Several items redraw a revision stored elsewhere: 34 shows the 9 from item 76, 42 the 11 from
  // item 71, 49 the 25 from item 73 and 28 the 5 from item 69. Items 43 and 55 each write two
  // labels, one from their own value and one from item 72 or 75.
  for (const RevisionCase& c :
       {RevisionCase{35, N::LabelSysGorranrev, "3"}, RevisionCase{34, N::LabelSysFOTrev, "9"},
        RevisionCase{42, N::LabelSysUlbrekrev, "11"}, RevisionCase{43, N::LabelSysCAPrev, "13"},
        RevisionCase{43, N::LabelSysVENTrev, "14"}, RevisionCase{49, N::LabelSysBrunikRev, "25"},
        RevisionCase{55, N::LabelSysKelvorev, "41"}, RevisionCase{55, N::LabelSysYastrorev, "6"},
        RevisionCase{28, N::LabelSysCaldoRev, "5"},
        RevisionCase{28, N::LabelSysNotCaldo3Rev, "--"}}) {
    Update(c.item);
    EXPECT_EQ(Text(c.label), c.text) << c.item;
  }
  EXPECT_EQ(Text(N::LabelSysNumFOT), "2");
  Set(28, 0x40);
  Update(28);
  EXPECT_EQ(Text(N::LabelSysCaldoRev), "--");
  EXPECT_EQ(Text(N::LabelSysNotCaldo3Rev), "5");
  // The bit 0x80 is not part of the revision shown, so 0x83 reads 3.
  Set(1, 0x83);
  Update(1);
  EXPECT_EQ(Text(N::LabelSysBriselRev), "3");
  Set(12, 0);
  Update(12);
  EXPECT_EQ(Text(N::LabelSysSarnithRev), "--");
}

TEST_F(FormSysInfoTest, CloseHidesTheCloseBoxDestroysAndTheNextUpdateLoadsItHidden) {
  Reporting();
  window.ShowSysInfo();
  // Kept to prove that hiding and showing again reuses the same form.
  FormSysInfo* first = window.Form();
  QTest::mouseClick(first->findChild<QPushButton*>(N::cmdSysInfoClose), Qt::LeftButton);
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(Timer()->Enabled());
  window.ShowSysInfo();
  EXPECT_TRUE(window.Visible());
  EXPECT_TRUE(Timer()->Enabled());
  EXPECT_EQ(window.Form(), first);
  // The timer closes it, unless Hold Open stopped it.
  EXPECT_TRUE(Timer()->Fire());
  EXPECT_FALSE(window.Visible());
  window.ShowSysInfo();
  QTest::mouseClick(first->findChild<QPushButton*>(N::cmdSysInfoHold), Qt::LeftButton);
  // The timer was stopped by the Hold button, so it refuses to fire and the dialog stays up.
  EXPECT_FALSE(Timer()->Fire());
  EXPECT_TRUE(window.Visible());
  // Hidden, it is still kept current.
  first->hide();
  // The value of item 49 is not what shows: its update draws the revision from item 73, here 26.
  Set(49, 0x10);
  Set(73, 26);
  Update(49);
  EXPECT_EQ(Text(N::LabelSysBrunikRev), "26");

  // Cleared first, so that the true expected below can come from the close alone.
  state.session.MainToBack = false;
  window.Form()->show();
  window.Form()->close();
  // Form is null at once, yet SysInfoLoaded still reports true. That lets the next Update build
  // the dialog again.
  EXPECT_EQ(window.Form(), nullptr);
  EXPECT_TRUE(window.SysInfoLoaded());
  EXPECT_TRUE(state.session.MainToBack);
  // No event loop runs here, so the pending deletion of the old form is carried out by hand before
  // a new one is loaded.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Update(0);
  ASSERT_NE(window.Form(), nullptr);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(Text(N::LabelSysBrunikRev), "26");
  // The timer runs even though the new dialog is hidden, and its firing must leave it hidden.
  EXPECT_TRUE(Timer()->Enabled());
  EXPECT_TRUE(Timer()->Fire());
  EXPECT_FALSE(window.Visible());
}

// Both row layouts, with the modules reporting and with both failures shown.
TEST_F(FormSysInfoTest, EveryTextFitsItsControl) {
  const std::vector<std::string> none;
  decoder.BadEData = decoder.BadRData = true;
  window.ShowSysInfo();
  ASSERT_NE(window.Form(), nullptr);
  window.Form()->PushLabels();
  EXPECT_EQ(CutTexts(*window.Form()), none) << "failures";
  decoder.BadEData = decoder.BadRData = false;
  Reporting();
  // 15 and 20 fall on either side of the limit of 16, and with a respiration revision of 25 the
  // control module alone chooses the layout.
  for (int brisel : {15, 20}) {
    Set(1, brisel);
    Set(73, 25);
    window.LiskoorDunmel();
    window.Form()->PushLabels();
    EXPECT_EQ(CutTexts(*window.Form()), none) << brisel;
  }
}

} // namespace
