// Arbitrary bytes through the receive path. The first bytes choose the decoder's settings;
// the rest go byte by byte into the assembler (as from the port) and, ten at a time, straight
// into the decoder (as a damaged stored packet would).
#include "tests/support/session/RecordingRig.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The monitor's core as the program composes it, with nothing queued at its port.
struct Receiver : RecordingRig {
  PacketDecoder& decoder = core.Link.Decoder;
  PacketAssembler& assembler = core.Link.Loop.Assembler;
};

bool Bit(std::uint32_t word, int n) {
  return (word >> n) & 1u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Receiver* r = new Receiver;
  if (size < 8) return 0;
  std::uint32_t flags;
  std::memcpy(&flags, data, 4);
  Settings& s = r->state.settings;
  SessionValues& v = r->state.session;
  r->decoder.Load(QStringLiteral("/nonexistent"));
  r->assembler = PacketAssembler{};
  s.CardioGateWindow = Bit(flags, 0);
  s.ECGWindow = Bit(flags, 1);
  s.IBPWindow = Bit(flags, 2);
  s.BP1InIBPWindow = Bit(flags, 3);
  s.BP2InIBPWindow = Bit(flags, 4);
  s.UserBP3Window = Bit(flags, 5);
  s.POXWindow = Bit(flags, 6);
  s.RespGateWindow = Bit(flags, 7);
  s.ZilraWindow = Bit(flags, 8);
  s.RespWindow = Bit(flags, 9);
  s.CapnoWindow = Bit(flags, 10);
  s.UserRespWindow = Bit(flags, 11);
  s.AEenabled = Bit(flags, 12);
  s.AEsource = static_cast<std::int16_t>(Bit(flags, 13));
  s.AEedge = static_cast<std::int16_t>(Bit(flags, 14));
  s.ChgAltSet = Bit(flags, 15);
  s.ChgHalted = Bit(flags, 16);
  v.RetrocamMode = Bit(flags, 17);
  v.CardioRefreshOnly = Bit(flags, 18);
  v.RespRefreshOnly = Bit(flags, 19);
  s.POXTestMode = Bit(flags, 20);
  s.UserRespSlowDisplay = static_cast<std::int16_t>((flags >> 21) & 3);
  s.NIBPChannel = static_cast<std::int16_t>(static_cast<std::int8_t>(data[4])); // any value
  r->state.slow.TestSlowID = static_cast<std::int16_t>(data[5] & 63);
  std::int16_t factor;
  std::memcpy(&factor, data + 6, 2);
  s.IBPCalFactor = static_cast<float>(factor) / 1000.0f;

  const std::uint8_t* bytes = data + 8;
  const std::size_t n = size - 8;
  for (std::size_t i = 0; i < n; ++i)
    if (r->assembler.Take(bytes[i])) r->decoder.DecodePacket(r->assembler.CurrentPacket);
  for (std::size_t i = 0; i + 10 <= n; i += 10) {
    ModulePacket p;
    std::memcpy(p.data(), bytes + i, 10);
    r->decoder.DecodePacket(p);
  }
  return 0;
}
