#include "waterbed/FormVRD.h"
#include "waterbed/FormVRDNames.h"
#include "waterbed/FormVRDgraph.h"

#include "platform/RandomAccessFile.h"
#include "platform/Sound.h"
#include "platform/widgets/Place.h"
#include "standins/bed/BedStandin.h"
#include "state/MonitorState.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/platform/TextFit.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace N = FormVRDNames;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Registered in the heater slot, this records what the panel asks of the dialog. The calls to
// InitHeatForm are counted rather than flagged, so a test can tell one start from two.
class FakeHeater : public HeaterDialog {
public:
  bool Visible() const override { return shown; }
  void Show() override { shown = true; }
  void BringToFront() override {}
  void InitHeatForm() override { ++inits; }
  bool shown = false;
  int inits = 0;
};

// Writes the records as consecutive little-endian 32-bit values, so record n lies at byte 4 * n
// and ten records give 40 bytes. ASSERT_TRUE needs a function returning void, and on failure it
// leaves only this helper, not the caller.
void WriteConfig(const QString& folder, const std::vector<std::int32_t>& records) {
  // Sized in full beforehand, because the loop writes through the raw data pointer and nothing
  // there makes the array grow.
  QByteArray b(static_cast<int>(records.size() * 4), '\0');
  for (size_t i = 0; i < records.size(); ++i)
    PutInt32LE(b.data() + 4 * i, records[i]);
  QFile f(folder + "/PC-VRD.cfg");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

// The panel over the stand-in as COM2, manual timers, a scratch program and session folder.
class PanelRig : public ::testing::Test {
protected:
  // The module is started first, since its device path is what BELLCOURT_COM2 must hold. The
  // settings go to disk here too, before a panel exists to read them; the second record, 2, is the
  // port number that leads back to that variable.
  PanelRig() {
    std::string error;
    EXPECT_TRUE(bed.Start(&error)) << error;
    qputenv("BELLCOURT_COM2", bed.DevicePath().c_str());
    // Ends in a slash because file names are put straight after it; the program folder is passed
    // to the panel without one.
    state.session.SessionPath = session.path() + "/";
    state.session.ErrBeepFile = folder.path() + "/KOVerrBeep.wav";
    // Temperatures count 180 to the degree, so 8100, 8280 and 9000 are the limits 45.00, 46.00 and
    // 50.00 that the controlled-row test meets. The last two are the bed and animal servo
    // intervals in milliseconds.
    WriteConfig(folder.path(), {1, 2, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000});
  }
  // The environment belongs to the whole process, so the variable is taken away again before the
  // next test sets its own.
  ~PanelRig() override { qunsetenv("BELLCOURT_COM2"); }

  // Built at the first call and then kept, so a test can still rewrite PC-VRD.cfg or register a
  // dialog before the panel exists. Later calls return the same object, even after a shut-down.
  FormVRD& Panel() {
    if (!panel) {
      // The 2052 given here comes back as a word of the trend file's header, where a test looks
      // for it.
      FormVRDPlatform p{state, timers, sound, clock, windows, dialogs, folder.path(), 2052, {}, {}};
      panel = std::make_unique<FormVRD>(p);
    }
    return *panel;
  }
  // The name must be that of an existing timer, as the result is dereferenced at once. Nothing
  // elapses by itself: a panel timer acts when a test calls Fire.
  ManualTimer& Timer(const QString& name) { return *timers.Find(name); }
  template <class W = QWidget> W* Get(const QString& name) {
    return Panel().Controls().Get<W>(name);
  }
  // Tries label, then entry box, then button, which also covers option buttons and check boxes.
  // The name must belong to one of these, since the last cast is used without a test.
  QString Text(const QString& name) {
    QWidget* w = Panel().Controls().Control(name);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return qobject_cast<QAbstractButton*>(w)->text();
  }
  void Click(const QString& name) { QTest::mouseClick(Get(name), Qt::LeftButton); }
  // What the module receives in a while, the panel polling as the receive loop does.
  void Pump(std::chrono::milliseconds span) {
    // Real time, not the rig's ManualClock, which would never reach the end by waiting: the
    // module's bytes need actual time to travel.
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      // Polls until nothing more is reported, so a burst is taken in at one go before the short
      // sleep.
      while (Panel().BedPortPoll()) {
      }
      std::this_thread::sleep_for(2ms);
    }
  }
  // The link brought up: states 0, 1, 2 (All Off), bytes, then "Communications OK".
  void Start() {
    // Initialising comes first, as it opens the port and readies the state timer. The 80 ms
    // between the third and fourth firing leave time for the module's answer; the fourth then
    // finds bytes and reports the link as good.
    Panel().FormVRDinit();
    for (int i = 0; i < 3; ++i)
      Timer(N::kTimerState).Fire();
    Pump(80ms);
    Timer(N::kTimerState).Fire();
  }
  // One transmit tick and the frame it put on the line, as the module logged it.
  Bytes Tick() {
    // The log's length before the firing is the mark: a longer log means a frame arrived. Up to
    // 200 waits of 2 ms are allowed, so a tick that sends nothing costs about 400 ms and returns
    // an empty result.
    const size_t before = bed.Received().size();
    Timer(N::kTimerXmit).Fire();
    for (int i = 0; i < 200 && bed.Received().size() == before; ++i)
      std::this_thread::sleep_for(2ms);
    // One copy of the log, so the length test and the last frame are taken from the same moment.
    const auto got = bed.Received();
    if (got.size() == before) return {};
    return Bytes(got.back().Bytes.begin(), got.back().Bytes.end());
  }
  // Fires until a tick stays empty, so that the next Tick shows the effect of the next action and
  // not a frame left waiting. It is no use while something keeps queuing frames.
  void Drain() {
    while (!Tick().empty()) {
    }
  }

  // The order of these members matters. Sound is built from the clock, so the clock stands before
  // it, and the panel is last so that it is destroyed first, while the module, timers and dialogs
  // it was given still exist.
  standin::BedStandin bed;
  QTemporaryDir folder, session;
  MonitorState state;
  ManualTimerFactory timers;
  ManualClock clock{QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9))};
  Sound sound{clock, MakeSilentSoundOutput()};
  DialogSlots windows;
  ScriptedDialogs dialogs;
  std::unique_ptr<FormVRD> panel;
};

