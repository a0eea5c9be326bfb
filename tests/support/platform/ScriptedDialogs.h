#pragma once
#include "platform/Dialogs.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// For tests: every request is recorded; answers come from queues (first in, first out), and
// when a queue is empty a message box answers with its first button and the others cancel.
class ScriptedDialogs : public Dialogs {
public:
  enum class Kind { Message, Input, Open, Save, Beep };
  struct Call {
    Kind kind;
    QString text; // message text or prompt
    QString title;
    QString proposed; // input box proposal or proposed file name
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    FileDialogRequest file;
  };

  void AnswerMessage(MsgResult r) { messages_.push_back(r); }
  void AnswerInput(const QString& text) { inputs_.push_back({true, text}); }
  void CancelInput() { inputs_.push_back({false, {}}); }
  void AnswerFile(const QString& path) { files_.push_back({true, path}); }
  void CancelFile() { files_.push_back({false, {}}); }
  // Runs while a message box is "shown" (e.g. to check what a form did before it asked).
  void OnMessage(std::function<void(const Call&)> f) { onMessage_ = std::move(f); }

  const std::vector<Call>& Calls() const { return calls_; }
  int Count(Kind kind) const;
  void Clear() { calls_.clear(); }

  MsgResult MessageBox(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                       const QString& title) override;
  std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                  const QString& proposed) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& r) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& r) override;
  void Beep() override;

private:
  std::vector<Call> calls_;
  std::deque<MsgResult> messages_;
  struct Answer {
    bool given;
    QString text;
  };
  static std::optional<QString> Take(std::deque<Answer>& q);
  std::deque<Answer> inputs_;
  std::deque<Answer> files_;
  std::function<void(const Call&)> onMessage_;
};
