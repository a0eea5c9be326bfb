/*
 * Plays the heater module on a serial line, so a program at the other end can be run against it. A
 * worker thread alternates between reading the PC's frames, which change the model's settings, and
 * sending one model reply each period. InjectFault disturbs that exchange from another thread by
 * setting counters, queues and deadlines that the worker consults. Lock guards the state shared
 * between the threads. It is not recursive, so the helpers Send, Unplugged and LogLine take no
 * lock themselves and are called with it held.
 */
#include "standins/bed/BedStandin.h"
#include "standins/line/SerialLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace standin {
namespace {

using Clock = std::chrono::steady_clock;

} // namespace

BedStandin::BedStandin(BedStandinOptions options) : Options(std::move(options)) {}

// Joins the worker through Stop; destroying a std::thread that is still joinable would end the
// program.
BedStandin::~BedStandin() {
  Stop();
}

// Calling it while running does nothing and returns true. The descriptors and Epoch are set before
// the thread starts, because Run uses them at once.
bool BedStandin::Start(std::string* error) {
  if (Active.load()) return true;
  SerialLine line;
  if (!OpenSerialLine(Options.DevicePath, B2400, line, error)) return false;
  MasterFd = line.MasterFd;
  SlaveFd = line.SlaveFd;
  const std::string path = line.Path;
  {
    std::lock_guard<std::mutex> g(Lock);
    Path = path;
    Epoch = Clock::now();
  }
  Active = true;
  Worker = std::thread([this] { Run(); });
  return true;
}

void BedStandin::Stop() {
  // The exchange lets only one caller past, so a second Stop, such as the destructor's, returns at
  // once.
  if (!Active.exchange(false)) return;
  // The join comes before the close, so the worker cannot read or write a closed descriptor.
  if (Worker.joinable()) Worker.join();
  CloseSerialLine(MasterFd, SlaveFd);
}

std::string BedStandin::DevicePath() const {
  std::lock_guard<std::mutex> g(Lock);
  return Path;
}

void BedStandin::Run() {
  auto next = Clock::now();
  while (Active.load()) {
    ReadPc();
    const auto now = Clock::now();
    if (now >= next) {
      Reply(now);
      next += Options.ReplyPeriod;
      if (next < now) next = now + Options.ReplyPeriod; // no catch-up after a stall
    }
    // Sleeps until PC bytes arrive or the next reply is due. The difference can be negative when
    // the reply is overdue, and poll would take a negative timeout as endless, so it is limited to
    // 0.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
    pollfd p{MasterFd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(std::max<long>(0, wait.count())));
    // With the other end closed, poll returns immediately each time; the sleep keeps the loop from
    // spinning.
    if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN))
      usleep(static_cast<useconds_t>(std::max<long>(1, wait.count()) * 1000)); // no reader
  }
}

bool BedStandin::Unplugged(Clock::time_point now) const {
  return now < UnpluggedUntil;
}

void BedStandin::Send(const uint8_t* bytes, size_t n) {
  if (MasterFd >= 0) (void)!write(MasterFd, bytes, n);
}

void BedStandin::Reply(Clock::time_point now) {
  std::lock_guard<std::mutex> g(Lock);
  const double dt = std::chrono::duration<double>(Options.ReplyPeriod).count();
  // The model advances before the early returns, so the water keeps heating or cooling while the
  // line is unplugged or silent. The reply rotation does not move on in that time.
  Model.Step(dt);
  if (Unplugged(now)) {
    WasUnplugged = true;
    return;
  }
  if (WasUnplugged) { // back: what the PC wrote meanwhile never arrived
    WasUnplugged = false;
    if (SlaveFd >= 0) tcflush(SlaveFd, TCOFLUSH);
  }
  // Garbage and queued faults stay pending through a silence and take effect at the first reply
  // after it.
  if (now < SilentUntil) return;
  if (GarbageBytes > 0) {
    std::vector<uint8_t> junk;
    // Seeded from the reply count, so the same count gives the same junk. The mask clears bit 7,
    // so no junk byte can pass for a start byte.
    uint32_t x = 0x1234567u + static_cast<uint32_t>(Replies);
    for (; GarbageBytes > 0; --GarbageBytes) {
      x = x * 1103515245u + 12345u;
      junk.push_back(static_cast<uint8_t>((x >> 16) & 0x7F));
    }
    Send(junk.data(), junk.size());
  }
  auto [type, value] = Model.NextReply();
  BedFrameBytes f = EncodeBedFrame(type, value);
  // At most one queued fault is used for each reply.
  if (!Queued.empty()) {
    const BedFault fault = Queued.front();
    Queued.pop_front();
    if (fault == BedFault::Partial) {
      // The two bytes go out in addition to the frame, which still follows whole below.
      Send(f.data(), 2); // cut short; the next start byte drops it at the PC
    } else if (fault == BedFault::BadSum) {
      // Adding one makes the sum wrong in every case, and the mask turns 0x7F into 0 and not into
      // a start byte.
      f[3] = static_cast<uint8_t>((f[3] + 1) & 0x7F);
    }
  }
  Send(f.data(), f.size());
  ++Replies;
}

