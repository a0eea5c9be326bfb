// Leaving the monitor screen, offscreen with real widgets over a real program folder: the
// frame and its options, the configuration file as the exit leaves it, the session moved to
// "OopsData", a playback that ends at once, and a stop signal that ends the run without the
// frame.
#include "screens/monitor/ExitOptions.h"
#include "screens/monitor/ExitFrame.h"

#include "display/MonitorScreenHandlers.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/StopSignals.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "screens/launch/ScreenLayout.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"
#include "session/setup/CaptureSetup.h"
#include "session/setup/ConfigStore.h"
#include "session/setup/UnpackSetup.h"
#include "state/MonitorState.h"
#include "state/PackedText.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/screens/ScreenParts.h"
#include "tests/support/session/RecordingRig.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using namespace Form3Names;

namespace {

// A slot takes 274 entries of 4 bytes, 1096 bytes in all.
constexpr int kSlotBytes = 274 * 4;
// The slots follow each other from byte 156, so slot s starts at 156 + 1096 * s. Slot 3 is at
// 3444, and the fifth slot ends at 5636, the file size the tests expect.
constexpr int kSlot0 = 156;

// Gives every colour its own value, 0x203040, 0x203041 and so on, so a colour written to the wrong
// place shows up in a byte comparison.
std::array<std::int32_t, ColourSet::kUserColors> TestColours() {
  std::array<std::int32_t, ColourSet::kUserColors> c{};
  for (int k = 0; k < ColourSet::kUserColors; ++k)
    c[static_cast<std::size_t>(k)] = 0x203040 + k;
  return c;
}

// Builds the four bytes low byte first, whatever the byte order of the machine. 5000, which is
// 0x1388, becomes 88 13 00 00. The unsigned cast keeps the shift free of sign bits.
QByteArray Le32(std::int32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i)
    b[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
  return b;
}

// Lays a record out as a slot of the configuration file holds it, entry 0 first, so that it can be
// compared with or put into the bytes of a file.
QByteArray RecordBytes(const SetupRecord& r) {
  QByteArray b;
  for (int i = 0; i < kSetupEntries; ++i)
    b += Le32(r[i]);
  return b;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that care
// about the difference ask QFile::exists.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below root, relative to it, with its bytes.
std::map<QString, QByteArray> Tree(const QString& root) {
  // Two trees compare equal only if they hold the same file names with the same bytes, so one
  // comparison finds added, lost and changed files. Hidden files are included; empty folders leave
  // no entry.
  std::map<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(root).relativeFilePath(path)] = ReadAll(path);
  }
  return files;
}

// Counts the calls of BlockFixit, so a test can tell that closing the screen made exactly one.
class BlockingProblemHelp : public IdleProblemHelp {
public:
  void BlockFixit() override { ++Blocks; }
  int Blocks = 0;
};

// Live opens the port and a trend segment, PortMissing runs the same start on a port that cannot
// open and gets no segment, and Playback only shows the form in retrocam mode.
enum class Start { Live, PortMissing, Playback };

// One run of the monitor screen over the program folder: the configuration file as the
// launch screen left it, the session folder made, the live start with trend segment 1 open.
struct MonitorRun : CoreFakes {
  MonitorRun(const QString& program, const QString& sessionFolder, Start start = Start::Live)
      : missingPort(std::make_unique<MissingBackend>()),
        modulePort(start == Start::PortMissing ? missingPort : port),
        config(state, dialogs, program, 8, 4) {
    // The image is reset first and then unpacked, so the live settings and the stored setup start
    // out in agreement.
    config.ResetToFactory();
    UnpackSetupSettings(state, config.SetupImage, ProgramVersionOf(8, 4));
    state.settings.IBPCalFactor = 1.0f;
    state.colours.UserColors = TestColours();
    SessionValues& v = state.session;
    // For the folder 240307 the session path becomes KOV-Data/240307/ below the program folder.
    // The closing slash matters because file names are appended to it. The mkpath below creates
    // KOV-Data as well.
    v.DataRoot = program + QStringLiteral("/KOV-Data/");
    v.SessionFolder = sessionFolder;
    v.SessionPath = v.DataRoot + sessionFolder + QLatin1Char('/');
    v.RetrocamMode = start == Start::Playback;
    QDir().mkpath(v.SessionPath);

    core_ = std::make_unique<MonitorCore>(
        state, MonitorCore::Platform{modulePort, sound, clock, timers, dialogs, files},
        config.SetupImage, program, ProgramVersionOf(8, 4));
    form = std::make_unique<Form3>(state, *core_, windows, flow, sound, config.SetupImage, 8, 4);
    MonitorCore& core = *core_;
    core.Link.Tick.DateLocale = QLocale::c();
    services.Problem = &problem;
    services.RegisterWith(core.Link.Services);
    handlers = std::make_unique<MonitorScreenHandlers>(state, core.Driver, *form,
                                                       core.Link.Services, core.Link.Tick.Labels);
    form->RegisterScreenHandlers(*handlers);
    options = std::make_unique<ExitOptions>(state, core, config, dialogs);
    frame = std::make_unique<ExitFrame>(*form, core, *options);
    // One frame is registered in three places, so a close of the form, the recorder's own exit and
    // changes in the options all end up at the same object.
    form->Unload.Register(*frame);
    core.Recorder.Exit.Register(*frame);
    options->View.Register(*frame);
    core.Load();
    form->ApplyScreenLayout(BuildScreenLayout({}));
    if (start == Start::Live) {
      // The recorder gets its path before the screen starts, because the segment opened right
      // after creates its files there.
      core.Recorder.SessionPath = v.SessionPath;
      form->ShowAndInit();
      core.Recorder.StartTrendSegment();
    } else if (start == Start::PortMissing) {
      core.Recorder.SessionPath = v.SessionPath;
      form->ShowAndInit(); // no start timer: no segment
    } else {
      form->show();
    }
  }

