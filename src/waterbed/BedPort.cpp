/*
 * Wraps the serial port with one-byte reads and four-byte writes for the link. A received byte is
 * left in BedRxData with BedRxReady set, and the consumer clears the flag. HandleHeld tells
 * whether the device is held, while BedPortIsOpen tells whether the last open succeeded fully.
 */
#include "waterbed/BedPort.h"

BedPort::BedPort() : port_(MakePosixSerialBackend()) {}
BedPort::BedPort(std::unique_ptr<SerialBackend> backend) : port_(std::move(backend)) {}

SerialSettings BedPort::LineSettings() {
  SerialSettings s;
  s.baud = 2400;
  s.parity = 'N';
  s.dataBits = 8;
  s.stopBits = 1;
  s.dtr = true;
  s.rts = true;
  s.inputQueue = 1024;
  s.outputQueue = 1024;
  return s;
}

void BedPort::BedPortOpen() {
  const SerialOpenResult r = port_.Open(BedPortName, LineSettings());
  BedPortIsOpen = r.Ok();
  quietPolls_ = 0;
  switch (r.status) {
  case SerialOpenStatus::Ok:
    BedPortError = 0;
    break;
  case SerialOpenStatus::NotAvailable:
    BedPortError = 1;
    break;
  case SerialOpenStatus::SetupFailed:
    // Shifted by one because 1 already means the device did not open: setup step 1 becomes error
    // 2.
    BedPortError = static_cast<std::int16_t>(r.setupError + 1);
    break;
  }
}

void BedPort::BedPortPurge() {
  port_.Purge();
}

bool BedPort::Take(std::uint8_t& byte, bool ask) {
  if (port_.ReadByte(byte)) return true;
  if (!ask) return false;
  // The device is asked only when the first read found nothing and the caller allows it.
  if (port_.BytesAvailable() > 0 && port_.ReadByte(byte)) return true;
  return false;
}

void BedPort::BedPortReadByte() {
  if (BedRxReady) return;
  std::uint8_t b = 0;
  if (HandleHeld() && Take(b, true)) {
    BedRxData = b;
    BedRxReady = true;
  }
}

bool BedPort::ReadOne() {
  if (!HandleHeld()) {
    BedPortIsOpen = false;
    BedRxReady = false;
    return false;
  }
  std::uint8_t b = 0;
  // After an empty ask the next eight polls try only the plain read; a byte from one of them sets
  // the count to 0, so the following poll asks again.
  const bool ask = quietPolls_ == 0;
  if (!ask) --quietPolls_;
  if (!Take(b, ask)) {
    if (ask) quietPolls_ = kQuietPolls;
    return false;
  }
  quietPolls_ = 0;
  BedRxData = b;
  BedRxReady = true;
  return true;
}

void BedPort::BedPortWriteFrame() {
  if (!HandleHeld()) return;
  for (std::uint8_t b : BedTxFrame)
    port_.WriteByte(b);
}

void BedPort::BedPortClose() {
  if (HandleHeld()) {
    std::uint8_t b = 0;
    for (int i = 0; i < 3; ++i)
      (void)Take(b, true);
    port_.Purge();
  }
  port_.Close();
  BedPortIsOpen = false;
  BedRxReady = false;
}
