// Seed corpus of the water-bed receive target: the heater module stand-in's replies of every
// type, behind a byte of switches and a configuration file (none, a whole one, a short one).
#include "standins/bed/BedCodec.h"
#include "standins/bed/BedModel.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Config(int records) {
  const int32_t values[] = {1, 2, 1596, 8100, 8280, 9000, 2520, 115, 40000, 45000};
  std::vector<uint8_t> b;
  for (int i = 0; i < records; ++i)
    for (int k = 0; k < 4; ++k)
      b.push_back(static_cast<uint8_t>(values[i] >> (8 * k)));
  return b;
}

std::vector<uint8_t> Seed(uint8_t switches, const std::vector<uint8_t>& cfg) {
  std::vector<uint8_t> bytes{switches, static_cast<uint8_t>(cfg.size()), 0};
  bytes.insert(bytes.end(), cfg.begin(), cfg.end());
  standin::BedModel model;
  model.Take(0, 513);
  for (int i = 0; i < 120; ++i) {
    model.Step(0.02);
    const auto [type, value] = model.NextReply();
    const auto f = standin::EncodeBedFrame(type, value);
    bytes.insert(bytes.end(), f.begin(), f.end());
  }
  return bytes;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::pair<const char*, std::vector<uint8_t>> seeds[] = {
      {"no-config", Seed(0x0, {})},
      {"whole-config-line", Seed(0x1, Config(10))},
      {"short-config-sync", Seed(0x7, Config(9))},
  };
  for (const auto& [name, bytes] : seeds) {
    FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return 1;
    std::fclose(f);
  }
  return 0;
}
