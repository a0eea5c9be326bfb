/*
 * Overwrites the record entry by entry, skipping those CaptureEntry gives no value.
 */
#include "session/setup/CaptureSetup.h"

void CaptureSetup(const Settings& settings, SetupRecord& record) {
  for (int i = 0; i < kSetupEntries; ++i)
    if (const std::optional<std::int32_t> v = CaptureEntry(settings, i)) record[i] = *v;
}
