// The monitor's live CPU cost, in CPU seconds per second of wall time: its core (MonitorCore:
// the link, the display driver without pictures, the recording without a session folder) on
// the real event loop and a pseudo-terminal, against the in-process module stand-in, for 10 s
// a case:
//   live    the stand-in's stream of about 900 packets a second;
//   no_port the port does not open, so the monitor does not start;
//   silent  the stand-in sends nothing while the commands still go out.
// monitor_cpu is the monitor's thread alone (the stand-in runs on a thread of its own);
// reads, writes and switches are that thread's system calls and context switches a second.
// BM_TenMsTickFloor runs first and gives the floor under the live and silent cases on the
// machine at hand: a bare 10-ms timer that writes the tick's 20 bytes to a pseudo-terminal.
// The cases report x_floor, their monitor_cpu over that floor's (goals: live 2, silent 1.5;
// no port at most 0.005 of a core). BM_OneMsTimerAlone is the rhythm of a 1-ms timer, for
// comparison.
#include "dialogs/sysinfo/FormSysInfo.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/widgets/Dialogs.h"
#include "session/core/MonitorCore.h"
#include "session/setup/SetupRecord.h"
#include "session/setup/UnpackSetup.h"
#include "standins/module/ModuleStandin.h"
#include "state/MonitorState.h"
#include "tests/support/link/ServiceDoubles.h"
#include "tests/support/platform/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kRunMs = 10000;

void EnsureApp() {
  static QCoreApplication* app = [] {
    static int argc = 1;
    static char name[] = "bench_live_cpu";
    static char* argv[] = {name, nullptr};
    return new QCoreApplication(argc, argv);
  }();
  (void)app;
}

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// The monitor screen's parts of the core: nothing to show without a window.
class NoScreen : public ScreenReceiver,
                 public PlaybackScreen,
                 public MonitorExit,
                 public DisplayStep {
public:
  void SetMonitorCaption(const QString&) override {}
  void SendMonitorToBack() override {}
  void ClearPictures() override {}
  void FocusDummy() override {}
  void CloseMonitor() override {}
  void Run() override {} // the test panel's readout
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// CPU seconds, system calls and context switches of the calling thread and of the process.
struct Usage {
  double thread = 0;
  double process = 0;
  double switches = 0;
  double reads = 0;
  double writes = 0;

  static Usage Now() {
    Usage u;
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    u.thread = Seconds(r.ru_utime) + Seconds(r.ru_stime);
    u.switches = static_cast<double>(r.ru_nvcsw + r.ru_nivcsw);
    getrusage(RUSAGE_SELF, &r);
    u.process = Seconds(r.ru_utime) + Seconds(r.ru_stime);
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (io.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:")) u.reads = line.mid(6).trimmed().toDouble();
        if (line.startsWith("syscw:")) u.writes = line.mid(6).trimmed().toDouble();
      }
    }
    return u;
  }
};

// Runs the event loop for kRunMs and sets the counters of the calling thread and process;
// returns the seconds it ran.
double Measure(benchmark::State& st) {
  const Usage before = Usage::Now();
  QElapsedTimer wall;
  wall.start();
  RunEventsFor(kRunMs);
  const double s = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  const Usage after = Usage::Now();
  st.counters["monitor_cpu"] = (after.thread - before.thread) / s;
  st.counters["process_cpu"] = (after.process - before.process) / s;
  st.counters["reads"] = (after.reads - before.reads) / s;
  st.counters["writes"] = (after.writes - before.writes) / s;
  st.counters["switches"] = (after.switches - before.switches) / s;
  return s;
}

// The floor's monitor_cpu, once BM_TenMsTickFloor has run.
double floorCpu = 0;

// The yardstick: what the machine charges for the wake-ups of a 10-ms timer that writes 20
// bytes to the stand-in's pseudo-terminal (the link tick's rhythm and write), measured the
// same way. The stand-in is silent, so there is nothing to read.
void BM_TenMsTickFloor(benchmark::State& st) {
  EnsureApp();
  standin::ModuleStandin module;
  std::string error;
  if (!module.Start(&error)) {
    st.SkipWithError(error.c_str());
    return;
  }
  module.SilenceFor(std::chrono::milliseconds(kRunMs + 5000));
  SerialPort port;
  if (!port.OpenDevice(QString::fromStdString(module.DevicePath())).Ok()) {
    st.SkipWithError("the pseudo-terminal did not open");
    return;
  }
  QtTimerFactory timers;
  std::unique_ptr<Timer> timer = timers.Create();
  long firings = 0;
  const std::uint8_t bytes[20] = {0x91, 0x01, 0x11, 0x22, 0x33, 0x44, 0x01, 0x3D, 0xC1, 0x01,
                                  0x05, 0x47, 0x92, 0x02, 0x11, 0x22, 0x33, 0x44, 0x02, 0x40};
  timer->SetInterval(10);
  timer->SetHandler([&] {
    ++firings;
    port.Write(bytes, sizeof bytes);
  });
  timer->SetEnabled(true);
  for (auto _ : st) {
    firings = 0;
    const double s = Measure(st);
    st.counters["firings"] = static_cast<double>(firings) / s;
    floorCpu = st.counters["monitor_cpu"];
  }
  timer->SetEnabled(false);
  module.Stop();
}
BENCHMARK(BM_TenMsTickFloor)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

