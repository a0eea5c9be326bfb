/*
 * Switches the monitor display between running and frozen by setting one session flag and bringing
 * the freeze button, the message timer and the status text in line with it. The toggle picks its
 * direction from that flag.
 */
#include "screens/monitor/DisplayFreeze.h"

#include "display/ScreenHandlers.h"
#include "link/LinkCore.h"
#include "platform/Timer.h"
#include "screens/monitor/Form3Names.h"
#include "state/MonitorState.h"

using namespace Form3Names;

namespace {

constexpr int kTimerMsgMs = 2000;

} // namespace

void FreezeDisplay(MonitorState& state, LinkCore& link, ScreenControls& controls) {
  state.session.DisplayFrozen = true;
  controls.SetCaption(cmdFreeze, QStringLiteral("Run (Thaw)"));
  link.MsgTimer.TimerMsg().SetEnabled(false);
  link.Messages.MessageBox.SetText(QStringLiteral("WAVE/DATA FROZEN"));
}

void ThawDisplay(MonitorState& state, LinkCore& link, ScreenControls& controls) {
  state.session.DisplayFrozen = false;
  controls.SetCaption(cmdFreeze, QStringLiteral("Freeze"));
  link.Messages.MessageBox.SetText(QStringLiteral("OK"));
  Timer& msg = link.MsgTimer.TimerMsg();
  // The interval is in place before the timer is enabled, so the first tick already runs at this
  // rate.
  msg.SetInterval(kTimerMsgMs);
  msg.SetEnabled(true);
  // Overwrites every remembered raw word with -1, so no value from before the thaw is left to
  // compare with.
  state.slow.SlowRawWord.fill(-1);
}

void ToggleFreeze(MonitorState& state, LinkCore& link, ScreenControls& controls) {
  if (state.session.DisplayFrozen)
    ThawDisplay(state, link, controls);
  else
    FreezeDisplay(state, link, controls);
}
