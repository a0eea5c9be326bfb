#pragma once
// The one place where 0xBBGGRR values become toolkit colours and back.
#include "base/Colour.h"
#include <QColor>

inline QColor ToQColor(BgrColour c) {
  return QColor(BgrRed(c), BgrGreen(c), BgrBlue(c));
}
inline BgrColour FromQColor(const QColor& c) {
  return MakeBgr(c.red(), c.green(), c.blue());
}
