// Snapshots written while packets keep arriving, checked byte by byte against the file
// layout: the packets before the press, the T1 history, the trend rows, the segment start and
// the setup as it stands when the writer reaches it; the messages, the button and the
// message timer around it; files that cannot be written, which leave nothing behind.
#include "session/recording/SnapshotFormat.h"
#include "tests/support/link/TestPacket.h"
#include "tests/support/session/SnapshotRig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <csignal>
#include <sys/resource.h>

namespace {

constexpr int kSteps = 62777;
constexpr qsizetype kFileBytes = 447714;

int Word(const QByteArray& b, qsizetype at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) |
                                   static_cast<std::uint8_t>(b[at + 1]) << 8);
}

QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}

QByteArray Bytes(const ModulePacket& p) {
  return QByteArray(reinterpret_cast<const char*>(p.data()), static_cast<qsizetype>(p.size()));
}

class SnapshotWriterTest : public ::testing::Test, public SnapshotRig {};

TEST_F(SnapshotWriterTest, PressThenStepsWriteTheWholeFileWhilePacketsArrive) {
  FillHistory(10);
  state.settings.GraphBackColor = -5;     // entry 7
  state.settings.CardioGateWindow = true; // entry 10
  state.settings.ECGColor = 0x00FFFF;     // entry 14
  setupImage[kSpareEntry] = 4321;
  const int oldest = 77; // the rig stored 32,845 packets: number 77 is at the head

  writer.CmdSnapShotClick();
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot In Process (Snap1)");
  EXPECT_EQ(messages.Value(StatusMsg::LastSnapshot), "") << "named once it is written";
  EXPECT_FALSE(messages.Raised(StatusMsg::LastSnapshot));
  EXPECT_FALSE(TimerMsg().Enabled());
  EXPECT_FALSE(writer.CmdSnapShot.Enabled);

  Passes(kSteps / 2);
  // Changed while the packets are still being copied: the file holds the new value.
  state.settings.EraseBarColor = 0x123456; // entry 9
  EXPECT_FALSE(TimerMsg().Enabled());
  Passes(kSteps / 2 - 1);
  EXPECT_EQ(writer.SnapState, 7);
  // Changed after the capture: the file keeps the value captured.
  state.settings.ECGColor = 0x0F0F0F; // entry 14
  Passes(kSteps - 2 * (kSteps / 2));
  EXPECT_TRUE(writer.Writing());
  EXPECT_FALSE(writer.CmdSnapShot.Enabled);
  Passes(1);
  ASSERT_FALSE(writer.Writing());

  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Complete (Snap1)");
  EXPECT_TRUE(messages.Raised(StatusMsg::LastSnapshot));
  EXPECT_EQ(messages.Shown(StatusMsg::LastSnapshot), "Last SnapShot Filename: Snap1");
  EXPECT_TRUE(TimerMsg().Enabled());
  EXPECT_TRUE(writer.CmdSnapShot.Enabled);

  const QByteArray f = FileBytes("Snap1.snp");
  ASSERT_EQ(f.size(), kFileBytes);
  EXPECT_EQ(f.left(2), Hex("d204")); // the trend record count 1234
  // The 32,768 packets before the press, oldest first, though the next packet overwrote the
  // oldest entry before the first step.
  for (int k = 0; k < FrameRing::kEntries; ++k)
    ASSERT_EQ(f.mid(2 + 10 * k, 10), Bytes(snapfix::Packet(oldest + k))) << k;
  // Head 10: columns 133..1023, then 0..8.
  for (int j = 0; j < 900; ++j) {
    const int col = (133 + j) & 1023;
    ASSERT_EQ(Word(f, 327682 + 4 * j), FixtureHistory::Min(col)) << j;
    ASSERT_EQ(Word(f, 327684 + 4 * j), FixtureHistory::Max(col)) << j;
  }
  EXPECT_EQ(Word(f, 327682), FixtureHistory::Min(133));
  EXPECT_EQ(Word(f, 327682 + 4 * 899), FixtureHistory::Min(8));
  EXPECT_EQ(f.mid(446610, 8), Hex("12011803070a0005"));
  EXPECT_EQ(f.mid(446618 + 7 * 4, 4), Hex("05000080"));   // -5
  EXPECT_EQ(f.mid(446618 + 9 * 4, 4), Hex("56341200"));   // changed before the capture
  EXPECT_EQ(f.mid(446618 + 10 * 4, 4), Hex("01000080"));  // True
  EXPECT_EQ(f.mid(446618 + 14 * 4, 4), Hex("ffff0000"));  // as captured
  EXPECT_EQ(f.mid(447526, 4), Hex("04080000"));           // entry 227, version 8.04
  EXPECT_EQ(f.mid(446618 + 233 * 4, 4), Hex("e1100000")); // entry 233 as the record held it
  // The working record holds what was captured.
  EXPECT_EQ(setupImage[9], 0x123456);
  EXPECT_EQ(setupImage[14], 0x00FFFF);
}

