/*
 * Runs the serial port and the link above it against a fake device, a fake panel and timers that
 * fire only when told. Bytes enter either through the device and BedPortPoll or straight into
 * ProcessVRDbyte; four of them make a frame, whose value goes to the reply table, the records, the
 * labels and the graph. Commands go the other way: Queue marks them pending and each transmit tick
 * sends at most one frame. The state timer supervises the link, and received bytes are dropped
 * until its first tick after an open, so tests fire it or set BedLinkState by hand.
 */
#include "waterbed/BedLink.h"
#include "waterbed/FormVRDNames.h"
#include "waterbed/WaterBedFrame.h"

#include "tests/support/link/FakeDevice.h"
#include "tests/support/platform/ManualTimer.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

namespace N = FormVRDNames;
using Bytes = std::vector<std::uint8_t>;

class FakePanel : public BedLinkPanel {
public:
  void SetText(const QString& control, const QString& text) override { texts[control] = text; }
  bool FrameTestVisible() const override { return frameTest; }
  bool FrameSettingsVisible() const override { return frameSettings; }
  void FocusDummy() override { ++focusMoves; }
  void PressAllOff() override { ++allOffs; }
  // The number is recorded even when the save is made to fail, so a test can see that the attempt
  // took place.
  bool SaveComNumber(int n) override {
    saved.push_back(n);
    return saveOk;
  }
  // The marker tells a label that was never written from one that was set to an empty text; the
  // byte line test relies on the difference.
  QString Text(const QString& c) const {
    auto it = texts.find(c);
    return it == texts.end() ? QStringLiteral("<unset>") : it->second;
  }
  std::map<QString, QString> texts;
  bool frameTest = false, frameSettings = false, saveOk = true;
  int focusMoves = 0, allOffs = 0;
  std::vector<int> saved;
};

// Port and link work on the objects declared above them, so the order of the members matters: the
// link is destroyed first, then the port, then what they refer to.
struct Rig {
  FakeDevice::Control dev;
  ManualTimerFactory timers;
  FakePanel panel;
  BedRecords records;
  BedGraph graph;
  BedPort port{std::make_unique<FakeDevice>(dev)};
  BedLink link{port, records, graph, panel, timers};

  // No graph window exists here to raise this flag, so the rig does it itself.
  Rig() { graph.GraphLoaded = true; }
  ManualTimer& Xmit() { return *timers.Find(N::kTimerXmit); }
  ManualTimer& State() { return *timers.Find(N::kTimerState); }
  // Opens the port and brings the link up as far as "communications OK" would need bytes.
  void Open(int com = 2) {
    port.BedComNumber = com;
    link.ReopenBedPort();
  }
  // Three ticks bring the link to the waiting state, start the transmit timer and press All Off,
  // all without a received byte. The writes are cleared so that a test sees only its own.
  void Up() {
    Open();
    for (int i = 0; i < 3; ++i)
      State().Fire(); // 0 -> 1 -> 2 -> 3
    dev.writes.clear();
  }
  // Feeds bytes straight to the byte handler, as the poll does.
  void Feed(const Bytes& bytes) {
    // The handler takes its byte from these two port fields and clears the ready flag, so both are
    // set again for each byte. The device and its quiet polls are bypassed.
    for (auto b : bytes) {
      port.BedRxData = b;
      port.BedRxReady = true;
      link.ProcessVRDbyte();
    }
  }
  void Reply(int type, int value) {
    const auto f = WaterBedFrame::Build(type, value).Bytes;
    Feed(Bytes(f.begin(), f.end()));
  }
  // Frames reach the device a byte at a time, so the separate writes are joined before they are
  // compared with a whole frame.
  Bytes Written() const {
    Bytes all;
    for (const auto& w : dev.writes)
      all.insert(all.end(), w.begin(), w.end());
    return all;
  }
  // One transmit tick's frame, empty when none.
  Bytes Tick() {
    dev.writes.clear();
    Xmit().Fire();
    return Written();
  }
};

Bytes FrameOf(int type, int value) {
  const auto f = WaterBedFrame::Build(type, value).Bytes;
  return Bytes(f.begin(), f.end());
}

