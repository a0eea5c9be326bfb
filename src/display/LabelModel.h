#pragma once
// Light model of a label that the per-frame path changes: the screen's refresh pushes it to
// its widget when Revision has moved, so drawing a frame never touches a widget. Colours are
// 0xBBGGRR.
#include "base/Colour.h"
#include <QString>

struct LabelModel {
  QString Text;
  BgrColour ForeColor = 0x000000;
  BgrColour BackColor = 0xFFFFFF;
  bool Visible = true;
  // Most labels show their frame through them; only a label given a back colour has one.
  bool HasBackColor = false;
  // A model only for visibility (a button's) leaves the control's own caption standing.
  bool HasText = false;
  unsigned Revision = 0; // moves on every write, so a refresh sees rewrites too

  void SetText(const QString& text) {
    Text = text;
    HasText = true;
    ++Revision;
  }
  void SetVisible(bool visible) {
    Visible = visible;
    ++Revision;
  }
  void SetForeColor(BgrColour colour) {
    ForeColor = colour & 0xFFFFFF;
    ++Revision;
  }
  void SetBackColor(BgrColour colour) {
    BackColor = colour & 0xFFFFFF;
    HasBackColor = true;
    ++Revision;
  }
};
