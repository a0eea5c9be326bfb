/*
 * Sits as an event filter between a QLineEdit and its box in the entry scheme. A key press is
 * translated by KeyOf and judged by the box before the line edit sees it; an edit that gets
 * through comes back to the box as Changed. The box reaches the widget through Text, SetText and
 * SetLook, which do nothing harmful once the line edit is gone. A second, independent filter
 * limits how much can be typed.
 */
#include "platform/widgets/EntryLineEdit.h"
#include "platform/widgets/QtColour.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

// Member order matters: edit_ is set before scheme.Add receives this view. The palette is saved
// here as the look to return to.
EntryLineEdit::EntryLineEdit(QLineEdit* edit, EntryScheme& scheme, EntryRules rules)
    : edit_(edit), box_(&scheme.Add(std::move(rules), *this)), idle_(edit->palette()) {
  // Composed text would slip past the key rules.
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  edit->installEventFilter(this);
  // Only the operator's changes: the program's writes never emit textEdited.
  connect(edit, &QLineEdit::textEdited, this, [this] { box_->Changed(); });
}

EntryLineEdit::~EntryLineEdit() {
  // The line edit may be destroyed first; the QPointer is null then.
  if (edit_) edit_->removeEventFilter(this);
}

QString EntryLineEdit::Text() const {
  return edit_ ? edit_->text() : QString();
}

void EntryLineEdit::SetText(const QString& text) {
  if (edit_) edit_->setText(text);
}

void EntryLineEdit::SetLook(EntryLook look) {
  if (!edit_) return;
  // Starting from the saved palette keeps looks from piling up: going from Refused to Editing also
  // takes the red text away.
  QPalette p = idle_;
  if (look == EntryLook::Editing) p.setColor(QPalette::Base, ToQColor(Bgr::LightYellow));
  if (look == EntryLook::Refused) p.setColor(QPalette::Text, ToQColor(Bgr::Red));
  edit_->setPalette(p);
}

std::optional<EntryKey> EntryLineEdit::KeyOf(const QKeyEvent& e) {
  const int key = e.key();
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return EntryKey{EntryKeyKind::Enter};
  case Qt::Key_Escape:
    return EntryKey{EntryKeyKind::Escape};
  case Qt::Key_Backspace:
    return EntryKey{EntryKeyKind::Backspace};
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
  case Qt::Key_Delete:
    return std::nullopt;
  default:
    break;
  }
  // Must come before the Ctrl branch, which would turn Ctrl+V into control character 22.
  if (e.matches(QKeySequence::Paste)) return std::nullopt;
  const Qt::KeyboardModifiers m = e.modifiers();
  // Ctrl with a letter is a control character (AltGr arrives as Ctrl+Alt and types text).
  if ((m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier)) {
    // Ctrl+A gives character 1, Ctrl+Z 26.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return EntryKey::Char(QChar(key - Qt::Key_A + 1));
    return std::nullopt;
  }
  const QString text = e.text();
  // Keys that type nothing, such as the arrows, go straight to the line edit.
  if (text.isEmpty()) return std::nullopt;
  return EntryKey::Char(text.at(0));
}

bool EntryLineEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_.data()) return false;
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // The scheme's keys are the box's: no shortcut of the window may take them.
    if (KeyOf(*static_cast<QKeyEvent*>(event))) event->accept();
    return false;
  case QEvent::KeyPress: {
    const auto key = KeyOf(*static_cast<QKeyEvent*>(event));
    if (!key) return false;
    // Returning true ends the event here. With any other verdict the line edit handles the key, so
    // the box's Key runs before the Changed that the key may cause.
    return box_->Key(*key) == EntryVerdict::Discard;
  }
  case QEvent::FocusOut: {
    // A context menu or another window taking the focus does not leave the box.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) box_->FocusLost();
    return false;
  }
  default:
    return false;
  }
}

EntryTypedLength::EntryTypedLength(QLineEdit* edit, int length)
    : QObject(edit), edit_(edit), length_(length) {
  edit->installEventFilter(this);
}

bool EntryTypedLength::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Backspace and control characters are not printable and pass. Until Box is assigned, no limit
  // applies.
  if (key->text().isEmpty() || !key->text().at(0).isPrint() || !Box ||
      Box->Look() != EntryLook::Editing)
    return false;
  // Selected text is about to be replaced, so it does not count. With length 4, "1024" refuses
  // another digit, but with "02" selected 4 - 2 = 2 and the key passes.
  return edit_->text().size() - edit_->selectedText().size() >= length_;
}
