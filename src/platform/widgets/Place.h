#pragma once
// Controls are placed in twips (15 to the pixel), as the forms were laid out.
class QWidget;

void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
void MoveTwips(QWidget* widget, int left, int top);