TEST_F(PanelRig, TheStartSendsTheModeWordThenTheTargetAndTheButtonsTheirFrames) {
  Start();
  EXPECT_TRUE(Panel().WaterBedActive());
  EXPECT_TRUE(Panel().isVisible());
  EXPECT_EQ(Panel().windowTitle(), "Water Bed Heating System ");
  EXPECT_EQ(Text(N::kLabelMSG), "Communications OK");
  EXPECT_EQ(Text(IndexedName(N::kBoxServo, 0)), "T water");
  // A frame is an address byte with the top bit set, two seven-bit bytes and a check byte, the low
  // seven bits of the sum of the other three. Here 0x80 + 0x00 + 0x04 = 0x84, which leaves 0x04.
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x00, 0x04, 0x04}));
  // The same check with a carry: 0x81 + 0x77 + 0x4A = 0x142, and its low seven bits are 0x42.
  EXPECT_EQ(Tick(), (Bytes{0x81, 0x77, 0x4A, 0x42}));
  EXPECT_TRUE(Tick().empty());
  // The module's replies reach the echoes and the outlet average (the room's 22 C).
  Pump(1200ms);
  EXPECT_EQ(Text(IndexedName(N::kLabelCmdEcho, 2)), "452");
  EXPECT_EQ(Text(IndexedName(N::kLabelTemp, 6)), "22.00");
  // The average is worked out on its own timer, so the label follows this firing and not the
  // arrival of the reading.
  Timer(QStringLiteral("TimerTavg")).Fire();
  EXPECT_EQ(Text(IndexedName(N::kLabelTemp, 4)), "22.00");
  Click(IndexedName(N::kCmdVRD, 5));
  EXPECT_EQ(Text(IndexedName(N::kCmdVRD, 5)), "STOP Heater");
  // Starting the heater changes the lowest bit of the mode word, and the check byte rises with it
  // from 0x04 to 0x05.
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x01, 0x04, 0x05}));
  // The fluid output is controlled: the wanted 37.00 goes out as the water target.
  auto* box = Get<QLineEdit>(IndexedName(N::kBoxVRDset, 0));
  // Selecting everything first makes the typed keys replace the old entry instead of adding to it.
  box->selectAll();
  QTest::keyClicks(box, "37.00");
  EXPECT_TRUE(Get(IndexedName(N::kCmdVRD, 0))->isVisibleTo(&Panel()));
  Click(IndexedName(N::kCmdVRD, 0));
  EXPECT_EQ(Tick(), (Bytes{0x81, 0x26, 0x5B, 0x02}));
  EXPECT_EQ(Text(IndexedName(N::kBoxVRDset, 1)), "37.00");
  // Below 25 C the box is corrected and nothing goes out.
  box->selectAll();
  QTest::keyClicks(box, "24.99");
  Click(IndexedName(N::kCmdVRD, 0));
  EXPECT_EQ(Text(IndexedName(N::kBoxVRDset, 0)), "25.00");
  EXPECT_TRUE(Tick().empty());
  // Above the fluid limit: the limit is shown, nothing goes out.
  box->selectAll();
  QTest::keyClicks(box, "50.01");
  Click(IndexedName(N::kCmdVRD, 0));
  EXPECT_EQ(Text(IndexedName(N::kBoxVRDset, 0)), "50.00");
  EXPECT_TRUE(Tick().empty());
  Click(IndexedName(N::kCmdVRD, 22));
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x2D, 0x57, 0x04}));
  // The module counts the order in its own time, after the frame is logged, so the count is waited
  // for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bed.SaveOrders() == 1; }, 1000));
}

