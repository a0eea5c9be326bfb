#pragma once
// The user BP3 channel's scaling: the display values of the ADC range's ends, and the range
// step held to half that range. Both screens' user BP3 panels run it.
struct Settings;

// Recomputes UserBP3UnitsPerCount, UserBP3TopLimit and UserBP3BottomLimit from the counts
// per, units per and zero of s, and cuts UserBP3Step to half the range (rounded, at least 1)
// when it exceeds it. Returns true when the step was cut: the caller then rewrites its own
// step box and beeps. Counts per of 0 or less count as 1; the limits saturate at 16 bits.
bool ComputeUserBP3Limits(Settings& s);
