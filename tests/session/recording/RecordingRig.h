#pragma once
// A live recording over a temporary session folder: the tick on a manual clock and manual
// timers, the trend recorder and the events, and the bytes of the files they leave.
#include "link/Alarms.h"
#include "link/OneSec.h"
#include "link/PacketDecoder.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "session/Events.h"
#include "session/TrendRecorder.h"
#include "state/MonitorState.h"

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

struct RecordingRig {
  RecordingRig()
      : clock(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 50))),
        sound(clock, MakeSilentSoundOutput()), hooks(messages),
        decoder(state, hooks, services, sound), alarms(state, messages, sound),
        messageTimer(messages, state, services, timers, {}),
        tick(state, decoder, messages, alarms, clock, timers),
        events(state, tick, messages, messageTimer.TimerMsg(), sound),
        recorder(std::make_unique<TrendRecorder>(
            state, tick, events, messages, messageTimer.TimerMsg(), clock, dialogs, 8 * 256 + 4)) {
    state.settings.IBPCalFactor = 1.0f;
    decoder.Load(QStringLiteral("/prog"));
    alarms.Load(QStringLiteral("/prog"));
    events.Load(QStringLiteral("/prog"));
    tick.DateLocale = QLocale::c();
    recorder->SessionPath = dir.path();
    recorder->ExitHook = [this] {
      ++exits;
      tick.Timer1Sec().SetEnabled(false); // as the exit options do
    };
  }

  ManualTimer& Timer1Sec() { return *timers.Find(QStringLiteral("Timer1Sec")); }
  ManualTimer& TimerMsg() { return *timers.Find(QStringLiteral("TimerMsg")); }
  TrendRing& Ring() { return state.slow.Trend; }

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
  ManualClock clock;
  Sound sound;
  MonitorState state;
  StatusMessages messages;
  StatusMessageHooks hooks;
  LinkServices services;
  PacketDecoder decoder;
  Alarms alarms;
  ManualTimerFactory timers;
  MessageTimer messageTimer;
  OneSecTick tick;
  EventRecorder events;
  ScriptedDialogs dialogs;
  std::unique_ptr<TrendRecorder> recorder;
  int exits = 0;
};
