#include "standins/bed/BedStandin.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <set>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using standin::BedFault;
using standin::BedFrameAssembler;
using standin::BedFrameBytes;
using standin::BedStandin;
using Bytes = std::vector<uint8_t>;

namespace {

// The PC's end: the device opened raw, as the monitor opens it.
class PcPort {
public:
  // Leaves Fd at -1 when the open fails. Raw mode keeps the terminal layer from echoing or
  // translating bytes, and the flush drops replies queued before the open.
  explicit PcPort(const std::string& path) {
    Fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (Fd < 0) return;
    termios t{};
    tcgetattr(Fd, &t);
    cfmakeraw(&t);
    tcsetattr(Fd, TCSANOW, &t);
    tcflush(Fd, TCIFLUSH);
  }
  ~PcPort() {
    if (Fd >= 0) close(Fd);
  }
  // A short write fails as well. A fatal assert in a helper leaves only the helper, so the test
  // itself goes on.
  void Write(const Bytes& b) { ASSERT_EQ(write(Fd, b.data(), b.size()), ssize_t(b.size())); }
  void Write(const BedFrameBytes& b) { Write(Bytes(b.begin(), b.end())); }
  // Everything that comes for a while.
  Bytes Read(std::chrono::milliseconds duration) {
    Bytes got;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      // Waiting up to 2 ms a round keeps the loop from spinning; with O_NONBLOCK an idle read
      // returns -1 and is ignored.
      pollfd p{Fd, POLLIN, 0};
      poll(&p, 1, 2);
      uint8_t buffer[512];
      const ssize_t n = read(Fd, buffer, sizeof buffer);
      if (n > 0) got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }
  int Fd = -1;
};

// The replies in what was read, as the PC assembles them.
std::vector<standin::BedFrame> Frames(const Bytes& bytes) {
  // Each call starts a new assembler, so a frame split between two reads is not joined. Frames
  // with a bad sum are returned too.
  BedFrameAssembler a;
  std::vector<standin::BedFrame> out;
  for (uint8_t b : bytes)
    if (auto f = a.Take(b)) out.push_back(*f);
  return out;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 2000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

TEST(BedStandinCodec, FramesAndThermistorCountsOfItsOwn) {
  // The first byte is 0x80 plus the type, with 0x40 added for bit 14 of the value; then come the
  // low 7 bits, the next 7, and the sum of these three bytes & 0x7F. For type 7, 1546 = 12 * 128 +
  // 10 gives 0A 0C, and 0x87 + 0x0A + 0x0C = 0x9D leaves 1D.
  EXPECT_EQ(standin::EncodeBedFrame(0, 0), (BedFrameBytes{0x80, 0, 0, 0}));
  EXPECT_EQ(standin::EncodeBedFrame(1, 16384), (BedFrameBytes{0xC1, 0, 0, 0x41}));
  EXPECT_EQ(standin::EncodeBedFrame(7, 1546), (BedFrameBytes{0x87, 0x0A, 0x0C, 0x1D}));
  EXPECT_EQ(standin::EncodeBedFrame(0, standin::BedSaveGuard),
            (BedFrameBytes{0x80, 0x2D, 0x57, 0x04}));
  EXPECT_EQ(standin::CelsiusToCounts(0), 3033);
  EXPECT_EQ(standin::CelsiusToCounts(30), 9591);
  EXPECT_EQ(standin::CelsiusToCounts(37), 11686);
  EXPECT_EQ(standin::CelsiusToCounts(70), 21480);
  EXPECT_NEAR(standin::CountsToCelsius(9591), 30.0, 0.01);
  EXPECT_GT(standin::CountsToCelsius(31885), 182.0);
}

TEST(BedStandinCodec, AssemblesAsThePcDoesAndCountsBadSums) {
  // 05 06 and the cut 81 10 are the 4 dropped bytes. 82 01 00 sums to 0x83, so 03 fits; 83 01 00
  // would need 04, so that frame comes back with SumOk false.
  BedFrameAssembler a;
  int frames = 0;
  // Stray data bytes, a frame cut by a start byte, a whole one, a bad sum.
  for (uint8_t b : Bytes{0x05, 0x06, 0x81, 0x10, 0x82, 0x01, 0x00, 0x03, 0x83, 0x01, 0x00, 0x00}) {
    if (auto f = a.Take(b)) {
      ++frames;
      if (frames == 1) {
        EXPECT_EQ(f->Type, 2);
        EXPECT_EQ(f->Value, 1);
        EXPECT_TRUE(f->SumOk);
      } else {
        EXPECT_FALSE(f->SumOk);
      }
    }
  }
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(a.BadSums(), 1u);
  EXPECT_EQ(a.DroppedBytes(), 4u);
}

TEST(BedStandinModel, KeepsSixteenSettingsTheSaveOrderApartAndADeterministicWater) {
  standin::BedModel m;
  m.Take(1, standin::CelsiusToCounts(37));
  // The guard value on type 0 copies the settings to Saved instead of being stored as setting 0.
  m.Take(0, standin::BedSaveGuard);
  EXPECT_EQ(m.SaveOrders(), 1u);
  EXPECT_EQ(m.Settings()[0], 0) << "the guard is no mode word";
  EXPECT_EQ(m.Saved()[1], standin::CelsiusToCounts(37));
  m.Take(0, 513); // on
  EXPECT_FALSE(m.Take(16, 5));
  // The copy takes the whole state, so after equal steps both must agree exactly, hence EXPECT_EQ
  // on the temperatures.
  standin::BedModel twin = m;
  for (int i = 0; i < 3000; ++i) { // 60 s
    m.Step(0.02);
    twin.Step(0.02);
  }
  EXPECT_EQ(m.OutletC(), twin.OutletC());
  EXPECT_NEAR(m.OutletC(), 37.0, 0.2);
  EXPECT_LT(m.InletC(), m.OutletC());
  // The flow command every other reply; every echo and datum in the rotation.
  std::set<int> types;
  for (int i = 0; i < 60; ++i) {
    const auto [type, value] = m.NextReply();
    if (i % 2 == 0) {
      EXPECT_EQ(type, 20);
    }
    types.insert(type);
  }
  for (int t : {0, 1, 2, 7, 15, 20, 21, 22, 23, 24, 25, 26})
    EXPECT_TRUE(types.count(t)) << t;
  // A short of one reading reaches the PC however far off the next outlet reply is.
  m.ShortThermistor(1);
  std::vector<int> readings;
  for (int i = 0; i < 200; ++i) {
    const auto [type, value] = m.NextReply();
    if (type == 23 || type == 24) readings.push_back(value);
  }
  ASSERT_GE(readings.size(), 4u);
  // By the codec test 31885 counts read as over 182 degrees, far from the 37 set here, so the
  // threshold tells a short from a real reading.
  EXPECT_GE(readings[0], 31885);
  for (std::size_t i = 1; i < readings.size(); ++i)
    EXPECT_LT(readings[i], 31885) << i;
}

TEST(BedStandinLine, RepliesOftenTakesCommandsAnswersTheStopAtOnceAndOutlivesAReopen) {
  BedStandin bed;
  std::string error;
  ASSERT_TRUE(bed.Start(&error)) << error;
  {
    PcPort pc(bed.DevicePath());
    ASSERT_GE(pc.Fd, 0);
    const Bytes got = pc.Read(300ms);
    const auto frames = Frames(got);
    EXPECT_GE(frames.size(), 6u) << "at least one reply every 50 ms";
    pc.Write(standin::EncodeBedFrame(1, 11686));
    pc.Write(standin::EncodeBedFrame(0, 513));
    pc.Write(standin::EncodeBedFrame(0, standin::BedSaveGuard));
    // Type 5, value 16: 0x85 + 0x10 = 0x95 would need the sum 15. The frame still lands in
    // Received, which is why the wait is for 4.
    Bytes bad{0x85, 0x10, 0x00, 0x00};
    pc.Write(bad);
    ASSERT_TRUE(WaitFor([&] { return bed.Received().size() >= 4; }));
    EXPECT_EQ(bed.LastValue(1), 11686);
    EXPECT_EQ(bed.LastValue(0), 513);
    EXPECT_EQ(bed.SaveOrders(), 1u);
    EXPECT_EQ(bed.BadSums(), 1u);
    EXPECT_EQ(bed.Settings()[5], 0) << "a bad sum changes nothing";
    EXPECT_EQ(bed.Received()[2].Bytes, (BedFrameBytes{0x80, 0x2D, 0x57, 0x04}));
  }
  // The PC closed its end; the same device opens again.
  PcPort pc(bed.DevicePath());
  ASSERT_GE(pc.Fd, 0);
  pc.Read(50ms);
  pc.Write(standin::EncodeBedFrame(0, 0));
  // WaitFor does not read the port, so the echo of the stop stays queued for the read that
  // follows.
  ASSERT_TRUE(WaitFor([&] { return bed.StopAnswers() == 1; }));
  const Bytes after = pc.Read(60ms);
  bool stopEcho = false;
  for (const auto& f : Frames(after))
    if (f.Type == 0 && f.Value == 0) stopEcho = true;
  EXPECT_TRUE(stopEcho);
  EXPECT_EQ(bed.Received().back().Bytes, (BedFrameBytes{0x80, 0, 0, 0}));
  bed.Stop();
}

TEST(BedStandinLine, FaultsSilenceGarbagePartialBadSumsShortedAndUnplugged) {
  BedStandin bed;
  ASSERT_TRUE(bed.Start());
  PcPort pc(bed.DevicePath());
  pc.Read(60ms);
  bed.InjectFault(BedFault::Silence, 300);
  pc.Read(40ms); // what was on its way
  // 40 + 200 ms stay inside the 300 ms of silence and the next 200 ms outlast it, so the faults
  // below start on a live line.
  EXPECT_TRUE(pc.Read(200ms).empty());
  pc.Read(200ms);
  bed.InjectFault(BedFault::Garbage, 5);
  bed.InjectFault(BedFault::Partial, 1);
  bed.InjectFault(BedFault::BadSum, 1);
  bed.InjectFault(BedFault::Shorted, 80);
  const Bytes got = pc.Read(1200ms);
  BedFrameAssembler a;
  bool shorted = false;
  for (uint8_t b : got)
    if (auto f = a.Take(b))
      if ((f->Type == 23 || f->Type == 24) && f->Value >= 31885) shorted = true;
  // 5 garbage bytes and at least 2 of the partial frame. One bad sum in all means that neither
  // passes for a full frame.
  EXPECT_GE(a.DroppedBytes(), 5u + 2u);
  EXPECT_EQ(a.BadSums(), 1u);
  EXPECT_TRUE(shorted);
  bed.InjectFault(BedFault::Unplugged, 300);
  pc.Read(40ms);
  pc.Write(standin::EncodeBedFrame(4, 999)); // lost on the way
  EXPECT_TRUE(pc.Read(150ms).empty());
  pc.Read(200ms);
  EXPECT_FALSE(bed.LastValue(4).has_value());
  EXPECT_FALSE(pc.Read(100ms).empty()) << "back after the unplugging";
}

TEST(BedStandinProgram, PrintsItsDeviceAndTakesCommands) {
  QProcess p;
  p.start(QString(BC_BINARY_DIR) + "/bin/BedStandin", {});
  ASSERT_TRUE(p.waitForStarted(5000));
  ASSERT_TRUE(p.waitForReadyRead(5000));
  const std::string path = QString::fromUtf8(p.readLine()).trimmed().toStdString();
  ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
  {
    PcPort pc(path);
    pc.Write(standin::EncodeBedFrame(1, 11686));
    // Keeps the port open for a while so that the program can take the frame before this end
    // closes.
    pc.Read(100ms);
  }
  // Sends one command and takes one line back. No event loop runs here, so waitForReadyRead also
  // pushes the queued command out.
  auto ask = [&](const char* command) {
    p.write(command);
    EXPECT_TRUE(p.waitForReadyRead(5000));
    return QString::fromUtf8(p.readLine()).trimmed();
  };
  EXPECT_EQ(ask("last 1\n"), "last 1 11686");
  EXPECT_TRUE(ask("status\n").startsWith("frames 1 bad sums 0 replies"));
  p.kill();
  p.waitForFinished(5000);
}

TEST(BedStandinProgram, LogsEveryFrameTheStopAnswerAndEveryFault) {
  const std::string log = testing::TempDir() + "BedStandinLog.txt";
  std::remove(log.c_str());
  QProcess p;
  p.start(QString(BC_BINARY_DIR) + "/bin/BedStandin", {"--log", QString::fromStdString(log)});
  ASSERT_TRUE(p.waitForStarted(5000));
  ASSERT_TRUE(p.waitForReadyRead(5000));
  const std::string path = QString::fromUtf8(p.readLine()).trimmed().toStdString();
  for (const char* command : {"garbage 5\n", "partial\n", "badsum 2\n", "short 3\n",
                              "silence 100\n", "unplug 100\n"})
    p.write(command);
  // QProcess::write only queues the text; without this wait the commands could stay unsent during
  // the sleep.
  ASSERT_TRUE(p.waitForBytesWritten(5000));
  std::this_thread::sleep_for(300ms); // the line is back
  {
    PcPort pc(path);
    pc.Write(standin::EncodeBedFrame(1, 11686));
    pc.Write(Bytes{0x85, 0x10, 0x00, 0x00});
    pc.Write(standin::EncodeBedFrame(0, 0));
    pc.Read(200ms);
  }
  // A killed program cannot flush its buffers, so each line has to have reached the log by now.
  p.kill();
  p.waitForFinished(5000);
  std::vector<std::string> lines;
  if (FILE* in = std::fopen(log.c_str(), "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, in)) {
      std::string text(line);
      ASSERT_FALSE(text.empty());
      text.pop_back();
      // If a line has no space, npos + 1 wraps to 0 and the whole line is kept.
      lines.push_back(text.substr(text.find(' ') + 1)); // after the milliseconds
    }
    std::fclose(in);
  }
  // The lists must match exactly, so ordinary replies may not appear in the log. 11686 = 91 * 128
  // + 38 shows as 26 5B.
  const std::vector<std::string> expected = {
      "fault garbage 5", "fault partial 1",        "fault badsum 2",
      "fault short 3",   "fault silence 100",      "fault unplug 100",
      "rx 81 26 5B 02",  "rx 85 10 00 00 bad sum", "rx 80 00 00 00",
      "tx 80 00 00 00 stop answer"};
  EXPECT_EQ(lines, expected);
}

} // namespace