// Reads until nothing is left, so MasterFd must be non-blocking; otherwise the loop would hold up
// the replies. A frame may be split between reads, since Assembler keeps its partial bytes.
void BedStandin::ReadPc() {
  uint8_t buffer[256];
  for (;;) {
    const ssize_t n = read(MasterFd, buffer, sizeof buffer);
    if (n <= 0) return;
    std::lock_guard<std::mutex> g(Lock);
    const auto now = Clock::now();
    if (Unplugged(now)) continue; // the line is gone: the PC's bytes are lost
    for (ssize_t i = 0; i < n; ++i) {
      auto frame = Assembler.Take(buffer[i]);
      if (!frame) continue;
      const auto at = static_cast<uint64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(now - Epoch).count());
      Log.push_back({frame->Bytes, frame->SumOk, at});
      char text[64];
      std::snprintf(text, sizeof text, "rx %02X %02X %02X %02X%s", frame->Bytes[0], frame->Bytes[1],
                    frame->Bytes[2], frame->Bytes[3], frame->SumOk ? "" : " bad sum");
      LogLine(now, text);
      // Frames with a bad sum are logged and recorded but change neither the model nor Last.
      if (!frame->SumOk) continue;
      Model.Take(frame->Type, frame->Value);
      // The save order shares type 0 with the mode word, so it is kept out of Last, which goes on
      // holding the real mode.
      if (!(frame->Type == 0 && frame->Value == BedSaveGuard))
        Last[static_cast<size_t>(frame->Type)] = frame->Value;
      // This answer is outside the reply rotation and is counted in StopAnswered, not in Replies.
      if (frame->Type == 0 && frame->Value == 0) { // stop: answered at once
        const BedFrameBytes stop = EncodeBedFrame(0, 0);
        Send(stop.data(), stop.size());
        ++StopAnswered;
        LogLine(now, "tx 80 00 00 00 stop answer");
      }
    }
  }
}

// Opens and closes the file for each line, so what is logged is already written out if the process
// ends abruptly. An empty path turns logging off.
void BedStandin::LogLine(Clock::time_point now, const std::string& text) {
  if (Options.LogPath.empty()) return;
  const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(now - Epoch).count();
  if (FILE* out = std::fopen(Options.LogPath.c_str(), "a")) {
    std::fprintf(out, "%lld %s\n", static_cast<long long>(at), text.c_str());
    std::fclose(out);
  }
}

// The meaning of count depends on the kind: bytes for garbage, replies for partial and bad sum,
// thermistor readings for shorted, milliseconds for silence and unplugged. Values below 1 are
// ignored.
void BedStandin::InjectFault(BedFault kind, int count) {
  if (count < 1) return;
  std::lock_guard<std::mutex> g(Lock);
  const auto now = Clock::now();
  // Indexed by the numeric value of BedFault, so the order must follow the enum.
  static const char* const names[] = {"garbage", "partial", "badsum", "short", "silence", "unplug"};
  LogLine(now, std::string("fault ") + names[static_cast<int>(kind)] + ' ' + std::to_string(count));
  switch (kind) {
  case BedFault::Garbage:
    // Garbage and queued faults add up over repeated calls, while a short, a silence or an
    // unplugging replaces the earlier count or deadline.
    GarbageBytes += count;
    break;
  case BedFault::Partial:
  case BedFault::BadSum:
    for (int i = 0; i < count; ++i)
      Queued.push_back(kind);
    break;
  case BedFault::Shorted:
    Model.ShortThermistor(count);
    break;
  case BedFault::Silence:
    SilentUntil = now + std::chrono::milliseconds(count);
    break;
  case BedFault::Unplugged:
    UnpluggedUntil = now + std::chrono::milliseconds(count);
    break;
  }
}

// Returns a copy, so the caller can go through it while the worker appends more frames.
std::vector<LoggedFrame> BedStandin::Received() const {
  std::lock_guard<std::mutex> g(Lock);
  return Log;
}
std::optional<int> BedStandin::LastValue(int type) const {
  std::lock_guard<std::mutex> g(Lock);
  // Types are five bits wide, and anything outside 0 to 31 would index past Last.
  if (type < 0 || type > 31) return std::nullopt;
  return Last[static_cast<size_t>(type)];
}
std::array<int, 16> BedStandin::Settings() const {
  std::lock_guard<std::mutex> g(Lock);
  return Model.Settings();
}
// These are the settings as of the last save order, or the power-up values before one, so they can
// differ from Settings().
std::array<int, 16> BedStandin::SavedSettings() const {
  std::lock_guard<std::mutex> g(Lock);
  return Model.Saved();
}
uint64_t BedStandin::SaveOrders() const {
  std::lock_guard<std::mutex> g(Lock);
  return Model.SaveOrders();
}
uint64_t BedStandin::BadSums() const {
  std::lock_guard<std::mutex> g(Lock);
  return Assembler.BadSums();
}
uint64_t BedStandin::RepliesSent() const {
  std::lock_guard<std::mutex> g(Lock);
  return Replies;
}
uint64_t BedStandin::StopAnswers() const {
  std::lock_guard<std::mutex> g(Lock);
  return StopAnswered;
}
double BedStandin::OutletC() const {
  std::lock_guard<std::mutex> g(Lock);
  return Model.OutletC();
}
// Empties only the list behind Received(); the log file, Last and the counters are kept.
void BedStandin::ClearLog() {
  std::lock_guard<std::mutex> g(Lock);
  Log.clear();
}

} // namespace standin
