#pragma once
// What the gating dialogs reach outside themselves: the state, the error beep, the other
// dialogs through their slots, the monitor screen's two steps they call, and ShowAutoTrack.
#include "link/ReceiverSlot.h"
#include "platform/Sound.h"
#include "screens/monitor/DialogSlots.h"
#include "state/MonitorState.h"

#include <utility>

namespace Gating {

// The monitor screen as the gating dialogs use it.
class GatingScreen {
public:
  virtual ~GatingScreen() = default;
  // Names the capnograph or ventilator gate source in the respiratory gate strip.
  virtual void SetUpCV() = 0;
  virtual void SendMonitorToBack() = 0;
};

// The AutoTrack dialog: ShowAutoTrack fills it from the settings, shows it and brings it to
// the front.
class AutoTrackShow : public DialogWindow {
public:
  virtual void ShowAutoTrack() = 0;
};

struct GatingContext {
  MonitorState& State;
  Sound& Sounds;
  DialogSlots& Windows;
  GatingScreen& Screen;
  AutoTrackShow& AutoTrack;

  void Beep() const { Sounds.Play(State.session.ErrBeepFile); }
  // Runs call on the slot's dialog; a slot no dialog filled gives the error beep, and the
  // caller goes on.
  template <class Dialog, class Call>
  void Reach(const ReceiverSlot<Dialog>& slot, Call&& call) const {
    if (slot.Registered())
      std::forward<Call>(call)(*slot);
    else
      Beep();
  }
};

} // namespace Gating
