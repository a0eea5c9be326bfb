#pragma once
// One mouse mapping for every form. A press carries its button's value; a click is a left
// press and release on the control (a button's own click); a double click comes after its
// click. A press on a child control is the child's, not its frame's.
#include <Qt>
#include <functional>

class QWidget;

// A mouse button as presses carry it: left 1, right 2, middle 4, any other 0.
int MouseButtonValue(Qt::MouseButton button);

void OnPress(QWidget* control, std::function<void(int button)> action);
void OnClick(QWidget* control, std::function<void()> action);
void OnDoubleClick(QWidget* control, std::function<void()> action);