  // A name that matches no widget of type T is recorded as a test failure together with the name,
  // and null is returned.
  template <typename T = QWidget> T* Find(const QString& name) const {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QPushButton* Option(int k) const {
    return Find<QPushButton>(QStringLiteral("cmdExitOptions(%1)").arg(k));
  }
  // Sends a real mouse click, so a disabled button does nothing. Tests that call
  // CmdExitOptionsClick directly go around that barrier.
  void Click(int k) const { QTest::mouseClick(Option(k), Qt::LeftButton); }
  bool FrameShown() const { return Find(FrameShutDown)->isVisible(); }
  QString Text(const QString& name) const { return Find<QLabel>(name)->text(); }
  QLineEdit* NameBox() const { return Find<QLineEdit>(TextExitNewSetupName); }
  ManualTimer& Timer1Sec() { return *timers.Find(QStringLiteral("Timer1Sec")); }
  MonitorCore& Core() { return *core_; }
  // Wall-clock seconds of the live run: ten firings of Timer1Sec each, the receive loop's
  // trend steps in between.
  void Seconds(int n) {
    // One second is ten steps of 100 ms. The clock moves before each firing so the tick sees the
    // new time, and due trend rows are worked off before the next step.
    for (int i = 0; i < 10 * n; ++i) {
      clock.AdvanceMs(100);
      Timer1Sec().Fire();
      while (state.slow.Trend.TrendRowDue)
        Core().Recorder.Trending();
    }
  }
  // Keeps only the calls that were messages, in the order they came up.
  QStringList Messages() const {
    QStringList texts;
    for (const auto& c : dialogs.Calls())
      if (c.kind == ScriptedDialogs::Kind::Message) texts << c.text;
    return texts;
  }
  // The live settings as the exit captures them for a slot.
  SetupRecord Captured(int slot) {
    // Starts from the stored image, so entries the capture does not touch keep their values. The
    // capture takes the slot number from the settings, so it is set to the wanted slot for the
    // call and put back afterwards.
    SetupRecord r = config.SetupImage;
    const std::int32_t number = state.settings.SetupNumber;
    state.settings.SetupNumber = slot;
    CaptureSetup(state.settings, r);
    state.settings.SetupNumber = number;
    return r;
  }

  // Declared before the reference that may bind to it, since members are initialised in the order
  // of their declaration.
  SerialPort missingPort;
  SerialPort& modulePort;
  BlockingProblemHelp problem;
  ConfigStore config;
  DialogSlots windows;
  CountingFlow flow;
  ServiceBoard services;
  // Members are destroyed in reverse order: the frame goes first, then the options, the handlers
  // and the form, and the core they were built on goes last.
  std::unique_ptr<MonitorCore> core_;
  std::unique_ptr<Form3> form;
  std::unique_ptr<MonitorScreenHandlers> handlers;
  std::unique_ptr<ExitOptions> options;
  std::unique_ptr<ExitFrame> frame;
  int& ends = flow.Ends;
};

// Gives each test its own program folder with a live run in it, and a configuration file whose
// bytes are kept for later comparison.
class ExitTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(program.isValid());
    run = std::make_unique<MonitorRun>(program.path(), QStringLiteral("240307"));
    // The file as the launch screen wrote it, every slot its own.
    for (int s = 0; s < 5; ++s)
      for (int i = 1; i < kSetupEntries; ++i)
        run->config.Slot(s)[i] = 0x01000000 * (s + 1) + i;
    // Every entry but the first now tells its slot and index: entry 5 of slot 2 is 0x03000005. A
    // value that lands in the wrong slot or entry is therefore recognised.
    ASSERT_TRUE(run->config.SaveConfigFile());
    before = ReadAll(ConfigPath());
    // 156 bytes ahead of the slots and 5 * 1096 bytes of slots make 5636.
    ASSERT_EQ(before.size(), 5636);
  }
  QString ConfigPath() const { return program.filePath(QStringLiteral("PC-KOV.cfg")); }
  QString Session(const char* name) const {
    return program.filePath(QStringLiteral("KOV-Data/240307/") + QLatin1String(name));
  }

  // Declared before the run, so the folder is removed only after the run that uses it is gone.
  QTemporaryDir program;
  std::unique_ptr<MonitorRun> run;
  QByteArray before;
};

