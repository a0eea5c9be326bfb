#pragma once
// The NIBP dialog, captioned "NIBP Settings and Additional Info": the NIBP system's channel,
// volume, flow and revisions, and the choice of placing its pad and animal temperatures on
// the free fiber-optic temperature channels. It is the link's NIBP service too: the decoder
// and the display driver refresh it while it is visible.
#include "dialogs/nibp/NibpLogic.h"
#include "link/Services.h"
#include "screens/monitor/DialogSlots.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
struct MonitorState;

class FormSetNIBP : public QWidget, public NibpDialog, public NibpService, private NibpControls {
public:
  static constexpr int kInfo = 9;

  explicit FormSetNIBP(MonitorState& state, QWidget* parent = nullptr);
  ~FormSetNIBP() override;

  // NibpDialog and NibpService
  bool Visible() const override { return isVisible(); }
  void Show() override { show(); }
  void BringToFront() override;
  void FSNinit() override;
  void UpFlowVol() override { logic_.UpFlowVol(); }
  void UpRevs() override { logic_.UpRevs(); }
  void UpTchs() override { logic_.UpTchs(); }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void SetInfo(int index, const QString& text) override;
  void Check(int index) override;
  bool Checked(int index) const override;
  bool WindowVisible() const override { return isVisible(); }
  void ShowWindow() override { show(); }
  // The window as it loads: boxes unchecked, the values' design texts.
  void Load();

  MonitorState& state_;
  std::array<QLabel*, kInfo> LabelNIBPinfo{};
  std::array<QCheckBox*, 2> ckNIBPT{};
  NibpLogic logic_;
  bool loaded_ = false;
};
