// Any bytes as a setup file: damaged files give the defaults, others a usable setup.
#include "viewer/ViewerSetup.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ViewerSetup s;
  LoadDefaultSetup(s);
  DecodeSetupFile(bytes, s);
  auto order = s.TrendAtPosition;
  std::sort(order.begin(), order.end());
  for (int k = 0; k < TrendCount; ++k)
    if (order[k] != k) __builtin_trap();
  if (s.TrendAtPosition[0] != 0 || s.TrendsPerLine < 1 || s.TrendsPerLine > 75 ||
      s.TimeColumnMode < 0 || s.TimeColumnMode > 2)
    __builtin_trap();
  return 0;
}
