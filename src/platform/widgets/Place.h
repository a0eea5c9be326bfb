#pragma once
// Controls are placed in twips (15 to the pixel), as the forms were laid out.
#include <QString>

class QWidget;

// "name(index)": the objectName of an element of a control array.
QString IndexedName(const char* name, int index);
QString IndexedName(const QString& name, int index);

void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
void MoveTwips(QWidget* widget, int left, int top);

// A new control of type W in parent, named and placed in twips.
template <class W>
W* MakePlaced(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setObjectName(name);
  PlaceTwips(w, left, top, width, height);
  return w;
}
