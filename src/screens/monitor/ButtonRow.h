#pragma once
// The monitor screen's buttons, its NIBP panel, the gate-monitor address box and the right
// clicks on the ECG, CO2 and Zilra windows, wired to their handlers. The dialog buttons are
// enabled exactly while their dialogs are registered, checked whenever the screen is shown.
#include "screens/monitor/MonitorButtons.h"

#include <QObject>
#include <memory>

class Form3;
class MonitorCore;
struct DialogSlots;
class Printer;
class QLineEdit;
class Sound;

class ButtonRow {
public:
  // Build it after the test panel, whose gate-monitor address box it wires when it is there.
  ButtonRow(Form3& form, MonitorCore& core, DialogSlots& dialogs, Sound& sound, Printer& printer);
  ~ButtonRow();
  ButtonRow(const ButtonRow&) = delete;
  ButtonRow& operator=(const ButtonRow&) = delete;

  // Each dialog button enabled when its dialogs are registered.
  void UpdateAvailability();

  MonitorButtons& Handlers() { return *buttons_; }

private:
  class Screen;
  void WireNibpBox();

  Form3& form_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<MonitorButtons> buttons_;
  // Owns the event filters and is the context of the connections, so none outlives the row.
  std::unique_ptr<QObject> context_;
};
