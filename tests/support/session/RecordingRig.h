#pragma once
// A live recording over a temporary session folder: the tick on a manual clock and manual
// timers, the trend recorder and the events, and the bytes of the files they leave.
#include "platform/Dialogs.h"
#include "session/Events.h"
#include "session/TrendRecorder.h"
#include "tests/support/link/TickRig.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

// Little-endian words and event records built by hand from the file layout.
namespace filebytes {
inline void PutWord(QByteArray& b, int v) {
  const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
  b.append(static_cast<char>(u & 0xFF));
  b.append(static_cast<char>(u >> 8));
}
inline QByteArray Words(const std::vector<int>& words) {
  QByteArray b;
  for (int w : words)
    PutWord(b, w);
  return b;
}
// A 66-byte event record: the number, then the text padded with blanks to 64 bytes.
inline QByteArray Event(int number, const QByteArray& text) {
  QByteArray b;
  PutWord(b, number);
  b.append(text.left(64));
  while (b.size() < 66)
    b.append(' ');
  return b;
}
inline QByteArray Tag(int count) {
  return Event(count, "KOV Events");
}
} // namespace filebytes

// The tick's rig with the message timer, the events and the recorder on top; the recorder
// replaces the tick's logging hooks.
struct RecordingRig : TickRig {
  RecordingRig()
      : messageTimer(messages, state, services, timers, {}),
        events(state, tick, messages, messageTimer.TimerMsg(), sound),
        recorder(std::make_unique<TrendRecorder>(
            state, tick, events, messages, messageTimer.TimerMsg(), clock, dialogs, 8 * 256 + 4)) {
    events.Load(QStringLiteral("/prog"));
    recorder->SessionPath = dir.path();
    recorder->ExitHook = [this] {
      ++exits;
      tick.Timer1Sec().SetEnabled(false); // as the exit options do
    };
  }

  ManualTimer& TimerMsg() { return *timers.Find(QStringLiteral("TimerMsg")); }

  // The receive loop's trend steps: one word a pass while a row is due.
  void Pump() {
    while (Ring().TrendRowDue)
      recorder->Trending();
  }
  // One wall-clock second: ten firings of Timer1Sec, the loop pumping in between.
  void Second() {
    for (int i = 0; i < 10; ++i) {
      clock.AdvanceMs(100);
      Timer1Sec().Fire();
      Pump();
    }
  }
  void Seconds(int n) {
    for (int i = 0; i < n; ++i)
      Second();
  }

  QByteArray FileBytes(const QString& name) const {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  bool Exists(const QString& name) const { return QFile::exists(dir.filePath(name)); }

  QTemporaryDir dir;
  MessageTimer messageTimer;
  EventRecorder events;
  ScriptedDialogs dialogs;
  std::unique_ptr<TrendRecorder> recorder;
  int exits = 0;
};
