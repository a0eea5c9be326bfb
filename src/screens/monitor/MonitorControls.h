#pragma once
// The monitor screen as the areas that build and wire their own controls on it see it (the
// user panels, the test panel, the exit frame, the wirings): its controls by name, the window
// they stand in and the few steps of the screen they call. The screen implements it, so these
// areas never include the screen itself.
#include "display/ScreenHandlers.h"
#include "platform/widgets/Controls.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;
struct MessageLabelModel;

class MonitorControls : public ScreenControls {
public:
  // Every control of the screen, each by its objectName.
  virtual ControlRegistry& Controls() = 0;
  virtual const ControlRegistry& Controls() const = 0;
  // The screen's window: the parent of the frames the areas add.
  virtual QWidget& Window() = 0;
  // Focus to cmdDummy, where every handled press leaves it.
  virtual void FocusDummy() = 0;
  virtual void SendMonitorToBack() = 0;
  // A drawn label's model pushed to its widget at the screen's refresh.
  virtual void Bind(const MessageLabelModel& model, QWidget* widget) = 0;

  // The registry's lookups and mouse mapping, by name (a name that is no control throws).
  QWidget* Control(const QString& name) const { return Controls().Control(name); }
  void AddControl(const QString& name, QWidget* widget) { Controls().Add(name, widget); }
  void OnPress(const QString& name, std::function<void(int button)> action) const;
  void OnClick(const QString& name, std::function<void()> action) const;
  void OnDoubleClick(const QString& name, std::function<void()> action) const;

  // The screen's makers: named, placed in twips inside parent and registered; the screen's
  // labels paint their own background.
  QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                    const QString& caption = {});
  QPushButton* MakeButton(QWidget* parent, const QString& name, int left, int top, int width,
                          int height, const QString& caption);
};
