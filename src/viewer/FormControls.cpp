#include "viewer/FormControls.h"
#include "platform/widgets/QtColour.h"
#include <QPushButton>
#include <QWidget>

QPushButton* TabFocusOnly(QPushButton* button) {
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

void SetColours(QWidget* control, BgrColour fore, BgrColour back) {
  QPalette p = control->palette();
  p.setColor(QPalette::WindowText, ToQColor(fore));
  p.setColor(QPalette::Window, ToQColor(back));
  control->setPalette(p);
  control->setAutoFillBackground(true);
}

MaxLengthValidator::MaxLengthValidator(QLineEdit* edit, int maxLength)
    : QValidator(edit), maxLength_(maxLength), shownLength_(edit->text().size()) {
  // The text an edit shows is only known after the change; keep the last one's length.
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { shownLength_ = text.size(); });
}