struct TrendCase {
  int TrendRow;
  bool Wrapped;
  int ZeroRows;
  int FirstRow; // then every row up to TrendRow, wrapping at 2048
};

class SnapshotTrendRows : public ::testing::TestWithParam<TrendCase>, public SnapshotRig {};

TEST_P(SnapshotTrendRows, ZeroRowsThenTheRowsUpToThePress) {
  const TrendCase c = GetParam();
  FillTrend(c.TrendRow, c.Wrapped);
  FillHistory(0);
  writer.CmdSnapShotClick();
  Passes(kSteps - 1);
  EXPECT_TRUE(writer.Writing());
  Passes(1);
  EXPECT_FALSE(writer.Writing());
  const QByteArray f = FileBytes("Snap1.snp");
  ASSERT_EQ(f.size(), kFileBytes);
  const QByteArray zeroRow(128, '\0');
  for (int i = 0; i < c.ZeroRows; ++i)
    ASSERT_EQ(f.mid(331282 + 128 * i, 128), zeroRow) << i;
  for (int i = c.ZeroRows; i < 901; ++i) {
    const int r = (c.FirstRow + i - c.ZeroRows) & 2047;
    for (int w = 0; w < 64; ++w)
      ASSERT_EQ(Word(f, 331282 + 128 * i + 2 * w), snapfix::TrendWord(r, w)) << i << " " << w;
  }
  const int lastRow = Word(f, 331282 + 128 * 900);
  EXPECT_EQ(lastRow, c.TrendRow);
}

INSTANTIATE_TEST_SUITE_P(Press, SnapshotTrendRows,
                         ::testing::Values(TrendCase{100, false, 800, 0},
                                           TrendCase{0, false, 900, 0}, TrendCase{899, false, 1, 0},
                                           TrendCase{900, false, 0, 0}, TrendCase{5, true, 0, 1153},
                                           TrendCase{2047, true, 0, 1147}),
                         [](const ::testing::TestParamInfo<TrendCase>& info) {
                           return std::string(info.param.Wrapped ? "Wrapped" : "Row") +
                                  std::to_string(info.param.TrendRow);
                         });

TEST_F(SnapshotWriterTest, EveryPressWritesTheNextNumberAndPressesWhileWritingAreIgnored) {
  FillHistory(500);
  writer.CmdSnapShotClick();
  Passes(100);
  writer.CmdSnapShotClick(); // the button is disabled: nothing happens
  EXPECT_EQ(writer.SnapshotCounter, 1);
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot In Process (Snap1)");
  Passes(kSteps - 100);
  ASSERT_FALSE(writer.Writing());

  writer.CmdSnapShotClick();
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot In Process (Snap2)");
  EXPECT_EQ(messages.Shown(StatusMsg::LastSnapshot), "Last SnapShot Filename: Snap1");
  Passes(kSteps);
  EXPECT_EQ(messages.Shown(StatusMsg::LastSnapshot), "Last SnapShot Filename: Snap2");
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Complete (Snap2)");
  EXPECT_EQ(FileBytes("Snap1.snp").size(), kFileBytes);
  EXPECT_EQ(FileBytes("Snap2.snp").size(), kFileBytes);
}

TEST_F(SnapshotWriterTest, FinishWritesTheRestAtOnce) {
  FillHistory(3);
  writer.CmdSnapShotClick();
  Passes(5000);
  writer.FinishSnapshot();
  EXPECT_FALSE(writer.Writing());
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Complete (Snap1)");
  EXPECT_TRUE(TimerMsg().Enabled());
  const QByteArray f = FileBytes("Snap1.snp");
  ASSERT_EQ(f.size(), kFileBytes);
  EXPECT_EQ(f.mid(446610, 8), Hex("12011803070a0005"));
  writer.FinishSnapshot(); // nothing pending: nothing happens
  EXPECT_EQ(writer.SnapshotCounter, 1);
}

