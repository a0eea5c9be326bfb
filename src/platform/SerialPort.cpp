/*
 * Opens a terminal device under a port name, sets it up in five steps and moves bytes through an
 * input and an output queue. OpenDevice drives a SerialBackend step by step and reports which step
 * failed; the POSIX backend edits one termios copy across the steps, so their order matters.
 * Received bytes enter the input queue when the caller asks through BytesAvailable, and ReadByte
 * then takes them from memory. Output goes straight to the device when nothing is waiting, else
 * behind the queued bytes, which a write notifier sends from the event loop.
 */
#include "platform/SerialPort.h"
#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

QString SerialDevicePath(const QString& portName) {
  static const QRegularExpression re(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(portName.trimmed());
  if (!m.hasMatch()) return {};
  const int n = m.captured(1).toInt();
  // The pattern lets through up to three digits, so COM256 to COM999 are refused here.
  if (n < 1 || n > 255) return {};
  const QString over = qEnvironmentVariable(qPrintable(QStringLiteral("BELLCOURT_COM%1").arg(n)));
  if (!over.isEmpty()) return over;
  // Port names count from 1 and the device nodes from 0: COM3 becomes /dev/ttyS2.
  return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

QString SerialOpenResult::MessageText() const {
  switch (status) {
  case SerialOpenStatus::Ok:
    return QStringLiteral("No Errors");
  case SerialOpenStatus::NotAvailable:
    return QStringLiteral("Serial Port Not Available");
  case SerialOpenStatus::SetupFailed:
    return QStringLiteral("Serial Port Setup Failed (Error %1)").arg(setupError);
  }
  return {};
}

QString SerialOpenResult::ErrorValueText() const {
  if (status != SerialOpenStatus::SetupFailed) return {};
  return QStringLiteral("(Error %1)").arg(setupError);
}

namespace {

speed_t SpeedOf(int baud) {
  switch (baud) {
  case 300:
    return B300;
  case 600:
    return B600;
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  case 230400:
    return B230400;
  // B0 marks a rate that is not in the table; ApplyLine refuses it, since on a terminal B0 means
  // hang up.
  default:
    return B0;
  }
}

class PosixSerialBackend : public SerialBackend {
public:
  ~PosixSerialBackend() override { Close(); }

  bool Open(const QString& devicePath) override {
    Close();
    if (devicePath.isEmpty()) return false;
    const QByteArray p = QFile::encodeName(devicePath);
    // O_NONBLOCK keeps the open from waiting for a carrier, O_NOCTTY keeps the device from
    // becoming the controlling terminal, and O_CLOEXEC keeps it out of programs started later.
    // Without O_CREAT a missing device fails instead of becoming a plain file.
    int fd;
    do
      fd = ::open(p.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // Not shared: a second opener, in this program or another, is refused.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    // Stored only once the lock is held, so a refused open leaves the backend closed.
    fd_ = fd;
    return true;
  }

  // Fills tio_, which the next steps edit, so it has to run before them.
  bool ReadState() override { return fd_ >= 0 && ::tcgetattr(fd_, &tio_) == 0; }

  // Changes only the copy in tio_; the device sees nothing before the tcsetattr of a later step.
  // Values outside the supported ones are refused before the copy is touched.
  bool ApplyLine(const SerialSettings& s) override {
    const speed_t sp = SpeedOf(s.baud);
    if (sp == B0 || s.dataBits < 5 || s.dataBits > 8 || (s.stopBits != 1 && s.stopBits != 2))
      return false;
    if (s.parity != 'N' && s.parity != 'E' && s.parity != 'O') return false;
    if (::cfsetispeed(&tio_, sp) != 0 || ::cfsetospeed(&tio_, sp) != 0) return false;
    tio_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    // The range check above keeps the index within 0..3.
    tio_.c_cflag |= sizes[s.dataBits - 5];
    if (s.parity != 'N') tio_.c_cflag |= PARENB;
    if (s.parity == 'O') tio_.c_cflag |= PARODD;
    if (s.stopBits == 2) tio_.c_cflag |= CSTOPB;
    return true;
  }

  bool ApplyControlFlags(const SerialSettings& s) override {
    // Binary: no flow control, no character translation, no error or null handling.
    ::cfmakeraw(&tio_);
    tio_.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK);
    // CLOCAL makes the port ignore the modem status lines, so a cable without carrier detect still
    // works; CREAD turns the receiver on.
    tio_.c_cflag |= CREAD | CLOCAL;
    // Without CRTSCTS output does not wait for the other side's CTS, and without HUPCL the last
    // close does not drop the modem lines.
    tio_.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | HUPCL);
    if (::tcsetattr(fd_, TCSANOW, &tio_) != 0) return false;
    int lines = (s.dtr ? TIOCM_DTR : 0) | (s.rts ? TIOCM_RTS : 0);
    // A device without modem lines (a pseudo-terminal, some adapters) refuses this; that is
    // not a failure of the setup.
    if (lines) (void)::ioctl(fd_, TIOCMBIS, &lines);
    return true;
  }

  bool SetTimeouts() override {
    // Reads return at once with whatever is queued.
    tio_.c_cc[VMIN] = 0;
    tio_.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &tio_) != 0) return false;
    const int fl = ::fcntl(fd_, F_GETFL);
    return fl >= 0 && ::fcntl(fd_, F_SETFL, fl | O_NONBLOCK) == 0;
  }

  bool SetQueues(int inputBytes, int outputBytes) override {
    // The queues themselves are kept by the port; the device must still be there.
    return fd_ >= 0 && inputBytes > 0 && outputBytes > 0 && ::tcgetattr(fd_, &tio_) == 0;
  }

  int Read(uint8_t* buffer, int maxBytes) override {
    if (fd_ < 0) return -1;
    ssize_t n;
    do
      n = ::read(fd_, buffer, static_cast<size_t>(maxBytes));
    while (n < 0 && errno == EINTR);
    // An empty device is no error: 0 ends the caller's read loop, while -1 starts the retry delay
    // in SerialPort::Drain.
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    return static_cast<int>(n);
  }

  int Write(const uint8_t* data, int bytes) override {
    if (fd_ < 0) return -1;
    ssize_t n;
    do
      n = ::write(fd_, data, static_cast<size_t>(bytes));
    while (n < 0 && errno == EINTR);
    // 0 tells the caller to keep the bytes and try later; -1 makes it count them as lost.
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    return static_cast<int>(n);
  }

  bool Purge() override { return fd_ >= 0 && ::tcflush(fd_, TCIOFLUSH) == 0; }
  bool PurgeInput() override { return fd_ >= 0 && ::tcflush(fd_, TCIFLUSH) == 0; }

  void Close() override {
    if (fd_ >= 0) ::close(fd_); // also drops the lock
    fd_ = -1;
  }

  int Descriptor() const override { return fd_; }

  int Unsent() const override {
    int n = 0;
    return fd_ >= 0 && ::ioctl(fd_, TIOCOUTQ, &n) == 0 ? n : 0;
  }

private:
  int fd_ = -1;
  termios tio_{};
};

} // namespace