// ---------------------------------------------------------------------------------------------
// The frame

TEST_F(ExitTest, ACloseClosesThePortStopsTheTickAndShowsTheFrameInsteadOfEnding) {
  MonitorRun& r = *run;
  r.state.settings.SetupNumber = 2;
  r.state.settings.SetupNameText = "Rat ECG";
  // Leaves a snapshot half written, so the close has something to finish before the frame appears.
  r.Core().Snapshots.CmdSnapShotClick();
  ASSERT_TRUE(r.Core().Snapshots.Writing());
  ASSERT_TRUE(r.Timer1Sec().Enabled());
  ASSERT_TRUE(r.modulePort.IsOpen());

  // close() returns false because the form refuses the close event: the window stays and the frame
  // takes over.
  EXPECT_FALSE(r.form->close());
  EXPECT_TRUE(r.form->isVisible());
  EXPECT_EQ(r.ends, 0);
  EXPECT_EQ(r.problem.Blocks, 1);
  EXPECT_TRUE(r.FrameShown());
  EXPECT_EQ(r.Find<QGroupBox>(FrameShutDown)->title(), QStringLiteral("Program Exit Options"));
  EXPECT_EQ(r.Find(FrameShutDown)->geometry(), r.form->rect());
  EXPECT_FALSE(r.modulePort.IsOpen());
  // No tick after the frame opens.
  EXPECT_FALSE(r.Timer1Sec().Enabled());
  // The count is taken after the close. Firing the stopped timer a second later must return false
  // and add no record.
  const int records = r.Core().Link.Tick.TrendRecordCount;
  r.clock.AdvanceMs(1000);
  EXPECT_FALSE(r.Timer1Sec().Fire());
  EXPECT_EQ(r.Core().Link.Tick.TrendRecordCount, records);
  // The snapshot was finished before the frame showed.
  EXPECT_FALSE(r.Core().Snapshots.Writing());
  EXPECT_GT(ReadAll(Session("Snap1.snp")).size(), 32768 * 10);

  EXPECT_EQ(r.Text(LabelExitFolder), QStringLiteral("240307"));
  EXPECT_EQ(r.Text(LabelExitUnwritten), QString()) << "nothing waits";
  EXPECT_EQ(r.Text(LabelExitSetupNum), QStringLiteral("2"));
  EXPECT_EQ(r.Text(LabelExitSetupName), QStringLiteral("Rat ECG"));
  EXPECT_EQ(r.NameBox()->text(), QStringLiteral("Rat ECG"));
  EXPECT_EQ(r.NameBox()->maxLength(), 24);
  EXPECT_EQ(r.Text("LabelExitOptions(0)"),
            QStringLiteral("1.  Any SnapShot files from this session have been stored, and the "
                           "trend will be stored in KOV-Data/"));
  // Until the session's data is dealt with, only deleting it (0), saving the trend (1) and the
  // fast exit (7) can be chosen. The options between them come on after 0 or 1.
  const std::vector<std::pair<int, bool>> enabled{{0, true},  {1, true},  {2, false}, {3, false},
                                                  {4, false}, {5, false}, {6, false}, {7, true}};
  for (const auto& [k, on] : enabled)
    EXPECT_EQ(r.Option(k)->isEnabled(), on) << k;
  EXPECT_EQ(r.Option(7)->text(), QStringLiteral("Fast Exit:  Save Trend and Snapshot Data, Save "
                                                "Setup as \"Previous\" then Exit"));
  EXPECT_EQ(r.Option(5)->text(), QStringLiteral("Save Setup as \"Setup 3\" and Exit"));
  EXPECT_FALSE(r.NameBox()->isEnabled());
  EXPECT_TRUE(r.Find(QStringLiteral("LabelExitOptions(0)"))->isEnabled());
  EXPECT_FALSE(r.Find(LabelExitSetupNum)->isEnabled());
  // Nothing was saved yet.
  EXPECT_EQ(ReadAll(ConfigPath()), before);
}