TEST_F(SnapshotWriterTest, WithoutAT1HistoryEveryColumnHasNoValue) {
  writer.CmdSnapShotClick();
  Passes(kSteps);
  ASSERT_FALSE(writer.Writing());
  const QByteArray f = FileBytes("Snap1.snp");
  ASSERT_EQ(f.size(), kFileBytes);
  EXPECT_EQ(f.mid(327682, 3600), QByteArray(3600, '\xff'));
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Complete (Snap1)");
}

// The history is the trend's own: points the display step completed from live frames.
TEST_F(SnapshotWriterTest, TheT1HistoryHoldsThePointsTheTrendCompleted) {
  state.settings.TempWindow = true;
  const auto frame = [&](int slowId, int value) {
    testpkt::Fields f;
    f.phase = 3;
    f.slowId = slowId;
    f.b8 = value & 0x7F;
    f.b9 = value >> 7;
    core.Link.Decoder.DecodePacket(testpkt::Build(f));
    core.Driver.DisplayPacket();
  };
  // Frames 1..4 restart the point, 5 completes it; then 300-frame points.
  frame(2, 5000);
  for (int n = 2; n <= 305; ++n) {
    if (n == 100)
      frame(2, 4000);
    else if (n == 200)
      frame(2, 4500);
    else
      frame(0, 0);
  }
  for (int n = 306; n <= 605; ++n)
    frame(0, 0);
  ASSERT_EQ(core.Driver.Temps.Trend.TempRingHead, 3);

  writer.CmdSnapShotClick();
  writer.FinishSnapshot();
  const QByteArray f = FileBytes("Snap1.snp");
  ASSERT_EQ(f.size(), kFileBytes);
  // Head 3: the last two columns are entries 0 and 1, the ones before them empty.
  const qsizetype entry0 = 327682 + 4 * 898;
  EXPECT_EQ(f.mid(327682, 4 * 898), QByteArray(4 * 898, '\xff'));
  EXPECT_EQ(Word(f, entry0), 5000);
  EXPECT_EQ(Word(f, entry0 + 2), 5000);
  EXPECT_EQ(Word(f, entry0 + 4), 4000);
  EXPECT_EQ(Word(f, entry0 + 6), 5000);
}

TEST_F(SnapshotWriterTest, AFolderInPlaceOfTheFileFailsAndLeavesTheWriterIdle) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("Snap1.snp"));
  writer.CmdSnapShotClick();
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Failed (Snap1)");
  EXPECT_FALSE(writer.Writing());
  EXPECT_TRUE(writer.CmdSnapShot.Enabled);
  EXPECT_TRUE(TimerMsg().Enabled());
  EXPECT_FALSE(messages.Raised(StatusMsg::LastSnapshot));
  EXPECT_EQ(messages.Value(StatusMsg::LastSnapshot), ""); // no snapshot exists yet
  Passes(10);
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Failed (Snap1)");
  EXPECT_TRUE(QFileInfo(dir.filePath("Snap1.snp")).isDir());
  // The next press goes on with the next number.
  writer.CmdSnapShotClick();
  Passes(kSteps);
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Complete (Snap2)");
  EXPECT_EQ(FileBytes("Snap2.snp").size(), kFileBytes);
}

TEST_F(SnapshotWriterTest, WithoutASessionFolderNothingIsWritten) {
  recorder.SessionPath.clear();
  writer.CmdSnapShotClick();
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Failed (Snap1)");
  EXPECT_FALSE(writer.Writing());
  EXPECT_FALSE(QFile::exists("Snap1.snp"));
}

// The disk refuses the file past 100,000 bytes.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool Set() const { return set_; }

private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool set_ = false;
};

TEST_F(SnapshotWriterTest, AWriteTheDiskRefusesEndsTheSnapshotAsFailed) {
  writer.CmdSnapShotClick();
  Passes(kSteps);
  ASSERT_EQ(messages.MessageBox.Text, "SnapShot Complete (Snap1)");
  {
    const FileSizeLimit limit(100000);
    ASSERT_TRUE(limit.Set());
    writer.CmdSnapShotClick();
    Passes(kSteps);
  }
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Failed (Snap2)");
  EXPECT_FALSE(writer.Writing());
  EXPECT_TRUE(writer.CmdSnapShot.Enabled);
  EXPECT_TRUE(TimerMsg().Enabled());
  // The rotation keeps naming the snapshot that was written.
  EXPECT_EQ(messages.Shown(StatusMsg::LastSnapshot), "Last SnapShot Filename: Snap1");
  EXPECT_FALSE(Exists("Snap2.snp")) << "the part written is removed";
  EXPECT_EQ(FileBytes("Snap1.snp").size(), kFileBytes);
}

