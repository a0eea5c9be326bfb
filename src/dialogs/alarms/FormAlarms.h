#pragma once
// The alarm limits dialog "OT2": a high and a low limit for heart rate, SpO2, respiration rate
// and temperature, each with its enable, the sources the alarms watch, Quick Set from the
// current readings, Apply, All Off and the two-minute silence. It edits setting variables
// only and sends nothing; the decoder tests the next arrivals against them.
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

class Alarms;
class PictureBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Sound;
struct MonitorState;

// What the logic reads from and writes to the dialog's controls.
class AlarmsControls {
public:
  virtual ~AlarmsControls() = default;
  virtual QString BoxText(int box) const = 0; // boxAlarms 0..7
  virtual void ShowBox(int box, const QString& text) = 0;
  virtual bool Ticked(int check) const = 0; // CheckAlarms 0..12
  virtual void ShowTicked(int check, bool ticked) = 0;
  virtual bool Selected(int option) const = 0; // AlmOption 0..3
  virtual void ShowSelected(int option, bool selected) = 0;
  virtual void ShowUnit(const QString& unit) = 0; // LabelAlarms 17 and 19
  virtual void ShowMessage(const QString& text) = 0;
  // The silence button started (true) or ended (false) a silence.
  virtual void SilencePressed(bool started) = 0;
  virtual void Unload() = 0;
};

// The dialog without a window, over the settings, the alarms and the error beep.
class AlarmsLogic {
public:
  static constexpr int kBoxes = 8;
  static constexpr int kChecks = 13;
  static constexpr int kOptions = 4;

  AlarmsLogic(MonitorState& state, Alarms& alarms, Sound& sound, AlarmsControls& controls);

  // Every control from the settings.
  void FillForm();
  // cmdAlmSet: 0 Quick Set, 1 Apply, 2 silence, 3 Close, 4 All Off; others nothing.
  void cmdAlmSet_Click(int index);

  void QuickSet();
  void Apply();
  void AllOff();
  void Silence();

private:
  void TakeControls();
  void Refresh();
  void Refuse(const QString& message);
  QString TempText(int t180) const;

  MonitorState& state_;
  Alarms& alarms_;
  Sound& sound_;
  AlarmsControls& controls_;
};

class FormAlarms : public QWidget, public AlarmsDialog, private AlarmsControls {
public:
  FormAlarms(MonitorState& state, Alarms& alarms, Sound& sound, QWidget* parent = nullptr);
  ~FormAlarms() override;

  // Fills the controls and shows the dialog in front.
  void FillForm() override;
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void BringToFront() override;

  // Brings the silence strip up to the alarms' bar (the form's refresh does it while shown).
  void SyncSilenceStrip();

  AlarmsLogic& Logic() { return logic_; }

  std::array<QLineEdit*, AlarmsLogic::kBoxes> boxAlarms{};
  std::array<QCheckBox*, AlarmsLogic::kChecks> CheckAlarms{};
  std::array<QRadioButton*, AlarmsLogic::kOptions> AlmOption{};
  std::array<QPushButton*, 5> cmdAlmSet{};
  QLabel* LabelAlmSetMsg = nullptr;
  PictureBox* picAlmSilence = nullptr;

  static constexpr int kRefreshMs = 16;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QString BoxText(int box) const override;
  void ShowBox(int box, const QString& text) override;
  bool Ticked(int check) const override;
  void ShowTicked(int check, bool ticked) override;
  bool Selected(int option) const override;
  void ShowSelected(int option, bool selected) override;
  void ShowUnit(const QString& unit) override;
  void ShowMessage(const QString& text) override;
  void SilencePressed(bool started) override;
  void Unload() override;

  void DrawStrip();

  MonitorState& state_;
  Alarms& alarms_;
  AlarmsLogic logic_;
  std::array<QLabel*, 2> units_{};
  // The strip follows the bar only from this dialog's own press on: a dialog opened during a
  // silence shows it hidden.
  bool stripFollows_ = false;
  unsigned stripShown_ = 0;
  QTimer refresh_;
};
