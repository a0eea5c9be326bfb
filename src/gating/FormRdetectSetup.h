#pragma once
// R-wave detection setup: the ECG high-pass filter, the wave feature that marks a beat with its
// slope lengths and minima, the detection threshold and the blanking after each beat. Every
// accepted choice is stored at once and rebuilds the command that carries it; while the dialog
// is loaded the ECG trace marks the samples the detector used.
#include "gating/DetectionForm.h"
#include "platform/EntryScheme.h"
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class Sound;
struct MonitorState;

// What the logic writes to the dialog. None of these writes runs a handler of the dialog's own.
class RdetectControls {
public:
  virtual ~RdetectControls() = default;
  virtual void ShowBox(int box, const QString& text) = 0;
  virtual void EnableBox(int box, bool enabled) = 0;
  virtual void SelectFilter(bool on) = 0;
  virtual void SelectAutoBlanking(bool automatic) = 0;
  virtual void SelectAutoThreshold(bool automatic) = 0;
  // selected false deselects the option.
  virtual void SelectShape(int shape, bool selected) = 0;
  virtual void ShowScroll(int value) = 0;
  virtual void ShowEighths(const QString& caption) = 0;
  virtual void EnableEighths(bool enabled) = 0;
  virtual void ShowWarnings(bool manual, bool automatic) = 0;
  // row 0 the positive slope (LabelECGpms), 1 the negative one (LabelECGnms).
  virtual void ShowSlopeLabel(int row, const QString& text) = 0;
  virtual void SetSlopeLabelRed(int row, bool red) = 0;
};

// The dialog without a window, over the settings and the command slots.
class RdetectLogic {
public:
  static constexpr int kBoxes = 8;
  enum Shape { NegPeak, FallingEdge, PosPeak, RisingEdge };

  RdetectLogic(MonitorState& state, RdetectControls& controls);

  // The opening: RdetectOpen set, every control from the settings, the shape action once.
  void Load();
  // The close: RdetectOpen cleared, the monitor screen sent back.
  void Unload();

  void FilterChosen(bool on);
  void BlankingChosen(bool automatic);
  void ScrollChanged(int value);
  void ThresholdChosen(bool automatic);
  void ShapeChosen(int shape);
  // Any change of box 2's or box 4's text, the program's writes included.
  void BoxTextChanged(int box, const QString& text);

  EntryResult Apply(int box, const QString& typed);
  // The stored setting as the idle box shows it.
  QString Shown(int box) const;

  bool Loading() const { return loading_; }
  static const std::array<const char*, 8> EighthsCaptions;
  // A slope's sample count as its label shows it: "4.4 ms" for 8.
  static QString SlopeMs(double samples);

private:
  void Show(int box, bool enabled);
  void ShowSlopeBoxes();
  void ShowAutoWarning();

  MonitorState& state_;
  RdetectControls& controls_;
  bool loading_ = false;
  bool filterOn_ = false;
  bool autoBlankingShown_ = false;
  std::array<bool, kBoxes> enabled_{};
};

class FormRdetectSetup : public DetectionForm, public RdetectDialog, private RdetectControls {
public:
  FormRdetectSetup(MonitorState& state, Sound& sound);
  ~FormRdetectSetup() override;

  // DialogWindow: showing it loads it first when it is not loaded.
  bool Visible() const override;
  void Show() override;
  void BringToFront() override;

  bool Loaded() const { return loaded_; }
  const RdetectLogic& Logic() const { return logic_; }

  std::array<QLineEdit*, RdetectLogic::kBoxes> boxEntry{};
  QRadioButton* OptionECGhpOn = nullptr;
  QRadioButton* OptionECGhpOff = nullptr;
  QRadioButton* OptionAutoECGrefrac = nullptr;
  QRadioButton* OptionManualECGrefrac = nullptr;
  QScrollBar* HScrollECGrefrac8ths = nullptr;
  QLabel* LabelECGrefrac8ths = nullptr;
  std::array<QRadioButton*, 4> OptionECGshape{};
  QLabel* LabelECGpms = nullptr;
  QLabel* LabelECGnms = nullptr;
  QRadioButton* OptionECGautoThresh = nullptr;
  QRadioButton* OptionECGmanThresh = nullptr;
  QLabel* LabelRdtkManWarn = nullptr;
  QLabel* LabelRdtkAutoWarn = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void Build();
  void Connect();
  void ShowBox(int box, const QString& text) override;
  void EnableBox(int box, bool enabled) override;
  void SelectFilter(bool on) override;
  void SelectAutoBlanking(bool automatic) override;
  void SelectAutoThreshold(bool automatic) override;
  void SelectShape(int shape, bool selected) override;
  void ShowScroll(int value) override;
  void ShowEighths(const QString& caption) override;
  void EnableEighths(bool enabled) override;
  void ShowWarnings(bool manual, bool automatic) override;
  void ShowSlopeLabel(int row, const QString& text) override;
  void SetSlopeLabelRed(int row, bool red) override;

  RdetectLogic logic_;
};
