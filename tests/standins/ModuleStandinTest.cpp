#include "standins/module/ModuleStandin.h"
#include "tests/standins/StreamCheck.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <fcntl.h>
#include <map>
#include <numeric>
#include <poll.h>
#include <pty.h>
#include <set>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace streamcheck;
using namespace std::chrono_literals;
using standin::FaultKind;
using standin::ModuleStandin;
using standin::ModuleStandinOptions;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

namespace {

// The PC's end of the line: the device opened raw, as the monitor opens it.
class Port {
public:
  // The flush drops what was queued before the open; the tests for leading garbage and for the
  // backlog pass false to keep it. If the open fails, Fd stays -1 and Ok returns false.
  explicit Port(const std::string& path, bool flush = true) {
    Fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (Fd < 0) return;
    termios t{};
    tcgetattr(Fd, &t);
    cfmakeraw(&t);
    tcsetattr(Fd, TCSANOW, &t);
    if (flush) tcflush(Fd, TCIFLUSH);
  }
  // Takes over an open descriptor and closes it at the end. Its modes stay as they are: neither
  // raw mode nor O_NONBLOCK is set here.
  explicit Port(int fd) : Fd(fd) {}
  ~Port() {
    if (Fd >= 0) close(Fd);
  }
  bool Ok() const { return Fd >= 0; }

  // Reads for a while; Arrivals keeps when each read came and how much it brought.
  void Read(std::chrono::milliseconds duration) {
    const auto end = Clock::now() + duration;
    while (Clock::now() < end) {
      pollfd p{Fd, POLLIN, 0};
      poll(&p, 1, 2);
      uint8_t buffer[4096];
      const ssize_t n = read(Fd, buffer, sizeof buffer);
      if (n > 0) {
        Data.insert(Data.end(), buffer, buffer + n);
        // The second value is the total size of Data after this read, not the size of the read
        // itself.
        Arrivals.push_back({Clock::now(), Data.size()});
      }
    }
  }
  void Write(const Bytes& b) {
    ASSERT_EQ(write(Fd, b.data(), b.size()), static_cast<ssize_t>(b.size()));
  }

