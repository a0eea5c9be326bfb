#pragma once

#include "standins/module/CommandChecker.h"
#include "standins/module/PacketGenerator.h"

#include <array>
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

enum class FaultKind {
  LostByte,    // one data byte of a packet left out
  ExtraByte,   // one data byte too many in a packet
  HighBitData, // a data byte sent with bit 7 set
  Silence,     // nothing sent for a while
  Bursts,      // the stream held back and delivered in bursts
  GarbageFirst // data bytes before the first sync byte
};
const char* FaultKindName(FaultKind kind);

struct FaultEvent {
  FaultKind Kind;
  uint64_t Packet = 0;     // number of the packet it was applied to (or the next one)
  uint64_t ByteOffset = 0; // stream offset where the fault starts
};

// What the stand-in has said about one wire ID.
struct SlowReport {
  uint64_t Count = 0; // times sent
  SlowBytes Last;     // b8 and b9 of the last time
};

struct ModuleStandinOptions {
  std::string DevicePath;          // empty: open a pseudo-terminal
  double PacketsPerSecond = 900.0; // average rate
  bool GarbageFirst = false;       // data bytes before the first sync byte
  int GarbageBytes = 23;
  bool LabBox = false;     // Brisel flags bit 0
  int BriselRevision = 20; // item 1 b8; above 9 the PC supervises the echo
  int HeartRate = 360;     // beats/min
  int RespRate = 60;       // breaths/min
};

// The control and gating module: sends its packet stream on a pseudo-terminal
// (or a device it is given) from a thread of its own, paced by a monotonic
// clock, takes the PC's command packets and echoes the PC-alive toggle.
// Every public method is thread-safe.
class ModuleStandin {
public:
  explicit ModuleStandin(ModuleStandinOptions options = {});
  ~ModuleStandin();
  ModuleStandin(const ModuleStandin&) = delete;
  ModuleStandin& operator=(const ModuleStandin&) = delete;

  // Opens the pseudo-terminal (or device) and starts sending. False with a
  // message in *error when the device cannot be opened.
  bool Start(std::string* error = nullptr);
  void Stop();
  bool Running() const { return Active.load(); }
  // The device the PC opens (the pseudo-terminal's slave name).
  std::string DevicePath() const;

  // Faults. LostByte, ExtraByte and HighBitData go into the next count
  // packets (one fault each, at byte 5); Silence is count x 500 ms of nothing;
  // Bursts is count seconds of 100 ms bursts; GarbageFirst only before Start.
  // False when the fault cannot be applied now.
  bool InjectFault(FaultKind kind, int count = 1);
  // Byte fault into every n-th packet (0 turns it off); kinds LostByte,
  // ExtraByte, HighBitData.
  void SetFaultEvery(FaultKind kind, uint32_t everyPackets);
  void SilenceFor(std::chrono::milliseconds duration);
  // Holds the stream and writes it in one burst every period (0: off).
  void SetBursts(std::chrono::milliseconds period);

  // Stream content.
  void SetSlow(int id, SlowBytes bytes);
  void SetSlowValue(int id, uint16_t value14);
  void SetBadEData(bool on);
  void SetBadRData(bool on);
  void SetHeartRate(int bpm);
  void SetRespRate(int perMinute);

  // Reports of what was sent.
  uint64_t PacketsSent() const;    // handed to the device, whole
  uint64_t PacketsDropped() const; // not sent because the device would not take them
  uint64_t BytesSent() const;      // written to the device
  // Bytes that sat unread on the pseudo-terminal for more than about the PC's
  // input queue (8192 bytes) and were thrown away (the count is of the line
  // buffer's part), so a late reader never gets a stale backlog.
  uint64_t BytesDiscardedUnread() const;
  uint64_t BeatsSent() const; // packets with a rising edge of the beat bit
  SlowReport Slow(int id) const;
  std::array<SlowReport, 64> SlowAll() const;
  uint64_t FaultCount(FaultKind kind) const;
  std::vector<FaultEvent> Faults() const; // most recent 1024
  bool PcAliveEcho() const;               // bit 1 of the Brisel flags now sent

  // Reports of what was received.
  std::optional<std::vector<uint8_t>> LastCommand(uint8_t command, uint8_t subCommand = 0) const;
  std::vector<ReceivedCommand> CommandLog() const;
  std::vector<uint16_t> CommandFirstArrivals() const;
  uint64_t GoodCommandCount() const;
  std::vector<CommandDiscard> CommandDiscards() const;
  uint64_t CommandDiscardCount(DiscardReason reason) const;
  uint64_t CommandDiscardTotal() const;
  uint64_t CommandBytesReceived() const;
  void ClearCommandLogs();

private:
  void Run();
  void ProduceDue(std::chrono::steady_clock::time_point now);
  void AppendPacket(const Packet& packet, uint64_t number);
  void RecordFault(FaultKind kind, uint64_t packet, uint64_t offset);
  void Flush(bool force);
  bool ReadCommands(); // true when bytes came
  static void OnGoodCommand(void* self, const std::vector<uint8_t>& packet);
  template <typename F> auto Locked(F f) const {
    std::lock_guard<std::mutex> g(Lock);
    return f();
  }

  ModuleStandinOptions Options;
  mutable std::mutex Lock; // guards everything below but the fds and thread
  PacketGenerator Generator;
  CommandChecker Checker;
  std::deque<FaultKind> Queued;
  std::array<uint32_t, 3> Every{};
  std::chrono::steady_clock::time_point SilentUntil{};
  bool SilenceStarted = false;
  std::chrono::milliseconds BurstPeriod{0};
  std::chrono::steady_clock::time_point LastBurst{};
  std::chrono::steady_clock::time_point BurstsUntil{};
  std::array<SlowReport, 64> SlowReports{};
  std::array<uint64_t, 6> FaultCounts{};
  std::deque<FaultEvent> FaultLog;
  uint64_t Sent = 0;
  uint64_t Dropped = 0;
  uint64_t BytesWritten = 0;
  uint64_t Unread = 0;
  std::chrono::steady_clock::time_point FullSince{};
  uint64_t BytesQueued = 0; // stream offset of the end of Outgoing
  uint64_t Beats = 0;
  bool PrevBeat = false;
  bool GarbageDone = false;
  std::vector<uint8_t> Outgoing;
  std::chrono::steady_clock::time_point Epoch{};
  uint64_t EpochPackets = 0;
  std::string Path;

  int MasterFd = -1;
  int SlaveFd = -1;
  std::thread Worker;
  std::atomic<bool> Active{false};
};

} // namespace standin
