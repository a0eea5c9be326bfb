#pragma once
// The pulse-oximeter dialog: "PulseOx Controls" with the gate threshold and "Gate to
// Respiration", enlarged into the "Test Menu for POX" while the monitor screen's test mode is
// on, which adds the memory monitor, the A/D snap and three module switches. Its logic is
// PoxTestLogic and PoxMonitor; the form builds the controls and forwards their handlers.
#include "dialogs/pox/PoxControls.h"
#include "dialogs/pox/PoxMonitor.h"
#include "dialogs/pox/PoxTestLogic.h"
#include "link/Services.h"
#include "screens/monitor/DialogSlots.h"

#include <QWidget>
#include <array>

class Dialogs;
class FileBackend;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Sound;
struct MonitorState;

class FormPOXtest : public QWidget, public PoxDialog, public PoxService, private PoxControls {
public:
  // testViewEnabled: the monitor screen's test mode (the test panel's "Test" button enabled).
  FormPOXtest(MonitorState& state, Sound& sound, Dialogs& boxes, const bool& testViewEnabled,
              FileBackend& files, QWidget* parent = nullptr);
  ~FormPOXtest() override;

  // PoxDialog
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void BringToFront() override;
  void SetFace(const QString& caption, int heightTwips, int widthTwips) override;
  void ShowIt() override;

  // PoxService
  void TxTic() override;
  void RxTic() override;
  void SetCheckPOXrespGatedValue(bool checked) override;
  void SetCheckPOXrespGatedVisible(bool visible) override;

  const PoxTestLogic& Logic() const { return logic_; }
  const PoxMonitor& Monitor() const { return monitor_; }

  std::array<QLineEdit*, 2> boxPOXgate{};
  std::array<QPushButton*, 2> cmdPOXgate{};
  QCheckBox* CheckPOXrespGated = nullptr;
  std::array<QPushButton*, 12> cmdPOXmon{};
  std::array<QLineEdit*, PoxMonitor::kRows> boxPOXmonAddr{};
  std::array<QLineEdit*, PoxMonitor::kSetupBytes + 1> boxPOXmonData{};
  std::array<QLabel*, PoxMonitor::kRows> LabelPOXmonAdr{};
  std::array<QLabel*, PoxMonitor::kRows> LabelPOXmonData{};
  std::array<QLabel*, PoxMonitor::kRows> LabelPOXmonHdat{};
  std::array<QLabel*, PoxMonitor::kRows> LabelPOXmonLdat{};
  QLabel* LabelPOXmonRxFlash = nullptr;
  QLabel* LabelPOXmonTxFlash = nullptr;

protected:
  // No close box: only the Close buttons hide it.
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildGateFrame();
  void BuildTestArea();
  void MonClick(int index);
  QLineEdit* Box(PoxBox box, int index) const;

  // PoxControls
  QString BoxText(PoxBox box, int index) const override;
  void SetBoxText(PoxBox box, int index, const QString& text) override;
  void SetGateBoxBack(int index, BgrColour back) override;
  void PlaceGateBox(int index, bool visible, int leftTwips) override;
  void ShowGateButtons(bool visible) override;
  void SetMonCaption(int index, const QString& caption) override;
  void ShowMon(int index, bool visible) override;
  void ShowReply(int row, const QString& adr, const QString& data, const QString& hdat,
                 const QString& ldat) override;
  void Flash(bool tx, const QString& text, BgrColour back) override;
  void Face(const QString& caption, int heightTwips, int widthTwips) override;
  void ShowForm() override;
  void HideForm() override;

  QWidget* testArea_ = nullptr;
  PoxMonitor monitor_;
  PoxTestLogic logic_;
};
