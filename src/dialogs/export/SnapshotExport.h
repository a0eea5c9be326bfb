#pragma once
// The export text of a snapshot's packets: one line a packet, fields ", "-separated, CR LF
// after every line; the legacy layout's 19 fixed fields or the index and the ticked items'
// columns in the window's order. Wave values hold from the last packet that carried them.
#include "link/ModulePacket.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace SnapshotExport {

inline constexpr int kItems = 29; // item 0 selects the legacy layout
using Ticked = std::array<bool, kItems>;

// The items in the order of their columns.
inline constexpr std::array<int, 28> ColumnOrder{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                 21, 22, 23, 24, 27, 25, 26, 28};

// The lines of packets first..last (none when last < first), the waves starting from their
// initial values.
QByteArray Text(const std::vector<ModulePacket>& ring, int first, int last, const Ticked& items);

} // namespace SnapshotExport
