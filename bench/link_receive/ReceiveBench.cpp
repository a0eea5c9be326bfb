// Receive path: bytes into the assembler, every accepted packet through the decoder. The
// stream cycles the four phases and every slow ID, with values that change now and then, so
// new items, repeats, the composed flags and the beat symbol all take their share.
#include "tests/support/session/RecordingRig.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int StreamPackets = 9000; // ten seconds of the module's stream

std::vector<std::uint8_t> MakeStream() {
  std::vector<std::uint8_t> out;
  out.reserve(StreamPackets * 10 + 1);
  for (int n = 0; n < StreamPackets; ++n) {
    const int phase = n & 3;
    const int ecg = (n * 7) % 1024;
    const int status = (n % 150 < 3 ? 0x80000 : 0) | (n % 900 < 40 ? 0x800 : 0) | (n & 0x101);
    const int pressure = 90 + (n % 300);
    std::uint8_t p[10];
    p[0] = static_cast<std::uint8_t>(0x80 | (ecg & 0x7F));
    p[1] = static_cast<std::uint8_t>(((ecg >> 7) & 7) | (((status >> 19) & 0xF) << 3));
    p[2] = static_cast<std::uint8_t>(status & 0x7F);
    p[3] = static_cast<std::uint8_t>((status >> 8) & 0x7F);
    p[4] = static_cast<std::uint8_t>(phase | (((pressure >> 7) & 7) << 4));
    p[5] = static_cast<std::uint8_t>(pressure & 0x7F);
    p[6] = static_cast<std::uint8_t>(n & 0x7F);
    p[7] = static_cast<std::uint8_t>(phase == 3 ? (n / 4) % 63 + 1 : 0x20);
    const int value = phase == 3 ? (n / 4 / 63) % 5 + 100 : n % 16384; // a change now and then
    p[8] = static_cast<std::uint8_t>(value & 0x7F);
    p[9] = static_cast<std::uint8_t>((value >> 7) & 0x7F);
    out.insert(out.end(), p, p + 10);
  }
  out.push_back(0x80);
  return out;
}

// The monitor's core as the program composes it, with nothing queued at its port.
struct Receiver : RecordingRig {
  Receiver() {
    Settings& s = state.settings;
    s.IBPCalFactor = 1.25f;
    s.CardioGateWindow = s.ECGWindow = true;
    s.RespGateWindow = s.ZilraWindow = true;
    s.NIBPChannel = 1;
  }
  PacketDecoder& decoder = core.Link.Decoder;
  PacketAssembler& assembler = core.Link.Loop.Assembler;
};

void BM_ReceivePath(benchmark::State& bs) {
  const std::vector<std::uint8_t> stream = MakeStream();
  Receiver r;
  std::int64_t packets = 0;
  for (auto _ : bs) {
    for (std::uint8_t b : stream) {
      if (r.assembler.Take(b)) {
        r.decoder.DecodePacket(r.assembler.CurrentPacket);
        ++packets;
      }
    }
    benchmark::DoNotOptimize(r.state.slow.SlowValue.data());
  }
  bs.SetItemsProcessed(packets);
  // The link carries at most 1,152 packets a second; this is the multiple we run at.
  bs.counters["xLinkRate"] =
      benchmark::Counter(static_cast<double>(packets) / 1152.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceivePath);

void BM_DecodeOnly(benchmark::State& bs) {
  const std::vector<std::uint8_t> stream = MakeStream();
  std::vector<ModulePacket> packets(StreamPackets);
  for (int i = 0; i < StreamPackets; ++i)
    std::copy_n(stream.begin() + i * 10, 10, packets[i].begin());
  Receiver r;
  std::int64_t n = 0;
  for (auto _ : bs) {
    for (const ModulePacket& p : packets)
      r.decoder.DecodePacket(p);
    n += StreamPackets;
    benchmark::DoNotOptimize(r.state.slow.SlowValue.data());
  }
  bs.SetItemsProcessed(n);
}
BENCHMARK(BM_DecodeOnly);

} // namespace
