#pragma once
// "Gating Setup Form": the common gating cases, one row per source with its begin delay,
// maximum width, invert and "Gates" boxes, the two output inverts and the inversion timing
// mode. No OK or Cancel: each accepted change is stored and its command slot rebuilt at once.
#include "gating/GatingContext.h"
#include "gating/LazyForm.h"
#include "gating/SimpleGateLogic.h"
#include "platform/EntryScheme.h"

#include <QWidget>
#include <array>
#include <memory>

class EntryLineEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Gating {

class FormSimpleGateSetup : public QWidget, private SimpleGateControls {
public:
  static constexpr int kRows = 11;    // rows 0..10; 1 and 2 have no source
  static constexpr int kBoxes = 21;   // boxes 0..20; 11 and 12 do not exist
  static constexpr int kTimeBox = 20; // the inversion time, ms
  static constexpr int kHiddenWidth = 7275;
  static constexpr int kShownWidth = 9270;

  explicit FormSimpleGateSetup(GatingContext& context, QWidget* parent = nullptr);
  ~FormSimpleGateSetup() override;

  // Every control from the settings; the caller shows the dialog.
  void Form_Fill();

  // The controls by their names (nullptr where an index has no control).
  std::array<QPushButton*, kRows> cmdSig{};
  std::array<QCheckBox*, kRows> CheckInvert{};
  std::array<QCheckBox*, kRows> CheckBegin{};
  std::array<QLineEdit*, kBoxes> boxEntry{};
  QCheckBox* CheckInvertGate = nullptr;
  QCheckBox* CheckFOoutInvert = nullptr;
  QPushButton* cmdAdvanced = nullptr;
  QPushButton* cmdInvTime = nullptr;
  QPushButton* cmdDummy = nullptr;
  std::array<QLabel*, 3> LabelInvTime{};
  QCheckBox* CheckInvTecg = nullptr;
  std::array<QRadioButton*, 4> OptionInvTresp{};
  QLabel* LabelTinvOnOff = nullptr;
  QFrame* ShapeTinvOnOffColor = nullptr;
  QPushButton* cmdTinvOnOff = nullptr;
  QLabel* LabelTinv = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void BindEntries();
  void Connect();

  // SimpleGateControls
  void ShowCheck(SimpleColumn column, int row, bool checked) override;
  void ShowOutputInverts(bool gate, bool fiberOptic) override;
  void ShowBox(int box, const QString& text) override;
  void ShowBoxIdle(int box) override;
  void ShowTimeBackground(bool lightYellow) override;
  void ShowInversionApply(bool ecg, int resp) override;
  void ShowMode(bool on) override;
  void ShowSection(bool shown) override;
  void ShowCapnoCaption(const QString& caption) override;

  void SignalClick(int row);
  void AdvancedClick();
  void FocusDummy();

  GatingContext& context_;
  EntryScheme entries_;
  std::array<std::unique_ptr<EntryLineEdit>, kBoxes> edits_;
  SimpleGateLogic logic_;
};

} // namespace Gating
