#pragma once
// The water-bed port ("Com B"): 2400 baud, 8 data bits, no parity, one stop bit, DTR and RTS
// on, queues of 1024 bytes both ways, reads that never wait. Its open tells six stages
// apart: 1 the device did not open, 2..6 the setup steps (read state, line settings, control
// flags, time-outs, queue sizes).
#include "platform/SerialPort.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class BedPort {
public:
  BedPort(); // the system's serial device
  explicit BedPort(std::unique_ptr<SerialBackend> backend);

  static SerialSettings LineSettings();
  // "COM" & n.
  static QString PortNameOf(int n) { return QStringLiteral("COM%1").arg(n); }

  // Opens BedPortName; BedPortError = the failing stage, 0 when open.
  void BedPortOpen();
  void BedPortPurge();
  // One byte into BedRxData unless one waits there already.
  void BedPortReadByte();
  // One byte into BedRxData without waiting; true when one was read. Without a handle it
  // clears BedPortIsOpen and BedRxReady. An empty ask of the device is not repeated for the
  // next kQuietPolls polls: the line brings at most 240 bytes a second, and the receive loop
  // polls some 9,000 times a second.
  bool ReadOne();
  static constexpr int kQuietPolls = 8;
  void BedPortWriteFrame();
  // Three reads whose bytes are dropped, a purge, then the close.
  void BedPortClose();
  bool HandleHeld() const { return port_.IsOpen(); }
  SerialPort& Port() { return port_; }

  int BedComNumber = 1;
  QString BedPortName;
  bool BedPortIsOpen = false;
  std::int16_t BedPortError = 0;
  std::uint8_t BedRxData = 0;
  bool BedRxReady = false;
  std::array<std::uint8_t, 4> BedTxFrame{};

private:
  bool Take(std::uint8_t& byte, bool askDevice);
  SerialPort port_;
  int quietPolls_ = 0; // polls left before an empty queue asks the device again
};
