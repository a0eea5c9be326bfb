#pragma once
// The playback target's input: a snapshot's settings block (the count, the segment start and
// the setup values), then the packets the playback replays, up to its end.
#include "session/recording/SnapshotFormat.h"

#include <QByteArray>

namespace playbackinput {

inline constexpr qsizetype kBlockBytes =
    SnapshotFormat::FileBytes - SnapshotFormat::CountOffset; // the settings block
inline constexpr int kReplayed = 1001; // from the ring's index 31767: a tick and the end
inline constexpr qsizetype kPacketBytes = kReplayed * SnapshotFormat::PacketBytes;

} // namespace playbackinput
