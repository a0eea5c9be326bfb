#pragma once
// Which gating dialog fits the gate settings in force.
struct Settings;

// True when the gating settings fit the simple gating dialog: no BP1 or BP2 gate in any mask,
// the gate output on without the gate counter, no end mask, an edge gate only as the ECG gate
// beginning on the edge's own source, and no BP1, BP2 or end times that the simple dialog
// cannot show; the Zilra input is not the ECG window's signal.
bool IsSimple(const Settings& s);
