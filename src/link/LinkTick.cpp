#include "link/LinkTick.h"

#include "link/ReceiveLoop.h"
#include "link/Transmit.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

LinkTick::LinkTick(MonitorState& state, ReceiveLoop& loop, Transmit& xmit, TimerFactory& timers)
    : state_(state), loop_(loop), xmit_(xmit), timer_(timers.Create(QStringLiteral("TimerXmit"))),
      nested_(timers.Create(QStringLiteral("TimerXmitNested"))) {
  for (Timer* t : {timer_.get(), nested_.get()}) {
    t->SetInterval(kIntervalMs);
    t->SetEnabled(false);
    t->SetHandler([this] { Fire(); });
  }
}

LinkTick::~LinkTick() {
  timer_->SetHandler({});
  nested_->SetEnabled(false);
  nested_->SetHandler({});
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
  if (inPasses_) {
    loop_.RunTick(); // refused: a nested event loop inside a pass
  } else {
    inPasses_ = true;
    nested_->SetEnabled(true);
    loop_.RunTick();
    nested_->SetEnabled(false);
    inPasses_ = false;
  }
  xmit_.Tick();
}
