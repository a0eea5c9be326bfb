#include "link/ModuleCommands.h"
#include "link/Services.h"
#include "link/StatusMessages.h"
#include "link/Transmit.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"
#include "state/MonitorState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A device that takes every byte at once, so the firing itself is measured.
class SinkBackend : public SerialBackend {
public:
  bool Open(const QString&) override { return true; }
  bool ReadState() override { return true; }
  bool ApplyLine(const SerialSettings&) override { return true; }
  bool ApplyControlFlags(const SerialSettings&) override { return true; }
  bool SetTimeouts() override { return true; }
  bool SetQueues(int, int) override { return true; }
  int Read(uint8_t*, int) override { return 0; }
  int Write(const uint8_t* data, int bytes) override {
    benchmark::DoNotOptimize(data[0]);
    return bytes;
  }
  bool Purge() override { return true; }
  void Close() override {}
  int Descriptor() const override { return -1; }
};

void TransmitFiring(benchmark::State& bench) {
  MonitorState state;
  ModuleCommands::BuildAllSlots(state);
  state.settings.BrkOutEnabled = bench.range(0) != 0;
  StatusMessages messages;
  SerialPort port(std::make_unique<SinkBackend>());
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