enum Case { Live = 0, NoPort = 1, Silent = 2 };

void BM_MonitorCpu(benchmark::State& st, Case which) {
  EnsureApp();
  standin::ModuleStandin module;
  std::string error;
  if (which != NoPort && !module.Start(&error)) {
    st.SkipWithError(error.c_str());
    return;
  }
  qputenv("BELLCOURT_COM1", which == NoPort ? QByteArray("/nonexistent/tty")
                                            : QByteArray(module.DevicePath().c_str()));

  SystemClock clock;
  Sound sound(clock, MakeSilentSoundOutput());
  SerialPort port;
  QtTimerFactory timers;
  ScriptedDialogs dialogs;
  NoScreen screen;
  auto state = std::make_unique<MonitorState>();
  SetupRecord factory{};
  FillFactorySetup(factory, state->settings);
  const std::int16_t version = ProgramVersionOf(8, 4);
  UnpackSetupSettings(*state, factory, version);
  state->session.ComPortName = QStringLiteral("COM1");
  state->session.ErrBeepFile = QStringLiteral("/nonexistent/KOVerrBeep.wav");
  MonitorCore core(*state, {port, sound, clock, timers, dialogs}, factory,
                   QStringLiteral("/nonexistent"), version);
  // The dialogs stand closed; the decoder's box switch still rewrites the charger's texts.
  IdleProblemHelp problem;
  IdleNibp nibp;
  IdlePox pox;
  IdleAbsPress absPress;
  IdleWaterBed waterBed;
  core.Link.Services.Problem.Register(problem);
  core.Link.Services.Nibp.Register(nibp);
  core.Link.Services.Pox.Register(pox);
  core.Link.Services.Charger.Register(core.Driver.Charger.TableService);
  core.Link.Services.AbsPress.Register(absPress);
  core.Link.Services.WaterBed.Register(waterBed);
  // Not loaded: the display driver does not call it.
  SysInfoWindow sysInfo(*state, core.Link.Decoder, core.Driver.Charger.Status, timers, 8, 4);
  core.Link.Services.SysInfo.Register(sysInfo);
  core.Link.Hooks.Screen.Register(screen);
  core.Driver.Slots.TestPanelReadout.Register(screen);
  core.Playback.Screen.Register(screen);
  core.Recorder.Exit.Register(screen);
  core.Load();
  const bool started = core.StartLive();
  if (started != (which != NoPort)) {
    st.SkipWithError("the port did not open as the case needs");
    return;
  }
  // The start timer enters the receive loop after 1.5 s.
  if (started) RunEventsFor(2000);
  if (which == Silent) module.SilenceFor(std::chrono::milliseconds(kRunMs + 5000));

  for (auto _ : st) {
    const std::uint64_t passes = core.Link.Loop.Passes;
    const double s = Measure(st);
    st.counters["passes"] = static_cast<double>(core.Link.Loop.Passes - passes) / s;
    if (floorCpu > 0) st.counters["x_floor"] = st.counters["monitor_cpu"] / floorCpu;
  }
  module.Stop();
  qunsetenv("BELLCOURT_COM1");
}
BENCHMARK_CAPTURE(BM_MonitorCpu, live, Live)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MonitorCpu, no_port, NoPort)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MonitorCpu, silent, Silent)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The yardstick for the cases above: what the machine charges for the wake-ups of a 1-ms timer
// that does nothing (the transmit timer's rhythm), measured the same way.
void BM_OneMsTimerAlone(benchmark::State& st) {
  EnsureApp();
  QtTimerFactory timers;
  std::unique_ptr<Timer> timer = timers.Create();
  long firings = 0;
  timer->SetInterval(1);
  timer->SetHandler([&] { ++firings; });
  timer->SetEnabled(true);
  for (auto _ : st) {
    firings = 0;
    const double s = Measure(st);
    st.counters["firings"] = static_cast<double>(firings) / s;
  }
}
BENCHMARK(BM_OneMsTimerAlone)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
