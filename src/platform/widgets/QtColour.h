#pragma once
// The one place where 0xBBGGRR values become toolkit colours and back.
#include "base/Colour.h"
#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor ToQColor(BgrColour c) {
  return QColor(BgrRed(c), BgrGreen(c), BgrBlue(c));
}
inline BgrColour FromQColor(const QColor& c) {
  return MakeBgr(c.red(), c.green(), c.blue());
}

// A form's or control's text and background, filled behind it.
inline void SetFormColours(QWidget* w, BgrColour fore, BgrColour back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ToQColor(fore));
  p.setColor(QPalette::ButtonText, ToQColor(fore));
  p.setColor(QPalette::Window, ToQColor(back));
  p.setColor(QPalette::Button, ToQColor(back));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
