#pragma once
// The reset to the closest setup the simple gating dialog can show, on the settings alone:
// what the advanced dialog's "Reset to Closest Non-Advanced Setup" changes before it shows the
// ECG window dialog and fills itself again.
#include <array>
#include <cstdint>

struct MonitorState;

namespace Gating {

// What the reset rebuilds, in its order.
inline constexpr std::array<std::uint8_t, 14> kSimpleResetCommands{
    0x93, 0x94, 0x95, 0xC4, 0xC7, 0xCC, 0xE0, 0xE3, 0xE4, 0xE5, 0xE8, 0xE9, 0xEA, 0xF5};

// The IBP 1 and IBP 2 gates leave the begin, edge and hold masks; every source that held or
// was the edge then begins. When the ECG begins it is the edge and the only hold source,
// otherwise there is no edge and every begin source holds. No end sources, the gate output on,
// counting off, and every time the simple dialog has no box for (the IBP 1 and IBP 2 times,
// the end delays) zeroed; then kSimpleResetCommands are rebuilt. The gate-count reset, the
// inverts, the auxiliary choice, inversion timing and AutoTrack are kept.
void ResetToClosestSimple(MonitorState& state);

} // namespace Gating