TEST_F(PanelRig, SilenceLosesTheLinkAndItsReturnPutsTheHeaterAllOff) {
  Start();
  Drain();
  Click(IndexedName(N::kCmdVRD, 5));
  Drain();
  // The silence outlasts the loss on purpose: 60 + 250 ms pass before the loss is reported, and
  // the later 500 ms carry the test beyond the 700 given here.
  bed.InjectFault(standin::BedFault::Silence, 700);
  Pump(60ms); // what was on its way
  // This firing uses up the bytes that came in before the silence. The next one then has an empty
  // span to judge and reports the loss; without it those late bytes would still count as a living
  // link.
  Timer(N::kTimerState).Fire();
  Pump(250ms);
  Timer(N::kTimerState).Fire();
  EXPECT_EQ(Text(N::kLabelMSG), "Communications Lost");
  Timer(N::kTimerState).Fire(); // 0 -> 1
  Timer(N::kTimerState).Fire(); // 1 -> 2: All Off
  Timer(N::kTimerState).Fire();
  // The caption falls back with the mode, although the heater was running when the link went. The
  // frame below confirms it: the word is All Off again, not the running one.
  EXPECT_EQ(Text(IndexedName(N::kCmdVRD, 5)), "Start Heater");
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x00, 0x04, 0x04}));
  Pump(500ms);
  Timer(N::kTimerState).Fire();
  EXPECT_EQ(Text(N::kLabelMSG), "Communications OK");
}

TEST_F(PanelRig, ReturnToHotAirStopsTheModuleOnceAndOpensTheHeaterDialog) {
  FakeHeater heater;
  // Registered before the button is pressed, because the panel looks to this slot for the dialog
  // to open.
  windows.Heater.Register(heater);
  Start();
  Drain();
  Click(IndexedName(N::kCmdVRD, 28));
  // Waiting for the answer also ensures the stop frame is in the log before its last entry is
  // read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bed.StopAnswers() == 1; }, 1000));
  // Stopping sends a mode word of zero, which differs from All Off, where the third byte is 0x04.
  EXPECT_EQ(bed.Received().back().Bytes, (standin::BedFrameBytes{0x80, 0, 0, 0}));
  EXPECT_EQ(heater.inits, 1);
  EXPECT_TRUE(heater.shown);
  EXPECT_FALSE(Panel().WaterBedActive());
  EXPECT_FALSE(Panel().isVisible());
  const size_t frames = bed.Received().size();
  Panel().ShutDownVRD(); // a second shut-down sends nothing
  // That nothing is sent can only be seen after giving a frame time to arrive, hence the pause
  // before the counts are compared.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(bed.Received().size(), frames);
  // The settings were saved whole, the port number among them.
  QFile cfg(folder.path() + "/PC-VRD.cfg");
  ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
  const QByteArray b = cfg.readAll();
  ASSERT_EQ(b.size(), 40);
  // Byte 4 starts the second record, the port number, still 2 as the rig wrote it.
  EXPECT_EQ(GetInt32LE(b.constData() + 4), 2);
  // Again from the heater dialog: a new start, the link brought up again.
  Start();
  EXPECT_TRUE(Panel().WaterBedActive());
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x00, 0x04, 0x04}));
}

TEST_F(PanelRig, AnEmptyHeaterSlotBeepsAndTheShutDownGoesOn) {
  Start();
  Click(IndexedName(N::kCmdVRD, 28));
  // Checked with ASSERT because the next line reads the last request, which an empty list does not
  // have.
  ASSERT_FALSE(sound.Requests().empty());
  EXPECT_EQ(sound.Requests().back().file, state.session.ErrBeepFile);
  EXPECT_FALSE(Panel().WaterBedActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return bed.StopAnswers() == 1; }, 1000));
}

TEST_F(PanelRig, APortThatDoesNotOpenForcesTheSettingsFrameOpen) {
  // Replaces the rig's file before the first call to Panel, so the panel starts with port 7. The
  // variable below points that port at a path that cannot be opened, and it is needed only while
  // the port is being tried.
  WriteConfig(folder.path(), {1, 7, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000});
  qputenv("BELLCOURT_COM7", "/nonexistent/bed");
  Panel().FormVRDinit();
  qunsetenv("BELLCOURT_COM7");
  EXPECT_EQ(Text(N::kLabelMSG), "Starting VRD Trend");
  EXPECT_TRUE(Get(N::kFrameSettings)->isVisible());
  // Heights are given in layout units, 15 to the pixel: 6600 makes 440 pixels with the settings
  // frame open.
  EXPECT_EQ(Panel().height(), 6600 / 15);
  // With no open port there is no link to bring up, so the state timer stays off.
  EXPECT_FALSE(Timer(N::kTimerState).Enabled());
  Click(N::kCmdSysSetClose);
  EXPECT_EQ(Text(N::kLabelMSG), "Communication Setup Failed, Set Com");
  EXPECT_TRUE(Get(N::kFrameSettings)->isVisible());
  // So is the top strip's "Hide Sys. Setup", with a message box and the error beep.
  const size_t beeps = sound.Requests().size();
  Click(IndexedName(N::kCmdVRD, 24));
  ASSERT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
  EXPECT_EQ(dialogs.Calls().back().text, "Communication Setup Failed, Set Com");
  EXPECT_EQ(sound.Requests().size(), beeps + 1);
  EXPECT_TRUE(Get(N::kFrameSettings)->isVisible());
  // COM2 is the stand-in: the port opens, the frame may close.
  auto* com = Get<QLineEdit>(IndexedName(N::kBoxSysSet, 0));
  com->selectAll();
  QTest::keyClicks(com, "2");
  // Accepting the new number tries the port at once, without a new start. BELLCOURT_COM2 is still
  // set by the rig, so this time it opens.
  Click(N::kCmdSysSetUpdate);
  EXPECT_EQ(Text(N::kLabelMSG), "Com B, No Errors during Port Initialization");
  Click(N::kCmdSysSetClose);
  EXPECT_FALSE(Get(N::kFrameSettings)->isVisible());
  // Rounded to the nearest pixel: 2235 / 15 is 149 with nothing left over, so the added term is 0
  // here.
  EXPECT_EQ(Panel().height(), 2235 / 15 + (2235 % 15 >= 8 ? 1 : 0));
  // Close (Hide) with the port open: the system runs on.
  Click(IndexedName(N::kCmdVRD, 27));
  EXPECT_FALSE(Panel().isVisible());
  EXPECT_TRUE(Panel().WaterBedActive());
}

