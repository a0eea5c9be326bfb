// The launch screen's load: the configuration file's fall-backs with their messages, the
// power-up setup and port of a good file, the file written again, the data folder.
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/screens/LaunchRig.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Prepares a configuration file in the rig's own scratch folder, loads the form over it, and
// checks what the user is told, which setup is selected and what is left on disk. The table runs
// the same checks over a missing, damaged, unusable and good file. The later tests build on the
// good file or a plain load and follow single values, such as the port and the power-up choice,
// from file to screen and back. In each of them the file has to be in place before Load is called.
struct LoadCase {
  const char* name;
  std::function<void(LaunchRig&)> prepare;
  // The exact messages in order; an empty list means the load must be silent.
  QStringList messages;
  const char* label; // LabelSelectedSetup
  qint64 fileBytes;  // -1: no file at all
};

class LaunchLoadTest : public ::testing::TestWithParam<LoadCase> {};

// GoogleTest's ASSERT macros need a function returning void. The file closes as the helper
// returns, so its bytes are on disk before Load reads them.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A good file from the store itself: COM 3, power-up Setup 2, and Setup 2 with the
// ventilator strip.
void GoodFile(LaunchRig& rig) {
  // The store works on a state and dialogs of its own, so the file is the one thing that reaches
  // the rig, and the rig's message list stays empty.
  MonitorState other;
  ScriptedDialogs quiet;
  ConfigStore store(other, quiet, rig.folder.path(), 8, 4);
  store.ResetToFactory();
  store.StoredSetup2[0] = 2;
  store.StoredSetup2[259] = -1;
  // The index counts from zero, so 2 stands for COM3.
  store.ComPortIndex = 2;
  store.PowerUpSetup = 2;
  ASSERT_TRUE(store.SaveConfigFile());
}

// The same checks hold for each row, because a bad file changes the messages and the selected
// setup but does not stop the load.
TEST_P(LaunchLoadTest, FallBacksAndMessages) {
  LaunchRig rig;
  GetParam().prepare(rig);
  rig.form->Load();
  EXPECT_EQ(rig.Messages(), GetParam().messages);
  EXPECT_EQ(rig.form->LabelSelectedSetup->text(), GetParam().label);
  const QFileInfo file(rig.ConfigPath());
  // A directory of that name is not a file, so the row NotAFile gives -1 here although something
  // exists at the path.
  EXPECT_EQ(file.isFile() ? file.size() : -1, GetParam().fileBytes);
  // Whatever the file held, the screen is laid out, the data folder made and shown.
  EXPECT_EQ(rig.screen.Loads, 1);
  EXPECT_TRUE(QFileInfo(rig.DataRoot()).isDir());
  EXPECT_EQ(rig.state.session.DataRoot, rig.DataRoot());
  EXPECT_EQ(rig.form->LabelDFpath->text(), rig.DataRoot());
  // Loading proposes no session folder yet, so the label stays empty.
  EXPECT_TRUE(rig.form->LabelDataFolder->text().isEmpty());
  EXPECT_TRUE(rig.state.session.LaunchScreenIsMain);
  EXPECT_EQ(rig.form->windowTitle(), "KOV PC Monitor Launch Screen");
}

// The 100 bytes of the row Short are far below the full 5636, so the file is set aside and a
// default one written. A directory in the file's place can be neither read nor replaced, so that
// row ends with defaults in memory and no file.
INSTANTIATE_TEST_SUITE_P(
    Files, LaunchLoadTest,
    ::testing::Values(
        LoadCase{"Missing",
                 [](LaunchRig&) {},
                 {"No PC-KOV.cfg found.  Default PC-KOV.cfg created."},
                 "Default",
                 5636},
        LoadCase{"Short",
                 [](LaunchRig& rig) { WriteFile(rig.ConfigPath(), QByteArray(100, 'x')); },
                 {"Corrupted PC-KOV.cfg saved as PC-KOV.cbk.\rDefault PC-KOV.cfg created."},
                 "Default",
                 5636},
        LoadCase{"NotAFile",
                 [](LaunchRig& rig) { QDir(rig.folder.path()).mkdir("PC-KOV.cfg"); },
                 {"Could not open PC-KOV.cfg. Running with defaults."},
                 "Default",
                 -1},
        LoadCase{"Good", GoodFile, {}, "Setup 2", 5636}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the values written by GoodFile: port index 2 becomes COM3, power-up choice 2 selects
// Setup 2, and its entry 259 of -1 switches the ventilator strip on.
TEST(LaunchLoad, GoodFileSetsPortPowerUpAndSetup) {
  LaunchRig rig;
  GoodFile(rig);
  rig.form->Load();
  Form2& f = *rig.form;
  EXPECT_TRUE(f.OptionCOM[2]->isChecked());
  EXPECT_EQ(rig.state.session.ComPortName, "COM3");
  EXPECT_TRUE(f.OptionPwrUpSetup[2]->isChecked());
  EXPECT_TRUE(f.CheckVent->isChecked());
  EXPECT_TRUE(rig.state.settings.VentWindow);
  EXPECT_EQ(rig.state.settings.SetupNumber, 2);
  // Written again whole from memory: the slots as read.
  QFile file(rig.ConfigPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), rig.config.ConfigImage());
}

// Choice 5 is the factory setup. The file still holds Setup 2 with the ventilator strip, so a
// second load that shows "Default" with the strip off proves the choice went before the stored
// setup.
TEST(LaunchLoad, FactoryPowerUpKeepsTheFactorySetup) {
  LaunchRig rig;
  GoodFile(rig);
  rig.form->Load();
  rig.form->OptionPwrUpSetup[5]->click();
  EXPECT_EQ(rig.config.PowerUpSetup, 5);
  LaunchRig again;
  // QFile::copy does not overwrite, so the copy must come before the second rig's Load, which
  // would create a default file there. Nothing saves explicitly after the click, so the click
  // itself must have written the choice.
  QFile::copy(rig.ConfigPath(), again.ConfigPath());
  again.form->Load();
  EXPECT_EQ(again.form->LabelSelectedSetup->text(), "Default");
  EXPECT_FALSE(again.form->CheckVent->isChecked());
  EXPECT_TRUE(again.form->OptionPwrUpSetup[5]->isChecked());
}

// The file is read straight after the click, with no start or close between them that could have
// saved it.
TEST(LaunchLoad, PortChosenIsWrittenAtOnce) {
  LaunchRig rig;
  rig.form->Load();
  rig.form->OptionCOM[2]->click();
  EXPECT_EQ(rig.state.session.ComPortName, "COM3");
  QFile file(rig.ConfigPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 22);
  // Two bytes at offset 20, low byte first: 02 00 is index 2, that is COM3. The size check above
  // keeps the read inside the file.
  EXPECT_EQ(bytes.mid(20, 2), QByteArray::fromHex("0200"));
}

} // namespace
