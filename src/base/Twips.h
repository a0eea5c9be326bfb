#pragma once
// Screen positions are given in twips, 15 to a pixel.
#include <QPoint>
#include <QRect>
#include <QSize>

constexpr int TwipsPerPixel = 15;

// Nearest pixel, a half rounding up (toward +infinity).
constexpr int TwipsToPixels(int twips) {
  const int q = twips / TwipsPerPixel, r = twips % TwipsPerPixel;
  return r >= 0 ? q + (2 * r >= TwipsPerPixel ? 1 : 0) : q - (-2 * r > TwipsPerPixel ? 1 : 0);
}
constexpr int PixelsToTwips(int pixels) {
  return pixels * TwipsPerPixel;
}

inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}