TEST_F(PanelRig, TheTrendFileHeaderAndOpeningRecords) {
  state.session.RetrocamMode = true; // playback: the running version all the same
  Start();
  QFile f(session.path() + "/TrendVRD.trd");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  // Four records of 32 bytes are on disk as soon as the start is done. The ten letters and the
  // eleven 16-bit words after them fill the first exactly: 10 + 2 * 11 = 32.
  ASSERT_EQ(b.size(), 4 * 32);
  EXPECT_EQ(b.left(10), QByteArray("OZRA VRD T"));
  // The manual clock's date and time, with 2009 stored as 9, then the number the panel was built
  // with, then zeros.
  const std::int16_t words[] = {9, 3, 5, 14, 7, 9, 2052, 0, 0, 0, 0};
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(GetInt16LE(b.constData() + 10 + 2 * i), words[i]) << i;
  // The third record starts at byte 64 and the fourth at 96, and word 1 lies two bytes into each.
  // The 452 below is the same minimum flow that the module echoes after a start.
  EXPECT_EQ(GetInt16LE(b.constData() + 64 + 2), 0x2000); // record 3 word 1
  EXPECT_EQ(GetInt16LE(b.constData() + 64), 452);        // min flow
  EXPECT_EQ(GetInt16LE(b.constData() + 64 + 6), 1596);   // command 7
  EXPECT_EQ(GetInt16LE(b.constData() + 96 + 2), 0x4000); // record 4 word 1
  // The second's record follows; a second start keeps the first run under its own name.
  Timer(QStringLiteral("TimerOneSec")).Fire();
  // Reopened so that the reading starts afresh, with the new record included. That one begins at 4
  // * 32 = 128.
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_GE(f.size(), 5 * 32);
  EXPECT_EQ(GetInt16LE(f.readAll().constData() + 128), 1);
  f.close();
  Panel().ShutDownVRD();
  EXPECT_EQ(Text(N::kLabelMSG), "Saving VRD Trend ");
  Start();
  EXPECT_TRUE(QFile::exists(session.path() + "/TrendVRD1.trd"));
}

TEST_F(PanelRig, HiddenGesturesOpenTheServiceLayouts) {
  Start();
  Click(IndexedName(N::kCmdVRD, 26));
  EXPECT_TRUE(Get(N::kFrameTest)->isVisible());
  EXPECT_EQ(Panel().height(), 7905 / 15);
  QWidget* frame = Get(N::kFrameTest);
  // The gestures act on the release of the mouse and go by where in the frame it happens: near the
  // right edge, 13900 / 15 = 926 pixels, or near the left edge at 6.
  QTest::mouseRelease(frame, Qt::RightButton, {}, QPoint(6, 300)); // layout 0: nothing
  EXPECT_EQ(Panel().ServiceLayout, 0);
  QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(13900 / 15, 300));
  EXPECT_EQ(Panel().ServiceLayout, 1);
  EXPECT_EQ(Panel().height(), 8340 / 15);
  QTest::mouseRelease(frame, Qt::RightButton, {}, QPoint(6, 300)); // not armed
  EXPECT_EQ(Panel().ServiceLayout, 1);
  // A double click on the message label arms the right-button gesture. Layout 1 must be open
  // already, and a button pressed in between takes the arming away, as the next lines show.
  QTest::mouseDClick(Get(N::kLabelMSG), Qt::LeftButton);
  Click(IndexedName(N::kCmdVRD, 29)); // a button press cancels the arming
  QTest::mouseRelease(frame, Qt::RightButton, {}, QPoint(6, 300));
  EXPECT_EQ(Panel().ServiceLayout, 1);
  QTest::mouseDClick(Get(N::kLabelMSG), Qt::LeftButton);
  QTest::mouseRelease(frame, Qt::RightButton, {}, QPoint(6, 300));
  EXPECT_EQ(Panel().ServiceLayout, 2);
  EXPECT_EQ(Panel().height(), 11070 / 15);
  EXPECT_TRUE(Get(IndexedName(N::kCmdVRD, 1))->isVisible());
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Get(IndexedName(N::kShapeVRDmode, i))->isVisible()) << "layout 2 shows all four";
  Drain();
  Click(IndexedName(N::kCmdVRD, 3)); // Manual Flow from All Off: 3
  // The modes build on each other: All Off gives a second byte of 0, Manual Flow 3, and Manual PWM
  // on top of it 7. The frames are drained first so that each Tick answers to its own button.
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x03, 0x04, 0x07}));
  EXPECT_FALSE(Get(IndexedName(N::kShapeVRDmode, 0))->isVisible());
  EXPECT_TRUE(Get(IndexedName(N::kShapeVRDmode, 2))->isVisible());
  EXPECT_TRUE(Get(IndexedName(N::kShapeVRDmode, 3))->isVisible()) << "frame 3 unchanged";
  Click(IndexedName(N::kCmdVRD, 4)); // then Manual PWM: 7
  EXPECT_EQ(Tick(), (Bytes{0x80, 0x07, 0x04, 0x0B}));
  // The Monitor "Send" limits to 1024.
  auto* addr = Get<QLineEdit>(N::kBoxMonAddr);
  addr->selectAll();
  QTest::keyClicks(addr, "5000");
  Click(N::kCmdSendAddr);
  // The word goes out low seven bits first: 1024 is 8 * 128 + 0, so 0x00 then 0x08. The typed 5000
  // was cut to that limit.
  EXPECT_EQ(Tick(), (Bytes{0x86, 0x00, 0x08, 0x0E}));
}