std::unique_ptr<SerialBackend> MakePosixSerialBackend() {
  return std::make_unique<PosixSerialBackend>();
}

SerialPort::SerialPort(QObject* parent) : SerialPort(MakePosixSerialBackend(), parent) {}
SerialPort::SerialPort(std::unique_ptr<SerialBackend> backend, QObject* parent)
    : QObject(parent), backend_(std::move(backend)) {}
// Close must run here: the notifier is a child object, which QObject would delete only after
// backend_ had already closed the descriptor.
SerialPort::~SerialPort() {
  Close();
}

SerialOpenResult SerialPort::Open(const QString& portName, const SerialSettings& settings) {
  return OpenDevice(SerialDevicePath(portName), settings);
}

SerialOpenResult SerialPort::OpenDevice(const QString& devicePath, const SerialSettings& settings) {
  // A port that is already open is closed first, so its queued bytes never reach the new device.
  Close();
  settings_ = settings;
  if (!backend_->Open(devicePath)) return {SerialOpenStatus::NotAvailable, 0};
  // The number of the first step that fails; the else-if chain skips the steps after it.
  int failed = 0;
  if (!backend_->ReadState())
    failed = 1;
  else if (!backend_->ApplyLine(settings))
    failed = 2;
  else if (!backend_->ApplyControlFlags(settings))
    failed = 3;
  else if (!backend_->SetTimeouts())
    failed = 4;
  else if (!backend_->SetQueues(settings.inputQueue, settings.outputQueue))
    failed = 5;
  if (failed) {
    // Gives the device and its lock back; open_ is still false from the Close above.
    backend_->Close();
    return {SerialOpenStatus::SetupFailed, failed};
  }
  open_ = true;
  readFailed_ = false;
  outputDrops_ = 0;
  // At least one byte, so the buffer is never empty whatever queue size a backend accepts.
  in_.assign(static_cast<size_t>(settings.inputQueue > 0 ? settings.inputQueue : 1), 0);
  inHead_ = inTail_ = 0;
  const int fd = backend_->Descriptor();
  // A backend without a descriptor gets no notifier; its queued output moves only on a later Write
  // or WaitWritten.
  if (fd >= 0) {
    writeNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { FlushOutput(); });
  }
  return {SerialOpenStatus::Ok, 0};
}

