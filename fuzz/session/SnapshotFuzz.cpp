// Any bytes as a snapshot file: every result is filled within its bounds, the setup takes
// only values the file holds, and the start time is always a date and time.
#include "session/recording/SnapshotReader.h"

#include <memory>

namespace {

struct Targets {
  std::vector<ModulePacket> ring;
  std::array<std::int16_t, 6> start{};
  SetupRecord image{};
  SnapshotContents contents;
  SnapshotTargets targets{ring, start, image, contents};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto t = std::make_unique<Targets>();
  t->image.fill(-3);
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const int taken = DecodeSnapshot(bytes, t->targets);
  if (taken < 0 || taken > kSetupEntries) __builtin_trap();
  for (int i = taken; i < kSetupEntries; ++i)
    if (t->image[static_cast<std::size_t>(i)] != -3) __builtin_trap();
  if (t->ring.size() != static_cast<std::size_t>(SnapshotFormat::Packets) ||
      t->contents.SnapTrendRows.size() != static_cast<std::size_t>(SnapshotFormat::TrendRows))
    __builtin_trap();
  for (int i = 0; i < SnapshotFormat::T1Columns; ++i)
    if (t->contents.SnapT1PlotMin[static_cast<std::size_t>(i)] < -1 ||
        t->contents.SnapT1PlotMax[static_cast<std::size_t>(i)] < -1)
      __builtin_trap();
  if (ValidTrendStart(t->start) != t->start) __builtin_trap();
  return 0;
}