TEST(BedPort, EachOpenStageHasItsMessageAndLeavesNoHandle) {
  const char* messages[] = {
      "Com B, No Errors during Port Initialization", "Com B, Port Not Available (Error 1), Set Com",
      "Com B, Port Setup Failed (Error 2), Set Com", "Com B, Port Setup Failed (Error 3), Set Com",
      "Com B, Port Setup Failed (Error 4), Set Com", "Com B, Port Setup Failed (Error 5), Set Com",
      "Com B, Port Setup Failed (Error 6), Set Com"};
  for (int stage = 0; stage <= 6; ++stage) {
    Rig r;
    // Stage 1 is the failed open itself; stages 2 to 6 let the open succeed and fail setup step 1
    // to 5, so stage 4 sets failStep to 3.
    r.dev.openOk = stage != 1;
    r.dev.failStep = stage >= 2 ? stage - 1 : 0;
    r.Open(255);
    EXPECT_EQ(r.port.BedPortName, "COM255");
    EXPECT_EQ(r.port.BedPortError, stage);
    EXPECT_EQ(r.port.BedPortIsOpen, stage == 0);
    EXPECT_EQ(r.port.HandleHeld(), stage == 0);
    EXPECT_EQ(r.panel.Text(N::kLabelMSG), messages[stage]) << stage;
    EXPECT_EQ(r.State().Enabled(), stage == 0) << "supervision runs only on an open port";
    EXPECT_FALSE(r.Xmit().Enabled());
    EXPECT_EQ(r.panel.saved, std::vector<int>{255});
    if (stage != 0) { // nothing is read or written without a handle
      r.dev.input = {0x80, 0, 0, 0};
      EXPECT_FALSE(r.link.BedPortPoll());
      r.link.Queue(0, 1);
      // The transmit timer is off here, so its handler is called directly to show that a pending
      // command alone doesn't lead to a write.
      r.link.TimerXmitTick();
      EXPECT_TRUE(r.dev.writes.empty());
      EXPECT_EQ(r.dev.input.size(), 4u);
    }
  }
}

TEST(BedPort, LineSettingsAndTheDevicePathOfEveryPortNumber) {
  const SerialSettings s = BedPort::LineSettings();
  EXPECT_EQ(s.baud, 2400);
  EXPECT_EQ(s.parity, 'N');
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_EQ(s.stopBits, 1);
  EXPECT_TRUE(s.dtr && s.rts);
  EXPECT_EQ(s.inputQueue, 1024);
  EXPECT_EQ(s.outputQueue, 1024);
  Rig r;
  r.Open(37);
  // The path depends on the platform, so the expected one comes from the same conversion and not
  // from a fixed text.
  EXPECT_EQ(r.dev.openedPath, SerialDevicePath(QStringLiteral("COM37")));
  EXPECT_FALSE(r.dev.openedPath.isEmpty());
}

TEST(BedPort, ReopenClosesTheOldPortAndANumberNotSavedIsOverwrittenByTheStage) {
  Rig r;
  r.Open(3);
  r.panel.saveOk = false;
  r.dev.input = {1, 2, 3, 4, 5};
  r.Open(4);
  // The count covers both opens: the first had no port to close, so the single purge belongs to
  // the second. It also empties the five waiting bytes, which would otherwise be read as data from
  // the new port.
  EXPECT_EQ(r.dev.fullPurges, 1) << "the close purges";
  EXPECT_TRUE(r.dev.input.empty());
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Com B, No Errors during Port Initialization");
  EXPECT_EQ(r.panel.saved, (std::vector<int>{3, 4}));
  EXPECT_EQ(r.port.BedPortName, "COM4");
  EXPECT_GE(r.panel.focusMoves, 2);
}

