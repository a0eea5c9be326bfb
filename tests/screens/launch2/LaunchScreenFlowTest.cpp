// The launch flow: the full setup screen, the session folder's name and the folder dialog,
// the PC timing check into the playback setup screen, the live start with its session folder
// and configuration file, the snapshot load and both playback starts, and closing the screen.
#include "link/LinkTick.h"
#include "platform/widgets/Place.h"
#include "screens/launch/ChannelNames.h"
#include "screens/launch/Form2Names.h"
#include "session/recording/SnapshotFormat.h"
#include "session/setup/CaptureSetup.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/screens/LaunchRig.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr char Today[] = "240307"; // the rig's clock

// Compares the form before and after the click that opens the full setup screen, since the same
// controls change visibility, place and caption.
TEST(LaunchScreenFlow, FullSetupScreen) {
  LaunchRig rig;
  rig.form->Load();
  // Load has made the data folder by now, which mkdir needs as it creates a single level. With the
  // plain date and the letter A taken, the proposed name must be 240307B.
  QDir(rig.DataRoot()).mkdir(Today);
  QDir(rig.DataRoot()).mkdir(QStringLiteral("240307A"));
  rig.Show();
  Form2& f = *rig.form;
  EXPECT_TRUE(f.FrameLaunch->isVisible());
  EXPECT_FALSE(f.cmdUseSetup[0]->isVisible());
  f.cmdShowSetups->click();
  EXPECT_FALSE(f.FrameLaunch->isVisible());
  EXPECT_EQ(f.windowTitle(), "KOV PC Monitor Setup Screen");
  EXPECT_EQ(f.FrameSetupName->title(), "Selected setup and Name or Info (up to 24 characters)");
  // The position is given in units of which fifteen make a pixel: 9780 / 15 = 652 and 4800 / 15 =
  // 320.
  EXPECT_EQ(f.FrameSetupName->pos(), QPoint(9780 / 15, 4800 / 15));
  EXPECT_EQ(f.CmdToForm3->text(), "When Setup Complete Click Here To Start Monitor");
  EXPECT_EQ(f.CmdToForm3->pos(), QPoint(800, 596));
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(f.cmdUseSetup[k]->isVisible()) << k;
    // Entry 0 is the previous setup, which can be shown but not saved to, so its save button stays
    // hidden.
    EXPECT_EQ(f.cmdSaveSetup[k]->isVisible(), k != 0) << k;
  }
  EXPECT_EQ(f.cmdUseSetup[0]->text(), "Show Previous Setup");
  EXPECT_EQ(f.cmdSaveSetup[4]->text(), "Save as Setup 4");
  EXPECT_TRUE(f.cmdCreateFolder->isVisible());
  EXPECT_TRUE(f.LabelDF[3]->isVisible());
  EXPECT_FALSE(f.cmdOpenSnap->isVisible());
  EXPECT_EQ(rig.state.session.SessionFolder, "240307B");
  EXPECT_EQ(f.LabelDataFolder->text(), "240307B");
  // Captions count from 1 and the control names from 0, so index 7 reads "COM 8".
  EXPECT_EQ(f.findChild<QRadioButton*>(IndexedName(Form2Names::OptionCOM, 7))->text(), "COM 8");
  EXPECT_EQ(f.findChild<QLineEdit*>(IndexedName(ChannelNames::numEntry, 8)), f.numEntry[8]);
}

