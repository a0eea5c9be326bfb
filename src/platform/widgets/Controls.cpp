/*
 * Creates named child widgets at twip positions and keeps a form's map from control name to
 * widget. The makers hand naming and placing to MakePlaced and then set what is particular to the
 * kind, such as a text or a filled background. The registry is filled first and read afterwards:
 * lookups and mouse hooks go through Control, which throws for an unknown name, so a missing
 * control shows up where it is asked for. The map holds plain pointers and deletes nothing.
 */
#include "platform/widgets/Controls.h"

#include "platform/widgets/PictureBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  const QString& caption) {
  return MakeCaptioned<QLabel>(parent, name, left, top, width, height, caption);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, int left, int top, int width,
                        int height, const QString& caption) {
  return MakeCaptioned<QPushButton>(parent, name, left, top, width, height, caption);
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& text) {
  auto* box = MakePlaced<QLineEdit>(parent, name, left, top, width, height);
  box->setText(text);
  return box;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                     const QString& title) {
  auto* frame = MakePlaced<QGroupBox>(parent, name, left, top, width, height);
  frame->setTitle(title);
  frame->setAutoFillBackground(true);
  return frame;
}

QFrame* MakeShape(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* shape = MakePlaced<QFrame>(parent, name, left, top, width, height);
  shape->setFrameShape(QFrame::Box);
  shape->setAutoFillBackground(true);
  return shape;
}

PictureBox* MakePicture(QWidget* parent, const QString& name, int left, int top, int width,
                        int height) {
  return MakePlaced<PictureBox>(parent, name, left, top, width, height);
}

void ControlRegistry::Add(const QString& name, QWidget* control) {
  // Tested before the insert, because QHash::insert would silently replace the earlier control of
  // that name.
  if (controls_.contains(name))
    throw std::logic_error(owner_ + " has two controls " + name.toStdString());
  controls_.insert(name, control);
}

// The search goes down through nested children, not just the direct ones. A duplicate throws
// midway and leaves the controls added before it registered.
void ControlRegistry::AddWithChildren(QWidget* control) {
  Add(control->objectName(), control);
  for (QWidget* w : control->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) Add(w->objectName(), w);
}

QWidget* ControlRegistry::Control(const QString& name) const {
  QWidget* w = controls_.value(name, nullptr);
  if (w == nullptr) throw std::logic_error(owner_ + " has no control " + name.toStdString());
  return w;
}

// Kept out of the Get template; it never returns, so Get goes on only with a non-null pointer.
void ControlRegistry::WrongType(const QString& name) const {
  throw std::logic_error(owner_ + "'s " + name.toStdString() + " is not that kind of control");
}

// The leading :: is needed here and in the two methods below: the member's own name hides the free
// function.
void ControlRegistry::OnPress(const QString& name, std::function<void(int button)> action) const {
  ::OnPress(Control(name), std::move(action));
}

void ControlRegistry::OnClick(const QString& name, std::function<void()> action) const {
  ::OnClick(Control(name), std::move(action));
}

void ControlRegistry::OnDoubleClick(const QString& name, std::function<void()> action) const {
  ::OnDoubleClick(Control(name), std::move(action));
}
