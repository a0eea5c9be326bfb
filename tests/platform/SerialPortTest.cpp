/*
 * Drives SerialPort from both ends and checks what comes out. Some tests run it over a real
 * pseudo-terminal, so termios settings, descriptors and kernel buffering take part; others hand it
 * a backend that fails a chosen step, refuses output or counts reads. Received bytes take two
 * stages: BytesAvailable pulls them from the device into the port's queue, and ReadByte then takes
 * one from that queue without touching the device. This is why the receiving loops ask first and
 * drain afterwards. Helpers that own both a port and something it uses depend on their member
 * order for a clean teardown.
 */
#include "platform/SerialPort.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A pseudo-terminal: the port opens the slave side, the test plays the device on the master.
class Pty {
public:
  Pty() {
    char name[128];
    termios raw{};
    // Starting raw keeps the line discipline from echoing or translating bytes before a port has
    // set the line up.
    cfmakeraw(&raw);
    EXPECT_EQ(openpty(&master_, &slave_, name, &raw, nullptr), 0);
    path_ = QString::fromLatin1(name);
    // A non-blocking master makes Send return a short count or -1 when the kernel buffer is full.
    // The tests that push thousands of bytes from the same thread that reads them would otherwise
    // hang here.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    CloseMaster();
    ::close(slave_);
  }
  // The device goes away, as an unplugged adapter does.
  void CloseMaster() {
    // The check and the reset to -1 let a test close the master early and the destructor call this
    // again, without closing a descriptor number twice.
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  const QString& Path() const { return path_; }
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  // Returns how many bytes the kernel took, which can be fewer than given, or -1 if it took none.
  // Bulk senders must advance by positive results only and offer the rest again.
  int Send(const std::vector<uint8_t>& bytes) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    return static_cast<int>(n);
  }
  // What the port wrote, waiting up to `tries` x 10 ms for `count` bytes.
  std::vector<uint8_t> Receive(size_t count, int tries = 100) {
    // Each round waits at most 10 ms, so the default 100 tries bound the wait to about a second.
    // The result can be shorter than `count` on timeout, or longer, because one read takes up to
    // 256 bytes.
    std::vector<uint8_t> got;
    for (; tries > 0 && got.size() < count; --tries) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      uint8_t buf[256];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) got.insert(got.end(), buf, buf + n);
    }
    return got;
  }

private:
  // The test holds its own slave descriptor for the whole life of the pair. It lets tcgetattr
  // inspect the line, and it keeps the pair from hanging up when the port under test closes its
  // side.
  int master_ = -1, slave_ = -1;
  QString path_;
};

// The condition does the work here: each evaluation calls BytesAvailable, which fetches from the
// device, while qWaitFor runs the event loop in between. Gives up after two seconds and returns
// false.
bool WaitForBytes(SerialPort& port, int count) {
  return QTest::qWaitFor([&] { return port.BytesAvailable() >= count; }, 2000);
}

