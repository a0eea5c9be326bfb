#include "dialogs/charger/UpwardScrollBar.h"

UpwardScrollBar::UpwardScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  setInvertedAppearance(true);
  // A plain bar turns its keys and wheel round so that Up moves toward the minimum at the top;
  // here the maximum is at the top, so Up, Page Up and the wheel up raise the value.
  setInvertedControls(false);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int a) { TurnRound(a); });
}

void UpwardScrollBar::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  QScrollBar::mousePressEvent(event);
}

void UpwardScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  pressed_ = false;
}

void UpwardScrollBar::TurnRound(int action) {
  if (!pressed_) return;
  switch (action) {
  case SliderSingleStepAdd:
  case SliderSingleStepSub:
  case SliderPageStepAdd:
  case SliderPageStepSub:
    // The position already moved by the step; move it as far the other way.
    setSliderPosition(2 * value() - sliderPosition());
    break;
  default:
    break;
  }
}
