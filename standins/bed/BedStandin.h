#pragma once

#include "standins/bed/BedCodec.h"
#include "standins/bed/BedModel.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace standin {

struct BedStandinOptions {
  std::string DevicePath; // empty: open a pseudo-terminal
  // A reply this often (the line carries at most 60 frames a second; the PC's supervision
  // wants a byte within every 200 ms, the bound is 50 ms).
  std::chrono::milliseconds ReplyPeriod{20};
  std::string LogPath; // every received frame, one line each, when given
};

struct LoggedFrame {
  BedFrameBytes Bytes{};
  bool SumOk = true;
  uint64_t AtMs = 0; // since Start
};

enum class BedFault {
  Garbage,   // data bytes with no start byte
  Partial,   // a start byte and one data byte, then the next whole frame
  BadSum,    // a reply with a wrong sum
  Shorted,   // outlet and inlet counts >= 31885
  Silence,   // no replies for a while
  Unplugged, // closed and reopened: the line gone both ways for a while, then back
};

// The water-bed heater module: answers on a pseudo-terminal (or a device it is given) from a
// thread of its own. The pseudo-terminal stays open from Start to Stop, across the PC's
// closes and reopens. Every public method is thread-safe.
class BedStandin {
public:
  explicit BedStandin(BedStandinOptions options = {});
  ~BedStandin();
  BedStandin(const BedStandin&) = delete;
  BedStandin& operator=(const BedStandin&) = delete;

  bool Start(std::string* error = nullptr);
  void Stop();
  std::string DevicePath() const;

  // count: bytes for Garbage, outlet and inlet replies for Shorted, frames for Partial and
  // BadSum, milliseconds for Silence and Unplugged. Written to the log as a line of its own.
  void InjectFault(BedFault kind, int count = 1);

  std::vector<LoggedFrame> Received() const; // every frame the PC sent, in order
  // The value of the last good frame of a type (0..31), the save order left out.
  std::optional<int> LastValue(int type) const;
  std::array<int, 16> Settings() const;
  std::array<int, 16> SavedSettings() const;
  uint64_t SaveOrders() const;
  uint64_t BadSums() const;
  uint64_t RepliesSent() const;
  uint64_t StopAnswers() const; // stop frames answered at once with 80 00 00 00
  double OutletC() const;
  void ClearLog();

private:
  void Run();
  void Reply(std::chrono::steady_clock::time_point now);
  void ReadPc();
  void Send(const uint8_t* bytes, size_t n);
  bool Unplugged(std::chrono::steady_clock::time_point now) const;
  void LogLine(std::chrono::steady_clock::time_point now, const std::string& text); // locked

  BedStandinOptions Options;
  mutable std::mutex Lock;
  BedModel Model;
  BedFrameAssembler Assembler;
  std::vector<LoggedFrame> Log;
  std::array<std::optional<int>, 32> Last{};
  std::deque<BedFault> Queued;
  int GarbageBytes = 0;
  std::chrono::steady_clock::time_point SilentUntil{};
  std::chrono::steady_clock::time_point UnpluggedUntil{};
  bool WasUnplugged = false;
  uint64_t Replies = 0;
  uint64_t StopAnswered = 0;
  std::chrono::steady_clock::time_point Epoch{};
  std::string Path;
  int MasterFd = -1;
  int SlaveFd = -1;
  std::thread Worker;
  std::atomic<bool> Active{false};
};

} // namespace standin
