/*
 * Builds the monitor screen's features in dependency order and registers each with the slots that
 * call it. Every object is made through Keep, which owns it and releases the parts in reverse
 * order, so a later part may hold references to an earlier one: the screen handlers go into the
 * panels, the scale handlers and the toggle wiring, and must be made first.
 */
#include "screens/monitor/Install.h"

#include "display/MonitorScreenHandlers.h"
#include "display/ScaleHandlers.h"
#include "display/ScreenToggles.h"
#include "screens/monitor/ButtonRow.h"
#include "screens/monitor/ExitFrame.h"
#include "screens/monitor/ExitOptions.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/MonitorParts.h"
#include "screens/monitor/ScaleWiring.h"
#include "screens/monitor/ToggleWiring.h"
#include "screens/monitor/UserPanels.h"

namespace MonitorScreenFeatures {

void Install(MonitorParts& parts) {
  MonitorState& state = parts.State;
  MonitorCore& core = parts.Core;
  Form3& form = parts.Screen;
  auto& handlers = parts.Keep<MonitorScreenHandlers>(state, core.Driver, form, core.Link.Services,
                                                     core.Link.Tick.Labels);
  form.RegisterScreenHandlers(handlers);
  parts.Keep<UserPanels>(form, state, core, parts.Windows, handlers, parts.Sounds);
  auto& scale = parts.Keep<ScaleHandlers>(state, core.Driver, core.Ring, form, handlers,
                                          form.GateChoice, parts.Sounds);
  WireScaleHandlers(form, scale, handlers);
  // After the screen and its panels, before the launch screen shows it.
  parts.Keep<ButtonRow>(form, core, parts.Windows, parts.Sounds, parts.Print);
  auto& toggles = parts.Keep<ScreenToggles>(state, core.Driver);
  WireScreenToggles(form, handlers, toggles);
  // ExitFrame takes the exit options in its constructor, so the link back to the frame, exit.View,
  // can be set only after both exist.
  auto& exit = parts.Keep<ExitOptions>(state, core, parts.Config, parts.Boxes);
  auto& frame = parts.Keep<ExitFrame>(form, core, exit);
  form.Unload.Register(frame);
  core.Recorder.Exit.Register(frame);
  exit.View.Register(frame);
}

} // namespace MonitorScreenFeatures
