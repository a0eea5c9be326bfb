#pragma once
// A form's controls: made in code, named as their members (objectName; an element of a control
// array as "cmdUseSetup(2)", see IndexedName) and placed in twips inside their parent, then
// looked up by name. Each form keeps its names as constants in one header, so a misspelt name
// fails the build rather than the lookup.
#include "platform/widgets/Mouse.h"
#include "platform/widgets/Place.h"

#include <QHash>
#include <QString>
#include <functional>
#include <string>

class PictureBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The makers: a new control in parent, named and placed in twips.
// Any control with a caption (a label, a button, a check box or an option button).
template <class W>
W* MakeCaptioned(QWidget* parent, const QString& name, int left, int top, int width, int height,
                 const QString& caption) {
  W* w = MakePlaced<W>(parent, name, left, top, width, height);
  w->setText(caption);
  return w;
}
QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  const QString& caption = {});
QPushButton* MakeButton(QWidget* parent, const QString& name, int left, int top, int width,
                        int height, const QString& caption);
QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& text = {});
// A frame with a title; it paints its own background over what lies below.
QGroupBox* MakeFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                     const QString& title);
// A boxed frame without a title, painting its own background too.
QFrame* MakeShape(QWidget* parent, const QString& name, int left, int top, int width, int height);
PictureBox* MakePicture(QWidget* parent, const QString& name, int left, int top, int width,
                        int height);

// A form's controls by name: each registered once (a second control of one name throws), each
// lookup of a name that is no control throws std::logic_error; the mouse mapping by name.
class ControlRegistry {
public:
  // owner names the form in the errors ("the monitor screen").
  explicit ControlRegistry(std::string owner) : owner_(std::move(owner)) {}

  void Add(const QString& name, QWidget* control);
  // Registered under its objectName.
  template <class W> W* Add(W* control) {
    Add(control->objectName(), control);
    return control;
  }
  // The control and every named control inside it.
  void AddWithChildren(QWidget* control);

  bool Contains(const QString& name) const { return controls_.contains(name); }
  QWidget* Control(const QString& name) const;
  // The control as the type it was made; another type throws std::logic_error too.
  template <class W> W* Get(const QString& name) const {
    W* w = qobject_cast<W*>(Control(name));
    if (w == nullptr) WrongType(name);
    return w;
  }

  void OnPress(const QString& name, std::function<void(int button)> action) const;
  void OnClick(const QString& name, std::function<void()> action) const;
  void OnDoubleClick(const QString& name, std::function<void()> action) const;

private:
  [[noreturn]] void WrongType(const QString& name) const;

  std::string owner_;
  QHash<QString, QWidget*> controls_;
};