void SerialPort::Drain() {
  if (!open_) return;
  // After a failed read the device is left alone until retryAt_, so a caller that polls in a tight
  // loop does not hammer it. Bytes queued earlier can still be read.
  if (readFailed_) {
    const auto now = std::chrono::steady_clock::now();
    if (now < retryAt_) return;
    retryAt_ = now + kFailedRetry;
  }
  if (inHead_ == inTail_) {
    inHead_ = inTail_ = 0;
  } else if (inHead_ > 0) { // rare: the reader left bytes behind
    // Moves the unread bytes to the front to make room at the end. With inHead_ 3 and inTail_ 10,
    // seven bytes move and inTail_ becomes 7. Copying forward is correct here because the target
    // lies before the source.
    std::copy(in_.begin() + inHead_, in_.begin() + inTail_, in_.begin());
    inTail_ -= inHead_;
    inHead_ = 0;
  }
  // A device may hand over less than it holds in one read; the read that finds nothing
  // ends it.
  for (;;) {
    const int room = static_cast<int>(in_.size()) - inTail_;
    // The queue is full: the remaining bytes stay with the device until ReadByte has made room and
    // Drain runs again.
    if (room <= 0) return;
    const int n = backend_->Read(in_.data() + inTail_, room);
    if (n < 0) {
      readFailed_ = true;
      retryAt_ = std::chrono::steady_clock::now() + kFailedRetry;
      return;
    }
    readFailed_ = false;
    if (n == 0) return;
    inTail_ += n;
  }
}

// The notifier is switched only when its state disagrees with the queue. Left on with an empty
// queue, it would fire again and again, as an idle device is nearly always writable.
void SerialPort::UpdateNotifier() {
  if (writeNotifier_ && writeNotifier_->isEnabled() == out_.empty())
    writeNotifier_->setEnabled(!out_.empty());
}

bool SerialPort::ReadByte(uint8_t& byte) {
  if (inHead_ == inTail_) return false;
  byte = in_[static_cast<size_t>(inHead_++)];
  return true;
}

int SerialPort::BytesAvailable() {
  if (!open_) return 0;
  Drain();
  return Queued();
}

void SerialPort::WriteByte(uint8_t byte) {
  Write(&byte, 1);
}

