#include "link/ModuleCommands.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "link/Transmit.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"
#include "tests/support/link/RecordingBackend.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void TransmitFiring(benchmark::State& bench) {
  MonitorState state;
  ModuleCommands::BuildAllSlots(state);
  state.settings.BrkOutEnabled = bench.range(0) != 0;
  StatusMessages messages;
  SerialPort port(std::make_unique<RecordingBackend>());
  port.OpenDevice("/dev/sink");
  bool byteReceived = false;
  LinkServices services;
  ManualTimerFactory timers;
  ManualClock clock;
  Transmit xmit(state, messages, port, byteReceived, services, timers, clock);
  for (auto _ : bench) {
    byteReceived = true;
    xmit.Fire();
  }
  bench.SetItemsProcessed(bench.iterations());
  bench.SetLabel(state.settings.BrkOutEnabled ? "firings, break-out box on" : "firings");
}
BENCHMARK(TransmitFiring)->Arg(0)->Arg(1);

} // namespace