TEST_F(ExitTest, EveryCloseOfTheScreenRunsTheUnload) {
  MonitorRun& r = *run;
  // The exit button of the button row.
  QTest::mouseClick(r.Find<QPushButton>(CmdExit), Qt::LeftButton);
  EXPECT_EQ(r.Find<QPushButton>(CmdExit)->text(), QStringLiteral("E&xit / Quit"));
  EXPECT_TRUE(r.FrameShown());
  EXPECT_EQ(r.ends, 0);

  // After the last segment the recorder's exit is the same close.
  MonitorRun other(program.path(), QStringLiteral("240307A"));
  // The second run shares the program folder but has its own session folder, so the two do not
  // write into each other's recordings.
  other.Core().Recorder.CmdExit();
  EXPECT_TRUE(other.FrameShown());
  EXPECT_FALSE(other.Timer1Sec().Enabled());
  EXPECT_EQ(other.ends, 0);
}

TEST_F(ExitTest, APortThatFailedToOpenStillGetsTheFrame) {
  MonitorRun failed(program.path(), QStringLiteral("240307A"), Start::PortMissing);
  ASSERT_FALSE(failed.modulePort.IsOpen());
  EXPECT_FALSE(failed.form->close());
  EXPECT_TRUE(failed.FrameShown());
  failed.Click(1); // no segment was opened: nothing to close
  EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("KOV-Data/240307A/Trend1.trd"))));
  // Option 2 saves the setup to slot 0 and ends, which must work even though the port never
  // opened.
  failed.Click(2);
  EXPECT_EQ(failed.ends, 1);
  EXPECT_EQ(ReadAll(ConfigPath()).mid(kSlot0, kSlotBytes), RecordBytes(failed.Captured(0)));
}

TEST_F(ExitTest, ASecondCloseLeavesTheFrameAsItIs) {
  MonitorRun& r = *run;
  r.form->close();
  r.Click(1);
  r.NameBox()->setFocus();
  // The typed text and the button states are what a second setup of the frame would reset, so both
  // are checked after the next close.
  QTest::keyClicks(r.NameBox(), QStringLiteral(" B"));
  const QString typed = r.NameBox()->text();
  EXPECT_FALSE(r.form->close());
  EXPECT_TRUE(r.FrameShown());
  EXPECT_EQ(r.NameBox()->text(), typed);
  EXPECT_TRUE(r.Option(2)->isEnabled());
  EXPECT_FALSE(r.Option(1)->isEnabled());
  EXPECT_EQ(r.ends, 0);
}

TEST_F(ExitTest, TheDescriptionIsRepackedAtEveryKeystroke) {
  MonitorRun& r = *run;
  r.state.settings.SetupNameText = "Mouse";
  r.form->close();
  r.Click(1);
  QLineEdit* box = r.NameBox();
  box->setFocus();
  box->selectAll();
  // The text is exactly 24 characters, the limit of the box, and so fills all six words of four
  // characters. The last word is "emps".
  const QByteArray text = "Mouse with IBP and temps";
  for (int n = 1; n <= text.size(); ++n) {
    QTest::keyClick(box, text[n - 1]);
    const QByteArray typed = text.left(n);
    ASSERT_EQ(r.state.settings.SetupNameText, typed);
    // The expected words come from packing the typed prefix into a copy of the settings. A screen
    // that packed only at the end of the edit would fail at the first key.
    Settings expected = r.state.settings;
    PackSetupName(typed, expected);
    ASSERT_EQ(r.state.settings.SetupNameWord1, expected.SetupNameWord1);
    ASSERT_EQ(r.state.settings.SetupNameWord3, expected.SetupNameWord3) << n;
    ASSERT_EQ(r.state.settings.SetupNameWord6, expected.SetupNameWord6) << n;
  }
  EXPECT_EQ(r.state.settings.SetupNameWord6, PackChars4("emps"));
  box->selectAll();
  // Deleting the selected text must clear all six words, or the rest of the old description would
  // stay in the saved setup.
  QTest::keyClick(box, Qt::Key_Delete);
  const Settings& s = r.state.settings;
  for (std::int32_t w : {s.SetupNameWord1, s.SetupNameWord2, s.SetupNameWord3, s.SetupNameWord4,
                         s.SetupNameWord5, s.SetupNameWord6})
    EXPECT_EQ(w, 0);
}

// ---------------------------------------------------------------------------------------------
// Saving the setup

