#pragma once
// "Respiration Gating Autotrack": which respiration gate AutoTrack drives and the two
// percentages of the breath period, with their enables. Every change is stored at once and
// the respiration gate commands rebuilt; the encoders apply the AutoTrack rule.
#include "gating/GatingContext.h"
#include "gating/LazyForm.h"
#include "platform/EntryScheme.h"

#include <QWidget>
#include <array>
#include <memory>

class EntryLineEdit;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace Gating {

class FormAutoTrack : public QWidget {
public:
  static constexpr int kBoxes = 2;
  static constexpr int kMaxTyped = 4;

  FormAutoTrack(MonitorState& state, Sound& sound, QWidget* parent = nullptr);
  ~FormAutoTrack() override;

  // Fills the controls from the settings (the handlers of a control that changes run), then
  // shows the dialog in front.
  void ShowAutoTrack();

  std::array<QRadioButton*, 4> OptionAutoTrack{};
  QCheckBox* ckAutoTrackDlyB = nullptr;
  QCheckBox* ckAutoTrackMaxW = nullptr;
  std::array<QLineEdit*, kBoxes> boxEntry{};

private:
  // Rebuilds 0xC2 to 0xC7, then 0x93.
  void SendRespGateTiming();
  EntryResult ApplyAutoTrackEntry(int box, const QString& typed);
  float& Percent(int box);

  MonitorState& state_;
  Sound& sound_;
  EntryScheme entries_;
  std::array<std::unique_ptr<EntryLineEdit>, kBoxes> edits_;
};

// The AutoTrack dialog as the gating dialogs reach it: loaded at the first ShowAutoTrack,
// unloaded when it closes.
class AutoTrackWindow : public LazyDialog<FormAutoTrack, AutoTrackShow> {
public:
  AutoTrackWindow(MonitorState& state, Sound& sound);
  void ShowAutoTrack() override { Get().ShowAutoTrack(); }
};

} // namespace Gating