// Three answers are queued: an invalid name, a used one and a good one. The dialog asks again
// after each refusal, which gives five calls: input, message, input, message, input.
TEST(LaunchScreenFlow, FolderDialogAsksUntilAUsableName) {
  LaunchRig rig;
  rig.LoadAndShowSetups();
  rig.dialogs.Clear();
  rig.dialogs.AnswerInput("a/b");
  rig.dialogs.AnswerInput(Today);
  rig.dialogs.AnswerInput("Rat12");
  // Made after the setup screen has chosen its own proposal, so that the second answer meets a
  // folder that already exists.
  QDir(rig.DataRoot()).mkdir(Today);
  rig.form->cmdCreateFolder->click();
  const auto& calls = rig.dialogs.Calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, ScriptedDialogs::Kind::Input);
  EXPECT_EQ(calls[0].title, "Enter Data Folder Name");
  EXPECT_TRUE(calls[0].proposed.isEmpty());
  EXPECT_EQ(calls[0].text,
            "Default folder name is generated from date (YYMMDD) and, if needed, a suffix letter "
            "(A - Z) for succesive sessions on the same date.  If more than 27 sessions on one "
            "date, the folder is named TempData and is cleared of any previous session data (so "
            "it is best to give it another name here).  Session folders are saved in KOV-Data, a "
            "sub-directory to the directory containing the application file.");
  EXPECT_EQ(calls[1].text, "Folder Name Invalid");
  EXPECT_EQ(calls[3].text, "Name Already Used");
  EXPECT_EQ(calls[4].kind, ScriptedDialogs::Kind::Input);
  EXPECT_EQ(rig.state.session.SessionFolder, "Rat12");
  EXPECT_EQ(rig.form->LabelDataFolder->text(), "Rat12");

  // A cancelled dialog and an accepted empty one are told apart by the dialog but end alike: no
  // message is needed and the earlier name stays.
  rig.dialogs.CancelInput();
  rig.form->cmdCreateFolder->click();
  rig.dialogs.AnswerInput("");
  rig.form->cmdCreateFolder->click();
  EXPECT_EQ(rig.state.session.SessionFolder, "Rat12") << "cancel and an empty name keep it";
}

// Firings at the given interval until the check ends; how many it took.
int RunTimingCheck(LaunchRig& rig, int intervalMs, bool pressAgain) {
  // The first press shows the timing label and enables the timer, and from then on the loop plays
  // the part of the timer and the clock.
  rig.form->CmdToRetrocam->click();
  // One caller never shows its form, so isVisibleTo is asked: it tells whether the label would be
  // visible once the form is.
  EXPECT_TRUE(rig.form->LabelTimingPC->isVisibleTo(rig.form.get()));
  EXPECT_TRUE(rig.Timer1().Enabled());
  int firings = 0;
  // The check ends by disabling its own timer. The bound of 10000 keeps a check that never ends
  // from hanging the test.
  while (rig.Timer1().Enabled() && firings < 10000) {
    rig.Timer1().Fire();
    ++firings;
    // The second press comes at the third firing, while the check is still running.
    if (pressAgain && firings == 3) rig.form->CmdToRetrocam->click();
    rig.clock.AdvanceMs(intervalMs);
  }
  return firings;
}

// An interval between firings and the verdict it must lead to.
struct TimingCase {
  int intervalMs;
  bool fast;
};

class LaunchTimingTest : public ::testing::TestWithParam<TimingCase> {};

// Runs the check twice from the same clock time, with and without a second press. Equal firing
// counts show that the press did not restart the count.
TEST_P(LaunchTimingTest, OneCheckIntoThePlaybackSetup) {
  LaunchRig rig;
  rig.form->Load();
  rig.Show();
  Form2& f = *rig.form;
  EXPECT_FALSE(f.LabelTimingPC->isVisible());
  EXPECT_FALSE(rig.Timer1().Enabled());
  // The check uses the link tick's own interval. In the test the pace comes from the clock steps,
  // not from this value.
  EXPECT_EQ(rig.Timer1().Interval(), LinkTick::kIntervalMs);
  const int firings = RunTimingCheck(rig, GetParam().intervalMs, true);
  LaunchRig once;
  once.form->Load();
  EXPECT_EQ(RunTimingCheck(once, GetParam().intervalMs, false), firings)
      << "a second press while checking changes nothing";

  EXPECT_TRUE(rig.state.session.RetrocamMode);
  EXPECT_EQ(rig.state.session.FastPcTimer, GetParam().fast);
  EXPECT_EQ(f.windowTitle(), "Retrocam Setup Screen");
  EXPECT_FALSE(f.FrameLaunch->isVisible());
  EXPECT_FALSE(f.CmdToForm3->isVisible());
  EXPECT_TRUE(f.cmdOpenSnap->isVisible());
  EXPECT_TRUE(f.cmdRunRetrocamer[0]->isVisible());
  EXPECT_EQ(f.cmdRunRetrocamer[1]->text(), "Quick View Snapshot");
  EXPECT_TRUE(f.LabelDF[4]->isVisible());
  EXPECT_EQ(f.LabelDF[4]->text(), "FILE NAME:");
  // These belong to the live setup and are locked in playback, while the trace choices, checked
  // through CheckCardioGate, stay open.
  for (QWidget* w : std::initializer_list<QWidget*>{f.FrameSetupName, f.FrameComSelect,
                                                    f.ComboGainList, f.FrameUserSlowDisplays})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(f.CheckCardioGate->isEnabled());

  // Pressing again after the verdict must not enable the timer a second time.
  f.CmdToRetrocam->click();
  EXPECT_FALSE(rig.Timer1().Enabled()) << "the check runs once a run";
}

