#include "standins/module/ModuleStandin.h"
#include "standins/line/SerialLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace standin {
namespace {

using Clock = std::chrono::steady_clock;

// Above this much unwritten output the device is not reading: drop whole
// packets rather than block the pace or split one.
constexpr size_t OutgoingLimit = 16384;
constexpr size_t FaultLogLimit = 1024;
// The line discipline holds 4096 bytes; once it has stayed full for half a
// second about the PC's 8192-byte input queue is waiting, and the rest is
// thrown away so a late reader never gets a stale backlog.
constexpr int LineBufferFull = 4000;
constexpr auto FullLimit = std::chrono::milliseconds(500);
// The stream goes out in batches this far apart, as the monitor's link ticks: each is one
// write of the packets that fell due meanwhile (about 9). A PC that writes as often sets
// the batches' phase: half a period after its commands, so that each of its ticks finds a
// batch, as it finds bytes on a real line that never pauses. Batches at the moment of its
// ticks would leave some ticks empty and make its link watch flicker.
constexpr auto BatchPeriod = std::chrono::milliseconds(10);
// The byte a byte fault hits: inside the packet, so the receiver sees a
// packet of 9 or 11 bytes, or a false sync that splits it 5 + 5.
constexpr size_t FaultByte = 5;

size_t ByteFaultIndex(FaultKind kind) {
  switch (kind) {
  case FaultKind::LostByte:
    return 0;
  case FaultKind::ExtraByte:
    return 1;
  case FaultKind::HighBitData:
    return 2;
  default:
    return 3;
  }
}

} // namespace

const char* FaultKindName(FaultKind kind) {
  switch (kind) {
  case FaultKind::LostByte:
    return "lost";
  case FaultKind::ExtraByte:
    return "extra";
  case FaultKind::HighBitData:
    return "highbit";
  case FaultKind::Silence:
    return "silence";
  case FaultKind::Bursts:
    return "bursts";
  case FaultKind::GarbageFirst:
    return "garbage";
  }
  return "?";
}

ModuleStandin::ModuleStandin(ModuleStandinOptions options)
    : Options(std::move(options)), Generator(Options.PacketsPerSecond) {
  Generator.SetHeartRate(Options.HeartRate);
  Generator.SetRespRate(Options.RespRate);
  Generator.SetSlow(1, {static_cast<uint8_t>(Options.BriselRevision & 0x7F),
                        static_cast<uint8_t>(Options.LabBox ? 1 : 0)});
  Checker.SetGoodHandler(&ModuleStandin::OnGoodCommand, this);
}

ModuleStandin::~ModuleStandin() {
  Stop();
}

bool ModuleStandin::Start(std::string* error) {
  if (Active.load()) return true;
  SerialLine line;
  if (!OpenSerialLine(Options.DevicePath, B115200, line, error)) return false;
  MasterFd = line.MasterFd;
  SlaveFd = line.SlaveFd;
  const std::string path = line.Path;
  {
    std::lock_guard<std::mutex> g(Lock);
    Path = path;
    Epoch = Clock::now();
    EpochPackets = Generator.PacketCount();
    LastBurst = Epoch;
  }
  Active = true;
  Worker = std::thread([this] { Run(); });
  return true;
}

void ModuleStandin::Stop() {
  if (!Active.exchange(false)) return;
  if (Worker.joinable()) Worker.join();
  CloseSerialLine(MasterFd, SlaveFd);
}

std::string ModuleStandin::DevicePath() const {
  std::lock_guard<std::mutex> g(Lock);
  return Path;
}

