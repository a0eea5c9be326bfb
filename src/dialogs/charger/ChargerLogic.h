#pragma once
// The charger dialog without a window: the status panel's fill, the setup panel's working
// copy of the six charger parameters and the chemistry, and the halt that keeps the charger
// off (mode 0 in 0xD3) while the operator edits. Nothing is sent here: the encoders rebuild
// the slots and the transmit cycle sends them.
#include <QString>
#include <array>
#include <cstdint>

struct ChargerStatus;
struct MonitorState;

// What the logic writes to the window. None of the writes runs a handler of the dialog's own.
class ChargerControls {
public:
  virtual ~ChargerControls() = default;
  // FrameChg(0) the setup panel, FrameChg(1) the status panel.
  virtual bool PanelVisible(int panel) const = 0;
  virtual void SetPanelVisible(int panel, bool visible) = 0;
  virtual void SetWindowHeight(int twips) = 0;
  // Shows the window when hidden and brings it to the front.
  virtual void ShowInFront() = 0;
  // A parameter row: cmdChgSet(row), LabelChgSetting(row) and its unit LabelSetChg(7 + row).
  virtual void SetRowVisible(int row, bool visible) = 0;
  virtual void SetScrollVisible(bool visible) = 0;
  virtual void SetScrollValue(int value) = 0;
  virtual void SetOption(int index) = 0;
  virtual int SelectedOption() const = 0;
  virtual void SetSetting(int row, const QString& text) = 0;   // LabelChgSetting(row)
  virtual void SetMessage(const QString& text) = 0;            // LabelSetChgMsg
  virtual void SetCaption(int index, const QString& text) = 0; // LabelSetChg(index)
  virtual void SetValue(int index, const QString& text) = 0;   // LabelSetChgVal(index)
};

class ChargerLogic {
public:
  static constexpr int kParameters = 6;
  static constexpr int kStatusHeight = 1650; // twips
  static constexpr int kSetupHeight = 3870;
  static constexpr int kLowVRow = 3;

  ChargerLogic(MonitorState& state, ChargerStatus& status, const bool& badRData,
               ChargerControls& controls);

  // The monitor screen's "Charger": the status panel filled and shown, unless the setup panel
  // alone is up, which stays as it is; the window shown in front either way.
  void InitChargerForm();
  // The buttons 0..10: 0..5 select a parameter, 6 Reset, 7 Send, 8 Close of the setup panel,
  // 9 Close of the status panel, 10 "Charger Setup" (also the refill after Send and Reset).
  void CmdChgSetClick(int index);
  void OptionClick(int index);
  void ScrollChanged(int value);
  // The window's close box: a halt of this dialog ends as the setup panel's Close ends it.
  void WindowClosing();

  bool Filling() const { return filling_; }
  // ChgWork(0..5) the parameters in the order of 0xCD..0xD2, ChgWork(6) the chemistry.
  const std::array<std::int16_t, kParameters + 1>& ChgWork() const { return work_; }
  int ChgSelItem() const { return selItem_; }

private:
  void Halt();
  void FillStatusPanel();
  void FillMeasuredValues();
  void ShowRows(bool visible);
  void ShowWorkSettings();
  void EncodeParameters();
  QString HelpText(int index) const;

  MonitorState& state_;
  ChargerStatus& status_;
  // The decoder's flag: the option modules' data are invalid or absent.
  const bool& badRData_;
  ChargerControls& controls_;
  std::array<std::int16_t, kParameters + 1> work_{};
  int selItem_ = 0;
  bool filling_ = false;
};