void SerialPort::Write(const uint8_t* data, int bytes) {
  if (!open_ || bytes <= 0) return;
  int i = 0;
  // Older bytes go first. If some still wait after this, the new ones must queue behind them, or
  // the order on the line would change.
  if (!out_.empty()) FlushOutput();
  if (out_.empty()) {
    const int n = backend_->Write(data, bytes);
    if (n < 0) { // the device failed: nothing is kept for it
      outputDrops_ += bytes;
      return;
    }
    // Bytes before i are with the device. If it takes 100 of 1500 and the queue holds 1024, then
    // 1024 wait and 376 count as dropped.
    i = n;
  }
  // What the device does not take now waits in the output queue; beyond it, bytes are lost
  // rather than stalling the program.
  for (; i < bytes; ++i) {
    if (static_cast<int>(out_.size()) < settings_.outputQueue)
      out_.push_back(data[i]);
    else
      ++outputDrops_;
  }
  UpdateNotifier();
}

// Runs from the notifier, from Write and from WaitWritten. It sends blocks of up to 256 bytes, so
// 300 queued bytes go as 256 and 44, until the queue is empty or the device takes nothing more.
void SerialPort::FlushOutput() {
  if (!open_) return;
  while (!out_.empty()) {
    uint8_t buf[256];
    int k = 0;
    for (auto it = out_.begin(); it != out_.end() && k < int(sizeof buf); ++it)
      buf[k++] = *it;
    const int n = backend_->Write(buf, k);
    // A failed device loses the whole queue, which is counted; otherwise the notifier would keep
    // retrying the same bytes.
    if (n < 0) {
      outputDrops_ += static_cast<int64_t>(out_.size());
      out_.clear();
    }
    if (n <= 0) break;
    // Only what the device took is removed, so a partial write continues at the right byte.
    out_.erase(out_.begin(), out_.begin() + n);
  }
  UpdateNotifier();
}

bool SerialPort::Purge() {
  if (!open_) return false;
  inHead_ = inTail_ = 0;
  out_.clear();
  const bool ok = backend_->Purge();
  UpdateNotifier();
  return ok;
}

// Unlike Purge, leaves out_ alone, so output still queued here goes on being sent.
bool SerialPort::PurgeInput() {
  if (!open_) return false;
  inHead_ = inTail_ = 0;
  const bool ok = backend_->PurgeInput();
  UpdateNotifier();
  return ok;
}

void SerialPort::Close() {
  // The notifier goes first: a descriptor number reused after the close must never be
  // written.
  delete writeNotifier_;
  writeNotifier_ = nullptr;
  if (backend_) backend_->Close();
  open_ = false;
  inHead_ = inTail_ = 0;
  out_.clear();
}

namespace {
// Waits for the descriptor's event, at most ms; a device without one is not waited for.
void PollFor(int fd, short events, qint64 ms) {
  if (fd < 0 || ms <= 0) return;
  // One call waits 10 ms at most, so the loops below look at their own conditions again at least
  // that often.
  pollfd p{fd, events, 0};
  (void)::poll(&p, 1, static_cast<int>(std::min<qint64>(ms, 10)));
}
// Cut to whole milliseconds: with 0.9 ms left this gives 0 and the wait ends.
qint64 Remaining(std::chrono::steady_clock::time_point end) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(end -
                                                               std::chrono::steady_clock::now())
      .count();
}
} // namespace

// Sending has two stages, first out_ and then the device's own queue, and both must be empty. They
// are checked before the time, so a limit of 0 still makes one attempt.
bool SerialPort::WaitWritten(std::chrono::milliseconds limit) {
  if (!open_) return false;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    FlushOutput();
    if (out_.empty() && backend_->Unsent() <= 0) return true;
    const int fd = backend_->Descriptor();
    const qint64 left = Remaining(end);
    if (fd < 0 || left <= 0) return false;
    if (out_.empty()) // only the device's own queue is left: it empties at the line's pace
      ::usleep(1000);
    else
      PollFor(fd, POLLOUT, left);
  }
}

bool SerialPort::WaitReadable(std::chrono::milliseconds limit) {
  if (!open_) return false;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (BytesAvailable() > 0) return true;
    const int fd = backend_->Descriptor();
    const qint64 left = Remaining(end);
    // A failed read ends the wait at once, as Drain would not ask the device again before the
    // retry delay is over.
    if (fd < 0 || left <= 0 || readFailed_) return false;
    PollFor(fd, POLLIN, left);
  }
}
