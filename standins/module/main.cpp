// ModuleStandin: the control and gating module on a pseudo-terminal.
// Prints the device path on its first line, then sends until killed.
#include "standins/module/ModuleStandin.h"

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Goes to stderr, so stdout carries nothing but the device path and the replies to stdin commands.
void Usage() {
  std::cerr << "usage: ModuleStandin [--device PATH] [--rate N] [--garbage-first]\n"
               "         [--fault-every N lost|extra|highbit]... [--bursts MS]\n"
               "         [--lab-box] [--brisel-rev N] [--heart-rate BPM] [--resp-rate N]\n"
               "stdin commands: lost|extra|highbit [COUNT], silence MS, bursts MS (0 off),\n"
               "                slow ID VALUE, status, last COMMAND [SUB]\n";
}

// Knows just the three kinds that damage bytes inside a packet. An empty result lets Command go on
// to its other words and makes main reject the option.
std::optional<standin::FaultKind> ByteFault(const std::string& name) {
  if (name == "lost") return standin::FaultKind::LostByte;
  if (name == "extra") return standin::FaultKind::ExtraByte;
  if (name == "highbit") return standin::FaultKind::HighBitData;
  return std::nullopt;
}

// The whole text has to be a decimal number: "12x" stops at the x and "" moves nowhere, so both
// give false. out is written even then.
bool ToInt(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

// The counts are fetched by separate calls while the module goes on sending, so they may stem from
// slightly different moments.
void Status(const standin::ModuleStandin& m) {
  using standin::FaultKind;
  std::cout << "packets " << m.PacketsSent() << " dropped " << m.PacketsDropped() << " bytes "
            << m.BytesSent() << " unread " << m.BytesDiscardedUnread() << " beats " << m.BeatsSent()
            << " echo " << m.PcAliveEcho() << " commands " << m.GoodCommandCount() << " discarded "
            << m.CommandDiscardTotal();
  for (FaultKind k : {FaultKind::LostByte, FaultKind::ExtraByte, FaultKind::HighBitData,
                      FaultKind::Silence, FaultKind::Bursts, FaultKind::GarbageFirst})
    std::cout << ' ' << standin::FaultKindName(k) << ' ' << m.FaultCount(k);
  // endl flushes, so a program reading through a pipe gets the reply at once.
  std::cout << std::endl;
}

// "last C1 0B 00 6D": the last good packet of a command (hex), or "last none".
void Last(const standin::ModuleStandin& m, long command, long subCommand) {
  const auto packet =
      m.LastCommand(static_cast<uint8_t>(command), static_cast<uint8_t>(subCommand));
  std::cout << "last";
  if (!packet) std::cout << " none";
  // Without a packet this loops over an empty vector, leaving just "last none".
  for (uint8_t b : packet.value_or(std::vector<uint8_t>{})) {
    // Exactly a blank, two hex digits and the terminating zero.
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    std::cout << hex;
  }
  std::cout << std::endl;
}

// Arguments are parsed within the conditions, so a known word with a bad argument, such as
// "silence x", falls through to the unknown-command message. A blank line does nothing.
void Command(standin::ModuleStandin& m, const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  long a = 1, b = 0;
  if (auto kind = ByteFault(word)) {
    // A failed read of text such as "x" stores 0, so the default of one is put back.
    if (!(in >> a)) a = 1;
    m.InjectFault(*kind, static_cast<int>(a));
  } else if (word == "silence" && in >> a) {
    m.SilenceFor(std::chrono::milliseconds(a));
  } else if (word == "bursts" && in >> a) {
    m.SetBursts(std::chrono::milliseconds(a));
  } else if (word == "slow" && in >> a >> b) {
    m.SetSlowValue(static_cast<int>(a), static_cast<uint16_t>(b));
  } else if (word == "status") {
    Status(m);
  } else if (word == "last" && in >> std::setbase(0) >> a) {
    // Base 0 takes the base from the prefix and still holds for this second read: "0xC1" is 193,
    // "010" is 8, and a bare "C1" does not parse. The subcommand is optional.
    if (!(in >> b)) b = 0;
    Last(m, a, b);
  } else if (!word.empty()) {
    std::cerr << "unknown command: " << line << '\n';
  }
}

} // namespace

int main(int argc, char** argv) {
  standin::ModuleStandinOptions options;
  std::vector<std::pair<standin::FaultKind, uint32_t>> every;
  long bursts = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps on to the option's value, consuming it even when it is no number. That does no harm,
    // because a failed option matches no later branch and ends in the usage text.
    auto number = [&](long& out) { return i + 1 < argc && ToInt(argv[++i], out); };
    long n = 0;
    if (arg == "--device" && i + 1 < argc) {
      options.DevicePath = argv[++i];
    } else if (arg == "--rate" && number(n) && n > 0) {
      options.PacketsPerSecond = static_cast<double>(n);
    } else if (arg == "--garbage-first") {
      options.GarbageFirst = true;
    } else if (arg == "--fault-every" && number(n) && n > 0 && i + 1 < argc &&
               ByteFault(argv[i + 1])) {
      // number() has already moved i to the count, so i + 1 is the fault name: with "--fault-every
      // 50 lost", i stands at 50 and the step here consumes "lost".
      every.emplace_back(*ByteFault(argv[++i]), static_cast<uint32_t>(n));
    } else if (arg == "--bursts" && number(n) && n >= 0) {
      bursts = n;
    } else if (arg == "--lab-box") {
      options.LabBox = true;
    } else if (arg == "--brisel-rev" && number(n) && n >= 0 && n < 128) {
      // The revision travels in a data byte, which has only seven bits, hence the limit of 127.
      options.BriselRevision = static_cast<int>(n);
    } else if (arg == "--heart-rate" && number(n)) {
      options.HeartRate = static_cast<int>(n);
    } else if (arg == "--resp-rate" && number(n)) {
      options.RespRate = static_cast<int>(n);
    } else {
      Usage();
      return 2;
    }
  }

  // Faults and bursts are set before Start so that they hold from the first packet on.
  standin::ModuleStandin module(options);
  for (const auto& [kind, n] : every)
    module.SetFaultEvery(kind, n);
  if (bursts > 0) module.SetBursts(std::chrono::milliseconds(bursts));
  std::string error;
  if (!module.Start(&error)) {
    std::cerr << "ModuleStandin: " << error << '\n';
    return 1;
  }
  std::cout << module.DevicePath() << std::endl;

  // Sending runs on the module's own thread, so this one may block on stdin. End of input stops
  // the commands, not the stream.
  std::string line;
  while (std::getline(std::cin, line))
    Command(module, line);
  // No more commands: run until killed.
  for (;;)
    pause();
}