TEST_F(PanelRig, ShowGraphCopiesTheServoSettingsAndTheSecondsDrawItsColumns) {
  Start();
  Click(IndexedName(N::kCmdVRD, 29));
  FormVRDgraph* graph = Panel().GraphWindow();
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->isVisible());
  EXPECT_TRUE(Panel().GraphLinked);
  auto label = [&](const char* name, int i) {
    return graph->Controls().Get<QLabel>(IndexedName(name, i))->text();
  };
  EXPECT_EQ(label("labelG", 3), "Kp %");
  EXPECT_EQ(label("labelData", 0), "T water");
  EXPECT_EQ(label("labelData", 2), "40.000");
  // An accepted servo setting follows at once.
  Click(IndexedName(N::kCmdVRD, 24));
  auto* kp = Get<QLineEdit>(IndexedName(N::kBoxServo, 3));
  kp->selectAll();
  QTest::keyClicks(kp, "150");
  Click(N::kCmdSysSetUpdate);
  EXPECT_EQ(label("labelData", 3), "150");
  // Running, each second of the trend draws one column.
  graph->CmdFreezeClick();
  Timer(QStringLiteral("TimerOneSec")).Fire();
  Timer(QStringLiteral("TimerOneSec")).Fire();
  EXPECT_EQ(graph->Plot.GraphColumn, 2);
  // Closing the window must also drop the link flag, which tells the panel whether the graph is to
  // be fed.
  graph->close();
  EXPECT_FALSE(Panel().GraphLinked);
}

TEST_F(PanelRig, TemperatureReportsLiveAndInPlaybackAndCloseWithThePortClosed) {
  Start();
  // 6570 / 180 = 36.5, shown to one decimal in this row.
  Panel().VRDtempUpdate(0, 6570); // T1, the animal row
  EXPECT_EQ(Text(IndexedName(N::kLabelTemp, 0)), "36.5");
  EXPECT_EQ(Text(IndexedName(N::kLabelTempSelect, 0)), "T1  Thermistor (ECG)");
  QTest::mousePress(Get(IndexedName(N::kLabelTempSelect, 1)), Qt::RightButton);
  EXPECT_EQ(Text(IndexedName(N::kLabelTempSelect, 1)), "T2  Reserved");
  Panel().ShutDownVRD();
  // Playback: replayed temperatures are not this animal's, and the panel polls its own port.
  state.session.RetrocamMode = true;
  Panel().FormVRDinit();
  // If it were taken over, 7000 would show as 38.9. The row keeps its 0.0 in playback.
  Panel().VRDtempUpdate(0, 7000);
  EXPECT_EQ(Text(IndexedName(N::kLabelTemp, 0)), "0.0");
  for (int i = 0; i < 3; ++i)
    Timer(N::kTimerState).Fire();
  // Pump is not used here, because in playback the panel's own poll timer has to fetch the bytes.
  // Twenty firings 5 ms apart give the module about 100 ms to answer before the state is judged.
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(5ms);
    Timer(QStringLiteral("TimerBedPoll")).Fire();
  }
  Timer(N::kTimerState).Fire();
  EXPECT_EQ(Text(N::kLabelMSG), "Communications OK");
  // Close (Hide) with the port closed ends the system and saves the settings.
  auto* com = Get<QLineEdit>(IndexedName(N::kBoxSysSet, 0));
  Click(IndexedName(N::kCmdVRD, 24));
  com->selectAll();
  QTest::keyClicks(com, "9");
  qputenv("BELLCOURT_COM9", "/nonexistent/bed");
  Click(N::kCmdSysSetUpdate);
  qunsetenv("BELLCOURT_COM9");
  EXPECT_EQ(Text(N::kLabelMSG), "Com B, Port Not Available (Error 1), Set Com");
  // Removed so that the file found afterwards can only have been written by the close.
  QFile::remove(folder.path() + "/PC-VRD.cfg");
  const auto stops = bed.StopAnswers(); // the first run's shut-down
  Click(IndexedName(N::kCmdVRD, 27));
  EXPECT_FALSE(Panel().WaterBedActive());
  EXPECT_FALSE(Panel().isVisible());
  QFile cfg(folder.path() + "/PC-VRD.cfg");
  ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
  const QByteArray b = cfg.readAll();
  ASSERT_EQ(b.size(), 40);
  // The port number is saved as entered, though port 9 did not open.
  EXPECT_EQ(GetInt32LE(b.constData() + 4), 9);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(bed.StopAnswers(), stops) << "no port: no stop frame";
}

} // namespace

