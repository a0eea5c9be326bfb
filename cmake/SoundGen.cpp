// Writes the program's five sounds as 16-bit mono PCM wave files into the given folder.
// The tones are our own: short, soft-edged sine bursts, so a beat sound per heart beat
// never runs into the next one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Segment {
  double fromHz, toHz; // a glide when they differ
  int ms;
  double level; // 0..1 of full scale
};

std::vector<int16_t> Render(const std::vector<Segment>& segs) {
  std::vector<int16_t> out;
  double phase = 0;
  for (const Segment& s : segs) {
    const int n = s.ms * kRate / 1000;
    const int fade = std::min(n / 4, kRate * 4 / 1000); // 4 ms edges, no clicks
    for (int i = 0; i < n; ++i) {
      const double f = s.fromHz + (s.toHz - s.fromHz) * i / n;
      phase += 2 * kPi * f / kRate;
      double env = 1;
      if (i < fade) env = double(i) / fade;
      if (n - 1 - i < fade) env = double(n - 1 - i) / fade;
      out.push_back(static_cast<int16_t>(std::lround(32767 * s.level * env * std::sin(phase))));
    }
  }
  return out;
}

void Put16(std::FILE* f, uint32_t v) {
  std::fputc(int(v & 0xFF), f);
  std::fputc(int((v >> 8) & 0xFF), f);
}
void Put32(std::FILE* f, uint32_t v) {
  Put16(f, v & 0xFFFF);
  Put16(f, v >> 16);
}

bool WriteWave(const std::string& path, const std::vector<int16_t>& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1); // PCM
  Put16(f, 1); // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, data);
  for (int16_t s : samples)
    Put16(f, static_cast<uint16_t>(s));
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  struct Sound {
    const char* name;
    std::vector<Segment> segs;
  };
  const Sound sounds[] = {
      {"KOVerrBeep.wav", {{660, 660, 70, 0.5}, {440, 440, 90, 0.5}}}, // refusal: falling pair
      {"KOVbeep.wav", {{1320, 1320, 30, 0.4}}},                       // beat: short tick
      {"KOVrBeep.wav", {{520, 520, 45, 0.4}}},                        // breath: lower tick
      {"KOValarm.wav", {{988, 988, 150, 0.6}, {740, 740, 150, 0.6}, {988, 988, 150, 0.6}}},
      {"KOVelert.wav", {{500, 1500, 250, 0.5}}}, // auto-event end: rising glide
  };
  for (const Sound& s : sounds) {
    if (!WriteWave(dir + "/" + s.name, Render(s.segs))) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), s.name);
      return 1;
    }
  }
  return 0;
}
