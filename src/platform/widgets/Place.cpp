/*
 * Places widgets by converting twips to pixels on the way to Qt, and builds control-array names;
 * the C-string overload reads its text as Latin-1 and delegates.
 */
#include "platform/widgets/Place.h"
#include "base/Twips.h"
#include <QWidget>

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsRect(left, top, width, height));
}
void MoveTwips(QWidget* widget, int left, int top) {
  widget->move(TwipsToPixels(left), TwipsToPixels(top));
}

QString IndexedName(const char* name, int index) {
  return IndexedName(QLatin1String(name), index);
}

QString IndexedName(const QString& name, int index) {
  return QStringLiteral("%1(%2)").arg(name).arg(index);
}
