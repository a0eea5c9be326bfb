#pragma once
// A line edit run by the entry scheme. Keys pass through the scheme before the box sees them;
// Delete and paste reach the box and count as changes no key started; Enter and Esc stop here,
// so they never press a default button or close a dialog. Navigation keys and Tab act as usual.
// Declare it after its scheme: it must not outlive it.
#include "platform/EntryScheme.h"
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <optional>

class QKeyEvent;
class QLineEdit;

class EntryLineEdit : public QObject, public EntryView {
public:
  EntryLineEdit(QLineEdit* edit, EntryScheme& scheme, EntryRules rules);
  ~EntryLineEdit() override;

  QLineEdit* Edit() const { return edit_; }
  EntryBox& Box() { return *box_; }
  // The program's write: never starts an edit.
  void Write(const QString& text) { box_->Write(text); }

  QString Text() const override;
  void SetText(const QString& text) override;
  void SetLook(EntryLook look) override;

  // What the scheme makes of a key; nothing for the keys the box handles itself.
  static std::optional<EntryKey> KeyOf(const QKeyEvent& e);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QLineEdit> edit_;
  EntryBox* box_;
  QPalette idle_;
};

// The typed length of a box. The program's own writes may be longer (" 1024" in a box of four
// characters), so the line edit's own limit, which cuts those too, is not used. A key past the
// limit is dropped without a beep, as a full box ignores it. Installed before the entry
// scheme's adapter, it sees a key after the scheme has taken it; owned by the line edit.
class EntryTypedLength : public QObject {
public:
  EntryTypedLength(QLineEdit* edit, int length);
  const EntryBox* Box = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit* edit_;
  int length_;
};
