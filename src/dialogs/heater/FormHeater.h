#pragma once
// The heater dialog "Heater Control Temperature Setpoint": which of the six temperatures
// controls the module's heater, and for each source a setpoint, a heating mode and a maximum
// heat output, rebuilt into the heater commands as they change. Its "Water Bed" hands the
// heating over to the water-bed panel.
#include "platform/EntryScheme.h"
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class EntryLineEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class Sound;
struct MonitorState;

// What the logic writes to the dialog's controls.
class HeaterControls {
public:
  virtual ~HeaterControls() = default;
  virtual void ShowCtrlTemp(const QString& caption) = 0; // LabelHeatCtrlTemp
  virtual void ShowSourceName(const QString& name) = 0;  // LabelTempSelect
  // The shown source controls the heater: no choice to offer (cmdTempSelect hidden).
  virtual void ShowControlling(bool controlling) = 0;
  // The stored setpoint in the unit, ending an edit; unit "C" or "F".
  virtual void ShowSetpoint(const QString& text, const QString& unit) = 0;
  virtual void ShowMode(int mode) = 0; // selects the option without its click
  virtual void ShowModesAllowed(bool mode2, bool mode3) = 0;
  virtual void EnableMaxHeat(bool enabled) = 0;
  // The scroll bar's value; its change runs HScrollMaxHeat_Change when it moved.
  virtual void ShowMaxHeat(int value) = 0;
  virtual void ShowMaxHeatText(const QString& text) = 0; // LabelMaxHeat
  virtual void ShowView(bool simple) = 0;
  virtual void FocusDummy() = 0;
  virtual void HideDialog() = 0;
};

// The dialog without a window, over the settings and the command tables.
class HeaterLogic {
public:
  static constexpr int kSources = 6;
  static constexpr int kMaxHeat = 30;

  HeaterLogic(MonitorState& state, DialogSlots& dialogs, HeaterControls& controls);

  void InitHeatForm(); // the view and the controlling source, shown
  void ShowHeat();

  void LabelTempSelect_MouseDown(int button);
  void cmdTempSelect_Click();
  void OptionHeatMode_Click(int index);
  void HScrollMaxHeat_Change(int value);
  void cmdHeatAdvanced_Click();
  void cmdVRD_Click();

  // The setpoint box's commit, and the stored setpoint as the idle box shows it.
  EntryResult ApplyHeaterSetpoint(const QString& typed);
  QString SetpointText() const;

  int ShownSource() const { return shown_; }
  bool HeaterSimpleMode() const { return simple_; }
  static QString MaxHeatText(int value);

private:
  void ModeCommand(int source);
  void SetpointCommand(int source);
  int Controlling() const;

  MonitorState& state_;
  DialogSlots& dialogs_;
  HeaterControls& controls_;
  int shown_ = 0;
  bool simple_ = false;
};

class FormHeater : public QWidget, public HeaterDialog, private HeaterControls {
public:
  FormHeater(MonitorState& state, Sound& sound, DialogSlots& dialogs, QWidget* parent = nullptr);
  ~FormHeater() override;

  void InitHeatForm() override;
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void BringToFront() override;

  HeaterLogic& Logic() { return logic_; }

  QLabel* LabelHeatCtrlTemp = nullptr;
  QLabel* LabelTempSelect = nullptr;
  QLabel* LabelTslct = nullptr;
  QPushButton* cmdTempSelect = nullptr;
  QLineEdit* BoxHeatTemp = nullptr;
  QLabel* LabelHeatTempCF = nullptr;
  QLabel* LabelHeatSend = nullptr;
  std::array<QRadioButton*, 4> OptionHeatMode{};
  QLabel* LabelMax_Heat = nullptr;
  QScrollBar* HScrollMaxHeat = nullptr;
  QLabel* LabelMaxHeat = nullptr;
  QLabel* PicSimpleHeaterMsg = nullptr;
  QPushButton* cmdHeatAdvanced = nullptr;
  QPushButton* cmdHeatClose = nullptr;
  QPushButton* cmdVRD = nullptr;
  QPushButton* cmdHeatDummy = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowCtrlTemp(const QString& caption) override;
  void ShowSourceName(const QString& name) override;
  void ShowControlling(bool controlling) override;
  void ShowSetpoint(const QString& text, const QString& unit) override;
  void ShowMode(int mode) override;
  void ShowModesAllowed(bool mode2, bool mode3) override;
  void EnableMaxHeat(bool enabled) override;
  void ShowMaxHeat(int value) override;
  void ShowMaxHeatText(const QString& text) override;
  void ShowView(bool simple) override;
  void FocusDummy() override;
  void HideDialog() override;

  void ShowOptions();

  MonitorState& state_;
  DialogSlots& dialogs_;
  HeaterLogic logic_;
  EntryScheme entries_;
  std::unique_ptr<EntryLineEdit> setpoint_;
  bool simpleView_ = false;
  bool mode2_ = false, mode3_ = false;
};