TEST(SerialDevicePath, DefaultTableAndOverride) {
  // An override in the caller's environment would win over the built-in table, so the two names
  // are cleared before the defaults are checked. The default is the COM number less one: COM12
  // gives ttyS11.
  qunsetenv("BELLCOURT_COM1");
  qunsetenv("BELLCOURT_COM8");
  EXPECT_EQ(SerialDevicePath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(SerialDevicePath("COM8"), "/dev/ttyS7");
  EXPECT_EQ(SerialDevicePath("COM12"), "/dev/ttyS11");
  qputenv("BELLCOURT_COM8", "/dev/ttyUSB0");
  EXPECT_EQ(SerialDevicePath("COM8"), "/dev/ttyUSB0");
  qunsetenv("BELLCOURT_COM8");
  // Rejected names give an empty path: no number, zero, 256, another prefix, a leading zero, or
  // anything after the digits. The last rule keeps a name such as COM1/../x from turning into a
  // path.
  for (const char* bad : {"", "COM", "COM0", "COM256", "LPT1", "COM1/../x", "COM01"})
    EXPECT_EQ(SerialDevicePath(bad), QString()) << bad;
}

TEST(SerialPort, BytesPassBothWaysUnchangedOverAPseudoTerminal) {
  Pty pty;
  // The override is the only way to lead Open, which takes a COM name, to the pseudo-terminal. It
  // is needed just for the lookup and is removed right after, so that later tests see the default
  // table.
  qputenv("BELLCOURT_COM3", pty.Path().toLocal8Bit());
  SerialPort port;
  const SerialOpenResult r = port.Open("COM3");
  qunsetenv("BELLCOURT_COM3");
  ASSERT_TRUE(r.Ok()) << r.MessageText().toStdString();
  EXPECT_EQ(r.MessageText(), "No Errors");
  EXPECT_TRUE(port.IsOpen());

  uint8_t b = 0;
  EXPECT_FALSE(port.ReadByte(b)) << "nothing queued: the read returns at once";

  // Every byte value a raw line must not translate: CR, LF, ^C, XON, XOFF, DEL, 0xFF.
  std::vector<uint8_t> sent;
  for (int i = 0; i < 256; ++i)
    sent.push_back(static_cast<uint8_t>(i));
  ASSERT_EQ(pty.Send(sent), 256);
  ASSERT_TRUE(WaitForBytes(port, 256));
  std::vector<uint8_t> got;
  while (port.ReadByte(b))
    got.push_back(b);
  EXPECT_EQ(got, sent);

  for (uint8_t v : {0x80, 0x0A, 0x0D, 0x11, 0x13, 0xFF})
    port.WriteByte(v);
  EXPECT_EQ(pty.Receive(6), (std::vector<uint8_t>{0x80, 0x0A, 0x0D, 0x11, 0x13, 0xFF}));
}

TEST(SerialPort, AppliesTheLineSettings) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenDevice(pty.Path()).Ok());
  termios t{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
  EXPECT_EQ(cfgetispeed(&t), B115200);
  EXPECT_EQ(cfgetospeed(&t), B115200);
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), tcflag_t(0));
  EXPECT_EQ(t.c_oflag & OPOST, tcflag_t(0));
  // With VMIN and VTIME both 0, a read returns at once with whatever is there, even nothing. Any
  // other pair could make a read wait for the device.
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
  port.Close();

  // The same port object is opened again after Close with other settings, so the speed must come
  // from this call and not linger from the first open.
  SerialSettings bed;
  bed.baud = 2400;
  bed.inputQueue = 1024;
  ASSERT_TRUE(port.OpenDevice(pty.Path(), bed).Ok());
  ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B2400);
}

TEST(SerialPort, OpenFailuresAreNotAvailable) {
  QTemporaryDir dir;
  SerialPort port;
  // A device that cannot be opened is reported apart from one that fails during setup: there is no
  // step number, so ErrorValueText is empty. A name with no device path, such as LPT1, ends the
  // same way.
  SerialOpenResult r = port.OpenDevice(dir.filePath("no-such-device"));
  EXPECT_EQ(r.status, SerialOpenStatus::NotAvailable);
  EXPECT_EQ(r.MessageText(), "Serial Port Not Available");
  EXPECT_EQ(r.ErrorValueText(), "");
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Open("LPT1").status, SerialOpenStatus::NotAvailable);

  // Not shared: a second opener of the same device is refused.
  Pty pty;
  SerialPort first, second;
  ASSERT_TRUE(first.OpenDevice(pty.Path()).Ok());
  EXPECT_EQ(second.OpenDevice(pty.Path()).status, SerialOpenStatus::NotAvailable);
  // Closing the first port must give up its exclusive hold, or the second could not open the
  // device now.
  first.Close();
  EXPECT_TRUE(second.OpenDevice(pty.Path()).Ok());
}

