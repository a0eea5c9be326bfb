#pragma once
// What the detection dialogs' windows share: a fixed-size tool window over the state with the
// error beep, its entry scheme and boxes, and the flag that keeps the dialog's own writes of
// its controls from running their handlers.
#include "gating/DetectionEntry.h"
#include "platform/EntryScheme.h"

#include <QLatin1String>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class Sound;
struct MonitorState;

class DetectionForm : public QWidget {
protected:
  DetectionForm(MonitorState& state, Sound& sound, QLatin1String name, const QString& caption,
                int widthTwips, int heightTwips);
  ~DetectionForm() override;

  void ErrBeep();
  // The action of an option or check box the operator sets (checked: its new state); the
  // dialog's own writes run none.
  void OnToggled(QAbstractButton* button, std::function<void(bool checked)> action);
  // An option's action when it becomes selected.
  void OnChosen(QAbstractButton* button, std::function<void()> action);
  // Runs the dialog's own writes of its controls.
  void Writing(const std::function<void()>& write);
  // Whatever was being typed when the dialog closed is gone with it, and the focus with it.
  void ForgetEdits(int boxes);

  MonitorState& state_;
  Sound& sound_;
  EntryScheme entries_;
  DetectionBoxes boxes_{entries_};
  bool loaded_ = false;
  bool writing_ = false;
};
