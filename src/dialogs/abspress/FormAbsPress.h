#pragma once
// The ambient pressure dialog, captioned "Ambient Absolute Pressure": the capnograph module's
// reading and the entry of the known absolute pressure, sent to the module as a calibration
// value for 3.5 s. It is the link's ambient pressure service too: the display driver writes
// each new reading into it while it is visible.
#include "dialogs/abspress/AbsPressLogic.h"
#include "link/Services.h"
#include "screens/monitor/DialogSlots.h"

#include <QWidget>
#include <array>
#include <memory>

class EntryLineEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Sound;
class Timer;
class TimerFactory;
struct MonitorState;

class FormAbsPress : public QWidget,
                     public AbsPressDialog,
                     public AbsPressService,
                     private AbsPressControls {
public:
  FormAbsPress(MonitorState& state, TimerFactory& timers, Sound& sound, QWidget* parent = nullptr);
  ~FormAbsPress() override;

  // AbsPressDialog and AbsPressService
  bool Visible() const override { return isVisible(); }
  void Show() override { show(); }
  void BringToFront() override;
  void InitFormAbsPress() override;
  void SetLabelAbsPress(const QString& text) override;

  const AbsPressLogic& Logic() const { return *logic_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void WriteEntry(const QString& text) override;
  void SetSendVisible(bool visible) override;
  void SetReading(const QString& text) override;
  void ShowProgress(bool visible, int filled) override;

  QLabel* LabelAbsPress = nullptr;
  QLineEdit* boxEntry = nullptr;
  QPushButton* cmdAbsPcal = nullptr;
  std::array<QFrame*, AbsPressLogic::kBoxes> ShapeActivity{};
  std::unique_ptr<Timer> tmrAPCal;
  std::unique_ptr<AbsPressLogic> logic_;
  // After the logic: it runs on the logic's entry scheme.
  std::unique_ptr<EntryLineEdit> entry_;
  bool loaded_ = false;
};
