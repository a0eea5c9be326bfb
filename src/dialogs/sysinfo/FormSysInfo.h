#pragma once
// The system information dialog "System Information" and the service that keeps it: loaded
// at its first use, hidden when closed or after 30 seconds, kept current by the link's calls,
// destroyed by the window's close box and loaded again, hidden, by the next call.
#include "dialogs/sysinfo/SysInfoLogic.h"
#include "link/Services.h"
#include "screens/monitor/DialogSlots.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class PacketDecoder;
class QLabel;
class QPushButton;
class Timer;
class TimerFactory;
struct ChargerStatus;
struct MonitorState;

class FormSysInfo : public QWidget {
public:
  FormSysInfo(MonitorState& state, const PacketDecoder& decoder, const ChargerStatus& tables,
              TimerFactory& timers, int major, int minor);
  ~FormSysInfo() override;

  SysInfoLogic& Logic() { return logic_; }
  // A fresh 30 seconds, shown.
  void ShowSysInfo();
  // Pushes the labels that changed to their widgets (the form's refresh does it while shown).
  void PushLabels();
  // Called when the close box has destroyed the window (it is deleted later).
  std::function<void()> Closed;

  static constexpr int kAutoCloseMs = 30000;
  static constexpr int kRefreshMs = 16;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void CloseButton();

  MonitorState& state_;
  SysInfoLogic logic_;
  std::array<QLabel*, SysId::Count> labels_{};
  std::array<unsigned, SysId::Count> shown_{};
  std::unique_ptr<Timer> tmrSysInfo_;
  QTimer refresh_;
};

// The dialog slot and the link's service at once, for the program's whole run.
class SysInfoWindow : public SysInfoDialog, public SysInfoService {
public:
  SysInfoWindow(MonitorState& state, const PacketDecoder& decoder, const ChargerStatus& tables,
                TimerFactory& timers, int major, int minor);
  ~SysInfoWindow() override;

  // The dialog.
  void ShowSysInfo() override;
  bool Visible() const override;
  void Show() override;
  void BringToFront() override;

  // The link's calls.
  bool SysInfoLoaded() const override { return loaded_; }
  void Update(std::int16_t& slowIndex) override;
  void SetupForLAB() override;
  void SetupForKOV() override;
  void LiskoorDunmel() override;

  // The window while it exists (after a close box, until the next call: none).
  FormSysInfo* Form() const { return form_.get(); }

private:
  FormSysInfo& Loaded();

  MonitorState& state_;
  const PacketDecoder& decoder_;
  const ChargerStatus& tables_;
  TimerFactory& timers_;
  int major_, minor_;
  std::unique_ptr<FormSysInfo> form_;
  // Set by the first load; nothing clears it.
  bool loaded_ = false;
};
