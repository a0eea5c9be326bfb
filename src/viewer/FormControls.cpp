#include "viewer/FormControls.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

void NameControl(QWidget* control, const char* name, int index) {
  QString n = QString::fromLatin1(name);
  if (index >= 0) n += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
  control->setObjectName(n);
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, const char* name, int index, int l,
                  int t, int w, int h) {
  auto* label = new QLabel(caption, parent);
  NameControl(label, name, index);
  PlaceTwips(label, l, t, w, h);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name, int index, int l,
                        int t, int w, int h) {
  auto* b = new QPushButton(caption, parent);
  NameControl(b, name, index);
  b->setFocusPolicy(Qt::TabFocus);
  PlaceTwips(b, l, t, w, h);
  return b;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, const char* name, int index, int l,
                     int t, int w, int h) {
  auto* f = new QGroupBox(caption, parent);
  NameControl(f, name, index);
  f->setAutoFillBackground(true);
  PlaceTwips(f, l, t, w, h);
  return f;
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
