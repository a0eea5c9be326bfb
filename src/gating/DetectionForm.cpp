/*
 * Gives the detection dialogs a fixed-size window and one way of telling the operator's changes
 * from the program's. Actions attached through OnToggled or OnChosen test writing_ when the signal
 * arrives, so a dialog has to make its own control changes inside Writing. The entry scheme calls
 * back into ErrBeep.
 */
#include "gating/DetectionForm.h"

#include "platform/Sound.h"
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/Place.h"
#include "state/MonitorState.h"

#include <QAbstractButton>
#include <QLineEdit>

DetectionForm::DetectionForm(MonitorState& state, Sound& sound, QLatin1String name,
                             const QString& caption, int widthTwips, int heightTwips)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), sound_(sound), entries_([this] { ErrBeep(); }) {
  setObjectName(name);
  setWindowTitle(caption);
  PlaceTwips(this, 0, 0, widthTwips, heightTwips);
  // Has to follow PlaceTwips, because it fixes the size the window has at this moment.
  setFixedSize(size());
}

DetectionForm::~DetectionForm() = default;

void DetectionForm::ErrBeep() {
  sound_.Play(state_.session.ErrBeepFile);
}

void DetectionForm::OnToggled(QAbstractButton* button, std::function<void(bool)> action) {
  connect(button, &QAbstractButton::toggled, this, [this, action = std::move(action)](bool on) {
    if (!writing_) action(on);
  });
}

void DetectionForm::OnChosen(QAbstractButton* button, std::function<void()> action) {
  // The option that loses the selection emits toggled as well, with false, and is dropped here.
  OnToggled(button, [action = std::move(action)](bool on) {
    if (on) action();
  });
}

void DetectionForm::Writing(const std::function<void()>& write) {
  // The old value is put back instead of false, so an inner Writing does not end the outer one.
  const bool was = writing_;
  writing_ = true;
  write();
  writing_ = was;
}

void DetectionForm::ForgetEdits(int boxes) {
  for (int b = 0; b < boxes; ++b)
    boxes_[b].Box().FocusLost();
  // The window would give the focus back to the box it left, with no focus-in of the box's
  // own; like a new one it starts at its first control.
  if (QWidget* f = focusWidget()) f->clearFocus();
}
