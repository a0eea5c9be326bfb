#pragma once
// What the pulse-oximeter dialog's logic writes to its form and reads of it. None of the
// writes runs a handler of the form's own: the logic holds its filling flag around them.
#include "base/Colour.h"

#include <QString>

enum class PoxBox {
  Gate, // boxPOXgate(0..1)
  Addr, // boxPOXmonAddr(0..3)
  Data, // boxPOXmonData(0..8)
};

class PoxControls {
public:
  virtual ~PoxControls() = default;

  virtual QString BoxText(PoxBox box, int index) const = 0;
  virtual void SetBoxText(PoxBox box, int index, const QString& text) = 0;
  virtual void SetGateBoxBack(int index, BgrColour back) = 0;
  virtual void PlaceGateBox(int index, bool visible, int leftTwips) = 0;
  // Send and Cancel of the threshold boxes.
  virtual void ShowGateButtons(bool visible) = 0;
  virtual void SetMonCaption(int index, const QString& caption) = 0;
  virtual void ShowMon(int index, bool visible) = 0;
  // Row 0..3's reply labels.
  virtual void ShowReply(int row, const QString& adr, const QString& data, const QString& hdat,
                         const QString& ldat) = 0;
  // The Tx (tx true) or the Rx flash label; a null text keeps its caption.
  virtual void Flash(bool tx, const QString& text, BgrColour back) = 0;
  // The form's caption and size; the test area shows only in the larger face.
  virtual void Face(const QString& caption, int heightTwips, int widthTwips) = 0;
  virtual void ShowForm() = 0;
  virtual void HideForm() = 0;
};