namespace {
// Every static caption of a window, to find one by its text.
bool HasCaption(const QWidget& window, const QString& text) {
  // The search goes through all levels and takes in hidden widgets, so a caption counts even when
  // its view is closed. The text must match exactly; group titles need a pass of their own, as
  // they are not labels.
  for (const QLabel* l : window.findChildren<QLabel*>())
    if (l->text() == text) return true;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (b->text() == text) return true;
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (g->title() == text) return true;
  return false;
}
} // namespace

TEST_F(PanelRig, EveryCaptionIsShownWholeInEveryView) {
  Start();
  FormVRD& panel = Panel();
  const struct {
    QString name;
    const char* text;
  } named[] = {
      {IndexedName(N::kOptionControlled, 0), "Animal Temperature"},
      {IndexedName(N::kOptionControlled, 1), "Water Bed Temp."},
      {IndexedName(N::kOptionControlled, 2), "Heater Module Fluid Output Temperature"},
      {IndexedName(N::kLabelTempSelect, 0), "T1  Thermistor (ECG)"},
      {IndexedName(N::kLabelTempSelect, 1), "FO Temp 1"},
      {IndexedName(N::kCmdVRD, 0), "Update"},
      {IndexedName(N::kCmdVRD, 1), "All Off"},
      {IndexedName(N::kCmdVRD, 2), "Normal On"},
      {IndexedName(N::kCmdVRD, 3), "Manual Flow"},
      {IndexedName(N::kCmdVRD, 4), "Manual PWM"},
      {IndexedName(N::kCmdVRD, 5), "Start Heater"},
      {IndexedName(N::kCmdVRD, 6), "Send Target T1"},
      {IndexedName(N::kCmdVRD, 18), "Send PWM  A"},
      {IndexedName(N::kCmdVRD, 21), "Send Flow Exp"},
      {IndexedName(N::kCmdVRD, 22), "Save All Current Settings to QDN EEPROM"},
      {IndexedName(N::kCmdVRD, 23), "Start Circulation"},
      {IndexedName(N::kCmdVRD, 24), "System Settings"},
      {IndexedName(N::kCmdVRD, 25), "Close This Test and Service Frame"},
      {IndexedName(N::kCmdVRD, 26), "Service Data"},
      {IndexedName(N::kCmdVRD, 27), "Close (Hide)"},
      {IndexedName(N::kCmdVRD, 28), "Return to Hot Air"},
      {IndexedName(N::kCmdVRD, 29), "Show Graph"},
      {N::kCmdVRDdummy, "Dummy"},
      {IndexedName(N::kOptionSetHz, 0), "60 Hz"},
      {IndexedName(N::kOptionSetHz, 1), "50  Hz"},
      {IndexedName(N::kOptionHz, 0), "60"},
      {IndexedName(N::kOptionHz, 1), "50  Hz"},
      {N::kCmdSysSetUpdate, "Update Changes"},
      {N::kCmdSysSetCancel, "Cancel Changes"},
      {N::kCmdSysSetClose, "Close"},
      {IndexedName(N::kLabelServo, 0), "Servoed Temp:"},
      {IndexedName(N::kLabelServo, 1), "HM Calc Interval:"},
      {IndexedName(N::kLabelServo, 3), "Kp %"},
      {IndexedName(N::kLabelServo, 15), "T offset"},
      {IndexedName(N::kOptionVRDpriority, 0), "Most Recent Changed"},
      {IndexedName(N::kOptionVRDpriority, 4), "Monitor Data"},
      {N::kCheckTxPWM, "Send PWM Bits (This roughly halves the rate of other data updates.)"},
      {N::kCmdSendAddr, "Send"},
  };
  for (const auto& c : named)
    EXPECT_EQ(Text(c.name), QLatin1String(c.text)) << c.name.toStdString();
  // These captions have no widget name in the table above, so they are looked up by their text in
  // the whole window.
  for (const char* text :
       {"Scroll (R/L Click)", "Target Setting", "VRD Comm Port Number:",
        "Safety Limit Settings:", "Max. Animal Temp. Setting", "Max. Bed - Animal Setting",
        "Power Line Settings:", "Measured Line Voltage", "Bed Temp Servo:", "Animal Temp Servo:",
        "System Settings", "Service Features", "Command Echoes and Data from Heater Module",
        "Water Bed Manual Settings and Test Features", "Heater Module Data Output Options",
        "2nd Priority Option (1st prority is always Flow command):", "Monitor", "Address",
        "Byte", "Word", "Rx Bytes", "Clear Rx", "Sync Rx", "Freeze Rx", "Calculated Total Flow",
        "Calculated Cold Flow if Manuall Flow Mode", "Manual Target Water Temp at Output",
        "Flow Calculation Tail Average Exponent 0 -4"})
    EXPECT_TRUE(HasCaption(panel, QString::fromLatin1(text))) << text;

  // Each view in turn: the top strip, the settings, the manual settings of layouts 1 and 2.
  // The service frame's close button wraps its caption; it is judged on its own below.
  const QString wrapped = IndexedName(N::kCmdVRD, 25);
  const auto whole = [&](const QWidget& area, const char* view) {
    std::vector<std::string> cut = CutTexts(area);
    // The space after the name keeps the match from taking in a longer name that begins the same
    // way.
    std::erase_if(cut, [&](const std::string& c) { return c.rfind(wrapped.toStdString() + " ", 0) == 0; });
    EXPECT_EQ(cut, std::vector<std::string>{}) << view;
    for (const QGroupBox* g : area.findChildren<QGroupBox*>()) {
      // Frames not on view in the present layout are passed over. Visibility is asked relative to
      // the area, so a hidden parent further up does not matter.
      if (!g->isVisibleTo(&area)) continue;
      EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16, g->width())
          << view << " " << g->objectName().toStdString();
    }
  };
  whole(panel, "top strip");
  Click(IndexedName(N::kCmdVRD, 24));
  whole(panel, "System Settings");
  // The same button closes the settings again, so that the service view is judged without them.
  Click(IndexedName(N::kCmdVRD, 24));
  Click(IndexedName(N::kCmdVRD, 26));
  QWidget* frame = Get(N::kFrameTest);
  QWidget* manual = Get(N::kFrameVRDtest);
  // Nothing of the manual settings lies outside their frame, where it could not be seen.
  const auto inside = [&](const char* view) {
    // Direct children only, because a widget's geometry is given in its parent's coordinates and
    // can be compared with this frame's rectangle at that level alone.
    for (const QWidget* w : manual->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(manual)) continue;
      EXPECT_TRUE(manual->rect().contains(w->geometry()))
          << view << " " << w->objectName().toStdString();
    }
    whole(*manual, view);
    whole(*Get(N::kFrameTest), view);
  };
  QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(13900 / 15, 300));
  // An ASSERT, since after a failed gesture the checks that follow would judge the wrong layout.
  ASSERT_EQ(panel.ServiceLayout, 1);
  inside("layout 1");
  QTest::mouseDClick(Get(N::kLabelMSG), Qt::LeftButton);
  QTest::mouseRelease(frame, Qt::RightButton, {}, QPoint(6, 300));
  ASSERT_EQ(panel.ServiceLayout, 2);
  inside("layout 2");
  auto* close = Get<QPushButton>(wrapped);
  // The button's face less a small margin. The wrapped text is measured within it, and a caption
  // that needs more yields a larger rectangle, which is then no longer contained.
  const QRect room = close->rect().adjusted(4, 2, -4, -2);
  const QRect needed = QFontMetrics(close->font())
                           .boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, close->text());
  EXPECT_TRUE(room.contains(needed)) << "needs " << needed.width() << " x " << needed.height();
  // Layout 2's lower part: shown whole, within the window.
  for (const QString& name : {N::kFrameTxOptions, N::kFrameMonitor, IndexedName(N::kCmdRxDisp, 2),
                              N::kLabelRxBytes}) {
    QWidget* w = Get(name);
    whole(*w, "layout 2");
    // The lower edge is carried over into the window's coordinates, as a widget can be whole in
    // itself and still lie below the window's end.
    EXPECT_LE(w->mapTo(&panel, QPoint(0, w->height())).y(), panel.height()) << name.toStdString();
  }
  Click(IndexedName(N::kCmdVRD, 29));
  ASSERT_NE(panel.GraphWindow(), nullptr);
  EXPECT_EQ(CutTexts(*panel.GraphWindow()), std::vector<std::string>{}) << "graph";
}