void ModuleStandin::Run() {
  auto next = Clock::now();
  auto last = next; // the last batch
  while (Active.load()) {
    const auto now = Clock::now();
    // Commands wake the thread too; the stream goes out only when its batch is due.
    if (now >= next) {
      {
        std::lock_guard<std::mutex> g(Lock);
        ProduceDue(now);
        Flush(false);
      }
      last = now;
      next += BatchPeriod;
      if (next < now - std::chrono::milliseconds(100)) next = now; // we were stopped: no catch-up
    }
    // Never later than a period after the last batch, however often the PC writes.
    if (ReadCommands()) next = std::min(last + BatchPeriod, Clock::now() + BatchPeriod / 2);
    const auto after = Clock::now();
    const auto wait = next > after ? next - after : Clock::duration::zero();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd p{MasterFd, POLLIN, 0};
    if (ppoll(&p, 1, &ts, nullptr) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) &&
        !(p.revents & POLLIN)) {
      // A device with no reader on the other side: do not spin.
      timespec rest = ts;
      nanosleep(&rest, nullptr);
    }
  }
}

void ModuleStandin::ProduceDue(Clock::time_point now) {
  if (!GarbageDone) {
    GarbageDone = true;
    if (Options.GarbageFirst) {
      RecordFault(FaultKind::GarbageFirst, 0, BytesQueued);
      uint32_t x = 0x2545F491u;
      for (int i = 0; i < Options.GarbageBytes; ++i) {
        x = x * 1103515245u + 12345u;
        Outgoing.push_back(static_cast<uint8_t>((x >> 16) & 0x7F));
      }
      BytesQueued += static_cast<uint64_t>(Options.GarbageBytes);
    }
  }
  if (now < SilentUntil) {
    SilenceStarted = true;
    return;
  }
  const double rate = Options.PacketsPerSecond > 0 ? Options.PacketsPerSecond : 900.0;
  if (SilenceStarted) {
    SilenceStarted = false;
    Epoch = now;
    EpochPackets = Generator.PacketCount();
  }
  const double elapsed = std::chrono::duration<double>(now - Epoch).count();
  const auto due = EpochPackets + static_cast<uint64_t>(elapsed * rate);
  if (due > Generator.PacketCount() + static_cast<uint64_t>(rate / 10)) {
    // Far behind (the process was stopped): keep the pace from here on.
    Epoch = now;
    EpochPackets = Generator.PacketCount();
    return;
  }
  while (Generator.PacketCount() < due) {
    const uint64_t number = Generator.PacketCount();
    AppendPacket(Generator.Next(), number);
  }
}

void ModuleStandin::AppendPacket(const Packet& packet, uint64_t number) {
  if (Outgoing.size() > OutgoingLimit) {
    ++Dropped;
    return;
  }
  std::vector<uint8_t> bytes(packet.begin(), packet.end());
  std::optional<FaultKind> fault;
  if (!Queued.empty()) {
    fault = Queued.front();
    Queued.pop_front();
  } else {
    for (FaultKind kind : {FaultKind::LostByte, FaultKind::ExtraByte, FaultKind::HighBitData}) {
      const uint32_t every = Every[ByteFaultIndex(kind)];
      if (every != 0 && (number + 1) % every == 0) {
        fault = kind;
        break;
      }
    }
  }
  if (fault) {
    RecordFault(*fault, number, BytesQueued + FaultByte);
    switch (*fault) {
    case FaultKind::LostByte:
      bytes.erase(bytes.begin() + FaultByte);
      break;
    case FaultKind::ExtraByte:
      bytes.insert(bytes.begin() + FaultByte + 1, 0x55);
      break;
    case FaultKind::HighBitData:
      bytes[FaultByte] |= 0x80;
      break;
    default:
      break;
    }
  }
  Outgoing.insert(Outgoing.end(), bytes.begin(), bytes.end());
  BytesQueued += bytes.size();
  ++Sent;
  if ((number & 3) == 3) {
    SlowReport& r = SlowReports[packet[7] & 0x3F];
    ++r.Count;
    r.Last = {packet[8], packet[9]};
  }
  const bool beat = (Generator.StatusAt(number) & StatusBit::Beat) != 0;
  if (beat && !PrevBeat) ++Beats;
  PrevBeat = beat;
}