TEST(SerialPort, AFileThatIsNoTerminalFailsTheFirstSetupStep) {
  QTemporaryDir dir;
  QFile f(dir.filePath("plain"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  SerialPort port;
  // A plain file can be opened, but it has no terminal state to read. That is step 1, the first
  // after the open, so the result is SetupFailed and not NotAvailable.
  const SerialOpenResult r = port.OpenDevice(f.fileName());
  EXPECT_EQ(r.status, SerialOpenStatus::SetupFailed);
  EXPECT_EQ(r.setupError, 1);
  EXPECT_FALSE(port.IsOpen());
}

// Fails one chosen setup step and records what the port asked of it.
class FailingBackend : public SerialBackend {
public:
  // Step 0 is the open, 1 to 5 are the setup steps, and -1 matches none, so everything succeeds.
  // The log is held by plain pointer and must outlive the backend, since Close writes to it too.
  explicit FailingBackend(int failStep, std::vector<std::string>* log)
      : failStep_(failStep), log_(log) {}
  bool Open(const QString&) override { return Step("open", 0); }
  bool ReadState() override { return Step("state", 1); }
  bool ApplyLine(const SerialSettings&) override { return Step("line", 2); }
  bool ApplyControlFlags(const SerialSettings&) override { return Step("flags", 3); }
  bool SetTimeouts() override { return Step("timeouts", 4); }
  bool SetQueues(int in, int out) override {
    // These are the default queue sizes. The overflow tests count on the same limits: 8192 bytes
    // waiting to be read and 1024 waiting to be sent.
    EXPECT_EQ(in, 8192);
    EXPECT_EQ(out, 1024);
    return Step("queues", 5);
  }
  int Read(uint8_t*, int) override { return 0; }
  int Write(const uint8_t* data, int bytes) override {
    // Returning 0 means the device takes nothing for now, which is no error: the port is expected
    // to keep the bytes. A failed read is a different matter and is reported as -1.
    if (!accept_) return 0;
    written_.insert(written_.end(), data, data + bytes);
    return bytes;
  }
  // Purge calls are logged under number 99, which no test uses as its failing step, so they
  // succeed.
  bool Purge() override { return Step("purge", 99); }
  bool PurgeInput() override { return Step("purge input", 99); }
  void Close() override { log_->push_back("close"); }
  int Descriptor() const override { return -1; }
  bool accept_ = true;
  std::vector<uint8_t> written_;

private:
  bool Step(const char* name, int step) {
    // The name is logged before the outcome is decided, so the failing step appears in the log as
    // well.
    log_->push_back(name);
    return step != failStep_;
  }
  int failStep_;
  std::vector<std::string>* log_;
};

TEST(SerialPort, EachSetupStepFailureHasItsNumberAndText) {
  // The position in this list equals the step number, which lets the loop below cut the expected
  // log out of it.
  const std::vector<std::string> steps = {"open", "state", "line", "flags", "timeouts", "queues"};
  for (int n = 1; n <= 5; ++n) {
    std::vector<std::string> log;
    SerialPort port(std::make_unique<FailingBackend>(n, &log));
    const SerialOpenResult r = port.OpenDevice("/dev/fake");
    EXPECT_EQ(r.status, SerialOpenStatus::SetupFailed);
    EXPECT_EQ(r.setupError, n);
    EXPECT_EQ(r.MessageText(), QStringLiteral("Serial Port Setup Failed (Error %1)").arg(n));
    EXPECT_EQ(r.ErrorValueText(), QStringLiteral("(Error %1)").arg(n));
    EXPECT_FALSE(port.IsOpen());
    // The steps run in order up to the failing one, then the device is closed.
    while (!log.empty() && log.front() == "close")
      log.erase(log.begin());
    // For n = 2 this takes the first three names and adds the close: open, state, line, close.
    // Closes logged before the open were removed above, as they say nothing about the steps.
    std::vector<std::string> want(steps.begin(), steps.begin() + n + 1);
    want.push_back("close");
    // Only as many entries as expected are compared, so further closes at the end do no harm. The
    // min keeps the range inside a log that turned out too short.
    EXPECT_EQ(
        std::vector<std::string>(log.begin(), log.begin() + std::min(log.size(), want.size())),
        want)
        << "step " << n;
    uint8_t b;
    EXPECT_FALSE(port.ReadByte(b));
  }
  std::vector<std::string> log;
  // Step 0 makes the open itself fail, which has to come out as NotAvailable and not as a setup
  // error.
  SerialPort port(std::make_unique<FailingBackend>(0, &log));
  EXPECT_EQ(port.OpenDevice("/dev/fake").status, SerialOpenStatus::NotAvailable);
}

// An open port whose device takes no bytes until accept_ is set again.
struct StalledPort {
  // The device still accepts output while the port opens and is stalled only afterwards, so the
  // open itself cannot be affected.
  StalledPort() {
    auto backend = std::make_unique<FailingBackend>(-1, &log);
    dev = backend.get();
    port = std::make_unique<SerialPort>(std::move(backend));
    EXPECT_TRUE(port->OpenDevice("/dev/fake").Ok());
    dev->accept_ = false;
  }
  // Members are destroyed in reverse order, so the log outlives the port and the backend that
  // writes to it. `dev` is a borrowed pointer into the backend the port owns and is valid only as
  // long as the port.
  std::vector<std::string> log;
  FailingBackend* dev = nullptr;
  std::unique_ptr<SerialPort> port;
};

TEST(SerialPort, OutputQueueHoldsWhatTheDeviceCannotTakeUpTo1024Bytes) {
  StalledPort stalled;
  SerialPort& port = *stalled.port;
  FailingBackend* dev = stalled.dev;
  for (int i = 0; i < 1500; ++i)
    port.WriteByte(0x55);
  // Of 1500 single bytes the first 1024 fill the queue and the remaining 476 are dropped and
  // counted.
  EXPECT_EQ(port.OutputDrops(), 1500 - 1024);
  dev->accept_ = true;
  // Once the device accepts again the new byte finds room, so the total stays at 476. The count is
  // a running one and is not reset by a successful write.
  port.WriteByte(0x56); // the queue goes first, then this byte
  EXPECT_EQ(port.OutputDrops(), 1500 - 1024);
}

TEST(SerialPort, AFullInputQueueLeavesBytesWithTheDeviceAndLosesNone) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenDevice(pty.Path()).Ok());
  std::vector<uint8_t> sent;
  // Because 7 is odd, the pattern runs through all 256 byte values before it repeats, so a lost or
  // swapped byte shows up in the comparison.
  for (int i = 0; i < 12000; ++i)
    sent.push_back(static_cast<uint8_t>(i * 7));
  size_t written = 0;
  // In this phase the test asks for the count but takes no byte. The port's queue can fill up to
  // 8192, and what does not fit has to wait in the kernel or, once Send accepts no more, in
  // `sent`.
  for (int round = 0; round < 400 && written < sent.size(); ++round) {
    const int n = pty.Send(std::vector<uint8_t>(sent.begin() + written, sent.end()));
    if (n > 0) written += static_cast<size_t>(n);
    QTest::qWait(1);
    ASSERT_LE(port.BytesAvailable(), 8192);
  }
  std::vector<uint8_t> got;
  uint8_t b;
  for (int round = 0; round < 2000 && got.size() < sent.size(); ++round) {
    // This ask moves the next bytes from the device into the queue; without it ReadByte would run
    // dry after the first queueful. Draining makes room again, so the unsent remainder can follow.
    port.BytesAvailable();
    while (port.ReadByte(b))
      got.push_back(b);
    if (written < sent.size()) {
      const int n = pty.Send(std::vector<uint8_t>(sent.begin() + written, sent.end()));
      if (n > 0) written += static_cast<size_t>(n);
    }
    if (got.size() < sent.size()) QTest::qWait(1);
  }
  EXPECT_EQ(got, sent);
}

