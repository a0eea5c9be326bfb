#pragma once
// The advanced gating dialog, captioned "Advanced Gating Setup Form": the whole gate model, one
// row per source with its invert, begin delay, maximum width and end delay, and its place in
// the edge, begin, hold, end and gate-count reset masks; the gate output and the gate counter.
// Its logic is AdvancedGateLogic; the form adds the way out to the other dialogs.
#include "gating/AdvancedGateLogic.h"
#include "gating/GateModel.h"
#include "gating/GatingContext.h"
#include "gating/LazyForm.h"
#include "platform/EntryScheme.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class EntryLineEdit;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Gating {

class FormAdvancedGateSetup : public QWidget, private AdvancedGateControls {
public:
  explicit FormAdvancedGateSetup(const GatingContext& context, QWidget* parent = nullptr);
  ~FormAdvancedGateSetup() override;

  // Every control from the settings; the caller shows the dialog.
  void Form_Fill();

  // The controls by their names: "cmdSig(0)".., "boxEntry(0)".."boxEntry(36)", "OptionEdge(12)"..
  std::array<QPushButton*, kAdvancedRows> cmdSig{};
  std::array<QCheckBox*, kAdvancedRows> CheckInvert{};
  std::array<QCheckBox*, kAdvancedRows> CheckBegin{};
  std::array<QCheckBox*, kAdvancedRows> CheckHold{};
  std::array<QCheckBox*, kAdvancedRows> CheckEnd{};
  std::array<QRadioButton*, kAdvancedRows + 1> OptionEdge{};
  std::array<QRadioButton*, kAdvancedRows + 1> OptionGCrst{};
  std::array<QLineEdit*, AdvancedGateLogic::kBoxes> boxEntry{};
  QRadioButton* OptionGateOn = nullptr;
  QRadioButton* OptionGateOff = nullptr;
  QCheckBox* CheckInvertGate = nullptr;
  QCheckBox* CheckFOoutInvert = nullptr;
  QRadioButton* OptionGCon = nullptr;
  QRadioButton* OptionGCoff = nullptr;
  QRadioButton* OptionGCrstHi = nullptr;
  QRadioButton* OptionGCrstLo = nullptr;
  QPushButton* cmdSimpleRst = nullptr;
  QPushButton* cmdSimpleReturn = nullptr;
  QPushButton* cmdDummy = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildRows();
  void BuildBelow();
  void BindBoxes();

  void cmdSigClick(int row);
  void ZilraClick();
  void cmdSimpleReturnClick();
  void cmdSimpleRstClick();

  // AdvancedGateControls
  void ShowCheck(AdvancedColumn column, int row, bool checked) override;
  void ShowInvert(int row, bool checked) override;
  void ShowOutputInverts(bool gate, bool fiberOptic) override;
  void ShowOption(AdvancedGroup group, int index, bool selected) override;
  void ShowPair(AdvancedPair pair, bool first) override;
  void ShowBox(int box, const QString& text) override;
  void ShowCapnoCaption(const QString& caption) override;

  GatingContext context_;
  EntryScheme entries_;
  AdvancedGateLogic logic_;
  QButtonGroup* edgeGroup_ = nullptr;
  QButtonGroup* gcResetGroup_ = nullptr;
  std::vector<std::unique_ptr<EntryLineEdit>> boxes_;
  std::array<EntryLineEdit*, AdvancedGateLogic::kBoxes> boxOf_{};
};

// The advanced dialog in its slot.
using AdvancedGateWindow = GateWindow<FormAdvancedGateSetup>;

} // namespace Gating