TEST(BedAssembly, FramesStartAtAStartByteAndNothingIsTakenWhileTheLinkIsDown) {
  Rig r;
  r.Open();
  // Link state 0: dropped, BedRxSeen stays clear.
  r.Reply(20, 700);
  EXPECT_FALSE(r.link.BedRxSeen);
  EXPECT_EQ(r.link.BedReplyValue[20], 0);
  EXPECT_FALSE(r.port.BedRxReady);
  r.link.BedLinkState = kLinkWaiting;
  // Data bytes with no start byte, a partial frame cut by a start byte, then a whole one.
  r.Feed({0x05, 0x06, 0x94, 0x10});
  r.Reply(20, 700);
  EXPECT_TRUE(r.link.BedRxSeen);
  EXPECT_EQ(r.link.BedReplyValue[20], 700);
  EXPECT_EQ(r.link.BedReplyValue[20 - 0], 700);
  EXPECT_EQ(r.link.BedReplyValue[0x14], 700);
  EXPECT_EQ(r.link.BedRxFrame, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
  // After a completed frame, data bytes wait for a new start byte.
  r.Feed({0x11, 0x22, 0x33});
  EXPECT_EQ(r.link.BedRxFrame[0], -1);
  // A wrong sum is decoded all the same.
  r.Feed({0x95, 0x05, 0x00, 0x7E});
  EXPECT_EQ(r.link.BedReplyValue[21], 5);
}

TEST(BedAssembly, ThePollReadsOneByteAPassAndSaysWhetherItGotOne) {
  Rig r;
  r.Open();
  r.link.BedLinkState = kLinkWaiting;
  const Bytes f = FrameOf(22, 1234);
  r.dev.input.assign(f.begin(), f.end());
  int got = 0;
  for (int i = 0; i < 4; ++i)
    got += r.link.BedPortPoll();
  EXPECT_EQ(got, 4);
  EXPECT_EQ(r.link.BedReplyValue[22], 1234);
  EXPECT_FALSE(r.link.BedPortPoll());
  // An empty device is asked again only after a few polls; a byte that comes meanwhile waits.
  const int reads = r.dev.reads;
  r.dev.input = {0x80};
  int polls = 0;
  while (!r.link.BedPortPoll() && polls < 100)
    ++polls;
  EXPECT_LE(polls, BedPort::kQuietPolls);
  EXPECT_LE(r.dev.reads - reads, 2);
}

// One reply and the effects expected from it: label texts, the record cell that takes the raw
// value, and the graph channel with the value fed to it, which for temperatures is the converted
// one.
struct ReplyCase {
  int type, value;
  std::vector<std::pair<QString, QString>> texts;
  char record; // 'D' data, 'A', 'B' settings (with the pending flag), 'a' A without
  int cell;
  int channel; // graph channel, -1 none
  std::int16_t fed;
};

TEST(BedDecoder, EachReplyTypeUpdatesItsLabelsRecordCellAndGraph) {
  // Some types split their value into bytes: 0x2A1 shows 161 from the low byte and 2 from the high
  // one, and 1546, or 0x060A, shows 10 as 1.0 seconds and 6 as 60 Hz. The PWM percentage is taken
  // of 1024, so 512 gives 50.0 and 100 gives 9.77. Count 11686 is 37 C and is fed to the graph as
  // 37 * 180 = 6660.
  const std::vector<ReplyCase> cases = {
      {0, 0x2A1, {{"LabelCmdEcho(0)", "161"}, {"LabelCmdEcho(16)", "2"}}, 'D', 2, -1, 0},
      {1, 11686, {{"LabelCmdEcho(1)", "11686"}, {"LabelTemp(5)", "37.00"}}, 'D', 3, -1, 0},
      {2, 452, {{"LabelCmdEcho(2)", "452"}}, 'A', 0, -1, 0},
      {3, 1752, {{"LabelCmdEcho(3)", "1752"}}, 'A', 2, -1, 0},
      {4, 1187, {{"LabelCmdEcho(4)", "1187"}}, 'B', 2, -1, 0},
      {5, 10, {{"LabelCmdEcho(5)", "10"}}, 'B', 3, -1, 0},
      {6, 100, {{"LabelCmdEcho(6)", "100"}}, 'B', 0, -1, 0},
      {7,
       1546,
       {{"LabelCmdEcho(7)", "1546"}, {"LabelIntSecs", "1.0"}, {"LabelHz", "60"}},
       'A',
       3,
       -1,
       0},
      {8, 5500, {{"LabelCmdEcho(8)", "5500"}}, 'A', 4, -1, 0},
      {15, 6633, {{"LabelCmdEcho(15)", "6633"}}, 'A', 11, -1, 0},
      {19, 77, {}, 'D', 4, -1, 0},
      {20, 1400, {{"labelHMdata(1)", "1400"}}, 'D', 5, 7, 1400},
      {21, 512, {{"labelHMdata(2)", "512"}, {"LabelPcntPWM", "50.0"}}, 'D', 6, 6, 512},
      {21, 100, {{"LabelPcntPWM", "9.77"}}, 'D', 6, 6, 100},
      {22, 0x1234, {{"labelHMdata(3)", "4660"}, {"labelMonByte", "52"}}, 'D', 15, -1, 0},
      {23, 11686, {{"labelHMdata(4)", "11686"}, {"LabelTemp(6)", "37.00"}}, 'D', 7, 1, 6660},
      {24, 9591, {{"labelHMdata(5)", "9591"}, {"LabelTemp(7)", "30.00"}}, 'D', 8, 0, 5400},
      {25, 0x0304, {}, 'a', 12, -1, 0}, // record A without its pending flag
      {26, 0x0506, {}, 'a', 13, -1, 0},
  };
  for (const auto& c : cases) {
    // A new rig for each case keeps pending flags, labels and stored replies of one type from
    // hiding a missing effect of the next.
    Rig r;
    r.link.BedLinkState = kLinkOk;
    // With -1 in each channel, a value fed to the wrong one shows up in the loop over the channels
    // below.
    for (auto& g : r.graph.GraphNow)
      g = -1;
    r.Reply(c.type, c.value);
    EXPECT_EQ(r.link.BedReplyValue[static_cast<std::size_t>(c.type)], c.value) << c.type;
    for (const auto& [name, text] : c.texts)
      EXPECT_EQ(r.panel.Text(name), text) << c.type << " " << name.toStdString();
    const auto cell = static_cast<std::size_t>(c.cell);
    const std::int16_t stored = c.record == 'D'   ? r.records.BedDataRecord[cell]
                                : c.record == 'B' ? r.records.BedSettingsRecordB[cell]
                                                  : r.records.BedSettingsRecordA[cell];
    EXPECT_EQ(stored, c.value) << c.type;
    // Record 'a' is looked up in the same array as 'A' but fails this comparison, which is how the
    // table says that replies 25 and 26 store without raising the flag.
    EXPECT_EQ(r.records.SettingsAPending, c.record == 'A') << c.type;
    EXPECT_EQ(r.records.SettingsBPending, c.record == 'B') << c.type;
    for (int ch = 0; ch < 8; ++ch)
      EXPECT_EQ(r.graph.GraphNow[static_cast<std::size_t>(ch)], ch == c.channel ? c.fed : -1)
          << c.type << " channel " << ch;
    if (c.type == 25) {
      EXPECT_EQ(r.panel.Text("LabelRev(0)"), "<unset>") << "frame hidden";
    }
  }
}

TEST(BedDecoder, TheChangeFilterAndTheTypesKeptOnly) {
  Rig r;
  r.link.BedLinkState = kLinkOk;
  // The reply table starts at 0, so a first value of 0 counts as unchanged and is filtered out
  // before labels and graph.
  r.Reply(20, 0); // the first reply of a type with value 0 changes nothing
  EXPECT_TRUE(r.panel.texts.empty());
  EXPECT_EQ(r.graph.GraphNow[kHotFlow], 0);
  r.Reply(20, 900);
  r.Reply(20, 300);
  r.Reply(20, 300); // unchanged: the graph's extremes are not touched
  // The minimum stays at the channel's starting 0, because no column has been drawn to reset the
  // extremes.
  EXPECT_EQ(r.graph.GraphMin[kHotFlow], 0);
  EXPECT_EQ(r.graph.GraphMax[kHotFlow], 900);
  EXPECT_EQ(r.graph.GraphNow[kHotFlow], 300);
  r.panel.texts.clear();
  r.Reply(20, 300);
  EXPECT_TRUE(r.panel.texts.empty());
  const BedRecords before = r.records;
  // The values 1000 + type differ from the stored 0, so they pass the change filter; that nothing
  // else happens is due to the type.
  for (int type : {16, 17, 18, 27, 28, 29, 30, 31}) {
    r.Reply(type, 1000 + type);
    EXPECT_EQ(r.link.BedReplyValue[static_cast<std::size_t>(type)], 1000 + type);
  }
  EXPECT_TRUE(r.panel.texts.empty());
  EXPECT_EQ(r.records.BedDataRecord, before.BedDataRecord);
  EXPECT_EQ(r.records.BedSettingsRecordA, before.BedSettingsRecordA);
  // Revision labels follow replies 25 and 26 only while the settings frame is shown.
  r.panel.frameSettings = true;
  // The low byte, 8, goes to label 2 and the high byte, 7, to label 3.
  r.Reply(26, 0x0708);
  EXPECT_EQ(r.panel.Text("LabelRev(2)"), "8");
  EXPECT_EQ(r.panel.Text("LabelRev(3)"), "7");
}

TEST(BedDecoder, OutletAndInletCountsBeyondSixteenBitsSaturate) {
  Rig r;
  r.link.BedLinkState = kLinkOk;
  // The converted outlet value is beyond the largest 16-bit number, so it stops at 32767 and
  // doesn't wrap to a negative one. The inlet's result below, about -19183, still fits and is
  // kept.
  r.Reply(23, 32000);
  EXPECT_EQ(r.link.HeaterOutTemp, 32767);
  EXPECT_EQ(r.graph.GraphNow[kTmix], 32767);
  r.Reply(24, 1);
  EXPECT_NEAR(r.link.HeaterInTemp, -19183, 1);
}

TEST(BedByteLine, FieldsOfFourCharactersEightBytesALineAndTheSwitches) {
  Rig r;
  r.link.BedLinkState = kLinkOk;
  r.panel.frameTest = true;
  r.Feed({128, 5, 12});
  EXPECT_EQ(r.link.RxLineText, " 128   5  12");
  EXPECT_EQ(r.panel.Text(N::kLabelRxBytes), ""); // the empty line was shown at the start
  // The eighth byte sets the count back to 0 but leaves the label alone: a full line is shown only
  // when the next one begins.
  r.Feed({1, 2, 3, 4, 5});
  EXPECT_EQ(r.link.RxLineCount, 0);
  r.Feed({9}); // the ninth byte shows the line of eight
  EXPECT_EQ(r.panel.Text(N::kLabelRxBytes), " 128   5  12   1   2   3   4   5");
  EXPECT_EQ(r.link.RxLineText, "   9");
  // Seven more bytes complete the line begun by the 9. It waits unshown through the freeze and the
  // unsynchronised bytes, until 0x81 begins a new line.
  r.Feed({1, 2, 3, 4, 5, 6, 7});
  r.link.RxLineFrozen = true;
  r.Feed({10, 11});
  EXPECT_EQ(r.panel.Text(N::kLabelRxBytes), " 128   5  12   1   2   3   4   5");
  r.link.RxLineFrozen = false;
  r.link.RxLineSync = true;
  r.Feed({10, 11}); // a synchronised line starts only at a start byte
  EXPECT_EQ(r.link.RxLineCount, 0);
  r.Feed({0x81});
  EXPECT_EQ(r.panel.Text(N::kLabelRxBytes), "   9   1   2   3   4   5   6   7");
  EXPECT_EQ(r.link.RxLineText, " 129");
  r.link.ClearRxLine();
  EXPECT_EQ(r.panel.Text(N::kLabelRxBytes), "");
  // Clearing leaves the synchronisation on, so the 3 is passed over and 0x82, with its high bit
  // set, begins the line.
  r.Feed({3});
  EXPECT_EQ(r.link.RxLineCount, 0);
  r.Feed({0x82});
  EXPECT_EQ(r.link.RxLineText, " 130");
  // Hidden service frame: no line at all.
  r.panel.frameTest = false;
  r.Feed({1});
  EXPECT_EQ(r.link.RxLineText, " 130");
}

TEST(BedQueue, LastChangedFirstThenRoundRobinAndEachValueOnceWithItsLast) {
  Rig r;
  r.Up();
  EXPECT_TRUE(r.Xmit().Enabled());
  r.Tick(); // what the start queued (nothing here but All Off of the fake) goes first
  while (!r.Tick().empty()) {
  }
  r.link.Queue(3, 1752);
  // Command 5 was changed last and goes first; the round robin then finds 3 and stops there. Each
  // tick sends one frame, so two commands need two ticks.
  r.link.Queue(5, 10);
  EXPECT_EQ(r.Tick(), FrameOf(5, 10));
  EXPECT_EQ(r.Tick(), FrameOf(3, 1752));
  EXPECT_TRUE(r.Tick().empty()) << "nothing pending, nothing sent";
  // A command has one value and one pending mark, so a second change before the tick replaces the
  // first and 1000 is never sent.
  r.link.Queue(4, 1000);
  r.link.Queue(4, 1187);
  EXPECT_EQ(r.Tick(), FrameOf(4, 1187));
  EXPECT_TRUE(r.Tick().empty());
  // The round robin goes on after the command it chose last, not the one sent last.
  r.link.Queue(2, 452);
  r.link.Queue(9, 451);
  r.link.Queue(1, 9591);
  EXPECT_EQ(r.Tick(), FrameOf(1, 9591));
  EXPECT_EQ(r.Tick(), FrameOf(9, 451)); // the round robin stood at 3
  EXPECT_EQ(r.Tick(), FrameOf(2, 452));
  EXPECT_TRUE(r.Xmit().Enabled());
  EXPECT_EQ(r.Xmit().Interval(), 50);
}

TEST(BedQueue, TheSaveOrderGoesOutAsTypeZeroWithTheGuardAndIsCleared) {
  Rig r;
  r.Up();
  while (!r.Tick().empty()) {
  }
  // The guard value travels as 0x2D and 0x57, low seven bits first: 87 * 128 + 45 = 11181. The
  // last byte is the low seven bits of the sum, 0x80 + 0x2D + 0x57 = 0x104, which leaves 4.
  r.link.Queue(BedLink::kSaveOrder, kBedSaveGuard);
  EXPECT_EQ(r.Tick(), (Bytes{0x80, 0x2D, 0x57, 0x04}));
  EXPECT_EQ(r.link.BedCmdValue[16], 0);
  EXPECT_EQ(r.link.BedCmdPending, 0u);
  // An ordinary command 0 shares type 0 with the save order, and only the value tells them apart:
  // 513 = 4 * 128 + 1 goes out as 0x01 and 0x04, with the sum 5.
  r.link.Queue(0, 513);
  EXPECT_EQ(r.Tick(), (Bytes{0x80, 0x01, 0x04, 0x05}));
}

TEST(BedSupervision, StatesTextsAndAllOffAfterALoss) {
  Rig r;
  r.Open();
  EXPECT_FALSE(r.Xmit().Enabled());
  r.State().Fire(); // 0 -> 1
  r.State().Fire(); // 1 -> 2
  EXPECT_EQ(r.panel.allOffs, 0);
  EXPECT_FALSE(r.Xmit().Enabled());
  r.State().Fire(); // 2: the transmit timer starts, All Off
  EXPECT_TRUE(r.Xmit().Enabled());
  EXPECT_EQ(r.panel.allOffs, 1);
  EXPECT_EQ(r.link.BedLinkState, kLinkWaiting);
  // The flag is cleared by hand so that the coming ticks find no byte and report the wait.
  r.link.BedRxSeen = false;
  r.State().Fire();
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Waiting for Data");
  r.State().Fire();
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Waiting for Data");
  r.Feed({0x55}); // any byte counts
  r.State().Fire();
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Communications OK");
  EXPECT_EQ(r.link.BedLinkState, kLinkOk);
  // A tick uses up the sign of life, so each further tick needs a new byte. The next one gets none
  // and declares the loss.
  r.Feed({0x55});
  r.State().Fire();
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Communications OK");
  r.State().Fire(); // a tick without a byte
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Communications Lost");
  EXPECT_EQ(r.link.BedLinkState, kLinkLost);
  EXPECT_TRUE(r.Xmit().Enabled()) << "a loss does not stop the transmit timer";
  r.Feed({0x80, 0x01}); // dropped while lost
  EXPECT_FALSE(r.link.BedRxSeen);
  // A loss puts the link back at its first state, so the same three ticks are needed again, and
  // the third presses All Off a second time.
  r.State().Fire();
  r.State().Fire();
  r.State().Fire();
  EXPECT_EQ(r.panel.allOffs, 2);
  r.State().Fire();
  EXPECT_EQ(r.panel.Text(N::kLabelMSG), "Waiting for Data");
}

TEST(BedSupervision, TheFourthTickCountsAByteFromTheFirstTickOn) {
  // ticks before the byte arrives: 0 (still state 0, dropped), 1, 2 or 3
  const std::pair<int, const char*> cases[] = {{0, "Waiting for Data"},
                                               {1, "Communications OK"},
                                               {2, "Communications OK"},
                                               {3, "Communications OK"}};
  for (const auto& [before, text] : cases) {
    Rig r;
    r.Open();
    // With before = 1 the byte comes ahead of the second tick. The second and third ticks leave
    // the seen flag alone, and the fourth finds it and reports the link as OK.
    for (int tick = 1; tick <= 4; ++tick) {
      if (tick == before + 1) r.Feed({0x33});
      r.State().Fire();
    }
    EXPECT_EQ(r.panel.Text(N::kLabelMSG), text) << before;
  }
}

TEST(BedSupervision, AReopenStopsBothTimersAndForgetsThePartialFrame) {
  Rig r;
  r.Up();
  // A start byte and one data byte are left waiting. If they outlived the reopen, the first data
  // bytes from the new port would complete an old frame.
  r.Feed({0x94, 0x10});
  r.link.ReopenBedPort();
  EXPECT_EQ(r.link.BedLinkState, kLinkLost);
  EXPECT_FALSE(r.Xmit().Enabled());
  EXPECT_FALSE(r.link.BedRxSeen);
  EXPECT_EQ(r.link.BedRxFrame[0], -1);
  // Supervision runs because the reopen succeeded; the transmit timer has to wait for the third
  // tick again.
  EXPECT_TRUE(r.State().Enabled());
}

TEST(BedStop, PurgeStopFrameItsAnswerThenTheClose) {
  Rig r;
  r.Up();
  r.dev.input = {0x11, 0x22};
  const int purges = r.dev.fullPurges;
  r.link.SendStopFrameAndClose();
  // The first purge removes old input, so that what is read after the frame can be its answer; the
  // second belongs to the close. The frame is type 0 with value 0, whose sum also comes to 0.
  EXPECT_GE(r.dev.fullPurges, purges + 2) << "before the frame and in the close";
  EXPECT_EQ(r.Written(), (Bytes{0x80, 0x00, 0x00, 0x00}));
  EXPECT_TRUE(r.dev.closed);
  EXPECT_FALSE(r.port.HandleHeld());
  EXPECT_FALSE(r.port.BedPortIsOpen);
  r.dev.writes.clear();
  r.link.SendStopFrameAndClose(); // no handle: nothing
  EXPECT_TRUE(r.dev.writes.empty());
}

// A module that answers the stop frame as soon as the frame's last byte is written.
class AnsweringDevice : public FakeDevice {
public:
  // The control block is also kept here, since Write has to put the answer into its input.
  AnsweringDevice(Control& c, Bytes answer) : FakeDevice(c), c_(c), answer_(std::move(answer)) {}
  int Write(const std::uint8_t* data, int bytes) override {
    const int n = FakeDevice::Write(data, bytes);
    sent_.insert(sent_.end(), data, data + bytes);
    // The answer must not be placed beforehand, because the purge ahead of the frame would remove
    // it. The test for exactly 4 fires once, and works because the frame is written a byte at a
    // time.
    if (sent_.size() == 4) c_.input.insert(c_.input.end(), answer_.begin(), answer_.end());
    return n;
  }

private:
  Control& c_;
  Bytes answer_;
  Bytes sent_;
};

TEST(BedStop, TheAnswerIsReadBeforeTheCloseUpToTenBytesEndingAtItsStartByte) {
  struct Case {
    Bytes answer;
    std::uint8_t lastRead; // the byte the reads ended on
  };
  // Reading stops at a byte with the high bit set, but only a fresh look at the third row shows
  // the limit: its first byte, 0x95, is a start byte of another type and doesn't end the reads.
  // The tenth read gives 0x05, and the 0x80 behind it stays unread.
  const Case cases[] = {
      {{0x80, 0x00, 0x00, 0x00}, 0x80},
      {{0x15, 0x27, 0x80, 0x00, 0x00, 0x00}, 0x80}, // the tail of a reply first
      {{0x95, 0x01, 0x02, 0x18, 0x96, 0x03, 0x04, 0x1D, 0x97, 0x05, 0x80}, 0x05}, // ten reads
      {{}, 0x00}, // no answer: the wait is bounded
  };
  for (const auto& c : cases) {
    // Rig builds its port on a plain FakeDevice, so the parts are put together here around the
    // answering one, in the same order of lifetimes.
    FakeDevice::Control dev;
    ManualTimerFactory timers;
    FakePanel panel;
    BedRecords records;
    BedGraph graph;
    BedPort port{std::make_unique<AnsweringDevice>(dev, c.answer)};
    BedLink link{port, records, graph, panel, timers};
    port.BedComNumber = 2;
    link.ReopenBedPort();
    ASSERT_TRUE(port.BedPortIsOpen);
    link.SendStopFrameAndClose();
    ASSERT_EQ(dev.writes.size(), 4u);
    EXPECT_EQ(port.BedRxData, c.lastRead) << c.answer.size();
    // The answer is read but not left marked as ready, so the byte handler has nothing to take up
    // after the close.
    EXPECT_FALSE(port.BedRxReady);
    EXPECT_TRUE(dev.closed);
  }
}

} // namespace
