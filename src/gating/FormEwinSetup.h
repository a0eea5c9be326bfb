#pragma once
// ECG window and Zilra setup: the window's amplitude limits and recovery delay, and the input
// mode of Zilra, the respiration derived from the ECG, with its manual thresholds. Two
// presentations: the advanced one with all three modes and the window, the simple one with
// the two modes that do not use the window.
#include "gating/DetectionForm.h"
#include "platform/EntryScheme.h"
#include "screens/monitor/DialogSlots.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class Sound;
struct MonitorState;

// What the logic writes to the dialog. None of these writes runs a handler of the dialog's own.
class EwinControls {
public:
  enum Bar { Upper, Lower };
  virtual ~EwinControls() = default;
  virtual void ShowBox(int box, const QString& text) = 0;
  virtual void EnableBox(int box, bool enabled) = 0;
  virtual void SelectRecoveryAuto(bool automatic) = 0;
  virtual void SelectMode(int mode) = 0;
  virtual void ShowBar(Bar bar, int value) = 0;
  virtual void ShowBarLabel(Bar bar, const QString& text) = 0;
  virtual void ShowFrames(bool window, bool thresholds) = 0;
  // Option 2, the option captions and the window caption.
  virtual void ShowPresentation(bool advanced) = 0;
};

// The dialog without a window, over the settings and the command slots.
class EwinLogic {
public:
  static constexpr int kBoxes = 3;
  static constexpr int kUpperMin = 1, kUpperMax = 127;
  static constexpr int kLowerMin = 0, kLowerMax = 126;

  EwinLogic(MonitorState& state, EwinControls& controls);

  void Load();
  void Advanced();
  void Simple();
  void ModeChosen(int mode);
  void RecoveryChosen(bool automatic);
  // A bar moved to value; both actions run also while loading.
  void UpperChanged(int value);
  void LowerChanged(int value);

  EntryResult Apply(int box, const QString& typed);
  QString Shown(int box) const;

  int UpperBar() const { return upper_; }
  int LowerBar() const { return lower_; }
  bool Loading() const { return loading_; }
  // A threshold code as its label shows it: 63 "0 uV", 73 "+49 uV", 53 "-49 uV".
  static QString ThresholdText(int code);

private:
  void ShowFrames();

  MonitorState& state_;
  EwinControls& controls_;
  bool loading_ = false;
  bool advanced_ = true; // option 2 is shown
  int upper_ = kUpperMax;
  int lower_ = kLowerMin;
};

class FormEwinSetup : public DetectionForm, public EwinDialog, private EwinControls {
public:
  FormEwinSetup(MonitorState& state, Sound& sound);
  ~FormEwinSetup() override;

  // DialogWindow: showing it loads it first when it is not loaded.
  bool Visible() const override;
  void Show() override;
  void BringToFront() override;
  // EwinDialog: each loads it without showing it.
  void EWinZilraSimple() override;
  void EWinZilraAdvanced() override;
  // Option k of OptionEwinZilra, chosen with its action.
  void SelectEwinZilra(std::int16_t k) override;

  bool Loaded() const { return loaded_; }

  std::array<QRadioButton*, 3> OptionEwinZilra{};
  QGroupBox* FrameEWinSetup = nullptr;
  QGroupBox* FrameEwinTime = nullptr;
  QGroupBox* FrameZilraThresh = nullptr;
  std::array<QLineEdit*, EwinLogic::kBoxes> boxEntry{};
  QRadioButton* OptionEwinAuto = nullptr;
  QRadioButton* OptionEwinManual = nullptr;
  QScrollBar* VScrollZilraUp = nullptr;
  QScrollBar* VScrollZilraDn = nullptr;
  QLabel* LabelZilraUp = nullptr;
  QLabel* LabelZilraDn = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void Build();
  void Connect();
  void LoadIfNeeded();
  void ShowBox(int box, const QString& text) override;
  void EnableBox(int box, bool enabled) override;
  void SelectRecoveryAuto(bool automatic) override;
  void SelectMode(int mode) override;
  void ShowBar(Bar bar, int value) override;
  void ShowBarLabel(Bar bar, const QString& text) override;
  void ShowFrames(bool window, bool thresholds) override;
  void ShowPresentation(bool advanced) override;

  EwinLogic logic_;
};
