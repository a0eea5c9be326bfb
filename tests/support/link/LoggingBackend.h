#pragma once
// A serial device that takes every write whole: it records each call when given a list,
// else drops the bytes (benchmarks). Failing makes every write fail.
#include "platform/SerialPort.h"

#include <cstdint>
#include <vector>

class LoggingBackend : public SerialBackend {
public:
  explicit LoggingBackend(std::vector<std::vector<uint8_t>>* writes = nullptr) : writes_(writes) {}
  bool Open(const QString&) override { return true; }
  bool ReadState() override { return true; }
  bool ApplyLine(const SerialSettings&) override { return true; }
  bool ApplyControlFlags(const SerialSettings&) override { return true; }
  bool SetTimeouts() override { return true; }
  bool SetQueues(int, int) override { return true; }
  int Read(uint8_t*, int) override { return 0; }
  int Write(const uint8_t* data, int bytes) override {
    if (Failing) return -1;
    if (writes_ != nullptr) writes_->emplace_back(data, data + bytes);
    return bytes;
  }
  bool Purge() override { return true; }
  void Close() override {}
  int Descriptor() const override { return -1; }
  bool Failing = false;

private:
  std::vector<std::vector<uint8_t>>* writes_;
};

// A port that is not there.
class MissingBackend : public LoggingBackend {
public:
  bool Open(const QString&) override { return false; }
};
