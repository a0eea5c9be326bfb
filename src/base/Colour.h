#pragma once
// Colours are 0xBBGGRR everywhere in the data (red in bits 0-7, green 8-15, blue 16-23).
// Conversion to the toolkit's colour type lives in platform/QtColour.h, in one place.
#include <cstdint>

using BgrColour = uint32_t;

constexpr BgrColour MakeBgr(int red, int green, int blue) {
  return (static_cast<uint32_t>(red) & 0xFF) | ((static_cast<uint32_t>(green) & 0xFF) << 8) |
         ((static_cast<uint32_t>(blue) & 0xFF) << 16);
}
constexpr int BgrRed(BgrColour c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int BgrGreen(BgrColour c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BgrBlue(BgrColour c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// 0xAARRGGBB (opaque) as image pixels hold it, and back; the high byte of a stored colour is
// ignored.
constexpr uint32_t BgrToArgb(BgrColour c) {
  return 0xFF000000u | (static_cast<uint32_t>(BgrRed(c)) << 16) |
         (static_cast<uint32_t>(BgrGreen(c)) << 8) | static_cast<uint32_t>(BgrBlue(c));
}
constexpr BgrColour ArgbToBgr(uint32_t argb) {
  return MakeBgr(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                 static_cast<int>(argb & 0xFF));
}

namespace Bgr {
constexpr BgrColour Black = 0x000000;
constexpr BgrColour White = 0xFFFFFF;
constexpr BgrColour Red = 0x0000FF;
constexpr BgrColour Green = 0x00FF00;
constexpr BgrColour Blue = 0xFF0000;
constexpr BgrColour Yellow = 0x00FFFF;
constexpr BgrColour LightYellow = 0x80FFFF; // a box being edited
} // namespace Bgr
