#pragma once
// A live recording over a temporary session folder through the monitor's core, and the
// bytes of the files it leaves. Its files go through a backend that can refuse writes
// between two chosen seconds of the run, as a full disk does.
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "session/core/MonitorCore.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"
#include "tests/support/link/LoggingHooks.h"
#include "tests/support/platform/ManualClock.h"
#include "tests/support/platform/ManualTimer.h"
#include "tests/support/platform/RefusingFiles.h"
#include "tests/support/platform/ScriptedDialogs.h"
#include "tests/support/session/CoreDoubles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <deque>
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

inline constexpr std::array<int, 23> NoUserWords{};

// Header record: "OZRA Trend", start, count, 64, words 13..35, IBP word, version 8.04.
inline QByteArray Header(const std::array<int, 6>& start, int count,
                         const std::array<int, 23>& user = NoUserWords, int ibp = 1000) {
  std::vector<int> w;
  const char magic[] = "OZRA Trend";
  for (int i = 0; i < 10; i += 2)
    w.push_back(static_cast<unsigned char>(magic[i]) |
                (static_cast<unsigned char>(magic[i + 1]) << 8));
  w.insert(w.end(), start.begin(), start.end());
  w.push_back(count);
  w.push_back(64);
  w.insert(w.end(), user.begin(), user.end());
  w.push_back(ibp);
  w.push_back(2052);
  w.resize(64, 0);
  return Words(w);
}

// A data record as a second without any arrival leaves it, with word 0 = number.
inline std::vector<int> EmptySecond(int number) {
  std::vector<int> w(64, -1);
  w[0] = number;
  for (int k : {1, 9, 10, 12, 28, 34, 35, 42, 43, 49, 55, 56, 62, 63})
    w[static_cast<std::size_t>(k)] = 0;
  return w;
}
inline QByteArray Record(int number) {
  return Words(EmptySecond(number));
}
} // namespace filebytes

// A module that has sent whatever the test queued.
class QueuedDevice : public LoggingBackend {
public:
  explicit QueuedDevice(std::deque<std::uint8_t>& in) : in_(in) {}
  int Read(std::uint8_t* buffer, int maxBytes) override {
    int n = 0;
    for (; n < maxBytes && !in_.empty(); ++n) {
      buffer[n] = in_.front();
      in_.pop_front();
    }
    return n;
  }

private:
  std::deque<std::uint8_t>& in_;
};

// What the monitor's core runs on in tests: a manual clock, a silent sound that records its
// requests, manual timers, a port fed from a queue, scripted dialogs and a file backend that
// takes every write until told to refuse.
struct CoreFakes {
  explicit CoreFakes(const QDateTime& now = QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9, 250)))
      : clock(now), files(clock), sound(clock, MakeSilentSoundOutput()),
        port(std::make_unique<QueuedDevice>(input)) {}
  MonitorCore::Platform Platform() { return {port, sound, clock, timers, dialogs, files}; }

  ManualClock clock;
  RefusingFiles files;
  Sound sound;
  MonitorState state;
  ManualTimerFactory timers;
  std::deque<std::uint8_t> input;
  SerialPort port;
  ScriptedDialogs dialogs;
};

// The monitor's core on the fakes, recording into a temporary session folder, and the bytes
// of the files it leaves.
struct RecordingRig : CoreFakes {
  RecordingRig() : core(state, Platform(), setupImage, QStringLiteral("/prog"), 8 * 256 + 4) {
    core.Link.Hooks.Screen.Register(screen);
    doubles.RegisterWith(core);
    // As the program's stand-ins leave it.
    doubles.services.Charger = &core.Driver.Charger.TableService;
    doubles.OnExit = [this] {
      ++exits;
      tick.Timer1Sec().SetEnabled(false); // as the exit options do
    };
    core.Load();
    state.settings.IBPCalFactor = 1.0f;
    tick.DateLocale = QLocale::c();
    recorder.SessionPath = dir.path();
    runStart = clock.Now();
  }

  // A moment of the run: seconds after the rig was made (the segment opened at 0; record n
  // is written at n - 0.2 s, in the run's second n - 1).
  QDateTime At(double seconds) const {
    return runStart.addMSecs(static_cast<qint64>(seconds * 1000));
  }
  // Every write refused from second from to second until (for good when until < 0), for the
  // files whose name ends with nameEnding when given.
  void RefuseWrites(double from, double until, const QString& nameEnding = {}) {
    files.Refuse(At(from), until < 0 ? QDateTime() : At(until), nameEnding);
  }

  ManualTimer& Timer1Sec() { return *timers.Find(QStringLiteral("Timer1Sec")); }
  ManualTimer& TimerMsg() { return *timers.Find(QStringLiteral("TimerMsg")); }
  TrendRing& Ring() { return state.slow.Trend; }

  // The receive loop's trend steps: one word a pass while a row is due.
  void Pump() {
    while (Ring().TrendRowDue)
      recorder.Trending();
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
  LoggingHooks screen;
  CoreDoubles doubles;
  SetupRecord setupImage{};
  MonitorCore core;
  StatusMessages& messages = core.Link.Messages;
  Alarms& alarms = core.Link.Alarm;
  OneSecTick& tick = core.Link.Tick;
  EventRecorder& events = core.Events;
  TrendRecorder& recorder = core.Recorder;
  int exits = 0;
  QDateTime runStart;
};
