#pragma once
// A serial port opened by its name ("COMn", n up to 255) with fixed line
// settings. Every read returns at once; the port tells each setup step's failure apart.
// The reader asks for the device's bytes when it wants them (BytesAvailable: all the device
// holds, into the input queue) and then takes them one at a time from the queue (ReadByte):
// a byte-at-a-time reader costs no system call a byte, and the port never wakes the program
// by itself, so bytes that trickle in cost no wake-ups of their own.
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QSocketNotifier;

// The device behind a port name: BELLCOURT_COMn when that environment variable is set,
// else /dev/ttyS(n-1). Empty for a name that is not "COM" followed by 1..255.
QString SerialDevicePath(const QString& portName);

struct SerialSettings {
  int baud = 115200;
  char parity = 'N'; // 'N', 'E', 'O'
  int dataBits = 8;
  int stopBits = 1;
  bool dtr = true;
  bool rts = true;
  int inputQueue = 8192;
  int outputQueue = 1024;
};

enum class SerialOpenStatus {
  Ok,
  NotAvailable, // the device could not be opened (missing, busy, no such name)
  SetupFailed,  // opened, but setup step SerialOpenResult::setupError failed; port closed
};

struct SerialOpenResult {
  SerialOpenStatus status = SerialOpenStatus::NotAvailable;
  int setupError = 0; // 1..5 when SetupFailed: 1 read state, 2 line settings, 3 control
                      // flags, 4 time-outs, 5 queue sizes
  bool Ok() const { return status == SerialOpenStatus::Ok; }
  // "No Errors", "Serial Port Not Available", "Serial Port Setup Failed (Error n)".
  QString MessageText() const;
  // "(Error n)" for a setup failure, else empty.
  QString ErrorValueText() const;
};

// The device underneath, one call per setup step, so tests can fail any of them.
class SerialBackend {
public:
  virtual ~SerialBackend() = default;
  virtual bool Open(const QString& devicePath) = 0;            // exclusive, existing device only
  virtual bool ReadState() = 0;                                // step 1
  virtual bool ApplyLine(const SerialSettings& s) = 0;         // step 2
  virtual bool ApplyControlFlags(const SerialSettings& s) = 0; // step 3 (raw, DTR/RTS on)
  virtual bool SetTimeouts() = 0;                              // step 4 (reads never wait)
  virtual bool SetQueues(int inputBytes, int outputBytes) = 0; // step 5
  // Non-blocking: bytes read (0 when none), -1 on error.
  virtual int Read(uint8_t* buffer, int maxBytes) = 0;
  // Non-blocking: bytes written (0 when the device takes none now), -1 on error.
  virtual int Write(const uint8_t* data, int bytes) = 0;
  virtual bool Purge() = 0; // discard what the device holds both ways
  // Discard only what the device has received; a fake without its own falls back to Purge.
  virtual bool PurgeInput() { return Purge(); }
  virtual void Close() = 0;           // idempotent
  virtual int Descriptor() const = 0; // for write readiness; -1 when none
  // Bytes the device still holds on their way out; 0 for a device that cannot tell.
  virtual int Unsent() const { return 0; }
};

// The POSIX terminal device backend (raw mode, non-blocking).
std::unique_ptr<SerialBackend> MakePosixSerialBackend();

class SerialPort : public QObject {
  Q_OBJECT
public:
  explicit SerialPort(QObject* parent = nullptr);
  SerialPort(std::unique_ptr<SerialBackend> backend, QObject* parent = nullptr);
  ~SerialPort() override;

  SerialOpenResult Open(const QString& portName, const SerialSettings& settings = {});
  // Opens a device path directly (tests, stand-ins).
  SerialOpenResult OpenDevice(const QString& devicePath, const SerialSettings& settings = {});
  bool IsOpen() const { return open_; }

  // Never waits and never reads the device: the next queued byte; false when none.
  bool ReadByte(uint8_t& byte);
  // Takes all the device holds now (as much as the input queue has room for) and returns what
  // is queued.
  int BytesAvailable();
  void WriteByte(uint8_t byte); // result deliberately not reported
  void Write(const uint8_t* data, int bytes);
  bool Purge(); // discards both queues; false when closed or failed
  // Discards what has arrived and keeps what is on its way out: the monitor's start purges
  // while the transmit timer is already sending, and a command cut short is a lost command.
  bool PurgeInput();
  void Close(); // idempotent; afterwards reads and writes do nothing

  // Bounded waits for a last exchange before a close (a stop frame and its answer), which
  // must neither be cut by the close's purge nor hang the program.
  // Until the output queue and the device have sent everything, at most limit; true when
  // all went out.
  bool WaitWritten(std::chrono::milliseconds limit);
  // Until a byte is queued for ReadByte, at most limit; true when one is. A device without
  // a descriptor is asked once.
  bool WaitReadable(std::chrono::milliseconds limit);

  // Output bytes lost since the open: the device failed, or did not take them while the
  // output queue was full. (A full input queue leaves further bytes with the device.)
  int64_t OutputDrops() const { return outputDrops_; }

  // A device that failed or hung up is tried again this often by BytesAvailable, never more.
  static constexpr std::chrono::milliseconds kFailedRetry{100};

private:
  int Queued() const { return inTail_ - inHead_; }
  void Drain(); // reads until the device has no more or the queue is full
  void FlushOutput();
  void UpdateNotifier();

  std::unique_ptr<SerialBackend> backend_;
  SerialSettings settings_;
  bool open_ = false;
  std::vector<uint8_t> in_; // the input queue: bytes inHead_..inTail_ wait for ReadByte
  int inHead_ = 0;
  int inTail_ = 0;
  std::deque<uint8_t> out_;
  QSocketNotifier* writeNotifier_ = nullptr; // on while the output queue holds bytes
  int64_t outputDrops_ = 0;
  bool readFailed_ = false;
  std::chrono::steady_clock::time_point retryAt_{};
};