// Every way in while the panel is not loaded, never started or shut down, does nothing.
TEST_F(PanelRig, ANeverLoadedOrShutDownPanelIgnoresEveryCall) {
  // The first round uses a panel that is built but never initialised. The second takes the same
  // object through a full start and shut-down, then clears the log so that it should stay empty
  // from there on.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "never loaded" : "shut down");
    if (round == 1) {
      Start();
      Panel().ShutDownVRD();
      bed.ClearLog();
    }
    FormVRD& panel = Panel();
    EXPECT_FALSE(panel.BedPortPoll());
    panel.VRDtempUpdate(0, 6660);
    panel.VRDOneSecProcess();
    panel.MonitorExit();
    panel.Show();
    for (int i = 0; i <= 29; ++i)
      panel.CmdVRDClick(i);
    // This is Qt's own show, not the panel's Show, which is ignored in this state. It puts the
    // widgets on screen so that the clicks and keys below reach them.
    panel.show();
    for (const QString& name : {N::kCmdSysSetUpdate, N::kCmdSysSetCancel, N::kCmdSendAddr,
                                IndexedName(N::kOptionControlled, 0),
                                IndexedName(N::kOptionHz, 1), IndexedName(N::kOptionVRDpriority, 2)})
      QTest::mouseClick(Get(name), Qt::LeftButton);
    QTest::mouseClick(Get(IndexedName(N::kLabelTempSelect, 0)), Qt::LeftButton);
    QTest::keyClicks(Get(IndexedName(N::kBoxSysSet, 1)), "40");
    QTest::mouseRelease(Get(N::kFrameTest), Qt::LeftButton, {}, QPoint(13900 / 15, 300));
    panel.ShutDownVRD();
    EXPECT_FALSE(panel.WaterBedActive());
    EXPECT_EQ(panel.GraphWindow(), nullptr);
    // Leaves time for a stray frame to arrive before the log is found empty.
    Pump(50ms);
    EXPECT_TRUE(bed.Received().empty());
  }
}

