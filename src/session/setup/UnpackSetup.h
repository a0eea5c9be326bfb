#pragma once
// The settings half of applying a setup record: every setting variable from the record,
// the derived values, and every command slot rebuilt. The launch screen's half (its
// controls, trace selection and layout) runs around it.
#include "session/setup/SetupRecord.h"
#include "state/MonitorState.h"

#include <vector>

// Applies record to state.settings and rebuilds all three command tables; sends nothing.
// runningVersion (Major x 256 + Minor) becomes ProgramVersion except during snapshot
// playback, which takes entry 227. Returns the entries that could not be applied because
// they do not fit their setting (those settings keep their factory value).
std::vector<int> UnpackSetupSettings(MonitorState& state, const SetupRecord& record,
                                     std::int16_t runningVersion);
