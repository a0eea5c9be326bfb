#pragma once
// The monitor's one shared state, owned by main() and passed by reference.
#include "state/ColourSet.h"
#include "state/CommandTables.h"
#include "state/SessionValues.h"
#include "state/Settings.h"
#include "state/SlowData.h"

struct MonitorState {
  Settings settings;
  SlowData slow;
  CommandTables commands;
  ColourSet colours;
  SessionValues session;
};