// A file layer that refuses the nth call the writer makes of it (the creation, a write or
// the closing flush), and passes every other one to the file.
class RefusingLayer : public SnapshotFileLayer {
public:
  explicit RefusingLayer(int refused) : refused_(refused) {}
  bool Create(RandomAccessFile& file, const QString& path) override {
    return Allowed() && SnapshotFileLayer::Create(file, path);
  }
  bool Write(RandomAccessFile& file, std::int64_t offset, const char* data, int bytes) override {
    return Allowed() && SnapshotFileLayer::Write(file, offset, data, bytes);
  }
  bool Flush(RandomAccessFile& file) override {
    return Allowed() && SnapshotFileLayer::Flush(file);
  }
  int Calls() const { return calls_; }

private:
  bool Allowed() { return ++calls_ != refused_; }
  int refused_;
  int calls_ = 0;
};

struct RefusedCall {
  const char* what;
  int call; // 1 the creation, 2 the trend record count, then one write a step
};

class SnapshotRefused : public SnapshotWriterTest,
                        public ::testing::WithParamInterface<RefusedCall> {};

// Whatever the layer refuses, no file is left behind and the last-snapshot message goes on
// naming the snapshot before; the next press writes a whole one.
TEST_P(SnapshotRefused, LeavesNoFileAndTheLastNameStands) {
  constexpr int kCalls = 1 + 1 + (kSteps - 2) + 1; // creation, count, a write a step, flush
  RefusingLayer layer(GetParam().call);
  writer.UseFileLayer(layer);
  writer.CmdSnapShotClick();
  Passes(kSteps);
  ASSERT_FALSE(writer.Writing());
  EXPECT_EQ(layer.Calls(), GetParam().call) << "nothing is tried after the refusal";
  EXPECT_EQ(messages.MessageBox.Text, "SnapShot Failed (Snap1)");
  EXPECT_FALSE(Exists("Snap1.snp"));
  EXPECT_EQ(messages.Value(StatusMsg::LastSnapshot), "");
  EXPECT_FALSE(messages.Raised(StatusMsg::LastSnapshot));
  EXPECT_TRUE(writer.CmdSnapShot.Enabled);
  EXPECT_TRUE(TimerMsg().Enabled());

  RefusingLayer accepting(0);
  writer.UseFileLayer(accepting);
  writer.CmdSnapShotClick();
  Passes(kSteps);
  EXPECT_EQ(accepting.Calls(), kCalls);
  EXPECT_EQ(FileBytes("Snap2.snp").size(), kFileBytes);
  EXPECT_EQ(messages.Shown(StatusMsg::LastSnapshot), "Last SnapShot Filename: Snap2");

  RefusingLayer refusing(GetParam().call);
  writer.UseFileLayer(refusing);
  writer.CmdSnapShotClick();
  Passes(kSteps);
  EXPECT_FALSE(Exists("Snap3.snp"));
  EXPECT_EQ(messages.Shown(StatusMsg::LastSnapshot), "Last SnapShot Filename: Snap2");
}

INSTANTIATE_TEST_SUITE_P(
    Writer, SnapshotRefused,
    ::testing::Values(RefusedCall{"creation", 1}, RefusedCall{"trendRecordCount", 2},
                      RefusedCall{"thirdStep", 3}, RefusedCall{"t1Column", 2 + 32768 + 5},
                      RefusedCall{"zeroRow", 2 + 32768 + 900 + 40},
                      RefusedCall{"trendRow", 2 + 32768 + 900 + 800 * 32 + 40},
                      RefusedCall{"setupValue", 2 + kSteps - 2 - 10},
                      RefusedCall{"closingFlush", 2 + kSteps - 2 + 1}),
    [](const ::testing::TestParamInfo<RefusedCall>& info) { return info.param.what; });

// The receive loop of the core takes one step a pass, a tick's passes on a silent line.
TEST_F(SnapshotWriterTest, EachPassOfTheReceiveLoopTakesOneStep) {
  ASSERT_TRUE(core.Link.Loop.OpenMonitorPort());
  state.session.MonitorRunning = true;
  core.Link.Loop.PCMon();
  writer.CmdSnapShotClick();
  EXPECT_EQ(writer.SnapshotFilePos, 3);
  core.Link.Loop.RunTick(); // no byte waits: the tick's least passes
  EXPECT_EQ(writer.SnapshotFilePos, 3 + 10 * ReceiveLoop::IdlePasses);
  core.Link.Loop.RunTick();
  EXPECT_EQ(writer.SnapshotFilePos, 3 + 20 * ReceiveLoop::IdlePasses);
}

} // namespace
