// Seed corpus of the receive target: a few seconds of the module stand-in's packet stream,
// each behind the target's eight setting bytes (flag word, NIBP channel, test slow ID, IBP
// factor x 1000), under a few decoder settings, one with the stand-in's byte faults.
#include "standins/module/PacketGenerator.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Seed {
  const char* Name;
  uint32_t Flags;
  uint8_t NibpChannel;
  uint8_t TestSlowId;
  int Packets; // 900 a second; 300 carry every slow item once
  int HeartRate;
  bool Faults; // the stand-in's byte faults at byte 5: a lost byte, an extra byte, a high bit
};

// Flag bits: 0..11 the trace windows, 12..14 auto events with source and edge, 17 playback,
// 20 the pulse-ox test mode, 21..22 the user-respiration slow display.
const Seed Seeds[] = {
    {"windows-off", 0x0, 0, 0, 300, 360, false},
    {"windows-on", 0xFFF, 1, 0, 1800, 360, false},
    {"auto-events", 0x1FFF | (1u << 14), 2, 7, 300, 90, false},
    {"playback", 0xFFF | (1u << 17), 0, 0, 300, 200, false},
    {"pox-test", 0x4F | (1u << 20) | (2u << 21), 3, 33, 300, 300, false},
    {"faults", 0xFFF, 0, 0, 300, 360, true},
};

bool Write(const std::string& path, const Seed& seed) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<uint8_t>(seed.Flags >> (8 * i)));
  const int16_t factor = 1000;
  bytes.insert(bytes.end(), {seed.NibpChannel, seed.TestSlowId, static_cast<uint8_t>(factor & 0xFF),
                             static_cast<uint8_t>(factor >> 8)});
  standin::PacketGenerator generator;
  generator.SetHeartRate(seed.HeartRate);
  for (int n = 0; n < seed.Packets; ++n) {
    const standin::Packet p = generator.Next();
    std::vector<uint8_t> packet(p.begin(), p.end());
    if (seed.Faults && n % 97 == 50) packet.erase(packet.begin() + 5);
    if (seed.Faults && n % 131 == 70) packet.insert(packet.begin() + 5, 0x2A);
    if (seed.Faults && n % 173 == 90) packet[5] |= 0x80;
    bytes.insert(bytes.end(), packet.begin(), packet.end());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const Seed& seed : Seeds)
    if (!Write(std::string(argv[1]) + '/' + seed.Name, seed)) return 1;
  return 0;
}
