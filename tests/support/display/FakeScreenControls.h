#pragma once
// The screen's controls by name, as plain maps of what was written to them.
#include "display/ScreenHandlers.h"

#include <QString>
#include <map>

// What was told the screen's own controls, by objectName; the last value wins.
class FakeScreenControls : public ScreenControls {
public:
  void SetBackColor(const QString& control, BgrColour colour) override {
    Back[control] = colour;
    ++Calls;
  }
  void SetForeColor(const QString& control, BgrColour colour) override {
    Fore[control] = colour;
    ++Calls;
  }
  void SetVisible(const QString& control, bool visible) override {
    Visible[control] = visible;
    ++Calls;
  }
  void SetCaption(const QString& control, const QString& caption) override {
    Caption[control] = caption;
    ++Calls;
  }
  void SetTop(const QString& control, int twips) override {
    Top[control] = twips;
    ++Calls;
  }

  void Reset() { *this = FakeScreenControls(); }

  std::map<QString, BgrColour> Back;
  std::map<QString, BgrColour> Fore;
  std::map<QString, bool> Visible;
  std::map<QString, QString> Caption;
  std::map<QString, int> Top;
  int Calls = 0;
};
