// BedStandin: the water-bed heater module on a pseudo-terminal.
// Prints the device path on its first line, then answers until killed.
#include "standins/bed/BedStandin.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

void Usage() {
  std::cerr << "usage: BedStandin [--device PATH] [--period MS] [--log FILE]\n"
               "stdin commands: garbage N, partial [N], badsum [N], short N (outlet and inlet\n"
               "                replies), silence MS, unplug MS, status, last TYPE, settings,\n"
               "                saved\n";
}

// The whole text must be a number: strtol has to move past the start, which turns away an empty
// text, and stop at the terminator, which turns away "12x". out is written even when the result is
// false.
bool ToInt(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

void PrintArray(const char* name, const std::array<int, 16>& values) {
  std::cout << name;
  for (int v : values)
    std::cout << ' ' << v;
  // endl flushes, so a program reading this through a pipe gets the answer at once.
  std::cout << std::endl;
}

void Command(standin::BedStandin& bed, const std::string& line) {
  using standin::BedFault;
  std::istringstream in(line);
  std::string word;
  in >> word;
  long a = 1;
  // A word after the command that is not a number sets a to 0, so the optional counts go by number
  // and not by a: "partial x" and plain "partial" both inject 1.
  const bool number = static_cast<bool>(in >> a);
  if (word == "garbage" && number) {
    bed.InjectFault(BedFault::Garbage, static_cast<int>(a));
  } else if (word == "partial") {
    bed.InjectFault(BedFault::Partial, number ? static_cast<int>(a) : 1);
  } else if (word == "badsum") {
    bed.InjectFault(BedFault::BadSum, number ? static_cast<int>(a) : 1);
  } else if (word == "short" && number) {
    bed.InjectFault(BedFault::Shorted, static_cast<int>(a));
  } else if (word == "silence" && number) {
    bed.InjectFault(BedFault::Silence, static_cast<int>(a));
  } else if (word == "unplug" && number) {
    bed.InjectFault(BedFault::Unplugged, static_cast<int>(a));
  } else if (word == "status") {
    std::cout << "frames " << bed.Received().size() << " bad sums " << bed.BadSums() << " replies "
              << bed.RepliesSent() << " saves " << bed.SaveOrders() << " stops "
              << bed.StopAnswers() << " outlet " << bed.OutletC() << std::endl;
  } else if (word == "last" && number) {
    const auto v = bed.LastValue(static_cast<int>(a));
    std::cout << "last " << a << ' ' << (v ? std::to_string(*v) : std::string("none")) << std::endl;
  } else if (word == "settings") {
    PrintArray("settings", bed.Settings());
  } else if (word == "saved") {
    PrintArray("saved", bed.SavedSettings());
  } else if (!word.empty()) {
    // A command that needs a number and came without one, such as "garbage" alone, ends up here
    // too.
    std::cerr << "unknown command: " << line << '\n';
  }
}

} // namespace

int main(int argc, char** argv) {
  standin::BedStandinOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long n = 0;
    if (arg == "--device" && i + 1 < argc) {
      options.DevicePath = argv[++i];
    } else if (arg == "--period" && i + 1 < argc && ToInt(argv[++i], n) && n > 0 && n <= 50) {
      options.ReplyPeriod = std::chrono::milliseconds(n);
    } else if (arg == "--log" && i + 1 < argc) {
      options.LogPath = argv[++i];
    } else {
      // Also reached by an option given last without its value, and by a period outside 1 to 50 or
      // with trailing text, such as "20ms".
      Usage();
      return 2;
    }
  }
  standin::BedStandin bed(options);
  std::string error;
  if (!bed.Start(&error)) {
    std::cerr << "BedStandin: " << error << '\n';
    return 1;
  }
  // Printed only after Start has succeeded and flushed at once, so whoever reads the path can open
  // it.
  std::cout << bed.DevicePath() << std::endl;
  std::string line;
  while (std::getline(std::cin, line))
    Command(bed, line);
  for (;;)
    pause();
}
