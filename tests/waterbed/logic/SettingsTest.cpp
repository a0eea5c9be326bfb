/*
 * Follows the settings from the config file through the edit boxes to the values the servo and
 * link work with, and back to the file. Load fills the boxes from the file or from the design
 * texts. A typed text stays pending until Update accepts or refuses it, or Cancel puts the old
 * text back. Some values are written to the file at once, others only by SaveBedConfig, so the
 * tests read the file itself to tell the two apart.
 */
#include "tests/waterbed/logic/LogicRig.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The ten records in file order: format, port number, line frequency with interval (6 * 256 + 60
// is 60 Hz and 6.0 s), four temperatures in 1/180 C (8100 is 45 C), the voltage, and the bed and
// animal servo intervals in milliseconds.
const std::vector<std::int32_t> kNewFile = {1, 1, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000};

// Only reports the edit, as a keystroke would; no working value changes before Update.
void Type(LogicRig& r, int box, const char* text, bool servo = false) {
  if (servo)
    r.settings.ServoChange(box, QString::fromLatin1(text));
  else
    r.settings.SysSetChange(box, QString::fromLatin1(text));
}

TEST(BedSettings, AMissingFileIsCreatedFromTheDesignTexts) {
  LogicRig r;
  r.settings.Load();
  EXPECT_EQ(r.FileBytes().size(), 40);
  EXPECT_EQ(r.Records(), kNewFile);
  EXPECT_EQ(r.link.BedCmdValue[7], 1596);
  EXPECT_EQ(r.settings.ServoText[1], "6.0");
  EXPECT_EQ(r.settings.SysSetText[0], "1");
  EXPECT_FALSE(QFile::exists(QDir(r.dir.path()).filePath("PC-VRD.cbk")));
}

TEST(BedSettings, AFileIsReadAndTheLineFrequencyIsQueuedAndSaved) {
  LogicRig r;
  r.WriteFile({1, 3, 1546, 7200, 7380, 8100, 1800, 230, 20000, 30000});
  r.settings.Load();
  EXPECT_TRUE(r.manual.Hz60);
  EXPECT_TRUE(r.panel.checked_["OptionHz(0)"]);
  EXPECT_EQ(r.manual.BoxText[7], "10");
  EXPECT_EQ(r.link.BedCmdValue[7], 1546);
  EXPECT_EQ(r.port.BedComNumber, 3);
  EXPECT_EQ(r.settings.SysSetText[0], "3");
  EXPECT_EQ(r.settings.SysSetText[1], "40.00");
  EXPECT_EQ(r.settings.SysSetText[5], "230");
  EXPECT_EQ(r.settings.ServoText[2], "20.000");
  EXPECT_EQ(r.settings.ServoText[1], "1.0");
  EXPECT_EQ(r.servo.AnimalServoInterval, 30000);
  // Only the frequency part of the word changes: 1546 is 6 * 256 + 10, and 5 * 256 + 10 = 1290
  // keeps the interval of 1.0 s. Both pairs of option buttons must follow.
  r.settings.LineFrequency(false);
  EXPECT_EQ(r.link.BedCmdValue[7], 1290);
  EXPECT_EQ(r.link.BedLastChanged, 7);
  EXPECT_EQ(r.Records()[2], 1290);
  EXPECT_TRUE(r.panel.checked_["OptionSetHz(1)"]);
  EXPECT_TRUE(r.panel.checked_["OptionHz(1)"]);
  EXPECT_FALSE(r.manual.Hz60);
}

