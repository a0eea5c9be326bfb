/*
 * Handles keys, text changes and loss of focus for boxes that share one editing flag and one
 * decimal flag. An idle box enters editing through StartEdit; Enter then leads to Commit, while
 * Escape takes the same path as leaving the box. The editing flag is up around writes to the view,
 * because a change reported back through Changed would otherwise start an edit.
 */
#include "platform/EntryScheme.h"

EntryBox& EntryScheme::Add(EntryRules rules, EntryView& view) {
  // Held by pointer, so the returned reference stays valid when the vector grows.
  boxes_.push_back(std::make_unique<EntryBox>(*this, std::move(rules), view));
  return *boxes_.back();
}

EntryBox::EntryBox(EntryScheme& scheme, EntryRules rules, EntryView& view)
    : scheme_(scheme), rules_(std::move(rules)), view_(view) {}

void EntryBox::SetLook(EntryLook look) {
  look_ = look;
  view_.SetLook(look);
}

void EntryBox::StartEdit(EntryStart how, bool empty) {
  scheme_.entryEditing_ = true;
  SetLook(EntryLook::Editing);
  if (empty) view_.SetText(QString());
  if (rules_.onEditStart) rules_.onEditStart(how);
}

EntryVerdict EntryBox::Key(const EntryKey& key) {
  const bool editing = scheme_.entryEditing_;
  switch (key.kind) {
  case EntryKeyKind::Backspace:
    if (!editing) StartEdit(EntryStart::Backspace, false);
    return EntryVerdict::Take;
  case EntryKeyKind::Enter:
    if (editing) {
      // Commit runs before the flag drops, so a rewritten text is not taken for a new edit.
      Commit();
      scheme_.entryEditing_ = false;
    } else {
      scheme_.Beep();
    }
    return EntryVerdict::Discard;
  case EntryKeyKind::Escape:
    FocusLost();
    return EntryVerdict::Discard;
  case EntryKeyKind::Character:
    break;
  }
  const QChar c = key.ch;
  const bool point = c == QLatin1Char('.');
  if (!rules_.takes || !rules_.takes(c)) {
    scheme_.Beep();
    return EntryVerdict::Discard;
  }
  if (!editing) {
    // In a number box a leading point already counts: after "." a second "." is refused if
    // onePoint is set.
    if (rules_.number) scheme_.decimalTyped_ = point;
    StartEdit(EntryStart::Character, true);
    return EntryVerdict::Take;
  }
  if (point && rules_.onePoint) {
    if (scheme_.decimalTyped_) {
      scheme_.Beep();
      return EntryVerdict::Discard;
    }
    scheme_.decimalTyped_ = true;
  }
  return EntryVerdict::Take;
}

void EntryBox::Changed() {
  if (scheme_.entryEditing_) return;
  StartEdit(EntryStart::Change, true);
}

void EntryBox::Commit() {
  SetLook(EntryLook::Idle);
  const EntryResult r = rules_.apply ? rules_.apply(view_.Text()) : EntryResult::Accept();
  if (r.kind == EntryResult::Rewritten) view_.SetText(r.text);
  if (r.kind == EntryResult::Refused) SetLook(EntryLook::Refused);
  if (r.beep || r.kind == EntryResult::Refused) scheme_.Beep();
}

void EntryBox::FocusLost() {
  scheme_.entryEditing_ = true;
  if (rules_.shown) view_.SetText(rules_.shown());
  scheme_.entryEditing_ = false;
  SetLook(EntryLook::Idle);
}

void EntryBox::Write(const QString& text) {
  EntryScheme::WriteGuard guard(scheme_);
  view_.SetText(text);
}