// Counts the reads that reach the device.
class CountingBackend : public SerialBackend {
public:
  // Wraps the real POSIX backend, so the port works on an actual descriptor while the test
  // watches.
  CountingBackend() : real_(MakePosixSerialBackend()) {}
  bool Open(const QString& p) override { return real_->Open(p); }
  bool ReadState() override { return real_->ReadState(); }
  bool ApplyLine(const SerialSettings& s) override { return real_->ApplyLine(s); }
  bool ApplyControlFlags(const SerialSettings& s) override { return real_->ApplyControlFlags(s); }
  bool SetTimeouts() override { return real_->SetTimeouts(); }
  bool SetQueues(int i, int o) override { return real_->SetQueues(i, o); }
  int Read(uint8_t* b, int n) override {
    // Counted before the outcome is known, so failed reads count too. The retry test relies on
    // that.
    ++reads;
    return failReads ? -1 : real_->Read(b, n);
  }
  int Write(const uint8_t* d, int n) override { return real_->Write(d, n); }
  bool Purge() override { return real_->Purge(); }
  void Close() override { real_->Close(); }
  int Descriptor() const override { return real_->Descriptor(); }
  int reads = 0;
  bool failReads = false; // as an adapter that was pulled out

private:
  std::unique_ptr<SerialBackend> real_;
};

