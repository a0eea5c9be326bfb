#include "link/LinkTick.h"

#include "link/ReceiveLoop.h"
#include "link/Transmit.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

LinkTick::LinkTick(MonitorState& state, ReceiveLoop& loop, Transmit& xmit, TimerFactory& timers)
    : state_(state), loop_(loop), xmit_(xmit), timer_(timers.Create(QStringLiteral("TimerXmit"))) {
  timer_->SetInterval(kIntervalMs);
  timer_->SetEnabled(false);
  timer_->SetReentrant(true);
  timer_->SetHandler([this] { Fire(); });
}

LinkTick::~LinkTick() {
  timer_->SetHandler({});
}

void LinkTick::Start() {
  timer_->SetEnabled(true);
}

void LinkTick::Fire() {
  if (state_.session.RetrocamMode) {
    if (pacer_) pacer_();
    return;
  }
  // The passes first: the watch then sees this tick's bytes.
  loop_.RunTick(); // refused inside a nested event loop of its own passes
  xmit_.Tick();
}
