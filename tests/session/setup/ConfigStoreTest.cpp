// The configuration file: the launch screen's load over crafted files with every fall-back
// and message, the records written at once by the launch screen's options and save buttons,
// the changes of chosen records, and a whole file read back.
#include "session/setup/ConfigStore.h"
#include "platform/widgets/Dialogs.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "state/PackedText.h"
#include "tests/support/platform/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr std::int16_t kVersion = ProgramVersionOf(8, 4);
using Records = std::array<SetupRecord, 5>;
using Colours = std::array<std::int32_t, ColourSet::kUserColors>;

QByteArray Hex(const char* text) {
  return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

SetupRecord Factory() {
  SetupRecord r{};
  FillFactorySetup(r, Settings{}); // entry 227 0: nothing applied yet in the run
  return r;
}

// Entry 0 holds the slot's own number, every other entry a value of its slot alone.
std::int32_t Mark(int slot, int entry) {
  return entry == 0 ? slot : 0x01000000 * (slot + 1) + entry;
}
SetupRecord Marked(int slot) {
  SetupRecord r{};
  for (int i = 0; i < kSetupEntries; ++i)
    r[i] = Mark(slot, i);
  return r;
}
std::int32_t Colour(int k) {
  return 0x102030 + k;
}

// A file put together record by record (records count from 1).
struct CfgFile {
  QByteArray bytes;
  explicit CfgFile(int records) : bytes(records * 4, '\0') {}
  explicit CfgFile(const QByteArray& from) : bytes(from) {}
  CfgFile& Word(int record, std::int32_t v) {
    for (int b = 0; b < 4; ++b)
      bytes[(record - 1) * 4 + b] = static_cast<char>((static_cast<std::uint32_t>(v) >> 8 * b));
    return *this;
  }
  CfgFile& Half(int record, std::int16_t v) {
    bytes[(record - 1) * 4] = static_cast<char>(v & 0xFF);
    bytes[(record - 1) * 4 + 1] = static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  // Signature, base, entry count, port, power-up, version and colours.
  CfgFile& Header(std::int32_t base, std::int16_t count, std::int16_t port, std::int16_t power,
                  const Colours& colours) {
    Word(1, 0x41525A4F).Word(2, 0x2D435020).Word(3, 0x20564F4B); // "OZRA", " PC-", "KOV "
    Word(4, base).Half(5, count).Half(6, port).Half(7, power).Word(8, 804);
    for (int k = 0; k < ColourSet::kUserColors; ++k)
      Word(9 + k, colours[k]);
    return *this;
  }
  CfgFile& Slot(std::int32_t base, int count, int slot, const SetupRecord& r, int entries) {
    for (int i = 0; i < entries; ++i)
      Word(base + 1 + count * slot + i, r[i]);
    return *this;
  }
};

Colours TestColours() {
  Colours c{};
  for (int k = 0; k < ColourSet::kUserColors; ++k)
    c[k] = Colour(k);
  return c;
}

// What the file, the five records and the options hold after a load.
struct Held {
  Records records;
  Colours colours{};
  std::int16_t port = 0;
  std::int16_t power = 0;
};

Held Defaults() {
  Held h;
  h.records.fill(Factory());
  return h;
}
Held MarkedRecords(std::int16_t port = 0, std::int16_t power = 0) {
  Held h{{Marked(0), Marked(1), Marked(2), Marked(3), Marked(4)}, TestColours(), port, power};
  return h;
}

// The factory records with the first entries of every slot read from a marked file.
Held PartlyRead(int entries, std::int16_t port, std::int16_t power) {
  Held h = Defaults();
  h.colours = TestColours();
  h.port = port;
  h.power = power;
  for (int s = 0; s < 5; ++s)
    for (int i = 0; i < entries; ++i)
      h.records[s][i] = Mark(s, i);
  return h;
}

// A whole file as written: base 39, 274 entries a slot.
QByteArray WholeFile(const Held& h) {
  CfgFile f(1409);
  f.Header(39, 274, h.port, h.power, h.colours);
  for (int s = 0; s < 5; ++s)
    f.Slot(39, 274, s, h.records[s], 274);
  return f.bytes;
}

class ConfigTest : public ::testing::Test {
protected:
  QString PathOf(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QString ConfigPath() const { return PathOf(QStringLiteral("PC-KOV.cfg")); }
  void Put(const QString& name, const QByteArray& bytes) const {
    QFile f(PathOf(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  QByteArray Contents(const QString& name = QStringLiteral("PC-KOV.cfg")) const {
    QFile f(PathOf(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  }
  QStringList Messages() const {
    QStringList texts;
    for (const ScriptedDialogs::Call& c : dialogs.Calls())
      if (c.kind == ScriptedDialogs::Kind::Message) texts << c.text;
    return texts;
  }
  // The launch screen's load around the store: factory records, the factory setup in force,
  // the file read and the power-up setup applied through cmdUseSetup.
  ConfigLoad Load() {
    store.ResetToFactory();
    UnpackSetupSettings(state, store.SetupImage, kVersion);
    return store.LoadConfigFile([this] {
      if (const SetupRecord* r = store.UseSetupRecord(store.PowerUpSetup))
        UnpackSetupSettings(state, *r, kVersion);
    });
  }

  QTemporaryDir dir;
  MonitorState state;
  ScriptedDialogs dialogs;
  ConfigStore store{state, dialogs, dir.path(), 8, 4};
};

const QString kDamaged =
    QStringLiteral("Corrupted PC-KOV.cfg saved as PC-KOV.cbk.\rDefault PC-KOV.cfg created.");

struct LoadCase {
  const char* name;
  std::optional<QByteArray> file; // nothing: no file
  QStringList messages;
  const char* backup; // the name the file was kept under
  std::function<Held()> after;
  int inForce;           // the slot whose setup is in force; -1 the factory setup
  bool folder = false;   // a folder named PC-KOV.cfg in the file's place
  bool cbkTaken = false; // "PC-KOV.cbk" exists already
};

std::vector<LoadCase> LoadCases() {
  const Held marked = MarkedRecords();
  const QByteArray whole = WholeFile(marked);
  const QString noFile = QStringLiteral("No PC-KOV.cfg found.  Default PC-KOV.cfg created.");
  std::vector<LoadCase> cases = {
      {"Missing", std::nullopt, {noFile}, nullptr, Defaults, -1},
      {"Empty", QByteArray(), {noFile}, nullptr, Defaults, -1},
      {"Bytes1199", whole.left(1199), {kDamaged}, "PC-KOV.cbk", Defaults, -1},
      {"Bytes1199BackupNameTaken",
       whole.left(1199),
       {QStringLiteral("Corrupted PC-KOV.cfg saved as PC-KOV.cbk1.\rDefault PC-KOV.cfg created.")},
       "PC-KOV.cbk1",
       Defaults,
       -1,
       false,
       true},
      {"Bytes1200",
       whole.left(1200),
       {},
       nullptr,
       [] {
         // Records 1-300: slot 0 entries 0-260; the rest keep their factory values.
         Held h = Defaults();
         h.colours = TestColours();
         for (int i = 0; i <= 260; ++i)
           h.records[0][i] = Mark(0, i);
         return h;
       },
       0},
      {"WrongSignature",
       CfgFile(whole).Word(3, 0x20564F4C).bytes,
       {kDamaged},
       "PC-KOV.cbk",
       Defaults,
       -1},
      {"BaseBelowZero", CfgFile(whole).Word(4, -1).bytes, {kDamaged}, "PC-KOV.cbk", Defaults, -1},
      {"BasePastTheEnd",
       CfgFile(whole).Word(4, 2000).bytes,
       {kDamaged},
       "PC-KOV.cbk",
       Defaults,
       -1},
      {"BaseAtTheLastRecord",
       CfgFile(whole).Word(4, 1409).bytes,
       {kDamaged},
       "PC-KOV.cbk",
       Defaults,
       -1},
      {"Folder",
       std::nullopt,
       {QStringLiteral("Could not open PC-KOV.cfg. Running with defaults.")},
       nullptr,
       Defaults,
       -1,
       true},
  };

  // Port and power-up choices: out of range the port reads as COM1, the power-up as the
  // factory setup.
  struct Options {
    const char* name;
    std::int16_t port, powerUp, portRead, powerUpRead;
    int inForce;
  };
  for (const Options o :
       {Options{"ComPortOutOfRange", 9, 0, 0, 0, 0},
        Options{"ComPort8PowerUpSetup1", 7, 1, 7, 1, 1},
        Options{"PowerUpOutOfRange", 0, 7, 0, 5, -1}, Options{"PowerUpFactory", 0, 5, 0, 5, -1},
        Options{"PowerUpSetup4", 3, 4, 3, 4, 4}})
    cases.push_back({o.name,
                     WholeFile(MarkedRecords(o.port, o.powerUp)),
                     {},
                     nullptr,
                     [o] { return MarkedRecords(o.portRead, o.powerUpRead); },
                     o.inForce});
  // 200 entries a slot: slots from records 40, 240, 440, 640 and 840.
  {
    CfgFile f(1409);
    f.Header(39, 200, 2, 3, TestColours());
    for (int s = 0; s < 5; ++s)
      f.Slot(39, 200, s, Marked(s), 200);
    cases.push_back({"Count200", f.bytes, {}, nullptr, [] { return PartlyRead(200, 2, 3); }, 3});
  }
  // 300 entries a slot: entries 274-299 of each are skipped.
  {
    CfgFile f(39 + 5 * 300);
    f.Header(39, 300, 0, 2, TestColours());
    for (int s = 0; s < 5; ++s) {
      f.Slot(39, 300, s, Marked(s), 274);
      for (int i = 274; i < 300; ++i)
        f.Word(39 + 1 + 300 * s + i, 0x7E000000 + i);
    }
    cases.push_back({"Count300", f.bytes, {}, nullptr, [] { return MarkedRecords(0, 2); }, 2});
  }
  // A count below 0 reads no entry; the rest of the file is still read.
  cases.push_back({"CountBelowZero",
                   CfgFile(1409).Header(39, -1, 4, 0, TestColours()).bytes,
                   {},
                   nullptr,
                   [] { return PartlyRead(0, 4, 0); },
                   -1});
  // Base 10: the colours read as 0, the slots start at record 11.
  {
    CfgFile f(10 + 5 * 274);
    f.Header(10, 274, 0, 0, TestColours());
    for (int s = 0; s < 5; ++s)
      f.Slot(10, 274, s, Marked(s), 274);
    cases.push_back({"Base10",
                     f.bytes,
                     {},
                     nullptr,
                     [] {
                       Held h = MarkedRecords();
                       h.colours = {};
                       return h;
                     },
                     0});
  }
  return cases;
}

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class ConfigLoadTest : public ConfigTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ConfigLoadTest, FallsBackAndTellsTheOperator) {
  const LoadCase& c = GetParam();
  if (c.folder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PC-KOV.cfg")));
  }
  if (c.file) Put(QStringLiteral("PC-KOV.cfg"), *c.file);
  if (c.cbkTaken) Put(QStringLiteral("PC-KOV.cbk"), "an older backup");
  state.colours.UserColors.fill(0); // the colours as they are before the load

  Load();

  EXPECT_EQ(Messages(), c.messages);
  const Held after = c.after();
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(store.Slot(s), after.records[s]) << "slot " << s;
  EXPECT_EQ(state.colours.UserColors, after.colours);
  EXPECT_EQ(store.ComPortIndex, after.port);
  EXPECT_EQ(state.session.ComPortName, QStringLiteral("COM%1").arg(after.port + 1));
  EXPECT_EQ(store.PowerUpSetup, after.power);

  // The setup in force: the power-up slot's, or the factory setup.
  const Settings& s = state.settings;
  EXPECT_EQ(s.SetupNumber, c.inForce < 0 ? 5 : c.inForce);
  EXPECT_EQ(s.GraphBackColor, c.inForce < 0 ? 0x404040 : Mark(c.inForce, 7));

  if (c.folder) {
    EXPECT_TRUE(QFileInfo(ConfigPath()).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("PC-KOV.cfg")});
    return;
  }
  // Whatever was read is written again whole; a damaged file is replaced by the default.
  EXPECT_EQ(Contents(), WholeFile(after));
  if (c.backup) {
    EXPECT_EQ(Contents(QString::fromLatin1(c.backup)), *c.file);
  }
  if (c.cbkTaken) {
    EXPECT_EQ(Contents(QStringLiteral("PC-KOV.cbk")), "an older backup");
  }
  const int backups =
      static_cast<int>(QDir(dir.path()).entryList({QStringLiteral("PC-KOV.cbk*")}).size());
  EXPECT_EQ(backups, (c.backup ? 1 : 0) + (c.cbkTaken ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Files, ConfigLoadTest, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& i) { return i.param.name; });

TEST_F(ConfigTest, DefaultFileBytes) {
  Load();
  const QByteArray f = Contents();
  ASSERT_EQ(f.size(), 5636);
  EXPECT_EQ(f.left(32), Hex("4f 5a 52 41 20 50 43 2d 4b 4f 56 20 27 00 00 00 12 01 00 00 00 00 00 "
                            "00 00 00 00 00 24 03 00 00"));
  EXPECT_EQ(f.mid(156, 20), Hex("05 00 00 00 46 61 63 74 6f 72 79 20 44 65 66 61 75 6c 74 00"));
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(f.mid((39 + 274 * s + 227) * 4, 4), Hex("00 00 00 00")) << "slot " << s;
}

TEST_F(ConfigTest, OptionsAreWrittenAtOnce) {
  Load();
  QByteArray expected = Contents();

  store.OptionCOMClick(2); // "COM 3"
  expected.replace(20, 2, Hex("02 00"));
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(state.session.ComPortName, QStringLiteral("COM3"));
  EXPECT_EQ(store.ComPortIndex, 2);

  store.OptionPwrUpSetupClick(4); // "Setup 4"
  expected.replace(24, 2, Hex("04 00"));
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(store.PowerUpSetup, 4);

  // Indexes no button carries change nothing.
  store.OptionCOMClick(8);
  store.OptionPwrUpSetupClick(6);
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(state.session.ComPortName, QStringLiteral("COM3"));
  EXPECT_EQ(Messages().size(), 1); // the default file's
}

TEST_F(ConfigTest, SaveAsSetup2FromAnUnsavedFactoryDefault) {
  Load();
  QByteArray expected = Contents();
  Settings& s = state.settings;
  ASSERT_EQ(s.SetupNameText, "Factory Default");
  s.SetupNumber = kSetupUnsaved; // changed on the launch screen
  s.GateWidthECG = 45;

  EXPECT_TRUE(store.CmdSaveSetupClick(2));
  EXPECT_EQ(s.SetupNameText, "Modified from Default");
  EXPECT_EQ(UnpackSetupName(s), "Modified from Default");
  EXPECT_EQ(s.SetupNumber, 2);
  const SetupRecord& r = store.StoredSetup2;
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[87], 45);
  EXPECT_EQ(UnpackChars(r[1], r[2]) + UnpackChars(r[3], r[4]) + UnpackChars(r[5], r[6]),
            "Modified from Default");

  // Slot 2 is in the file at once; nothing else moved.
  const QByteArray f = Contents();
  EXPECT_EQ(f.mid(2348, 4), Hex("02 00 00 00"));
  EXPECT_EQ(f.mid(2352, 24), QByteArray("Modified from Default\0\0\0", 24));
  EXPECT_EQ(f.mid(2348 + 87 * 4, 4), Hex("2d 00 00 00"));
  EXPECT_EQ(f.left(2348), expected.left(2348));
  EXPECT_EQ(f.mid(3444), expected.mid(3444));
  EXPECT_EQ(store.StoredSetup1, Factory());

  // Saved, the description stays; a description of the operator's own is never replaced.
  EXPECT_FALSE(store.CmdSaveSetupClick(3));
  EXPECT_EQ(store.StoredSetup3[0], 3);
  s.SetupNumber = kSetupUnsaved;
  s.SetupNameText = "Factory Defaults";
  EXPECT_FALSE(store.CmdSaveSetupClick(4));
  EXPECT_EQ(s.SetupNameText, "Factory Defaults");
}

TEST_F(ConfigTest, UseSetupPicksTheRecordOrNone) {
  Put(QStringLiteral("PC-KOV.cfg"), WholeFile(MarkedRecords()));
  Load();
  for (int k = 0; k < 5; ++k) {
    ASSERT_NE(store.UseSetupRecord(k), nullptr);
    EXPECT_EQ(*store.UseSetupRecord(k), Marked(k));
  }
  EXPECT_EQ(store.UseSetupRecord(5), nullptr); // the factory setup stays in force
  EXPECT_EQ(store.UseSetupRecord(-1), nullptr);
  EXPECT_EQ(store.UseSetupRecord(6), nullptr);
}

TEST_F(ConfigTest, AWholeFileReadsBack) {
  for (int s = 0; s < 5; ++s)
    store.Slot(s) = Marked(s);
  store.SetupImage[233] = 0x5A5A5A5A; // the spare entry travels as it is
  state.colours.UserColors = TestColours();
  store.OptionCOMClick(5);
  store.OptionPwrUpSetupClick(3);
  ASSERT_TRUE(store.SaveConfigFile());
  const QByteArray written = Contents();
  ASSERT_EQ(written.size(), 5636);

  MonitorState other;
  ScriptedDialogs otherDialogs;
  ConfigStore reader(other, otherDialogs, dir.path(), 8, 4);
  reader.ResetToFactory();
  EXPECT_EQ(reader.LoadConfigFile(), ConfigLoad::Read);
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(reader.Slot(s), store.Slot(s)) << "slot " << s;
  EXPECT_EQ(other.colours.UserColors, TestColours());
  EXPECT_EQ(reader.ComPortIndex, 5);
  EXPECT_EQ(other.session.ComPortName, QStringLiteral("COM6"));
  EXPECT_EQ(reader.PowerUpSetup, 3);
  EXPECT_EQ(reader.EntriesPerSetup, 274);
  EXPECT_EQ(Contents(), written);
  EXPECT_TRUE(otherDialogs.Calls().empty());
}

TEST_F(ConfigTest, AChangeKeepsEveryOtherByte) {
  // A file with a base of its own and bytes past its last slot.
  CfgFile f(50 + 5 * 274 + 3);
  f.Header(50, 274, 1, 2, TestColours());
  for (int s = 0; s < 5; ++s)
    f.Slot(50, 274, s, Marked(s), 274);
  f.Word(50 + 5 * 274 + 2, 0x11223344);
  Put(QStringLiteral("PC-KOV.cfg"), f.bytes);

  ConfigChange change;
  change.Version = 805;
  change.UserColors = Colours{};
  change.UserColors->fill(0x00FF00);
  change.Slot = 3;
  change.Record = Marked(4);
  ASSERT_EQ(store.ChangeConfigFile(change), ConfigWrite::Written);

  CfgFile expected = f;
  expected.Word(8, 805);
  for (int k = 0; k < 30; ++k)
    expected.Word(9 + k, 0x00FF00);
  expected.Slot(50, 274, 3, Marked(4), 274);
  EXPECT_EQ(Contents(), expected.bytes);
  EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(ConfigTest, AChangeOfAMissingFileWritesItWholeFirst) {
  for (int s = 0; s < 5; ++s)
    store.Slot(s) = Marked(s);
  state.colours.UserColors = TestColours();
  ConfigChange change;
  change.Slot = 0;
  change.Record = Marked(2);
  ASSERT_EQ(store.ChangeConfigFile(change), ConfigWrite::Written);
  Held h = MarkedRecords();
  h.records[0] = Marked(2);
  EXPECT_EQ(Contents(), WholeFile(h));
}

TEST_F(ConfigTest, AFailedWriteSaysSoAndLeavesWhatIsThere) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PC-KOV.cfg")));
  Load();
  dialogs.Clear();
  store.OptionCOMClick(2);
  EXPECT_EQ(state.session.ComPortName, QStringLiteral("COM3")); // in force for this run
  EXPECT_FALSE(store.SaveConfigFile());
  ConfigChange change;
  change.Version = 805;
  EXPECT_EQ(store.ChangeConfigFile(change), ConfigWrite::Failed);
  const QString failed = QStringLiteral("Could not save PC-KOV.cfg.");
  EXPECT_EQ(Messages(), (QStringList{failed, failed, failed}));
  EXPECT_TRUE(QFileInfo(ConfigPath()).isDir());
}

TEST_F(ConfigTest, ADamagedFileThatCannotBeKeptIsNeverWritten) {
  Put(QStringLiteral("PC-KOV.cbk"), "taken");
  for (int n = 1; n < 1000; ++n)
    Put(QStringLiteral("PC-KOV.cbk%1").arg(n), "taken");
  const QByteArray damaged = WholeFile(MarkedRecords()).left(700);
  Put(QStringLiteral("PC-KOV.cfg"), damaged);

  EXPECT_EQ(Load(), ConfigLoad::Damaged);
  EXPECT_EQ(Messages(),
            QStringList{QStringLiteral("Could not back up PC-KOV.cfg. Running with defaults.")});
  EXPECT_EQ(state.settings.SetupNumber, 5);

  store.OptionCOMClick(2);
  store.OptionPwrUpSetupClick(1);
  state.settings.SetupNumber = 6;
  store.CmdSaveSetupClick(1);
  EXPECT_FALSE(store.SaveConfigFile());
  ConfigChange change;
  change.Version = 805;
  EXPECT_EQ(store.ChangeConfigFile(change), ConfigWrite::Held);
  EXPECT_EQ(Contents(), damaged);
  EXPECT_EQ(Messages().size(), 1);
  EXPECT_EQ(state.session.ComPortName, QStringLiteral("COM3"));
}

// A second damaged file in a run is kept under the next free name.
TEST_F(ConfigTest, EveryDamagedFileIsKept) {
  Put(QStringLiteral("PC-KOV.cfg"), "first");
  Load();
  Put(QStringLiteral("PC-KOV.cfg"), QByteArray(1300, 'x'));
  Load();
  EXPECT_EQ(Contents(QStringLiteral("PC-KOV.cbk")), "first");
  EXPECT_EQ(Contents(QStringLiteral("PC-KOV.cbk1")), QByteArray(1300, 'x'));
  EXPECT_EQ(store.ConfigBackup, QStringLiteral("PC-KOV.cbk1"));
  EXPECT_EQ(Contents().size(), 5636);
}

} // namespace
