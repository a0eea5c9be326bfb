/*
 * Answers dialog requests without showing a window: each one is logged first, then answered from a
 * queue the test fills. Message boxes and input boxes have a queue of their own, while the open
 * and save dialogs share one, so file answers must be queued in the order the two are asked for.
 */
#include "tests/support/platform/ScriptedDialogs.h"

namespace {

// A message box nobody answered takes its first button.
MsgResult FirstAnswer(MsgButtons b) {
  switch (b) {
  case MsgButtons::Ok:
  case MsgButtons::OkCancel:
    return MsgResult::Ok;
  case MsgButtons::AbortRetryIgnore:
    return MsgResult::Abort;
  case MsgButtons::YesNoCancel:
  case MsgButtons::YesNo:
    return MsgResult::Yes;
  case MsgButtons::RetryCancel:
    return MsgResult::Retry;
  }
  return MsgResult::Ok;
}

} // namespace

std::optional<QString> ScriptedDialogs::Take(std::deque<Answer>& q) {
  if (q.empty()) return std::nullopt;
  const Answer a = q.front();
  q.pop_front();
  // A queued cancel and an empty queue look the same to the caller, while a queued empty text
  // still counts as an answer.
  if (!a.given) return std::nullopt;
  return a.text;
}

int ScriptedDialogs::Count(Kind kind) const {
  int n = 0;
  for (const Call& c : calls_)
    n += c.kind == kind ? 1 : 0;
  return n;
}

MsgResult ScriptedDialogs::MessageBox(QWidget*, const QString& text, MsgButtons buttons,
                                      MsgIcon icon, const QString& title) {
  Call c{Kind::Message, text, title, {}, buttons, icon, {}};
  calls_.push_back(c);
  // Runs before the queue is read, so the callback can still queue the answer to this very box. It
  // gets the local copy, which stays valid if a nested request makes the log reallocate.
  if (onMessage_) onMessage_(c);
  if (messages_.empty()) return FirstAnswer(buttons);
  const MsgResult r = messages_.front();
  messages_.pop_front();
  return r;
}

std::optional<QString> ScriptedDialogs::InputBox(QWidget*, const QString& prompt,
                                                 const QString& title, const QString& proposed) {
  calls_.push_back({Kind::Input, prompt, title, proposed, MsgButtons::OkCancel, MsgIcon::None, {}});
  return Take(inputs_);
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget*, const FileDialogRequest& r) {
  calls_.push_back({Kind::Open, {}, r.title, r.fileName, MsgButtons::OkCancel, MsgIcon::None, r});
  return Take(files_);
}

std::optional<QString> ScriptedDialogs::SaveFile(QWidget*, const FileDialogRequest& r) {
  calls_.push_back({Kind::Save, {}, r.title, r.fileName, MsgButtons::OkCancel, MsgIcon::None, r});
  return Take(files_);
}

void ScriptedDialogs::Beep() {
  calls_.push_back({Kind::Beep, {}, {}, {}, MsgButtons::Ok, MsgIcon::None, {}});
}
