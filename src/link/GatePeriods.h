#pragma once
// The measured periods the gate encoders read: a new period item becomes counts of 1/1800 s
// and, when inversion timing or AutoTrack depends on it, re-encodes the gate commands.
struct MonitorState;

namespace GatePeriods {
// Item 6 (ECG R-R period, ms): (v x 18 + 9) \ 10, then the ECG gate when inverted timing
// follows the ECG.
void Ecg(MonitorState& state);
// Items 47 (respiration), 8 (Zilra) and 45 (user respiration), ms: (v x 18 + 9) / 10 rounded
// half to even, then that source's gate commands when inversion or AutoTrack follows it.
void Resp(MonitorState& state);
void Zilra(MonitorState& state);
void UserResp(MonitorState& state);
} // namespace GatePeriods
