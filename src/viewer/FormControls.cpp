#include "viewer/FormControls.h"
#include "platform/QtColour.h"
#include <QWidget>

void NameControl(QWidget* control, const char* name, int index) {
  QString n = QString::fromLatin1(name);
  if (index >= 0) n += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
  control->setObjectName(n);
}

void SetColours(QWidget* control, BgrColour fore, BgrColour back) {
  QPalette p = control->palette();
  p.setColor(QPalette::WindowText, ToQColor(fore));
  p.setColor(QPalette::Window, ToQColor(back));
  control->setPalette(p);
  control->setAutoFillBackground(true);
}