  Bytes Data;
  std::vector<std::pair<Clock::time_point, size_t>> Arrivals;
  int Fd = -1;
};

template <typename F> bool WaitFor(F done, std::chrono::milliseconds limit = 2000ms) {
  const auto end = Clock::now() + limit;
  // The condition is tested before the clock, so one that already holds passes at once.
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

Bytes WithChecksum(Bytes b) {
  b.push_back(static_cast<uint8_t>(std::accumulate(b.begin(), b.end(), 0) & 0x7F));
  return b;
}

// Segments that are not a 10-byte packet, by length.
std::vector<size_t> OddLengths(const Split& s) {
  // Bytes ahead of the first sync are kept in Leading and do not count here.
  std::vector<size_t> odd;
  for (const auto& seg : s.Segments)
    if (seg.Bytes.size() != 10) odd.push_back(seg.Bytes.size());
  return odd;
}

std::vector<Bytes> Packets(const Split& s) {
  std::vector<Bytes> out;
  for (const auto& seg : s.Segments)
    if (seg.Bytes.size() == 10) out.push_back(seg.Bytes);
  return out;
}

struct Started {
  // A constructor cannot use a fatal assert, so the outcome is kept in Ok for the tests to assert.
  explicit Started(ModuleStandinOptions o = {}) : M(o) {
    std::string error;
    Ok = M.Start(&error);
    EXPECT_TRUE(Ok) << error;
  }
  ModuleStandin M;
  bool Ok = false;
};

} // namespace

TEST(ModuleStandin, StreamOnThePseudoTerminalAtAbout900PerSecond) {
  Started s;
  ASSERT_TRUE(s.Ok);
  ASSERT_EQ(s.M.DevicePath().rfind("/dev/pts/", 0), 0u) << s.M.DevicePath();
  Port port(s.M.DevicePath());
  ASSERT_TRUE(port.Ok());
  port.Read(1300ms);
  const Split split = SplitStream(port.Data);
  EXPECT_TRUE(OddLengths(split).empty());
  const auto packets = Packets(split);
  ASSERT_GT(packets.size(), 900u);
  std::set<int> ids;
  for (size_t i = 0; i < packets.size(); ++i) {
    if (i > 0) {
      // The phase runs 0, 1, 2, 3 and starts again, so a single lost or repeated packet breaks the
      // chain.
      EXPECT_EQ(Phase(packets[i]), (Phase(packets[i - 1]) + 1) % 4) << i;
    }
    // One packet in four is a slow one, so the first 900 hold 225 of them, enough to go through 63
    // ids more than three times.
    if (i < 900 && Phase(packets[i]) == 3) ids.insert(SlowId(packets[i]));
  }
  EXPECT_EQ(ids.size(), 63u);
  EXPECT_FALSE(ids.count(0));

  // Pace, loosely: packets over the time between the first and last reads.
  ASSERT_GE(port.Arrivals.size(), 2u);
  const double seconds =
      std::chrono::duration<double>(port.Arrivals.back().first - port.Arrivals.front().first)
          .count();
  // Taking the difference leaves out the bytes of the first read, so the count covers the same
  // span as the time above.
  const double bytes =
      static_cast<double>(port.Arrivals.back().second - port.Arrivals.front().second);
  const double rate = bytes / 10.0 / seconds;
  EXPECT_GT(rate, 700.0);
  EXPECT_LT(rate, 1100.0);

  // The reports say what went out: the last value of each steady item.
  std::map<int, Bytes> last;
  for (const auto& p : packets)
    if (Phase(p) == 3) last[SlowId(p)] = p;
  // Fetched after the reading has ended, when more packets may have gone out; the comparison works
  // because these items hold steady values.
  const auto reports = s.M.SlowAll();
  for (int id = 1; id <= 63; ++id) {
    EXPECT_GT(reports[id].Count, 0u) << id;
    if (id == 56) continue; // the memory monitor reply walks its index
    EXPECT_EQ(reports[id].Last.b8, last[id][8]) << id;
    EXPECT_EQ(reports[id].Last.b9, last[id][9]) << id;
  }
  // Packets sent before the open were flushed and later ones may be unread, hence at least and not
  // equal.
  EXPECT_GE(s.M.PacketsSent(), packets.size());
  EXPECT_GE(s.M.BeatsSent(), 6u);
  EXPECT_EQ(s.M.PacketsDropped(), 0u);
}

// The stream goes out in batches, as the monitor's ticks take it: whole packets, several a
// write, where a reader polling every 2 ms would see one or two of a steady trickle.
TEST(ModuleStandin, SendsInBatchesOfWholePackets) {
  Started s;
  ASSERT_TRUE(s.Ok);
  Port port(s.M.DevicePath());
  port.Read(50ms); // past the start
  // Both are emptied together, since the average below divides the size of one by that of the
  // other.
  port.Data.clear();
  port.Arrivals.clear();
  port.Read(500ms);
  ASSERT_GE(port.Arrivals.size(), 10u);
  const double perArrival =
      static_cast<double>(port.Data.size()) / 10.0 / static_cast<double>(port.Arrivals.size());
  // At about 900 packets a second, 500 ms bring some 450, so 5 per read means at most about 90
  // reads.
  EXPECT_GE(perArrival, 5.0);
  EXPECT_TRUE(OddLengths(SplitStream(port.Data)).empty());
}

TEST(ModuleStandin, EchoesThePcAliveToggle) {
  Started s;
  ASSERT_TRUE(s.Ok);
  Port port(s.M.DevicePath());
  auto echoSeen = [&port](bool on) {
    const auto end = Clock::now() + 1500ms;
    while (Clock::now() < end) {
      // Starting each round empty means that only packets from this 100 ms slice are looked at.
      // The echo is bit 1 of byte 9 in slow item 1.
      port.Data.clear();
      port.Read(100ms);
      for (const auto& p : Packets(SplitStream(port.Data)))
        if (Phase(p) == 3 && SlowId(p) == 1 && ((p[9] & 2) != 0) == on) return true;
    }
    return false;
  };
  EXPECT_TRUE(echoSeen(false));
  port.Write(WithChecksum({0x81, 0x01, 0x00}));
  EXPECT_TRUE(echoSeen(true));
  EXPECT_TRUE(s.M.PcAliveEcho());
  EXPECT_EQ(s.M.LastCommand(0x81), WithChecksum({0x81, 0x01, 0x00}));
  // A damaged toggle changes nothing.
  port.Write({0x81, 0x00, 0x00, 0x7F});
  ASSERT_TRUE(WaitFor([&] { return s.M.CommandDiscardTotal() == 1; }));
  EXPECT_TRUE(s.M.PcAliveEcho());
  port.Write(WithChecksum({0x81, 0x00, 0x00}));
  EXPECT_TRUE(echoSeen(false));
  // Bit 0 (standard box) and the revision stay as they were.
  port.Data.clear();
  port.Read(300ms);
  for (const auto& p : Packets(SplitStream(port.Data)))
    if (Phase(p) == 3 && SlowId(p) == 1) {
      EXPECT_EQ(p[8], 20);
      EXPECT_EQ(p[9] & 1, 0);
    }
}

TEST(ModuleStandin, ByteFaultsShowInTheStream) {
  struct Case {
    FaultKind Kind;
    std::vector<size_t> Odd; // lengths of the segments that are not packets
  };
  // The high bit marks the start of a packet. One byte lost from 10 gives 9 and one added gives
  // 11; a high bit on byte 5 starts a false packet, so 10 falls into 5 + 5.
  const std::vector<Case> cases = {
      {FaultKind::LostByte, {9}},
      {FaultKind::ExtraByte, {11}},
      {FaultKind::HighBitData, {5, 5}},
  };
  Started s;
  ASSERT_TRUE(s.Ok);
  Port port(s.M.DevicePath());
  for (const auto& c : cases) {
    SCOPED_TRACE(standin::FaultKindName(c.Kind));
    port.Data.clear();
    port.Read(50ms);
    ASSERT_TRUE(s.M.InjectFault(c.Kind));
    port.Read(150ms);
    const Split split = SplitStream(port.Data);
    EXPECT_EQ(OddLengths(split), c.Odd);
    EXPECT_EQ(s.M.FaultCount(c.Kind), 1u);
    if (c.Kind == FaultKind::HighBitData) {
      // The false sync is byte 5 of the packet with bit 7 set; the rest is intact.
      for (size_t i = 0; i + 1 < split.Segments.size(); ++i)
        if (split.Segments[i].Bytes.size() == 5) {
          EXPECT_EQ(split.Segments[i + 1].Bytes.size(), 5u);
          break;
        }
    }
  }
  const auto log = s.M.Faults();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_LT(log[0].Packet, log[1].Packet);
}

TEST(ModuleStandin, FaultEveryNPackets) {
  Started s;
  ASSERT_TRUE(s.Ok);
  Port port(s.M.DevicePath());
  s.M.SetFaultEvery(FaultKind::LostByte, 50);
  port.Read(400ms);
  s.M.SetFaultEvery(FaultKind::LostByte, 0);
  const Split split = SplitStream(port.Data);
  size_t lost = 0, since = 0;
  bool first = true;
  for (const auto& seg : split.Segments) {
    if (seg.Bytes.size() == 9) {
      // The run before the first fault is not judged, as its length depends on when the setting
      // took hold. After that, the period of 50 includes the damaged packet itself.
      if (!first) {
        EXPECT_EQ(since, 49u) << "49 good packets between two faults";
      }
      first = false;
      ++lost;
      since = 0;
    } else {
      EXPECT_EQ(seg.Bytes.size(), 10u);
      ++since;
    }
  }
  // 400 ms at about 900 a second is 360 packets, so about 7 faults; 4 leaves room for a slow
  // machine.
  EXPECT_GE(lost, 4u);
}

TEST(ModuleStandin, SilenceAndBursts) {
  Started s;
  ASSERT_TRUE(s.Ok);
  Port port(s.M.DevicePath());
  port.Read(50ms);
  s.M.SilenceFor(300ms);
  port.Read(500ms);
  auto longestGap = [&port](size_t from) {
    double gap = 0;
    for (size_t i = from + 1; i < port.Arrivals.size(); ++i)
      gap = std::max(
          gap, std::chrono::duration<double>(port.Arrivals[i].first - port.Arrivals[i - 1].first)
                   .count());
    return gap;
  };
  // 300 ms of silence were asked for; 0.2 s leaves slack for scheduling.
  EXPECT_GT(longestGap(0), 0.2);
  EXPECT_TRUE(OddLengths(SplitStream(port.Data)).empty()) << "silence falls between packets";
  EXPECT_EQ(s.M.FaultCount(FaultKind::Silence), 1u);

  // Bursts: the bytes come in lumps every 100 ms, not every millisecond.
  port.Data.clear();
  port.Arrivals.clear();
  s.M.SetBursts(100ms);
  port.Read(650ms);
  s.M.SetBursts(0ms);
  // 650 ms hold about 6 lumps, so 4 long gaps are a loose floor. At about 9000 bytes a second some
  // 5850 bytes should come, against the 4000 asked for below.
  size_t gaps = 0;
  for (size_t i = 1; i < port.Arrivals.size(); ++i)
    if (port.Arrivals[i].first - port.Arrivals[i - 1].first > 60ms) ++gaps;
  EXPECT_GE(gaps, 4u);
  EXPECT_TRUE(OddLengths(SplitStream(port.Data)).empty());
  EXPECT_GE(s.M.FaultCount(FaultKind::Bursts), 4u);
  const auto bytes = port.Data.size();
  EXPECT_GT(bytes, 4000u) << "the average rate is kept";
}

TEST(ModuleStandin, GarbageBeforeTheFirstSync) {
  ModuleStandinOptions o;
  o.GarbageFirst = true;
  o.GarbageBytes = 17;
  ModuleStandin m(o);
  ASSERT_TRUE(m.Start());
  Port port(m.DevicePath(), false); // keep what was sent before we opened
  port.Read(100ms);
  const Split split = SplitStream(port.Data);
  // The garbage must hold nothing that looks like a sync, or Leading would end before 17.
  EXPECT_EQ(split.Leading.size(), 17u);
  EXPECT_TRUE(OddLengths(split).empty());
  EXPECT_GT(Packets(split).size(), 50u);
  EXPECT_EQ(m.FaultCount(FaultKind::GarbageFirst), 1u);
  EXPECT_FALSE(m.InjectFault(FaultKind::GarbageFirst)) << "only before the first sync";
}

TEST(ModuleStandin, ALateReaderGetsNoStaleBacklog) {
  Started s;
  ASSERT_TRUE(s.Ok);
  // 1.6 s at about 9000 bytes a second is 14400 bytes, more than the 13096 allowed below, so part
  // of the backlog has to be thrown away.
  std::this_thread::sleep_for(1600ms);
  Port port(s.M.DevicePath(), false);
  uint8_t buffer[65536];
  ssize_t queued = 0;
  // The port is non-blocking, so read returns -1 once the queue is empty and the loop ends.
  for (ssize_t n; (n = read(port.Fd, buffer, sizeof buffer)) > 0;)
    queued += n;
  EXPECT_LE(queued, 9000 + 4096) << "about the PC's input queue at most";
  EXPECT_GT(s.M.BytesDiscardedUnread(), 0u);
  EXPECT_EQ(s.M.PacketsDropped(), 0u) << "new packets still go out";
}

TEST(ModuleStandin, ChecksCommandPacketsSplitAcrossWrites) {
  Started s;
  ASSERT_TRUE(s.Ok);
  Port port(s.M.DevicePath());
  const Bytes longCmd = WithChecksum({0x93, 10, 20, 30, 40, 50, 60});
  port.Write({longCmd.begin(), longCmd.begin() + 3});
  std::this_thread::sleep_for(20ms);
  port.Write({longCmd.begin() + 3, longCmd.end()});
  const Bytes brk = WithChecksum({0x8A, 0x04, 0x40});
  for (uint8_t b : brk)
    port.Write({b});
  port.Write({0xC2, 0x2C, 0x02, 0x71}); // bad checksum
  port.Write({0xC0, 0x00, 0x00, 0x40}); // the filler: never sent
  port.Write(WithChecksum({0xC2, 0x2C, 0x02}));
  // Both counts are waited for, as the commands are taken apart from the test's own flow.
  ASSERT_TRUE(
      WaitFor([&] { return s.M.GoodCommandCount() == 3 && s.M.CommandDiscardTotal() == 2; }));
  EXPECT_EQ(s.M.LastCommand(0x93), longCmd);
  EXPECT_EQ(s.M.LastCommand(0x8A, 4), brk);
  EXPECT_EQ(s.M.LastCommand(0xC2), WithChecksum({0xC2, 0x2C, 0x02}));
  const auto log = s.M.CommandLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].Bytes[0], 0x93);
  EXPECT_EQ(log[1].Bytes[0], 0x8A);
  EXPECT_EQ(log[2].Bytes[0], 0xC2);
  const auto discards = s.M.CommandDiscards();
  ASSERT_EQ(discards.size(), 2u);
  EXPECT_EQ(discards[0].Reason, standin::DiscardReason::BadChecksum);
  EXPECT_EQ(discards[1].Reason, standin::DiscardReason::UnknownCommand);
  EXPECT_EQ(discards[1].Bytes, (Bytes{0xC0, 0x00, 0x00, 0x40}));
  EXPECT_EQ(s.M.CommandBytesReceived(), 8u + 4 + 4 + 4 + 4);
  // Clearing also forgets the last packet of each command, not just the counts.
  s.M.ClearCommandLogs();
  EXPECT_EQ(s.M.GoodCommandCount(), 0u);
  EXPECT_FALSE(s.M.LastCommand(0x93));
}