TEST_F(ExitTest, Setup3WritesSlot0Slot3AndTheColoursAndNothingElse) {
  MonitorRun& r = *run;
  // The live setup number is 1 while slot 3 is chosen below, so the number written must come from
  // the option and not from the settings.
  r.state.settings.SetupNumber = 1;
  r.state.settings.ECGScaleIndex = 4; // changed on the monitor screen
  r.form->close();
  // The setup options are disabled until the trend is saved, so this click has to come before the
  // click on option 5.
  r.Click(1);
  EXPECT_EQ(r.Option(7)->text(), QStringLiteral("Fast Exit: Save Setup as previous and Exit"));
  EXPECT_TRUE(r.Option(5)->isEnabled());
  EXPECT_TRUE(r.NameBox()->isEnabled());
  r.Click(5);
  EXPECT_EQ(r.ends, 1);

  // The expected file is the old one with only the colours from byte 32, slot 0 and slot 3
  // replaced. Comparing the whole file then shows any other byte that changed.
  QByteArray expected = before;
  for (int k = 0; k < ColourSet::kUserColors; ++k)
    expected.replace(32 + 4 * k, 4, Le32(TestColours()[static_cast<std::size_t>(k)]));
  expected.replace(kSlot0, kSlotBytes, RecordBytes(r.Captured(0)));
  expected.replace(kSlot0 + 3 * kSlotBytes, kSlotBytes, RecordBytes(r.Captured(3)));
  const QByteArray after = ReadAll(ConfigPath());
  EXPECT_EQ(after.mid(kSlot0, 4), Le32(0));
  EXPECT_EQ(after.mid(3444, 4), QByteArray::fromHex("03000000"));
  // Entry 16 of slot 0 is at 156 + 64 = 220.
  EXPECT_EQ(after.mid(kSlot0 + 4 * 16, 4), Le32(4)); // the scale changed on the screen
  EXPECT_EQ(after, expected);
  EXPECT_TRUE(r.Messages().isEmpty());
}

TEST_F(ExitTest, FactoryDefaultIsSavedAsDefaultWithAdjustments) {
  MonitorRun& r = *run;
  r.state.settings.SetupNameText = "Factory Default";
  r.form->close();
  EXPECT_EQ(r.Text(LabelExitSetupName), QStringLiteral("Factory Default"));
  // The label goes on showing the name the run had, while the box and the live settings take the
  // new one that will be saved.
  EXPECT_EQ(r.NameBox()->text(), QStringLiteral("Default w/Adjustments"));
  EXPECT_EQ(r.state.settings.SetupNameText, QByteArray("Default w/Adjustments"));
  r.Click(7);
  EXPECT_EQ(r.ends, 1);
  const QByteArray after = ReadAll(ConfigPath());
  // The description starts at entry 1, byte 156 + 4 = 160. Its 21 characters are padded with three
  // zeros to 24, and the explicit length keeps those zeros in the expected value.
  EXPECT_EQ(after.mid(160, 24), QByteArray("Default w/Adjustments\0\0\0", 24));
}

TEST_F(ExitTest, ADescriptionOtherThanFactoryDefaultIsKept) {
  MonitorRun& r = *run;
  // One letter longer than the factory name, so a comparison of the beginning alone would wrongly
  // replace it.
  r.state.settings.SetupNameText = "Factory Defaults";
  r.form->close();
  EXPECT_EQ(r.NameBox()->text(), QStringLiteral("Factory Defaults"));
}

TEST_F(ExitTest, AFileThatCannotBeWrittenEndsTheProgramWithTheFatalText) {
  MonitorRun& r = *run;
  QFile::remove(ConfigPath());
  // A folder with the file's name makes opening it for writing fail, whatever rights the test runs
  // with.
  ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("PC-KOV.cfg")));
  r.form->close();
  r.Click(1);
  r.Click(6);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.Messages(), QStringList{QStringLiteral(
                              "Fatal error trying to open PC-KOV.cfg.\rClosing program.")});
  EXPECT_FALSE(r.form->isVisible());
  // Ended directly: nothing asks again.
  r.options->CmdExitOptionsClick(2);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.Messages().size(), 1);
}

