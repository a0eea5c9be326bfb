// Any bytes as a trend segment: the load refuses or fills the data, never reading outside.
#include "viewer/SegmentLoader.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto state = std::make_unique<ViewerState>();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const LoadResult r =
      LoadSegmentBytes(*state, bytes, std::nullopt, "F", "Trend1.trd", "Events1.evt");
  if (r.TrendError == 0 && (state->LastSample < 9 || state->StopMark != state->LastSample))
    __builtin_trap();
  return 0;
}