TEST(BedSettings, ADamagedFileIsKeptAsideAndReplacedWholeByTheDefaults) {
  const std::vector<std::vector<std::int32_t>> damaged = {
      {1, 2, 1596, 8100, 8280, 9000, 2520, 115, 40000},        // 36 bytes
      {2, 2, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000}, // another format
  };
  for (const auto& file : damaged) {
    LogicRig r;
    r.WriteFile(file);
    r.settings.Load();
    std::vector<std::int32_t> expected = kNewFile;
    expected[1] = 2; // the port number read from record 2 stays
    EXPECT_EQ(r.Records(), expected);
    QFile kept(QDir(r.dir.path()).filePath("PC-VRD.cbk"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.size(), static_cast<qint64>(file.size() * 4));
  }
  // A second damaged file takes the next free name.
  LogicRig r;
  // This first file only serves to occupy the name PC-VRD.cbk. The second has the wrong format and
  // the wrong length, so Load has to set it aside under another name without overwriting the
  // earlier copy.
  r.WriteFile({2});
  QFile(r.file.Path()).copy(QDir(r.dir.path()).filePath("PC-VRD.cbk"));
  r.WriteFile({2, 5});
  r.settings.Load();
  EXPECT_TRUE(QFile::exists(QDir(r.dir.path()).filePath("PC-VRD.cbk1")));
}

TEST(BedSettings, TheStartTakesDesignValuesForLoadedValuesItRefuses) {
  LogicRig r;
  r.WriteFile({1, 2, 1596, 8100, 8280, 18000, 2520, 115, 40000, 45000}); // 100 C fluid limit
  r.settings.Load();
  EXPECT_EQ(r.settings.SysSetText[3], "100.00");
  // Load shows the 100 C without judging it; the limits are applied by this call, which therefore
  // has to come after it. The refused box stays yellow and marked as edited while the working
  // limit remains 9000, which is 50 C. The 45 C in box 1 passes and its box turns white.
  r.settings.MarkAndUpdateAtStart();
  EXPECT_EQ(r.settings.MaxFluidTemp, 9000) << "a damaged file lifts no limit";
  EXPECT_TRUE(r.settings.SysSetEdited[3]);
  EXPECT_EQ(r.panel.colours["boxSysSet(3)"], kBoxYellow);
  EXPECT_EQ(r.panel.colours["boxSysSet(1)"], kBoxWhite);
  EXPECT_TRUE(r.panel.shown["cmdSysSetUpdate"]);
  EXPECT_EQ(r.settings.MaxAnimalTemp, 8100);
}

struct Entry {
  int box;
  bool servo;
  const char* text;
  bool accepted;
};

TEST(BedSettings, EntriesAcceptedAndRefused) {
  // The pairs sit close to the limits where they can. Servo box 10 ends at 182 because the step is
  // kept in 1/180 C: 182 * 180 = 32760 still fits in 16 bits, while 183 * 180 = 32940 does not.
  // The port text "0003" is refused although its value would be in range.
  const Entry entries[] = {
      {1, false, "45.0", true},  {1, false, "45.01", false}, {1, false, "25.9", false},
      {0, false, "0", false},    {0, false, "256", false},   {0, false, "0003", false},
      {5, false, "84", false},   {5, false, "1000", false},  {5, false, "250", true},
      {2, true, "0.5", false},   {2, true, "80", true},      {9, true, "120", true},
      {8, true, "-2", true},     {8, true, "-2.5", false},   {15, true, "-2", true},
      {15, true, "-2.5", false}, {10, true, "182", true},    {10, true, "183", false},
      {4, false, "abc", false},
  };
  for (const auto& e : entries) {
    LogicRig r;
    Type(r, e.box, e.text, e.servo);
    EXPECT_TRUE(r.panel.shown["cmdSysSetUpdate"]);
    // A pending edit hides Close, and a refused one keeps it hidden, so the window can't be left
    // with a yellow box.
    EXPECT_FALSE(r.panel.shown["cmdSysSetClose"]);
    r.settings.Update();
    const QString box = IndexedName(e.servo ? "boxServo" : "boxSysSet", e.box);
    EXPECT_EQ(r.panel.colours[box], e.accepted ? kBoxWhite : kBoxYellow) << e.text;
    EXPECT_EQ(r.panel.shown["cmdSysSetClose"], e.accepted) << e.text;
    EXPECT_EQ(e.servo ? r.settings.ServoEdited[static_cast<size_t>(e.box)]
                      : r.settings.SysSetEdited[static_cast<size_t>(e.box)],
              !e.accepted)
        << e.text;
  }
  LogicRig r;
  Type(r, 1, "45.0");
  Type(r, 2, "40", true);
  Type(r, 9, "120", true);
  Type(r, 10, "182", true);
  // One Update takes all the pending boxes and converts their units: 45.0 C becomes 8100, and 120
  // s becomes 120000 ms.
  r.settings.Update();
  EXPECT_EQ(r.settings.MaxAnimalTemp, 8100);
  EXPECT_EQ(r.servo.BedServoInterval, 40000);
  EXPECT_EQ(r.servo.AnimalServoInterval, 120000);
  EXPECT_EQ(r.servo.AnimalStep[0], 32760);
}

TEST(BedSettings, APortNumberReopensThePortAndIsSavedAtOnce) {
  LogicRig r;
  r.settings.Load();
  Type(r, 0, "3");
  // SaveBedConfig is not called here, so the 3 found in the file must come from Update itself.
  r.settings.Update();
  EXPECT_EQ(r.port.BedPortName, "COM3");
  EXPECT_EQ(r.Records()[1], 3);
  EXPECT_EQ(r.panel.Text("labelMSG"), "Com B, No Errors during Port Initialization");
}

TEST(BedSettings, CancelRestoresEditedBoxesAndCloseIsRefusedWhileThePortIsClosed) {
  LogicRig r;
  Type(r, 1, "40");
  Type(r, 3, "60", true);
  // Nothing was loaded, so the texts that return are the design ones, and the working values were
  // never touched by the typing.
  r.settings.Cancel();
  EXPECT_EQ(r.panel.Text("boxSysSet(1)"), "45.0");
  EXPECT_EQ(r.panel.Text("boxServo(3)"), "100");
  EXPECT_EQ(r.settings.MaxAnimalTemp, 8100);
  EXPECT_EQ(r.servo.BedKp, 100.0f);
  EXPECT_FALSE(r.settings.SysSetEdited[1]);
  EXPECT_TRUE(r.panel.shown["cmdSysSetClose"]);
  // The argument says whether the port is open. A refusal leaves a message and beeps once.
  EXPECT_FALSE(r.settings.Close(false));
  EXPECT_EQ(r.panel.Text("labelMSG"), "Communication Setup Failed, Set Com");
  EXPECT_EQ(r.panel.beeps, 1);
  EXPECT_TRUE(r.settings.Close(true));
  // The voltage reaches record 8 at the save.
  Type(r, 5, "250");
  r.settings.Update();
  r.settings.SaveBedConfig();
  EXPECT_EQ(r.Records()[7], 250);
}

TEST(BedSettings, AFileThatCannotBeOpenedGivesTheDefaultsAndItsMessage) {
  LogicRig r;
  // A directory under the file's name makes every open fail, for reading and for writing alike.
  QDir(r.dir.path()).mkdir("PC-VRD.cfg");
  r.settings.Load();
  EXPECT_EQ(r.panel.Text("labelMSG"), "Could not open config file.  Defaults used.");
  EXPECT_EQ(r.link.BedCmdValue[7], 1596);
  // The save has its own message, so a failed write can be told from the failed read at the start.
  r.link.BedCmdValue[7] = 1300;
  r.settings.SaveHzInterval();
  EXPECT_EQ(r.panel.Text("labelMSG"), "Could not open config file.  Hz / Calc Interval not saved.");
}

} // namespace
