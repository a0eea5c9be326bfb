#pragma once
// The water-bed panel "Water Bed Heating System ": its top strip, the System Settings frame
// and the Service Features frame in one window whose height shows what is seen. It owns the
// heating system's lifecycle: FormVRDinit starts it (sources, settings, commands, port, trend
// file), ShutDownVRD stops it (stop frame, port, trend file, settings saved). The logic lives
// in the Bed* classes; the form forwards its controls' events to them and shows what they
// write, by control name.
#include "link/Services.h"
#include "platform/widgets/Controls.h"
#include "screens/monitor/DialogSlots.h"
#include "waterbed/BedCommands.h"
#include "waterbed/BedLink.h"
#include "waterbed/BedServo.h"
#include "waterbed/BedSettings.h"
#include "waterbed/BedTrend.h"

#include <QWidget>
#include <functional>
#include <memory>

class Clock;
class Dialogs;
class FormVRDgraph;
class Printer;
class SerialBackend;
class Sound;
class Timer;
class TimerFactory;
struct MonitorState;

struct FormVRDPlatform {
  MonitorState& State;
  TimerFactory& Timers;
  Sound& Sounds;
  const Clock& Time;
  DialogSlots& Windows;
  Dialogs& Boxes;
  QString ProgramFolder;
  std::int16_t RunningVersion; // major x 256 + minor of this program
  // The water-bed port's device (tests hand in their own).
  std::function<std::unique_ptr<SerialBackend>()> MakeBackend;
  // The graph window's "Print" (none: nothing is printed).
  Printer* Print = nullptr;
};

class FormVRD : public QWidget,
                public WaterBedPanel,
                public WaterBedService,
                private BedLinkPanel,
                private BedServoPanel,
                private BedView {
public:
  explicit FormVRD(const FormVRDPlatform& platform, QWidget* parent = nullptr);
  ~FormVRD() override;

  // WaterBedPanel
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void BringToFront() override;
  void FormVRDinit() override;

  // WaterBedService
  bool WaterBedActive() const override { return active_; }
  bool BedPortPoll() override;
  void VRDtempUpdate(std::int16_t x, std::int16_t t) override;
  void MonitorExit() override;

  void ShutDownVRD();
  void CmdVRDClick(int index);
  void StopGraph() { GraphLinked = false; }
  void VRDOneSecProcess();

  const ControlRegistry& Controls() const { return controls_; }
  FormVRDgraph* GraphWindow() { return graphWindow_.get(); }
  bool Loaded() const { return system_ != nullptr && loaded_; }
  BedGraph Graph;
  bool GraphLinked = false;
  bool ShutDownDone = false;
  bool SettingsShown = false;
  bool ServiceShown = false;
  bool ServiceArmed = false;
  int ServiceLayout = 0;

  // The logic of one load of the panel.
  struct System;
  System* Logic() { return system_.get(); }

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // BedLinkPanel, BedServoPanel, BedView
  void SetText(const QString& control, const QString& text) override;
  bool FrameTestVisible() const override;
  bool FrameSettingsVisible() const override;
  void FocusDummy() override;
  void PressAllOff() override { CmdVRDClick(1); }
  bool SaveComNumber(int n) override;
  void SendWaterTarget(const QString& boxText) override;
  std::int16_t FluidLimit() const override;
  void SetBackColour(const QString& control, std::uint32_t colour) override;
  void SetVisible(const QString& control, bool visible) override;
  void SetChecked(const QString& control, bool checked) override;
  void ErrorBeep() override;

  void BuildTopStrip();
  void BuildSettingsFrame();
  void BuildServiceFrame();
  void FormLoad();
  void SetHeight(int twips);
  void Layout(int layout);
  void SelectControlled(int index);
  void TargetUpdate();
  void Wire();
  void ShowGraph();
  void GraphValue(int i, const QString& text);

  FormVRDPlatform platform_;
  ControlRegistry controls_{"the water-bed panel"};
  std::unique_ptr<System> system_;
  bool loaded_ = false;
  bool active_ = false;
  std::unique_ptr<Timer> oneSec_;
  std::unique_ptr<Timer> playbackPoll_;
  std::unique_ptr<FormVRDgraph> graphWindow_;
  bool graphClosed_ = false;
};
