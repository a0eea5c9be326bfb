#pragma once
// Freezing the monitor screen: packets are still received, decoded, stored and recorded, but
// neither drawn nor told in the status messages.
class LinkCore;
class ScreenControls;
struct MonitorState;

// Frozen: cmdFreeze reads "Run (Thaw)", TimerMsg stops and MessageBox says so.
void FreezeDisplay(MonitorState& state, LinkCore& link, ScreenControls& controls);
// Running again: cmdFreeze reads "Freeze", MessageBox "OK", TimerMsg restarted at 2 s, and
// every slow item is taken as new at its next arrival so that each numeric catches up.
void ThawDisplay(MonitorState& state, LinkCore& link, ScreenControls& controls);
// The click of cmdFreeze.
void ToggleFreeze(MonitorState& state, LinkCore& link, ScreenControls& controls);