TEST(ModuleStandin, WritesToADeviceItIsGiven) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  char name[256] = {};
  ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
  Port pc(master); // the test holds the other end
  termios t{};
  tcgetattr(master, &t);
  cfmakeraw(&t);
  tcsetattr(master, TCSANOW, &t);
  ModuleStandinOptions o;
  o.DevicePath = name;
  {
    ModuleStandin m(o);
    ASSERT_TRUE(m.Start());
    EXPECT_EQ(m.DevicePath(), name);
    pc.Read(200ms);
    pc.Write(WithChecksum({0x81, 0x01, 0x00}));
    EXPECT_TRUE(WaitFor([&] { return m.PcAliveEcho(); }));
  }
  close(slave);
  const Split split = SplitStream(pc.Data);
  EXPECT_TRUE(OddLengths(split).empty());
  EXPECT_GT(Packets(split).size(), 100u);
}

TEST(ModuleStandin, FailsCleanlyOnAMissingDevice) {
  ModuleStandinOptions o;
  o.DevicePath = "/nonexistent/tty";
  ModuleStandin m(o);
  std::string error;
  // A failed start has to name the device in its message and leave nothing running.
  EXPECT_FALSE(m.Start(&error));
  EXPECT_NE(error.find("/nonexistent/tty"), std::string::npos);
  EXPECT_FALSE(m.Running());
}

TEST(ModuleStandinProgram, PrintsThePathThenSends) {
  QProcess p;
  // Asks for an extra byte in each 100th packet. The 400 ms read below brings about 360 packets,
  // so about 3 segments of 11 bytes, of which 2 are required.
  p.start(QString(BC_BINARY_DIR) + "/bin/ModuleStandin", {"--fault-every", "100", "extra"});
  ASSERT_TRUE(p.waitForStarted(5000));
  ASSERT_TRUE(p.waitForReadyRead(5000));
  const std::string path = QString::fromUtf8(p.readLine()).trimmed().toStdString();
  ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
  {
    Port port(path);
    ASSERT_TRUE(port.Ok());
    port.Read(400ms);
    const auto odd = OddLengths(SplitStream(port.Data));
    EXPECT_GE(odd.size(), 2u);
    for (size_t n : odd)
      EXPECT_EQ(n, 11u);
  }
  p.write("status\n");
  ASSERT_TRUE(p.waitForReadyRead(5000));
  EXPECT_TRUE(p.readLine().startsWith("packets "));
  p.kill();
  p.waitForFinished(5000);
}
