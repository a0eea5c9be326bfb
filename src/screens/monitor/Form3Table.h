#pragma once
// The monitor screen's frames and controls as rows: name, parent, kind, place in twips inside
// the parent, caption. Rows are built in their order, which is the screen's stacking and focus
// order; what a row cannot say (pictures handed to their drawers, label models, colours, the
// handlers) the screen does after the rows, finding the rows' controls by name.
#include <QLatin1String>
#include <QString>
#include <span>

namespace Form3Table {

// Frame: a boxed frame, hidden until shown (the window frames, the trend menu, the event
// frame); Shape: a boxed frame shown with its parent; Box: a typed box.
enum class Kind { Frame, Shape, Label, Button, Box, Picture };

// A control's name: an element of a control array has an index.
struct Name {
  QLatin1String Base;
  int Index = -1;
  QString Text() const;
};

struct Row {
  Name Control;
  Name Parent; // no name: the screen itself
  Kind Type;
  int Left, Top, Width, Height;
  const char* Caption = ""; // UTF-8
};

// The window frames with their pictures, labels and buttons, and the message row.
std::span<const Row> WindowRows();
// Above them (after the user panels): the trend menu, the event frame and the button row.
std::span<const Row> ButtonRows();

} // namespace Form3Table
