#pragma once
// Freezing the live settings into a setup record, whenever a setup is stored.
#include "session/setup/SetupRecord.h"

// Entries 0 to 273 from their settings, converted by their kinds; entry 233 keeps what the
// record held.
void CaptureSetup(const Settings& settings, SetupRecord& record);
