#pragma once
// Small pieces the viewer's forms share: control naming, entry length limits as the forms
// had them, and label colours.
#include "base/Colour.h"
#include <QLineEdit>
#include <QString>
#include <QValidator>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Names a control as its member: "cmdMove", or "cmdMove(2)" for an element of an array.
void NameControl(QWidget* control, const char* name, int index = -1);

// A control named (index -1: not in an array) and placed in twips in one step.
QLabel* MakeLabel(QWidget* parent, const QString& caption, const char* name, int index, int l,
                  int t, int w, int h);
// A button takes the focus only by tab, so a click leaves the focus where it was.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name, int index, int l,
                        int t, int w, int h);
// A frame paints its own background over the trends it is shown on.
QGroupBox* MakeFrame(QWidget* parent, const QString& caption, const char* name, int index, int l,
                     int t, int w, int h);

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
