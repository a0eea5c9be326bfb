#pragma once
// The output target's input: two mark selectors, a setup file as the viewer writes it (the
// output definition), then the bytes of a trend segment.
#include "viewer/ViewerSetup.h"

#include <QByteArray>
#include <cstdint>

namespace outputinput {

inline constexpr int kMarkBytes = 4;

// The length of a whole setup file, the part of the input that is one.
inline qsizetype SetupBytes() {
  static const qsizetype bytes = [] {
    ViewerSetup s;
    LoadDefaultSetup(s);
    return EncodeSetupFile(s).size();
  }();
  return bytes;
}

inline QByteArray Join(std::uint16_t start, std::uint16_t span, const QByteArray& setupFile,
                       const QByteArray& segment) {
  QByteArray b;
  for (const std::uint16_t v : {start, span}) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
  }
  return b + setupFile.leftJustified(SetupBytes(), '\0', true) + segment;
}

} // namespace outputinput