TEST(SerialPort, AVanishedDeviceDoesNotSpinTheEventLoop) {
  Pty pty;
  auto backend = std::make_unique<CountingBackend>();
  CountingBackend* dev = backend.get();
  SerialPort port(std::move(backend));
  ASSERT_TRUE(port.OpenDevice(pty.Path()).Ok());
  pty.Send({1});
  ASSERT_TRUE(WaitForBytes(port, 1));
  pty.CloseMaster();
  // The byte already fetched sits in the port's queue, so BytesAvailable keeps answering 1
  // although the device is gone. Reads are counted from here to compare them with the asks.
  const int before = dev->reads;
  // A reader that keeps asking, as the link's ticks do: one read an ask, never a loop.
  QElapsedTimer t;
  t.start();
  int asks = 0;
  while (t.elapsed() < 50) {
    EXPECT_EQ(port.BytesAvailable(), 1);
    ++asks;
    QTest::qWait(1);
  }
  EXPECT_LE(dev->reads - before, asks);
  uint8_t b = 0;
  EXPECT_TRUE(port.ReadByte(b)) << "what arrived before stays readable";
  EXPECT_FALSE(port.ReadByte(b));
  port.WriteByte(0x80); // a failing device takes nothing and holds nothing
  // The byte written to the vanished device is counted as dropped at once and not queued for
  // later.
  EXPECT_EQ(port.OutputDrops(), 1);
}

TEST(SerialPort, PurgeDiscardsWhatWasQueued) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenDevice(pty.Path()).Ok());
  pty.Send({1, 2, 3, 4});
  ASSERT_TRUE(WaitForBytes(port, 4));
  EXPECT_TRUE(port.Purge());
  EXPECT_EQ(port.BytesAvailable(), 0);
  // A byte sent after the purge must be the first one read. If any of 1 to 4 had survived in the
  // queue or the kernel, it would come out ahead of the 9.
  pty.Send({9});
  ASSERT_TRUE(WaitForBytes(port, 1));
  uint8_t b = 0;
  ASSERT_TRUE(port.ReadByte(b));
  EXPECT_EQ(b, 9);
  port.Close();
  EXPECT_FALSE(port.Purge());
}

TEST(SerialPort, PurgeInputKeepsTheCommandBytesOnTheirWayOut) {
  Pty pty;
  SerialPort real;
  ASSERT_TRUE(real.OpenDevice(pty.Path()).Ok());
  pty.Send({1, 2, 3});
  ASSERT_TRUE(WaitForBytes(real, 3));
  EXPECT_TRUE(real.PurgeInput());
  EXPECT_EQ(real.BytesAvailable(), 0);
  real.Close();
  EXPECT_FALSE(real.PurgeInput());

  // Bytes the device could not take yet still go out after the purge.
  StalledPort stalled;
  for (uint8_t b : {0x91, 0x01, 0x02})
    stalled.port->WriteByte(b);
  // Clears the names logged by the open, so the next comparison shows that PurgeInput makes just
  // one backend call, the input-only one. A full purge would show up as "purge".
  stalled.log.clear();
  EXPECT_TRUE(stalled.port->PurgeInput());
  EXPECT_EQ(stalled.log, std::vector<std::string>{"purge input"});
  stalled.dev->accept_ = true;
  // This write also sets off the sending of the three held bytes, which must go out ahead of it in
  // their original order.
  stalled.port->WriteByte(0x03);
  EXPECT_EQ(stalled.dev->written_, (std::vector<uint8_t>{0x91, 0x01, 0x02, 0x03}));
  EXPECT_EQ(stalled.port->OutputDrops(), 0);
}

TEST(SerialPort, CloseIsIdempotentAndAReusedDescriptorGetsNothing) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenDevice(pty.Path()).Ok());
  pty.Send({7, 7});
  ASSERT_TRUE(WaitForBytes(port, 2));
  port.Close();
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  uint8_t b;
  EXPECT_FALSE(port.ReadByte(b));
  EXPECT_EQ(port.BytesAvailable(), 0);

  // The next descriptor the process opens takes the freed number.
  int fds[2];
  // pipe() takes the lowest free descriptor numbers, which include the one the port just released.
  // A port that still remembered its old number would now write into this pipe.
  ASSERT_EQ(::pipe(fds), 0);
  // Without O_NONBLOCK the read below would hang on the empty pipe instead of returning -1.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  port.WriteByte(0x42);
  port.Write(reinterpret_cast<const uint8_t*>("xyz"), 3);
  char c;
  EXPECT_EQ(::read(fds[0], &c, 1), -1) << "the closed port wrote into a reused descriptor";
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_TRUE(pty.Receive(1, 5).empty());
}

} // namespace

