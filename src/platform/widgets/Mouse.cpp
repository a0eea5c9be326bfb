#include "platform/widgets/Mouse.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// The press and click events the toolkit's buttons and labels do not carry with their button.
class MouseHook : public QObject {
public:
  MouseHook(QWidget* owner, QEvent::Type type, std::function<void(Qt::MouseButton)> action)
      : QObject(owner), type_(type), action_(std::move(action)) {
    owner->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* w = static_cast<QWidget*>(watched);
      const QPoint at = mouse->position().toPoint();
      // A press a child let pass up is the child's, not this control's; a click is a release
      // over the control it was pressed on.
      if (w->childAt(at) == nullptr &&
          (type_ != QEvent::MouseButtonRelease || w->rect().contains(at)))
        action_(mouse->button());
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QEvent::Type type_;
  std::function<void(Qt::MouseButton)> action_;
};

} // namespace

int MouseButtonValue(Qt::MouseButton button) {
  switch (button) {
  case Qt::LeftButton:
    return 1;
  case Qt::RightButton:
    return 2;
  case Qt::MiddleButton:
    return 4;
  default:
    return 0;
  }
}

void OnPress(QWidget* control, std::function<void(int button)> action) {
  new MouseHook(control, QEvent::MouseButtonPress,
                [action = std::move(action)](Qt::MouseButton b) { action(MouseButtonValue(b)); });
}

void OnClick(QWidget* control, std::function<void()> action) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [action = std::move(action)] { action(); });
    return;
  }
  new MouseHook(control, QEvent::MouseButtonRelease,
                [action = std::move(action)](Qt::MouseButton b) {
                  if (b == Qt::LeftButton) action();
                });
}

void OnDoubleClick(QWidget* control, std::function<void()> action) {
  new MouseHook(control, QEvent::MouseButtonDblClick,
                [action = std::move(action)](Qt::MouseButton b) {
                  if (b == Qt::LeftButton) action();
                });
}
