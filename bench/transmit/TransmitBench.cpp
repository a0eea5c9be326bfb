/*
 * Times a single transmit tick with the break-out box setting off and on, writing to a logging
 * backend in place of a real port.
 */
#include "link/ModuleCommands.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "link/Transmit.h"
#include "platform/SerialPort.h"
#include "state/MonitorState.h"
#include "tests/support/link/LoggingBackend.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void TransmitTick(benchmark::State& bench) {
  MonitorState state;
  ModuleCommands::BuildAllSlots(state);
  state.settings.BrkOutEnabled = bench.range(0) != 0;
  StatusMessages messages;
  SerialPort port(std::make_unique<LoggingBackend>());
  port.OpenDevice("/dev/sink");
  bool byteReceived = false;
  LinkServices services;
  Transmit xmit(state, messages, port, byteReceived, services);
  for (auto _ : bench) {
    // Set again before each tick, so every iteration starts with a byte marked as received,
    // whatever the tick before left in the flag.
    byteReceived = true;
    xmit.Tick();
  }
  bench.SetItemsProcessed(bench.iterations());
  bench.SetLabel(state.settings.BrkOutEnabled ? "ticks, break-out box on" : "ticks");
}
BENCHMARK(TransmitTick)->Arg(0)->Arg(1);

} // namespace