TEST_F(ExitTest, ADamagedFileIsKeptAsideAndWrittenWholeBeforeTheSlot) {
  MonitorRun& r = *run;
  QByteArray damaged = before;
  // Both changes are made to a copy of the good file, which keeps its size, so the damage can only
  // be noticed from the contents.
  damaged.replace(0, 4, "XXXX");      // its signature
  damaged.replace(12, 4, Le32(5000)); // a base far out
  QFile f(ConfigPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(damaged);
  f.close();
  r.form->close();
  r.Click(7);
  // The copy set aside must hold the damaged bytes unchanged, including the false signature.
  EXPECT_EQ(ReadAll(program.filePath(QStringLiteral("PC-KOV.cbk"))), damaged);
  const QByteArray after = ReadAll(ConfigPath());
  ASSERT_EQ(after.size(), 5636);
  EXPECT_EQ(after.left(12), QByteArray("OZRA PC-KOV "));
  // The fast exit still stores the live setup: the file is created again first, and slot 0 is then
  // written into it.
  EXPECT_EQ(after.mid(kSlot0, kSlotBytes), RecordBytes(r.Captured(0)));
  // Slot 1 as the store holds it.
  EXPECT_EQ(after.mid(kSlot0 + kSlotBytes, kSlotBytes), RecordBytes(r.config.StoredSetup1));
  EXPECT_EQ(r.Messages(), QStringList{QStringLiteral(
                              "Corrupted PC-KOV.cfg saved as PC-KOV.cbk.\rDefault PC-KOV.cfg "
                              "created.")});
  EXPECT_EQ(r.ends, 1);
}

// ---------------------------------------------------------------------------------------------
// The recordings

TEST_F(ExitTest, FastExitClosesTheSegmentOnce) {
  MonitorRun& r = *run;
  r.form->close();
  // The segment must still be open here, since the frame alone closes no recording; the option
  // does.
  ASSERT_TRUE(r.Core().Recorder.TrendFileOpen());
  r.Click(7);
  EXPECT_FALSE(r.Core().Recorder.TrendFileOpen());
  EXPECT_EQ(r.Core().Link.Messages.MessageBox.Text, QStringLiteral("Saving Trend Segment 1"));
  EXPECT_TRUE(QFile::exists(Session("Trend1.trd")));
  EXPECT_TRUE(QFile::exists(Session("Events1.evt")));
  EXPECT_EQ(r.ends, 1);

  // After "Save Trend" the fast exit closes nothing more.
  MonitorRun other(program.path(), QStringLiteral("240307A"));
  other.form->close();
  other.Click(1);
  EXPECT_FALSE(other.Core().Recorder.TrendFileOpen());
  // Closing a segment sets this message. With another text put there first, a second close would
  // give itself away by replacing it.
  other.Core().Link.Messages.MessageBox.SetText(QStringLiteral("after the close"));
  other.Click(7);
  EXPECT_EQ(other.Core().Link.Messages.MessageBox.Text, QStringLiteral("after the close"));
  EXPECT_EQ(other.ends, 1);
}

TEST_F(ExitTest, RecordsTheDiskRefusesAreCountedAndSaveTrendWritesThemOnceItTakesThem) {
  MonitorRun& r = *run;
  r.files.Refuse(r.clock.Now().addSecs(3)); // from the run's fourth record on, for good
  // Of the six records three reach the file and three wait, which is the count the frame shows.
  r.Seconds(6);
  r.form->close();
  const QString waiting = QStringLiteral(
      "3 trend records and events are not yet written (disk full?): \"Save Trend\" tries them "
      "again, the program's end loses them.");
  EXPECT_EQ(r.Text(LabelExitUnwritten), waiting);

  // Still refused: the segment is closed, the three wait, and "Save Trend" stays to try again.
  r.Click(1);
  EXPECT_EQ(r.Text(LabelExitUnwritten), waiting);
  // Option 1 stays on as long as records wait, while deleting the session is no longer offered.
  // The setup can already be saved, so a full disk does not hold the operator here.
  EXPECT_TRUE(r.Option(1)->isEnabled());
  EXPECT_FALSE(r.Option(0)->isEnabled());
  EXPECT_TRUE(r.Option(2)->isEnabled());
  // The file holds a header block and three records of 128 bytes, 512 bytes in all.
  EXPECT_EQ(ReadAll(Session("Trend1.trd")).size(), 4 * 128);
  // Another failed try must leave the count at three and neither drop nor double the waiting
  // records.
  r.Click(1);
  EXPECT_EQ(r.Text(LabelExitUnwritten), waiting);

  r.files.Accept();
  r.Click(1);
  EXPECT_EQ(r.Text(LabelExitUnwritten),
            QStringLiteral("All trend records and events are written."));
  EXPECT_FALSE(r.Option(1)->isEnabled());
  const QByteArray trend = ReadAll(Session("Trend1.trd"));
  // Header and six records make 896 bytes: the late ones were appended without a gap or a repeat.
  ASSERT_EQ(trend.size(), 7 * 128);
  EXPECT_EQ(trend.mid(22, 2), QByteArray::fromHex("0600")); // the header counts all six
  // Record n starts at byte 128 * n with its own number, low byte first, so the loop also proves
  // the order.
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(trend.mid(128 * n, 2), QByteArray(1, static_cast<char>(n)) + '\0') << n;
  EXPECT_EQ(r.Core().Link.Messages.MessageBox.Text,
            QStringLiteral("Trend Written Again - 3 seconds written late"));
  EXPECT_EQ(r.ends, 0);
  r.Click(2);
  EXPECT_EQ(r.ends, 1);
  EXPECT_TRUE(r.Messages().isEmpty()) << "never a message box";
}

TEST_F(ExitTest, DeletingTheSessionInTwoRunsKeepsOnlyTheLatestInOopsData) {
  run->form->close();
  run->Click(0);
  EXPECT_TRUE(run->Option(3)->isEnabled());
  run->Click(2);
  // Ends the first run completely before the second one starts in the same program folder.
  run.reset();
  const QString data = program.filePath(QStringLiteral("KOV-Data"));
  EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("OopsData")});
  EXPECT_TRUE(QFile::exists(data + QStringLiteral("/OopsData/Trend1.trd")));

  MonitorRun second(program.path(), QStringLiteral("240307A"));
  // Both runs leave files of the same names, so a file only the second run has is needed to tell
  // whose data OopsData holds.
  QFile marker(data + QStringLiteral("/240307A/Snap7.snp"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write("second run");
  marker.close();
  second.form->close();
  second.Click(0);
  EXPECT_TRUE(second.Messages().isEmpty());
  EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("OopsData")});
  const auto oops = Tree(data + QStringLiteral("/OopsData"));
  // The marker, the trend and the events are all there is, so the second run's folder took the
  // place of the first one's and was not merged with it.
  EXPECT_EQ(oops.size(), 3u);
  EXPECT_EQ(oops.at(QStringLiteral("Snap7.snp")), QByteArray("second run"));
  EXPECT_TRUE(oops.count(QStringLiteral("Trend1.trd")) &&
              oops.count(QStringLiteral("Events1.evt")));
  second.Click(7);
  EXPECT_EQ(second.ends, 1);
}