// The controlled temperature: the target entry moves to its row, the servoed name follows,
// and a running heater gets that row's servo timer; each row's own limit bounds the target.
TEST_F(PanelRig, TheControlledRowMovesTheTargetAndChoosesTheServo) {
  Start();
  Drain();
  const struct {
    int row;
    int tops[4];
    const char* servoed;
    bool animalTimer, bedTimer;
    // Each row's limit and the value just above it are both tried: 45.00 is taken, 45.01 is set
    // back to 45.00 and not sent. The four top positions move down 22 pixels from one row to the
    // next.
    const char* limit;    // the row's safety limit, accepted
    const char* above;    // one hundredth above it
  } rows[] = {{0, {36, 34, 30, 38}, "T animal", true, false, "45.00", "45.01"},
              {1, {58, 56, 52, 60}, "T bed", false, true, "46.00", "46.01"},
              {2, {80, 78, 74, 82}, "T water", false, false, "50.00", "50.01"}};
  const QString moved[] = {IndexedName(N::kBoxVRDset, 0), IndexedName(N::kCmdVRD, 0),
                           IndexedName(N::kLabelVRD, 5), IndexedName(N::kLabelCF, 0)};
  auto* box = Get<QLineEdit>(IndexedName(N::kBoxVRDset, 0));
  const auto enter = [&](const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    Click(IndexedName(N::kCmdVRD, 0));
  };
  // Stopped comes first, because the heater button is a toggle and is pressed once, at the start
  // of the second pass.
  for (bool running : {false, true}) {
    if (running) {
      Click(IndexedName(N::kCmdVRD, 5)); // Start Heater
      Drain();
    }
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(r.servoed) + (running ? ", running" : ", stopped"));
      QWidget* option = Get(IndexedName(N::kOptionControlled, r.row));
      // Clicked near the left, where the option's mark is; the middle of a wide option may lie
      // outside the part that takes clicks.
      QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Get(moved[i])->y(), r.tops[i]) << moved[i].toStdString();
      EXPECT_EQ(Text(IndexedName(N::kBoxServo, 0)), r.servoed);
      // (Stopped, an accepted target starts its row's timer all the same: not judged here.)
      if (running) {
        EXPECT_EQ(Timer(QStringLiteral("TimerAnimal")).Enabled(), r.animalTimer);
        EXPECT_EQ(Timer(QStringLiteral("TimerBed")).Enabled(), r.bedTimer);
        // Both intervals hold whichever row is controlled; the row decides which timer runs. In
        // the fluid row neither does, since the target goes to the module directly.
        EXPECT_EQ(Timer(QStringLiteral("TimerBed")).Interval(), 40000);
        EXPECT_EQ(Timer(QStringLiteral("TimerAnimal")).Interval(), 45000);
      }
      // Stopped, the switch sends nothing (running, the present entry is applied: above this
      // row's limit it is replaced by the limit instead).
      if (!running) {
        EXPECT_TRUE(Tick().empty());
      }
      // Whatever the switch of rows queued is cleared away, so an empty tick after the refused
      // entry can be put down to the refusal.
      Drain();
      enter(r.above);
      EXPECT_EQ(Text(IndexedName(N::kBoxVRDset, 0)), r.limit);
      EXPECT_TRUE(Tick().empty()) << "refused";
      enter(r.limit);
      EXPECT_EQ(Text(IndexedName(N::kBoxVRDset, 0)), r.limit);
      EXPECT_FALSE(Tick().empty()) << "accepted";
      Drain();
    }
  }
  // The fluid row sends the target itself: 25.00 is accepted.
  enter("25.00");
  EXPECT_FALSE(Tick().empty());
  EXPECT_EQ(Text(IndexedName(N::kBoxVRDset, 1)), "25.00");
}
