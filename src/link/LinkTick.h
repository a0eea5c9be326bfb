#pragma once
// The link's tick, TimerXmit: one 10-ms timer does all the link's regular work, because a
// wake-up costs far more here than the work itself. A live tick runs the receive loop's
// passes over all the port holds, then the link watch, then ten two-byte steps of the
// transmit cycle in one write; a changed setting therefore reaches the wire at most one
// tick later. In playback the tick sends nothing and paces the replay instead.
// TimerXmit is reentrant: should a pass open a nested event loop (a message box), the ticks
// go on inside it, the commands with them, and the link watch sees the silence; the passes
// themselves do not run again.
#include <functional>
#include <memory>

class ReceiveLoop;
class Timer;
class TimerFactory;
class Transmit;
struct MonitorState;

class LinkTick {
public:
  static constexpr int kIntervalMs = 10;

  LinkTick(MonitorState& state, ReceiveLoop& loop, Transmit& xmit, TimerFactory& timers);
  ~LinkTick();
  LinkTick(const LinkTick&) = delete;
  LinkTick& operator=(const LinkTick&) = delete;

  // Disabled until the start-up (or a playback start) enables it.
  Timer& TimerXmit() { return *timer_; }
  void Start();

  // One firing of TimerXmit.
  void Fire();

  // The playback pacing that a tick runs instead of the link (snapshot playback).
  void SetPlaybackPacer(std::function<void()> pacer) { pacer_ = std::move(pacer); }

private:
  MonitorState& state_;
  ReceiveLoop& loop_;
  Transmit& xmit_;
  std::unique_ptr<Timer> timer_;
  std::function<void()> pacer_;
};