namespace {

// A port over a pseudo-terminal whose device reads are counted.
struct CountedPort {
  CountedPort() {
    auto b = std::make_unique<CountingBackend>();
    dev = b.get();
    port = std::make_unique<SerialPort>(std::move(b));
    EXPECT_TRUE(port->OpenDevice(pty.Path()).Ok());
  }
  // Takes bytes as the link's ticks do: every few milliseconds what the device holds, then
  // one a call. Counts the asks.
  std::vector<uint8_t> TakeAll(size_t count, int maxMs = 3000) {
    std::vector<uint8_t> got;
    QElapsedTimer t;
    t.start();
    uint8_t b;
    while (got.size() < count && t.elapsed() < maxMs) {
      port->BytesAvailable();
      ++asks;
      while (port->ReadByte(b))
        got.push_back(b);
      QTest::qWait(5);
    }
    return got;
  }
  // The pair is declared before the port, so it exists when the constructor opens its path and is
  // still there when the port is destroyed.
  Pty pty;
  CountingBackend* dev = nullptr;
  std::unique_ptr<SerialPort> port;
  int asks = 0;
};

// The i / 256 term shifts every block of 256 by one, so losing or repeating a whole block is
// noticed. With mul 3, index 0 gives 0, while index 256 gives 768 + 1 = 769, which is 1 as a byte.
std::vector<uint8_t> Pattern(size_t n, int mul) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(i * mul + i / 256);
  return v;
}

} // namespace

TEST(SerialPortRead, OneAskTakesAllTheDeviceHoldsAndBytesComeOneACallInOrder) {
  CountedPort c;
  const std::vector<uint8_t> sent = Pattern(300, 3);
  ASSERT_EQ(c.pty.Send(sent), 300);
  QTest::qWait(50); // the pseudo-terminal hands the bytes on
  EXPECT_EQ(c.dev->reads, 0) << "the port never reads by itself";
  ASSERT_EQ(c.port->BytesAvailable(), 300);
  // Taken after the ask and before the draining, so any device read made by ReadByte would change
  // the count.
  const int reads = c.dev->reads;
  EXPECT_LE(reads, 2); // the bytes, and the read that finds no more
  std::vector<uint8_t> got;
  uint8_t b;
  while (c.port->ReadByte(b))
    got.push_back(b);
  EXPECT_EQ(got, sent);
  EXPECT_EQ(c.dev->reads, reads) << "taking the bytes reads nothing";
}

TEST(SerialPortRead, BytesLeftInTheQueueStayAheadOfTheNextRead) {
  CountedPort c;
  const std::vector<uint8_t> sent = Pattern(40, 5);
  ASSERT_EQ(c.pty.Send(std::vector<uint8_t>(sent.begin(), sent.begin() + 25)), 25);
  QTest::qWait(20);
  ASSERT_EQ(c.port->BytesAvailable(), 25);
  std::vector<uint8_t> got;
  uint8_t b;
  for (int i = 0; i < 10 && c.port->ReadByte(b); ++i)
    got.push_back(b);
  ASSERT_EQ(c.pty.Send(std::vector<uint8_t>(sent.begin() + 25, sent.end())), 15);
  QTest::qWait(20);
  // 25 bytes arrived and 10 were taken, which leaves 15; the second batch adds 15 more. The new
  // bytes must be appended behind the old ones for the order to hold.
  EXPECT_EQ(c.port->BytesAvailable(), 30);
  while (c.port->ReadByte(b))
    got.push_back(b);
  EXPECT_EQ(got, sent);
}