// The two rates lie on either side of the limit. At 200 ms a second holds 5 firings, which only
// reaches the limit and is not fast; at 150 ms it holds at least 6 and is.
INSTANTIATE_TEST_SUITE_P(Rates, LaunchTimingTest,
                         ::testing::Values(TimingCase{150, true}, TimingCase{200, false}));

TEST(LaunchScreenFlow, LiveStartFromAFreshFolder) {
  LaunchRig rig;
  rig.form->Load();
  rig.Show();
  // Set before the click, because the hook expects ChgAltSet to be true by the time the monitor
  // screen starts.
  rig.state.settings.ChgMode = 1;
  rig.state.settings.ChgMaxV = 823;
  bool endProgram = false;
  rig.flow.OnEnd = [&] { endProgram = true; };
  // Both the data root and the session path end in a slash, so file names can be appended
  // directly.
  const QString session = rig.DataRoot() + Today + '/';
  rig.screen.OnStart = [&] {
    // Everything is in place before the monitor screen starts.
    EXPECT_TRUE(QFileInfo(session).isDir());
    EXPECT_EQ(rig.state.session.SessionPath, session);
    EXPECT_EQ(rig.core.Recorder.SessionPath, session);
    EXPECT_FALSE(rig.form->isVisible());
    EXPECT_TRUE(rig.state.settings.ChgAltSet);
    QFile file(rig.ConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The full length is required first, so that the slice compared below lies inside the file.
    ASSERT_EQ(bytes.size(), 5636);
    SetupRecord captured{};
    CaptureSetup(rig.state.settings, captured);
    // The 1096 bytes from offset 156 must equal a fresh capture of the live settings, which shows
    // that the file was written with the setup in use at the start.
    EXPECT_EQ(bytes.mid(156, 1096),
              QByteArray(reinterpret_cast<const char*>(captured.data()), 1096));
  };
  rig.form->CmdToForm3->click();
  // Also proves that the hook ran; without a start its checks would be skipped unnoticed.
  EXPECT_EQ(rig.screen.Starts, 1);
  EXPECT_EQ(rig.state.session.SessionFolder, Today);
  EXPECT_FALSE(rig.state.session.LaunchScreenIsMain);
  EXPECT_FALSE(rig.form->isVisible());
  // The monitor screen has taken over as the main one, so this close must not reach OnEnd.
  rig.form->close();
  EXPECT_FALSE(endProgram) << "after a live start closing the launch screen ends nothing";
}

// A plain file sits where the data folder should be, so neither Load nor the start can make a
// folder there.
TEST(LaunchScreenFlow, FolderThatCannotBeMadeStopsTheStart) {
  LaunchRig rig;
  QFile blocker(rig.folder.filePath("KOV-Data"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the data folder would be
  blocker.close();
  rig.form->Load();
  rig.Show();
  // Drops whatever Load reported about the blocked folder, so the single message left comes from
  // the start.
  rig.dialogs.Clear();
  rig.form->CmdToForm3->click();
  ASSERT_EQ(rig.Messages().size(), 1);
  EXPECT_TRUE(rig.Messages()[0].startsWith("Could not create data folder "));
  EXPECT_EQ(rig.screen.Starts, 0);
  // The failed start leaves the form open, still the main screen, and sets no session path.
  EXPECT_TRUE(rig.form->isVisible());
  EXPECT_TRUE(rig.state.session.LaunchScreenIsMain);
  EXPECT_TRUE(rig.state.session.SessionPath.isEmpty());
}

// No start has happened, so the launch screen is still the main one and closing it must end the
// program exactly once.
TEST(LaunchScreenFlow, ClosingBeforeAStartEndsTheProgram) {
  LaunchRig rig;
  rig.form->Load();
  rig.Show();
  rig.form->close();
  EXPECT_EQ(rig.flow.Ends, 1);
}

// A snapshot file of the given setup, in its own session folder.
QString WriteSnapshot(LaunchRig& rig, const SetupRecord& setup) {
  using namespace SnapshotFormat;
  // The file has its full size from the beginning and is zero wherever nothing is written below.
  QByteArray bytes(static_cast<qsizetype>(FileBytes), '\0');
  // The number of setup values is stored low byte first.
  const char count[2] = {static_cast<char>(SetupValues & 0xFF),
                         static_cast<char>(SetupValues >> 8)};
  bytes.replace(CountOffset, 2, count, 2);
  // Six single bytes that the load must hand on unchanged as the recorder's TrendStart.
  const char start[6] = {24, 3, 6, 10, 0, 5};
  bytes.replace(TrendStartOffset, 6, start, 6);
  // Each value takes four bytes in sign-magnitude form, so value i starts 4 * i bytes after the
  // table's offset.
  for (int i = 0; i < SetupValues; ++i) {
    const auto b = EncodeSignMagnitude(setup[static_cast<std::size_t>(i)]);
    bytes.replace(SetupValuesOffset + 4 * i, 4, reinterpret_cast<const char*>(b.data()), 4);
  }
  // The folder's name matters: the load shows it as the session folder of the snapshot.
  QDir(rig.DataRoot()).mkdir("240306");
  const QString path = rig.DataRoot() + "240306/Snap1.snp";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  // The file object closes on return, so the contents are complete before the form opens the path.
  return path;
}

// The snapshot playback's setup screen, after the launch screen's load and the timing check,
// with nothing heard or asked yet.
Form2& RetrocamSetupScreen(LaunchRig& rig) {
  // Load, show and timing check must run in this order to reach the playback screen. Sounds and
  // dialogs are cleared last, so a test counts from its own first action.
  rig.form->Load();
  rig.Show();
  RunTimingCheck(rig, 15, false);
  rig.sound.ClearRequests();
  rig.dialogs.Clear();
  return *rig.form;
}

TEST(LaunchScreenFlow, SnapshotLoadedThenBothPlaybackStarts) {
  LaunchRig rig;
  Form2& f = RetrocamSetupScreen(rig);
  // Pressed before a file is loaded, the viewer refuses with one beep and one message and starts
  // nothing.
  f.cmdRunRetrocamer[0]->click();
  EXPECT_EQ(rig.Beeps(), 1) << "no snapshot loaded";
  EXPECT_EQ(rig.Messages(),
            QStringList{"No SnapShot Loaded.  Select and Load SnapShot File first"});
  EXPECT_EQ(rig.screen.Starts, 0);

  // The factory setup is filled in first and then changed in three entries, each of which can be
  // seen after the load: setup number, ventilator strip and program version.
  SetupRecord setup{};
  FillFactorySetup(setup, rig.state.settings);
  setup[0] = 3;
  setup[259] = -1;          // the ventilator strip
  // The version is packed as major * 256 + minor, so 7 * 256 + 3 = 1795.
  setup[227] = 7 * 256 + 3; // recorded by version 7.03
  // Queues the path as the answer to the file dialog that the next click opens.
  rig.dialogs.AnswerFile(WriteSnapshot(rig, setup));
  f.cmdOpenSnap->click();
  ASSERT_TRUE(f.SnapshotLoaded());
  EXPECT_EQ(f.LabelFileName->text(), "Snap1.snp");
  EXPECT_EQ(f.LabelDataFolder->text(), "240306");
  EXPECT_EQ(rig.state.session.SessionFolder, "240306");
  EXPECT_EQ(rig.state.session.SnapshotFileName, "Snap1.snp");
  EXPECT_TRUE(f.CheckVent->isChecked());
  EXPECT_EQ(f.LabelSelectedSetup->text(), "Setup 3");
  EXPECT_EQ(rig.state.settings.ProgramVersion, 7 * 256 + 3) << "a playback takes the recorded one";
  EXPECT_EQ(rig.core.Recorder.TrendStart, (std::array<std::int16_t, 6>{24, 3, 6, 10, 0, 5}));

  // Starts at -1, which neither playback uses, so a start that never ran would show. The index is
  // read inside the start, as the monitor screen would find it.
  int readIndex = -1;
  rig.screen.OnStart = [&] {
    readIndex = rig.core.Ring.SnapshotReadIndex;
    EXPECT_FALSE(f.isVisible());
  };
  f.cmdRunRetrocamer[1]->click();
  EXPECT_EQ(rig.screen.Starts, 1);
  // The quick view begins at index 32567 of the ring, the full viewer at 0.
  EXPECT_EQ(readIndex, 32567);
  EXPECT_EQ(rig.config.SetupImage[259], -1) << "captured at the start";
  // The start has hidden the form, so it is shown again before the second playback.
  f.show();
  f.cmdRunRetrocamer[0]->click();
  EXPECT_EQ(rig.screen.Starts, 2);
  EXPECT_EQ(readIndex, 0);
  // Playback reads an existing recording and sets up no session path, unlike a live start.
  EXPECT_TRUE(rig.state.session.SessionPath.isEmpty());

  // The difference is compared, so earlier calls do not matter. A playback start leaves the launch
  // screen the main one, in contrast to a live start.
  const int before = rig.flow.Ends;
  f.show();
  f.close();
  EXPECT_EQ(rig.flow.Ends, before + 1) << "between playbacks closing still ends the program";
}

// A snapshot whose setup selects more than the screen holds is loaded, but neither start
// takes it until traces are removed, and each refusal says why.
TEST(LaunchScreenFlow, ASnapshotSetupTooTallForTheScreenIsRefusedWithTheReason) {
  LaunchRig rig;
  Form2& f = RetrocamSetupScreen(rig);
  SetupRecord setup{};
  FillFactorySetup(setup, rig.state.settings);
  // These entries use -1 for a selected window, and together with the full ECG and the NIBP line
  // they exceed the screen.
  for (int entry : {13, 17, 38, 43, 259}) // ECG, BP1, pleth, resp and ventilator windows
    setup[static_cast<std::size_t>(entry)] = -1;
  setup[15] = 0;  // the full ECG window
  setup[267] = 2; // NIBP of channel 2
  rig.dialogs.AnswerFile(WriteSnapshot(rig, setup));
  f.cmdOpenSnap->click();
  ASSERT_TRUE(f.SnapshotLoaded());
  // The setup must really be too tall, above the 714 pixels the form gives as its maximum, or the
  // refusals below would prove nothing.
  ASSERT_GT(f.PixelsUsed, 714);
  EXPECT_TRUE(f.LabelTooManyPixels->isVisible());
  // Anything heard or shown while loading is dropped, so the two beeps and two messages belong to
  // the two presses.
  rig.sound.ClearRequests();
  rig.dialogs.Clear();

  f.cmdRunRetrocamer[0]->click();
  f.cmdRunRetrocamer[1]->click();
  EXPECT_EQ(rig.screen.Starts, 0);
  EXPECT_EQ(rig.Beeps(), 2);
  const QString why =
      "Too many vertical pixels used.  Select fewer traces or shorter ECG or Capnograph options";
  EXPECT_EQ(rig.Messages(), (QStringList{why, why}));

  // Each click takes out a selected trace: ventilator, pleth and BP1. The rest must then fit into
  // 714 pixels.
  QTest::mouseClick(f.CheckVent, Qt::LeftButton);
  QTest::mouseClick(f.CheckPOX, Qt::LeftButton);
  QTest::mouseClick(f.CheckIBP1, Qt::LeftButton);
  ASSERT_LE(f.PixelsUsed, 714);
  f.cmdRunRetrocamer[0]->click();
  EXPECT_EQ(rig.screen.Starts, 1);
  // Still the two messages from before: the accepted start adds none.
  EXPECT_EQ(rig.Messages().size(), 2);
}

} // namespace

namespace {

// Every control is found by its name, with the system's caption.
TEST(LaunchScreenControls, NamesAndCaptions) {
  // The form is not loaded here, so these are the names and captions it has from its construction,
  // before any screen change rewrites them.
  LaunchRig rig;
  // Captions are compared to the last character. The runs of blanks belong to the text and set the
  // pixel counts apart from the wording.
  const std::pair<QString, const char*> captions[] = {
      {Form2Names::CmdToRetrocam, "Click Here To Start Retrocam (tm)"},
      {Form2Names::cmdShowSetups, "Click Here To Show Full Setup Screen"},
      {Form2Names::LabelTimingPC, "Checking your PC Timing.  This just takes a second."},
      {Form2Names::CmdToForm3, "Click Here To Start Monitor with Selected Setup Above"},
      {Form2Names::cmdOpenSnap, "Select and Load SnapShot File"},
      {IndexedName(Form2Names::cmdRunRetrocamer, 0), "Run SnapShot Viewer "},
      {IndexedName(Form2Names::cmdRunRetrocamer, 1), "Quick View Snapshot"},
      {IndexedName(Form2Names::cmdUseSetup, 0), "Show Previous Setup"},
      {IndexedName(Form2Names::cmdUseSetup, 3), "Show Saved Setup 3"},
      {IndexedName(Form2Names::cmdSaveSetup, 1), "Save as Setup 1"},
      {IndexedName(Form2Names::OptionPwrUpSetup, 0), "Previous"},
      {IndexedName(Form2Names::OptionPwrUpSetup, 4), "Setup 4"},
      {IndexedName(Form2Names::OptionPwrUpSetup, 5), "Factory Defaults"},
      {IndexedName(Form2Names::OptionCOM, 0), "COM 1"},
      {Form2Names::CheckCardioGate, "Need if any cardiac sweep rate selected    38"},
      {IndexedName(Form2Names::ECGoption, 0),
       "None                                                             0"},
      {IndexedName(Form2Names::ECGoption, 1),
       "Full Height with Cascade                           429"},
      {IndexedName(Form2Names::ECGoption, 2),
       "Full Height, Single Trace                           222"},
      {IndexedName(Form2Names::ECGoption, 3),
       "Half height with Cascade                          228"},
      {IndexedName(Form2Names::ECGoption, 4),
       "Half Height, Single Trace                          120"},
      {Form2Names::CheckUserBP3, "User Spare (BP3) in separate window       116"},
      {Form2Names::CheckPOX, "Pulse/PulseOx Plethysmogram Trace         91"},
      {Form2Names::CheckRespGate, "Need if any resp. sweep rate selected        38"},
      {Form2Names::CheckResp, "Respiration (e.g., P sensor) trace window  116"},
      {Form2Names::CheckUserResp, "User Spare Resp Sample Rate Trace        116"},
      {Form2Names::CheckVent, "Ventilator Data                                            24"},
      {Form2Names::CheckTall, "All Temperatures                                          80"},
      {IndexedName(Form2Names::OptionNIBPch, 0), "BP1"},
      {IndexedName(Form2Names::OptionNIBPch, 2), "BP3      40"},
      {Form2Names::CheckCapno, "Capnograph"},
      {Form2Names::CheckShortCapno, "Short             129"},
      {Form2Names::LabelIBPsize, "194"},
      {IndexedName(ChannelNames::OptionIBP3FrontEndGain, 0), "x 10"},
      {IndexedName(ChannelNames::OptionUserFrontEndGain, 1), "x 100"},
      {IndexedName(ChannelNames::OptionUserSource, 0), "Analog Input"},
      {ChannelNames::CheckUserHPfilt, "Hiigh Pass Filter"},
      {ChannelNames::CheckUserLED, "Output to Resp LED"},
      {ChannelNames::CheckUserX2, "Use Final x(-2) Gain Stage"},
      {IndexedName(Form2Names::OptionSlowURespDisp, 0), "Rate/Prd"},
      {IndexedName(Form2Names::OptionSlowURespDisp, 1), "Value"},
      {IndexedName(Form2Names::OptionSlowURespDisp, 2), "Rate/EtCO2"},
      {Form2Names::LabelIBPcal,
       "Calibration Factor is 1.000 for standard 5.00 uV/V/mmHg IBP transducers."},
      {IndexedName(Form2Names::LabelDF, 4), "FILE NAME:"},
      {Form2Names::LabelMaxPixelsDigits, "714"},
  };
  for (const auto& [name, caption] : captions) {
    QWidget* w = rig.form->findChild<QWidget*>(name);
    // Stops the test at a name that is not found, since the pointer is used in the next lines.
    ASSERT_NE(w, nullptr) << name.toStdString();
    // Reading the Qt property "text" works for labels, buttons and check boxes alike, with no cast
    // to each type.
    const QVariant text = w->property("text");
    EXPECT_EQ(text.toString(), QLatin1String(caption)) << name.toStdString();
  }
  // Group boxes carry a title in place of a text property, so they need a table and a lookup of
  // their own.
  const std::pair<QString, const char*> frames[] = {
      {Form2Names::FrameSetupName, "Selected Startup Setup"},
      {Form2Names::FrameDefaultSetup, "Power Up Initial Setup"},
      {Form2Names::FrameComSelect, "Serial COM Selection"},
      {Form2Names::FrameUserSlowDisplays, "Slow Data Displayed"},
      {Form2Names::FrameUserBP3Setup, "User Spare (BP3) Setup"},
      {Form2Names::FrameUserRespSetup, "User Spare Resp Setup"},
      {Form2Names::FrameIBPcal, "Manual IBP Gain Calibration Factor"},
  };
  for (const auto& [name, title] : frames) {
    auto* g = rig.form->findChild<QGroupBox*>(name);
    ASSERT_NE(g, nullptr) << name.toStdString();
    EXPECT_EQ(g->title(), QLatin1String(title)) << name.toStdString();
  }
  // Each list is flattened to "text:code" pairs, so one comparison covers the order, the wording
  // and the stored code.
  QStringList bp3Gains, respGains;
  for (int i = 0; i < rig.form->ComboIBP3G2->count(); ++i)
    bp3Gains << rig.form->ComboIBP3G2->itemText(i) + ':' +
                    rig.form->ComboIBP3G2->itemData(i).toString();
  for (int i = 0; i < rig.form->ComboGainList->count(); ++i)
    respGains << rig.form->ComboGainList->itemText(i) + ':' +
                     rig.form->ComboGainList->itemData(i).toString();
  // The codes do not follow the order of the gains: x5.86 has code 20 between 6 and 7, so a row
  // number can never serve as the code.
  EXPECT_EQ(bp3Gains.join(' '),
            "x1:12 x2.01:4 x3.01:5 x5.01:6 x5.86:20 x8.01:7 x12.0:3 x20.2:2 x30.1:1 x49.8:0");
  // AutoGain comes first with code 8, and the fixed gains follow with codes 0 to 7.
  EXPECT_EQ(respGains.join(' '), "AutoGain:8 x8:0 x11.5:1 x16.4:2 x23.5:3 x33.7:4 x48.2:5 "
                                 "x69.1:6 x98.9:7");
  // These are checked for presence alone; their captions are not compared here.
  for (const QString& name : std::initializer_list<QString>{
           IndexedName(ChannelNames::txtEntry, 0), IndexedName(ChannelNames::txtEntry, 4),
           IndexedName(ChannelNames::numEntry, 0), IndexedName(ChannelNames::numEntry, 8),
           ChannelNames::ComboIBP3G2, ChannelNames::ComboGainList, Form2Names::LabelDFpath,
           Form2Names::LabelDataFolder, Form2Names::LabelFileName, Form2Names::LabelSelectedSetup,
           Form2Names::LabelPixelsUsedDigits, Form2Names::LabelPixelsLeftDigits,
           Form2Names::LabelTooManyPixels, Form2Names::FrameLaunch, ChannelNames::FrameUserSource,
           Form2Names::LabelSetupPrompts, IndexedName(Form2Names::LabelDF, 3),
           Form2Names::cmdCreateFolder})
    EXPECT_NE(rig.form->findChild<QWidget*>(name), nullptr) << name.toStdString();
}

} // namespace