void ModuleStandin::RecordFault(FaultKind kind, uint64_t packet, uint64_t offset) {
  ++FaultCounts[static_cast<size_t>(kind)];
  FaultLog.push_back({kind, packet, offset});
  if (FaultLog.size() > FaultLogLimit) FaultLog.pop_front();
}

void ModuleStandin::Flush(bool force) {
  if (Outgoing.empty() || MasterFd < 0) return;
  const auto now = Clock::now();
  if (BurstPeriod.count() > 0 && now >= BurstsUntil) BurstPeriod = std::chrono::milliseconds(0);
  if (!force && BurstPeriod.count() > 0) {
    if (now - LastBurst < BurstPeriod) return;
    LastBurst = now;
    RecordFault(FaultKind::Bursts, Generator.PacketCount(), BytesWritten);
  }
  int unread = 0;
  if (SlaveFd >= 0 && ioctl(SlaveFd, FIONREAD, &unread) == 0 && unread >= LineBufferFull) {
    if (FullSince == Clock::time_point{}) FullSince = now;
    if (now - FullSince >= FullLimit) {
      tcflush(SlaveFd, TCIFLUSH);
      Unread += static_cast<uint64_t>(unread);
      FullSince = {};
    }
  } else {
    FullSince = {};
  }
  const ssize_t n = write(MasterFd, Outgoing.data(), Outgoing.size());
  if (n > 0) {
    Outgoing.erase(Outgoing.begin(), Outgoing.begin() + n);
    BytesWritten += static_cast<uint64_t>(n);
  }
}

bool ModuleStandin::ReadCommands() {
  uint8_t buffer[512];
  bool any = false;
  for (;;) {
    const ssize_t n = read(MasterFd, buffer, sizeof buffer);
    if (n <= 0) return any;
    any = true;
    std::lock_guard<std::mutex> g(Lock);
    Checker.Feed(buffer, static_cast<size_t>(n));
  }
}

void ModuleStandin::OnGoodCommand(void* self, const std::vector<uint8_t>& packet) {
  // Called from Feed with Lock held. The module echoes the PC-alive toggle.
  auto* s = static_cast<ModuleStandin*>(self);
  if (packet[0] == 0x81) s->Generator.SetPcAliveEcho((packet[1] & 1) != 0);
}

bool ModuleStandin::InjectFault(FaultKind kind, int count) {
  if (count < 1) return false;
  std::lock_guard<std::mutex> g(Lock);
  switch (kind) {
  case FaultKind::LostByte:
  case FaultKind::ExtraByte:
  case FaultKind::HighBitData:
    for (int i = 0; i < count; ++i)
      Queued.push_back(kind);
    return true;
  case FaultKind::Silence:
    SilentUntil = Clock::now() + std::chrono::milliseconds(500) * count;
    RecordFault(kind, Generator.PacketCount(), BytesQueued);
    return true;
  case FaultKind::Bursts:
    BurstPeriod = std::chrono::milliseconds(100);
    BurstsUntil = Clock::now() + std::chrono::seconds(count);
    return true;
  case FaultKind::GarbageFirst:
    if (Active.load() || GarbageDone) return false;
    Options.GarbageFirst = true;
    return true;
  }
  return false;
}

void ModuleStandin::SetFaultEvery(FaultKind kind, uint32_t everyPackets) {
  const size_t i = ByteFaultIndex(kind);
  if (i >= Every.size()) return;
  std::lock_guard<std::mutex> g(Lock);
  Every[i] = everyPackets;
}

void ModuleStandin::SilenceFor(std::chrono::milliseconds duration) {
  std::lock_guard<std::mutex> g(Lock);
  SilentUntil = Clock::now() + duration;
  RecordFault(FaultKind::Silence, Generator.PacketCount(), BytesQueued);
}