TEST_F(ExitTest, AMoveThatFailsPutsBothBackAndTellsTheOperator) {
  const QString data = program.filePath(QStringLiteral("KOV-Data"));
  ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("OopsData")));
  // Data from an earlier deletion, which must survive if the new move does not succeed.
  QFile old(data + QStringLiteral("/OopsData/Trend1.trd"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("last deleted run");
  old.close();
  // The session folder is gone from under the run.
  ASSERT_TRUE(QDir(data).rename(QStringLiteral("240307"), QStringLiteral("elsewhere")));
  MonitorRun& r = *run;
  r.form->close();
  r.Click(0);
  EXPECT_EQ(r.Messages(), QStringList{QStringLiteral("Could not move the session folder to "
                                                     "OopsData.\rIts files are kept in "
                                                     "KOV-Data/240307")});
  EXPECT_EQ(ReadAll(data + QStringLiteral("/OopsData/Trend1.trd")), QByteArray("last deleted run"));
  // Nothing else may be left in the data folder, such as an old OopsData under a passing name.
  // Sorting by name fixes the order of the list.
  EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{QStringLiteral("OopsData"), QStringLiteral("elsewhere")}));
  // The failed move does not trap the operator: the setup can still be saved and the program
  // ended.
  EXPECT_TRUE(r.Option(2)->isEnabled());
  EXPECT_EQ(r.ends, 0);
}

TEST_F(ExitTest, AStopWhileAnOptionsMessageIsUpEndsOnceAndClosesNothingTwice) {
  const QString data = program.filePath(QStringLiteral("KOV-Data"));
  // With its folder renamed, the session cannot be moved, and that brings up the message the stop
  // has to interrupt.
  ASSERT_TRUE(QDir(data).rename(QStringLiteral("240307"), QStringLiteral("elsewhere")));
  MonitorRun& r = *run;
  r.form->close();
  // The stop arrives from inside the message, while the click on option 0 is still being handled.
  // When the message returns, that click must not carry on as if the run were still open.
  r.dialogs.OnMessage([&r](const ScriptedDialogs::Call&) {
    r.Core().Link.Messages.MessageBox.SetText(QStringLiteral("message up"));
    r.options->StopSignal();
  });
  r.Click(0);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.Core().Link.Messages.MessageBox.Text, QStringLiteral("message up"));
  // Called directly, so the button's state plays no part: after the end the option itself must do
  // nothing. The unchanged configuration file shows that no setup was saved.
  r.options->CmdExitOptionsClick(2);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(ReadAll(ConfigPath()), before);
}

