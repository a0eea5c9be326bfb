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

MaxLengthValidator::MaxLengthValidator(QLineEdit* edit, int maxLength)
    : QValidator(edit), maxLength_(maxLength), shownLength_(edit->text().size()) {
  // The text an edit shows is only known after the change; keep the last one's length.
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { shownLength_ = text.size(); });
}
