/*
 * Creates the four detection dialogs through parts.Keep and registers each in its slot; three
 * slots belong to the monitor's windows, the auto events slot to the event recorder.
 */
#include "gating/DetectionInstall.h"

#include "gating/FormAutoEvents.h"
#include "gating/FormBrkOut.h"
#include "gating/FormEwinSetup.h"
#include "gating/FormRdetectSetup.h"
#include "screens/monitor/DialogSlots.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/MonitorParts.h"
#include "session/core/MonitorCore.h"

namespace Gating {

void InstallDetection(MonitorParts& parts) {
  parts.Windows.Rdetect.Register(parts.Keep<FormRdetectSetup>(parts.State, parts.Sounds));
  parts.Windows.Ewin.Register(parts.Keep<FormEwinSetup>(parts.State, parts.Sounds));
  parts.Windows.BrkOut.Register(parts.Keep<FormBrkOut>(parts.State, parts.Sounds));
  EventRecorder& events = parts.Core.Events;
  // The callback holds the screen by reference, so the screen must outlive the dialog.
  events.AutoEventsDialog.Register(parts.Keep<FormAutoEvents>(
      parts.State, events, parts.Sounds, [&screen = parts.Screen] { screen.SendMonitorToBack(); }));
}

} // namespace Gating