TEST_F(ExitTest, ALinkInOopsDataIsRemovedNeverFollowed) {
  const QString data = program.filePath(QStringLiteral("KOV-Data"));
  QTemporaryDir outside;
  QFile keep(outside.filePath(QStringLiteral("keep.txt")));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("outside");
  keep.close();
  // OopsData is now a link to a folder outside the program. Clearing it through the link would
  // delete the file kept there.
  ASSERT_TRUE(QFile::link(outside.path(), data + QStringLiteral("/OopsData")));
  run->form->close();
  run->Click(0);
  EXPECT_TRUE(QFile::exists(data + QStringLiteral("/OopsData/Trend1.trd")));
  EXPECT_EQ(ReadAll(outside.filePath(QStringLiteral("keep.txt"))), QByteArray("outside"));
  // The System filter also lists links whose target is missing, so a link left behind would show
  // up.
  EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{QStringLiteral("OopsData")});
}

// ---------------------------------------------------------------------------------------------
// Ending without the frame

TEST(ExitPlayback, APlaybackEndsAtOnceAndWritesNothing) {
  QTemporaryDir program;
  MonitorRun r(program.path(), QStringLiteral("240307"), Start::Playback);
  // Writes a configuration file first, so the comparison below can also show a change to it.
  ASSERT_TRUE(r.config.SaveConfigFile());
  const auto before = Tree(program.path());
  // The close is accepted this time, so the window goes at once and the frame is never shown.
  EXPECT_TRUE(r.form->close());
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.problem.Blocks, 1);
  EXPECT_FALSE(r.FrameShown());
  EXPECT_EQ(Tree(program.path()), before);
}

TEST_F(ExitTest, AStopSignalEndsTheRunAsSaveTrendDoesWithoutTheFrame) {
  MonitorRun& r = *run;
  StopSignals stops([&r](int) { r.options->StopSignal(); });
  ASSERT_TRUE(stops.Installed());
  r.Core().Events.FrameEvent.Visible = true; // an event being typed is saved with the segment
  // A half-typed event gives the events file something new to store, which the comparison at the
  // end looks for.
  r.Core().Events.FrameEvent.SetComment(QStringLiteral("end of run"));
  const auto tree = Tree(program.path());
  ASSERT_TRUE(r.Core().Recorder.TrendFileOpen());

  ASSERT_EQ(::raise(SIGTERM), 0);
  // The callback is awaited through the event loop, so events are processed until the run ends.
  // Fifty rounds of at most 20 ms keep a missing signal from hanging the test.
  for (int i = 0; i < 50 && r.ends == 0; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(r.ends, 1);
  EXPECT_FALSE(r.FrameShown());
  EXPECT_FALSE(r.Core().Recorder.TrendFileOpen());
  EXPECT_FALSE(r.modulePort.IsOpen());
  EXPECT_EQ(r.Core().Link.Messages.MessageBox.Text, QStringLiteral("Saving Trend Segment 1"));
  // The segment and its events file were written; no other file changed.
  const auto after = Tree(program.path());
  // Equal counts rule out a new file, and looking each name up in the old tree then finds a
  // renamed or changed one.
  ASSERT_EQ(after.size(), tree.size());
  for (const auto& [name, bytes] : after) {
    if (name.endsWith(QStringLiteral("Trend1.trd")) || name.endsWith(QStringLiteral("Events1.evt")))
      continue;
    EXPECT_EQ(bytes, tree.at(name)) << name.toStdString();
  }
  EXPECT_NE(after.at(QStringLiteral("KOV-Data/240307/Events1.evt")),
            tree.at(QStringLiteral("KOV-Data/240307/Events1.evt")));

  // A later signal ends nothing twice.
  ASSERT_EQ(::raise(SIGHUP), 0);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(r.ends, 1);
}

TEST(StopSignalsTest, TheSignalsAreGivenBackWhenTheObjectGoes) {
  // Calling sigaction without a new action only reads the present one, which is the handler that
  // must be back at the end.
  struct sigaction before {};
  ::sigaction(SIGINT, nullptr, &before);
  {
    int seen = 0;
    // The inner block ends the life of both objects before the handler is read again.
    StopSignals stops([&seen](int s) { seen = s; });
    ASSERT_TRUE(stops.Installed());
    StopSignals second([](int) {});
    EXPECT_FALSE(second.Installed()); // one object at a time
    ASSERT_EQ(::raise(SIGINT), 0);
    for (int i = 0; i < 50 && seen == 0; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The callback is given the number of the signal that came in.
    EXPECT_EQ(seen, SIGINT);
  }
  struct sigaction after {};
  ::sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
