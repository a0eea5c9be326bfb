#pragma once
// How often a sound file was asked for: the tests count error beeps with it.
#include "platform/Sound.h"

#include <QString>
#include <algorithm>

inline int PlaysOf(const Sound& sound, const QString& file) {
  return static_cast<int>(std::count_if(sound.Requests().begin(), sound.Requests().end(),
                                        [&file](const SoundRequest& r) { return r.file == file; }));
}