TEST(SerialPortRead, ABurstLargerThanTheQueueArrivesWholeInOrder) {
  CountedPort c;
  const std::vector<uint8_t> sent = Pattern(20000, 7);
  size_t written = 0;
  std::vector<uint8_t> got;
  QElapsedTimer t;
  t.start();
  uint8_t b;
  while (got.size() < sent.size() && t.elapsed() < 5000) {
    if (written < sent.size()) {
      const int n = c.pty.Send(std::vector<uint8_t>(sent.begin() + written, sent.end()));
      if (n > 0) written += static_cast<size_t>(n);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_LE(c.port->BytesAvailable(), 8192);
    // A slow reader: a few hundred bytes between two event-loop turns.
    for (int i = 0; i < 500 && c.port->ReadByte(b); ++i)
      got.push_back(b);
  }
  EXPECT_EQ(got, sent);
  // The queue holds at most 8192 bytes, so 20000 cannot pass in fewer than three fills.
  EXPECT_GT(c.dev->reads, 2); // more than one queue's worth
}

TEST(SerialPortRead, AnIdleReaderMakesNoSystemCalls) {
  CountedPort c;
  uint8_t b;
  QElapsedTimer t;
  t.start();
  long calls = 0;
  while (t.elapsed() < 100) {
    for (int i = 0; i < 1000; ++i, ++calls)
      EXPECT_FALSE(c.port->ReadByte(b));
    // Running the event loop between the batches also rules out reads started by an event rather
    // than by the caller.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  EXPECT_GT(calls, 1000);
  EXPECT_EQ(c.dev->reads, 0);
}

TEST(SerialPortRead, AFailingDeviceIsTriedAgainOnlyNowAndThen) {
  CountedPort c;
  c.pty.Send({1, 2});
  EXPECT_EQ(c.TakeAll(2), (std::vector<uint8_t>{1, 2}));
  c.dev->failReads = true;
  const int before = c.dev->reads;
  QElapsedTimer t;
  t.start();
  uint8_t b;
  long calls = 0;
  // The receive loop keeps asking, tick after tick and pass after pass.
  while (t.elapsed() < 350) {
    EXPECT_EQ(c.port->BytesAvailable(), 0);
    for (int i = 0; i < 1000; ++i, ++calls)
      EXPECT_FALSE(c.port->ReadByte(b));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  // One try at the start and one for each full retry interval make retries + 1; the other one is
  // slack for timing. The thousands of calls in between must not reach the device.
  const auto retries = static_cast<int>(t.elapsed() / SerialPort::kFailedRetry.count());
  EXPECT_GT(calls, 10000);
  EXPECT_LE(c.dev->reads - before, retries + 2);

  // A device that works again is read at the next try.
  c.dev->failReads = false;
  c.pty.Send({3});
  // Asks go on for up to a second because the port may still be waiting out its retry interval
  // when the device recovers.
  EXPECT_EQ(c.TakeAll(1, 1000), std::vector<uint8_t>{3});
}

TEST(SerialPortRead, BytesThatTrickleInAllArriveInOrder) {
  CountedPort c;
  const std::vector<uint8_t> sent = Pattern(1500, 5);
  const int master = c.pty.Master();
  // A device that sends a byte every 100 us, as a serial line at full rate does.
  std::thread device([&] {
    for (uint8_t b : sent) {
      // The master is non-blocking, so a full buffer makes write fail; the byte is offered again
      // until it is taken, and none is skipped.
      while (::write(master, &b, 1) != 1)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  const std::vector<uint8_t> got = c.TakeAll(sent.size(), 10000);
  // The thread uses `sent` and the master descriptor by reference, so it must end before they go
  // out of scope.
  device.join();
  EXPECT_EQ(got, sent);
  // An ask ends at the first read that finds nothing, even while bytes keep coming.
  EXPECT_LE(c.dev->reads, 3 * c.asks);
}

TEST(SerialPortWait, WaitWrittenSendsTheQueueAndAWaitForAnAnswerEndsWithIt) {
  Pty pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenDevice(pty.Path()).Ok());
  const std::vector<uint8_t> frame{0x80, 0x00, 0x00, 0x00};
  port.Write(frame.data(), 4);
  EXPECT_TRUE(port.WaitWritten(std::chrono::milliseconds(100)));
  // A single 10 ms try is enough only if WaitWritten has really handed the bytes to the device
  // before returning.
  EXPECT_EQ(pty.Receive(4, 1), frame);

  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(port.WaitReadable(std::chrono::milliseconds(60))); // nothing comes: bounded
  // The lower limit is 55 and not 60 ms to allow for rounding in the timers.
  EXPECT_GE(t.elapsed(), 55);
  EXPECT_LT(t.elapsed(), 1000);
  std::thread answer([&] {
    ::usleep(20000);
    pty.Send({0x80, 0x00, 0x00, 0x00});
  });
  t.restart();
  EXPECT_TRUE(port.WaitReadable(std::chrono::milliseconds(1000)));
  EXPECT_LT(t.elapsed(), 900); // ends with the first byte, not at the limit
  answer.join();
  uint8_t b = 0;
  // No BytesAvailable call comes between, so the wait itself has to bring the byte into the port's
  // queue.
  EXPECT_TRUE(port.ReadByte(b));
  EXPECT_EQ(b, 0x80);
  port.Close();
  // On a closed port both waits report failure, even though nothing is left to send.
  EXPECT_FALSE(port.WaitWritten(std::chrono::milliseconds(10)));
  EXPECT_FALSE(port.WaitReadable(std::chrono::milliseconds(10)));
}
