#pragma once
// A serial device without a descriptor for the link's tests: its bytes are a queue the test
// fills, each read hands over what it holds (or at most maxRead), every write is kept, and
// any setup step can be made to fail.
#include "platform/SerialPort.h"

#include <cstdint>
#include <deque>
#include <vector>

class FakeDevice : public SerialBackend {
public:
  struct Control {
    bool openOk = true;
    int failStep = 0; // 1..5
    std::deque<std::uint8_t> input;
    int maxRead = 0; // bytes a read hands over at most; 0: all
    int reads = 0;
    int purges = 0; // input only
    int fullPurges = 0;
    bool closed = false;
    QString openedPath;
    std::vector<std::vector<std::uint8_t>> writes;
  };
  explicit FakeDevice(Control& c) : c_(c) {}
  bool Open(const QString& path) override {
    c_.openedPath = path;
    c_.closed = false;
    return c_.openOk;
  }
  bool ReadState() override { return c_.failStep != 1; }
  bool ApplyLine(const SerialSettings&) override { return c_.failStep != 2; }
  bool ApplyControlFlags(const SerialSettings&) override { return c_.failStep != 3; }
  bool SetTimeouts() override { return c_.failStep != 4; }
  bool SetQueues(int, int) override { return c_.failStep != 5; }
  int Read(std::uint8_t* buffer, int maxBytes) override {
    ++c_.reads;
    if (c_.maxRead > 0 && maxBytes > c_.maxRead) maxBytes = c_.maxRead;
    int n = 0;
    while (n < maxBytes && !c_.input.empty()) {
      buffer[n++] = c_.input.front();
      c_.input.pop_front();
    }
    return n;
  }
  int Write(const std::uint8_t* data, int bytes) override {
    c_.writes.emplace_back(data, data + bytes);
    return bytes;
  }
  bool Purge() override {
    ++c_.fullPurges;
    c_.input.clear();
    return true;
  }
  bool PurgeInput() override {
    ++c_.purges;
    c_.input.clear();
    return true;
  }
  void Close() override { c_.closed = true; }
  int Descriptor() const override { return -1; }

private:
  Control& c_;
};

// The device's controls exist before the link that opens it.
struct FakeDeviceHolder {
  FakeDevice::Control device;
};
