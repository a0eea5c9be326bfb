#pragma once
// Small pieces the viewer's forms share: their buttons' focus, entry length limits as the
// forms had them, and label colours.
#include "base/Colour.h"
#include <QLineEdit>
#include <QString>
#include <QValidator>

class QPushButton;
class QWidget;

// A button takes the focus only by tab, so a click leaves the focus where it was.
QPushButton* TabFocusOnly(QPushButton* button);

// Limits what the operator types (or pastes) to maxLength characters, while text the
// program sets may be longer, as the forms' entry boxes behave.
class MaxLengthValidator : public QValidator {
public:
  MaxLengthValidator(QLineEdit* edit, int maxLength);
  State validate(QString& input, int&) const override {
    // A text the program set longer may still be shortened, never lengthened.
    if (input.size() > maxLength_ && input.size() > shownLength_) return Invalid;
    return Acceptable;
  }
  void SetMaxLength(int maxLength) { maxLength_ = maxLength; }

private:
  int maxLength_;
  qsizetype shownLength_;
};

void SetColours(QWidget* control, BgrColour fore, BgrColour back);
