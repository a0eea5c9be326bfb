#pragma once
// The battery charger dialog, captioned "Battery Charging Monitor": the status panel (how the
// option module is powered, its batteries) and the setup panel (chemistry and the six charger
// parameters), one at a time in one window. It is the link's charger service too: the
// decoder's box switch re-captions and hides its rows, the display driver keeps the shown
// panel's values current, and the state tables' entry 4 is kept as the table service keeps it.
#include "dialogs/charger/ChargerLogic.h"
#include "display/ChargerStatus.h"
#include "screens/monitor/DialogSlots.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
struct MonitorState;

class FormCharger : public QWidget,
                    public ChargerDialog,
                    public ChargerTableService,
                    private ChargerControls {
public:
  static constexpr int kButtons = 11;
  static constexpr int kCaptions = 25; // LabelSetChg(0..16) and (24)
  static constexpr int kValues = 12;

  FormCharger(MonitorState& state, ChargerStatus& status, const bool& badRData,
              QWidget* parent = nullptr);
  ~FormCharger() override;

  // ChargerDialog
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void BringToFront() override;
  void InitChargerForm() override;
  void cmdChgSet_Click(std::int16_t index) override;
  bool CmdChgSetEnabled(std::int16_t index) const override;
  void SetCmdChgSetEnabled(std::int16_t index, bool enabled) override;

  // ChargerService: the controls the link and the display driver write.
  void SetLabelSetChgCaption(int index, const QString& caption) override;
  void SetLabelSetChgVisible(int index, bool visible) override;
  void SetLabelSetChgValVisible(int index, bool visible) override;
  void SetLabelSetChgVal(int index, const QString& text) override;
  bool FrameChgVisible(int index) const override;
  void HideFrameChg(int index) override;

  const ChargerLogic& Logic() const { return logic_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  bool PanelVisible(int panel) const override;
  void SetPanelVisible(int panel, bool visible) override;
  void SetWindowHeight(int twips) override;
  void ShowInFront() override;
  void SetRowVisible(int row, bool visible) override;
  void SetScrollVisible(bool visible) override;
  void SetScrollValue(int value) override;
  void SetOption(int index) override;
  int SelectedOption() const override;
  void SetSetting(int row, const QString& text) override;
  void SetMessage(const QString& text) override;
  void SetCaption(int index, const QString& text) override;
  void SetValue(int index, const QString& text) override;

  QLabel* Caption(int index) const;

  MonitorState& state_;
  std::array<QWidget*, 2> FrameChg{};
  std::array<QRadioButton*, 3> OptionChg{};
  std::array<QPushButton*, kButtons> cmdChgSet{};
  std::array<QLabel*, ChargerLogic::kParameters> LabelChgSetting{};
  std::array<QLabel*, kCaptions> LabelSetChg{};
  std::array<QLabel*, kValues> LabelSetChgVal{};
  QLabel* LabelSetChgMsg = nullptr;
  QScrollBar* VScrollChgSet = nullptr;
  ChargerLogic logic_;
};