void ModuleStandin::SetBursts(std::chrono::milliseconds period) {
  std::lock_guard<std::mutex> g(Lock);
  BurstPeriod = period.count() > 0 ? period : std::chrono::milliseconds(0);
  BurstsUntil = Clock::time_point::max();
  LastBurst = Clock::now();
}

// Setters and reports: each under the lock, as the sender thread runs.
void ModuleStandin::SetSlow(int id, SlowBytes bytes) {
  Locked([&] { Generator.SetSlow(id, bytes); });
}
void ModuleStandin::SetSlowValue(int id, uint16_t value14) {
  Locked([&] { Generator.SetSlowValue(id, value14); });
}
void ModuleStandin::SetBadEData(bool on) {
  Locked([&] { Generator.SetBadEData(on); });
}
void ModuleStandin::SetBadRData(bool on) {
  Locked([&] { Generator.SetBadRData(on); });
}
void ModuleStandin::SetHeartRate(int bpm) {
  Locked([&] { Generator.SetHeartRate(bpm); });
}
void ModuleStandin::SetRespRate(int perMinute) {
  Locked([&] { Generator.SetRespRate(perMinute); });
}

uint64_t ModuleStandin::PacketsSent() const {
  return Locked([&] { return Sent; });
}
uint64_t ModuleStandin::PacketsDropped() const {
  return Locked([&] { return Dropped; });
}
uint64_t ModuleStandin::BytesSent() const {
  return Locked([&] { return BytesWritten; });
}
uint64_t ModuleStandin::BytesDiscardedUnread() const {
  return Locked([&] { return Unread; });
}
uint64_t ModuleStandin::BeatsSent() const {
  return Locked([&] { return Beats; });
}
SlowReport ModuleStandin::Slow(int id) const {
  return Locked([&] { return id >= 0 && id < 64 ? SlowReports[id] : SlowReport{}; });
}
std::array<SlowReport, 64> ModuleStandin::SlowAll() const {
  return Locked([&] { return SlowReports; });
}
uint64_t ModuleStandin::FaultCount(FaultKind kind) const {
  return Locked([&] { return FaultCounts[static_cast<size_t>(kind)]; });
}
std::vector<FaultEvent> ModuleStandin::Faults() const {
  return Locked([&] { return std::vector<FaultEvent>(FaultLog.begin(), FaultLog.end()); });
}
bool ModuleStandin::PcAliveEcho() const {
  return Locked([&] { return Generator.PcAliveEchoOn(); });
}

std::optional<std::vector<uint8_t>> ModuleStandin::LastCommand(uint8_t command,
                                                               uint8_t subCommand) const {
  return Locked([&] { return Checker.Last(command, subCommand); });
}
std::vector<ReceivedCommand> ModuleStandin::CommandLog() const {
  return Locked(
      [&] { return std::vector<ReceivedCommand>(Checker.Log().begin(), Checker.Log().end()); });
}
std::vector<uint16_t> ModuleStandin::CommandFirstArrivals() const {
  return Locked([&] { return Checker.FirstArrivals(); });
}
uint64_t ModuleStandin::GoodCommandCount() const {
  return Locked([&] { return Checker.GoodCount(); });
}
std::vector<CommandDiscard> ModuleStandin::CommandDiscards() const {
  return Locked([&] {
    return std::vector<CommandDiscard>(Checker.Discards().begin(), Checker.Discards().end());
  });
}
uint64_t ModuleStandin::CommandDiscardCount(DiscardReason reason) const {
  return Locked([&] { return Checker.DiscardCount(reason); });
}
uint64_t ModuleStandin::CommandDiscardTotal() const {
  return Locked([&] { return Checker.DiscardTotal(); });
}
uint64_t ModuleStandin::CommandBytesReceived() const {
  return Locked([&] { return Checker.BytesReceived(); });
}
void ModuleStandin::ClearCommandLogs() {
  Locked([&] { Checker.ClearLogs(); });
}

} // namespace standin
