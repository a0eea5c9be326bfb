// Arbitrary bytes through the water-bed link. The first byte chooses what is shown (the byte
// line's frame, the settings frame) and the line's switches; the next two the length of a
// configuration file made of the bytes that follow, which the start's load reads; the rest go
// byte by byte into the assembler, as from the port, while the link is up.
#include "fuzz/MemoryFolder.h"
#include "tests/support/link/FakeDevice.h"
#include "tests/support/platform/ManualTimer.h"
#include "waterbed/BedCommands.h"
#include "waterbed/BedLink.h"
#include "waterbed/BedServo.h"
#include "waterbed/BedSettings.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

class QuietPanel : public BedLinkPanel, public BedServoPanel, public BedView {
public:
  void SetText(const QString&, const QString&) override {}
  bool FrameTestVisible() const override { return frameTest; }
  bool FrameSettingsVisible() const override { return frameSettings; }
  void FocusDummy() override {}
  void PressAllOff() override {}
  bool SaveComNumber(int) override { return true; }
  void SendWaterTarget(const QString&) override {}
  std::int16_t FluidLimit() const override { return 9000; }
  void SetBackColour(const QString&, std::uint32_t) override {}
  void SetVisible(const QString&, bool) override {}
  void SetChecked(const QString&, bool) override {}
  void ErrorBeep() override {}
  bool frameTest = false, frameSettings = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  FakeDevice::Control dev;
  ManualTimerFactory timers;
  QuietPanel panel;
  BedRecords records;
  BedGraph graph;
  graph.GraphLoaded = true;
  BedManualState manual;
  BedConfigFile file(MemoryFolder().path());
  BedPort port(std::make_unique<FakeDevice>(dev));
  BedLink link(port, records, graph, panel, timers);
  BedServo servo(panel, records, graph, timers);
  BedSettings settings(panel, link, servo, manual, file);
  panel.frameTest = data[0] & 1;
  panel.frameSettings = data[0] & 2;
  link.RxLineSync = data[0] & 4;
  link.RxLineFrozen = data[0] & 8;
  std::size_t cfg = static_cast<std::size_t>(data[1] | (data[2] << 8)) % 64;
  const std::uint8_t* rest = data + 3;
  std::size_t left = size - 3;
  if (cfg > left) cfg = left;
  {
    QFile f(file.Path());
    if (!f.open(QIODevice::WriteOnly)) __builtin_trap();
    f.write(reinterpret_cast<const char*>(rest), static_cast<qint64>(cfg));
  }
  settings.Load();
  settings.MarkAndUpdateAtStart();
  QFile::remove(file.Path());
  link.BedLinkState = kLinkOk;
  for (std::size_t i = cfg; i < left; ++i) {
    port.BedRxData = rest[i];
    port.BedRxReady = true;
    link.ProcessVRDbyte();
    servo.HeaterOutTemp = link.HeaterOutTemp;
    servo.TimerTavgTick();
  }
  return 0;
}
